#pragma once

// A shared library opened when a feature first needs it rather than when the program
// starts: the dynamic loader then maps and relocates it, and everything it pulls in, only
// for the users of that feature. A library that is not installed leaves the feature
// unavailable, with a message saying which library is missing, and the program goes on.
// The handle is never closed: a library's threads and exit handlers may outlive its use.

#include <string>

namespace engine {

class SharedLibrary {
  public:
    // Opens the library by its soname, e.g. "libcurl.so.4".
    explicit SharedLibrary(std::string soname);

    // Whether the library and every function asked for so far were found.
    bool available() const { return error_.empty(); }
    // What went wrong, naming the library; empty while available.
    const std::string& error() const { return error_; }
    const std::string& soname() const { return soname_; }

    // Sets function to the library's function called name, or to null (and the error)
    // when the library or the function is missing.
    template <class Function>
    void find(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(symbol(name));
    }

  private:
    void* symbol(const char* name);

    std::string soname_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace engine

// A table of a library's functions is written as a list FUNCTIONS(X) that names each as
// X(member, the library's name); these make its members and look them up in `library`.
#define FQ_LIBRARY_MEMBER(member, function) decltype(&function) member = nullptr;
#define FQ_LIBRARY_FIND(member, function) library.find(member, #function);
