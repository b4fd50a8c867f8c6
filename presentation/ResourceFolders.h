#pragma once

// Where the pictures of the table live among the packaged resources. The appearance manager
// and the card model both build image paths from these prefixes.

namespace Cardora::Presentation {

inline constexpr const char* kCardFrontsFolder = "Sprites/Cards/";
inline constexpr const char* kCardBacksFolder = "Sprites/Cards/Backs/";
inline constexpr const char* kDeckSlotsFolder = "Sprites/Decks/";
inline constexpr const char* kBackgroundsFolder = "Sprites/Backgrounds/";

} // namespace Cardora::Presentation
