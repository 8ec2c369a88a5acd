#include "engine/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace engine {

SharedLibrary::SharedLibrary(std::string soname) : soname_(std::move(soname)) {
    // Local, so that its symbols never stand in for another library's; bound now, so that
    // a missing dependency shows here and not in the middle of a call.
    handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* reason = dlerror();
        error_ = soname_ + " could not be loaded";
        if (reason != nullptr) error_ += std::string(" (") + reason + ")";
    }
}

void* SharedLibrary::symbol(const char* name) {
    if (handle_ == nullptr) return nullptr;
    void* found = dlsym(handle_, name);
    if (found == nullptr && error_.empty()) error_ = soname_ + " has no function " + name;
    return found;
}

}  // namespace engine
