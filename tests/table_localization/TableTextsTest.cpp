/*
 * Builds a card table scene without a window and checks the words its labels show. Table sets up
 * in-memory preferences, loads one game's scene and finds objects by slash-separated paths, while
 * labelsOf walks the whole object tree to list the text widgets. One test runs for each of three
 * games and looks for worded labels that have neither a localization key nor a place in the list
 * of code-written names. The other opens the Klondike windows, loads Spanish and then German, and
 * compares the same labels after each change. Frames must run after a language is loaded and
 * before the labels are read.
 */
#include "app/scenes/GameScenes.h"
#include "core/StatisticsController.h"
#include "engagement/LocalizedText.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "presentation/CongratulationManager.h"
#include "table/SceneWidgets.h"
#include "tests/support/ShippedLocalization.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace W = Cardora::App::SceneWidgets;

namespace {

// The labels whose text the code writes as it runs, in the player's language (through the text
// catalogue).
const std::set<std::string> kWrittenByCode = {
    "Greeting",     "TimeWin",         "ScoreWin", "StepsWin",
    "BestScoreWin", "GameVersionText", "Info",     "DataStatus",
};

// The parameter is unsigned char because isalpha is undefined for negative values, which the bytes
// of accented UTF-8 letters can be where char is signed. A text of digits and punctuation, such as
// "0:00", has no letter and so needs no key.
bool hasLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
}

// The text pointer is borrowed from the scene, so a Label must not outlive the Table it was read
// from.
struct Label {
    std::string path;
    Engine::Text* text;
};

// Every text widget of the scene, shown or not: the closed windows hold most of them.
std::vector<Label> labelsOf(Engine::Scene& scene) {
    std::vector<Label> labels;
    // The walk calls itself, so it needs a named std::function captured by reference; a lambda
    // held in an auto variable could not name itself here.
    std::function<void(Engine::GameObject&, const std::string&)> walk =
        [&](Engine::GameObject& object, const std::string& parent) {
            // Roots start with an empty parent, which keeps a slash off the front: root
            // "KlondikeTable" with child "TopBar" gives "KlondikeTable/TopBar", the form that
            // Table::object takes.
            std::string path = parent.empty() ? object.name() : parent + "/" + object.name();
            if (auto* text = object.getComponent<Engine::Text>())
                labels.push_back({path, text});
            for (const auto& child : object.children())
                walk(*child, path);
        };
    for (const auto& root : scene.roots())
        walk(*root, "");
    return labels;
}

struct Table {
    Engine::Harness h;

    explicit Table(const std::string& game) {
        // Preferences go in before the scene loads, and in memory, so that neither a player's
        // stored settings nor an earlier test decides what the table shows.
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        Engine::prefs().setInt("FirstPlay", 1); // no first-start window over the table
        Cardora::App::registerGameScenes(h.runtime().scenes());
        h.runtime().scenes().loadScene(game);
        h.frames(2);
    }

    Engine::Scene& scene() { return *h.runtime().scenes().activeScene(); }

    Engine::GameObject* object(const std::string& path) {
        // The part before the first slash must equal a root's name and the rest goes to findChild.
        // For "KlondikeTable/Windows" that is "KlondikeTable" and "Windows". Without a slash,
        // substr takes the whole path and the root itself is returned; with no matching root the
        // result is null.
        const std::size_t slash = path.find('/');
        for (const auto& root : scene().roots())
            if (root->name() == path.substr(0, slash))
                return slash == std::string::npos ? root.get()
                                                  : root->findChild(path.substr(slash + 1));
        return nullptr;
    }

    // A wrong path is recorded as a failure but does not stop the test. The caller gets a shared
    // blank text instead of a null reference, so the remaining cases are still compared.
    Engine::Text& label(const std::string& path) {
        Engine::GameObject* found = object(path);
        Engine::Text* text = found ? found->getComponent<Engine::Text>() : nullptr;
        if (!text)
            ADD_FAILURE() << "no text at " << path;
        static Engine::Text none;
        return text ? *text : none;
    }

    // Opens every window at once, so that their labels start and localize.
    void openEveryWindow() {
        for (const auto& root : scene().roots())
            if (Engine::GameObject* windows = root->findChild("Windows"))
                for (const auto& window : windows->children())
                    window->setActive(true);
        h.frames(2);
    }
};

class EveryGame : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryGame, EveryTextWithWordsHasAKeyOrIsWrittenByCode) {
    Table table(GetParam());
    std::vector<std::string> unkeyed;
    for (const Label& label : labelsOf(table.scene())) {
        // For a root, rfind finds no slash and returns npos; adding 1 wraps it to 0, so the whole
        // path is taken as the name.
        const std::string name = label.path.substr(label.path.rfind('/') + 1);
        if (!hasLetter(label.text->text()) || kWrittenByCode.count(name))
            continue;
        // Each language is named in its own words, the same in every language.
        if (label.path.find("/Languages/") != std::string::npos)
            continue;
        auto* localized = label.text->gameObject().getComponent<Oskel::LocalizedText>();
        if (!localized || localized->key.empty())
            unkeyed.push_back(label.path + " \"" + label.text->text() + "\"");
    }
    // Offenders are gathered first and checked once, so a single run names them all.
    EXPECT_TRUE(unkeyed.empty()) << ::testing::PrintToString(unkeyed);
}

INSTANTIATE_TEST_SUITE_P(Tables, EveryGame, ::testing::Values("klondike", "spider", "freecell"));

