/*
 * Checks how pointer and key input reaches widgets. Pointer tests place widgets at known canvas
 * coordinates and read the journal that Target keeps of its handler calls, so both the receiver
 * and the order of events can be compared. Key tests ask the event system which strokes are down,
 * and convert key names to strokes and back.
 */
#include "platform/Button.h"
#include "platform/Harness.h"
#include "platform/Image.h"

#include <gtest/gtest.h>
#include <optional>

using namespace Engine;

namespace {

// Records the pointer events it receives.
struct Target : Component, PointerClickHandler, BeginDragHandler, DragHandler, EndDragHandler {
    std::vector<std::string> events;
    // Holds the delta of the latest drag event only; each one overwrites the last.
    Vector2 lastDelta;
    void onPointerClick(PointerEventData&) override { events.push_back("click"); }
    void onBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void onDrag(PointerEventData& e) override {
        events.push_back("drag");
        lastDelta = e.delta;
    }
    void onEndDrag(PointerEventData&) override { events.push_back("end"); }
};

// The anchor is the parent's bottom-left corner and the pivot is the centre, so `at` is the middle
// of the widget measured from that corner.
GameObject* makeWidget(GameObject* parent, const char* name, Vector2 at, Vector2 size) {
    GameObject* o = parent->addChild(name);
    o->transform().setFixed({0, 0}, {0.5f, 0.5f}, at, size);
    o->addComponent<Image>();
    return o;
}

struct Table {
    Harness h;
    GameObject* root = nullptr;
    Target* below = nullptr;
    Target* above = nullptr;
    Table() {
        h.loadScene("s", [&](Scene& s) {
            root = s.createRoot("canvas");
            root->transform().setStretch();
            below = makeWidget(root, "below", {500, 500}, {200, 200})->addComponent<Target>();
            // In x, below spans 400 to 600 and above spans 450 to 650, so they overlap from 450 to
            // 600. Being added later, above is drawn on top.
            above = makeWidget(root, "above", {550, 500}, {200, 200})->addComponent<Target>();
        });
        h.frames(1);
    }
};

} // namespace

TEST(Input, ClickReachesTheTopmostWidgetInDrawingOrder) {
    Table t;
    t.h.click({520, 500}); // both overlap here
    EXPECT_EQ(t.above->events, (std::vector<std::string>{"click"}));
    EXPECT_TRUE(t.below->events.empty());

    // Changing the sibling order alone, with no widget moved, hands the same point to the other
    // widget.
    t.below->gameObject().setAsLastSibling();
    t.h.click({520, 500});
    EXPECT_EQ(t.below->events, (std::vector<std::string>{"click"}));

    t.below->gameObject().setActive(false);
    t.h.click({520, 500});
    EXPECT_EQ(t.above->events.size(), 2u) << "an inactive widget lets the pointer through";

    t.h.click({100, 100});
    EXPECT_EQ(t.above->events.size(), 2u) << "nothing is hit outside every rectangle";
}

