#pragma once

namespace Cardora::Controller {

// Keys of the rules controller's card-spacing table: the offset between neighbouring cards of
// a fanned pile. Each game registers the values it uses.
enum class DeckSpacesTypes {
    DECK_SPACE_VERTICAL_BOTTOM_OPENED = 1, // vertical step after a face-up card
    DECK_SPACE_VERTICAL_BOTTOM_CLOSED = 2, // vertical step after a face-down card
    DECK_SPACE_HORIONTAL_WASTE = 3,        // horizontal step in the waste
    DECK_SPACE_VERTICAL_ACE = 4,
    DECK_SPACE_VERTICAL_FREECELL = 5,
    DECK_PACK_HORIZONTAL = 6, // horizontal step in the stock
};

} // namespace Cardora::Controller
