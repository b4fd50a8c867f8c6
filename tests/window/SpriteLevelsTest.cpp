// Sprites drawn smaller than their pictures: drawn from the mip chain's levels, made into
// textures only when drawn, with nine-slice borders still in place.

#include "app/window/SceneRenderer.h"
#include "app/window/SdlSpriteProvider.h"
#include "tests/window/DemoScene.h"

#include <fstream>

using namespace CardoraWindowTest;
using Cardora::App::RenderDevice;
using Cardora::App::SceneRenderer;
using Cardora::App::spriteTextureOf;
using Engine::Vector2;

namespace {

// A picture of one-pixel black and white squares.
void writeCheckerboard(const std::filesystem::path& file, int size) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                (x + y) % 2 ? 0xff000000u : 0xffffffffu;
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}

class SpriteLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sdl.ok());
        writeDemoAssets(assets.path());
        writeCheckerboard(assets.path() / "Sprites/Demo/checker.png", 64);
        runtime.scenes().registerScene("Levels", [](Engine::Scene& s) {
            must(s.createRoot("Root")).transform().setStretch();
        });
    }

    // A surface of a quarter of the canvas size (a quarter pixel per world unit) unless
    // given, and a scene whose root covers the canvas over the green background.
    Engine::GameObject& open(int width = 270, int height = 480) {
        renderer.reset();
        device = RenderDevice::createSoftware(width, height);
        if (!device)
            std::abort();
        runtime.resources().setSpriteProvider(
            std::make_unique<Cardora::App::SdlSpriteProvider>(*device, assets.path()));
        renderer = std::make_unique<SceneRenderer>(*device, assets.path());
        runtime.scenes().loadScene("Levels");
        Engine::GameObject& root = must(must(runtime.scenes().activeScene()).findRoot("Root"));
        addImage(root, "Sprites/Demo/background");
        return root;
    }

    Rgb at(Vector2 world) {
        const Vector2 p = renderer->placement().worldToPixel(world);
        return pixelAt(device->surface(), static_cast<int>(p.x), static_cast<int>(p.y));
    }

    HeadlessSdl sdl;
    TempFolder assets;
    Engine::Runtime runtime;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<SceneRenderer> renderer;
};

TEST_F(SpriteLevelsTest, APictureDrawnSmallIsAveragedAndOnlyTheLevelsDrawnBecomeTextures) {
    Engine::GameObject& root = open();
    // 64 texels over 19 pixels: sampled, they would land on black and white texels alike.
    Engine::Image& small =
        addImage(place(root, "Small", {300, 960}, {76, 76}), "Sprites/Demo/checker");
    const Engine::SpriteRef sprite = small.sprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width, 64); // the picture's size, whatever level is drawn
    auto& textures = must(spriteTextureOf(*sprite));
    EXPECT_EQ(textures.texturesMade(), 1u);
    renderer->draw(runtime);
    int notGrey = 0;
    for (float y = 960 - 34; y <= 960 + 34; y += 4)
        for (float x = 300 - 34; x <= 300 + 34; x += 4)
            if (!near(at({x, y}), {128, 128, 128}, 24))
                ++notGrey;
    EXPECT_EQ(notGrey, 0);
    EXPECT_EQ(textures.texturesMade(), 2u);
    EXPECT_EQ(textures.levelCount(), 4u); // 64, 32, 16, 8
    renderer->draw(runtime);
    EXPECT_EQ(textures.texturesMade(), 2u);

    // At one pixel per texel the picture itself is drawn: neighbours differ.
    addImage(place(open(1080, 1920), "Full", {300.5f, 960.5f}, {64, 64}), "Sprites/Demo/checker");
    renderer->draw(runtime);
    const Rgb a = at({300.5f, 960.5f}), b = at({301.5f, 960.5f});
    EXPECT_GT(std::abs(a.r - b.r), 200) << a << " " << b;
}

TEST_F(SpriteLevelsTest, SlicedPicturesKeepTheirBordersAtSmallerLevels) {
    // 64 x 64 with a red border 16 wide: drawn at a quarter scale from the 16 x 16 level.
    writePng(assets.path() / "Sprites/Demo/frame.png", 64, 64, kBlue, 16, kRed);
    std::ofstream(assets.path() / "Sprites/Demo/frame.slice") << "16 16 16 16\n";
    Engine::GameObject& root = open();
    auto& frame = addImage(place(root, "Frame", {540, 960}, {400, 400}), "Sprites/Demo/frame");
    frame.setType(Engine::Image::Type::Sliced);
    renderer->draw(runtime);
    EXPECT_EQ(must(spriteTextureOf(*frame.sprite())).texturesMade(), 2u);
    // The border stays 16 world units (4 pixels) on every side, the middle stretches.
    for (const Vector2 inBorder : {Vector2{340 + 6, 960}, Vector2{740 - 6, 960},
                                   Vector2{540, 760 + 6}, Vector2{540, 1160 - 6}})
        EXPECT_TRUE(near(at(inBorder), rgb(kRed), 12)) << inBorder.x << ", " << inBorder.y;
    for (const Vector2 inside : {Vector2{340 + 30, 960}, Vector2{540, 960}, Vector2{540, 1130}})
        EXPECT_TRUE(near(at(inside), rgb(kBlue), 12)) << inside.x << ", " << inside.y;
    EXPECT_TRUE(near(at({340 - 8, 960}), rgb(kGreen)));
}

} // namespace
