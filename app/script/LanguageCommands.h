#pragma once

// The driver's view of the game's language: `texts` answers every text a player sees now, and
// `option language CODE` (routed here by the table's `option`) chooses a language the way the
// settings window's toggle does. A scene loaded without the start-up (a table opened with
// `open`) still gets the shipped texts: the first such load makes the localization manager.

#include "app/script/ScriptDriver.h"

#include <string>

namespace Cardora::App {

// {"texts":[{"path":"TableCanvas/…/Caption","text":"…"}]}: every visible text widget (active
// in the hierarchy, enabled, not empty, not faded out) of the loaded scenes in drawing order;
// the path joins the object names from the scene's root with "/".
std::string visibleTexts(ScriptDriver& driver);

// Clicks the table's toggle for `code` ("en", "es", "fr", "de") and runs a frame, so every label
// shows the new language; answers the table's state.
std::string chooseLanguage(ScriptDriver& driver, const std::string& code);

void registerLanguageCommands(ScriptDriver& driver);

} // namespace Cardora::App
