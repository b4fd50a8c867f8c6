/*
 * Keeps one table from content paths to functions that fill objects, and creates objects from it.
 * Instantiate looks a path up through Find, then hands the function and a name cut from the path
 * to the current runtime. The table has no lock.
 */
#include "framework/ContentTemplates.h"

#include "platform/Log.h"
#include "platform/Runtime.h"

#include <map>

namespace Oskel {
namespace {

// Built on first call, so a registration made during static initialisation finds it ready.
// std::less<> lets find take a string_view without making a string.
std::map<std::string, ContentTemplates::Template, std::less<>>& registry() {
    static std::map<std::string, ContentTemplates::Template, std::less<>> templates;
    return templates;
}

// "Prefabs/SplashPanel" gives "SplashPanel"; a path with no slash is the name itself.
std::string objectName(std::string_view reference) {
    std::size_t slash = reference.find_last_of('/');
    return std::string(slash == std::string_view::npos ? reference : reference.substr(slash + 1));
}

} // namespace

void ContentTemplates::Register(std::string reference, Template fill) {
    registry().insert_or_assign(std::move(reference), std::move(fill));
}

void ContentTemplates::Unregister(std::string_view reference) {
    auto it = registry().find(reference);
    if (it != registry().end())
        registry().erase(it);
}

// The pointer leads into the table, so it dangles once that name is unregistered.
const ContentTemplates::Template* ContentTemplates::Find(std::string_view reference) {
    auto it = registry().find(reference);
    return it == registry().end() ? nullptr : &it->second;
}

Engine::GameObject* ContentTemplates::Instantiate(std::string_view reference,
                                                  Engine::GameObject* parent) {
    const Template* fill = Find(reference);
    Engine::Runtime* runtime = Engine::Runtime::current();
    if (!fill || !runtime) {
        Engine::Log::warning("ContentTemplates: nothing to create for \"" + std::string(reference) +
                             "\"");
        return nullptr;
    }
    // A copy: the template may register others while it fills the object.
    Template copy = *fill;
    return runtime->instantiate(copy, objectName(reference), parent);
}

} // namespace Oskel
