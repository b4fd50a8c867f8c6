/*
 * Connects audio sources to whichever backend is installed, and implements the silent backend that
 * only records requests. A source looks up the current Runtime's SoundSystem for each request and
 * passes itself along, so the backend can tell sources apart by address; with no runtime the
 * request is dropped. Clips come from SoundSystem, which caches them by path until the backend
 * changes.
 */
#include "platform/Sound.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

#include <fstream>

namespace Engine {
namespace {

SoundSystem* soundSystem() {
    Runtime* runtime = Runtime::current();
    return runtime ? &runtime->sound() : nullptr;
}

// Reads the length of a PCM WAV file from its header so headless runs know clip lengths.
float wavLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[44];
    // A file shorter than the 44 header bytes counts as length 0.
    if (!in.read(header, sizeof header))
        return 0;
    auto u32 = [&](int at) {
        // The bytes are little-endian; going through unsigned char keeps a byte such as 0xFF from
        // being sign-extended over the higher ones.
        return static_cast<unsigned>(static_cast<unsigned char>(header[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(header[at + 1])) << 8 |
               static_cast<unsigned>(static_cast<unsigned char>(header[at + 2])) << 16 |
               static_cast<unsigned>(static_cast<unsigned char>(header[at + 3])) << 24;
    };
    unsigned byteRate = u32(28);
    unsigned dataSize = u32(40);
    // For example, 352800 bytes of data at 176400 bytes per second last 2 seconds.
    return byteRate ? static_cast<float>(dataSize) / static_cast<float>(byteRate) : 0.0f;
}

} // namespace

AudioClipRef SilentSoundBackend::load(const std::filesystem::path& file, const std::string& path) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    // With no assets folder set, no file is checked: any path yields a clip, with length 0.
    if (!Application::assetsPath().empty()) {
        if (!std::filesystem::exists(file))
            return nullptr;
        clip->length = wavLength(file);
    }
    return clip;
}

void SilentSoundBackend::playOneShot(AudioSource&, const AudioClip& clip, float) {
    _played.push_back({clip.path, true});
}

void SilentSoundBackend::play(AudioSource& source, const AudioClip& clip, float, bool) {
    _played.push_back({clip.path, false});
    // An entry means that the source was started and not stopped; its value tells whether it is
    // paused. The loop flag is not used, so the clip counts as playing until it is paused or
    // stopped.
    _looping[&source] = false;
}

void SilentSoundBackend::stop(AudioSource& source) {
    _looping.erase(&source);
}

void SilentSoundBackend::pause(AudioSource& source) {
    if (auto it = _looping.find(&source); it != _looping.end())
        it->second = true;
}

void SilentSoundBackend::resume(AudioSource& source) {
    if (auto it = _looping.find(&source); it != _looping.end())
        it->second = false;
}

bool SilentSoundBackend::isPlaying(const AudioSource& source) const {
    auto it = _looping.find(&source);
    return it != _looping.end() && !it->second;
}

SoundSystem::SoundSystem() : _backend(std::make_unique<SilentSoundBackend>()) {}
SoundSystem::~SoundSystem() = default;

void SoundSystem::setBackend(std::unique_ptr<SoundBackend> backend) {
    _backend = std::move(backend);
    // Cached clips may hold data decoded by the previous backend, so they are dropped with it. The
    // new backend must not be null, since it receives the current volume at once.
    _clips.clear();
    _backend->setListenerVolume(_listenerVolume);
}

SilentSoundBackend* SoundSystem::silentBackend() {
    return dynamic_cast<SilentSoundBackend*>(_backend.get());
}

AudioClipRef SoundSystem::loadClip(const std::string& path) {
    if (auto it = _clips.find(path); it != _clips.end())
        return it->second;
    // Joining a path that starts with a slash would replace the assets folder instead of extending
    // it, and ".." could climb out of it.
    if (path.find("..") != std::string::npos || path.empty() || path.front() == '/') {
        Log::warning("Refused sound path: " + path);
        return nullptr;
    }
    AudioClipRef clip = _backend->load(Application::assetsPath() / (path + ".wav"), path);
    // A null result is cached too, so a missing file is looked for once per backend.
    _clips[path] = clip;
    return clip;
}

void SoundSystem::setListenerVolume(float volume) {
    _listenerVolume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    _backend->setListenerVolume(_listenerVolume);
}

AudioSource::~AudioSource() {
    // The backend knows the source by its address, so it has to forget it before the memory can be
    // reused.
    if (SoundSystem* sound = soundSystem())
        sound->backend().stop(*this);
}

void AudioSource::setVolume(float volume) {
    _volume = volume;
    if (SoundSystem* sound = soundSystem())
        sound->backend().sourceVolumeChanged(*this);
}

void AudioSource::setMute(bool mute) {
    _mute = mute;
    if (SoundSystem* sound = soundSystem())
        sound->backend().sourceVolumeChanged(*this);
}

void AudioSource::playOneShot(const AudioClipRef& clip, float volumeScale) {
    SoundSystem* sound = soundSystem();
    if (!clip || !sound || !isActiveAndEnabled())
        return;
    sound->backend().playOneShot(*this, *clip, effectiveVolume() * volumeScale);
}

void AudioSource::play() {
    SoundSystem* sound = soundSystem();
    if (!_clip || !sound || !isActiveAndEnabled())
        return;
    sound->backend().play(*this, *_clip, effectiveVolume(), _loop);
}

void AudioSource::stop() {
    if (SoundSystem* sound = soundSystem())
        sound->backend().stop(*this);
}

void AudioSource::pause() {
    if (SoundSystem* sound = soundSystem())
        sound->backend().pause(*this);
}

void AudioSource::unPause() {
    if (SoundSystem* sound = soundSystem())
        sound->backend().resume(*this);
}

bool AudioSource::isPlaying() const {
    SoundSystem* sound = soundSystem();
    return sound && sound->backend().isPlaying(*this);
}

void AudioSource::onEnable() {
    // A track that disabling interrupted goes on from where it was; play-on-awake would start it
    // over, so it comes second.
    if (_pausedByDisable) {
        _pausedByDisable = false;
        unPause();
    } else if (_playOnAwake) {
        play();
    }
}

void AudioSource::onDisable() {
    // The flag is set only for a source that was playing, so one already paused or stopped is not
    // resumed by the next enable.
    if (isPlaying()) {
        pause();
        _pausedByDisable = true;
    }
}

namespace AudioListener {
float volume() {
    SoundSystem* sound = soundSystem();
    return sound ? sound->listenerVolume() : 1.0f;
}
void setVolume(float volume) {
    if (SoundSystem* sound = soundSystem())
        sound->setListenerVolume(volume);
}
} // namespace AudioListener

} // namespace Engine
