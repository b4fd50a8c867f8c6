#pragma once

// The game's sound effects by type, and the table's music. Every game sound goes through the
// one audio controller of the table scene, and only when there is one. Moves to a foundation
// step through a rising series of clips while they come in quick succession. The music loops
// from the start of the scene; it rests while the application is in the background.

#include "platform/Component.h"
#include "platform/Sound.h"

#include <string>
#include <vector>

namespace Cardora::Controller {

class AudioController : public Engine::Component {
public:
    enum class AudioType {
        ButtonClick = 0,
        Error = 1,
        Move = 2,
        MoveToWaste = 3,
        MoveToPack = 4,
        MoveToAce = 5,
        Win = 6,
        Hint = 7,
        WindowClose = 8,
        WindowOpen = 9,
    };

    // The controller of the live table scene, or null.
    static AudioController* Instance;

    void Play(AudioType type);
    // For scene controls that pass a number: undefined values are logged and play nothing.
    void Play(int audioClipIndex);
    // For scene controls that pass a type name or number (case-sensitive).
    void Play(const std::string& audioClipName);
    // Mutes or unmutes both effect players, and the music with them: the sound switch is the
    // player's only say over what the game plays.
    void SetMute(bool state);

    // The resource path of a clip: "Audio/" + name.
    static std::string ClipPath(const std::string& name) { return "Audio/" + name; }
    // Loads every clip of the game ("Audio/move", ..., "Audio/move_to_ace_0".."_7") and gives
    // the music player the looping "Audio/music_loop".
    void LoadDefaultClips();

    // Set by the table scene.
    Engine::AudioSource* _mainSource = nullptr;
    Engine::AudioSource* _buttonClickSource = nullptr;
    // The music player, or none; its clip loops.
    Engine::AudioSource* _musicSource = nullptr;
    Engine::AudioClipRef _move, _moveToPack, _moveToWaste, _error, _win, _buttonClick, _hint,
        _windowClose, _windowOpen;
    std::vector<Engine::AudioClipRef> _moveToAce;
    float _moveToAceResetTime = 1.0f;

    int MoveToAceClipIdToPlay() const { return _moveToAceClipIdToPlay; }

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

private:
    void playMoveToAce();
    void playOnce(const Engine::AudioClipRef& clip);

    // Far in the past, so the very first foundation move starts the series at its first clip.
    double _moveToAceLastPlayTime = -1e9;
    int _moveToAceClipIdToPlay = 0;
};

} // namespace Cardora::Controller
