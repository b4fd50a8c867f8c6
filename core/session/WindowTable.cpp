/*
 * Holds the constant table that ties each window id to its session field, triggers and sounds.
 * Callers either walk it in order through windowEntries() or pick one entry with windowEntry(),
 * which uses the id as an index. Both return views of the same static data, so the results stay
 * valid for the whole run.
 */
#include "core/session/WindowTable.h"

#include "core/GameManager.h"

#include <array>

namespace Cardora::Controller::Session {

namespace {

using Sound = AudioController::AudioType;

// Fills in the triggers and sounds that the windows share, so a table line names only its id and
// field.
constexpr WindowEntry entry(WindowId id, std::string_view field,
                            Engine::GameObject* GameManager::*layer) {
    return {id,
            field,
            layer,
            &GameManager::_appearTrigger,
            &GameManager::_disappearTrigger,
            Sound::WindowOpen,
            Sound::WindowClose};
}

constexpr std::array kEntries{
    entry(WindowId::Offer, "_adsLayer", &GameManager::_adsLayer),
    entry(WindowId::NewGame, "_gameLayer", &GameManager::_gameLayer),
    entry(WindowId::Win, "_winLayer", &GameManager::_winLayer),
    entry(WindowId::Settings, "_settingLayer", &GameManager::_settingLayer),
    entry(WindowId::Rules, "_ruleLayer", &GameManager::_ruleLayer),
    entry(WindowId::Statistics, "_statisticLayer", &GameManager::_statisticLayer),
    entry(WindowId::Exit, "_exitLayer", &GameManager::_exitLayer),
    entry(WindowId::Continue, "_continueLayer", &GameManager::_continueLayer),
    entry(WindowId::Tutorial, "_tutorialLayer", &GameManager::_tutorialLayer),
    entry(WindowId::FirstStart, "_newgamefirststart", &GameManager::_newgamefirststart),
};

// windowEntry() looks an entry up by its id.
constexpr bool indexedById() {
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        if (static_cast<std::size_t>(kEntries[i].id) != i)
            return false;
    return true;
}
// Swapping two lines of the table, or two ids, stops the build here instead of opening the wrong
// window.
static_assert(indexedById());

} // namespace

std::span<const WindowEntry> windowEntries() {
    return kEntries;
}

// There is no range check, so the id must have an entry. WindowId::Win has the value 2 and gives
// kEntries[2], the "_winLayer" entry.
const WindowEntry& windowEntry(WindowId id) {
    return kEntries[static_cast<std::size_t>(id)];
}

} // namespace Cardora::Controller::Session