TEST(Input, EventsBubbleUpToTheFirstAncestorWithAHandler) {
    Table t;
    // The label has an image but no handler, and lies in the middle of its 200 by 200 parent, so
    // the click has to climb one level.
    GameObject* label = makeWidget(&t.above->gameObject(), "label", {100, 100}, {50, 50});
    label->transform().setFixed({0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    t.h.click(label->transform().position().xy());
    EXPECT_EQ(t.above->events, (std::vector<std::string>{"click"}));
}

TEST(Input, MovesPastTheThresholdBecomeADragAndTheClickStillFollowsOnTheSameWidget) {
    Table t;
    EventSystem& input = t.h.runtime().input();
    input.pointerPress(0, {600, 500});
    input.pointerMove(0, {605, 500}); // under the threshold
    // This is 20 from the press, where the earlier move was 5. It gives both "begin" and the first
    // "drag".
    input.pointerMove(0, {620, 500});
    input.pointerMove(0, {650, 520});
    input.pointerRelease(0, {650, 520});
    t.h.frames(1);
    // On release the click comes before the end of the drag, so a handler for both sees "click"
    // while the drag is still open.
    EXPECT_EQ(t.above->events, (std::vector<std::string>{"begin", "drag", "drag", "click", "end"}));
    // The delta counts from the previous move, not from the press: (650, 520) - (620, 500) = (30,
    // 20).
    EXPECT_EQ(t.above->lastDelta, (Vector2{30, 20}));
}

TEST(Input, ButtonsClickOnlyWhenInteractable) {
    Harness h;
    Button* button = nullptr;
    int clicks = 0;
    h.loadScene("s", [&](Scene& s) {
        GameObject* o = s.createRoot("button");
        o->transform().setFixed({0, 0}, {0.5f, 0.5f}, {300, 300}, {100, 60});
        o->addComponent<Image>();
        button = o->addComponent<Button>();
        button->onClick().addListener([&] { ++clicks; });
    });
    h.click({300, 300});
    button->setInteractable(false);
    h.click({300, 300});
    // The first click counted; the second, at the same point, came after the button was disabled.
    EXPECT_EQ(clicks, 1);
}

TEST(Input, KeysAreDownForOneFrame) {
    Harness h;
    h.key(KeyCode::A);
    EXPECT_TRUE(h.runtime().input().getKeyDown(KeyCode::A));
    h.frames(1);
    EXPECT_FALSE(h.runtime().input().getKeyDown(KeyCode::A));
    EXPECT_EQ(keyCodeFromName("Escape"), KeyCode::Escape);
    // An unknown name gives None rather than an error.
    EXPECT_EQ(keyCodeFromName("nonsense"), KeyCode::None);
}

TEST(Input, KeyNamesWithModifiers) {
    struct Case {
        const char* name;
        std::optional<KeyStroke> stroke;
        const char* canonical;
    };
    // Accepted names ignore case and the order of modifiers, and take aliases such as "control",
    // "return" and "esc". Refused are names without a key, with an empty part, with a repeated or
    // unknown modifier, or with the modifier after the key.
    const Case cases[] = {
        {"ctrl+z", KeyStroke{KeyCode::Z, {.ctrl = true}}, "ctrl+z"},
        {"Shift+Ctrl+Z", KeyStroke{KeyCode::Z, {.ctrl = true, .shift = true}}, "ctrl+shift+z"},
        {"control+alt+left", KeyStroke{KeyCode::Left, {.ctrl = true, .alt = true}},
         "ctrl+alt+left"},
        {"return", KeyStroke{KeyCode::Enter, {}}, "enter"},
        {"esc", KeyStroke{KeyCode::Escape, {}}, "escape"},
        {"shift+tab", KeyStroke{KeyCode::Tab, {.shift = true}}, "shift+tab"},
        {"f11", KeyStroke{KeyCode::F11, {}}, "f11"},
        {"ctrl", std::nullopt, ""},
        {"ctrl+", std::nullopt, ""},
        {"+z", std::nullopt, ""},
        {"ctrl+ctrl+z", std::nullopt, ""},
        {"hyper+z", std::nullopt, ""},
        {"z+ctrl", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // Puts the name into failure messages, since all the cases share the same assertions.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyStrokeFromName(c.name), c.stroke);
        if (c.stroke) {
            // Writing a stroke gives one fixed spelling: "Shift+Ctrl+Z" comes back as
            // "ctrl+shift+z".
            EXPECT_EQ(keyStrokeName(*c.stroke), c.canonical);
        }
    }
    // Every named key reads back as itself.
    for (std::string_view name : keyCodeNames())
        EXPECT_EQ(keyCodeName(keyCodeFromName(name)), name);
}

TEST(Input, AKeyIsDownOnlyWithTheModifiersItWasPressedWith) {
    Harness h;
    h.runtime().input().keyPress(KeyCode::Z, {.ctrl = true});
    h.frames(1);
    const EventSystem& input = h.runtime().input();
    EXPECT_TRUE(input.getKeyDown(KeyCode::Z, {.ctrl = true}));
    // Modifiers must match exactly: asking with none fails, and so does asking with shift added to
    // the ctrl that was held.
    EXPECT_FALSE(input.getKeyDown(KeyCode::Z));
    EXPECT_FALSE(input.getKeyDown(KeyCode::Z, {.ctrl = true, .shift = true}));
    EXPECT_EQ(input.keysDown(), (std::vector<KeyStroke>{{KeyCode::Z, {.ctrl = true}}}));
}
