/*
 * Turns a request for a sound into a one-shot on the main source. The Play() overloads feed into
 * each other: text is resolved to a type, a number is checked and cast to one, and the type picks
 * the clip. Foundation moves take a detour through playMoveToAce(), which remembers the time and
 * clip of the last one. The sources have to be set first, then LoadDefaultClips() fills the clips,
 * and start() sets the music going if it has a clip by then.
 */
#include "presentation/AudioController.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Time.h"

#include <charconv>

namespace Cardora::Controller {

AudioController* AudioController::Instance = nullptr;

namespace {

// The upper bound for types given as numbers. A type added after WindowOpen has to move it, and
// needs a row in kTypeNames to be found by name.
constexpr int kLastType = static_cast<int>(AudioController::AudioType::WindowOpen);
constexpr int kMoveToAceClips = 8;
constexpr double kTimeTolerance = 1e-6; // seconds

struct TypeName {
    AudioController::AudioType type;
    const char* name;
};
constexpr TypeName kTypeNames[] = {
    {AudioController::AudioType::ButtonClick, "ButtonClick"},
    {AudioController::AudioType::Error, "Error"},
    {AudioController::AudioType::Move, "Move"},
    {AudioController::AudioType::MoveToWaste, "MoveToWaste"},
    {AudioController::AudioType::MoveToPack, "MoveToPack"},
    {AudioController::AudioType::MoveToAce, "MoveToAce"},
    {AudioController::AudioType::Win, "Win"},
    {AudioController::AudioType::Hint, "Hint"},
    {AudioController::AudioType::WindowClose, "WindowClose"},
    {AudioController::AudioType::WindowOpen, "WindowOpen"},
};

} // namespace

void AudioController::awake() {
    Instance = this;
}

void AudioController::start() {
    // Music that is already playing is left alone rather than started over.
    if (_musicSource && _musicSource->clip() && !_musicSource->isPlaying())
        _musicSource->play();
}

void AudioController::onApplicationPause(bool paused) {
    if (!_musicSource)
        return;
    if (paused)
        _musicSource->pause();
    else
        _musicSource->unPause();
}

void AudioController::onDestroy() {
    // Only the current holder clears the pointer, so a controller destroyed after another has
    // woken does not wipe out the newer one.
    if (Instance == this)
        Instance = nullptr;
}

void AudioController::LoadDefaultClips() {
    Engine::Runtime* runtime = Engine::Runtime::current();
    if (!runtime)
        return;
    auto load = [&](const char* name) { return runtime->sound().loadClip(ClipPath(name)); };
    _buttonClick = load("button_click");
    _error = load("error");
    _move = load("move");
    _moveToWaste = load("move_to_waste");
    _moveToPack = load("move_to_pack");
    _win = load("win");
    _hint = load("hint");
    _windowOpen = load("window_open");
    _windowClose = load("window_close");
    // Emptied first, so loading a second time does not make the series 16 clips long.
    _moveToAce.clear();
    for (int i = 0; i < kMoveToAceClips; ++i)
        _moveToAce.push_back(
            runtime->sound().loadClip(ClipPath("move_to_ace_" + std::to_string(i))));
    // The music clip is handed to the source directly and not kept here, so the source must be set
    // before this call.
    if (_musicSource) {
        _musicSource->setClip(load("music_loop"));
        _musicSource->setLoop(true);
    }
}

void AudioController::Play(AudioType type) {
    switch (type) {
    case AudioType::ButtonClick:
        return playOnce(_buttonClick);
    case AudioType::Error:
        return playOnce(_error);
    case AudioType::Move:
        return playOnce(_move);
    case AudioType::MoveToWaste:
        return playOnce(_moveToWaste);
    case AudioType::MoveToPack:
        return playOnce(_moveToPack);
    case AudioType::MoveToAce:
        return playMoveToAce();
    case AudioType::Win:
        return playOnce(_win);
    case AudioType::Hint:
        return playOnce(_hint);
    case AudioType::WindowClose:
        return playOnce(_windowClose);
    case AudioType::WindowOpen:
        return playOnce(_windowOpen);
    }
}

void AudioController::Play(int audioClipIndex) {
    if (audioClipIndex < 0 || audioClipIndex > kLastType) {
        Engine::Log::error("Index " + std::to_string(audioClipIndex) +
                           " is not defined in enum AudioType");
        return;
    }
    // The check above is what guarantees a listed type: the switch in Play(AudioType) has no
    // default and would silently ignore another value.
    Play(static_cast<AudioType>(audioClipIndex));
}

void AudioController::Play(const std::string& audioClipName) {
    for (const TypeName& entry : kTypeNames)
        if (audioClipName == entry.name)
            return Play(entry.type);
    int number = 0;
    const char* end = audioClipName.data() + audioClipName.size();
    // The whole text must be the number: "5" plays MoveToAce, "12" and "-1" are logged, and "5x"
    // falls through to the button click, as does an empty text.
    auto [ptr, ec] = std::from_chars(audioClipName.data(), end, number);
    // A number too long for an int is a number all the same, and no defined value.
    bool isNumber = (ec == std::errc{} || ec == std::errc::result_out_of_range) && ptr == end &&
                    !audioClipName.empty();
    if (isNumber) {
        // The error code has to be looked at as well, because from_chars leaves number at 0 when
        // the value does not fit; "99999999999" would otherwise play the button click.
        if (ec != std::errc{} || number < 0 || number > kLastType) {
            Engine::Log::error("Index " + audioClipName + " is not defined in enum AudioType");
            return;
        }
        return Play(static_cast<AudioType>(number));
    }
    // Neither a name nor a number: the type with value 0.
    Play(AudioType::ButtonClick);
}

void AudioController::SetMute(bool state) {
    if (_mainSource)
        _mainSource->setMute(state);
    if (_buttonClickSource)
        _buttonClickSource->setMute(state);
    if (_musicSource)
        _musicSource->setMute(state);
}

// Steps one clip up for each move that comes within the reset time of the one before, and stays on
// the last clip; a longer gap starts again at clip 0. With eight clips and a move every half
// second the series runs 0, 1, 2 up to 7, then 7 again. The gap is measured from the latest move,
// so a steady run never resets however long it lasts.
void AudioController::playMoveToAce() {
    double now = Engine::Time::time();
    double elapsed = now - _moveToAceLastPlayTime;
    int last = static_cast<int>(_moveToAce.size()) - 1;
    // Game time adds up frame steps that are not exact in binary: a pause of a whole reset time
    // must count as one even when it comes out a hair short.
    if (elapsed + kTimeTolerance < _moveToAceResetTime) {
        // With no clips loaded last is -1, so the id stays where it is and the call ends in the
        // log message below.
        if (_moveToAceClipIdToPlay < last)
            ++_moveToAceClipIdToPlay;
    } else {
        _moveToAceClipIdToPlay = 0;
    }
    // Noted before the clip is looked up, so a move whose clip is missing still keeps the series
    // going.
    _moveToAceLastPlayTime = now;
    std::size_t index = static_cast<std::size_t>(_moveToAceClipIdToPlay);
    if (index < _moveToAce.size() && _moveToAce[index]) {
        playOnce(_moveToAce[index]);
        return;
    }
    Engine::Log::error("MoveToAce index " + std::to_string(_moveToAceClipIdToPlay) +
                       " not define any AudioClip.");
}

void AudioController::playOnce(const Engine::AudioClipRef& clip) {
    // A missing source or clip makes the effect silent without a log entry.
    if (_mainSource && clip)
        _mainSource->playOneShot(clip);
}

} // namespace Cardora::Controller
