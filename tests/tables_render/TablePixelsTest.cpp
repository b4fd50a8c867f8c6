/*
 * Draws a dealt table into a software surface and judges it by the colours found where the cards
 * lie. The fixture starts a headless SDL session, loads the scene for the game under test, lets
 * two seconds pass and draws one frame. The test then takes each pile's cards from CardLogic,
 * turns their world corners into sample rectangles and asks share what part of the points looks
 * like felt, back or face. Positions come from the game and colours from the surface, so a
 * mismatch between layout and drawing shows up.
 */
#include "app/scenes/GameScenes.h"
#include "app/window/RenderDevice.h"
#include "app/window/SceneRenderer.h"
#include "app/window/SdlSession.h"
#include "app/window/SdlSpriteProvider.h"
#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "platform/Application.h"
#include "platform/PreferencesStore.h"
#include "platform/Runtime.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Cardora::Controller::Card;
using Cardora::Controller::CardFace;
using Cardora::Controller::CardLogic;
using Cardora::Controller::Deck;

struct Rgb {
    int r, g, b;
};
using ColourTest = std::function<bool(Rgb)>;

// The felt of the default green table, the blue of the default back, a card's white face.
const ColourTest isFelt = [](Rgb c) { return c.g > c.r + 15 && c.g > c.b; };
// The tests compare channels with each other, not with exact colours, so shading and texture do
// not matter. A neutral grey such as (120, 120, 120) passes none of the three.
const ColourTest isBlueBack = [](Rgb c) { return c.b > c.r + 20 && c.b > c.g; };
const ColourTest isFace = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };

class TablePixels : public ::testing::TestWithParam<const char*> {
protected:
    // The order matters: drivers are chosen before the session starts, the device exists before
    // the sprite provider and the renderer that are built on it, and the provider is in place
    // before the scene loads.
    void SetUp() override {
        Cardora::App::useHeadlessDrivers(Cardora::App::Override::Keep);
        session = std::make_unique<Cardora::App::SdlSession>(Cardora::App::SdlSession::Audio::Off);
        ASSERT_TRUE(session->ok());
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        Engine::prefs().setInt("FirstPlay", 1); // the table itself, no first-start window
        Engine::Application::setAssetsPath(CARDORA_TEST_ASSETS);
        runtime = std::make_unique<Engine::Runtime>();
        device = Cardora::App::RenderDevice::createSoftware(1080, 1920);
        ASSERT_TRUE(device);
        runtime->resources().setSpriteProvider(
            std::make_unique<Cardora::App::SdlSpriteProvider>(*device, CARDORA_TEST_ASSETS));
        renderer = std::make_unique<Cardora::App::SceneRenderer>(*device, CARDORA_TEST_ASSETS);
        Cardora::App::registerGameScenes(runtime->scenes());
        runtime->scenes().loadScene(GetParam());
        runtime->runFor(2.0); // the deal has flown in
        // Only this one frame is drawn, so the scene must not advance afterwards, or the card
        // positions would no longer match the pixels.
        renderer->draw(*runtime);
        logic = runtime->findObjectOfType<CardLogic>();
        ASSERT_NE(logic, nullptr);
    }

    void TearDown() override {
        // The logic object belongs to the scene, so the pointer is dropped before the runtime
        // goes. The device follows what was built on it and the session ends last. Resetting an
        // empty pointer does nothing, so this also works after a SetUp that stopped halfway.
        logic = nullptr;
        runtime.reset(); // the scene's sprites go before the renderer that made them
        renderer.reset();
        device.reset();
        session.reset();
    }

    Rgb pixel(Engine::Vector2 world) {
        Engine::Vector2 p = renderer->placement().worldToPixel(world);
        SDL_Surface* s = device->surface();
        // Points outside the picture read the nearest edge pixel instead of memory beyond the
        // surface.
        int x = std::clamp(static_cast<int>(p.x), 0, s->w - 1);
        int y = std::clamp(static_cast<int>(p.y), 0, s->h - 1);
        Uint32 value = 0;
        // Rows are pitch bytes apart, which may be more than width times 4. The fixed 4 bytes per
        // pixel need a 32-bit surface.
        std::memcpy(&value, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, s->format, &r, &g, &b);
        return {r, g, b};
    }

