#pragma once

// The analytics driver command:
//   events [SERVICE]   the calls the analytics and attribution services were given since the
//                      previous `events` (of any service), oldest first, optionally only the
//                      ones of SERVICE:
//                        {"events":[{"service":"singular","call":"event","name":"Show",
//                                    "params":{"screenName":"Main Menu"},"t":12.5}]}
//                      SERVICE is one of singular, ironsource, or a service that sends nothing
//                      in this build (facebook, firebase, kochava, tenjin).

#include "app/script/ScriptDriver.h"

namespace Cardora::App {

void registerEventsCommands(ScriptDriver& driver);

} // namespace Cardora::App
