/*
 * Queues work on Oskel::Dispatcher from worker threads and steps a headless engine to see in which
 * frame it runs. The queue is reached through static calls, while a DispatcherComponent in the
 * scene drains it during updates. The threaded tests join their worker before stepping, which
 * fixes the queue's content and keeps the captured variables free of data races.
 */
#include "framework/DispatcherComponent.h"

#include "framework/Dispatcher.h"
#include "platform/Harness.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(DispatcherComponent, RunsWorkFromOtherThreadsInTheNextUpdate) {
    Engine::Harness h;
    h.loadScene("logo", [](Engine::Scene& scene) {
        scene.createRoot("Dispatcher")->addComponent<Oskel::DispatcherComponent>();
    });
    ASSERT_TRUE(Oskel::Dispatcher::isMainThread());

    std::vector<int> order;
    std::thread worker([&] {
        Oskel::Dispatcher::InvokeAsync([&] { order.push_back(1); });
        Oskel::Dispatcher::InvokeAsync([&] { order.push_back(2); });
    });
    worker.join();
    // Still empty after the join: InvokeAsync just queues, and the actions wait for a frame.
    EXPECT_TRUE(order.empty());
    h.frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(DispatcherComponent, ASecondDispatcherRemovesItselfAndTheFirstStaysLive) {
    Engine::Harness h;
    Oskel::DispatcherComponent* first = nullptr;
    h.loadScene("logo", [&](Engine::Scene& scene) {
        first = scene.createRoot("First")->addComponent<Oskel::DispatcherComponent>();
        // The second component wakes while the first is live, so it has to give way and leave its
        // game object behind.
        scene.createRoot("Second")->addComponent<Oskel::DispatcherComponent>();
    });
    h.frames(1);
    EXPECT_TRUE(first->isLive());
    EXPECT_EQ(h.runtime().findObjectsOfType<Oskel::DispatcherComponent>().size(), 1u);
    EXPECT_NE(h.runtime().findObject("Second"), nullptr) << "only the component goes";
}

TEST(DispatcherComponent, AFailingActionIsLoggedAndTheRestRunsInTheNextFrame) {
    Engine::Harness h;
    h.loadScene("logo", [](Engine::Scene& scene) {
        scene.createRoot("Dispatcher")->addComponent<Oskel::DispatcherComponent>();
    });
    Engine::Log::setEchoToStderr(false);
    int later = 0;
    std::thread worker([&] {
        Oskel::Dispatcher::InvokeAsync([] { throw std::runtime_error("network down"); });
        Oskel::Dispatcher::InvokeAsync([&] { ++later; });
    });
    worker.join();
    h.frames(1);
    EXPECT_TRUE(h.log().containsFragment("network down"));
    // The exception ends this frame's run, so the action queued behind it has not run yet; it
    // stays queued and runs in the next frame.
    EXPECT_EQ(later, 0);
    h.frames(1);
    EXPECT_EQ(later, 1);
    Engine::Log::setEchoToStderr(true);
}

TEST(DispatcherComponent, LetsGoWhenDestroyed) {
    {
        Engine::Harness h;
        h.loadScene("logo", [](Engine::Scene& scene) {
            scene.createRoot("Dispatcher")->addComponent<Oskel::DispatcherComponent>();
        });
        EXPECT_TRUE(Oskel::Dispatcher::instanceExists());
    }
    // The harness has been destroyed with its scene, so the static instance must be cleared, or
    // later code would reach a dead component.
    EXPECT_FALSE(Oskel::Dispatcher::instanceExists());
}

} // namespace
