#pragma once

// Sound playback: clips loaded by path ("Audio/move"), audio sources that play one-shot
// effects or a looping track that can pause and resume, and the global listener volume.
// A backend does the real work: the window installs one that mixes through the sound card;
// the default silent backend plays nothing but remembers what was asked, so headless runs and
// tests can see which sounds a move played.

#include "platform/Component.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct AudioClip {
    std::string path;
    float length = 0;           // seconds
    std::shared_ptr<void> data; // the backend's decoded sound
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioSource;

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual AudioClipRef load(const std::filesystem::path& file, const std::string& path) = 0;
    virtual void playOneShot(AudioSource& source, const AudioClip& clip, float volume) = 0;
    virtual void play(AudioSource& source, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(AudioSource& source) = 0;
    virtual void pause(AudioSource& source) = 0;
    virtual void resume(AudioSource& source) = 0;
    virtual bool isPlaying(const AudioSource& source) const = 0;
    virtual void setListenerVolume(float volume) = 0;
    virtual void sourceVolumeChanged(AudioSource& /*source*/) {}
};

struct PlayedSound {
    std::string clip;
    bool oneShot;
};

class SilentSoundBackend : public SoundBackend {
public:
    AudioClipRef load(const std::filesystem::path& file, const std::string& path) override;
    void playOneShot(AudioSource& source, const AudioClip& clip, float volume) override;
    void play(AudioSource& source, const AudioClip& clip, float volume, bool loop) override;
    void stop(AudioSource& source) override;
    void pause(AudioSource& source) override;
    void resume(AudioSource& source) override;
    bool isPlaying(const AudioSource& source) const override;
    void setListenerVolume(float) override {}

    const std::vector<PlayedSound>& played() const { return _played; }
    void clearPlayed() { _played.clear(); }

private:
    std::vector<PlayedSound> _played;
    std::map<const AudioSource*, bool> _looping; // source → paused
};

class SoundSystem {
public:
    SoundSystem();
    ~SoundSystem();

    void setBackend(std::unique_ptr<SoundBackend> backend);
    SoundBackend& backend() { return *_backend; }
    // The silent backend when it is the one installed, for tests; otherwise null.
    SilentSoundBackend* silentBackend();

    AudioClipRef loadClip(const std::string& path);

    float listenerVolume() const { return _listenerVolume; }
    void setListenerVolume(float volume);

private:
    std::unique_ptr<SoundBackend> _backend;
    std::map<std::string, AudioClipRef> _clips;
    float _listenerVolume = 1;
};

class AudioSource : public Component {
public:
    ~AudioSource() override;

    AudioClipRef clip() const { return _clip; }
    void setClip(AudioClipRef clip) { _clip = std::move(clip); }
    float volume() const { return _volume; }
    void setVolume(float volume);
    bool mute() const { return _mute; }
    void setMute(bool mute);
    bool loop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    bool playOnAwake() const { return _playOnAwake; }
    void setPlayOnAwake(bool play) { _playOnAwake = play; }

    // Effects: overlaps whatever plays. Muted sources stay silent but still "play".
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1);
    // The source's own clip (music): play from the start, stop, pause and resume.
    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;
    float effectiveVolume() const { return _mute ? 0.0f : _volume; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    AudioClipRef _clip;
    float _volume = 1;
    bool _mute = false;
    bool _loop = false;
    bool _playOnAwake = false;
    bool _pausedByDisable = false;
};

namespace AudioListener {
float volume();
void setVolume(float volume);
} // namespace AudioListener

} // namespace Engine
