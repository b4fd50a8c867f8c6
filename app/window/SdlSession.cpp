/*
 * Starts SDL and its helper libraries in the constructor, recording each success in a flag, and
 * the destructor shuts down just what those flags mark. Only a failure of SDL itself ends the
 * start early; sound, fonts and images may each fail and the session carries on.
 */
#include "app/window/SdlSession.h"

#include "platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cstdlib>
#include <string>

namespace Cardora::App {

void useHeadlessDrivers(Override mode) {
    // With 0, setenv leaves a variable that already exists untouched.
    const int overwrite = mode == Override::Force ? 1 : 0;
    setenv("SDL_VIDEODRIVER", "offscreen", overwrite);
    setenv("SDL_AUDIODRIVER", "dummy", overwrite);
    setenv("SDL_RENDER_DRIVER", "software", overwrite);
    // Otherwise SDL gives the offscreen window's surface a GPU texture through EGL.
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", overwrite);
}

SdlSession::SdlSession(Audio audio) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Engine::Log::error(std::string("SDL could not start: ") + SDL_GetError());
        return;
    }
    // Set only after SDL_Init succeeds, so after the early return above all flags are false and
    // the destructor does nothing.
    _video = true;
    if (audio == Audio::On) {
        // A machine without sound still plays the game, only silently.
        _audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!_audio)
            Engine::Log::warning(std::string("No sound: ") + SDL_GetError());
    }
    _ttf = TTF_Init() == 0;
    if (!_ttf)
        Engine::Log::error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    // IMG_Init returns a mask of the formats that are ready, not 0 for success, so the PNG bit is
    // tested.
    _image = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!_image)
        Engine::Log::error(std::string("SDL_image could not start: ") + IMG_GetError());
}

// Runs in reverse order of starting, with SDL_Quit last because the other libraries are built on
// SDL.
SdlSession::~SdlSession() {
    if (_image)
        IMG_Quit();
    if (_ttf)
        TTF_Quit();
    if (_audio)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (_video)
        SDL_Quit();
}

} // namespace Cardora::App
