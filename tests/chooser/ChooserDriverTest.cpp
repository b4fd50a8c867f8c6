// The chooser played through the driver: the home screen lists the games, a game opens over
// it, and every way back (the back control, four fingers, Escape, Leave) saves the game.

#include "core/CardLogic.h"
#include "core/GameManager.h"
#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/Runtime.h"
#include "presentation/preview/ScrollSnapRect.h"
#include "tests/support/DriverRun.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Json::Document;
using Engine::Json::Value;

// Adds JSON reading to the driver run: a command line goes in, and the answer is checked through
// its fields or against the runtime's own scenes.
struct ChooserRun : CardoraTest::DriverRun<Cardora::Controller::CardLogic> {
    // A parse failure is recorded, not fatal: the document is returned all the same and the test
    // runs on, with the command and its raw answer in the message.
    Document json(const std::string& line) {
        std::string answer = (*this)(line);
        Document doc = Document::parse(answer);
        EXPECT_TRUE(doc.ok()) << line << " → " << answer;
        return doc;
    }
    // The fallback matches no scene name used here, so an answer without a scene fails the
    // comparison and shows why.
    std::string scene(const std::string& line) {
        return std::string(json(line).root()["scene"].asString("<none>"));
    }
    // Asks the runtime instead of the answer, which names one scene even while the chooser stays
    // loaded under a game.
    bool loaded(const std::string& name) {
        Engine::Scene* s = harness.runtime().scenes().findScene(name);
        return s && s->isLoaded();
    }
};

// Copies the names into strings of their own, since the document behind the state is often a
// temporary that ends with the calling expression.
std::vector<std::string> windows(const Value& state) {
    std::vector<std::string> names;
    for (Value w : state["windows"].elements())
        names.emplace_back(w.asString(""));
    return names;
}

// A scene that is not listed gives false too, just like an entry without the mark.
bool hasContinueMark(const Value& chooser, const std::string& scene) {
    for (Value e : chooser["entries"].elements())
        if (e["scene"].asString("") == scene)
            return e["continue"].asBool(false);
    return false;
}

TEST(ChooserDriver, ListsEveryGameAndOpensOneOverItself) {
    ChooserRun run;
    Document home = run.json("open");
    Value h = home.root();
    EXPECT_EQ(h["scene"].asString(""), "chooser");
    // Fatal on purpose: the loop below indexes three entries.
    ASSERT_EQ(h["entries"].size(), 3u);
    const char* scenes[] = {"klondike", "spider", "freecell"};
    const char* names[] = {"Klondike", "Spider", "Freecell"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(h["entries"][i]["scene"].asString(""), scenes[i]);
        EXPECT_EQ(h["entries"][i]["name"].asString(""), names[i]);
        // The fallback is the opposite of what is expected, so a missing field fails instead of
        // passing as false.
        EXPECT_FALSE(h["entries"][i]["continue"].asBool(true));
    }
    EXPECT_EQ(h["page"].asInt(-1), 0);
    EXPECT_FALSE(h["overlay"].asBool(true));
    EXPECT_EQ(run.scene("open chooser"), "chooser");
    EXPECT_EQ(run.scene("state"), "chooser");

    Document table = run.json("choose spider");
    EXPECT_EQ(table.root()["scene"].asString(""), "spider");
    EXPECT_TRUE(table.root()["started"].asBool(false));
    EXPECT_TRUE(table.root()["overlay"].asBool(false));
    EXPECT_TRUE(run.loaded("chooser"));
    EXPECT_TRUE(run.json("state").root()["overlay"].asBool(false));
    // Refused commands are read as raw text, because only the presence of an error matters.
    EXPECT_NE(run("choose klondike").find("\"error\""), std::string::npos)
        << "the chooser's buttons are hidden under an open game";

    Document back = run.json("back");
    EXPECT_EQ(back.root()["scene"].asString(""), "chooser");
    EXPECT_FALSE(back.root()["overlay"].asBool(true));
    EXPECT_FALSE(run.loaded("spider"));
    EXPECT_NE(run("back").find("\"error\""), std::string::npos) << "no game is open";
    EXPECT_NE(run("choose solitaire").find("\"error\""), std::string::npos);
}

