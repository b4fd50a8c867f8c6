#pragma once

// Names of ad results and amounts as the test panel writes them to the log.

#include "ads/AdTypes.h"

#include <string>
#include <string_view>

namespace Oskel {

// The value's name as written in code ("Closed"); empty for numbers outside the enumeration.
std::string_view ResultName(AdResult result);
// The shortest text that reads back as the same number: 1 for 1.0, 0.5 for 0.5.
std::string AmountText(double amount);

} // namespace Oskel
