#pragma once

// Spider's legal moves and the flight of a hint. Hints lists, card by card, every column that
// would take the card, in pile order; AutoCompleteHints is the same list without moves to an
// empty column and sideways moves (onto a parent of the rank the card already has), so
// auto-complete cannot shuffle a card back and forth.
//
// A tap carries the card on through its destinations: the first tap moves it to the first
// column that takes it, each further tap on the same card to the next column it has not yet
// lain on during the series, and once every destination has been visited the next tap takes
// the first one again and a new series begins. Tapping another card starts over. A move that
// completes a king-to-ace run sends the run to a foundation as a drag would, whether a tap or
// auto-complete made it.

#include "core/HintManager.h"
#include "platform/Handle.h"

#include <utility>
#include <vector>

namespace Cardora::Controller {

class Deck;

class SpiderHintManager : public HintManager {
public:
    void GenerateHints(HintMode mode) override;

    // The card of the current series of taps (null when there is none) and the piles it has
    // lain on during the series.
    Card* TapSeriesCard() const { return _lastHintCard.first.get(); }
    std::vector<Deck*> TapSeriesPiles() const;

protected:
    int ChooseHint(const std::vector<Model::HintElement>& list, const HintData& data) override;
    void OnHintChosen(const HintData& data, Deck* origin) override;
    bool PlaysOnLanding(const Card& card) const override;

private:
    // Which element of `list` a tap on `card` plays, updating the series; -1 when the card has
    // no move. `finished` is set when every destination of the series has been visited.
    int chooseTapTarget(const std::vector<Model::HintElement>& list, Card* card, bool& finished);
    bool visited(const Deck* deck) const;
    void clearTapMemory();

    // Tap memory: the tapped card and the piles it has lain on during the series.
    std::pair<Engine::Handle<Card>, std::vector<Engine::Handle<Deck>>> _lastHintCard;
    // Set by the tap that ends a series, for the flight it starts.
    bool _tapSeriesFinished = false;
};

} // namespace Cardora::Controller
