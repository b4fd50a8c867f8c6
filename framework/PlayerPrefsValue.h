#pragma once

// The values of the framework preferences file: text, 32-bit whole number, single-precision
// decimal number, flag, or an entry this build cannot read, which is kept word for word so
// that saving the file again does not lose it.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Norvell {

struct UnreadValue {
    std::string text;     // the value text as found (unescaped)
    std::string typeName; // the type name as found (unescaped, blanks around it dropped)
    bool operator==(const UnreadValue&) const = default;
};

using PlayerPrefsValue = std::variant<std::string, std::int32_t, float, bool, UnreadValue>;

// Ordered by key so that the written file is stable from one save to the next.
using PlayerPrefsTable = std::map<std::string, PlayerPrefsValue, std::less<>>;

} // namespace Norvell
