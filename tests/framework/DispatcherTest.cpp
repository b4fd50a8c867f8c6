/*
 * Checks how work from other threads reaches the main thread. An action given to the queue runs at
 * once when the caller is on the attached thread; otherwise it waits until that thread drains the
 * queue. The queue tests build their own MainThreadQueue and attach it before draining, while the
 * last test uses the static Dispatcher, whose single live slot is shared by the process and has to
 * be released again.
 */
#include "framework/Dispatcher.h"

#include "framework/MainThreadQueue.h"
#include "platform/Log.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Oskel;

namespace {

// Joining before returning means that whatever the worker queued is already in the queue when the
// caller goes on, so the checks that follow do not depend on timing.
void runOnWorker(const std::function<void()>& work) {
    std::thread worker(work);
    worker.join();
}

TEST(MainThreadQueue, BeforeAttachmentEveryActionWaitsForTheFirstDrain) {
    MainThreadQueue queue;
    int runs = 0;
    // No thread counts as the main one before attachment, not even the one that built the queue,
    // so the action waits although it was queued from here.
    queue.invokeAsync([&] { ++runs; });
    EXPECT_FALSE(queue.isMainThread());
    EXPECT_EQ(runs, 0);

    queue.attachToCurrentThread();
    queue.drain();
    EXPECT_EQ(runs, 1);
}

TEST(MainThreadQueue, RunsAtOnceOnTheMainThreadAndInOrderAtTheNextDrainFromOthers) {
    MainThreadQueue queue;
    queue.attachToCurrentThread();
    std::vector<std::string> order;

    queue.invokeAsync([&] { order.push_back("main"); });
    EXPECT_EQ(order, std::vector<std::string>{"main"});

    runOnWorker([&] {
        EXPECT_FALSE(queue.isMainThread());
        queue.invokeAsync([&] { order.push_back("first"); });
        queue.invokeAsync([&] {
            order.push_back("second");
            // On the main thread during the drain: runs at once, inside this action.
            queue.invokeAsync([&] { order.push_back("nested"); });
            order.push_back("second done");
        });
    });
    // Only "main" has run so far; the two actions from the worker are still waiting.
    EXPECT_EQ(order.size(), 1u);
    EXPECT_EQ(queue.pendingCount(), 2u);

    queue.drain();
    // "nested" comes before "second done" because a call made on the main thread does not go to
    // the back of the queue, even while a drain is running.
    EXPECT_EQ(order,
              (std::vector<std::string>{"main", "first", "second", "nested", "second done"}));
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(MainThreadQueue, ActionsQueuedByManyThreadsKeepEachThreadsOrder) {
    MainThreadQueue queue;
    queue.attachToCurrentThread();
    constexpr int threads = 4;
    constexpr int perThread = 2000;
    std::vector<std::vector<int>> seen(threads);
    std::atomic<int> finished{0};

    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            // The workers only queue. The `push_back` calls run inside `drain()` on this thread,
            // so the vectors in `seen` need no lock.
            for (int i = 0; i < perThread; ++i)
                queue.invokeAsync([&seen, t, i] { seen[t].push_back(i); });
            ++finished;
        });
    // Drain while the workers are still queueing, as the frame loop would.
    while (finished < threads)
        queue.drain();
    for (std::thread& worker : workers)
        worker.join();
    // A worker can queue its last actions and raise `finished` after the loop's last drain has
    // ended. Without this drain those actions could be missing from the counts below.
    queue.drain();

    for (int t = 0; t < threads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(perThread));
        for (int i = 0; i < perThread; ++i)
            ASSERT_EQ(seen[t][i], i);
    }
}

TEST(MainThreadQueue, AFailingActionLeavesTheRestForTheNextDrainAheadOfNewerOnes) {
    MainThreadQueue queue;
    queue.attachToCurrentThread();
    std::vector<std::string> order;
    runOnWorker([&] {
        queue.invokeAsync([&] { order.push_back("a"); });
        queue.invokeAsync([] { throw std::runtime_error("action failed"); });
        queue.invokeAsync([&] { order.push_back("c"); });
    });
    // The exception leaves `drain()` with "c" still queued. The failing action itself is gone, or
    // the next drain would throw again.
    EXPECT_THROW(queue.drain(), std::runtime_error);
    EXPECT_EQ(order, std::vector<std::string>{"a"});

    // "d" is queued after the failure and must come behind the leftover "c".
    runOnWorker([&] { queue.invokeAsync([&] { order.push_back("d"); }); });
    queue.drain();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "d"}));
}

TEST(MainThreadQueue, DrainOffTheMainThreadRunsNothing) {
    MainThreadQueue queue;
    queue.attachToCurrentThread();
    int runs = 0;
    Engine::ScopedLogCapture log;
    runOnWorker([&] {
        queue.invokeAsync([&] { ++runs; });
        // A drain from the wrong thread logs an error and leaves the action queued, which is why
        // the later drain on the main thread still finds it.
        queue.drain();
    });
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(log.contains(Engine::LogLevel::Error,
                             "Dispatcher: the queue can only be run on the main thread"));
    queue.drain();
    EXPECT_EQ(runs, 1);
}

TEST(Dispatcher, TheFirstDispatcherToWakeIsLiveAndItsThreadIsTheMainThread) {
    // The two ints serve only as distinct addresses that tell one owner from another; their values
    // are not used.
    int first = 0, second = 0;
    ASSERT_TRUE(Dispatcher::Attach(&first));
    EXPECT_FALSE(Dispatcher::Attach(&second)); // destroys its own object
    EXPECT_TRUE(Dispatcher::instanceExists());
    EXPECT_TRUE(Dispatcher::isMainThread());

    std::vector<int> order;
    runOnWorker([&] {
        EXPECT_FALSE(Dispatcher::isMainThread());
        Dispatcher::InvokeAsync([&] { order.push_back(1); });
        Dispatcher::InvokeAsync([&] { order.push_back(2); });
    });
    EXPECT_TRUE(order.empty());
    Dispatcher::ProcessQueue();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    Dispatcher::Detach(&second); // not the live one: no effect
    EXPECT_TRUE(Dispatcher::instanceExists());
    // Detaching the live owner frees the slot, so `second`, refused earlier, can now attach. It is
    // detached in turn so that no live dispatcher is left pointing at a local of this test.
    Dispatcher::Detach(&first);
    EXPECT_FALSE(Dispatcher::instanceExists());
    EXPECT_TRUE(Dispatcher::Attach(&second));
    Dispatcher::Detach(&second);
}

} // namespace
