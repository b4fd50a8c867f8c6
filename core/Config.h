#pragma once

// Process-wide constants of the card games: resource folders, suit names in image paths, the
// cards of a suit and score values. Each game keeps its own card count in its folder.

#include "presentation/ResourceFolders.h"

#include <string>

namespace Cardora::Model::Config {

struct Public {
    static inline const std::string PATH_TO_CARD_FRONTS_IN_RESOURCES =
        Presentation::kCardFrontsFolder;
    static inline const std::string PATH_TO_CARD_BACKS_IN_RESOURCES =
        Presentation::kCardBacksFolder;
    static inline const std::string PATH_TO_DECKS_IN_RESOURCES = Presentation::kDeckSlotsFolder;
    static inline const std::string PATH_TO_BG_IN_RESOURCES = Presentation::kBackgroundsFolder;

    static inline const std::string SpadeTextureName = "spade";
    static inline const std::string DiamondTextureName = "diamond";
    static inline const std::string ClubTextureName = "club";
    static inline const std::string HeartTextureName = "heart";

    static constexpr int CARD_NUMS_OF_SUIT = 13;

    static constexpr int SCORE_NUMBER = 600000;
    static constexpr int SCORE_MOVE_TO_ACE = 10;
    static constexpr int SCORE_MOVE_TO = 10;
    static constexpr int SCORE_OVER_THIRTY_SECONDS_DECREASE = -30;
};

} // namespace Cardora::Model::Config
