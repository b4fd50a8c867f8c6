#pragma once

// What `cardora --help` and each mode's `--help` print: the synopsis of the mode, then every
// option with one line on what it does. The short form (synopsis only) is what a wrong
// command line gets on standard error.

#include <string>
#include <string_view>

namespace Cardora::App {

enum class HelpTopic { Program, Screenshot, Script, Export, Import };

// `games` is the list of game names as the synopsis writes it, "klondike|spider|freecell".
std::string synopsis(std::string_view games);
std::string helpText(HelpTopic topic, std::string_view games);

// "cardora 0.1.0"
std::string versionLine();

} // namespace Cardora::App
