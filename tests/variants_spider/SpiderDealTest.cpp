#include "SpiderTable.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <utility>

using namespace SpiderTest;

TEST(SpiderSuits, EachModeGivesTheCardsItsSuitsAndColours) {
    SpiderTable t;
    struct Case {
        SpiderSuitsType mode;
        // How many of the 104 cards carry each suit.
        std::map<int, int> suits;
    } cases[] = {
        {SpiderSuitsType::OneSuit, {{kSpade, 104}}},
        {SpiderSuitsType::TwoSuits, {{kSpade, 52}, {kHeart, 52}}},
        {SpiderSuitsType::FourSuits, {{kSpade, 26}, {kHeart, 26}, {kClub, 26}, {kDiamond, 26}}},
    };
    for (const Case& c : cases) {
        t.logic->SetSuitsImmediately(c.mode);
        t.deal();
        std::map<int, int> suits;
        std::map<std::pair<int, int>, int> copies;
        for (const Card* card : t.logic->CardsArray) {
            const int suit = CodeOf(card->CardType);
            ++suits[suit];
            ++copies[{suit, card->Number}];
            int red = suit == kHeart || suit == kDiamond ? 1 : 0;
            EXPECT_EQ(CodeOf(card->CardColor), red) << card->CardNumber;
            EXPECT_EQ(card->Number, card->CardNumber % 13 + 1);
        }
        EXPECT_EQ(suits, c.suits) << static_cast<int>(c.mode);
        // Every card of a suit is there equally often: 8, 4 or 2 times.
        int each = 104 / (13 * static_cast<int>(c.suits.size()));
        for (const auto& [card, count] : copies)
            EXPECT_EQ(count, each) << card.first << "/" << card.second;
    }

    // Two suits: the clubs and diamonds of a pack become spades and hearts.
    t.logic->SetSuitsImmediately(SpiderSuitsType::TwoSuits);
    t.deal();
    EXPECT_EQ(CodeOf(t.card(number(kClub, 1))->CardType), kSpade);
    EXPECT_EQ(CodeOf(t.card(number(kDiamond, 13))->CardType), kHeart);
    EXPECT_EQ(CodeOf(t.card(number(kDiamond, 13) + kSecondPack)->CardType), kHeart);
    // A face-up card shows the picture of its suit in the chosen mode.
    Card* top = t.columns[0]->GetTopCard();
    EXPECT_EQ(top->CachedSpritePath(),
              "Sprites/Cards/classic/" + top->GetTypeName() + std::to_string(top->Number));
}

TEST(SpiderDeal, FiftyFourCardsOnTenColumnsAndFiftyInTheStock) {
    SpiderTable t;
    t.deal();
    ASSERT_EQ(t.logic->AllDeckArray.size(), 19u);
    for (int i = 0; i < 19; ++i) {
        DeckType expected = i < 8    ? DeckType::DECK_TYPE_ACE
                            : i < 18 ? DeckType::DECK_TYPE_BOTTOM
                                     : DeckType::DECK_TYPE_PACK;
        EXPECT_EQ(t.logic->AllDeckArray[static_cast<std::size_t>(i)]->Type, expected) << i;
        EXPECT_EQ(t.logic->AllDeckArray[static_cast<std::size_t>(i)]->DeckNum, i);
    }
    EXPECT_EQ(t.logic->WasteDeck, nullptr);

    // The identity deal: position p of the permutation holds card number p.
    for (int c = 0; c < 10; ++c) {
        const SpiderDeck* column = t.columns[static_cast<std::size_t>(c)];
        int cards = c < 4 ? 6 : 5;
        ASSERT_EQ(column->CardsCount(), cards) << c;
        for (int k = 0; k < cards; ++k) {
            const Card* card = column->CardsArray[static_cast<std::size_t>(k)];
            EXPECT_EQ(card->CardNumber, SpiderTable::columnPosition(c, k)) << c << "/" << k;
            bool top = k == cards - 1;
            EXPECT_EQ(card->CardStatus, top ? CardFace::Up : CardFace::Down) << c << "/" << k;
            EXPECT_EQ(card->IsDraggable, top) << c << "/" << k;
        }
        // Face-down cards overlap by half a face-up card's step, from the pile down.
        EXPECT_EQ(column->CardsArray.front()->Position(), column->Position());
        EXPECT_NEAR(column->GetTopCard()->Position().y,
                    column->Position().y - kOpenStep / 2 * static_cast<float>(cards - 1), 1e-3f);
    }
    EXPECT_EQ(t.pack->CardsCount(), 50);
    EXPECT_EQ(t.pack->GetTopCard()->CardNumber, 49);
    EXPECT_EQ(t.pack->CardsArray.front()->CardNumber, 0);
    for (const Card* card : t.pack->CardsArray) {
        EXPECT_EQ(card->CardStatus, CardFace::Down);
        EXPECT_FALSE(card->IsDraggable);
    }
    for (const SpiderDeck* ace : t.aces)
        EXPECT_FALSE(ace->HasCards());
    ASSERT_NE(t.pack->_backgroundImage->sprite(), nullptr);
    EXPECT_EQ(t.pack->_backgroundImage->sprite()->path, "Sprites/Decks/pack_deck_rotate");
}

