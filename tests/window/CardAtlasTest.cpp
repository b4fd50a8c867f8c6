// Card art drawn from its folder's atlas looks exactly as each picture drawn from a texture of
// its own, at every level; pictures keep no pixels once drawn, and a texture that was let go
// is made again, the same, when next drawn.

#include "app/window/CardAtlas.h"

#include "app/window/SceneRenderer.h"
#include "app/window/SdlSpriteProvider.h"
#include "tests/window/DemoScene.h"

#include <vector>

using namespace CardoraWindowTest;
using Cardora::App::AtlasCellTexture;
using Cardora::App::PictureTexture;
using Cardora::App::RenderDevice;
using Cardora::App::SceneRenderer;
using Cardora::App::spriteTextureOf;
using Engine::Vector2;

namespace {

constexpr int kCardWidth = 40, kCardHeight = 56;

// A card-like picture: round transparent corners, a translucent rim, fine stripes, a colour
// of its own per picture so a neighbour's pixels would show.
void writeCard(const std::filesystem::path& file, Uint8 hue) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kCardWidth, kCardHeight, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < kCardHeight; ++y)
        for (int x = 0; x < kCardWidth; ++x) {
            // Distances to the nearest side edge and to the nearest top or bottom edge, 0 on the
            // border itself: x = 39 gives dx = 0, just as x = 0 does.
            const int dx = std::min(x, kCardWidth - 1 - x), dy = std::min(y, kCardHeight - 1 - y);
            const bool corner = dx + dy < 3;
            const bool rim = dx == 0 || dy == 0;
            // Corner is tested before rim because the outermost corner pixels are both. Each
            // corner loses six pixels, those with dx + dy of 0, 1 or 2.
            const Uint8 alpha = corner ? 0 : rim ? 140 : 255;
            // The dark pixels come every third column and shift by one from row to row (x = 0, 3,
            // 6 in row 0, x = 1, 4, 7 in row 1), so sampling even one pixel off changes the
            // colours.
            const Uint8 stripe = (x + 2 * y) % 3 == 0 ? 30 : 230;
            // The pitch is in bytes and a pixel takes four, so pitch / 4 is the length of a row in
            // pixels, including any padding SDL adds.
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                SDL_MapRGBA(surface->format, hue, stripe, static_cast<Uint8>(255 - hue), alpha);
        }
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}

class CardAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sdl.ok());
        writeDemoAssets(assets.path());
        const Uint8 hues[] = {20, 120, 220, 70};
        const char* names[] = {"a", "b", "c", "d"};
        for (int i = 0; i < 4; ++i) {
            // The same four pictures go into two folders. Those under Sprites/Cards/Test are
            // served from an atlas, those under Sprites/Plain from textures of their own, and the
            // plain ones are the reference for the comparison.
            writeCard(assets.path() / "Sprites/Cards/Test" / (std::string(names[i]) + ".png"),
                      hues[i]);
            writeCard(assets.path() / "Sprites/Plain" / (std::string(names[i]) + ".png"), hues[i]);
        }
        runtime.scenes().registerScene(
            "Cards", [](Engine::Scene& s) { must(s.createRoot("Root")).transform().setStretch(); });
        device = RenderDevice::createSoftware(1080, 1920);
        ASSERT_TRUE(device);
        // The provider and the renderer both take the device by reference, so it has to exist
        // before either of them.
        runtime.resources().setSpriteProvider(
            std::make_unique<Cardora::App::SdlSpriteProvider>(*device, assets.path()));
        renderer = std::make_unique<SceneRenderer>(*device, assets.path());
    }
    // Scenes and cached sprites are let go here, while the device is still alive. Left to the
    // destructors, the runtime would hold them until after the device had gone.
    void TearDown() override {
        runtime.scenes().unloadAll();
        runtime.resources().clearCache();
    }

    struct Placed {
        Vector2 centre, size;
        float rotation = 0;
    };
    // The whole picture after drawing `sprite` at each place over the background.
    std::vector<Rgb> drawn(const std::string& sprite, const std::vector<Placed>& places) {
        runtime.scenes().loadScene("Cards");
        Engine::GameObject& root = must(must(runtime.scenes().activeScene()).findRoot("Root"));
        addImage(root, "Sprites/Demo/background");
        for (const Placed& p : places) {
            Engine::GameObject& card = place(root, "Card", p.centre, p.size);
            card.transform().setLocalRotation(p.rotation);
            addImage(card, sprite);
        }
        renderer->draw(runtime);
        // Pixels are stored row by row, so pixel (x, y) is at index y * 1080 + x and equal indices
        // in two results mean the same place on the screen.
        std::vector<Rgb> pixels;
        for (int y = 0; y < 1920; ++y)
            for (int x = 0; x < 1080; ++x)
                pixels.push_back(pixelAt(device->surface(), x, y));
        return pixels;
    }

    // Members are destroyed from the last to the first: the renderer goes before the device it
    // refers to, and SDL outlives everything that uses it. Keep this order when adding a member.
    HeadlessSdl sdl;
    TempFolder assets;
    Engine::Runtime runtime;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<SceneRenderer> renderer;
};

