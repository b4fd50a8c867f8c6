#pragma once

// The vocabulary of ad requests: what became of an ad, which kind of interstitial is asked
// for, where the banner sits, and the two callbacks that report outcomes. The numbers are
// binding: the settings asset and the network adapters use them.

#include "framework/ProviderTypes.h"

#include <functional>
#include <string>

namespace Oskel {

enum class AdResult { Skipped = 0, Failed = 1, NotReady = 2, Closed = 3, Rewarded = 4, Shown = 5 };

enum class InterstitialKind {
    Static = 0,
    Video = 1,
    PauseZone = 2,
    WinZone = 3,
    LoseZone = 4,
    StartLevelZone = 5,
    OnNewGameZone = 6,
    OnMainMenu = 7,
    OnLevelUP = 8,
    Any = 9,
};

// BannerPosition (top 0, bottom 1) comes with the settings asset's enumerations.

// One request may report several results (an interstitial typically Shown, then Closed).
using InterstitialCallback = std::function<void(AdResult result)>;
// `type` is the reward's name (the placement name, or "virtual_currency"); the reward counts
// only when the result is Rewarded.
using RewardedAdCallback =
    std::function<void(AdResult result, const std::string& type, double amount)>;

} // namespace Oskel
