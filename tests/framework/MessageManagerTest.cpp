/*
 * Checks the notification bus: observers are registered under an ID, and a post calls those
 * registered under exactly that ID in the order they were added. Registrations are identified by
 * owner and handler, so a freshly built observer can remove an earlier one. A post works from the
 * registrations it started with, yet skips an observer whose tracked owner has died meanwhile. The
 * log lines are checked too, since they show whether a post found any observers.
 */
#include "framework/MessageManager.h"

#include "framework/MessageIds.h"
#include "platform/Log.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Oskel;
using Engine::LogLevel;

namespace {

// Records every delivery it receives, by its own name.
struct Probe {
    // Not owned. Probes given the same list show in it the order of calls across observers.
    std::vector<std::string>* calls;
    std::string name;
    void OnMessage(const Message&) { calls->push_back(name); }
    void OnOther(const Message&) { calls->push_back(name + ":other"); }
    // Builds a new observer on each call. That is enough for removal, because the bus compares the
    // owner and the bound method, not the observer object.
    MessageObserver observer() { return MessageObserver::Bind(this, &Probe::OnMessage); }
};

constexpr std::string_view Id = "Test.Event";

std::vector<std::string> texts(const std::vector<Engine::LogLine>& lines) {
    std::vector<std::string> result;
    for (const Engine::LogLine& line : lines)
        result.push_back(line.text);
    return result;
}

// GoogleTest builds a new fixture for each test, so registrations and recorded calls do not carry
// over from one test to the next.
class MessageManagerTest : public ::testing::Test {
protected:
    MessageManager bus;
    std::vector<std::string> calls;
    Probe a{&calls, "A"};
    Probe b{&calls, "B"};
};

TEST_F(MessageManagerTest, PostWithoutObserversWritesOnlyThePostingLine) {
    Engine::ScopedLogCapture log;
    bus.PostNotification(Id);
    // "Notification posted!" is written only when the ID has observers, so its absence here shows
    // that nothing was delivered.
    EXPECT_EQ(texts(log.take()),
              std::vector<std::string>{"MessageManager:Posting Notification [Test.Event]"});
}

TEST_F(MessageManagerTest, DeliversInRegistrationOrderOnceEachAndOnlyForTheExactId) {
    bus.AddObserver(Id, a.observer());
    bus.AddObserver(Id, b.observer());
    Engine::ScopedLogCapture log;
    bus.PostNotification(Id);
    // Differs from `Id` in letter case alone, which is enough to reach nobody: the log gets a
    // posting line with no "posted" line after it.
    bus.PostNotification("test.event");
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(texts(log.take()),
              (std::vector<std::string>{"MessageManager:Posting Notification [Test.Event]",
                                        "MessageManager:Notification posted!",
                                        "MessageManager:Posting Notification [test.event]"}));
}

TEST_F(MessageManagerTest, DuplicateRegistrationRunsTwiceAndOneRemovalLeavesOne) {
    bus.AddObserver(Id, a.observer());
    bus.AddObserver(Id, a.observer());
    bus.PostNotification(Id);
    EXPECT_EQ(calls.size(), 2u);

    calls.clear();
    // Takes away one of the two equal registrations, not both.
    bus.RemoveObserver(Id, a.observer());
    bus.PostNotification(Id);
    EXPECT_EQ(calls, std::vector<std::string>{"A"});
}

TEST_F(MessageManagerTest, RemovalMatchesOwnerAndHandlerOnly) {
    bus.AddObserver(Id, a.observer());
    // An observer made from a function is known by its owner and its name, here `b` and "named".
    bus.AddObserver(Id, MessageObserver::Make(
                            &b, "named", [this](const Message&) { calls.push_back("named"); }));

    bus.RemoveObserver(Id, b.observer());                                // other owner
    bus.RemoveObserver(Id, MessageObserver::Bind(&a, &Probe::OnOther));  // other handler
    bus.RemoveObserver(Id, MessageObserver::Make(&a, "named", nullptr)); // other owner
    bus.RemoveObserver("Other.Id", a.observer());                        // other ID
    EXPECT_EQ(bus.ObserverCount(Id), 2u);

    // Newly made observers for the same owner and handler remove the registrations.
    bus.RemoveObserver(Id, MessageObserver::Bind(&a, &Probe::OnMessage));
    // The function is not part of the comparison, so `nullptr` will do when an observer is made
    // only to remove another.
    bus.RemoveObserver(Id, MessageObserver::Make(&b, "named", nullptr));
    EXPECT_EQ(bus.ObserverCount(Id), 0u);

    Engine::ScopedLogCapture log;
    bus.PostNotification(Id);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.take().size(), 1u); // the posting line only: the entry is empty
}

