#pragma once

// The store's in-app review service, standing in for the app store on a machine that has
// none. Like the real one it has two steps: requesting a review flow answers, after a short
// delay, with review information or an error code; launching the flow with that information
// shows the review sheet (StandInReviewSheet.h) and finishes once the player leaves it. As
// with the real store, the game is never told whether the player rated, nor how.
//
// Each request, launch and outcome is a log line ("StandInStoreReview: ..."). Delays and
// errors come from the optional "store-review.json" of the data folder
// (StandInStoreReviewConfig.h). The service lives on a root of its own that survives scene
// loads and is drawn above everything.

#include "platform/Component.h"
#include "platform/StandInStoreReviewConfig.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace Engine {

class StandInReviewSheet;

// What a flow request hands over; a launch takes it once.
struct StandInReviewInfo {
    int id = 0;
};

// An operation in progress: done once it has an outcome, then an error code or (for a request)
// the review information.
struct StandInReviewOperation {
    bool isDone = false;
    StandInReviewErrorCode error = StandInReviewErrorCode::NoError;
    std::optional<StandInReviewInfo> info;
};

class StandInStoreReview : public Component {
public:
    static constexpr const char* ObjectName = "StandInStoreReview";
    // Above the consent dialogs and the ads: the store's sheet covers the whole game.
    static constexpr int SortingOrder = 1200;

    // The live service of the running engine, or none.
    static StandInStoreReview* live();
    // The live service, created on a persistent root of the running engine when there is none
    // yet (its configuration read from the data folder then). None without a running engine.
    static StandInStoreReview* ensure();

    StandInStoreReview();
    ~StandInStoreReview() override;

    std::shared_ptr<const StandInReviewOperation> RequestReviewFlow();
    std::shared_ptr<const StandInReviewOperation> LaunchReviewFlow(const StandInReviewInfo& info);

    const StandInStoreReviewConfig& config() const { return _config; }
    void setConfig(StandInStoreReviewConfig config) { _config = config; }
    bool isSheetShown() const;
    // Flows requested and launched so far (a test's view of the sequence).
    int requests() const { return _requests; }
    int launches() const { return _launches; }

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    struct Pending {
        double due;
        std::function<void()> run;
    };
    void after(double seconds, std::function<void()> run);
    void sheetClosed(int stars);

    StandInStoreReviewConfig _config;
    std::unique_ptr<StandInReviewSheet> _sheet;
    std::deque<Pending> _pending;
    double _clock = 0;
    int _requests = 0;
    int _launches = 0;
    // The information the last successful request handed out, until a launch uses it.
    std::optional<int> _issuedInfo;
    std::shared_ptr<StandInReviewOperation> _openLaunch;
};

} // namespace Engine
