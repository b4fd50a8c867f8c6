// The stand-in device service: what it keeps survives the process in its file, a damaged file
// is kept aside and the service starts empty, and the launch's cancel-all hands over what came
// due before it clears the list.

#include "platform/Harness.h"
#include "platform/StandInLocalNotifications.h"
#include "platform/WallClock.h"
#include "tests/framework/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::StandInLocalNotifications;
using Engine::WallClock::LocalTime;

// The parse result is dereferenced without a check, so the text must be a valid moment in the form
// 2026-03-02T12:00:00.
LocalTime at(const char* text) {
    return *Engine::WallClock::parse(text);
}

const Engine::LocalNotificationChannel kChannel{"comeback_channel_id", "Come back", "Reminders", 3};

// Lists the files set aside as damaged, found by the start of their name because what follows
// "corrupt-" varies. An empty list means that the service accepted its file.
std::vector<fs::path> keptAside(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("notifications.json.corrupt-", 0) == 0)
            files.push_back(entry.path());
    return files;
}

TEST(LocalNotificationService, WhatIsPendingOutlivesTheProcessInAnOwnerOnlyFile) {
    CardoraTest::TempFolder data;
    // Declared outside the block because the identifier is compared again after the first service
    // is gone. The end of the block destroys that service and stands for the end of the process.
    int kept = 0;
    {
        auto service = StandInLocalNotifications::open(data.path());
        service->registerChannel(kChannel);
        const int first =
            service->sendNotification("A", "one", at("2026-03-02T12:00:00"), "comeback_channel_id");
        kept =
            service->sendNotification("B", "two", at("2026-03-01T18:00:00"), "comeback_channel_id");
        EXPECT_NE(first, kept);
        service->cancelNotification(first);
        service->cancelNotification(9999); // not pending: nothing happens
    }
    const fs::path file = data.path() / "notifications.json";
    // The permissions must equal read and write for the owner exactly; a further bit for group or
    // others fails the check.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // From here on everything comes from the file: the one notification left after the cancel,
    // with all its fields, and the channel, which has to survive too since a send needs a
    // registered one.
    auto reopened = StandInLocalNotifications::open(data.path());
    ASSERT_EQ(reopened->pending().size(), 1u);
    const Engine::LocalNotification& left = reopened->pending()[0];
    EXPECT_EQ(left.id, kept);
    EXPECT_EQ(left.channel, "comeback_channel_id");
    EXPECT_EQ(Engine::WallClock::format(left.fireTime), "2026-03-01T18:00:00");
    EXPECT_EQ(left.title, "B");
    EXPECT_EQ(left.text, "two");
    ASSERT_NE(reopened->channel("comeback_channel_id"), nullptr);
    EXPECT_EQ(reopened->channel("comeback_channel_id")->importance, 3);
    // Identifiers keep growing across processes.
    EXPECT_GT(
        reopened->sendNotification("C", "three", at("2026-03-03T00:00:00"), "comeback_channel_id"),
        kept);
    EXPECT_TRUE(keptAside(data.path()).empty());
}

TEST(LocalNotificationService, ASendOnAChannelNeverRegisteredIsRefused) {
    CardoraTest::TempFolder data;
    Engine::ScopedLogCapture log;
    auto service = StandInLocalNotifications::open(data.path());
    // A refused send returns NoIdentifier, keeps nothing pending and logs the channel's name, so a
    // caller can tell it from a real identifier.
    EXPECT_EQ(service->sendNotification("A", "one", at("2026-03-02T12:00:00"), "elsewhere"),
              StandInLocalNotifications::NoIdentifier);
    EXPECT_TRUE(service->pending().empty());
    EXPECT_TRUE(log.containsFragment("no channel \"elsewhere\""));
}

