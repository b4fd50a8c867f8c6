// Every text of the game has its translations: the start-up with its consent dialogs, the
// chooser and every game's table with each of its windows open. Every key a label carries is in
// the shipped table with es, fr and de, and its English there is the label's own text; every
// text a player sees in Spanish is a label's translation or a text code took from the table.
// A text added without its translations fails here.

#include "LocalizationRun.h"
#include "engagement/LocalizationManager.h"
#include "engagement/PlayerLanguage.h"
#include "table/GameRegistry.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace LocalizationTest {
namespace {

// Whether `text` is `pattern` with each "{N}" replaced by some text.
bool matchesPattern(std::string_view pattern, std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (std::size_t i = 0; i + 2 < pattern.size(); ++i)
        if (pattern[i] == '{' && pattern[i + 2] == '}' && std::isdigit(pattern[i + 1])) {
            pieces.push_back(pattern.substr(from, i - from));
            from = i + 3;
            i += 2;
        }
    pieces.push_back(pattern.substr(from));
    if (pieces.size() == 1)
        return pattern == text;
    if (!text.starts_with(pieces.front()) || !text.ends_with(pieces.back()) ||
        text.size() < pieces.front().size() + pieces.back().size())
        return false;
    std::size_t at = pieces.front().size();
    const std::size_t end = text.size() - pieces.back().size();
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        const std::size_t found = text.substr(0, end).find(pieces[i], at);
        if (found == std::string_view::npos)
            return false;
        at = found + pieces[i].size();
    }
    return at <= end;
}

// Latin letters, with the accented ones of the game's languages (two-byte UTF-8); arrows,
// dots and other symbols are not words.
bool hasLetters(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::isalpha(c) || (c >= 0xC3 && c <= 0xC5))
            return true;
    }
    return false;
}

// Names stay as they are in every language: the product's, the games' titles, and a version
// number. A text made of nothing else ("Klondike · Spider · Freecell", "Cardora v1.0.0") needs
// no translation.
bool onlyNames(std::string text, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        for (std::size_t at; !name.empty() && (at = text.find(name)) != std::string::npos;)
            text.erase(at, name.size());
    for (std::size_t at = 0; (at = text.find('v', at)) != std::string::npos;) {
        if (at + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 1])))
            text.erase(at, 1);
        else
            ++at;
    }
    return !hasLetters(text);
}

bool isLanguageName(std::string_view text) {
    for (const Oskel::PlayerLanguage::Offered& language : Oskel::PlayerLanguage::OfferedLanguages)
        if (language.name == text)
            return true;
    return false;
}

class Completeness : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = CardoraTest::shippedLocalizationData();
        for (const Oskel::LocalizationItem& item : data_.items) {
            std::set<std::string> languages;
            for (const Oskel::LanguageItem& value : item.localized_values)
                languages.insert(value.language);
            items_[item.key] = {item.base_value, languages};
        }
        spanish_ = CardoraTest::shippedTexts("es");
        names_.push_back(Engine::Application::productName());
        for (const Cardora::App::GameDescriptor& game : Cardora::App::builtInGames().all())
            names_.push_back(game.title);
    }

    // Every label of the loaded scenes, shown or not, has its key in the table with every
    // language, and the table's English is what the label was built with.
    void checkKeys(Engine::Runtime& runtime, const std::string& where) {
        for (Engine::Text* text : allTexts(runtime)) {
            auto* label = text->getComponent<Oskel::LocalizedText>();
            if (!label)
                continue;
            const std::string path = where + ": " + pathOf(text->gameObject());
            ++keys_;
            auto item = items_.find(label->key);
            if (item == items_.end()) {
                ADD_FAILURE() << path << ": key \"" << label->key << "\" is not in the table";
                continue;
            }
            EXPECT_EQ(item->second.languages, (std::set<std::string>{"de", "es", "fr"})) << path;
            if (Oskel::LocalizationManager::CurrentLanguage() == "base") {
                EXPECT_EQ(text->text(), item->second.base) << path << " (" << label->key << ")";
            }
        }
    }

    // With the Spanish table loaded, every text shown is translated: a label's text, or a
    // table text (a pattern filled in) that code set.
    void checkShown(Engine::Runtime& runtime, const std::string& where) {
        for (Engine::Text* text : visibleTexts(runtime)) {
            const std::string& shown = text->text();
            if (!hasLetters(shown) || isLanguageName(shown) || onlyNames(shown, names_))
                continue;
            if (auto* label = text->getComponent<Oskel::LocalizedText>();
                label && spanish_.contains(label->key))
                continue;
            const bool fromTable =
                std::any_of(spanish_.begin(), spanish_.end(),
                            [&](const auto& entry) { return matchesPattern(entry.second, shown); });
            EXPECT_TRUE(fromTable) << where << ": " << pathOf(text->gameObject()) << " shows \""
                                   << shown << "\", which is no text of the table";
        }
    }

    // Opens each window of the open table in turn (the table's layers), checking what shows.
    void checkWindows(LocalizationRun& run, const std::string& game) {
        Engine::Runtime& runtime = run.harness.runtime();
        std::vector<Engine::GameObject*> windows;
        for (Engine::Scene* scene : runtime.scenes().scenesInDrawingOrder())
            for (const auto& root : scene->roots())
                root->visit([&](Engine::GameObject& object) {
                    const std::string& name = object.name();
                    if (!object.activeSelf() &&
                        (name.ends_with("Layer") || name == "NewGameFirstStart"))
                        windows.push_back(&object);
                });
        EXPECT_FALSE(windows.empty()) << game;
        for (Engine::GameObject* window : windows) {
            window->setActive(true);
            run.driver.runFor(0.5);
            checkShown(runtime, game + " " + window->name());
            window->setActive(false);
        }
    }

    Oskel::LocalizationData data_;
    struct Item {
        std::string base;
        std::set<std::string> languages;
    };
    std::map<std::string, Item, std::less<>> items_;
    Oskel::LocalizedTexts spanish_;
    std::vector<std::string> names_;
    int keys_ = 0;
};

TEST_F(Completeness, EveryTextOfEverySceneHasItsTranslations) {
    LocalizationRun run;
    Engine::Runtime& runtime = run.harness.runtime();
    run("boot");
    checkKeys(runtime, "start-up");
    CardoraTest::loadShippedLocalization("es");
    run.driver.runFor(0.1);
    checkShown(runtime, "start-up");
    CardoraTest::loadShippedLocalization("base");

    run("open chooser");
    checkKeys(runtime, "chooser");
    CardoraTest::loadShippedLocalization("es");
    run.driver.runFor(0.1);
    checkShown(runtime, "chooser");

    for (const Cardora::App::GameDescriptor& game : run.driver.games().all()) {
        CardoraTest::loadShippedLocalization("base");
        run("open " + game.name);
        checkKeys(runtime, game.name);
        CardoraTest::loadShippedLocalization("es");
        run.driver.runFor(0.1);
        checkShown(runtime, game.name);
        checkWindows(run, game.name);
    }
    EXPECT_GT(keys_, 0);
}

} // namespace
} // namespace LocalizationTest
