/*
 * Drives scene loading and template instantiation through a Harness, which supplies the runtime,
 * the frames and the captured log. A scene is registered as a name with a callback that fills it,
 * and loading by that name runs the callback. The tests then look at which objects survived, which
 * loads were announced and when components woke.
 */
#include "platform/Harness.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Scenes, SingleLoadReplacesScenesButKeepsDontDestroyOnLoadObjects) {
    Harness h;
    SceneManager& scenes = h.runtime().scenes();
    std::vector<std::string> loaded;
    scenes.sceneLoaded().addListener([&](Scene& s) { loaded.push_back(s.name()); });
    GameObject* keeper = nullptr;
    GameObject* local = nullptr;
    scenes.registerScene("logo", [&](Scene& s) {
        keeper = s.createRoot("managers");
        local = s.createRoot("logo");
    });
    scenes.registerScene("game", [](Scene& s) { s.createRoot("table"); });
    scenes.loadScene("logo");
    GameObject::dontDestroyOnLoad(keeper);
    // The later checks need handles because the load destroys local and leaves its raw pointer
    // dangling; a handle to a destroyed object tests false.
    Handle<GameObject> keptHandle(keeper), localHandle(local);

    struct Loader : Component {
        void update() override {
            // The loader sits on the kept object and so outlives the load; the flag limits it to
            // one request.
            if (!done)
                Runtime::current()->scenes().loadScene("game");
            done = true;
        }
        bool done = false;
    };
    keeper->addComponent<Loader>();
    h.frames(1);
    EXPECT_EQ(scenes.activeScene()->name(), "game") << "a load asked for in a frame ends it";
    EXPECT_TRUE(keptHandle);
    EXPECT_FALSE(localHandle);
    EXPECT_EQ(loaded, (std::vector<std::string>{"logo", "game"}));

    scenes.loadScene("game", LoadSceneMode::Additive);
    EXPECT_EQ(scenes.scenesInDrawingOrder().size(), 3u); // two games and the kept objects
}

TEST(Scenes, UnknownScenesAreLoggedAndIgnored) {
    Harness h;
    h.runtime().scenes().loadScene("nowhere");
    EXPECT_TRUE(h.log().containsFragment("'nowhere'"));
    EXPECT_EQ(h.runtime().scenes().activeScene(), nullptr);
}

TEST(Scenes, TemplatesWakeOnlyOnceComplete) {
    Harness h;
    h.loadScene("s", [](Scene& s) { s.createRoot("root"); });
    struct Check : Component {
        bool sawChild = false;
        // The child is added after this component, so finding it here shows that awake waits for
        // the template callback to finish.
        void awake() override { sawChild = gameObject().findChild("part") != nullptr; }
    };
    Check* check = nullptr;
    GameObject* made = h.runtime().instantiate(
        [&](GameObject& o) {
            check = o.addComponent<Check>();
            o.addChild("part");
        },
        "made", h.runtime().findObject("root"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(check->sawChild);
    EXPECT_EQ(made->parent()->name(), "root");
}
