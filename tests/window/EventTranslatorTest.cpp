// SDL events pushed into SDL's own queue, read back and translated, reach the engine's
// widgets at the world positions drawn under them.

#include "app/window/EventTranslator.h"

#include "app/window/Letterbox.h"
#include "tests/window/DemoScene.h"

using namespace CardoraWindowTest;
using Cardora::App::EventTranslator;
using Engine::KeyCode;
using Engine::Vector2;

namespace {

// Records the keys and touch count seen in each update.
class InputProbe : public Engine::Component {
public:
    // Grows over the whole test and is not cleared between frames. Its order is the order in which
    // update() asks for the keys, not the order in which they were pressed.
    std::vector<KeyCode> keys;
    // Overwritten on every update, so it holds the count of the latest frame alone.
    int touches = 0;

protected:
    void update() override {
        // Only these four codes are looked for. A press of Z or Tab leaves no trace here, so the
        // modifier test reads keysDown() from the input instead.
        for (KeyCode key : {KeyCode::A, KeyCode::Escape, KeyCode::Space, KeyCode::Other})
            if (Engine::Input::getKeyDown(key))
                keys.push_back(key);
        touches = Engine::Input::touchCount();
    }
};

// Holds a running demo scene and the translator that feeds its input. A test calls windowOf(),
// pushes events, then calls pumpAndRunFrame() and looks at the clicks, the button or the probe.
// windowOf() has to come before the pushes, because the helpers turn world points into event
// coordinates with the camera, height and density it stores.
class EventTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with probe and
        // button still null.
        ASSERT_TRUE(sdl.ok());
        runtime.scenes().registerScene("Demo", buildDemoScene);
        runtime.scenes().loadScene("Demo");
        probe = &must(must(runtime.findObject("Canvas")).addComponent<InputProbe>());
        button = &componentOf<Engine::Button>(runtime, "Play");
        button->onClick().addListener([this] { ++clicks; });
        runtime.runFrame(1.0 / 60);
    }

    // A window of this size whose drawable area is `density` times larger.
    void windowOf(int width, int height, int density = 1) {
        // The translator needs both sizes because SDL reports the mouse in window coordinates
        // while the camera works in drawable pixels. The camera below must be placed for the same
        // drawable size, or events land beside the widgets. Passing the reference canvas size
        // keeps the canvas shape fixed, which leaves bars in windows of another shape.
        translator.setGeometry(width, height, width * density, height * density);
        runtime.input().setCamera(Cardora::App::placeCanvas(width * density, height * density,
                                                            Engine::Runtime::referenceCanvasSize())
                                      .camera);
        _windowHeight = height;
        _density = density;
    }

    // The window coordinates (origin top-left) of a world point.
    SDL_Point windowPoint(Vector2 world) {
        // The camera gives drawable pixels counted from the bottom, so the point is divided by the
        // density and its y flipped. In a 540 x 960 window world (100, 100) is pixel (50, 50) and
        // becomes (50, 910). At density 2 the pixel is (100, 100), which gives the same window
        // point.
        const Vector2 screen = runtime.input().camera().worldToScreen(world);
        return {static_cast<int>(screen.x / static_cast<float>(_density)),
                _windowHeight - static_cast<int>(screen.y / static_cast<float>(_density))};
    }

    void pushMouse(Uint32 type, SDL_Point at, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        // Motion and button events are different members of the SDL_Event union, so the type
        // decides which one is filled.
        if (type == SDL_MOUSEMOTION) {
            event.motion.which = which;
            event.motion.x = at.x;
            event.motion.y = at.y;
        } else {
            event.button.which = which;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = at.x;
            event.button.y = at.y;
        }
        SDL_PushEvent(&event);
    }

    void pushFinger(Uint32 type, SDL_FingerID finger, Vector2 world) {
        const Vector2 screen = runtime.input().camera().worldToScreen(world);
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        // SDL gives finger positions as fractions of the window from its top left. The width is
        // fixed at 540, so this helper suits only windows opened with that width. World (100, 100)
        // at 540 x 960 is pixel (50, 50), which gives x = 50 / 540, about 0.093, and y = 1 - 50 /
        // 960, about 0.948.
        event.tfinger.x = screen.x / static_cast<float>(540 * _density);
        event.tfinger.y = 1 - screen.y / static_cast<float>(_windowHeight * _density);
        SDL_PushEvent(&event);
    }

    // Pushes key-down events only; no test here sends the matching key-up.
    void pushKey(SDL_Keycode key, bool repeat = false, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        event.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&event);
    }

    // Reads SDL's queue through the translator and runs the frame that delivers the input.
    int pumpAndRunFrame() {
        // Counts the events the translator accepts, so a test can tell a dropped event from one
        // that was accepted but had no effect. The queue is emptied before the frame runs, so a
        // press and release pushed together are delivered in one frame.
        int taken = 0;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (translator.translate(event))
                ++taken;
        runtime.runFrame(1.0 / 60);
        return taken;
    }

    HeadlessSdl sdl;
    Engine::Runtime runtime;
    // Built from runtime.input(), so it must stay declared after runtime, as members are
    // constructed in the order of declaration.
    EventTranslator translator{runtime.input()};
    InputProbe* probe = nullptr;
    Engine::Button* button = nullptr;
    int clicks = 0;
    int _windowHeight = 960;
    int _density = 1;
};

