#include "platform/StandInAdNetwork.h"

#include "platform/Button.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/StandInAdConfig.h"
#include "platform/StandInAttribution.h"
#include "tests/framework/TempFolder.h"
#include "tests/support/DataFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using Engine::StandInAdConfig;

namespace {

// The temporary stream closes at the end of the statement, so the text is on disk before the
// caller loads it. The parent folder must exist already.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

TEST(StandInAdConfig, ReadsTheFileAndFallsBackToDefaultsWithALogLine) {
    struct Case {
        const char* name;
        std::optional<std::string> text; // none: no file; "/": a folder in its place
        // None means that the load must stay silent, which the loop checks as strictly as an
        // expected line.
        std::optional<Engine::LogLevel> logged;
        double fillRate;
        std::vector<int> codes;
    };
    // Expected values come from a default-constructed configuration, so the table stays right when
    // a default changes.
    const StandInAdConfig defaults;
    // Trouble with the whole file logs one line: Info when it is missing, Warning when it is there
    // but unusable. Trouble with a single field is silent, and only that field changes: a fill
    // rate of "all" gives the default, a delay of -3 ends at the default, and a fill rate of 7 is
    // cut to 1.
    const std::vector<Case> cases = {
        {"missing", std::nullopt, Engine::LogLevel::Info, defaults.fillRate, defaults.errorCodes},
        {"not JSON", "{fill", Engine::LogLevel::Warning, defaults.fillRate, defaults.errorCodes},
        {"not an object", "[0.5]", Engine::LogLevel::Warning, defaults.fillRate,
         defaults.errorCodes},
        {"a folder", "/", Engine::LogLevel::Warning, defaults.fillRate, defaults.errorCodes},
        {"partial",
         R"({"fillRate":0.25,"errorCodes":[510,1037]})",
         std::nullopt,
         0.25,
         {510, 1037}},
        {"wrong kinds", R"({"fillRate":"all","errorCodes":"510","loadDelay":-3})", std::nullopt,
         defaults.fillRate, defaults.errorCodes},
        {"clamped", R"({"fillRate":7})", std::nullopt, 1.0, defaults.errorCodes},
    };
    for (const Case& c : cases) {
        CardoraTest::ScopedDataFolder data;
        std::filesystem::path file = data.path() / StandInAdConfig::FileName;
        // A folder under the file's name exists but cannot be read as text, which separates this
        // case from a missing file.
        if (c.text && *c.text == "/")
            std::filesystem::create_directory(file);
        else if (c.text)
            writeFile(file, *c.text);
        // Capture starts after the file is prepared, so only lines from the load are counted.
        Engine::ScopedLogCapture log;
        StandInAdConfig config = StandInAdConfig::load(data.path());
        EXPECT_DOUBLE_EQ(config.fillRate, c.fillRate) << c.name;
        EXPECT_EQ(config.errorCodes, c.codes) << c.name;
        EXPECT_DOUBLE_EQ(config.loadDelay, defaults.loadDelay) << c.name;
        std::vector<Engine::LogLine> lines = log.take();
        if (c.logged) {
            // This has to be an ASSERT, because lines[0] on an empty vector would be undefined
            // behaviour.
            ASSERT_EQ(lines.size(), 1u) << c.name;
            EXPECT_EQ(lines[0].level, *c.logged) << c.name;
            EXPECT_NE(lines[0].text.find("default configuration"), std::string::npos) << c.name;
        } else {
            EXPECT_TRUE(lines.empty()) << c.name;
        }
    }
}

TEST(StandInAdConfig, ARevenueOfNullMeansImpressionsWithoutRevenue) {
    // Null and absent differ: the null banner revenue becomes an empty optional, while the
    // unmentioned rewarded revenue keeps its default.
    auto config = StandInAdConfig::parse(R"({"revenue":{"banner":null,"interstitial":0.5}})");
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->bannerRevenue);
    EXPECT_EQ(config->interstitialRevenue, 0.5);
    EXPECT_EQ(config->rewardedRevenue, StandInAdConfig{}.rewardedRevenue);
}

