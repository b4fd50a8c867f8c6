/*
 * Builds the texts the command line prints about itself: the short synopsis, one help page for
 * each HelpTopic and the version line. helpText picks the page and the private builders assemble
 * it from literals, with shared option blocks so that an option reads the same on each page that
 * lists it. The game names come in from the caller as one ready-made string, so this code knows
 * nothing of the registry. Nothing is printed here and no state is kept; the caller chooses the
 * stream and the exit code.
 */
#include "app/CommandLineHelp.h"

namespace Cardora::App {
namespace {

// Each option block ends in a newline and starts its description at the same column, so blocks can
// be appended in any order and still line up. A new option should keep both habits, with
// continuation lines indented to that column.
constexpr std::string_view kDataDir =
    "  --data-dir DIR       the folder of the player's data: preferences, saved games,\n"
    "                       statistics, the log (default $XDG_DATA_HOME/cardora, that is\n"
    "                       ~/.local/share/cardora)\n";
constexpr std::string_view kDev =
    "  --dev                a development build: the frame rate in the title bar, the\n"
    "                       advertising test panel and the other debugging aids\n";
constexpr std::string_view kVerbose =
    "  --verbose            every log line on standard error too, not only warnings and\n"
    "                       errors (the full log is always in cardora.log in the data folder)\n";
constexpr std::string_view kWindowSize =
    "  --window WxH         the window size the table is laid out for (default 1080x1920,\n"
    "                       the portrait design)\n";
constexpr std::string_view kHelp = "  -h, --help           prints this help\n";

// The full page begins with the same synopsis a wrong command line gets, so a change to a mode's
// usage line there shows up here too. The names are inserted twice, once by synopsis and once in
// the GAME entry.
std::string programHelp(std::string_view games) {
    std::string text = synopsis(games);
    text += "\nA solitaire collection: Klondike, Spider and Freecell, in a window or headless.\n"
            "\nThe window (no mode word):\n  GAME                 opens that game (";
    text += games;
    text += ") after the start-up\n";
    text += kDataDir;
    text += kDev;
    text += kVerbose;
    // Modes are only summed up here; their options belong on their own pages, or the two lists
    // would have to be kept in step by hand.
    text += "\nModes (each has its own --help):\n"
            "  --screenshot FILE    draws one frame off screen and writes it as PNG or JPEG\n"
            "  script               the headless driver: commands on standard input, one JSON\n"
            "                       line each on standard output\n"
            "  solve GAME           decides a deal, or a range of deals: won (with the moves),\n"
            "                       lost or undecided\n"
            "  export FILE          writes the player's data to one JSON file\n"
            "  import FILE          restores the player's data from such a file; the old data\n"
            "                       is kept aside\n"
            "\nOther options:\n";
    text += kHelp;
    text += "  --version            prints the program's version\n"
            "\nKeys in the window: F11 or Alt+Enter switches full screen; Escape asks to\n"
            "leave the table (or closes that question).\n";
    return text;
}

// The usage line is written out here as well as in synopsis, so an option added to this mode has
// to be entered in both, and in the option blocks below.
std::string screenshotHelp(std::string_view games) {
    std::string text = "usage: cardora --screenshot FILE [--game NAME] [--after SECONDS] "
                       "[--script FILE] [--window WxH] [--data-dir DIR] [--dev] [--verbose]\n"
                       "\nDraws one frame off screen (no display needed) and writes it to FILE,\n"
                       "PNG or JPEG by its extension.\n\n"
                       "  --game NAME          shows that game's table (";
    text += games;
    text += ") instead of the start-up\n"
            "  --after SECONDS      game time to run before the frame is taken (default 1)\n"
            "  --script FILE        driver commands played before the frame's time runs, one a\n"
            "                       line (see `cardora script --help`)\n";
    text += kWindowSize;
    text += kDataDir;
    text += kDev;
    text += kVerbose;
    text += kHelp;
    return text;
}

// Leaves out kVerbose, since this mode keeps its log on standard error without the window's log
// file.
std::string scriptHelp() {
    std::string text = "usage: cardora script [--window WxH] [--data-dir DIR] [--dev]\n"
                       "\nPlays the real game headless: one command a line on standard input,\n"
                       "exactly one JSON line answered on standard output for each, the log on\n"
                       "standard error. Nothing advances unless a command says so (`advance S`).\n"
                       "End of input quits the game and exits 0.\n\n";
    text += kWindowSize;
    text += kDataDir;
    text += kDev;
    text += kHelp;
    return text;
}

// Export and import differ only in usage and description; both end with the same two option
// blocks. The exit codes named here are those runDataCommand returns, so the text must follow if
// they change.
std::string dataHelp(bool exporting) {
    std::string text = exporting ? "usage: cardora export FILE [--data-dir DIR]\n"
                                   "\nWrites the player's data (preferences, statistics, saved "
                                   "games) to FILE as\none JSON document; prints one line and "
                                   "exits 0 when done, 1 when not.\n\n"
                                 : "usage: cardora import FILE [--data-dir DIR]\n"
                                   "\nRestores the player's data from a file written by `cardora "
                                   "export`; the data\nit replaces is kept aside. Prints one line "
                                   "and exits 0 when done, 1 when not.\n\n";
    text += kDataDir;
    text += kHelp;
    return text;
}

} // namespace

// The names go in between square brackets as they stand, so "klondike|spider" gives "usage:
// cardora [klondike|spider] ...". An empty string would leave an empty pair of brackets.
std::string synopsis(std::string_view games) {
    std::string text = "usage: cardora [";
    text += games;
    text += "] [--data-dir DIR] [--dev] [--verbose]\n"
            "       cardora --screenshot FILE [--game NAME] [--after SECONDS] [--script FILE]\n"
            "               [--window WxH] [--data-dir DIR]\n"
            "       cardora script [--window WxH] [--data-dir DIR] [--dev]\n"
            "       cardora solve GAME [options]\n"
            "       cardora export FILE [--data-dir DIR]\n"
            "       cardora import FILE [--data-dir DIR]\n"
            "       cardora --help | --version\n";
    return text;
}

std::string helpText(HelpTopic topic, std::string_view games) {
    // There is no default case, which lets a compiler warn when a new HelpTopic has no page.
    switch (topic) {
    case HelpTopic::Program:
        return programHelp(games);
    case HelpTopic::Screenshot:
        return screenshotHelp(games);
    case HelpTopic::Script:
        return scriptHelp();
    case HelpTopic::Export:
        return dataHelp(true);
    case HelpTopic::Import:
        return dataHelp(false);
    }
    // Reached only by a value outside the enumerators; it gives the function a result on every
    // path.
    return programHelp(games);
}

std::string versionLine() {
    // CARDORA_VERSION is a macro supplied from outside this code; the left side is made a
    // std::string first so that + joins text.
    return std::string("cardora ") + CARDORA_VERSION;
}

} // namespace Cardora::App
