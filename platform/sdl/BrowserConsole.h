#pragma once

// In a web page the browser's console is the app's log: the page passes whatever the
// app writes to stderr on to it, and there is no file system to keep a log file in.

namespace sdl {

#ifdef __EMSCRIPTEN__
inline constexpr bool logsToBrowserConsole = true;
#else
inline constexpr bool logsToBrowserConsole = false;
#endif

}  // namespace sdl
