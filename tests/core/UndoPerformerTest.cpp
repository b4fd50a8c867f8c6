/*
 * Tests undo from snapshot to restored table: what a snapshot brings back, how a limited allowance
 * is spent and refilled by a rewarded video, what happens to a damaged snapshot, and how records
 * are written as JSON. WriteUndoState() adds a state to the performer's history, and Undo()
 * restores the latest one and removes it when that succeeds. The history lives in a member of the
 * test performer, so tests can count its states or alter them.
 */
#include "core/UndoPerformer.h"

#include "CoreTable.h"
#include "ads/AdRequests.h"
#include "ads/AdRequestHandler.h"
#include "core/UndoDataJson.h"

#include <gtest/gtest.h>
#include <limits>

using namespace CoreTest;

namespace {

// Keeps the undo history in memory and turns saving and loading into no-ops, so no test depends on
// a stored game or leaves one behind.
struct TestUndoPerformer : UndoPerformer {
    UndoData data;
    UndoData& StatesData() override { return data; }
    const UndoData& StatesData() const override { return data; }
    void SetStatesData(const UndoData& d) override { data = d; }
    std::string LastGameKey() const override { return "TestLastGame"; }
    void SaveGame(int, int, int) override {}
    void LoadGame() override {}
    bool IsHasGame() override { return false; }
};

// An advertisement manager whose rewarded video is always ready and reports what it is told.
struct RewardingAds : Oskel::AdRequestHandler {
    // The outcomes to report, in order. A test sets them before the undo that triggers the video.
    std::vector<Oskel::AdResult> results;
    int rewardedShown = 0;
    bool ShowInterstitial(int, Oskel::InterstitialCallback, Oskel::InterstitialKind) override {
        return false;
    }
    bool IsInterstitialReady() override { return false; }
    bool IsRewardedVideoReady() override { return true; }
    bool ShowRewardedVideo(Oskel::RewardedAdCallback callback) override {
        ++rewardedShown;
        // Reports the results while the request is still being made, so by the time Undo() returns
        // the reward has been granted or withheld and the test can check it straight away.
        for (Oskel::AdResult r : results)
            callback(r, "undo", 1);
        return true;
    }
    bool ShowBanner() override { return false; }
    void HideBanner() override {}
};

struct UndoTable : CoreTable {
    TestUndoPerformer* undo = nullptr;
    Engine::Button* button = nullptr;
    Engine::Text* counts = nullptr;
    UndoTable() {
        Engine::GameObject* object = logic->gameObject().scene()->createRoot("Undo");
        undo = object->addComponent<TestUndoPerformer>();
        button = object->addComponent<Engine::Button>();
        // The counter text sits on a child object because it is hidden by switching its object
        // off; on the same object as the button, that would take the button away as well.
        counts = object->addChild("Counts")->addComponent<Engine::Text>();
        undo->_cardLogicComponent = logic;
        undo->_gameMgrComponent = session;
        undo->_undoButton = button;
        undo->_undoButtonAnim = object->addComponent<Engine::Animator>();
        undo->_undoAvailableCountsText = counts;
        logic->UndoPerformerComponent = undo;
        emptyTable();
    }
};

} // namespace

TEST(Undo, RestoresFacesAndDraggabilityAsRecordedWhateverCardObjectTheyLandOn) {
    UndoTable t;
    TestCard* king = t.put(t.columns[0], 0, 12, false);
    TestCard* queen = t.put(t.columns[0], 1, 24);
    t.put(t.waste, 2, 40);
    // The two cards get opposite draggability and opposite faces, so a restore that gave every
    // card the same values would fail on one of them.
    king->IsDraggable = false;
    queen->IsDraggable = true;
    // Clears the history after the cards are placed, so the snapshot written later in the test is
    // the only one.
    t.undo->ResetUndoStates();
    EXPECT_FALSE(t.button->interactable()) << "nothing to undo after a deal";
    t.undo->Undo(UndoAction::Restore);
    EXPECT_EQ(t.session->StepCount(), 0) << "undo with an empty history does nothing";

    // The snapshot has to be taken before the move, because it records the table to go back to.
    t.logic->WriteUndoState(SnapshotKind::Move);
    EXPECT_TRUE(t.button->interactable());
    // The move: the queen goes to a foundation, the king turns up.
    t.aces[0]->PushCard(t.columns[0]->Pop());
    // Changes the king's face after the snapshot, so the Down checked later must come from the
    // record and not from the card's current state.
    king->CardStatus = CardFace::Up;
    t.session->AddScoreValue(10);

    t.undo->Undo(UndoAction::Restore);
    ASSERT_EQ(t.columns[0]->CardsCount(), 2);
    EXPECT_FALSE(t.aces[0]->HasCards());
    // The restored cards are read from the pile and not through king and queen, because a restore
    // may use other card objects. What has to match is number, face and draggability at each
    // position.
    Card* bottom = t.columns[0]->CardsArray[0];
    Card* top = t.columns[0]->CardsArray[1];
    EXPECT_EQ(bottom->CardNumber, 12);
    EXPECT_EQ(bottom->CardStatus, CardFace::Down);
    EXPECT_FALSE(bottom->IsDraggable);
    EXPECT_EQ(top->CardNumber, 24);
    EXPECT_EQ(top->CardStatus, CardFace::Up);
    EXPECT_TRUE(top->IsDraggable);
    ASSERT_EQ(t.waste->CardsCount(), 1);
    EXPECT_EQ(t.waste->CardsArray[0]->CardNumber, 40);
    // The snapshot placed three cards, two in the column and one on the waste, and the other 49 of
    // the 52 card objects go to the stock.
    EXPECT_EQ(t.pack->CardsCount(), 49) << "every other card object is back on the stock";
    EXPECT_EQ(t.session->StepCount(), 1) << "an undo counts as a move";
    EXPECT_EQ(t.session->ScoreCount(), 10) << "the score is not restored";
    EXPECT_FALSE(t.button->interactable());
}

