/*
 * Checks that a flight changes only where a card is drawn: its position stays where the layout
 * puts it while the drawn point travels there from a given start. Each test builds a fresh
 * FlightTable, starts a flight on its one card, advances the harness by time, frames or input, and
 * compares place() with drawn(). The cases cover a flight that runs its course, one that is
 * skipped, and both SkipOnInput choices.
 */
#include "presentation/motion/CardFlights.h"

#include "platform/GameObject.h"
#include "platform/Harness.h"
#include "platform/Image.h"
#include "platform/Input.h"

#include <gtest/gtest.h>

namespace {

using Cardora::Presentation::CardFlights;
using Cardora::Presentation::SkipOnInput;

struct Clicks : Engine::Component, Engine::PointerClickHandler {
    int count = 0;
    void onPointerClick(Engine::PointerEventData&) override { ++count; }
};

// A table root with one card-sized object and the flights over it.
struct FlightTable {
    Engine::Harness h;
    Engine::GameObject* card = nullptr;
    Clicks* clicks = nullptr;
    CardFlights* flights = nullptr;

    FlightTable() {
        h.loadScene("flights", [this](Engine::Scene& scene) {
            Engine::GameObject* root = scene.createRoot("Table");
            root->transform().setStretch();
            card = root->addChild("Card");
            card->transform().setFixed({0, 0}, {0.5f, 0.5f}, {500, 900}, {140, 200});
            card->addComponent<Engine::Image>();
            clicks = card->addComponent<Clicks>();
            root->addChild("Windows")->transform().setStretch();
            flights = CardFlights::AddTo(*root);
        });
        h.frames(1);
    }

    Engine::Vector2 place() const { return card->transform().position().xy(); }
    Engine::Vector2 drawn() const { return CardFlights::drawnPosition(*card); }
};

constexpr float kClose = 0.01f;

} // namespace

TEST(CardFlights, AFlightDrawsFromWhereItWasSeenToItsPlaceAndFollowsItThere) {
    FlightTable t;
    const Engine::Vector2 from{100, 300};
    int landed = 0;
    // 0.2 s of flight follow 0.1 s of waiting, so the landing is due 0.3 s from here.
    t.flights->fly(*t.card, from, 0.2f, 0.1f, SkipOnInput::No, [&] { ++landed; });
    EXPECT_TRUE(t.flights->busy());
    EXPECT_TRUE(t.flights->isFlying(*t.card));
    // The start must hold before a frame has run, or the card would first show at its destination.
    EXPECT_EQ(t.drawn(), from);

    t.h.seconds(0.05); // still waiting at the start
    EXPECT_NEAR(t.drawn().x, from.x, kClose);
    EXPECT_NEAR(t.drawn().y, from.y, kClose);

    t.h.seconds(0.15); // half way in time, most of the way drawn (it eases out)
    const Engine::Vector2 midway = t.drawn();
    // Of the 0.2 s gone, 0.1 s was flight. A linear move would be at x = 300 now, so easing out
    // has to put it between 300 and 500.
    EXPECT_GT(midway.x, from.x + (t.place().x - from.x) * 0.5f);
    EXPECT_LT(midway.x, t.place().x);

    // The layout moves the card meanwhile: the flight ends on its new place.
    t.card->transform().setAnchoredPosition({700, 1000});
    EXPECT_EQ(t.place(), (Engine::Vector2{700, 1000})) << "only the drawing is in flight";
    // This brings the clock to 0.4 s, past the landing at 0.3 s.
    t.h.seconds(0.2);
    EXPECT_FALSE(t.flights->busy());
    EXPECT_EQ(t.card->transform().drawOffset(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(t.drawn(), t.place());
    EXPECT_EQ(landed, 1);
}

TEST(CardFlights, ASkipLandsEverythingAtOnceAndSilently) {
    FlightTable t;
    int landed = 0;
    t.flights->fly(*t.card, {0, 0}, 5.0f, 0, SkipOnInput::No, [&] { ++landed; });
    t.h.frames(3);
    ASSERT_NE(t.drawn(), t.place());
    t.flights->skip();
    EXPECT_FALSE(t.flights->busy());
    EXPECT_EQ(t.drawn(), t.place());
    // Six seconds outlast the five-second flight, so a callback that skip() had only postponed
    // would be counted.
    t.h.seconds(6);
    EXPECT_EQ(landed, 0);
}

// A flight that only shows something belongs to the player to cut short; a card settling after
// a drop does not keep the pointer from the table.
TEST(CardFlights, WhileAShowFliesAClickOrKeyLandsItAndReachesNothingElse) {
    {
        FlightTable t;
        t.flights->fly(*t.card, {0, 0}, 1.0f, 0, SkipOnInput::Yes);
        // The click goes to the resting place, where Clicks would count it if the flight did not
        // consume it.
        t.h.click(t.place());
        EXPECT_FALSE(t.flights->busy()) << "the click landed the flight";
        EXPECT_EQ(t.drawn(), t.place());
        EXPECT_EQ(t.clicks->count, 0) << "and went no further";
        t.h.click(t.place());
        EXPECT_EQ(t.clicks->count, 1) << "the next click is the table's again";
    }
    {
        FlightTable t;
        t.flights->fly(*t.card, {0, 0}, 1.0f, 0, SkipOnInput::Yes);
        t.h.key(Engine::KeyCode::Space);
        EXPECT_FALSE(t.flights->busy()) << "a key landed the flight";
    }
    {
        FlightTable t;
        t.flights->fly(*t.card, {0, 0}, 1.0f, 0, SkipOnInput::No);
        t.h.click(t.place());
        EXPECT_EQ(t.clicks->count, 1);
        EXPECT_TRUE(t.flights->busy()) << "a settling card flies on";
    }
}
