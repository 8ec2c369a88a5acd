#pragma once

// libX11 reads the compose table of the locale at every start of its input method
// (some 14 ms), unless it finds a cache of the parsed table. Its default cache folder,
// ~/.compose-cache, is used only where it already exists; the app points XCOMPOSECACHE
// at a folder of its own in the user's cache folder instead, so that every start after
// the first skips the parse. libX11 keeps no cache for root, so nothing is done for root.

#include <string>

namespace sdl {

// The folder for the cache: $XDG_CACHE_HOME/fqtype/compose when XDG_CACHE_HOME is an
// absolute path, else $HOME/.cache/fqtype/compose; "" when neither is known. Either
// argument may be null.
std::string composeCacheFolder(const char* xdgCacheHome, const char* home);

// Sets XCOMPOSECACHE to that folder, made private to the user, unless the user is root,
// the variable is set already, or the folder cannot be made. To be called before any
// thread starts and before SDL's video. Answers the folder used, or "" for none.
std::string useComposeCache();

}  // namespace sdl
