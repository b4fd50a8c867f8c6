/*
 * Arranges the piles in rows by where they lie and moves a focus over them. Stepped rebuilds the
 * rows with FocusRows on each call, finds the current pile in them, picks a neighbour and lets
 * LandingOn choose between its top card and the pile itself. Nothing is cached, so a changed
 * layout counts from the next step. A FocusTarget holds plain pointers, so a caller that keeps one
 * passes it through Settled once the table has changed.
 */
#include "table/FocusNavigation.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "platform/GameObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Cardora::App {
namespace {

using Controller::Card;
using Controller::CardLogic;
using Controller::Deck;
using Model::Enum::DeckType;

bool isColumn(const Deck& deck) {
    return deck.Type == DeckType::DECK_TYPE_BOTTOM;
}

bool isFaceUp(const Card& card) {
    return card.CardStatus != Controller::CardFace::Down;
}

float slotHeight(const Deck& deck) {
    std::array<Engine::Vector3, 4> corners = deck.transform().worldCorners();
    return std::fabs(corners[2].y - corners[0].y);
}

using Rows = std::vector<std::vector<Deck*>>;

struct Place {
    std::size_t row;
    std::size_t index;
};

bool find(const Rows& rows, const Deck* deck, Place& place) {
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t i = 0; i < rows[r].size(); ++i)
            if (rows[r][i] == deck) {
                place = {r, i};
                return true;
            }
    return false;
}

// The strict comparison keeps the first of two equally near piles, which is the left one in a
// sorted row: for x = 5, piles at 3 and 7 give the one at 3. An empty row gives null.
Deck* nearestInX(const std::vector<Deck*>& row, float x) {
    Deck* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Deck* deck : row) {
        float distance = std::fabs(deck->Position().x - x);
        if (distance < best) {
            best = distance;
            nearest = deck;
        }
    }
    return nearest;
}

// The face-up card next to `card` in its column, towards the top card (+1) or the bottom (-1).
Card* neighbourInRun(const Card& card, int direction) {
    // The card must lie in a pile, as Deck() is dereferenced without a check.
    const Deck& deck = *card.Deck();
    int at = deck.IndexOf(&card) + direction;
    if (at < 0 || at >= deck.CardsCount())
        return nullptr;
    Card* next = deck.CardsArray[static_cast<std::size_t>(at)];
    return isFaceUp(*next) ? next : nullptr;
}

FocusTarget toRow(const Rows& rows, std::size_t row, const Deck& from) {
    Deck* deck = nearestInX(rows[row], from.Position().x);
    return deck ? LandingOn(*deck) : FocusTarget{};
}

FocusTarget alongRow(const Rows& rows, Place at, int direction) {
    const std::vector<Deck*>& row = rows[at.row];
    const auto count = static_cast<int>(row.size());
    // Adding count before the remainder keeps the index from going negative: left from index 0 in
    // a row of 7 is (0 - 1 + 7) % 7 = 6, so the row wraps around.
    int next = (static_cast<int>(at.index) + direction + count) % count;
    return LandingOn(*row[static_cast<std::size_t>(next)]);
}

// Joins the rows into one list and wraps at both ends: with 13 piles, a step on from index 12
// gives (13 + 13) % 13 = 0. There must be at least one pile, or the remainder would divide by
// zero; Stepped returns early in that case.
FocusTarget inReadingOrder(const Rows& rows, const Deck* from, int direction) {
    std::vector<Deck*> all;
    for (const std::vector<Deck*>& row : rows)
        all.insert(all.end(), row.begin(), row.end());
    auto it = std::find(all.begin(), all.end(), from);
    const auto count = static_cast<int>(all.size());
    int at = it == all.end() ? 0 : static_cast<int>(it - all.begin()) + direction;
    return LandingOn(*all[static_cast<std::size_t>((at + count) % count)]);
}

} // namespace

