#include "FreecellTable.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

using namespace FreecellTest;

namespace {

bool isLow(int number) {
    return number % 13 <= 5;
}

// 28 high cards (7 to king) in front, the 24 low cards (ace to 6) at the deep end.
std::vector<int> highFirst() {
    std::vector<int> p;
    for (int n = 0; n < 52; ++n)
        if (!isLow(n))
            p.push_back(n);
    for (int n = 0; n < 52; ++n)
        if (isLow(n))
            p.push_back(n);
    return p;
}

} // namespace

TEST(FreecellEasy, TheBudgetDecidesHowManyLowCardsComeUp) {
    // Every low card met at the back costs one unit and every low card skipped at the front
    // one more: the first swap costs one unit, every later one two, so 25 units make twelve
    // swaps.
    const struct {
        int budget;
        int swaps;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 2}, {25, 12}, {26, 13}, {27, 13}};
    for (auto c : cases) {
        std::vector<int> before = highFirst();
        std::vector<int> p = before;
        FreecellCardLogic::BuryHighCards(p, c.budget);
        for (int k = 0; k < 52; ++k) {
            bool swapped = k < c.swaps || k > 51 - c.swaps;
            int expected = before[static_cast<std::size_t>(swapped ? 51 - k : k)];
            EXPECT_EQ(p[static_cast<std::size_t>(k)], expected)
                << "budget " << c.budget << ", position " << k;
        }
    }
}

TEST(FreecellEasy, HighCardsAtTheBackArePassedAndTheBudgetStopsASwap) {
    // Low: the aces 0, 13 and 26; high: the kings 12, 25 and 38.
    const struct {
        int budget;
        std::vector<int> after;
    } cases[] = {
        // 26 at the back comes up past the low 0 at the front (two units); the king 38 is
        // passed for free; the low 13 costs one and skipping 26 another: nothing is left.
        {3, {0, 26, 25, 13, 38, 12}},
        {4, {0, 26, 25, 13, 38, 12}},
        {5, {0, 26, 13, 25, 38, 12}},
    };
    for (const auto& c : cases) {
        std::vector<int> p = {0, 12, 25, 13, 38, 26};
        FreecellCardLogic::BuryHighCards(p, c.budget);
        EXPECT_EQ(p, c.after) << "budget " << c.budget;
    }
    std::vector<int> one = {12};
    FreecellCardLogic::BuryHighCards(one, 25);
    EXPECT_EQ(one, std::vector<int>{12});
}

TEST(FreecellEasy, AnEasyGameDealsTheRandomPermutationAfterThePass) {
    FreecellTable t;
    Engine::Random::seed(2024);
    t.logic->GenerateRandomCardNums();
    const std::vector<int> random = t.logic->CardNumberArray;
    std::vector<int> expected = random;
    FreecellCardLogic::BuryHighCards(expected, FreecellCardLogic::kDefaultDifficultyReplaceAmount);
    ASSERT_NE(expected, random) << "this seed's deal has low cards to bring up";

    t.logic->ChangeFreecellDifficultyTypeByToggle(FreecellDifficultyType::Easy);
    t.logic->OnNewGameStart();
    Engine::Random::seed(2024);
    t.logic->Shuffle(Deal::New);
    EXPECT_EQ(t.logic->CardNumberArray, expected);

    // The front of the permutation is the columns' top cards, the deep end their bottom.
    auto count = [](const std::vector<int>& p, int from, int to, bool low) {
        int n = 0;
        for (int k = from; k < to; ++k)
            n += isLow(p[static_cast<std::size_t>(k)]) == low ? 1 : 0;
        return n;
    };
    EXPECT_GT(count(expected, 0, 8, true), count(random, 0, 8, true));
    EXPECT_GT(count(expected, 44, 52, false), count(random, 44, 52, false));
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(t.columns[static_cast<std::size_t>(c)]->CardsArray.front()->CardNumber,
                  expected[static_cast<std::size_t>(51 - c)]);
}
