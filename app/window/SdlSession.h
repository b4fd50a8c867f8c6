#pragma once

// The SDL libraries for as long as the object lives: video and events, audio when asked,
// SDL_ttf and SDL_image. Sessions may follow one another in one process (tests do).

namespace Cardora::App {

// Makes SDL run without a display or sound card: offscreen video, the dummy audio device and
// the software renderer, drawing straight into the window's memory. Must be called before a session
// starts. With Override::Keep, values already in the environment win (tests run that way);
// Override::Force replaces them.
enum class Override { Keep, Force };
void useHeadlessDrivers(Override mode);

class SdlSession {
public:
    enum class Audio { On, Off };

    explicit SdlSession(Audio audio = Audio::On);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // False when SDL itself could not start (no video driver); the reason was logged.
    bool ok() const { return _video; }
    bool hasAudio() const { return _audio; }

private:
    bool _video = false;
    bool _audio = false;
    bool _ttf = false;
    bool _image = false;
};

} // namespace Cardora::App
