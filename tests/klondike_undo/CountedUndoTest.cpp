// The counted undo of a Klondike table (three undos, two more for each rewarded video) and the
// undo presses that must change nothing.

#include "TableRun.h"
#include "ads/AdRequests.h"
#include "ads/AdRequestHandler.h"
#include "core/HintManager.h"
#include "platform/Animator.h"

#include <gtest/gtest.h>

using namespace KlondikeUndoTest;

namespace {

// An advertisement manager with a rewarded video always ready. It answers with the results it
// is told at once, or keeps the callback for later when told none.
struct RewardingAds : Oskel::AdRequestHandler {
    // A request does not use these up: the same results answer each later video until a test
    // assigns others.
    std::vector<Oskel::AdResult> results;
    Oskel::RewardedAdCallback kept;
    int rewardedShown = 0;
    // The tests declare this object before their TableRun. It is thus registered before the table
    // opens and, as locals are destroyed in reverse order, unregistered only after the table is
    // gone.
    RewardingAds() { Oskel::AdRequests::Register(this); }
    ~RewardingAds() override { Oskel::AdRequests::Unregister(this); }
    bool ShowInterstitial(int, Oskel::InterstitialCallback, Oskel::InterstitialKind) override {
        return false;
    }
    bool IsInterstitialReady() override { return false; }
    bool IsRewardedVideoReady() override { return true; }
    bool ShowRewardedVideo(Oskel::RewardedAdCallback callback) override {
        ++rewardedShown;
        if (results.empty())
            kept = callback;
        // The callback runs once per result before this method returns, so a press of undo has
        // seen the whole video, Shown to Closed, by the time its state is read. With no results
        // the loop does nothing.
        for (Oskel::AdResult r : results)
            callback(r, "undo", 1);
        return true;
    }
    bool ShowBanner() override { return false; }
    void HideBanner() override {}
};

// A table whose configuration counts undos.
void openCounted(TableRun& run) {
    Cardora::App::KlondikeSceneConfig config;
    config.countedUndo = true;
    config.undoAllowance = KlondikeUndoPerformer::kDefaultUndoCounts;
    // The configuration has to be in place before the table opens with it.
    run.configure(config);
    run.state("open klondike");
}

Value undoOf(const Document& state) {
    return state.root()["undo"];
}

} // namespace

TEST(KlondikeCountedUndo, ThreeUndosThenEachRewardedVideoGivesTwoMore) {
    RewardingAds ads;
    TableRun run;
    openCounted(run);
    KlondikeUndoPerformer* undo = run.undo();
    Engine::Text* counts = undo->_undoAvailableCountsText;
    Document dealt = Document::parse(run.state(dealLine(permutationWith({})))); // a new deal
    EXPECT_TRUE(undoOf(dealt)["countable"].asBool());
    EXPECT_EQ(undoOf(dealt)["available"].asInt(), KlondikeUndoPerformer::kDefaultUndoCounts);
    // Five draws give five snapshots. The three free undos use up three, and the two left keep the
    // button pressable when the allowance is 0.
    for (int i = 0; i < 5; ++i)
        run.state("stock");

    for (int left : {2, 1, 0}) {
        Document s = Document::parse(run.state("undo"));
        EXPECT_EQ(undoOf(s)["available"].asInt(), left);
        EXPECT_EQ(counts->text(), std::to_string(left));
        EXPECT_EQ(counts->gameObject().activeSelf(), left > 0) << "hidden once used up";
    }
    // A missing animator is reported but does not end the test, so the later checks guard with
    // anim && before using it.
    Engine::Animator* anim = undo->_undoButtonAnim;
    EXPECT_NE(anim, nullptr) << "the undo button has its animator";
    EXPECT_TRUE(anim && anim->getBool("IsAnimate")) << "the button invites a video";
    std::string usedUp = run.state("state");
    EXPECT_TRUE(undoOf(Document::parse(usedUp))["interactable"].asBool()) << "history is left";
    EXPECT_EQ(undoOf(Document::parse(usedUp))["states"].asInt(), 2);

    ads.results = {Oskel::AdResult::Shown, Oskel::AdResult::Closed};
    std::string closedEarly = run.state("undo");
    EXPECT_EQ(ads.rewardedShown, 1) << "the fourth press starts the video";
    EXPECT_EQ(pilesOf(closedEarly), pilesOf(usedUp)) << "and leaves the table as it is";
    EXPECT_EQ(undoOf(Document::parse(closedEarly))["available"].asInt(), 0) << "no reward";

    // The reward raises the allowance from 0 to 2 but restores nothing. It takes one more press to
    // undo, which leaves 1 undo and 1 snapshot.
    ads.results = {Oskel::AdResult::Shown, Oskel::AdResult::Rewarded, Oskel::AdResult::Closed};
    std::string rewarded = run.state("undo");
    EXPECT_EQ(pilesOf(rewarded), pilesOf(usedUp)) << "the reward itself undoes nothing";
    EXPECT_EQ(undoOf(Document::parse(rewarded))["available"].asInt(), 2);
    EXPECT_EQ(counts->text(), "2");
    EXPECT_TRUE(counts->gameObject().activeSelf());
    EXPECT_TRUE(anim && !anim->getBool("IsAnimate")) << "and stops inviting";

    Document again = Document::parse(run.state("undo"));
    EXPECT_EQ(undoOf(again)["available"].asInt(), 1);
    EXPECT_EQ(undoOf(again)["states"].asInt(), 1);
}

