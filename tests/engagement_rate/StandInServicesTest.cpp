// The platform stand-ins the rate prompt relies on: which addresses the opener accepts, and
// how the store review configuration is read.

#include "platform/StandInStoreReviewConfig.h"
#include "platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The first half checks the address test by itself. The second half sends addresses through
// `open()`, where a refused one is neither handed on nor recorded.
TEST(UrlOpener, OpensOnlyWebAddressesAndHandsThemToTheInstalledHandler) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=a.b", true},
        {"HTTP://example.com/page", true},
        {"market://details?id=a.b", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::UrlOpener::isWebAddress(c.url), c.accepted) << c.url;

    std::vector<std::string> handed;
    Engine::UrlOpener::clearOpened();
    // The handler holds a reference to the local `handed`, so it has to be removed before this
    // test returns.
    Engine::UrlOpener::setHandler([&handed](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    EXPECT_TRUE(Engine::UrlOpener::open("https://example.com"));
    EXPECT_FALSE(Engine::UrlOpener::open("mailto:someone@example.com"));
    Engine::UrlOpener::setHandler({});
    // With no handler installed, `open()` still accepts and records a web address. `opened()`
    // therefore lists two addresses while `handed` has one.
    EXPECT_TRUE(Engine::UrlOpener::open("http://example.org"));
    EXPECT_EQ(handed, std::vector<std::string>{"https://example.com"});
    EXPECT_EQ(Engine::UrlOpener::opened(),
              (std::vector<std::string>{"https://example.com", "http://example.org"}));
}

TEST(StandInStoreReviewConfig, ReadsKnownKeysAndKeepsDefaultsForTheRest) {
    using Engine::StandInReviewErrorCode;
    auto config = Engine::StandInStoreReviewConfig::parse(
        R"({"apiLevel": 20, "requestDelay": 2, "requestError": "ErrorRequestingFlow"})");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->apiLevel, 20);
    EXPECT_DOUBLE_EQ(config->requestDelay, 2);
    EXPECT_EQ(config->requestError, StandInReviewErrorCode::ErrorRequestingFlow);
    EXPECT_EQ(config->launchError, StandInReviewErrorCode::NoError);

    auto odd = Engine::StandInStoreReviewConfig::parse(
        R"({"apiLevel": "20", "requestDelay": -1, "launchError": "Whatever"})");
    // A value of the wrong kind, a negative delay or an unknown error name does not fail the
    // parse. Each such field keeps its default, here 33, 0.5 and NoError.
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->apiLevel, 33);
    EXPECT_DOUBLE_EQ(odd->requestDelay, 0.5);
    EXPECT_EQ(odd->launchError, StandInReviewErrorCode::NoError);

    // Only text that is not a JSON object gives no configuration: a list is refused just like
    // broken JSON.
    EXPECT_FALSE(Engine::StandInStoreReviewConfig::parse("[20]"));
    EXPECT_FALSE(Engine::StandInStoreReviewConfig::parse("{"));
}

} // namespace