TEST_F(MessageManagerTest, ChangesDuringDeliveryOnlyAffectLaterPosts) {
    // During the first post this handler removes itself and B and adds A. That post still reaches
    // B and does not reach A. The second post finds only A.
    MessageObserver removesItself = MessageObserver::Make(&calls, "self", [&](const Message&) {
        calls.push_back("self");
        // The running handler's own registration is removed here, so the bus must keep the
        // function alive until it returns.
        bus.RemoveObserver(Id, MessageObserver::Make(&calls, "self", nullptr));
        bus.RemoveObserver(Id, b.observer());
        bus.AddObserver(Id, a.observer());
    });
    bus.AddObserver(Id, removesItself);
    bus.AddObserver(Id, b.observer());

    bus.PostNotification(Id);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "B"}));

    calls.clear();
    bus.PostNotification(Id);
    EXPECT_EQ(calls, std::vector<std::string>{"A"});
}

TEST_F(MessageManagerTest, EmptyIdIsIgnoredSilently) {
    bus.AddObserver("", a.observer());
    Engine::ScopedLogCapture log;
    // An ID with no text is dropped before the posting line is written, so the log stays empty
    // even though an observer was offered for it.
    bus.PostNotification("");
    EXPECT_TRUE(log.take().empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageManagerTest, HandlersGetThePayloadAndAWeakSender) {
    struct Sender : Engine::Trackable {};
    auto sender = std::make_unique<Sender>();
    Message received;
    int level = -1;
    bus.AddObserver(Id, MessageObserver::Make(this, "read", [&](const Message& message) {
                        // This copy outlives the post, which allows the sender to be looked at
                        // after it has been destroyed.
                        received = message;
                        level = message.payload().getInt(MessageKeys::Level, 0);
                    }));

    MessageData data;
    data.setInt("level", 4);
    bus.PostNotification(Id, sender.get(), &data);
    EXPECT_EQ(level, 4);
    EXPECT_EQ(received.sender.get(), sender.get());

    sender.reset();
    // The message does not keep its sender alive. Once the sender is gone the reference reads as
    // null instead of dangling.
    EXPECT_EQ(received.sender.get(), nullptr);

    // `payload()` can be called even when nothing was passed with the post; it then acts like
    // empty data.
    bus.PostNotification(Id);
    EXPECT_EQ(level, 0); // no payload: the handler's default
}

TEST_F(MessageManagerTest, ObserverOfADestroyedOwnerIsNeverCalledAndIsDropped) {
    // Deriving from `Trackable` is what lets the bus notice that an owner has been destroyed.
    struct Owner : Engine::Trackable {
        std::vector<std::string>* calls = nullptr;
        void OnMessage(const Message&) { calls->push_back("member"); }
    };
    auto member = std::make_unique<Owner>();
    member->calls = &calls;
    auto named = std::make_unique<Owner>();
    auto destroysMember = std::make_unique<Owner>();

    bus.AddObserver(Id, MessageObserver::Make(destroysMember.get(), "first",
                                              [&](const Message&) { member.reset(); }));
    bus.AddObserver(Id, MessageObserver::Bind(member.get(), &Owner::OnMessage));
    bus.AddObserver(Id, MessageObserver::Make(named.get(), "named",
                                              [&](const Message&) { calls.push_back("named"); }));
    bus.AddObserver(Id, a.observer());

    // The first handler destroys an owner later in the same delivery; it is skipped.
    bus.PostNotification(Id);
    // `member` was alive when the post began and died in the first handler, so being alive has to
    // be checked just before each call and not once at the start.
    EXPECT_EQ(calls, (std::vector<std::string>{"named", "A"}));

    // Owners destroyed without removing their observers: neither is called, both are dropped.
    named.reset();
    destroysMember.reset();
    calls.clear();
    bus.PostNotification(Id);
    EXPECT_EQ(calls, std::vector<std::string>{"A"});
    // Only A's registration is left. The post itself cleared out the dead ones, as nobody called
    // `RemoveObserver`.
    EXPECT_EQ(bus.ObserverCount(Id), 1u);
}

TEST(MessageManagerMain, IsOneBusForTheProcess) {
    EXPECT_EQ(&MessageManager::main(), &MessageManager::main());
}

} // namespace
