// The shell's texts in the player's language: every word the start-up, the chooser, the consent
// dialogs and the stand-in panels show has a key, the shipped table translates them, and
// the come-back reminders are scheduled in the player's language.

#include "ShellScreens.h"
#include "engagement/AndroidCenter.h"
#include "engagement/GameNotificationsManager.h"
#include "engagement/LocalizationManager.h"
#include "engagement/LocalizedText.h"
#include "engagement/NotificationsManager.h"
#include "platform/CatalogTexts.h"
#include "platform/StandInLocalNotifications.h"
#include "tests/support/ShippedLocalization.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace ShellTest {
namespace {

// Whether a text holds a word: a Latin letter, where a glyph ("\xE2\x80\xB9", "\xE2\x8C\x82") or a
// number holds none.
bool hasLetters(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if ((point < 0x80 && std::isalpha(static_cast<int>(point))) ||
            (point >= 0xC0 && point <= 0x24F))
            return true;
        i += static_cast<std::size_t>(length);
    }
    return false;
}

// A text some code keeps in the player's language through the text catalogue.
bool setByCode(const Engine::Text& text) {
    for (Engine::GameObject* at = &text.gameObject(); at; at = at->parent())
        if (auto* texts = at->getComponent<Engine::CatalogTexts>(); texts && texts->holds(text))
            return true;
    return false;
}

// The ad panels' status lines, which the ad network sets from the catalogue every frame.
bool statusLine(const std::string& path) {
    return path.ends_with("Interstitial/Panel/Status") ||
           path.ends_with("RewardedVideo/Panel/Status");
}

// What stays as it is in every language: the version line (product, version and the settings'
// notice) and the development-only ad test panel.
bool leftAsIs(const Engine::GameObject& object) {
    for (const Engine::GameObject* at = &object; at; at = at->parent())
        if (at->name() == "Version" || at->name() == Oskel::AdvertisementTestPanelName)
            return true;
    return false;
}

TEST(ShellTexts, EveryWordOfTheShellHasAKeyOrIsSetFromTheCatalogue) {
    ShellScreens shell;
    // The screens are all there, so nothing passes for want of texts.
    for (const char* screen :
         {"Prompt", "Subtitle", "TermsOfServiceDialog/Panel/Body", "ConsentDialog/Panel/Title",
          "RateNow/Label", "ReviewSheet/Panel/Title", "Interstitial/Panel/Status",
          "RewardedVideo/Panel/Status", "Banner/Label", "Tagline"})
        shell.textAt(screen);

    int keyed = 0;
    int fromCatalogue = 0;
    for (Engine::Text* text : shell.texts()) {
        if (!hasLetters(text->text()) || leftAsIs(text->gameObject()))
            continue;
        const std::string path = ShellScreens::pathOf(text->gameObject());
        if (auto* label = text->getComponent<Oskel::LocalizedText>()) {
            EXPECT_FALSE(label->key.empty()) << path;
            ++keyed;
        } else if (setByCode(*text) || statusLine(path)) {
            ++fromCatalogue;
        } else {
            ADD_FAILURE() << path << " shows \"" << text->text() << "\" with no key";
        }
    }
    // The chooser's three titles, its prompt and marks, the splash and the rate dialog's labels.
    EXPECT_GE(keyed, 12);
    // Both consent dialogs, the ad panels and the review sheet.
    EXPECT_GE(fromCatalogue, 20);
}

