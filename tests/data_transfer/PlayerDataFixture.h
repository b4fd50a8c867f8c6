#pragma once

// One installation's data on disk, as an export or import finds it: an engine store and an
// encrypted framework file in a data folder of their own, with a sample of every kind of
// value the two hold, and a readable listing of everything in them to compare.

#include "framework/DataExport.h"
#include "framework/DataImport.h"
#include "framework/PreferencesFile.h"
#include "platform/PreferencesStore.h"
#include "tests/framework/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace CardoraTest {

inline constexpr const char* kSavedGameKey = "KlondikeLastGame";

// 2024-05-01 12:00:00 UTC.
inline Norvell::DataClock::time_point fixedTime() {
    return Norvell::DataClock::from_time_t(1714564800);
}

inline unsigned modeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777u) : 0u;
}

struct Installation {
    TempFolder root;
    std::filesystem::path data = root / "data";
    std::string deviceId;
    std::unique_ptr<Engine::PreferencesStore> store;
    std::unique_ptr<Norvell::PreferencesFile> settings;

    explicit Installation(std::string device = "installation-one") : deviceId(std::move(device)) {
        reopen();
    }

    // Closes both and reads them again from disk, as the next start of the program does.
    void reopen() {
        settings.reset();
        store.reset();
        store = Engine::PreferencesStore::open(data / "preferences.db");
        Norvell::PlayerPrefsOptions options;
        options.folder = data;
        options.engineStore = store.get();
        options.keyConstant = "Ab12";
        options.deviceIdentifier = [id = deviceId] { return id; };
        settings = std::make_unique<Norvell::PreferencesFile>(std::move(options));
        settings->EnableEncryption(true);
    }

    Norvell::PlayerDataPlaces places() {
        Norvell::PlayerDataPlaces p;
        p.store = store.get();
        p.settings = settings.get();
        p.dataFolder = data;
        p.rules.jsonTextKeys = {kSavedGameKey};
        return p;
    }

    // Every kind of value at its edges: extreme numbers, text with quotes, line breaks,
    // separators of the framework file and letters beyond ASCII, a saved game, an empty text.
    void fillSample(const std::string& flavour = "a") {
        store->setInt("Best " + flavour, std::numeric_limits<int>::max());
        store->setInt("Worst", std::numeric_limits<int>::min());
        store->setFloat("Volume", 0.1f);
        store->setFloat("Tiny", std::numeric_limits<float>::denorm_min());
        store->setFloat("Huge", -std::numeric_limits<float>::max());
        store->setString("Greeting", "Gr\xC3\xBC\xC3\x9F"
                                     "e \xE2\x99\xA0 \"" +
                                         flavour + "\"\n\t");
        store->setString("Empty", "");
        store->setString(kSavedGameKey,
                         R"({"Score":12,"States":[{"IsTemp":false}],"Note":")" + flavour + R"("})");
        settings->SetString("Language : en ; x\\", "en-" + flavour);
        settings->SetInt("Launches", -3);
        settings->SetFloat("Ratio", 2.5f);
        settings->SetBool("Rated", true);
        settings->SetBool("Muted", false);
        settings->ReplaceTable([&] {
            Norvell::PlayerPrefsTable table = settings->Table();
            table.emplace("Later", Norvell::UnreadValue{"1.5", "System.Decimal"});
            return table;
        }());
        settings->Flush();
    }

    // Every key of both places with its kind and value, one a line.
    std::string listing() const {
        std::ostringstream out;
        out.precision(9);
        for (const std::string& key : store->keys()) {
            std::optional<Engine::PreferenceValue> value = store->get(key);
            out << "store " << key << " = ";
            switch (value->kind) {
            case Engine::PreferenceKind::Int:
                out << "int " << value->intValue;
                break;
            case Engine::PreferenceKind::Float:
                out << "float " << value->floatValue;
                break;
            case Engine::PreferenceKind::String:
                out << "string " << value->stringValue;
                break;
            }
            out << "\n";
        }
        for (const auto& [key, value] : settings->Table())
            out << "settings " << key << " = " << value.index() << " "
                << std::visit(
                       [](const auto& v) {
                           std::ostringstream text;
                           text.precision(9);
                           if constexpr (std::is_same_v<std::decay_t<decltype(v)>,
                                                        Norvell::UnreadValue>)
                               text << v.typeName << " " << v.text;
                           else
                               text << v;
                           return text.str();
                       },
                       value)
                << "\n";
        return out.str();
    }

    std::vector<std::filesystem::path> keptAside() const {
        std::vector<std::filesystem::path> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(data, error))
            if (entry.path().filename().string().rfind("before-import-", 0) == 0)
                found.push_back(entry.path());
        return found;
    }
};

} // namespace CardoraTest
