/*
 * Picks a per-user folder for libX11's cache of the compose table, creates it and names it in
 * XCOMPOSECACHE; a step that fails gives an empty answer and leaves the variable as it was.
 */
#include "platform/sdl/ComposeCache.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include <unistd.h>
#define FQ_HAS_X11_COMPOSE 1
#endif

namespace sdl {

std::string composeCacheFolder(const char* xdgCacheHome, const char* home) {
    // A relative or empty value fails the test on its first character and falls through to home.
    if (xdgCacheHome != nullptr && xdgCacheHome[0] == '/') {
        return std::string(xdgCacheHome) + "/fqtype/compose";
    }
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/fqtype/compose";
    return {};
}

std::string useComposeCache() {
#ifdef FQ_HAS_X11_COMPOSE
    if (geteuid() == 0 || std::getenv("XCOMPOSECACHE") != nullptr) return {};
    const std::string folder =
        composeCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    if (folder.empty()) return {};
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(folder, error);
    // libX11 writes its cache only into a folder that the user alone can write to.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    // A failed creation shows here too, although permissions() sets error anew: it cannot succeed
    // on a folder that is missing.
    if (error || !fs::is_directory(folder)) return {};
    if (setenv("XCOMPOSECACHE", folder.c_str(), 0) != 0) return {};
    return folder;
#else
    return {};
#endif
}

}  // namespace sdl
