#pragma once

// The advertising commands of the driver:
//   ads                   {"manager":bool,"adapters":[provider names in list order],
//                          "banner":{"shown":bool,"position":"top"|"bottom"},
//                          "open":"interstitial"|"rewarded"|null,"levels":N}
//                         (`levels` is "OSKEL_levels" of the framework preferences file)
//   ad close              runs frames until the open ad's close control takes a click, then
//                         clicks it through the pointer path
//   ad watch              runs frames until the open rewarded video has played to the end, then
//                         closes it as `ad close` does
//   ad leave              clicks the open ad's close control at once (a video earns nothing)
// Each `ad` command answers the `ads` object once the ad has gone.

#include "app/script/ScriptDriver.h"

namespace Cardora::App {

void registerAdsCommands(ScriptDriver& driver);

} // namespace Cardora::App