    // The share of a grid of points in a world rectangle whose colour passes the test.
    double share(float left, float bottom, float right, float top, const ColourTest& test) {
        // The grid has 12 by 12 points, each in the middle of its cell, so the rectangle's own
        // edges are never sampled. From 0 to 120 the x values are 5, 15 and so on up to 115. One
        // point counts for 1/144.
        int hits = 0, total = 0;
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                float x = left + (right - left) * (static_cast<float>(i) + 0.5f) / 12;
                float y = bottom + (top - bottom) * (static_cast<float>(j) + 0.5f) / 12;
                hits += test(pixel({x, y})) ? 1 : 0;
                ++total;
            }
        return static_cast<double>(hits) / total;
    }

    std::unique_ptr<Cardora::App::SdlSession> session;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Cardora::App::RenderDevice> device;
    std::unique_ptr<Cardora::App::SceneRenderer> renderer;
    CardLogic* logic = nullptr;
};

TEST_P(TablePixels, CardsLieWhereThePilesAreOverTheTableBackground) {
    int faceUpTops = 0, faceDownStrips = 0;
    for (Deck* deck : logic->AllDeckArray) {
        const auto& cards = deck->CardsArray;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            Card* card = cards[i];
            if (!card->gameObject().activeInHierarchy())
                continue;
            auto corners = card->transform().worldCorners(); // BL, TL, TR, BR
            float left = corners[0].x, right = corners[2].x;
            float bottom = corners[0].y, top = corners[1].y;
            // Samples stay 12% of the card's width inside every side, away from the rounded
            // corners: 12 units on a card 100 wide.
            float inset = (right - left) * 0.12f;
            bool isTop = i + 1 == cards.size();
            if (isTop && card->CardStatus == CardFace::Up) {
                // Court cards carry a coloured figure; a face is mostly light, never felt.
                float l = left + inset, b = bottom + inset, r = right - inset, t = top - inset;
                // Of 144 points, at least 37 must be light and, in the next check, at most 7 may
                // look like felt (7/144 is 0.049, 8/144 is 0.056).
                EXPECT_GT(share(l, b, r, t, isFace), 0.25)
                    << GetParam() << ": face of card " << card->CardNumber;
                EXPECT_LT(share(l, b, r, t, isFelt), 0.05)
                    << GetParam() << ": felt through card " << card->CardNumber;
                ++faceUpTops;
            } else if (!isTop && card->CardStatus == CardFace::Down &&
                       deck->Type == Cardora::Model::Enum::DeckType::DECK_TYPE_BOTTOM) {
                // A face-down card in a column shows the strip above the next card.
                float nextTop = cards[i + 1]->transform().worldCorners()[1].y;
                // Strips lower than 12 units are left out. After the margins of 2 below and 4
                // above, a strip of exactly 12 still leaves 6 units to sample.
                if (top - nextTop < 12)
                    continue;
                EXPECT_GT(share(left + inset, nextTop + 2, right - inset, top - 4, isBlueBack), 0.3)
                    << GetParam() << ": back of card " << card->CardNumber;
                ++faceDownStrips;
            }
        }
    }
    // The loop passes trivially if it meets no suitable card, so the counts prove that something
    // was really looked at.
    EXPECT_GT(faceUpTops, 0);
    if (std::string(GetParam()) != "freecell") {
        EXPECT_GT(faceDownStrips, 0) << "Klondike and Spider deal cards face down";
    }
    // Between the columns' ends and the button panel lies the bare table.
    EXPECT_GT(share(300, 330, 780, 420, isFelt), 0.9) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(AllGames, TablePixels,
                         ::testing::Values("klondike", "spider", "freecell"));

} // namespace