TEST(ShellTexts, TheShippedTableTranslatesTheShellAndAChangeOfLanguageFollows) {
    ShellScreens shell;
    struct Case {
        const char* at;
        const char* es;
        const char* de;
    } cases[] = {
        {"ChooserCanvas/SafePanel/Prompt", "Elige un juego", "Wähle ein Spiel"},
        {"Subtitle", "Tres clásicos del solitario", "Drei Solitär-Klassiker"},
        {"PlayButton/Label", "Jugar", "Spielen"},
        {"RateNow/Label", "Valorar ahora", "Jetzt bewerten"},
        // Composed by code with the product name in it.
        {"RateDialog/Panel/Title", "¿Te gusta Cardora?", "Gefällt dir Cardora?"},
        {"TermsOfServiceDialog/Panel/Title", "Condiciones del servicio", "Nutzungsbedingungen"},
        {"DeclineButton/Label", "Rechazar", "Ablehnen"},
        {"Section_Publicidad/Title", "Personalización de anuncios", "Personalisierte Werbung"},
        {"Section_Button1/Button/Label", "Abrir panel de analíticas", "Analyse-Dashboard öffnen"},
        {"Link2/Label", "Política de privacidad de Cardora", "Datenschutzerklärung von Cardora"},
        {"SaveButton/Label", "Guardar", "Speichern"},
        {"Interstitial/Panel/Title", "Publicidad", "Werbung"},
        {"Interstitial/Panel/Status", "Cerrar en 4", "Schließen in 4"},
        {"RewardedVideo/Panel/Status", "Recompensa en 3 s", "Belohnung in 3 s"},
        {"ReviewSheet/Panel/Title", "¿Te gusta Cardora?", "Gefällt dir Cardora?"},
        {"NotNow/Label", "Ahora no", "Nicht jetzt"},
        {"Thanks/Text", "¡Gracias por tu opinión!", "Danke für dein Feedback!"},
    };
    for (const char* language : {"es", "de"}) {
        CardoraTest::loadShippedLocalization(language);
        shell.harness.frames(1);
        // The ad network sets its panels' status lines every frame.
        shell.ads->setCountdown(4);
        shell.ads->setProgress(0.5, 3);
        for (const Case& c : cases) {
            Engine::Text* text = shell.textAt(c.at);
            const std::string expected = language == std::string("es") ? c.es : c.de;
            EXPECT_EQ(text ? text->text() : "", expected) << c.at << " in " << language;
        }
    }
    // The terms' body names the product where the translation puts it.
    Engine::Text* body = shell.textAt("TermsOfServiceDialog/Panel/Body");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->text().starts_with("Willkommen bei Cardora! Bitte lies")) << body->text();

    // Back to English: the texts as built.
    CardoraTest::loadShippedLocalization("en");
    shell.harness.frames(1);
    EXPECT_EQ(shell.textAt("ChooserCanvas/SafePanel/Prompt")->text(), "Choose a game");
    EXPECT_EQ(shell.textAt("ReviewSheet/Panel/Title")->text(), "Enjoying Cardora?");
}

TEST(ShellTexts, RemindersAreScheduledInThePlayersLanguageLoadedAfterThemAtStartUp) {
    CardoraTest::ScopedDataFolder data;
    Engine::installPrefs(Engine::PreferencesStore::openInMemory());
    Engine::Harness harness;
    auto settings = std::make_shared<Oskel::OskelSettings>();
    settings->localizationFile = CardoraTest::shippedLocalizationFile().stem().string();
    settings->localizationLanguage = "es";
    settings->notificationsSettings = Oskel::NotificationsSettings{};
    // A reminder the table has no text for keeps the settings' own.
    settings->notificationsSettings->ReminderNotifications.push_back(
        {"2weeks", "Your cards are waiting", "Deal a new game!", 336});
    // As among the start-up managers: the reminders start before the texts load.
    harness.loadScene("logo", [&](Engine::Scene& scene) {
        scene.createRoot("Notifications")->addComponent<Oskel::NotificationsManager>()->settings =
            settings;
        auto* texts = scene.createRoot("Localization")->addComponent<Oskel::LocalizationManager>();
        texts->settings = settings;
        texts->loadOnStart = true;
        texts->tablesFolder = CardoraTest::shippedLocalizationFile().parent_path();
    });
    harness.frames(2);

    auto& center = dynamic_cast<Oskel::AndroidCenter&>(
        *Oskel::GameNotificationsManager::instance()->platformCenter);
    std::vector<std::string> lines;
    for (const Engine::LocalNotification& n : center.service()->pendingByFireTime())
        lines.push_back(n.title + "|" + n.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "¡Te echamos de menos!|¡Ven a jugar con nosotros!",
                         "¡Te echamos de menos!|¡Ven a jugar con nosotros!",
                         "¡Te echamos muchísimo de menos!|¡Ven a jugar con nosotros!",
                         "Your cards are waiting|Deal a new game!",
                     }));
    Engine::TextCatalog::install({});
}

} // namespace
} // namespace ShellTest
