#pragma once

// The links a component cannot work without, checked once when it wakes. A scene builder that
// forgets one gets a log line naming the component and the link, instead of a crash the first
// time the link is used; the component then stays idle.

#include <initializer_list>
#include <string_view>

namespace Engine {

struct RequiredLink {
    std::string_view name;
    bool present;
};

// Logs "OWNER: no NAME was linked; it stays idle." for each missing link, as an error.
// True when every link is there.
bool checkLinks(std::string_view owner, std::initializer_list<RequiredLink> links);

// A link read as "present" when it points at something.
template <class T>
RequiredLink link(std::string_view name, const T* target) {
    return {name, target != nullptr};
}

} // namespace Engine
