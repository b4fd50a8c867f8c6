/*
 * Posts the advertisement messages on the shared MessageManager and watches two kinds of listener:
 * one pauses the music source on its own object, the other turns the global listener volume down
 * to zero. The manager outlives each test's harness, so observer counts are checked to show that
 * components register once and leave when they are destroyed.
 */
#include "framework/MessageManager.h"
#include "framework/PauseMusic.h"
#include "framework/PauseMusicAudioListener.h"
#include "platform/Harness.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

namespace {

void post(const char* id) {
    Oskel::MessageManager::main().PostNotification(id);
}

// These ids must match the ones the components observe character for character, or a post reaches
// nobody.
constexpr const char* Pause = "AdvertisementManager.PauseMusic";
constexpr const char* Unpause = "AdvertisementManager.UnpauseMusic";

TEST(PauseMusic, PausesAndResumesItsMusicWhileEnabled) {
    Engine::Harness h;
    Engine::AudioSource* music = nullptr;
    Oskel::PauseMusic* pauser = nullptr;
    h.loadScene("table", [&](Engine::Scene& scene) {
        Engine::GameObject* object = scene.createRoot("Music");
        music = object->addComponent<Engine::AudioSource>();
        music->setClip(h.runtime().sound().loadClip("Audio/music"));
        music->setLoop(true);
        // No source is handed over; the component works with the AudioSource that sits on the same
        // object.
        pauser = object->addComponent<Oskel::PauseMusic>();
    });
    music->play();
    ASSERT_TRUE(music->isPlaying());

    post(Pause);
    EXPECT_FALSE(music->isPlaying());
    post(Unpause);
    EXPECT_TRUE(music->isPlaying());

    // Disabled, it no longer listens; enabled again, it listens once, not twice.
    pauser->setEnabled(false);
    post(Pause);
    EXPECT_TRUE(music->isPlaying());
    pauser->setEnabled(true);
    // A count of 2 would mean that disabling had left the old observer behind and enabling had
    // added another.
    EXPECT_EQ(Oskel::MessageManager::main().ObserverCount(Pause), 1u);
}

TEST(PauseMusic, WithoutAMusicPlayerTheMessagesDoNothing) {
    Engine::Harness h;
    h.loadScene("table", [&](Engine::Scene& scene) {
        scene.createRoot("Lonely")->addComponent<Oskel::PauseMusic>();
    });
    post(Pause);
    post(Unpause);
    // The component still listens without a source, so its handler has to cope with having nothing
    // to pause.
    EXPECT_EQ(Oskel::MessageManager::main().ObserverCount(Unpause), 1u);
}

TEST(PauseMusicAudioListener, SilencesTheGameAndRestoresTheVolumeFromBeforeTheFirstPause) {
    Engine::Harness h;
    h.loadScene("logo", [](Engine::Scene& scene) {
        scene.createRoot("Managers")->addComponent<Oskel::PauseMusicAudioListener>();
    });
    // A value other than full volume, so that a resume that simply set 1 would be noticed.
    Engine::AudioListener::setVolume(0.7f);

    // An ad that fails before it shows sends only the resume.
    post(Unpause);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.7f);

    post(Pause);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(Oskel::PauseMusicAudioListener::IsPaused());
    // The volume is already 0 here. Saving it again would overwrite the remembered 0.7, and the
    // resume would leave the game silent.
    post(Pause);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.0f);
    post(Unpause);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.7f);
    EXPECT_FALSE(Oskel::PauseMusicAudioListener::IsPaused());

    post(Unpause);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.7f);
}

TEST(PauseMusicAudioListener, StopsListeningWhenItsObjectGoes) {
    {
        Engine::Harness h;
        h.loadScene("logo", [](Engine::Scene& scene) {
            scene.createRoot("Managers")->addComponent<Oskel::PauseMusicAudioListener>();
        });
        EXPECT_EQ(Oskel::MessageManager::main().ObserverCount(Pause), 1u);
    }
    EXPECT_EQ(Oskel::MessageManager::main().ObserverCount(Pause), 0u);
    EXPECT_EQ(Oskel::MessageManager::main().ObserverCount(Unpause), 0u);
}

} // namespace
