/*
 * Judges undo records without touching the table and answers with the first fault found, as text;
 * an empty string means none. FitProblem compares only pile numbers and the count of records with
 * the table. SavedGameProblem checks the counters and the deal, then takes each snapshot through
 * FitProblem and on to the card-by-card test, putting the snapshot's index in front of the reason
 * it gets back.
 */
#include "core/UndoDataCheck.h"

#include <algorithm>

namespace Cardora::Controller::UndoDataCheck {
namespace {

std::string number(int value) {
    return std::to_string(value);
}

bool within(int value, int low, int high) {
    return value >= low && value <= high;
}

// Why one card record is not a card of this deal lying on pile `deckNum`.
std::string cardProblem(const CardRecord& card, int deckNum, int cardCount) {
    // This comes first because the later messages name the card by this number and
    // wholeTableProblem uses it as an index.
    if (!within(card.CardNumber, 0, cardCount - 1))
        return "card number " + number(card.CardNumber) + " is not a card of a " +
               number(cardCount) + "-card deal";
    std::string which = "card " + number(card.CardNumber);
    if (!within(card.CardType, 0, 3))
        return which + " has suit " + number(card.CardType) + ", not 0 to 3";
    if (!within(card.Number, 1, 13))
        return which + " has rank " + number(card.Number) + ", not 1 to 13";
    if (!within(card.CardStatus, 0, 1))
        return which + " has face status " + number(card.CardStatus) + ", not 0 or 1";
    if (!within(card.CardColor, 0, 1))
        return which + " has colour " + number(card.CardColor) + ", not 0 or 1";
    if (card.DeckNum != deckNum)
        return which + " says it lies on pile " + number(card.DeckNum) +
               " but is recorded on pile " + number(deckNum);
    return {};
}

// Why the snapshot is not the whole table: every card of the deal exactly once.
std::string wholeTableProblem(const UndoStates& state, int cardCount) {
    // A negative count would become a huge size in the cast, so it is held at 0. No index is then
    // used, since cardProblem refuses each card when the range 0 to cardCount - 1 is empty.
    std::vector<bool> seen(static_cast<std::size_t>(std::max(cardCount, 0)), false);
    int records = 0;
    for (const DeckRecord& deck : state.DecksRecord) {
        for (const CardRecord& card : deck.CardsRecord) {
            std::string problem = cardProblem(card, deck.DeckNum, cardCount);
            if (!problem.empty())
                return problem;
            auto index = static_cast<std::size_t>(card.CardNumber);
            if (seen[index])
                return "card " + number(card.CardNumber) + " is recorded twice";
            seen[index] = true;
            ++records;
        }
    }
    // Numbers are in range and none repeats by now, so an equal count proves that no card is
    // missing: 51 records of a 52-card deal mean one is.
    if (records != cardCount)
        return "it holds " + number(records) + " cards of a " + number(cardCount) + "-card deal";
    return {};
}

std::string dealProblem(const std::vector<int>& deal, int cardCount) {
    if (static_cast<int>(deal.size()) != cardCount)
        return "CardsNums holds " + number(static_cast<int>(deal.size())) + " numbers for a " +
               number(cardCount) + "-card deal";
    std::vector<bool> seen(deal.size(), false);
    for (int card : deal) {
        // The range test must stay in front, as it keeps a bad number from indexing `seen`. With
        // the length already equal to cardCount, no repeat means a full permutation: for 3 cards
        // 2, 0, 1 passes, while 2, 0, 2 fails at the third.
        if (!within(card, 0, cardCount - 1) || seen[static_cast<std::size_t>(card)])
            return "CardsNums does not give each card number 0.." + number(cardCount - 1) +
                   " exactly once";
        seen[static_cast<std::size_t>(card)] = true;
    }
    return {};
}

} // namespace

std::string FitProblem(const UndoStates& state, const TableShape& shape) {
    std::vector<int> named;
    int records = 0;
    for (const DeckRecord& deck : state.DecksRecord) {
        if (std::find(shape.DeckNums.begin(), shape.DeckNums.end(), deck.DeckNum) ==
            shape.DeckNums.end())
            return "pile " + number(deck.DeckNum) + " does not exist on this table";
        if (std::find(named.begin(), named.end(), deck.DeckNum) != named.end())
            return "pile " + number(deck.DeckNum) + " is recorded twice";
        named.push_back(deck.DeckNum);
        records += static_cast<int>(deck.CardsRecord.size());
    }
    // A restore draws one card from the stock for each record, so more records than cards would
    // run it dry. Fewer are accepted here; only wholeTableProblem demands the exact number.
    if (records > shape.CardCount)
        return "it holds " + number(records) + " card records for the " + number(shape.CardCount) +
               " cards of this table";
    return {};
}

std::string SavedGameProblem(const UndoData& data, const TableShape& shape) {
    if (data.Score < 0 || data.Steps < 0 || data.Time < 0)
        return "its score, moves or time is negative";
    std::string problem = dealProblem(data.CardsNums, shape.CardCount);
    if (!problem.empty())
        return problem;
    for (std::size_t i = 0; i < data.States.size(); ++i) {
        problem = FitProblem(data.States[i], shape);
        if (problem.empty())
            problem = wholeTableProblem(data.States[i], shape.CardCount);
        if (!problem.empty())
            return "States[" + std::to_string(i) + "]: " + problem;
    }
    return {};
}

} // namespace Cardora::Controller::UndoDataCheck
