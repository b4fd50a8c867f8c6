// Choosing a language on a table opened without the start-up: `option language` clicks the
// settings window's toggle, every label shows the table's text for it at once, `texts` reports
// what is shown, and the next launch starts in the chosen language.

#include "LocalizationRun.h"
#include "engagement/LocalizedText.h"
#include "engagement/PlayerLanguage.h"
#include "platform/Json.h"
#include "tests/framework/TempFolder.h"

#include <map>

namespace LocalizationTest {
namespace {

// Path → text of a `texts` answer.
std::map<std::string, std::string> shownTexts(const std::string& answer) {
    std::map<std::string, std::string> shown;
    Engine::Json::Document document = Engine::Json::Document::parse(answer);
    EXPECT_TRUE(document.ok()) << answer;
    for (Engine::Json::Value entry : document.root()["texts"].elements())
        shown[std::string(entry["path"].asString())] = std::string(entry["text"].asString());
    return shown;
}

// Every visible keyed label shows the table's text of `language` for its key, `texts` reports
// it, and some of them differ from the English (so the language really changed).
void expectLabelsIn(LocalizationRun& run, const std::string& language) {
    const Oskel::LocalizedTexts table = CardoraTest::shippedTexts(language);
    const Oskel::LocalizedTexts english = CardoraTest::shippedTexts("en");
    const std::map<std::string, std::string> shown = shownTexts(run("texts"));
    int translated = 0;
    for (Engine::Text* text : visibleTexts(run.harness.runtime())) {
        auto* label = text->getComponent<Oskel::LocalizedText>();
        if (!label || !table.contains(label->key))
            continue;
        const std::string path = pathOf(text->gameObject());
        EXPECT_EQ(text->text(), table.at(label->key)) << path;
        EXPECT_EQ(shown.contains(path) ? shown.at(path) : "(not reported)", text->text()) << path;
        translated += table.at(label->key) != english.at(label->key);
    }
    EXPECT_GT(translated, 0) << "no label of the table shows " << language;
}

TEST(LanguageChoice, OptionLanguageShowsTheTableAtOnceAndTheNextLaunchKeepsIt) {
    CardoraTest::TempFolder folder;
    const std::filesystem::path store = folder.path() / "preferences.db";
    {
        LocalizationRun run(Engine::PreferencesStore::open(store));
        run("open klondike");
        EXPECT_EQ(Oskel::LocalizationManager::CurrentLanguage(), "base");
        const std::string answer = run("option language es");
        EXPECT_EQ(answer.find("\"error\""), std::string::npos) << answer;
        expectLabelsIn(run, "es");
        EXPECT_EQ(Engine::prefs().getString(Oskel::PlayerLanguage::PreferenceKey), "es");

        EXPECT_NE(run("option language pt").find("offers en, es, fr, de"), std::string::npos);
        run("option language de");
        expectLabelsIn(run, "de");
    }
    LocalizationRun next(Engine::PreferencesStore::open(store));
    next("open spider");
    EXPECT_EQ(Oskel::LocalizationManager::CurrentLanguage(), "de");
    expectLabelsIn(next, "de");
}

} // namespace
} // namespace LocalizationTest
