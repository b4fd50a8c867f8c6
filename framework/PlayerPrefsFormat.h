#pragma once

// The text form of the framework preferences file. Entries are joined by " ; ", and each entry
// is "key : value : type" with the type one of "System.String", "System.Int32", "System.Single"
// and "System.Boolean". Keys, value texts and type names are escaped, so a ";", ":" or
// backslash inside them can never be taken for a separator (an entry of a type this build
// cannot read keeps the name a damaged file gave it, blanks around it aside, and is written
// back with it):
//
//     RateManager\:\:rated : 1 : System.Int32
//
// Decimal numbers are written in the invariant form ("1.5") whatever the device's locale.

#include "framework/PlayerPrefsValue.h"

#include <string>
#include <string_view>

namespace Norvell::PlayerPrefsFormat {

inline constexpr std::string_view EntrySeparator = " ; ";
inline constexpr std::string_view FieldSeparator = " : ";

// Backslash first, then ";" and ":", each prefixed with a backslash.
std::string Escape(std::string_view text);
std::string Unescape(std::string_view text);

std::string TypeName(const PlayerPrefsValue& value);
std::string ValueText(const PlayerPrefsValue& value);

std::string Serialize(const PlayerPrefsTable& table);

struct ParseResult {
    PlayerPrefsTable table;
    // Entries that had to be skipped (fewer than three fields): the text held more than the
    // table does.
    int skippedEntries = 0;
};

// Reads what Serialize wrote (one trailing line break is ignored). Entries with more than
// three fields are read from their first three, with a warning; entries with fewer are
// skipped, with the same warning. A value of an unknown type, or one that does not parse as
// its type, logs an error and is kept as an UnreadValue.
ParseResult Deserialize(std::string_view text);

} // namespace Norvell::PlayerPrefsFormat
