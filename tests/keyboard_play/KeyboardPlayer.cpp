/*
 * Steers a table by sending one arrow or Enter key at a time and reading the answer. Each press
 * replaces the stored state text, and the walk parses that text afresh before choosing the next
 * key, so no position is remembered between steps. Moves and stock draws are built from walks
 * followed by Enter. A failed step returns false up through the callers and leaves its reason
 * behind.
 */
#include "tests/keyboard_play/KeyboardPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace CardoraTest {
namespace {

using Engine::Json::Document;
using Engine::Json::Value;

constexpr int kMostKeysPerWalk = 80;
constexpr int kStockType = 3;

struct Pile {
    int deck;
    float x;
    float y;
    std::vector<int> cards;
};

std::vector<Pile> pilesIn(const Value& state) {
    std::vector<Pile> piles;
    for (Value pile : state["piles"].elements()) {
        Pile p{pile["deck"].asInt(), pile["x"].asFloat(), pile["y"].asFloat(), {}};
        for (Value card : pile["cards"].elements())
            p.cards.push_back(card["n"].asInt());
        piles.push_back(p);
    }
    return piles;
}

// The result points into the given vector, so it is valid only while that vector lives, and two
// results from the same vector can be compared by address.
const Pile* find(const std::vector<Pile>& piles, int deck) {
    for (const Pile& pile : piles)
        if (pile.deck == deck)
            return &pile;
    return nullptr;
}

int indexIn(const Pile& pile, int card) {
    for (std::size_t i = 0; i < pile.cards.size(); ++i)
        if (pile.cards[i] == card)
            return static_cast<int>(i);
    return -1;
}

// The piles of the row of `of`, from left to right.
std::vector<const Pile*> rowOf(const std::vector<Pile>& piles, const Pile& of) {
    std::vector<const Pile*> row;
    for (const Pile& pile : piles)
        if (std::fabs(pile.y - of.y) < 1)
            row.push_back(&pile);
    std::sort(row.begin(), row.end(), [](const Pile* a, const Pile* b) { return a->x < b->x; });
    return row;
}

int placeInRow(const std::vector<const Pile*>& row, int deck) {
    for (std::size_t i = 0; i < row.size(); ++i)
        if (row[i]->deck == deck)
            return static_cast<int>(i);
    return -1;
}

} // namespace

int pileOf(const Value& state, int card) {
    for (const Pile& pile : pilesIn(state))
        if (indexIn(pile, card) >= 0)
            return pile.deck;
    return -1;
}

KeyboardPlayer::KeyboardPlayer(std::function<std::string(const std::string&)> send)
    : _send(std::move(send)) {}

void KeyboardPlayer::press(const std::string& key) {
    _state = _send("key " + key);
    ++_keys;
}

bool KeyboardPlayer::fail(const std::string& why) {
    // The first reason is kept; later failures do not overwrite it.
    if (_failure.empty())
        _failure = why;
    return false;
}

void KeyboardPlayer::showFocus() {
    // Also true before any key, when the state is still empty, so this press fetches the first
    // answer to parse.
    if (_state.find("\"focus\"") == std::string::npos)
        press("right"); // the first arrow only shows the focus
}

bool KeyboardPlayer::focusCard(int card) {
    showFocus();
    Document document = Document::parse(_state);
    // A card found in no pile gives deck -1, which the walk reports as a missing pile.
    return walk(pileOf(document.root(), card), card);
}

bool KeyboardPlayer::focusPile(int deck) {
    return walk(deck, -1);
}

// Up and down until the row is the pile's, then along the row, then (for a card of a column)
// up or down the run.
bool KeyboardPlayer::walk(int deck, int card) {
    showFocus();
    // The bound turns a focus that never arrives into a failure instead of an endless loop.
    for (int step = 0; step < kMostKeysPerWalk; ++step) {
        Document document = Document::parse(_state);
        const Value root = document.root();
        const std::vector<Pile> piles = pilesIn(root);
        const Pile* target = find(piles, deck);
        if (!target)
            return fail("no pile " + std::to_string(deck));
        const Value focus = root["focus"];
        const int focusCard = focus["card"].asInt(-1);
        // A focused card decides the pile; the focus's own deck counts only when no card is named.
        const int focusDeck = focusCard >= 0 ? pileOf(root, focusCard) : focus["deck"].asInt(-1);
        const Pile* at = find(piles, focusDeck);
        if (!at)
            return fail("no focus in " + _state.substr(0, 200));
        if (card >= 0 ? focusCard == card : focusDeck == deck)
            return true;
        if (std::fabs(at->y - target->y) >= 1) {
            // Larger y is higher on the table: from y 100 to a target at y 300 the key is "up".
            press(target->y > at->y ? "up" : "down");
        } else if (at != target) {
            const std::vector<const Pile*> row = rowOf(piles, *at);
            // With decks 4, 5, 6 from left to right, going from 6 to 4 compares place 0 with place
            // 2 and presses "left".
            press(placeInRow(row, deck) < placeInRow(row, focusDeck) ? "left" : "right");
        } else {
            press(indexIn(*target, card) < indexIn(*target, focusCard) ? "up" : "down");
        }
    }
    return fail("the arrows did not reach " +
                (card >= 0 ? "card " + std::to_string(card) : "pile " + std::to_string(deck)));
}

bool KeyboardPlayer::move(int card, int deck) {
    if (!focusCard(card))
        return false;
    press("enter");
    if (!focusPile(deck))
        return false;
    press("enter");
    // True means the keys were pressed, not that the drop was accepted; the caller checks where
    // the card landed.
    return true;
}

bool KeyboardPlayer::drawFromStock() {
    showFocus();
    Document document = Document::parse(_state);
    for (Value pile : document.root()["piles"].elements())
        if (pile["type"].asInt() == kStockType) {
            if (!focusPile(pile["deck"].asInt()))
                return false;
            press("enter");
            return true;
        }
    return fail("no stock");
}

} // namespace CardoraTest
