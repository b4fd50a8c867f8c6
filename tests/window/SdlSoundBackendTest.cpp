// The SDL_mixer backend on SDL's dummy sound device: WAV clips load, music pauses and resumes
// on a channel of its own, effects overlap it, and volumes reach the mixer.

#include "app/window/SdlSoundBackend.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "tests/window/DemoScene.h"

#include <SDL_mixer.h>

using namespace CardoraWindowTest;
using Cardora::App::SdlSoundBackend;

namespace {

// Generates short WAV files, plays them through the runtime's sound system with the SDL_mixer
// backend installed, and compares what the audio sources report with what the mixer says about the
// same channel. The fixture gives the backend to the runtime and keeps a plain pointer for
// questions only this backend answers, such as which channel a source holds. A scene with two
// sources, one for music and one for effects, serves most tests. The files and the assets path
// must be in place before a clip is loaded, and the backend before a source plays.
class SdlSoundBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sdl.hasAudio());
        writeWav(assets.path() / "Audio/music.wav", 2.0);
        writeWav(assets.path() / "Audio/click.wav", 0.5);
        Engine::Application::setAssetsPath(assets.path());
        auto opened = SdlSoundBackend::open();
        ASSERT_TRUE(opened);
        // Taken before the move below, which leaves `opened` empty. The runtime owns the backend
        // from then on, so this pointer is good only until TearDown puts another one in its place.
        backend = opened.get();
        runtime.sound().setBackend(std::move(opened));
        runtime.scenes().registerScene("Sound", [](Engine::Scene& scene) {
            must(scene.createRoot("Music")).addComponent<Engine::AudioSource>();
            must(scene.createRoot("Effects")).addComponent<Engine::AudioSource>();
        });
        runtime.scenes().loadScene("Sound");
        music = &componentOf<Engine::AudioSource>(runtime, "Music");
        effects = &componentOf<Engine::AudioSource>(runtime, "Effects");
    }

    void TearDown() override {
        // Swapping in the silent backend ends the use of the mixer while `sdl` is still alive,
        // since the fixture's members are destroyed only after TearDown.
        runtime.sound().setBackend(std::make_unique<Engine::SilentSoundBackend>());
        // The assets path is set through a static call and would otherwise still name this test's
        // folder after it is gone.
        Engine::Application::setAssetsPath({});
    }

    // Declared first so that it is destroyed last, after the runtime and whatever sound backend
    // that still owns.
    HeadlessSdl sdl{Cardora::App::SdlSession::Audio::On};
    TempFolder assets;
    Engine::Runtime runtime;
    SdlSoundBackend* backend = nullptr;
    Engine::AudioSource* music = nullptr;
    Engine::AudioSource* effects = nullptr;
};

TEST_F(SdlSoundBackendTest, LoadsWavClipsWithTheirLengthAndAnswersNoneForAMissingFile) {
    Engine::AudioClipRef clip = runtime.sound().loadClip("Audio/music");
    ASSERT_TRUE(clip);
    // The clip keeps the name it was asked for, without the folder or the .wav ending of the file
    // it came from.
    EXPECT_EQ(clip->path, "Audio/music");
    EXPECT_NEAR(clip->length, 2.0f, 0.05f);
    Engine::ScopedLogCapture log;
    EXPECT_EQ(runtime.sound().loadClip("Audio/none"), nullptr);
    EXPECT_TRUE(log.contains(Engine::LogLevel::Warning, "Sound not found: Audio/none"));
    // Nothing to play is no crash.
    effects->playOneShot(nullptr);
}

