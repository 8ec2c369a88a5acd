#pragma once

// SDL_ttf and SDL's video, started for the life of the platform and stopped after every
// handle has been freed.

#include <string>

namespace sdl {

// SDL's error of the moment after what failed.
std::string sdlError(const std::string& what);

// Starts SDL's video with the app's hints; 0 on success, as SDL_Init answers.
int initVideo();

struct TtfLibrary {
    TtfLibrary();
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
};

// Stops all of SDL, a video started ahead by SdlPlatform::startVideo included.
struct VideoLibrary {
    VideoLibrary();
    ~VideoLibrary();
    VideoLibrary(const VideoLibrary&) = delete;
    VideoLibrary& operator=(const VideoLibrary&) = delete;
};

}  // namespace sdl