TEST(KlondikeCountedUndo, ARewardArrivingAfterTheTableIsGoneIsDropped) {
    RewardingAds ads;
    TableRun run;
    openCounted(run);
    // Set before the deal, so that the new game starts with no undos and the first press already
    // asks for a video. As ads.results is empty, the callback is kept instead of answered.
    run.undo()->DefaultUndoCounts = 0;
    run.state(dealLine(permutationWith({})));
    run.state("stock");
    run.state("undo");
    ASSERT_TRUE(ads.kept) << "the video is showing";
    run.state("open klondike"); // the table is replaced while the video plays
    // The callback belongs to the table that has been replaced. Were its reward credited to the
    // new one, the allowance would read 3 + 2 = 5 instead of 3.
    ads.kept(Oskel::AdResult::Rewarded, "undo", 1);
    Document freshDoc = Document::parse(run.state("state"));
    EXPECT_EQ(freshDoc.root()["undo"]["available"].asInt(),
              KlondikeUndoPerformer::kDefaultUndoCounts)
        << "the new table keeps its own allowance";
}

TEST(KlondikeCountedUndo, AnUndoThatCannotBeRestoredOrComesDuringAFlightChangesNothing) {
    TableRun run;
    openCounted(run);
    // The open ace can go to a foundation, so there is a hint for the button to fly later in this
    // test.
    run.state(dealLine(permutationWith({{columnTop(1), card(kSpade, 1)}})));
    run.state("stock");
    run.state("stock");
    KlondikeUndoPerformer* undo = run.undo();
    std::string before = run.state("state");

    // A snapshot that names a pile the table lacks (say, from a damaged saved game).
    undo->StatesData().States.back().DecksRecord[3].DeckNum = 42;
    Engine::ScopedLogCapture log;
    std::string refused = run.state("undo");
    EXPECT_TRUE(log.containsFragment("pile 42 does not exist on this table"));
    EXPECT_EQ(pilesOf(refused), pilesOf(before)) << "the table is left whole";
    Document refusedDoc = Document::parse(refused);
    Value s = refusedDoc.root();
    EXPECT_EQ(s["undo"]["available"].asInt(), 3) << "a refused undo costs nothing";
    EXPECT_EQ(s["undo"]["states"].asInt(), 2);
    EXPECT_EQ(s["moves"].asInt(), 2);
    // The snapshot is made whole again, so that in the next part only the flight can be the reason
    // for refusing the undo.
    undo->StatesData().States.back().DecksRecord[3].DeckNum = 3;

    // While a hint flies its card the table is not restored under it.
    run.logic()->HintManagerComponent->HintButtonAction();
    ASSERT_TRUE(run.logic()->HintManagerComponent->IsHintProcess);
    undo->Undo(UndoAction::Restore);
    EXPECT_EQ(undo->StatesData().States.size(), 2u);
    EXPECT_EQ(undo->AvailableUndoCounts, 3);
}
