/*
 * Checks the order in which objects wake, start, update and are destroyed, and how they are found
 * and notified. Probe components write their callbacks into a shared journal, which the tests
 * compare with the expected sequence. Since loadScene wakes the scene after its builder has run,
 * and starts wait for a frame, the journal is read between these steps to pin each one down.
 */
#include "Probe.h"
#include "platform/Harness.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::Probe;
using Journal = std::vector<std::string>;

TEST(Lifecycle, SceneWakesEverythingBeforeAnyStartThenUpdates) {
    Journal journal; // outlives the harness, whose teardown still reports
    Harness h;
    h.loadScene("s", [&](Scene& s) {
        GameObject* a = s.createRoot("a");
        a->addComponent<Probe>(journal, "a");
        a->addChild("b")->addComponent<Probe>(journal, "b");
        GameObject* hidden = s.createRoot("hidden");
        hidden->addComponent<Probe>(journal, "hidden");
        hidden->setActive(false);
        EXPECT_TRUE(journal.empty()) << "nothing wakes while the scene is being built";
    });
    // Each object is woken and enabled before the walk goes on, parent before child. The hidden
    // object is absent because it was made inactive inside the builder.
    EXPECT_EQ(journal, (Journal{"a:awake", "a:enable", "b:awake", "b:enable"}));
    h.frames(2);
    // Both starts come before either update, so an update may rely on the other object having
    // started.
    EXPECT_EQ(journal, (Journal{"a:awake", "a:enable", "b:awake", "b:enable", "a:start", "b:start",
                                "a:update", "b:update"}));
}

TEST(Lifecycle, InactiveObjectWakesWhenActivatedAndStartsNextFrame) {
    Journal journal; // outlives the harness, whose teardown still reports
    Harness h;
    GameObject* hidden = nullptr;
    h.loadScene("s", [&](Scene& s) {
        hidden = s.createRoot("hidden");
        hidden->addComponent<Probe>(journal, "h");
        hidden->setActive(false);
    });
    h.frames(1);
    EXPECT_TRUE(journal.empty());
    hidden->setActive(true);
    EXPECT_EQ(journal, (Journal{"h:awake", "h:enable"}));
    hidden->setActive(false);
    // Switching off and on before the first frame adds a disable and an enable but no second
    // awake, and the pending start still runs just once.
    hidden->setActive(true);
    h.frames(1);
    EXPECT_EQ(journal,
              (Journal{"h:awake", "h:enable", "h:disable", "h:enable", "h:start", "h:update"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Journal journal; // outlives the harness, whose teardown still reports
    Harness h;
    GameObject* victim = nullptr;
    h.loadScene("s", [&](Scene& s) {
        victim = s.createRoot("victim");
        victim->addComponent<Probe>(journal, "v");
        victim->addChild("child")->addComponent<Probe>(journal, "c");
    });
    // Handles are used because the raw pointers must not be followed once the frame has ended; a
    // handle can still be tested then.
    Handle<GameObject> handle(victim);
    Handle<GameObject> child(victim->child(0));

    struct Destroyer : Component {
        GameObject* target = nullptr;
        bool sawAliveAfterDestroy = false;
        void update() override {
            if (!target)
                return;
            GameObject::destroy(target);
            // Taken in the same update that asked for the destruction, so it shows the object is
            // still reachable for the rest of the frame.
            sawAliveAfterDestroy = Handle<GameObject>(target).get() != nullptr;
            // Cleared so that a later update does not destroy the same object again.
            target = nullptr;
        }
    };
    auto* destroyer =
        h.runtime().scenes().activeScene()->createRoot("d")->addComponent<Destroyer>();
    destroyer->target = victim;
    h.frames(1);
    EXPECT_TRUE(destroyer->sawAliveAfterDestroy) << "still there until the frame ends";
    EXPECT_FALSE(handle) << "counts as none once the frame has ended";
    EXPECT_FALSE(child);
    EXPECT_EQ(h.runtime().findObject("victim"), nullptr);
    // The wake entries of both probes come first, so the journal holds at least the four entries
    // that this steps back over. The parent is torn down before its child, each disabled and then
    // destroyed.
    Journal tail(journal.end() - 4, journal.end());
    EXPECT_EQ(tail, (Journal{"v:disable", "v:destroy", "c:disable", "c:destroy"}));
}

TEST(Lifecycle, ApplicationNotificationsReachActiveComponents) {
    Journal journal; // outlives the harness, whose teardown still reports
    Harness h;
    h.loadScene("s", [&](Scene& s) {
        s.createRoot("on")->addComponent<Probe>(journal, "on");
        GameObject* off = s.createRoot("off");
        off->addComponent<Probe>(journal, "off");
        off->setActive(false);
    });
    // Drops the wake entries so that only the notifications are compared.
    journal.clear();
    h.runtime().notifyPause(true);
    h.runtime().notifyPause(false);
    EXPECT_EQ(journal, (Journal{"on:pause", "on:resume"}));
}

TEST(Lifecycle, ComponentsAreFoundByTypeAlsoAmongAncestors) {
    Journal journal; // outlives the harness, whose teardown still reports
    Harness h;
    GameObject* leaf = nullptr;
    h.loadScene("s", [&](Scene& s) {
        GameObject* root = s.createRoot("root");
        root->addComponent<Probe>(journal, "root");
        leaf = root->addChild("mid")->addChild("leaf");
    });
    EXPECT_EQ(leaf->getComponent<Probe>(), nullptr);
    // An assertion that ends the test on failure, because the next line dereferences the result.
    // The search passes "mid", which has no Probe, and reaches the root.
    ASSERT_NE(leaf->getComponentInParent<Probe>(), nullptr);
    EXPECT_EQ(&leaf->getComponentInParent<Probe>()->gameObject(), leaf->parent()->parent());
    EXPECT_EQ(h.runtime().findObject("leaf"), leaf);
    // The slash separates levels, and the path starts below the object that is asked.
    EXPECT_EQ(leaf->parent()->parent()->findChild("mid/leaf"), leaf);
}

TEST(Lifecycle, DestroyDuringASceneWakeWaitsForTheWakeToEnd) {
    // A duplicate singleton destroys itself while the scene is still waking; the walk must
    // not touch freed objects, and the object is gone once loading is over.
    struct SelfDestroying : Component {
        void awake() override { GameObject::destroy(&gameObject()); }
    };
    // Declared before the harness so that it is destroyed after it; probes still write to it
    // during teardown.
    Journal journal;
    Harness h;
    h.loadScene("s", [&](Scene& s) {
        GameObject* doomed = s.createRoot("doomed");
        doomed->addComponent<SelfDestroying>();
        doomed->addChild("child")->addComponent<Probe>(journal, "child");
        s.createRoot("after")->addComponent<Probe>(journal, "after");
    });
    EXPECT_EQ(h.runtime().findObject("doomed"), nullptr);
    EXPECT_NE(h.runtime().findObject("after"), nullptr);
    // The child's destruction is the last entry, later than the waking of "after", so destroying
    // "doomed" did not cut the walk short.
    EXPECT_EQ(journal.back(), "child:destroy");
}
