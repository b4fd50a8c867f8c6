/*
 * Runs the audio controller with its effect players and a separate music player, and reads back
 * what the silent backend recorded. Speakers builds the scene, and effects() returns the one-shot
 * sounds since the last call and empties the record, which keeps the looping music out of the
 * comparisons. Covered are the foundation series over time, lookup of types by number or text,
 * muting, and the music across a pause of the application.
 */
#include "platform/Harness.h"
#include "platform/Runtime.h"
#include "presentation/AudioController.h"

#include <gtest/gtest.h>

using namespace Cardora::Controller;
using AudioType = AudioController::AudioType;

namespace {

// An audio controller with its three players and the game's clips, in a running scene.
struct Speakers {
    Engine::Harness h;
    AudioController* audio = nullptr;

    // The series is cut to aceClips after the default clips are loaded, and one frame is run so
    // the controller has started before a test uses it.
    explicit Speakers(std::size_t aceClips = 8) {
        h.loadScene("audio", [&](Engine::Scene& scene) {
            Engine::GameObject* root = scene.createRoot("Audio");
            audio = root->addComponent<AudioController>();
            audio->_mainSource = root->addComponent<Engine::AudioSource>();
            audio->_buttonClickSource = root->addComponent<Engine::AudioSource>();
            audio->_musicSource = root->addChild("Music")->addComponent<Engine::AudioSource>();
            audio->LoadDefaultClips();
            audio->_moveToAce.resize(aceClips);
        });
        h.frames(1);
    }
    Engine::SilentSoundBackend& backend() { return *h.runtime().sound().silentBackend(); }
    // The effects played since the last call (the music is not an effect).
    std::vector<std::string> effects() {
        // Music is recorded by the backend as well, so sounds that are not one-shots are skipped;
        // the clearing below still drops them from the record.
        std::vector<std::string> clips;
        for (const Engine::PlayedSound& s : backend().played())
            if (s.oneShot)
                clips.push_back(s.clip);
        backend().clearPlayed();
        return clips;
    }
};

} // namespace

TEST(GameAudio, FoundationMovesClimbTheSeriesAndAPauseOfTheResetTimeStartsItAgain) {
    Speakers s(3);
    s.effects();
    // Seconds before each move; the first move starts the series whatever came before.
    const double gaps[] = {0, 0.3, 0.3, 0.3, 1.0, 0.5, 0.9, 2.0};
    // The gap counts from the previous move, not from the start of the series. The fourth move
    // stays at the last clip, 2, and the 1.0 gap restarts at 0. The following gaps of 0.5 and 0.9
    // add up to 1.4 but each is under the reset time, so the series climbs to 1 and 2 before the
    // 2.0 gap restarts it.
    const char* expected[] = {"0", "1", "2", "2", "0", "1", "2", "0"};
    for (std::size_t i = 0; i < std::size(gaps); ++i) {
        if (gaps[i] > 0)
            s.h.seconds(gaps[i]);
        s.audio->Play(AudioType::MoveToAce);
        EXPECT_EQ(s.effects(),
                  std::vector<std::string>{std::string("Audio/move_to_ace_") + expected[i]})
            << "move " << i;
    }
}

TEST(GameAudio, AMissingClipOfTheSeriesIsReportedAndTheSeriesStillAdvances) {
    Speakers s(3);
    // A hole in the middle of the series: with no time passing between the three moves they use
    // indices 0, 1 and 2. The second is silent and logged, and the third still plays clip 2, so a
    // missing clip neither blocks nor repeats a step.
    s.audio->_moveToAce[1] = nullptr;
    Engine::ScopedLogCapture log;
    s.audio->Play(AudioType::MoveToAce);
    s.audio->Play(AudioType::MoveToAce);
    s.audio->Play(AudioType::MoveToAce);
    EXPECT_TRUE(
        log.contains(Engine::LogLevel::Error, "MoveToAce index 1 not define any AudioClip."));
    EXPECT_EQ(s.effects(),
              (std::vector<std::string>{"Audio/move_to_ace_0", "Audio/move_to_ace_2"}));
}