TEST(TableTexts, TheSharedWindowsShowTheShippedTranslations) {
    Table table("klondike");
    // The windows open before Spanish is loaded, so the labels have already started and must
    // follow a change of language, not merely start in the right one.
    table.openEveryWindow();
    CardoraTest::loadShippedLocalization("es");
    table.h.frames(2);

    const struct {
        const char* path;
        const char* spanish;
        const char* german;
    } cases[] = {
        {"KlondikeTable/TopBar/Labels/TimeCaption", "TIEMPO", "ZEIT"},
        {"KlondikeTable/BottomPanel/Bar/Buttons/UndoButton/Caption", "DESHACER", "RÜCKGÄNGIG"},
        {"KlondikeTable/Windows/SettingLayer/Panel/Title", "AJUSTES", "EINSTELLUNGEN"},
        {"KlondikeTable/Windows/SettingLayer/Panel/Switches/Sound/Caption", "Sonido", "Ton"},
        {"KlondikeTable/Windows/GameLayer/Panel/Replay/Caption", "REPETIR ESTE REPARTO",
         "DIESES SPIEL WIEDERHOLEN"},
        {"KlondikeTable/Windows/StatisticLayer/Panel/WonGamesAmountTextCaption", "Partidas ganadas",
         "Gewonnene Spiele"},
        {"KlondikeTable/Windows/ExitLayer/Panel/Title", "¿SALIR DEL JUEGO?", "SPIEL VERLASSEN?"},
        {"KlondikeTable/Windows/AdsLayer/Panel/Watch/Caption", "VER VÍDEO", "VIDEO ANSEHEN"},
        {"KlondikeTable/Windows/StatisticLayer/Panel/GameVersionText", "VERSIÓN DEL JUEGO V.",
         "SPIELVERSION V."},
    };
    const std::string version = Engine::Application::version();
    // Only the version label ends in "V.", and the running version is appended to it:
    // "SPIELVERSION V." is expected with the version straight after the point. The other texts are
    // compared as they stand.
    auto expected = [&version](const std::string& text) {
        return text.ends_with("V.") ? text + version : text;
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.label(c.path).text(), expected(c.spanish)) << c.path;
    // A text the session wrote in English before the language changed.
    const char* offer = "KlondikeTable/Windows/AdsLayer/Panel/Info";
    EXPECT_EQ(table.label(offer).text(),
              CardoraTest::shippedTexts("es").at("core.ads.get_undo_info"));

    // The greeting drawn at a win, and again in the new language when it changes.
    auto& greetings =
        *table.h.runtime().findObjectOfType<Cardora::Controller::CongratulationManager>();
    greetings.CongratulationTextFill();
    // Any of the ten greetings may be drawn, so the test looks up which one it was. Both lists
    // must keep the same order, because the position in the Spanish list picks the expected German
    // text.
    const std::vector<std::string> spanish = {
        "¡Bien hecho!",        "¡Brillante!", "¡Partida soberbia!",   "¡Fantástico!",
        "¡Buen trabajo!",      "¡Magnífico!", "¡Espléndida partida!", "¡Excepcional!",
        "¡Lo has conseguido!", "¡Magistral!"};
    const std::vector<std::string> german = {
        "Gut gemacht!",    "Brillant!",   "Ein tolles Spiel!",  "Fantastisch!",
        "Klasse gemacht!", "Großartig!",  "Glänzend gespielt!", "Hervorragend!",
        "Geschafft!",      "Meisterhaft!"};
    const auto drawn =
        std::find(spanish.begin(), spanish.end(), greetings.CongratulationText->text());
    // This has to stop the test: the position of the drawn greeting is used as an index further
    // down, and the end iterator would index past the German list.
    ASSERT_NE(drawn, spanish.end()) << greetings.CongratulationText->text();

    CardoraTest::loadShippedLocalization("de");
    table.h.frames(2);
    for (const auto& c : cases)
        EXPECT_EQ(table.label(c.path).text(), expected(c.german)) << c.path;
    EXPECT_EQ(table.label(offer).text(),
              CardoraTest::shippedTexts("de").at("core.ads.get_undo_info"));
    // If "¡Brillante!" was drawn, its index is 1 and the label must now read "Brillant!". A fresh
    // draw on the language change would usually give another greeting and fail here.
    EXPECT_EQ(greetings.CongratulationText->text(), german[drawn - spanish.begin()]);

    // The rules, longer in German than in English, are stacked again: each paragraph as tall as
    // its text, none over the next.
    Engine::GameObject* rules =
        table.object("KlondikeTable/Windows/RuleLayer/Panel/Scroll/Content");
    ASSERT_NE(rules, nullptr);
    // Heights are measured up from the content's lower edge, so the first limit is the content's
    // full height. With a height of 100, a paragraph at 100 that is 40 tall moves the limit to 60,
    // and the next must start at 60 or lower.
    float bottom = rules->transform().sizeDelta().y;
    for (const auto& child : rules->children()) {
        auto* text = child->getComponent<Engine::Text>();
        ASSERT_NE(text, nullptr);
        Engine::RectTransform& rect = child->transform();
        EXPECT_GE(rect.sizeDelta().y,
                  W::estimateTextHeight(text->text(), rect.sizeDelta().x, text->fontSize()))
            << child->name();
        EXPECT_LE(rect.anchoredPosition().y, bottom) << child->name() << " overlaps the one above";
        bottom = rect.anchoredPosition().y - rect.sizeDelta().y;
    }
    // A negative value would mean that the last paragraph runs past the lower edge of the scroll
    // content.
    EXPECT_GE(bottom, 0) << "the content holds every section";
}

} // namespace
