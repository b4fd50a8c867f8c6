// The session played through the script driver on the real Klondike table: buttons, toggles
// and keys reach the game by the real pointer and key path.

#include "app/script/SessionCommands.h"

#include "app/scenes/GameScenes.h"
#include "app/script/ScriptDriver.h"
#include "app/script/TableCommands.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"

#include <gtest/gtest.h>

using Cardora::App::ScriptDriver;
using Engine::Json::Document;
using Engine::Json::Value;

namespace {

// Holds one scripted session. The members are built from top to bottom: the in-memory preferences
// are installed first, then the harness starts, then the driver is tied to its runtime. The
// constructor registers the scenes and the three command sets but opens no table, so a test sends
// "open klondike" before it can play.
struct Driver {
    struct Store {
        explicit Store(bool firstPlayDone) {
            Engine::installPrefs(Engine::PreferencesStore::openInMemory());
            // A set FirstPlay marks a player who has been here before. Left unset, opening the
            // table brings up the first-start window instead of a bare deal.
            if (firstPlayDone)
                Engine::prefs().setInt("FirstPlay", 1);
        }
    } store;
    Engine::Harness harness;
    ScriptDriver driver{harness.runtime()};

    explicit Driver(bool firstPlayDone = true) : store(firstPlayDone) {
        Cardora::App::registerGameScenes(harness.runtime().scenes());
        Cardora::App::registerBasicCommands(driver);
        Cardora::App::registerTableCommands(driver);
        Cardora::App::registerSessionCommands(driver);
    }
    // The quit request is reached through static functions and so outlives this harness. Without
    // the reset, the test that leaves the game would pass its request on to the next test.
    ~Driver() { Engine::Application::clearQuitRequest(); }

    // Runs a command that must answer with the state object.
    Document state(const std::string& line) {
        std::string answer = driver.execute(line);
        Document doc = Document::parse(answer);
        // A failed check prints the command and the raw answer but does not stop the test, so one
        // wrong step may be followed by more failures that stem from it.
        EXPECT_TRUE(doc.ok() && doc.root().has("windows")) << line << " → " << answer;
        return doc;
    }
    // Runs a command that must be refused; answers the sentence.
    std::string refusal(const std::string& line) {
        std::string answer = driver.execute(line);
        Document doc = Document::parse(answer);
        EXPECT_TRUE(doc.ok() && doc.root().has("error")) << line << " → " << answer;
        // The sentence is copied into its own string, because the parsed document goes away when
        // the helper returns.
        return std::string(doc.root()["error"].asString());
    }
};

// Keeps the order of the answer. Comparing the result with a one-name list therefore also proves
// that no second window is open.
std::vector<std::string> windows(Value state) {
    std::vector<std::string> names;
    for (Value name : state["windows"].elements())
        names.emplace_back(name.asString());
    return names;
}

// Every card number of the table, pile by pile.
std::vector<int> layout(Value state) {
    // Pile borders are not recorded: equal lists mean the same numbers in the same reading order.
    std::vector<int> numbers;
    for (Value pile : state["piles"].elements())
        for (Value card : pile["cards"].elements())
            numbers.push_back(card["n"].asInt());
    return numbers;
}

} // namespace

// Plays one replay and one random deal through the dialog and compares both with the first layout.
// The rule is picked before the replay, and the random deal must keep it.
TEST(SessionCommands, TheNewGameDialogReplaysTheDealUnderTheRuleChosenWithItsToggle) {
    Driver run;
    Document opened = run.state("open klondike");
    EXPECT_TRUE(windows(opened.root()).empty());
    std::vector<int> deal = layout(opened.root());

    Document dialog = run.state("press OnClickPlayBtn");
    EXPECT_EQ(windows(dialog.root()), std::vector<std::string>{"_gameLayer"});
    // While the dialog is up the cards are hidden; they return once it has closed.
    EXPECT_FALSE(dialog.root()["cardLayer"].asBool());
    run.state("advance 0.3");
    run.state("toggle KlondikeCardLogic._threeDrawRuleToggle on");
    // Asking for "on" a second time is answered with the state, not refused, and the rule in play
    // is still 0 after it.
    Document again = run.state("toggle KlondikeCardLogic._threeDrawRuleToggle on");
    EXPECT_EQ(again.root()["options"]["rule"].asInt(), 0) << "the rule changes with the new game";
    EXPECT_NE(run.refusal("toggle KlondikeCardLogic._threeDrawRuleToggle off").find("stays on"),
              std::string::npos);

    Document closing = run.state("press OnClickModalReplay");
    // The window is still listed right after the press, because closing takes time. The following
    // half second outlasts the close delay, and only then are the deal and the counters read.
    EXPECT_EQ(windows(closing.root()), std::vector<std::string>{"_gameLayer"});
    Document replayed = run.state("advance 0.5");
    Value s = replayed.root();
    EXPECT_TRUE(windows(s).empty());
    EXPECT_TRUE(s["cardLayer"].asBool());
    EXPECT_EQ(s["options"]["rule"].asInt(), 1);
    EXPECT_EQ(layout(s), deal) << "the same cards in the same places";
    EXPECT_EQ(s["moves"].asInt(), 0);
    EXPECT_EQ(s["labels"]["time"].asString(), "00:00");
    // The level counter goes up once per new game, whether replayed or random: 1 here, 2 after the
    // random deal below.
    EXPECT_EQ(Engine::prefs().getInt("ContadorNiveles"), 1);

    run.state("press OnClickPlayBtn");
    run.state("advance 0.3");
    run.state("press OnClickModalRandom");
    Document fresh = run.state("advance 0.5");
    EXPECT_NE(layout(fresh.root()), deal);
    EXPECT_EQ(fresh.root()["options"]["rule"].asInt(), 1) << "the dialog showed the rule in play";
    EXPECT_EQ(Engine::prefs().getInt("ContadorNiveles"), 2);
}

