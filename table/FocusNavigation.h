#pragma once

// Where the keyboard focus may stand on a table and where a key takes it. The piles form rows
// by the height of their slots (top row, tableau row) and each row is ordered by x, so the
// arrows follow the table as it is drawn, mirrored for the left hand or not. A focus is a card
// a player could pick up or tap (any face-up card of a column, the top card of any other pile)
// or a pile (an empty one, or the stock).

#include <vector>

namespace Cardora::Controller {
class Card;
class CardLogic;
class Deck;
} // namespace Cardora::Controller

namespace Cardora::App {

struct FocusTarget {
    Controller::Card* card = nullptr; // null when the focus is on the pile itself
    Controller::Deck* deck = nullptr; // the pile of the card, or the pile; null for no focus

    bool operator==(const FocusTarget&) const = default;
};

enum class FocusStep { Left, Right, Up, Down, Next, Previous };

// The piles in play, row by row from the top, each row from left to right.
std::vector<std::vector<Controller::Deck*>> FocusRows(const Controller::CardLogic& logic);

// Where the focus stands when it lands on a pile: its top card, or the pile when it is empty,
// its top card lies face down, or it is the stock.
FocusTarget LandingOn(Controller::Deck& deck);

// Whether the focus may stand on the card where it lies now.
bool IsFocusable(const Controller::Card& card);

// The focus a table shows first: the top of its leftmost column.
FocusTarget FirstFocus(const Controller::CardLogic& logic);

// The focus again after the table changed under it: the same card while it stays focusable on
// the same pile, otherwise where the focus lands on that pile.
FocusTarget Settled(FocusTarget focus);

// Where one step takes the focus; the same focus where the step leads nowhere.
FocusTarget Stepped(const Controller::CardLogic& logic, FocusTarget from, FocusStep step);

} // namespace Cardora::App