TEST(SpiderStock, ShowsOneCardBackPerDealLeftSideBySideLeftwards) {
    SpiderTable t;
    t.deal();
    auto shown = [&] {
        std::vector<int> indexes;
        for (int i = 0; i < t.pack->CardsCount(); ++i)
            if (t.pack->CardsArray[static_cast<std::size_t>(i)]->gameObject().activeSelf())
                indexes.push_back(i);
        return indexes;
    };
    // Steps to the left of the pile, of the card at each index.
    auto steps = [&](int index) {
        float dx = t.pack->Position().x -
                   t.pack->CardsArray[static_cast<std::size_t>(index)]->Position().x;
        return dx / (kWidth / 3);
    };
    EXPECT_EQ(shown(), (std::vector<int>{0, 9, 19, 29, 39, 49}));
    EXPECT_NEAR(steps(0), 0, 1e-3f);
    EXPECT_NEAR(steps(9), 0, 1e-3f);
    EXPECT_NEAR(steps(10), 1, 1e-3f);
    EXPECT_NEAR(steps(49), 4, 1e-3f);
    EXPECT_EQ(t.pack->DropPoint(), t.pack->GetTopCard()->Position()) << "the next deal lies left";

    t.clickStock();
    ASSERT_EQ(t.pack->CardsCount(), 40);
    EXPECT_EQ(shown(), (std::vector<int>{0, 9, 19, 29, 39}));
    std::set<int> offsets;
    for (int i : shown())
        offsets.insert(static_cast<int>(std::lround(steps(i))));
    EXPECT_EQ(offsets, (std::set<int>{0, 1, 2, 3})) << "four card backs";
}

TEST(SpiderSuits, TheDialogsChoiceIsAdoptedByTheNextGame) {
    SpiderTable t;
    t.logic->InitCardLogic();
    t.openNewGameDialog();
    EXPECT_TRUE(t.oneSuit->isOn());

    // The player tries two suits, then settles on one suit again.
    EXPECT_TRUE(t.twoSuits->click());
    EXPECT_EQ(t.logic->TempSuitsType, SpiderSuitsType::TwoSuits);
    EXPECT_EQ(t.logic->CurrentSpiderSuitsType, SpiderSuitsType::OneSuit) << "not before a game";
    EXPECT_TRUE(t.oneSuit->click());
    EXPECT_EQ(t.logic->TempSuitsType, SpiderSuitsType::OneSuit);

    // A replay deals the same permutation under the newly chosen suits.
    t.deal();
    std::vector<int> dealt = t.logic->CardNumberArray;
    EXPECT_TRUE(t.fourSuits->click());
    t.logic->OnNewGameStart();
    t.logic->Shuffle(Deal::Replay);
    EXPECT_EQ(t.logic->CurrentSpiderSuitsType, SpiderSuitsType::FourSuits);
    EXPECT_EQ(t.logic->CardNumberArray, dealt);
    EXPECT_EQ(CodeOf(t.card(number(kDiamond, 5))->CardType), kDiamond);

    // Reopening the dialog forgets a choice that was never played.
    EXPECT_TRUE(t.twoSuits->click());
    t.logic->InitSuitsToggles();
    EXPECT_EQ(t.logic->TempSuitsType, SpiderSuitsType::FourSuits);
    EXPECT_TRUE(t.fourSuits->isOn());
    EXPECT_FALSE(t.twoSuits->isOn());
    EXPECT_FALSE(t.oneSuit->isOn());

    // A continued game sets both modes, so the next replay keeps its suits.
    t.logic->SetSuitsImmediately(SpiderSuitsType::TwoSuits);
    t.logic->OnNewGameStart();
    EXPECT_EQ(t.logic->CurrentSpiderSuitsType, SpiderSuitsType::TwoSuits);

    t.logic->UnsubscribeEvents();
    t.oneSuit->click();
    EXPECT_EQ(t.logic->TempSuitsType, SpiderSuitsType::TwoSuits) << "no listener left";
}
