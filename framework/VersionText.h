#pragma once

// The version line of the start-up screen: "<product> v<version> ", then a line break and the
// copyright notice when the label knows the start-up controller.

#include <string>
#include <string_view>

namespace Oskel {

inline constexpr int VersionFontSize = 18;

std::string VersionText(std::string_view productName, std::string_view version,
                        const std::string* copyrightNotice);

} // namespace Oskel
