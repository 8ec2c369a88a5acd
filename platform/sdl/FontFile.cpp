#include "platform/sdl/FontFile.h"

#include <climits>
#include <stdexcept>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define FQ_MAPPED_FONTS 1
#endif

namespace sdl {

FontFile::FontFile(const std::string& path) {
#ifdef FQ_MAPPED_FONTS
    // A path that is no plain file here (an Android asset) is read through SDL below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat status {};
        const bool known = ::fstat(fd, &status) == 0;
        if (known && !S_ISREG(status.st_mode)) {
            // SDL would read a folder or a device as a file, and crashed on a folder.
            ::close(fd);
            throw std::runtime_error("cannot read the font " + path + ": it is not a file");
        }
        if (known && status.st_size > 0) {
            void* data =
                ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (data != MAP_FAILED) {
                data_ = data;
                size_ = static_cast<size_t>(status.st_size);
                mapped_ = true;
            }
        }
        ::close(fd);
    }
    if (mapped_) {
        checkSize(path);
        return;
    }
#endif
    size_t size = 0;
    data_ = SDL_LoadFile(path.c_str(), &size);
    if (data_ == nullptr) {
        throw std::runtime_error("cannot read the font " + path + ": " + SDL_GetError());
    }
    size_ = size;
    checkSize(path);
}

void FontFile::checkSize(const std::string& path) {
    // SDL's streams count bytes in an int.
    if (size_ <= static_cast<size_t>(INT_MAX)) return;
    release();
    throw std::runtime_error("cannot read the font " + path + ": the file is too large");
}

FontFile::~FontFile() {
    release();
}

void FontFile::release() {
#ifdef FQ_MAPPED_FONTS
    if (mapped_) {
        ::munmap(data_, size_);
        return;
    }
#endif
    SDL_free(data_);
}

void FontFile::releasePages() const {
#ifdef FQ_MAPPED_FONTS
    if (mapped_) ::madvise(data_, size_, MADV_DONTNEED);
#endif
}

SDL_RWops* FontFile::stream() const {
    return SDL_RWFromConstMem(data_, static_cast<int>(size_));
}

}  // namespace sdl