TEST(GameAudio, NumbersAndNamesFromSceneControlsPlayOnlyDefinedTypes) {
    Speakers s;
    s.effects();
    // One row holds the text given to Play and what should follow: a clip, or an error with
    // silence. The value 99999999999 does not fit a 32-bit int, and the error must still show it
    // in full and not as a wrapped number that might hit a valid type.
    struct Case {
        std::string text;
        const char* clip;  // null: nothing plays
        const char* error; // null: no error
    } cases[] = {
        {"Hint", "Audio/hint", nullptr},
        {"9", "Audio/window_open", nullptr},
        {"0", "Audio/button_click", nullptr},
        {"10", nullptr, "Index 10 is not defined in enum AudioType"},
        {"-3", nullptr, "Index -3 is not defined in enum AudioType"},
        {"99999999999", nullptr, "Index 99999999999 is not defined in enum AudioType"},
        {"hint", "Audio/button_click", nullptr}, // names are exact; anything else is type 0
        {"", "Audio/button_click", nullptr},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps an earlier row's error from satisfying this one, and
        // lets the rows without an error demand an empty log.
        Engine::ScopedLogCapture log;
        s.audio->Play(c.text);
        std::vector<std::string> played = s.effects();
        EXPECT_EQ(played, c.clip ? std::vector<std::string>{c.clip} : std::vector<std::string>{})
            << "'" << c.text << "'";
        if (c.error)
            EXPECT_TRUE(log.contains(Engine::LogLevel::Error, c.error)) << c.text;
        else
            EXPECT_TRUE(log.take().empty()) << c.text;
    }
    // The same range rule through the integer overload: 5 is MoveToAce and plays the first clip of
    // the series, while -1 and 10 lie just outside the defined types 0 to 9.
    Engine::ScopedLogCapture log;
    s.audio->Play(5);
    s.audio->Play(-1);
    s.audio->Play(10);
    EXPECT_EQ(s.effects(), std::vector<std::string>{"Audio/move_to_ace_0"});
    EXPECT_TRUE(log.contains(Engine::LogLevel::Error, "Index -1 is not defined in enum AudioType"));
    EXPECT_TRUE(log.contains(Engine::LogLevel::Error, "Index 10 is not defined in enum AudioType"));
}

TEST(GameAudio, MuteSilencesEveryPlayerUntilItIsLifted) {
    Speakers s;
    s.audio->SetMute(true);
    for (Engine::AudioSource* player :
         {s.audio->_mainSource, s.audio->_buttonClickSource, s.audio->_musicSource}) {
        // Both the flag and the resulting volume are checked, so a mute that is set but has no
        // effect on the output would fail.
        EXPECT_TRUE(player->mute());
        EXPECT_EQ(player->effectiveVolume(), 0.0f);
    }
    s.audio->Play(AudioType::ButtonClick);
    s.audio->SetMute(false);
    for (Engine::AudioSource* player :
         {s.audio->_mainSource, s.audio->_buttonClickSource, s.audio->_musicSource})
        EXPECT_FALSE(player->mute());
}

TEST(GameAudio, TheMusicLoopsFromTheStartAndRestsWhileTheApplicationIsAway) {
    Speakers s;
    Engine::AudioSource& music = *s.audio->_musicSource;
    // Stops here if no clip was assigned, because the next line reads through the pointer.
    ASSERT_TRUE(music.clip());
    EXPECT_EQ(music.clip()->path, "Audio/music_loop");
    EXPECT_TRUE(music.loop());
    EXPECT_TRUE(music.isPlaying());
    // The pause notice goes through the runtime, as it would when the application loses the
    // screen; the music must stop and then resume without a call from the test to the controller.
    s.h.runtime().notifyPause(true);
    EXPECT_FALSE(music.isPlaying());
    s.h.runtime().notifyPause(false);
    EXPECT_TRUE(music.isPlaying());
}
