#pragma once

// The user ID the analytics services are given: the one stored under "Oskel.SingularUserId" in
// the framework preferences file, or else a new random GUID each time (it is not stored).

#include <string>
#include <string_view>

namespace Oskel {

constexpr std::string_view SingularUserIdKey = "Oskel.SingularUserId";

// Hyphenated, 36 lower-case characters (a version-4 GUID).
std::string NewGuid();
std::string StoredOrNewUserId();

} // namespace Oskel
