#include "app/window/SdlSoundBackend.h"

#include "platform/Log.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace Cardora::App {
namespace {

constexpr int kEffectsGroup = 1;
constexpr int kFirstEffect = SdlSoundBackend::kSourceChannels;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Chunk* chunkOf(const Engine::AudioClip& clip) {
    return static_cast<Mix_Chunk*>(clip.data.get());
}

float chunkSeconds(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0)
        return 0;
    const int bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    return static_cast<float>(chunk.alen) / static_cast<float>(frequency * bytesPerFrame);
}

} // namespace

std::unique_ptr<SdlSoundBackend> SdlSoundBackend::open() {
    // The game's sounds are all mono 16-bit at 44.1 kHz, and are played without panning:
    // mixed in that format (SDL converts for the device), every decoded clip keeps the size
    // of its file instead of doubling or more in the device's own format.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        Engine::Log::warning(std::string("No sound: ") + Mix_GetError());
        return nullptr;
    }
    Mix_AllocateChannels(kSourceChannels + kEffectChannels);
    // Reserved channels are never picked for "any free channel"; sources own them.
    Mix_ReserveChannels(kSourceChannels);
    Mix_GroupChannels(kFirstEffect, kFirstEffect + kEffectChannels - 1, kEffectsGroup);
    return std::unique_ptr<SdlSoundBackend>(new SdlSoundBackend());
}

SdlSoundBackend::~SdlSoundBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
}

Engine::AudioClipRef SdlSoundBackend::load(const std::filesystem::path& file,
                                           const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        Engine::Log::warning("Sound not found: " + path);
        return nullptr;
    }
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->path = path;
    clip->length = chunkSeconds(*chunk);
    // Freeing a chunk halts the channels that play it; after the device closed it only
    // releases the memory, so clips may outlive the backend.
    clip->data =
        std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    return clip;
}

void SdlSoundBackend::playOneShot(Engine::AudioSource& source, const Engine::AudioClip& clip,
                                  float volume) {
    Mix_Chunk* chunk = chunkOf(clip);
    if (!chunk)
        return;
    int channel = Mix_GroupAvailable(kEffectsGroup);
    if (channel < 0) { // every effect channel sounds: cut the oldest
        channel = Mix_GroupOldest(kEffectsGroup);
        if (channel < 0)
            return;
        Mix_HaltChannel(channel);
    }
    const float sourceVolume = source.effectiveVolume();
    _effects[static_cast<std::size_t>(channel - kFirstEffect)] = {
        &source, sourceVolume > 0 ? volume / sourceVolume : 1.0f};
    Mix_Volume(channel, mixerVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

int SdlSoundBackend::freeSourceChannel() {
    for (int channel = 0; channel < kSourceChannels; ++channel) {
        auto owner = std::find_if(_sourceChannels.begin(), _sourceChannels.end(),
                                  [&](const auto& entry) { return entry.second == channel; });
        if (owner == _sourceChannels.end())
            return channel;
        if (!Mix_Playing(channel)) { // its source finished a clip that does not loop
            _sourceChannels.erase(owner);
            return channel;
        }
    }
    return -1;
}

void SdlSoundBackend::play(Engine::AudioSource& source, const Engine::AudioClip& clip, float volume,
                           bool loop) {
    Mix_Chunk* chunk = chunkOf(clip);
    if (!chunk)
        return;
    int channel = channelOf(source);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
    } else {
        channel = freeSourceChannel();
        if (channel < 0) {
            Engine::Log::warning("Too many sounds play at once; '" + clip.path + "' is skipped");
            return;
        }
        _sourceChannels[&source] = channel;
    }
    Mix_Volume(channel, mixerVolume(volume));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlSoundBackend::stop(Engine::AudioSource& source) {
    if (auto it = _sourceChannels.find(&source); it != _sourceChannels.end()) {
        Mix_HaltChannel(it->second);
        _sourceChannels.erase(it);
    }
    // The source may be going away: its effects play out but no longer follow its volume.
    for (Effect& effect : _effects)
        if (effect.source == &source)
            effect.source = nullptr;
}

void SdlSoundBackend::pause(Engine::AudioSource& source) {
    if (int channel = channelOf(source); channel >= 0)
        Mix_Pause(channel);
}

void SdlSoundBackend::resume(Engine::AudioSource& source) {
    if (int channel = channelOf(source); channel >= 0)
        Mix_Resume(channel);
}

bool SdlSoundBackend::isPlaying(const Engine::AudioSource& source) const {
    int channel = channelOf(source);
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

void SdlSoundBackend::setListenerVolume(float volume) {
    Mix_MasterVolume(mixerVolume(volume));
}

void SdlSoundBackend::sourceVolumeChanged(Engine::AudioSource& source) {
    const float volume = source.effectiveVolume();
    if (int channel = channelOf(source); channel >= 0)
        Mix_Volume(channel, mixerVolume(volume));
    for (std::size_t i = 0; i < _effects.size(); ++i) {
        const int channel = kFirstEffect + static_cast<int>(i);
        if (_effects[i].source == &source && Mix_Playing(channel))
            Mix_Volume(channel, mixerVolume(volume * _effects[i].scale));
    }
}

int SdlSoundBackend::channelOf(const Engine::AudioSource& source) const {
    auto it = _sourceChannels.find(&source);
    return it == _sourceChannels.end() ? -1 : it->second;
}

int SdlSoundBackend::effectsPlaying() const {
    int playing = 0;
    for (int i = 0; i < kEffectChannels; ++i)
        if (Mix_Playing(kFirstEffect + i))
            ++playing;
    return playing;
}

} // namespace Cardora::App
