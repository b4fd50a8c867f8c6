/*
 * Exercises coroutines started on a component: when they resume, which clock their waits follow,
 * and what stops them. The sample routines write to variables of the test through references, so a
 * test reads its progress from those variables after moving the harness forward. A time of -1
 * means that the routine has not resumed.
 */
#include "platform/Harness.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Host : Component {};

struct Fixture {
    Harness h;
    GameObject* object = nullptr;
    Host* host = nullptr;
    Fixture() {
        h.loadScene("s", [&](Scene& s) {
            object = s.createRoot("host");
            host = object->addComponent<Host>();
        });
    }
};

// The reference is kept across the wait, so the caller's variable must outlive the running
// routine.
Routine waitGame(float seconds, double& resumedAt) {
    co_await WaitForSeconds{seconds};
    resumedAt = Time::time();
}

Routine waitReal(float seconds, double& resumedAt) {
    co_await WaitForSecondsRealtime{seconds};
    resumedAt = Time::realtimeSinceStartup();
}

Routine steps(std::vector<int>& seen) {
    seen.push_back(1);
    co_await NextFrame{};
    seen.push_back(2);
    co_await WaitForSeconds{0.5f};
    seen.push_back(3);
}

} // namespace

TEST(Coroutines, RunAtOnceUpToTheFirstWaitThenFromTheFrameLoop) {
    Fixture f;
    std::vector<int> seen;
    CoroutineHandle handle = f.host->startCoroutine(steps(seen));
    // Nothing has advanced the harness yet: startCoroutine itself ran the body up to its first
    // wait.
    EXPECT_EQ(seen, (std::vector<int>{1}));
    f.h.frames(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_TRUE(handle.isRunning());
    // 0.6 s leaves room for the 0.5 s wait, which began only in the frame before.
    f.h.seconds(0.6);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(handle.isRunning());
}

TEST(Coroutines, GameTimeFollowsTheTimeScaleRealTimeDoesNot) {
    Fixture f;
    Time::setTimeScale(0.5f);
    double game = -1, real = -1;
    f.host->startCoroutine(waitGame(1.0f, game));
    f.host->startCoroutine(waitReal(1.0f, real));
    // At a time scale of 0.5, 61 steps take real time past one second but game time only to about
    // half of that; the second loop brings game time to one second.
    for (int i = 0; i < 61; ++i)
        f.h.runtime().runFrame(Harness::kStep);
    EXPECT_GE(real, 1.0 - 1e-6);
    EXPECT_LT(game, 0) << "only half a second of game time has passed";
    for (int i = 0; i < 61; ++i)
        f.h.runtime().runFrame(Harness::kStep);
    EXPECT_NEAR(game, 1.0, 1e-6) << "resumed in the frame that reaches one second";
    // The scale is set through a static call and not through the fixture, so it is put back for
    // the tests that follow.
    Time::setTimeScale(1);
}

TEST(Coroutines, StopByHandleAndWithTheirObject) {
    Fixture f;
    double a = -1, b = -1, c = -1;
    CoroutineHandle byHandle = f.host->startCoroutine(waitGame(0.1f, a));
    f.host->stopCoroutine(byHandle);

    f.host->startCoroutine(waitGame(0.1f, b));
    f.object->setActive(false);
    // Activating the object again must not revive the stopped routine.
    f.object->setActive(true);

    GameObject* other = f.h.runtime().scenes().activeScene()->createRoot("other");
    Host* second = other->addComponent<Host>();
    CoroutineHandle dies = second->startCoroutine(waitGame(0.1f, c));
    GameObject::destroy(other);

    // 0.5 s is well past the 0.1 s waits, so a routine that survived would have written its time.
    f.h.seconds(0.5);
    EXPECT_LT(a, 0);
    EXPECT_LT(b, 0) << "deactivation stops the object's sequences";
    EXPECT_LT(c, 0);
    EXPECT_FALSE(dies.isRunning());
    EXPECT_EQ(f.h.runtime().coroutines().runningCount(), 0u);
}

TEST(Coroutines, ConditionsEndOfFrameAndNestedSequences) {
    Fixture f;
    bool ready = false;
    std::vector<std::string> order;
    // The captures live in the lambda object, not in the coroutine, so both lambdas must stay in
    // scope until their routines finish.
    auto inner = [&]() -> Routine {
        order.push_back("inner");
        co_await WaitUntil{[&] { return ready; }};
        order.push_back("inner done");
    };
    auto outer = [&]() -> Routine {
        co_await inner();
        order.push_back("outer");
        co_await WaitForEndOfFrame{};
        order.push_back("end of frame");
    };
    f.host->startCoroutine(outer());
    f.h.frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"inner"}));
    ready = true;
    // One frame is enough for the whole chain: the condition holds, the inner routine ends, the
    // outer one resumes at once, and its end-of-frame wait is over before frames() returns.
    f.h.frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "inner done", "outer", "end of frame"}));
}

TEST(Coroutines, InactiveObjectsCannotStartSequences) {
    Fixture f;
    f.object->setActive(false);
    ScopedLogCapture log;
    double t = -1;
    CoroutineHandle handle = f.host->startCoroutine(waitGame(0.1f, t));
    // A refused start still returns a handle that can be queried, and leaves a log message.
    EXPECT_FALSE(handle.isRunning());
    EXPECT_TRUE(log.containsFragment("inactive"));
}
