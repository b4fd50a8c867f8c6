#pragma once

namespace Cardora::Model::Enum {

// The kind of a pile. There is no value 0.
enum class DeckType {
    DECK_TYPE_BOTTOM = 1,   // tableau column
    DECK_TYPE_ACE = 2,      // foundation
    DECK_TYPE_PACK = 3,     // stock
    DECK_TYPE_WASTE = 4,    // waste
    DECK_TYPE_FREECELL = 5, // free cell
    DECK_TYPE_EMPTY = 99,   // no pile
};

} // namespace Cardora::Model::Enum
