/*
 * Builds the label by appending its parts in order; the space after the version stays even without
 * a notice.
 */
#include "framework/VersionText.h"

namespace Oskel {

std::string VersionText(std::string_view productName, std::string_view version,
                        const std::string* copyrightNotice) {
    std::string text(productName);
    text += " v";
    text += version;
    text += " ";
    // Null also drops the line break; an empty notice still adds it.
    if (copyrightNotice) {
        text += "\n";
        text += *copyrightNotice;
    }
    return text;
}

} // namespace Oskel
