/*
 * Exercises toggles, events, clip animation and grid layout from the outside: set up, act, then
 * compare what was recorded. The widgets are built inside a scene callback and keep raw pointers
 * for the test body, which stay good while the scene is loaded. Animation and layout take effect
 * as the Harness runs frames, so their checks come after frames() or seconds(); toggles and plain
 * events answer at once.
 */
#include "platform/Animator.h"
#include "platform/Harness.h"
#include "platform/TableLayout.h"
#include "platform/Toggle.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Widgets, ToggleGroupsAreExclusiveAndNotifyOnlyWhenAsked) {
    // Declared before the harness so that it is destroyed after it: the listeners below hold a
    // reference to this vector.
    std::vector<std::string> changes;
    Harness h;
    std::vector<Toggle*> toggles;
    h.loadScene("s", [&](Scene& s) {
        GameObject* root = s.createRoot("group");
        auto* group = root->addComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            auto* t = root->addChild("t" + std::to_string(i))->addComponent<Toggle>();
            t->setGroup(group);
            // The index is captured by value, since the loop variable is gone by the time a toggle
            // changes.
            t->onValueChanged().addListener([&changes, i](bool on) {
                changes.push_back(std::to_string(i) + (on ? "+" : "-"));
            });
            toggles.push_back(t);
        }
    });
    toggles[0]->setIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    toggles[1]->click();
    // The group switches the old toggle off before the new one reports on, and both changes
    // notify.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_FALSE(toggles[0]->isOn());
    changes.clear();
    toggles[1]->click(); // the last one on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(changes.empty());
    toggles[2]->setInteractable(false);
    EXPECT_FALSE(toggles[2]->click());
}

TEST(Widgets, EventListenersAreRemovedByTheirId) {
    Event<int> event;
    int sum = 0;
    ListenerId first = event.addListener([&](int v) { sum += v; });
    event.addListener([&](int v) { sum += 10 * v; });
    event.invoke(1);
    event.removeListener(first);
    event.invoke(1);
    event.removeAllListeners();
    event.invoke(1);
    // The first invoke adds 1 + 10, the second only 10 because the first listener is gone, and the
    // third nothing: 21.
    EXPECT_EQ(sum, 21);
}

TEST(Widgets, AnimatorTriggersPlayClipsAndFireEvents) {
    std::vector<std::string> events;
    Harness h;
    Animator* animator = nullptr;
    h.loadScene("s", [&](Scene& s) {
        animator = s.createRoot("window")->addComponent<Animator>();
        AnimationClip appear;
        appear.duration = 0.2f;
        // The time passed in is a fraction of the clip, not seconds: the 0.2 second clip ends at
        // scale 1. The event position below uses the same measure, so 1.0 is the end.
        appear.apply = [](GameObject& o, float t) { o.transform().setLocalScale({t, t, 1}); };
        appear.events = {{1.0f, "shown"}};
        animator->addClip("Appear", appear);
        animator->animationEvent().addListener([&](const std::string& e) { events.push_back(e); });
    });
    animator->setTrigger("Appear");
    h.frames(1);
    EXPECT_EQ(animator->currentClip(), "Appear");
    // Longer than the clip, so it must stop on its exact last pose and fire its end event once.
    h.seconds(0.3);
    EXPECT_FLOAT_EQ(animator->gameObject().transform().localScale().x, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"shown"}));
    EXPECT_FALSE(animator->isPlaying());
    animator->setTrigger("Unknown");
    h.frames(1);
    // A trigger without a clip is still remembered by name.
    EXPECT_EQ(animator->lastTrigger(), "Unknown");
}

TEST(Widgets, TableLayoutFillsRowsFromItsStartCorner) {
    Harness h;
    GameObject* grid = nullptr;
    h.loadScene("s", [&](Scene& s) {
        grid = s.createRoot("grid");
        grid->transform().setFixed({0, 0}, {0, 0}, {0, 0}, {300, 200});
        auto* layout = grid->addComponent<TableLayout>();
        layout->cellSize = {100, 100};
        layout->columns = 3;
        layout->startCorner = Corner::UpperLeft;
        for (int i = 0; i < 4; ++i)
            grid->addChild("cell" + std::to_string(i));
    });
    h.frames(1);
    // Positions are cell centres with y pointing up. In a grid 200 high the top row is centred at
    // 200 - 50 = 150; the fourth cell finds its row of three full and wraps to x 50, y 50.
    EXPECT_EQ(grid->child(0)->transform().position().xy(), (Vector2{50, 150}));
    EXPECT_EQ(grid->child(2)->transform().position().xy(), (Vector2{250, 150}));
    EXPECT_EQ(grid->child(3)->transform().position().xy(), (Vector2{50, 50}));
}
