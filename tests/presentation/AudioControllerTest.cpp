/*
 * Drives the audio controller inside a harness scene and compares the clip names that reach the
 * silent sound backend. Audio builds the scene and its played() hands over the record and empties
 * it, so an expectation covers just what came since the previous call. Time passes only where a
 * test advances the harness, which is how the series of foundation sounds is made to climb or
 * start over.
 */
#include "presentation/AudioController.h"

#include "platform/Harness.h"
#include "platform/Runtime.h"

#include <gtest/gtest.h>

using namespace Cardora::Controller;
using AudioType = AudioController::AudioType;

namespace {

struct Audio {
    Engine::Harness h;
    AudioController* audio = nullptr;
    explicit Audio(int aceClips = 8) {
        h.loadScene("audio", [&](Engine::Scene& scene) {
            Engine::GameObject* root = scene.createRoot("Audio");
            audio = root->addComponent<AudioController>();
            audio->_mainSource = root->addComponent<Engine::AudioSource>();
            audio->_buttonClickSource = root->addComponent<Engine::AudioSource>();
            audio->LoadDefaultClips();
            // Cuts the loaded series to the wanted length, so it must follow LoadDefaultClips.
            // With 3 clips the last index is 2, which a short test can reach.
            audio->_moveToAce.resize(static_cast<std::size_t>(aceClips));
        });
        h.frames(1);
        // Drops whatever the first frame recorded, so a test starts from an empty list.
        played();
    }
    // What was played since the last call.
    std::vector<std::string> played() {
        std::vector<std::string> clips;
        for (const Engine::PlayedSound& s : h.runtime().sound().silentBackend()->played())
            clips.push_back(s.clip);
        // Cleared after the names are copied out; otherwise the next call would return these clips
        // again.
        h.runtime().sound().silentBackend()->clearPlayed();
        return clips;
    }
};

} // namespace

TEST(GameAudio, FoundationMovesInQuickSuccessionClimbTheSeries) {
    Audio a(3);
    std::vector<std::string> clips;
    auto ace = [&] {
        a.audio->Play(AudioType::MoveToAce);
        for (const std::string& clip : a.played())
            clips.push_back(clip);
    };
    ace();
    for (int i = 0; i < 3; ++i) {
        a.h.seconds(0.3);
        ace();
    }
    // Moves 0.3 seconds apart give 0, 1, 2 and then 2 again, since the index stays at the last
    // clip. A full second of quiet sends the next move back to 0.
    a.h.seconds(1.0);
    ace();
    EXPECT_EQ(clips, (std::vector<std::string>{"Audio/move_to_ace_0", "Audio/move_to_ace_1",
                                               "Audio/move_to_ace_2", "Audio/move_to_ace_2",
                                               "Audio/move_to_ace_0"}));
}

// MoveToAce is left out of the table because its clip depends on the position in the series.
TEST(GameAudio, EveryTypePlaysItsClip) {
    Audio a;
    struct Case {
        AudioType type;
        const char* clip;
    } cases[] = {
        {AudioType::ButtonClick, "Audio/button_click"},
        {AudioType::Error, "Audio/error"},
        {AudioType::Move, "Audio/move"},
        {AudioType::MoveToWaste, "Audio/move_to_waste"},
        {AudioType::MoveToPack, "Audio/move_to_pack"},
        {AudioType::Win, "Audio/win"},
        {AudioType::Hint, "Audio/hint"},
        {AudioType::WindowClose, "Audio/window_close"},
        {AudioType::WindowOpen, "Audio/window_open"},
    };
    for (const Case& c : cases) {
        a.audio->Play(c.type);
        EXPECT_EQ(a.played(), std::vector<std::string>{c.clip});
    }
}

TEST(GameAudio, NumbersAndNamesFromSceneControls) {
    Audio a;
    Engine::ScopedLogCapture log;
    a.audio->Play(3);
    EXPECT_EQ(a.played(), std::vector<std::string>{"Audio/move_to_waste"});
    a.audio->Play(12);
    EXPECT_TRUE(a.played().empty());
    EXPECT_TRUE(log.contains(Engine::LogLevel::Error, "Index 12 is not defined in enum AudioType"));
    a.audio->Play(std::string("Win"));
    EXPECT_EQ(a.played(), std::vector<std::string>{"Audio/win"});
    // Text holding a number is taken as that type's number, so "7" plays the hint clip, and "-1"
    // is refused with the same error as a number out of range.
    a.audio->Play(std::string("7"));
    EXPECT_EQ(a.played(), std::vector<std::string>{"Audio/hint"});
    a.audio->Play(std::string("-1"));
    EXPECT_TRUE(a.played().empty());
    EXPECT_TRUE(log.contains(Engine::LogLevel::Error, "Index -1 is not defined in enum AudioType"));
    a.audio->Play(std::string("win"));
    EXPECT_EQ(a.played(), std::vector<std::string>{"Audio/button_click"}) << "names are exact";
}

TEST(GameAudio, MuteSilencesBothPlayersAndAMissingSeriesClipIsReported) {
    Audio a;
    a.audio->SetMute(true);
    EXPECT_TRUE(a.audio->_mainSource->mute());
    EXPECT_TRUE(a.audio->_buttonClickSource->mute());
    a.audio->SetMute(false);
    EXPECT_FALSE(a.audio->_mainSource->mute());

    // An empty slot at the series' first index plays nothing and logs an error naming index 0.
    a.audio->_moveToAce[0] = nullptr;
    Engine::ScopedLogCapture log;
    a.audio->Play(AudioType::MoveToAce);
    EXPECT_TRUE(a.played().empty());
    EXPECT_TRUE(
        log.contains(Engine::LogLevel::Error, "MoveToAce index 0 not define any AudioClip."));
}