Rows FocusRows(const CardLogic& logic) {
    std::vector<Deck*> piles;
    for (Deck* deck : logic.AllDeckArray)
        if (deck && deck->gameObject().activeSelf())
            piles.push_back(deck);
    // Highest first, since a larger y is further up the table. The grouping below compares
    // neighbours in this order and would split rows without it.
    std::stable_sort(piles.begin(), piles.end(), [](const Deck* a, const Deck* b) {
        return a->Position().y > b->Position().y;
    });
    // Each pile is measured against the first one of its row, not the one before it, so small
    // differences cannot add up into one tall row. With slots 100 high, piles at 300 and 260 share
    // a row and one at 240 starts the next. The sort by x has to wait until all rows are formed,
    // because it changes which pile is first. A row is created only together with a pile, so none
    // is empty.
    Rows rows;
    for (Deck* deck : piles) {
        // Slots less than half a card apart in height share a row.
        if (rows.empty() || std::fabs(rows.back().front()->Position().y - deck->Position().y) >
                                slotHeight(*deck) / 2)
            rows.emplace_back();
        rows.back().push_back(deck);
    }
    for (std::vector<Deck*>& row : rows)
        std::stable_sort(row.begin(), row.end(), [](const Deck* a, const Deck* b) {
            return a->Position().x < b->Position().x;
        });
    return rows;
}

FocusTarget LandingOn(Deck& deck) {
    Card* top = deck.GetTopCard();
    if (!top || deck.Type == DeckType::DECK_TYPE_PACK || !isFaceUp(*top))
        return {nullptr, &deck};
    return {top, &deck};
}

bool IsFocusable(const Card& card) {
    const Deck* deck = card.Deck();
    // The index check turns away a card that names this pile as its own but is not listed in it.
    if (!deck || deck->Type == DeckType::DECK_TYPE_PACK || !isFaceUp(card) ||
        deck->IndexOf(&card) < 0)
        return false;
    return isColumn(*deck) || deck->GetTopCard() == &card;
}

FocusTarget FirstFocus(const CardLogic& logic) {
    Rows rows = FocusRows(logic);
    for (const std::vector<Deck*>& row : rows)
        for (Deck* deck : row)
            if (isColumn(*deck))
                return LandingOn(*deck);
    // A table without columns starts on the first pile of the top row, and one without piles has
    // no focus.
    return rows.empty() ? FocusTarget{} : LandingOn(*rows.front().front());
}

FocusTarget Settled(FocusTarget focus) {
    if (!focus.deck)
        return {};
    // A card that went to another pile does not take the focus along; the focus stays with the
    // pile.
    if (focus.card && focus.card->Deck() == focus.deck && IsFocusable(*focus.card))
        return focus;
    return LandingOn(*focus.deck);
}

FocusTarget Stepped(const CardLogic& logic, FocusTarget from, FocusStep step) {
    Rows rows = FocusRows(logic);
    Place at{};
    if (rows.empty())
        return from;
    // A pile that is no longer in play has no neighbours, so any step restarts at the first focus.
    if (!from.deck || !find(rows, from.deck, at))
        return FirstFocus(logic);
    const bool inColumn = from.card && isColumn(*from.deck);
    switch (step) {
    case FocusStep::Left:
        return alongRow(rows, at, -1);
    case FocusStep::Right:
        return alongRow(rows, at, +1);
    case FocusStep::Next:
        return inReadingOrder(rows, from.deck, +1);
    case FocusStep::Previous:
        return inReadingOrder(rows, from.deck, -1);
    // Up walks down the indices of the face-up run and leaves for the row above once the next card
    // is face down or there is none. With cards 3 to 5 face up, it goes from 5 to 4 to 3 and then
    // out of the column.
    case FocusStep::Up:
        if (inColumn)
            if (Card* previous = neighbourInRun(*from.card, -1))
                return {previous, from.deck};
        return at.row > 0 ? toRow(rows, at.row - 1, *from.deck) : from;
    case FocusStep::Down:
        // Unlike Up, Down does not leave a column from a card: on the top card the focus stays
        // put.
        if (inColumn) {
            Card* next = neighbourInRun(*from.card, +1);
            return next ? FocusTarget{next, from.deck} : from;
        }
        return at.row + 1 < rows.size() ? toRow(rows, at.row + 1, *from.deck) : from;
    }
    return from;
}

} // namespace Cardora::App
