#pragma once

// A font file's bytes, kept for as long as fonts opened from them live. Where the
// system allows, the file is mapped rather than read: FreeType then reads its tables
// and glyphs straight from memory, without a seek and a read call for every access,
// and only the pages it touches are ever loaded.

#include <SDL2/SDL.h>

#include <cstddef>
#include <string>

namespace sdl {

class FontFile {
  public:
    // Throws std::runtime_error when the file cannot be read.
    explicit FontFile(const std::string& path);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    // A new stream over the bytes, for TTF_OpenFontRW to own and free.
    SDL_RWops* stream() const;
    // Lets go of the pages read so far, which stay in the system's file cache and come
    // back when read again: opening a face reads far more of its file than drawing needs.
    void releasePages() const;
    size_t size() const { return size_; }

  private:
    void checkSize(const std::string& path);
    void release();

    void* data_ = nullptr;
    size_t size_ = 0;
    // Else read whole through SDL, which frees it; never so in the browser.
    [[maybe_unused]] bool mapped_ = false;
};

}  // namespace sdl
