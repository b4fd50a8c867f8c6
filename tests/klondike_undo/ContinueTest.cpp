// A game saved when the application goes to the background is continued by the next run of
// the application on the same data: a new Runtime with the preferences store opened afresh from
// the same file, as a new process would.

#include "TableRun.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace KlondikeUndoTest;

namespace {

class DataFolder {
public:
    DataFolder() {
        static std::atomic<int> counter{0};
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        _path = std::filesystem::temp_directory_path() /
                ("cardora-continue-" + std::to_string(::getpid()) + "-" + std::to_string(now) +
                 "-" + std::to_string(counter++));
        std::filesystem::create_directories(_path);
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    std::filesystem::path store() const { return _path / "preferences.db"; }

private:
    std::filesystem::path _path;
};

bool isOpen(const Document& state, std::string_view window) {
    for (Value name : state.root()["windows"].elements())
        if (name.asString() == window)
            return true;
    return false;
}

} // namespace

TEST(KlondikeContinue, APausedGameIsContinuedByTheNextRunOnTheSameData) {
    DataFolder data;
    const int spade7 = card(kSpade, 7), heart6 = card(kHeart, 6), clubAce = card(kClub, 1);
    std::string beforeLastMove;
    std::string saved;
    {
        TableRun run(Engine::PreferencesStore::open(data.store()));
        run.state("open klondike");
        run.state("option rule 1");
        run.state(dealLine(permutationWith(
            {{columnTop(0), spade7}, {columnTop(1), heart6}, {columnTop(3), clubAce}})));
        run.state("drag " + std::to_string(heart6) + " " + std::to_string(column(0)));
        beforeLastMove = pilesOf(run.state("stock"));
        saved = run.state("drag " + std::to_string(clubAce) + " 0");
        // The application goes to the background and is ended there: no resume, no quit.
        run.state("pause");
    }

    TableRun run(Engine::PreferencesStore::open(data.store()));
    Document opened = Document::parse(run.state("open klondike"));
    ASSERT_TRUE(isOpen(opened, "_continueLayer")) << "the saved game is offered";
    run.state("press OnClickContinueYesBtn");
    std::string continued = run.state("advance 0.5");
    EXPECT_EQ(pilesOf(continued), pilesOf(saved));
    Document continuedDoc = Document::parse(continued);
    Document savedDoc = Document::parse(saved);
    Value s = continuedDoc.root();
    Value was = savedDoc.root();
    EXPECT_EQ(s["options"]["rule"].asInt(), 1);
    EXPECT_EQ(s["moves"].asInt(), was["moves"].asInt());
    EXPECT_EQ(s["score"].asInt(), was["score"].asInt());
    EXPECT_EQ(s["undo"]["states"].asInt(), 3) << "the three moves, without the pause's snapshot";

    EXPECT_EQ(pilesOf(run.state("undo")), beforeLastMove)
        << "undo goes back to the last move made before saving";
}