TEST(ChooserDriver, AWindowOfAnotherShapeLaysThePagesOutAgain) {
    ChooserRun run;
    EXPECT_EQ(run.scene("open"), "chooser");
    auto* pages = run.harness.runtime().findObjectOfType<Cardora::Presentation::ScrollSnapRect>();
    ASSERT_NE(pages, nullptr);
    // Taken before the resize, to compare with the limit after it.
    const int portrait = pages->fastSwipeThresholdMaxLimit();

    run.harness.runtime().setViewSize({1600, 900});
    run("advance 0.1");
    const int wide = static_cast<int>(pages->transform().size().x);
    // The page must really have grown, or the next check could pass on a layout that never
    // changed.
    EXPECT_GT(wide, portrait);
    EXPECT_EQ(pages->fastSwipeThresholdMaxLimit(), wide) << "a page is as wide as the view";
    EXPECT_EQ(pages->currentPage(), 0);
    // The buttons are where the pointer finds them.
    EXPECT_EQ(run.scene("choose freecell"), "freecell");
}

TEST(ChooserDriver, AGameLeftThroughTheBackControlContinuesWhenChosenAgain) {
    ChooserRun run;
    run.json("open");
    run.json("choose klondike");
    // One stock move sets this game apart from a fresh deal, whose count could not show that the
    // save was used.
    std::string played = run.state("stock");
    ASSERT_EQ(Document::parse(played).root()["moves"].asInt(), 1);

    Document home = run.json("back");
    EXPECT_TRUE(hasContinueMark(home.root(), "klondike"));
    EXPECT_FALSE(hasContinueMark(home.root(), "spider"));

    Document again = run.json("choose klondike");
    // Choosing a saved game does not resume it at once: the continue window opens first, and the
    // table is compared only after Yes and half a second.
    EXPECT_EQ(windows(again.root()), std::vector<std::string>{"_continueLayer"});
    run.state("press OnClickContinueYesBtn");
    std::string continued = run.state("advance 0.5");
    EXPECT_EQ(Document::parse(continued).root()["moves"].asInt(), 1);
    // The move count alone could match on another deal; equal piles show that the same table came
    // back.
    EXPECT_EQ(CardoraTest::pilesOf(continued), CardoraTest::pilesOf(played));
}

TEST(ChooserDriver, FourFingersGoBackAndThreeDoNot) {
    ChooserRun run;
    run.json("open");
    EXPECT_EQ(run.json("touch 4").root()["open"].asString(""), "chooser")
        << "before any game, four fingers only mark the chooser as open";

    run.json("choose freecell");
    EXPECT_EQ(run.scene("touch 3"), "freecell");
    EXPECT_EQ(run.scene("touch 4"), "chooser");
    EXPECT_FALSE(run.loaded("freecell"));
    // Checked once the scene is unloaded, so the save has to outlive the table.
    EXPECT_TRUE(Engine::prefs().hasKey("FreecellLastGame")) << "the game was saved";
    EXPECT_NE(run("touch 0").find("\"error\""), std::string::npos);
}

TEST(ChooserDriver, EscapeAndLeaveReturnToTheChooserInsteadOfQuitting) {
    ChooserRun run;
    run.json("open");
    run.json("choose klondike");
    EXPECT_EQ(run.scene("key escape"), "chooser") << "no window open: straight back";

    run.json("choose spider");
    // The exit window has no button of its own on the table; the session opens it.
    auto* session = run.harness.runtime().findObjectOfType<Cardora::Controller::GameManager>();
    ASSERT_NE(session, nullptr);
    // Called directly on the session; time must then advance before the window is listed.
    session->OnClickExitBtn();
    EXPECT_EQ(windows(run.json("advance 0.3").root()), std::vector<std::string>{"_exitLayer"});
    run.json("press OnClickExitYesBtn");
    EXPECT_EQ(run.scene("advance 0.5"), "chooser");
    // The same Yes button requests a quit when the table was opened without the chooser, as the
    // next test shows.
    EXPECT_FALSE(Engine::Application::isQuitRequested());
    EXPECT_TRUE(Engine::prefs().hasKey("SpiderLastGame"));
}

TEST(ChooserDriver, ATableOpenedOnItsOwnStillQuitsOnLeave) {
    ChooserRun run;
    run.state("open klondike");
    EXPECT_FALSE(run.json("state").root()["overlay"].asBool(false)) << "no chooser: no overlay";
    // With no chooser underneath, Escape opens the exit window instead of leaving straight away.
    run.state("key escape");
    EXPECT_EQ(windows(run.json("advance 0.3").root()), std::vector<std::string>{"_exitLayer"});
    run.state("press OnClickExitYesBtn");
    run.state("advance 0.5");
    EXPECT_TRUE(Engine::Application::isQuitRequested());
    // The request belongs to the application, not to this run; left set, it would fail a later
    // test that expects no quit.
    Engine::Application::clearQuitRequest();
}

} // namespace