TEST_F(SdlSoundBackendTest, MusicPausesAndResumesOnItsOwnChannelWhileEffectsOverlap) {
    music->setClip(runtime.sound().loadClip("Audio/music"));
    music->setLoop(true);
    music->play();
    EXPECT_TRUE(music->isPlaying());
    const int channel = backend->channelOf(*music);
    ASSERT_GE(channel, 0);
    // Source channels are numbered from 0 to kSourceChannels - 1, and one-shot effects use the
    // numbers from kSourceChannels up.
    ASSERT_LT(channel, SdlSoundBackend::kSourceChannels);

    effects->playOneShot(runtime.sound().loadClip("Audio/click"));
    effects->playOneShot(runtime.sound().loadClip("Audio/click"));
    // Both clicks come from one source and one clip, yet the second does not cut off the first.
    // Each lasts half a second, so they are still sounding here.
    EXPECT_EQ(backend->effectsPlaying(), 2);
    EXPECT_FALSE(effects->isPlaying()); // one-shots are not the source's own clip

    music->pause();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(Mix_Paused(channel), 1);
    EXPECT_EQ(backend->effectsPlaying(), 2); // pausing music leaves the effects alone
    music->unPause();
    EXPECT_TRUE(music->isPlaying());
    // A paused source keeps its channel, so resuming needs no new one; stop() further down is what
    // gives it back, and channelOf then answers -1.
    EXPECT_EQ(backend->channelOf(*music), channel);

    // Disabling the object pauses the music; enabling resumes it.
    music->gameObject().setActive(false);
    EXPECT_FALSE(music->isPlaying());
    music->gameObject().setActive(true);
    EXPECT_TRUE(music->isPlaying());

    music->stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(backend->channelOf(*music), -1);
}

TEST_F(SdlSoundBackendTest, SourceVolumeMuteAndListenerVolumeReachTheMixer) {
    music->setClip(runtime.sound().loadClip("Audio/music"));
    music->setLoop(true);
    music->setVolume(0.5f);
    music->play();
    const int channel = backend->channelOf(*music);
    // Passing -1 asks for the volume without changing it. With MIX_MAX_VOLUME at 128, a source
    // volume of 0.5 gives 64.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    music->setMute(true);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    EXPECT_TRUE(music->isPlaying()); // muted music keeps its place
    music->setMute(false);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);

    // An effect still sounding follows its source's mute, keeping its own volume factor.
    effects->playOneShot(runtime.sound().loadClip("Audio/click"), 0.5f);
    const int effect = SdlSoundBackend::kSourceChannels; // the first effect channel
    ASSERT_EQ(Mix_Playing(effect), 1);
    EXPECT_EQ(Mix_Volume(effect, -1), MIX_MAX_VOLUME / 2);
    effects->setMute(true);
    EXPECT_EQ(Mix_Volume(effect, -1), 0);
    effects->setMute(false);
    EXPECT_EQ(Mix_Volume(effect, -1), MIX_MAX_VOLUME / 2);

    Engine::AudioListener::setVolume(0.25f);
    // The listener's volume goes to the master volume, not into each channel: 0.25 of 128 is 32.
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 4);
}

TEST_F(SdlSoundBackendTest, EveryPlayingSourceGetsItsOwnChannelUntilThePoolRunsOut) {
    Engine::AudioClipRef clip = runtime.sound().loadClip("Audio/music");
    std::vector<Engine::AudioSource*> sources;
    // The `<=` makes one source more than there are source channels, so exactly one must go
    // without.
    for (int i = 0; i <= SdlSoundBackend::kSourceChannels; ++i) {
        auto* source =
            must(
                runtime.instantiate(
                    [](Engine::GameObject& o) { o.addComponent<Engine::AudioSource>(); }, "Source"))
                .getComponent<Engine::AudioSource>();
        ASSERT_NE(source, nullptr);
        source->setClip(clip);
        // Looping keeps a clip from ending during the test and freeing a channel by itself.
        source->setLoop(true);
        sources.push_back(source);
    }
    Engine::ScopedLogCapture log;
    // Played in order, the sources use up the pool one by one, and the last in the list is the one
    // refused.
    for (Engine::AudioSource* source : sources)
        source->play();
    EXPECT_FALSE(sources.back()->isPlaying());
    EXPECT_TRUE(log.containsFragment("Too many sounds play at once"));
    // A destroyed source gives its channel back.
    Engine::GameObject::destroy(&sources.front()->gameObject());
    // A refused source is not queued: it has to be played again once a channel is free. No frame
    // runs after the destroy, so the channel must already be available.
    sources.back()->play();
    EXPECT_TRUE(sources.back()->isPlaying());
}

} // namespace