TEST(Undo, CountedAllowanceAndTheRewardedRefill) {
    UndoTable t;
    RewardingAds ads;
    Oskel::AdRequests::Register(&ads);
    t.undo->IsCountable = true;
    t.undo->DefaultUndoCounts = 3;
    t.undo->ResetUndoStates();
    // Five states against an allowance of three, so the history outlasts the allowance. After
    // three undos two states remain, and the next refusal can be due only to the used-up count and
    // not to an empty history.
    for (int i = 0; i < 5; ++i)
        t.logic->WriteUndoState(SnapshotKind::Move);
    for (const char* expected : {"2", "1", "0"}) {
        t.undo->Undo(UndoAction::Restore);
        EXPECT_EQ(t.counts->text(), expected);
    }
    EXPECT_FALSE(t.counts->gameObject().activeSelf()) << "hidden once the allowance is used up";
    EXPECT_TRUE(t.undo->_undoButtonAnim->getBool("IsAnimate")) << "inviting a rewarded video";
    EXPECT_EQ(t.undo->StatesData().States.size(), 2u);

    // The video is shown and closed without a Rewarded result. Undo() must then neither raise the
    // allowance nor consume a state, so both numbers are the same as before the call.
    ads.results = {Oskel::AdResult::Shown, Oskel::AdResult::Closed};
    t.undo->Undo(UndoAction::Restore);
    EXPECT_EQ(ads.rewardedShown, 1);
    EXPECT_EQ(t.undo->AvailableUndoCounts, 0) << "no reward without Rewarded";
    EXPECT_EQ(t.undo->StatesData().States.size(), 2u) << "the table is left unchanged";

    // Rewarded arrives between Shown and Closed, so the refill has to react to that one result and
    // not to the first or the last.
    ads.results = {Oskel::AdResult::Shown, Oskel::AdResult::Rewarded, Oskel::AdResult::Closed};
    t.undo->Undo(UndoAction::Restore);
    EXPECT_EQ(t.undo->AvailableUndoCounts, 2);
    EXPECT_TRUE(t.counts->gameObject().activeSelf());
    EXPECT_EQ(t.counts->text(), "2");

    // A continued game may bring any allowance; a reward tops it up to the int maximum at most.
    t.undo->AvailableUndoCounts = std::numeric_limits<int>::max() - 1;
    t.undo->DarUndos(Oskel::AdResult::Rewarded, "undo", 1);
    EXPECT_EQ(t.undo->AvailableUndoCounts, std::numeric_limits<int>::max());
    EXPECT_EQ(t.counts->text(), "2147483647");
    Oskel::AdRequests::Unregister(&ads);
}

TEST(Undo, ASnapshotNamingAMissingPileStopsTheRestoreAndStays) {
    UndoTable t;
    t.put(t.columns[0], 0, 7);
    t.logic->WriteUndoState(SnapshotKind::Move);
    // Alters the sixth pile record in place to name a pile that does not exist. The records before
    // it, including the one for column 0, are restored before the error is met, which is why that
    // column still has its card afterwards.
    t.undo->StatesData().States.back().DecksRecord[5].DeckNum = 42;
    Engine::ScopedLogCapture log;
    t.undo->Undo(UndoAction::Restore);
    EXPECT_TRUE(log.containsFragment("pile 42"));
    // The state stays in the history because the restore did not complete, and for the same reason
    // no move is counted.
    EXPECT_EQ(t.undo->StatesData().States.size(), 1u);
    EXPECT_EQ(t.session->StepCount(), 0) << "no move counted";
    EXPECT_EQ(t.columns[0]->CardsCount(), 1) << "piles restored before the bad record keep cards";
}

TEST(UndoRecords, OneCardPileIsWrittenWithTheFieldNamesAndReadsBack) {
    CardRecord card;
    card.CardType = 1;
    card.CardNumber = 13;
    card.Number = 1;
    card.CardStatus = 1;
    card.CardColor = 1;
    card.IsDraggable = true;
    card.IndexZ = 5;
    card.SiblingIndex = 5;
    DeckRecord deck;
    deck.CardsRecord.push_back(card);
    Engine::Json::Writer out;
    UndoDataJson::Write(out, deck);
    std::string text = out.take();
    // Compares the whole text, so field names, their order and the number format are all pinned.
    // DeckNum and Position were not set above and still have to be written with their defaults,
    // with the floats as 0.0 and the integers without a point.
    EXPECT_EQ(text, R"({"CardsRecord":[{"CardType":1,"CardNumber":13,"Number":1,"CardStatus":1,)"
                    R"("CardColor":1,"IsDraggable":true,"IndexZ":5,"SiblingIndex":5,"DeckNum":0,)"
                    R"("Position":{"x":0.0,"y":0.0,"z":0.0}}],"DeckNum":0})");
    // Parses the text just written, so writer and reader are tested against each other; a field
    // name changed on one side alone would show up here.
    DeckRecord back = UndoDataJson::ReadDeckRecord(Engine::Json::Document::parse(text).root());
    ASSERT_EQ(back.CardsRecord.size(), 1u);
    EXPECT_EQ(back.CardsRecord[0].CardNumber, 13);
    EXPECT_TRUE(back.CardsRecord[0].IsDraggable);
    EXPECT_EQ(back.CardsRecord[0].IndexZ, 5);
}