TEST_F(CardAtlasTest, ACardFromTheAtlasHasThePixelsOfItsOwnPictureAtEveryLevel) {
    // Full size, each smaller level, between levels, magnified, and turned.
    const std::vector<Placed> places{{{100, 100}, {40, 56}},     {{200, 100}, {20, 28}},
                                     {{300, 100}, {10, 14}},     {{400, 100}, {31, 43}},
                                     {{500, 100}, {13, 19}},     {{700, 200}, {160, 224}},
                                     {{300, 400}, {30, 42}, 30}, {{500, 400}, {18, 25}, 90}};
    for (const char* name : {"a", "b", "d"}) {
        const std::vector<Rgb> plain = drawn(std::string("Sprites/Plain/") + name, places);
        const std::vector<Rgb> atlas = drawn(std::string("Sprites/Cards/Test/") + name, places);
        // Counting the differences keeps a failure readable: it reports one number instead of two
        // lists of 2,073,600 pixels.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < plain.size(); ++i)
            differing += plain[i] == atlas[i] ? 0 : 1;
        EXPECT_EQ(differing, 0u) << name;
    }
    const Engine::SpriteRef card = runtime.resources().loadSprite("Sprites/Cards/Test/b");
    ASSERT_TRUE(card);
    // The sprite reports the size of its own picture, not that of the atlas page it lies on.
    EXPECT_EQ(card->width, kCardWidth);
    EXPECT_EQ(card->height, kCardHeight);
    // The cast gives null for any other kind of texture, so this also proves that the card did
    // come from an atlas.
    auto* cell = dynamic_cast<AtlasCellTexture*>(spriteTextureOf(*card));
    ASSERT_NE(cell, nullptr);
    // All four pictures of the folder have a cell, although the loop above drew only three of
    // them.
    EXPECT_EQ(cell->atlas().cellCount(), 4u);
    // Only the levels drawn have pages.
    EXPECT_LT(cell->atlas().pagesMade(), cell->atlas().levels());
    EXPECT_GT(cell->atlas().pagesMade(), 0u);
}

TEST_F(CardAtlasTest, TexturesLetGoAreMadeAgainTheSameAndNoPixelsStayOnceDrawn) {
    // One place at full size and one at half size call for two levels, hence the two textures and
    // the two pages expected below.
    const std::vector<Placed> places{{{300, 300}, {40, 56}}, {{500, 300}, {20, 28}}};
    const Engine::SpriteRef plain = runtime.resources().loadSprite("Sprites/Plain/c");
    // Taken before anything is drawn, so that the pixels can be seen both kept and released. The
    // later checks rely on drawn() getting this same sprite when it loads the path again.
    auto* picture = dynamic_cast<PictureTexture*>(spriteTextureOf(*plain));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->keepsPixels()); // until the first draw
    const std::vector<Rgb> first = drawn("Sprites/Plain/c", places);
    EXPECT_FALSE(picture->keepsPixels());
    EXPECT_EQ(picture->texturesMade(), 2u);
    const std::vector<Rgb> firstCards = drawn("Sprites/Cards/Test/c", places);
    const Engine::SpriteRef card = runtime.resources().loadSprite("Sprites/Cards/Test/c");
    auto& atlas = dynamic_cast<AtlasCellTexture&>(must(spriteTextureOf(*card))).atlas();
    EXPECT_EQ(atlas.pagesMade(), 2u);

    // Everything drawn before this frame goes.
    EXPECT_TRUE(picture->dropUnused(device->drawnTextures()->frame()));
    // Passing the current frame number makes everything drawn up to now count as stale; the result
    // tells whether anything was dropped.
    EXPECT_TRUE(atlas.dropUnused(device->drawnTextures()->frame()));
    EXPECT_EQ(picture->texturesMade(), 0u);
    EXPECT_EQ(atlas.pagesMade(), 0u);

    // The picture no longer keeps its pixels and its textures are gone, so this draw has to build
    // both levels anew and still match the first result exactly.
    EXPECT_EQ(drawn("Sprites/Plain/c", places), first);
    EXPECT_EQ(picture->texturesMade(), 2u);
    EXPECT_EQ(drawn("Sprites/Cards/Test/c", places), firstCards);
    EXPECT_EQ(atlas.pagesMade(), 2u);
}

TEST_F(CardAtlasTest, APictureMissingFromTheFolderIsNoSprite) {
    EXPECT_EQ(runtime.resources().loadSprite("Sprites/Cards/Test/none"), nullptr);
    // Here the folder itself does not exist, while above only the picture was missing from a
    // folder that does.
    EXPECT_EQ(runtime.resources().loadSprite("Sprites/Cards/Empty/none"), nullptr);
    // A picture that exists still loads after the two failures, so the nulls above are not simply
    // what every load returns.
    EXPECT_NE(runtime.resources().loadSprite("Sprites/Cards/Test/a"), nullptr);
}

} // namespace
