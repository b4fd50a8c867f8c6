#pragma once

// Whether undo records fit the table they are to be laid out on. A restore empties the table
// before it rebuilds it, so it must know beforehand that it can finish: a record that names a
// pile the table lacks, or holds more cards than the table has, would leave half a table. A
// saved game comes from outside the process and is held to more: each of its snapshots must
// be a whole table (every card of the deal exactly once, each value in its range) and its deal
// a whole permutation.

#include "core/UndoData.h"

#include <string>
#include <vector>

namespace Cardora::Controller {

// What a snapshot must fit: the numbers of the table's piles and the number of cards of a deal.
struct TableShape {
    std::vector<int> DeckNums;
    int CardCount = 0;
};

namespace UndoDataCheck {

// Why the snapshot cannot be laid out on the table; empty when it can.
std::string FitProblem(const UndoStates& state, const TableShape& shape);

// Why the saved game cannot be continued on the table, naming the record at fault
// ("States[3]: pile 42 does not exist on this table"); empty when it can.
std::string SavedGameProblem(const UndoData& data, const TableShape& shape);

} // namespace UndoDataCheck
} // namespace Cardora::Controller
