// The settings asset: the bytes are the text of "KobuSettings.json" as the start-up scene reads
// it. Settings that read must write out (ToJson) to a text that reads back to the same
// settings: the defaults an application starts its own file from are made that way.

#include "framework/OskelSettings.h"
#include "fuzz/FuzzEntries.h"

#include <optional>
#include <string>

namespace Cardora::Fuzz {

std::string settings(std::string_view bytes) {
    std::optional<Oskel::OskelSettings> read = Oskel::OskelSettings::FromJsonText(bytes);
    if (!read)
        return {};
    const std::string written = read->ToJson();
    std::optional<Oskel::OskelSettings> back = Oskel::OskelSettings::FromJsonText(written);
    if (!back)
        return "the settings written by ToJson do not read: " + written;
    if (back->ToJson() != written)
        return "the settings written by ToJson read back otherwise: " + written;
    return {};
}

} // namespace Cardora::Fuzz