TEST_F(EventTranslatorTest, AMouseClickReachesTheButtonUnderItInWindowsOfEveryShape) {
    struct Case {
        int width, height, density;
    };
    // The sizes cover the canvas's own shape, bars at the sides, bars above and below, and a
    // doubled density. At 540 x 1300 the canvas is 960 pixels tall, which leaves 170 above and
    // below it.
    for (const Case& c :
         {Case{540, 960, 1}, Case{1080, 960, 1}, Case{540, 1300, 1}, Case{540, 960, 2}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.density);
        windowOf(c.width, c.height, c.density);
        // The cases share one scene and one counter, so each starts again from zero.
        clicks = 0;
        const SDL_Point inside = windowPoint(kButtonCentre + Vector2{140, 50});
        pushMouse(SDL_MOUSEBUTTONDOWN, inside);
        pushMouse(SDL_MOUSEBUTTONUP, inside);
        EXPECT_EQ(pumpAndRunFrame(), 2);
        EXPECT_EQ(clicks, 1);
        // Just past the button's corner nothing is hit.
        const SDL_Point outside = windowPoint(kButtonCentre + Vector2{160, 70});
        pushMouse(SDL_MOUSEBUTTONDOWN, outside);
        pushMouse(SDL_MOUSEBUTTONUP, outside);
        pumpAndRunFrame();
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(EventTranslatorTest, ADragAwayFromTheButtonIsNoClickAndHoveringIsNotFed) {
    windowOf(540, 960);
    pushMouse(SDL_MOUSEMOTION, windowPoint(kButtonCentre));
    // With no button held the motion is not taken. In the second half the same kind of event is,
    // because a press comes before it, so all three events count.
    EXPECT_EQ(pumpAndRunFrame(), 0);
    pushMouse(SDL_MOUSEBUTTONDOWN, windowPoint(kButtonCentre));
    pushMouse(SDL_MOUSEMOTION, windowPoint(kButtonCentre + Vector2{0, 400}));
    pushMouse(SDL_MOUSEBUTTONUP, windowPoint(kButtonCentre + Vector2{0, 400}));
    EXPECT_EQ(pumpAndRunFrame(), 3);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventTranslatorTest, FingersArePointersFromOneAndCountAsTouches) {
    windowOf(540, 960);
    pushFinger(SDL_FINGERDOWN, 77, kButtonCentre);
    pushFinger(SDL_FINGERDOWN, 78, {100, 100});
    // The mouse events SDL makes from a touch are not a second pointer.
    pushMouse(SDL_MOUSEBUTTONDOWN, windowPoint(kButtonCentre), SDL_TOUCH_MOUSEID);
    // Three events were pushed, but the one marked SDL_TOUCH_MOUSEID is refused.
    EXPECT_EQ(pumpAndRunFrame(), 2);
    EXPECT_EQ(probe->touches, 2);
    EXPECT_TRUE(button->isPressed());
    pushFinger(SDL_FINGERUP, 78, {100, 100});
    pumpAndRunFrame();
    EXPECT_EQ(probe->touches, 1);
    EXPECT_EQ(clicks, 0);
    // The first finger lifts over the button: a click. A finger never seen going down is
    // ignored.
    pushFinger(SDL_FINGERUP, 77, kButtonCentre);
    pushFinger(SDL_FINGERUP, 99, kButtonCentre);
    // Only the release of finger 77 is taken, as 99 has no press to match.
    EXPECT_EQ(pumpAndRunFrame(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->touches, 0);
}

TEST_F(EventTranslatorTest, LosingFocusMidPressReleasesThePointer) {
    windowOf(540, 960);
    pushMouse(SDL_MOUSEBUTTONDOWN, windowPoint(kButtonCentre));
    pushFinger(SDL_FINGERDOWN, 5, {100, 100});
    pumpAndRunFrame();
    // Without this check the test would pass even if the press had never arrived.
    ASSERT_TRUE(button->isPressed());
    // No SDL event is involved here. The releases go to the input directly, and the next frame
    // delivers them to the button.
    translator.releaseAll();
    runtime.runFrame(1.0 / 60);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(probe->touches, 0);
}

TEST_F(EventTranslatorTest, KeysReachTheGameOnceAndRepeatsAreDropped) {
    windowOf(540, 960);
    pushKey(SDLK_a);
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_ESCAPE, true);
    pushKey(SDLK_F12);
    // Four events give three, because the repeated Escape is dropped. F12 is still taken and
    // arrives as Other.
    EXPECT_EQ(pumpAndRunFrame(), 3);
    EXPECT_EQ(probe->keys, (std::vector<KeyCode>{KeyCode::A, KeyCode::Escape, KeyCode::Other}));
    struct Case {
        SDL_Keycode sdl;
        KeyCode engine;
    };
    // The mapping is static and is checked without the queue. The Android back key shares Escape,
    // while the two enter keys stay apart as Return and Enter.
    for (const Case& c :
         {Case{SDLK_SPACE, KeyCode::Space}, Case{SDLK_RETURN, KeyCode::Return},
          Case{SDLK_BACKSPACE, KeyCode::Backspace}, Case{SDLK_z, KeyCode::Z},
          Case{SDLK_h, KeyCode::H}, Case{SDLK_n, KeyCode::N}, Case{SDLK_u, KeyCode::U},
          Case{SDLK_F1, KeyCode::F1}, Case{SDLK_AC_BACK, KeyCode::Escape},
          Case{SDLK_KP_ENTER, KeyCode::Enter}, Case{SDLK_TAB, KeyCode::Tab},
          Case{SDLK_LEFT, KeyCode::Left}, Case{SDLK_RIGHT, KeyCode::Right},
          Case{SDLK_UP, KeyCode::Up}, Case{SDLK_DOWN, KeyCode::Down}, Case{SDLK_F2, KeyCode::F2}})
        EXPECT_EQ(EventTranslator::keyCodeOf(c.sdl), c.engine) << SDL_GetKeyName(c.sdl);
}

TEST_F(EventTranslatorTest, KeysCarryTheModifiersHeldWithThem) {
    windowOf(540, 960);
    pushKey(SDLK_z, false, KMOD_LCTRL);
    pushKey(SDLK_z, false, KMOD_RGUI); // Cmd counts as Ctrl
    // Num Lock here and Caps Lock below are set in SDL's modifier bits too, but must not show up
    // in the stroke.
    pushKey(SDLK_TAB, false, KMOD_RSHIFT | KMOD_NUM);
    pushKey(SDLK_LEFT, false, KMOD_LALT | KMOD_CAPS);
    pushKey(SDLK_h);
    EXPECT_EQ(pumpAndRunFrame(), 5);
    using Engine::KeyStroke;
    // The list keeps the order of the presses and does not merge equal strokes, so Ctrl+Z appears
    // twice.
    EXPECT_EQ(runtime.input().keysDown(), (std::vector<KeyStroke>{{KeyCode::Z, {.ctrl = true}},
                                                                  {KeyCode::Z, {.ctrl = true}},
                                                                  {KeyCode::Tab, {.shift = true}},
                                                                  {KeyCode::Left, {.alt = true}},
                                                                  {KeyCode::H, {}}}));
}

// Records the wheel turns that reach it.
class WheelProbe : public Engine::Component, public Engine::ScrollHandler {
public:
    std::vector<Vector2> turns;
    void onScroll(Engine::PointerEventData& event) override { turns.push_back(event.scrollDelta); }
};

TEST_F(EventTranslatorTest, TheWheelTurnsWhatLiesUnderTheMouse) {
    // Density 2 makes window points and drawable pixels differ, so a wheel position that was not
    // scaled would miss the button.
    windowOf(540, 960, 2);
    auto* wheel = must(runtime.findObject("Play")).addComponent<WheelProbe>();
    auto push = [](SDL_Point at, float y, Uint32 direction, Uint32 which = 0) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.which = which;
        event.wheel.mouseX = at.x;
        event.wheel.mouseY = at.y;
        // The whole-number field loses the fraction: -1.5 becomes -1 here. The expected turn of
        // -1.5 can therefore only come from preciseY.
        event.wheel.y = static_cast<Sint32>(y);
        event.wheel.preciseY = y;
        event.wheel.direction = direction;
        SDL_PushEvent(&event);
    };
    const SDL_Point onButton = windowPoint(kButtonCentre);
    push(onButton, -1.5f, SDL_MOUSEWHEEL_NORMAL);
    push(onButton, 2, SDL_MOUSEWHEEL_FLIPPED);
    push(onButton, 1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID);
    push(windowPoint(kButtonCentre + Vector2{0, 400}), 1, SDL_MOUSEWHEEL_NORMAL);
    // The touch-made turn is refused. The one 400 units above the button is taken but never
    // reaches the probe, so three events leave two turns, and the flipped 2 arrives as -2.
    EXPECT_EQ(pumpAndRunFrame(), 3);
    EXPECT_EQ(wheel->turns, (std::vector<Vector2>{{0, -1.5f}, {0, -2}}));
}

TEST(FullscreenShortcutTest, F11OrAltEnterPressedOnce) {
    struct Case {
        Uint32 type;
        SDL_Keycode key;
        Uint16 mod;
        Uint8 repeat;
        bool toggles;
    };
    // Enter needs Alt, of either side, while F11 works alone. Ctrl does not stand in for Alt, and
    // a repeat or a key-up does not toggle, so holding the key switches once.
    for (const Case& c : {Case{SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 0, true},
                          Case{SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 0, true},
                          Case{SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT, 0, true},
                          Case{SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 0, false},
                          Case{SDL_KEYDOWN, SDLK_RETURN, KMOD_LCTRL, 0, false},
                          Case{SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1, false},
                          Case{SDL_KEYUP, SDLK_F11, KMOD_NONE, 0, false}}) {
        SDL_Event event{};
        event.type = c.type;
        event.key.keysym.sym = c.key;
        event.key.keysym.mod = c.mod;
        event.key.repeat = c.repeat;
        // The repeat flag is printed as an int because a Uint8 would be streamed as a character.
        EXPECT_EQ(EventTranslator::isFullscreenToggle(event), c.toggles)
            << SDL_GetKeyName(c.key) << " mod " << c.mod << " repeat "
            << static_cast<int>(c.repeat);
    }
}

} // namespace
