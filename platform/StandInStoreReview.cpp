/*
 * Plays a store's review flow in two steps, each answered through a shared operation that the
 * caller can watch but not change. A request yields review information after a configured delay; a
 * launch spends that information, shows the sheet and finishes when the sheet closes. Delayed
 * answers wait in _pending, ordered by due time on the service's own _clock, and update() drives
 * both them and the sheet. One instance at a time is registered as the live service.
 */
#include "platform/StandInStoreReview.h"

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/StandInReviewSheet.h"
#include "platform/Time.h"

#include <algorithm>
#include <string>

namespace Engine {
namespace {

constexpr const char* LogPrefix = "StandInStoreReview: ";

Handle<StandInStoreReview>& liveService() {
    static Handle<StandInStoreReview> service;
    return service;
}

void log(const std::string& text) {
    Log::info(LogPrefix + text);
}

} // namespace

StandInStoreReview::StandInStoreReview() = default;
// Defined here because destroying _sheet needs the full StandInReviewSheet type, which this file
// includes.
StandInStoreReview::~StandInStoreReview() = default;

StandInStoreReview* StandInStoreReview::live() {
    return liveService().get();
}

// Returns the live service or creates it in the persistent scene; null when no Runtime is there to
// hold it. The configuration is read only on creation, so later calls do not pick up a changed
// file.
StandInStoreReview* StandInStoreReview::ensure() {
    if (StandInStoreReview* service = live())
        return service;
    Runtime* runtime = Runtime::current();
    if (!runtime)
        return nullptr;
    GameObject* root = runtime->scenes().persistentScene().createRoot(ObjectName);
    root->transform().setStretch();
    root->addComponent<Canvas>()->setSortingOrder(SortingOrder);
    auto* service = root->addComponent<StandInStoreReview>();
    service->setConfig(StandInStoreReviewConfig::load(Application::persistentDataPath()));
    return service;
}

void StandInStoreReview::awake() {
    if (StandInStoreReview* other = live(); other && other != this) {
        Log::warning(std::string(LogPrefix) + "a review service is already running; this one "
                                              "is idle");
        // Leaving before _sheet is made is what keeps this instance idle: update() returns at once
        // and launches are refused.
        return;
    }
    liveService() = Handle<StandInStoreReview>(this);
    _sheet = std::make_unique<StandInReviewSheet>(gameObject(),
                                                  [this](int stars) { sheetClosed(stars); });
}

void StandInStoreReview::onDestroy() {
    // An idle duplicate that is destroyed must not unregister the service that is running.
    if (live() == this)
        liveService().reset();
}

bool StandInStoreReview::isSheetShown() const {
    return _sheet && _sheet->isShown();
}

std::shared_ptr<const StandInReviewOperation> StandInStoreReview::RequestReviewFlow() {
    auto operation = std::make_shared<StandInReviewOperation>();
    const int id = ++_requests;
    log("review flow " + std::to_string(id) + " requested");
    // Even a delay of 0 is answered from update(), not inside this call, so the caller gets the
    // operation before it is done. The lambda shares ownership, so the operation lives on if the
    // caller drops it.
    after(_config.requestDelay, [this, operation, id] {
        operation->isDone = true;
        if (_config.requestError != StandInReviewErrorCode::NoError) {
            operation->error = _config.requestError;
            log("review flow " + std::to_string(id) +
                " request failed: " + std::string(ToString(operation->error)));
            return;
        }
        operation->info = StandInReviewInfo{id};
        // Only the newest information counts: once requests 1 and 2 are both ready, launching with
        // 1 is refused.
        _issuedInfo = id;
        log("review flow " + std::to_string(id) + " ready");
    });
    return operation;
}

std::shared_ptr<const StandInReviewOperation>
StandInStoreReview::LaunchReviewFlow(const StandInReviewInfo& info) {
    auto operation = std::make_shared<StandInReviewOperation>();
    ++_launches;
    log("review flow " + std::to_string(info.id) + " launched");
    // A configured error comes first and skips the checks below.
    StandInReviewErrorCode refusal = _config.launchError;
    // Review information is good for one launch, and one sheet shows at a time.
    if (refusal == StandInReviewErrorCode::NoError &&
        (!_sheet || _openLaunch || _issuedInfo != info.id))
        refusal = StandInReviewErrorCode::ErrorLaunchingFlow;
    if (refusal != StandInReviewErrorCode::NoError) {
        // A refusal also arrives through update(), like the other answers. The id is copied
        // because `info` is a reference that may be gone by then.
        after(0, [operation, refusal, id = info.id] {
            operation->isDone = true;
            operation->error = refusal;
            log("review flow " + std::to_string(id) +
                " launch failed: " + std::string(ToString(refusal)));
        });
        return operation;
    }
    // Spent only here, after the checks, so a refused launch leaves the issued information as it
    // was.
    _issuedInfo.reset();
    _openLaunch = operation;
    _sheet->show();
    gameObject().setAsLastSibling();
    log("review sheet shown");
    return operation;
}

// Called by the sheet for both endings. Emptying _openLaunch is what allows the next launch.
void StandInStoreReview::sheetClosed(int stars) {
    log(stars > 0 ? "review sheet closed with " + std::to_string(stars) + " stars submitted"
                  : std::string("review sheet closed with \"Not now\""));
    // The store tells the game that the flow ended, never what the player did.
    if (std::shared_ptr<StandInReviewOperation> launch = std::exchange(_openLaunch, nullptr)) {
        launch->isDone = true;
        log("review flow finished");
    }
}

void StandInStoreReview::after(double seconds, std::function<void()> run) {
    const double due = _clock + std::max(0.0, seconds);
    // upper_bound places a new entry behind those with the same due time, so they run in the order
    // they were added. At clock 10 a delay of 2 is due at 12: after an existing 12, before a 15. A
    // negative delay counts as 0.
    auto at = std::upper_bound(_pending.begin(), _pending.end(), due,
                               [](double d, const Pending& p) { return d < p.due; });
    _pending.insert(at, Pending{due, std::move(run)});
}

void StandInStoreReview::update() {
    if (!_sheet)
        return;
    // The store's sheet follows the real clock: a paused game does not freeze it.
    const double dt = Time::unscaledDeltaTime();
    _clock += dt;
    _sheet->tick(dt);
    while (!_pending.empty() && _pending.front().due <= _clock) {
        // Taken out of the queue before it runs, because the call may itself use after() and
        // change _pending. Work it adds with no delay still runs in this same loop.
        std::function<void()> run = std::move(_pending.front().run);
        _pending.pop_front();
        run();
    }
}

} // namespace Engine
