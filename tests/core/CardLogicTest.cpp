/*
 * Checks the controller logic shared by the games on a table of 52 cards and simple piles.
 * Building a CoreTable already runs a frame in which the session deals onto the stock, so tests
 * that need their own layout call emptyTable and then put before calling the logic. Results are
 * read from the piles, their layout counters, the recorded sounds and the win layer. As put lays
 * out its pile as well, counters are read just before the step they measure.
 */
#include "CoreTable.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

using namespace CoreTest;
using Cardora::Model::Enum::DeckType;
using Cardora::Model::Enum::HandOrientation;

namespace {

// Sorts its own copy and compares it with 0..n-1, so a wrong length, a duplicate or a number out
// of range all fail: for n = 3, {2, 0, 2} sorts to {0, 2, 2}, not {0, 1, 2}.
bool isPermutation(std::vector<int> numbers, int n) {
    std::sort(numbers.begin(), numbers.end());
    std::vector<int> expected(static_cast<std::size_t>(n));
    std::iota(expected.begin(), expected.end(), 0);
    return numbers == expected;
}

// Lists the stock from bottom to top, the order of its CardsArray.
std::vector<int> stockNumbers(const CoreTable& t) {
    std::vector<int> numbers;
    for (const Card* card : t.pack->CardsArray)
        numbers.push_back(card->CardNumber);
    return numbers;
}

// A slot without a sprite gives an empty path instead of following a null reference.
std::string slotImage(const Deck* deck) {
    return deck->_backgroundImage->sprite() ? deck->_backgroundImage->sprite()->path : "";
}

} // namespace

TEST(CardLogicSetUp, PilesAreNumberedFoundationsColumnsWasteStock) {
    CoreTable t;
    ASSERT_EQ(t.logic->AllDeckArray.size(), 13u);
    for (int i = 0; i < 13; ++i) {
        Deck* deck = t.logic->AllDeckArray[static_cast<std::size_t>(i)];
        EXPECT_EQ(deck->DeckNum, i);
        // Each arm relies on the ones before it: 0..3 are foundations, 4..10 columns, 11 the waste
        // and 12 the stock.
        DeckType expected = i < 4     ? DeckType::DECK_TYPE_ACE
                            : i < 11  ? DeckType::DECK_TYPE_BOTTOM
                            : i == 11 ? DeckType::DECK_TYPE_WASTE
                                      : DeckType::DECK_TYPE_PACK;
        EXPECT_EQ(deck->Type, expected) << i;
    }
    EXPECT_EQ(t.logic->AllDeckArray[11], t.waste);
    EXPECT_EQ(t.logic->AllDeckArray[12], t.pack);
    EXPECT_FLOAT_EQ(t.logic->DeckWidth(), kWidth);
    EXPECT_FLOAT_EQ(t.logic->DeckHeight(), kHeight);
    EXPECT_EQ(t.logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_PACK_HORIZONTAL), 0)
        << "a spacing nobody registered";
}

TEST(CardLogicDeal, EveryDealIsAPermutationAndAReplayRepeatsIt) {
    CoreTable t;
    for (int round = 0; round < 20; ++round) {
        t.logic->GenerateRandomCardNums();
        ASSERT_TRUE(isPermutation(t.logic->CardNumberArray, 52));
    }
    t.logic->Shuffle(Deal::New);
    std::vector<int> deal = t.logic->CardNumberArray;
    EXPECT_EQ(stockNumbers(t), deal) << "card index i holds card number P[i], stacked in order";
    EXPECT_TRUE(t.logic->IsGameStarted);
    // A replay must leave the number array as it is and restack the same order; only a new deal
    // draws again.
    t.logic->Shuffle(Deal::Replay);
    EXPECT_EQ(t.logic->CardNumberArray, deal);
    EXPECT_EQ(stockNumbers(t), deal);
    t.logic->Shuffle(Deal::New);
    EXPECT_NE(t.logic->CardNumberArray, deal) << "two equal random deals: 1 in 52!";
}

TEST(CardLogicDeal, OnlyAWholePackCanBeGivenAsTheNextDeal) {
    CoreTable t;
    std::vector<int> given(52);
    // Filling through reverse iterators gives 51, 50, ... 0, an order easily told from an
    // unshuffled pack.
    std::iota(given.rbegin(), given.rend(), 0);
    ASSERT_TRUE(t.logic->InitSpecificCardNums(given));
    // Replay is what deals the given numbers; a new deal would draw its own.
    t.logic->Shuffle(Deal::Replay);
    EXPECT_EQ(stockNumbers(t), given);

    std::vector<int> twice = given;
    // The list now starts 50, 50 and lacks 51, so its length is right but one card appears twice.
    twice[0] = twice[1];
    std::vector<int> shortDeal(given.begin(), given.begin() + 51);
    std::vector<int> outside = given;
    outside[5] = 52;
    for (const std::vector<int>* bad : {&twice, &shortDeal, &outside}) {
        // Made afresh for each list, so every refusal has to log its own message.
        Engine::ScopedLogCapture log;
        EXPECT_FALSE(t.logic->InitSpecificCardNums(*bad));
        EXPECT_TRUE(log.containsFragment("exactly once"));
        EXPECT_EQ(t.logic->CardNumberArray, given);
    }
}