TEST(StandInAdNetwork, EnsureStartsOnePersistentNetworkWithTheDataFolderConfiguration) {
    CardoraTest::ScopedDataFolder data;
    writeFile(data.path() / StandInAdConfig::FileName, R"({"countdown":9})");
    Engine::Harness harness;
    harness.loadScene("first", [](Engine::Scene&) {});
    // live() only looks and creates nothing, so it stays null until ensure() has run.
    EXPECT_EQ(Engine::StandInAdNetwork::live(), nullptr);
    Engine::StandInAdNetwork* network = Engine::StandInAdNetwork::ensure();
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(Engine::StandInAdNetwork::ensure(), network);
    EXPECT_DOUBLE_EQ(network->config().countdown, 9);

    // A second scene replaces the first, and the same pointer must still be live afterwards.
    harness.loadScene("second", [](Engine::Scene&) {});
    harness.frames(1);
    EXPECT_EQ(Engine::StandInAdNetwork::live(), network);
    EXPECT_EQ(network->closeButton(), nullptr);
    EXPECT_FALSE(network->isBannerShown());
}

TEST(StandInAdNetwork, LoadsFillInTheConfiguredPatternAndFailuresCycleThroughTheCodes) {
    CardoraTest::ScopedDataFolder data;
    Engine::Harness harness;
    Engine::StandInAdNetwork* network = nullptr;
    harness.loadScene("ads", [&](Engine::Scene& scene) {
        network = scene.createRoot("Network")->addComponent<Engine::StandInAdNetwork>();
    });
    StandInAdConfig config;
    config.fillRate = 0.5;
    config.loadDelay = 0.5;
    config.errorCodes = {510, 1037};
    network->setConfig(config);
    std::vector<int> outcomes; // 0: loaded, otherwise the error code
    network->interstitialReady().addListener([&] { outcomes.push_back(0); });
    network->interstitialLoadFailed().addListener(
        [&](const Engine::StandInAdError& e) { outcomes.push_back(e.code); });

    network->loadInterstitial(); // before initialization: refused
    harness.frames(1);
    network->initialize("key", {"interstitial"});
    harness.seconds(0.6);
    ASSERT_TRUE(network->isInitialized());
    for (int load = 0; load < 4; ++load) {
        network->loadInterstitial();
        // The wait of 0.6 outlasts the load delay of 0.5, so the outcome is known before readiness
        // is asked.
        harness.seconds(0.6);
        if (network->isInterstitialReady()) {
            network->showInterstitial("EndLevel");
            // The close button is clicked just after the countdown has run out, and the ad is gone
            // before the next load begins.
            harness.seconds(config.countdown + 0.1);
            ASSERT_TRUE(network->closeButton()->click());
            harness.frames(1);
        }
    }
    // The load before initialization gives 508 and uses up neither the fill pattern nor the code
    // list. At a fill rate of 0.5 the next four loads then alternate: fail with 510, fill, fail
    // with 1037, fill.
    EXPECT_EQ(outcomes, (std::vector<int>{508, 510, 0, 1037, 0}));
}

Engine::StandInAdData sampleData(double revenue) {
    Engine::StandInAdData data;
    data.network = "IronSource";
    data.currency = "USD";
    data.revenue = revenue;
    // The quotes in the unit id make the writer escape them; left raw, they would break the JSON
    // line.
    data.adUnitId = "unit \"one\"";
    data.placementName = "Winner";
    data.adType = "interstitial";
    return data;
}

TEST(StandInAttribution, AppendsOneWholeJsonLinePerReport) {
    CardoraTest::ScopedDataFolder data;
    EXPECT_TRUE(Engine::StandInAttribution::adRevenue(sampleData(0.25)));
    EXPECT_TRUE(Engine::StandInAttribution::adRevenue(sampleData(0.5)));
    std::vector<std::string> lines =
        CardoraTest::readLines(data.path() / Engine::StandInAttribution::FileName);
    // Two reports give two lines, oldest first, so the second write appends instead of replacing
    // the file.
    ASSERT_EQ(lines.size(), 2u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto doc = Engine::Json::Document::parse(lines[i]);
        ASSERT_TRUE(doc.ok()) << lines[i];
        EXPECT_EQ(doc.root()["event"].asString(), "ad_revenue");
        EXPECT_EQ(doc.root()["adUnitId"].asString(), "unit \"one\"");
        EXPECT_DOUBLE_EQ(doc.root()["revenue"].asDouble(), i == 0 ? 0.25 : 0.5);
    }
}

TEST(StandInAttribution, AFailedWriteIsLoggedAndLeavesNothingBehind) {
    CardoraTest::ScopedDataFolder data;
    std::filesystem::path missing = data.path() / "no-such-folder";
    Engine::ScopedLogCapture log;
    // The target folder is missing, so the report returns false and logs the failure. It must not
    // create the folder on the way.
    EXPECT_FALSE(Engine::StandInAttribution::adRevenue(sampleData(1), missing));
    EXPECT_TRUE(log.containsFragment("StandInAttribution: could not write"));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

} // namespace
