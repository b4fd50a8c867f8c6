/*
 * Walks the whole list even after a missing link, so one call reports each absent link before it
 * returns false.
 */
#include "platform/RequiredLinks.h"

#include "platform/Log.h"

#include <string>

namespace Engine {

bool checkLinks(std::string_view owner, std::initializer_list<RequiredLink> links) {
    bool all = true;
    for (const RequiredLink& link : links) {
        if (link.present)
            continue;
        all = false;
        Log::error(std::string(owner) + ": no " + std::string(link.name) +
                   " was linked; it stays idle.");
    }
    return all;
}

} // namespace Engine