TEST(CardLogicWin, AllFoundationsFullWinsOnceAndEndsTheGame) {
    CoreTable t;
    t.logic->Shuffle(Deal::New);
    t.emptyTable();
    int index = 0;
    // Uses cards 0..50 and leaves out only number 51, the last rank of the last suit, so index
    // ends at 51 for the final card.
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank)
            if (suit < 3 || rank < 12)
                t.put(t.aces[static_cast<std::size_t>(suit)], index++, suit * 13 + rank);
    t.clearSounds();
    t.logic->CheckWinGame();
    EXPECT_TRUE(t.logic->IsGameStarted) << "one foundation a card short";
    EXPECT_FALSE(t.winLayer->activeSelf());

    t.put(t.aces[3], index, 51);
    t.logic->CheckWinGame();
    EXPECT_FALSE(t.logic->IsGameStarted);
    EXPECT_TRUE(t.winLayer->activeSelf());
    std::vector<std::string> sounds = t.sounds();
    // Counted by name, since other sounds may have been played too.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Audio/win"), 1);
}

TEST(CardLogicStock, WasteTurnsBackIntoTheStockInReverse) {
    CoreTable t;
    t.emptyTable();
    TestCard* first = t.put(t.waste, 0, 1);
    TestCard* second = t.put(t.waste, 1, 2);
    TestCard* third = t.put(t.waste, 2, 3);
    t.clearSounds();
    t.logic->MoveFromWasteToPack();
    EXPECT_EQ(t.pack->CardsArray, (std::vector<Card*>{third, second, first}))
        << "the waste's top card ends at the bottom of the stock";
    EXPECT_FALSE(t.waste->HasCards());
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/move_to_pack"});

    // Read after the first turn, so the checks below see only the call on an empty waste, which
    // still lays out both piles and plays the sound.
    int stockLayouts = t.pack->layouts;
    int wasteLayouts = t.waste->layouts;
    t.logic->MoveFromWasteToPack();
    EXPECT_EQ(t.pack->CardsCount(), 3) << "an empty waste moves nothing";
    EXPECT_EQ(t.pack->layouts, stockLayouts + 1);
    EXPECT_EQ(t.waste->layouts, wasteLayouts + 1);
    EXPECT_EQ(t.sounds().size(), 2u);
}

TEST(CardLogicStock, SlotImageTellsWhetherTheStockCanStillTurn) {
    CoreTable t;
    t.emptyTable();
    t.logic->SetPackDeckBg();
    EXPECT_EQ(slotImage(t.pack), "Sprites/Decks/pack_deck_none");
    t.put(t.waste, 0, 1);
    t.logic->SetPackDeckBg();
    EXPECT_EQ(slotImage(t.pack), "Sprites/Decks/pack_deck_rotate");
    // Card 0 must leave the waste before it goes to the stock, or it would lie in both piles.
    t.waste->Clear();
    t.put(t.pack, 0, 1, false);
    t.logic->SetPackDeckBg();
    EXPECT_EQ(slotImage(t.pack), "Sprites/Decks/pack_deck_rotate");
}

TEST(CardLogicLayout, HandOrientationMovesTheElementsAndIsStable) {
    CoreTable t;
    Engine::Vector3 right = t.pack->Position();
    t.logic->SetHandOrientation();
    EXPECT_EQ(t.pack->Position(), right) << "applying the same orientation again changes nothing";
    t.logic->Orientation = HandOrientation::LEFT;
    t.logic->SetHandOrientation();
    EXPECT_EQ(t.pack->Position(), t.stockPlacement->LeftTransformRef->position());
    Engine::Vector3 left = t.pack->Position();
    // A second call must not move the stock again, which a relative shift would do.
    t.logic->SetHandOrientation();
    EXPECT_EQ(t.pack->Position(), left);
    t.logic->Orientation = HandOrientation::RIGHT;
    t.logic->SetHandOrientation();
    EXPECT_EQ(t.pack->Position(), right);
}

TEST(CardLogicSprites, EachPathIsLoadedOncePerSceneMissesIncluded) {
    CoreTable t;
    Engine::SpriteRef first = t.logic->LoadSprite("Sprites/Cards/Backs/back_red");
    EXPECT_EQ(t.logic->LoadSprite("Sprites/Cards/Backs/back_red"), first);
    // Measured after earlier loads, so the two requests for the missing path must add exactly one
    // entry, holding null.
    std::size_t cached = t.logic->CachedSprtesDict.size();
    t.logic->LoadSprite("../outside");
    t.logic->LoadSprite("../outside");
    EXPECT_EQ(t.logic->CachedSprtesDict.size(), cached + 1);
    EXPECT_EQ(t.logic->CachedSprtesDict.at("../outside"), nullptr);
}
