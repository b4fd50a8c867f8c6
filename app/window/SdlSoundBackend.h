#pragma once

// Sound through SDL_mixer, mixed in mono (SDL converts for the device). Clips are WAV files
// decoded into memory. One-shot effects play on
// whichever effect channel is free (the oldest is cut when all are busy); every audio source
// that plays its own clip (the music) holds a channel of its own, so it can pause and resume
// without disturbing the effects. Source volume and mute apply to the source's channel and to
// its effects still sounding; the listener volume is the mixer's master volume.

#include "platform/Sound.h"

#include <array>
#include <map>
#include <memory>

namespace Cardora::App {

class SdlSoundBackend : public Engine::SoundBackend {
public:
    static constexpr int kSourceChannels = 16;
    static constexpr int kEffectChannels = 32;

    // Opens the audio device; null (logged) when there is none.
    static std::unique_ptr<SdlSoundBackend> open();
    ~SdlSoundBackend() override;
    SdlSoundBackend(const SdlSoundBackend&) = delete;
    SdlSoundBackend& operator=(const SdlSoundBackend&) = delete;

    Engine::AudioClipRef load(const std::filesystem::path& file, const std::string& path) override;
    void playOneShot(Engine::AudioSource& source, const Engine::AudioClip& clip,
                     float volume) override;
    void play(Engine::AudioSource& source, const Engine::AudioClip& clip, float volume,
              bool loop) override;
    void stop(Engine::AudioSource& source) override;
    void pause(Engine::AudioSource& source) override;
    void resume(Engine::AudioSource& source) override;
    bool isPlaying(const Engine::AudioSource& source) const override;
    void setListenerVolume(float volume) override;
    void sourceVolumeChanged(Engine::AudioSource& source) override;

    // The mixer channel that a source's own clip plays on, or -1; for tests.
    int channelOf(const Engine::AudioSource& source) const;
    // Number of effect channels sounding now.
    int effectsPlaying() const;

private:
    SdlSoundBackend() = default;
    int freeSourceChannel();
    struct Effect {
        const Engine::AudioSource* source = nullptr;
        float scale = 1; // the one-shot's own volume factor on top of the source volume
    };

    std::map<const Engine::AudioSource*, int> _sourceChannels;
    std::array<Effect, kEffectChannels> _effects{};
};

} // namespace Cardora::App