TEST(LocalNotificationService, ADamagedFileIsKeptAsideAndTheServiceStartsEmpty) {
    // The damage ranges from broken JSON to well-formed entries with one bad field: 30 February
    // has the right form but is no date, and "1" is a text where a number belongs. One bad entry
    // condemns the whole file; the service doesn't keep the readable rest.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{\"nextId\":2,\"channels\":[],\"sch"},
        {"not an object", "[1,2,3]"},
        {"no list", R"({"nextId":2,"channels":[]})"},
        {"a bad fire time",
         R"({"nextId":2,"channels":[],"scheduled":[{"id":1,"channel":"c","at":"2026-02-30T00:00:00","title":"t","text":"x"}]})"},
        {"an identifier of the wrong kind",
         R"({"nextId":2,"channels":[],"scheduled":[{"id":"1","channel":"c","at":"2026-03-01T00:00:00","title":"t","text":"x"}]})"},
        {"a folder", ""},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        CardoraTest::TempFolder data;
        const fs::path file = data.path() / "notifications.json";
        // A folder in the place of the file takes the same path: it is moved aside under the new
        // name. It has no content to compare, which is why its text is empty and the comparison
        // below is skipped.
        if (std::string(what) == "a folder")
            fs::create_directory(file);
        else
            CardoraTest::writeFile(file, text);
        Engine::ScopedLogCapture log;

        auto service = StandInLocalNotifications::open(data.path());
        EXPECT_TRUE(service->pending().empty());
        EXPECT_TRUE(log.containsFragment("the unreadable file was kept as"));
        const std::vector<fs::path> aside = keptAside(data.path());
        // Stops this test if nothing was kept aside, since aside[0] is read next.
        ASSERT_EQ(aside.size(), 1u);
        if (!text.empty()) {
            EXPECT_EQ(CardoraTest::readFile(aside[0]), text);
        }

        // The service goes on with a fresh file of its own.
        service->registerChannel(kChannel);
        // The identifier is 1 even where the damaged file said "nextId":2, so nothing of that file
        // is taken over, not even its numbering.
        EXPECT_EQ(
            service->sendNotification("A", "one", at("2026-03-02T12:00:00"), "comeback_channel_id"),
            1);
        ASSERT_TRUE(fs::is_regular_file(file));
        // Opening the folder a second time shows that the new file can be read back and that the
        // damaged one no longer stands in its way.
        EXPECT_EQ(StandInLocalNotifications::open(data.path())->pending().size(), 1u);
    }
}

TEST(LocalNotificationService, CancelAllHandsOverWhatCameDueEarliestFirstThenClearsEverything) {
    Engine::Harness harness; // the clock advances with its frames
    CardoraTest::TempFolder data;
    // No frame runs in this test, so the clock stays at 12:00:00 from the sends to the cancel.
    // That makes the one-second distance of "future" reliable.
    Engine::WallClock::set(at("2026-03-05T12:00:00"));
    auto service = StandInLocalNotifications::open(data.path());
    service->registerChannel(kChannel);
    // The sends are deliberately out of time order, so the order in which they are handed over
    // can't simply be the order of sending.
    service->sendNotification("later", "", at("2026-03-05T11:00:00"), "comeback_channel_id");
    service->sendNotification("future", "", at("2026-03-05T12:00:01"), "comeback_channel_id");
    service->sendNotification("earlier", "", at("2026-03-01T08:00:00"), "comeback_channel_id");
    service->sendNotification("now", "", at("2026-03-05T12:00:00"), "comeback_channel_id");

    std::vector<std::string> handed;
    service->setDueHandler(
        [&](const Engine::LocalNotification& due) { handed.push_back(due.title); });
    // The handler has to be set before this call, as the list is empty afterwards and nothing due
    // could be handed over any more.
    service->cancelAllNotifications();
    Engine::WallClock::reset();

    // A notification due exactly at the current moment counts as due, so "now" is handed over
    // last, after 1 March 08:00 and 5 March 11:00. "future", one second ahead, is dropped without
    // reaching the handler.
    EXPECT_EQ(handed, (std::vector<std::string>{"earlier", "later", "now"}));
    EXPECT_TRUE(service->pending().empty());
    // A fresh service on the same folder finds nothing either, so the clearing has reached the
    // file and the next launch won't show these again.
    EXPECT_TRUE(StandInLocalNotifications::open(data.path())->pending().empty());
}

} // namespace