// Each refusal is matched by a fragment of its sentence, so a control refused for a different
// reason fails the test. Where the comparison is only with an empty string, any sentence will do.
TEST(SessionCommands, ControlsAPlayerCannotReachAreRefused) {
    Driver run;
    // Has to run before the table is opened, since the refusal depends on there being none.
    EXPECT_NE(run.refusal("press OnClickPlayBtn").find("No table"), std::string::npos);
    run.state("open klondike");
    // A button that exists in a closed window is "hidden", while an unknown handler name gives "no
    // button". The toggles below make the same distinction.
    EXPECT_NE(run.refusal("press OnClickModalRandom").find("hidden"), std::string::npos);
    EXPECT_NE(run.refusal("press OnClickNothing").find("no button"), std::string::npos);
    EXPECT_NE(run.refusal("toggle KlondikeCardLogic._oneDrawRuleToggle on").find("hidden"),
              std::string::npos)
        << "the dialog is closed";
    EXPECT_NE(run.refusal("toggle Nobody._nothing on").find("no toggle"), std::string::npos);
    EXPECT_NE(run.refusal("toggle KlondikeCardLogic._oneDrawRuleToggle maybe"), "");
    EXPECT_NE(run.refusal("key q").find("no key"), std::string::npos);
    EXPECT_NE(run.refusal("focus maybe"), "");

    run.state("press OnClickSettingBtn");
    run.state("advance 0.5");
    EXPECT_NE(run.refusal("press OnClickPlayBtn").find("covered"), std::string::npos);
    run.state("press OnClickSettingLayerCloseBtn");
    // The first press has started the close and no time has passed since, so the second one meets
    // a window on its way out.
    EXPECT_NE(run.refusal("press OnClickSettingLayerCloseBtn").find("closing"), std::string::npos);

    // The settings switch and the bar's pull tab share a handler; each is pressed where it is
    // in reach. Put away, the bar keeps only its pull tab within reach.
    run.state("advance 0.5");
    run.state("press OnClickSettingBtn");
    run.state("advance 0.5");
    run.state("press TryShowBar");
    run.state("press OnClickSettingLayerCloseBtn");
    run.state("advance 1");
    EXPECT_NE(run.refusal("press OnClickPlayBtn").find("pointer"), std::string::npos);
    // Pressing the pull tab again brings the bar back, and the same button then works. This shows
    // that the refusal above came from the bar's place and not from the button.
    run.state("press TryShowBar");
    run.state("advance 1");
    EXPECT_EQ(windows(run.state("press OnClickPlayBtn").root()),
              std::vector<std::string>{"_gameLayer"});
}

// Escape opens the exit window and, pressed again, closes it. Leaving by pause or focus loss must
// add one undo state and returning must take it away, so the count goes n, n+1, n, n+1, n.
TEST(SessionCommands, EscapeAsksToLeaveAndAPauseKeepsTheGameForLater) {
    Driver run;
    run.state("open klondike");
    EXPECT_EQ(windows(run.state("key escape").root()), std::vector<std::string>{"_exitLayer"});
    run.state("advance 0.3");
    run.state("key escape");
    EXPECT_TRUE(windows(run.state("advance 0.5").root()).empty());

    run.state("stock");
    int states = run.state("state").root()["undo"]["states"].asInt();
    Document paused = run.state("pause");
    EXPECT_EQ(paused.root()["undo"]["states"].asInt(), states + 1);
    // The pause also writes the game to the preferences, so it can be offered again even if the
    // application never comes back.
    EXPECT_TRUE(Engine::prefs().hasKey("KlondikeLastGame"));
    EXPECT_EQ(run.state("resume").root()["undo"]["states"].asInt(), states);
    EXPECT_EQ(run.state("focus off").root()["undo"]["states"].asInt(), states + 1);
    EXPECT_EQ(run.state("focus on").root()["undo"]["states"].asInt(), states);

    run.state("key escape");
    run.state("advance 0.3");
    run.state("press OnClickExitYesBtn");
    // Yes does not quit at once: the request is made only after the window has had its time to
    // close.
    EXPECT_FALSE(Engine::Application::isQuitRequested());
    run.state("advance 0.5");
    EXPECT_TRUE(Engine::Application::isQuitRequested());
}

// Starts with FirstPlay unset, so the welcome window stands where other tests find none. Asking
// for the tutorial swaps one window for the other, and the cards stay visible under it, unlike
// under the new game dialog.
TEST(SessionCommands, AFirstRunWelcomesThePlayerAndShowsTheTutorialOnRequest) {
    Driver run(false);
    EXPECT_EQ(windows(run.state("open klondike").root()),
              std::vector<std::string>{"_newgamefirststart"});
    run.state("press ShowTutorialLayer");
    Document tour = run.state("advance 0.5");
    EXPECT_EQ(windows(tour.root()), std::vector<std::string>{"_tutorialLayer"});
    EXPECT_TRUE(tour.root()["cardLayer"].asBool());
    run.state("press CloseTutorial");
    EXPECT_TRUE(windows(run.state("advance 0.5").root()).empty());
}
