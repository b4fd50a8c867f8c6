#pragma once

// What the appearance manager needs of the table's rules controller: redrawing every card with
// the current choices, and the scene's cached sprite loader. The rules controller implements
// it, so presentation code never depends on the game core.

#include "platform/Resources.h"

#include <string>

namespace Cardora::Controller {

class ICardCollection {
public:
    virtual ~ICardCollection() = default;

    // Every card of the deal, in card-index order, rebuilds its image; a card that already
    // shows the requested picture does not reload it.
    virtual void UpdateCardsImg() = 0;
    // The sprite at a resource path through the scene's cache; null when there is none.
    virtual Engine::SpriteRef LoadSprite(const std::string& path) = 0;
};

} // namespace Cardora::Controller
