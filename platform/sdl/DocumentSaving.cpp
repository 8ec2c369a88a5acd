/*
 * Saves a finished document under a name that is still free. On the desktop saveDocument() picks a
 * folder through documentsFolder(), and saveNewFile() tries numbered names there until one can be
 * created. In a page the bytes are offered as a download instead. Failures come back in the result
 * with a reason, not as exceptions.
 */
#include "platform/sdl/DocumentSaving.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sdl {
namespace {

// An empty path answers false, so a missing documents entry falls through to the next choice.
bool isFolder(const std::string& path) {
    struct stat status {};
    return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" as user-dirs.dirs writes it: a quoted path,
// absolute or starting with $HOME.
std::string documentsEntry(const std::string& userDirs, const std::string& home) {
    // A file that cannot be opened yields no lines, and so an empty answer.
    std::ifstream file(userDirs);
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    std::string found;
    while (std::getline(file, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // With home "/home/u", "$HOME/Papers" becomes "/home/u/Papers"; the 5 is the length of
        // "$HOME".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // The last usable entry wins, and a relative path leaves an earlier one in place.
        if (!value.empty() && value.front() == '/') found = value;
    }
    return found;
}

// The number goes before the last dot: "exam.pdf" with 2 gives "exam-2.pdf", and "exam" gives
// "exam-2". Number 1 keeps the name as it is.
std::string withNumber(const std::string& name, int number) {
    if (number == 1) return name;
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    return stem + "-" + std::to_string(number) + extension;
}

bool writeAll(int file, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        // One call may take only part of the bytes, so the loop goes on from where it stopped; a
        // call interrupted by a signal is repeated.
        const ssize_t step = ::write(file, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) return false;
        written += static_cast<size_t>(step);
    }
    return true;
}

#ifdef __EMSCRIPTEN__
// The page makes a link to the bytes as a blob and clicks it, and lets the address go
// once the browser has taken the file.
// clang-format off
EM_JS(int, offerDownload, (const char* name, const unsigned char* bytes, int size), {
    try {
        // The slice is a copy, so the blob does not depend on the program's memory afterwards.
        var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: 'application/pdf'});
        var address = URL.createObjectURL(blob);
        var link = document.createElement('a');
        link.href = address;
        link.download = UTF8ToString(name);
        link.style.display = 'none';
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(address); }, 60000);
        return 1;
    } catch (error) {
        console.error('fqtype: the download failed: ' + error);
        return 0;
    }
});
// clang-format on
#endif

}  // namespace

std::string documentsFolder(const std::string& home, const std::string& configHome) {
    const std::string config = configHome.empty() ? home + "/.config" : configHome;
    const std::string entry = documentsEntry(config + "/user-dirs.dirs", home);
    if (isFolder(entry)) return entry;
    if (isFolder(home + "/Documents")) return home + "/Documents";
    // The last resort is returned without checking that it exists; a bad folder then shows up as
    // an error from open.
    return home;
}

engine::SavedDocument saveNewFile(const std::string& folder, const std::string& name,
                                  const std::string& bytes) {
    for (int number = 1; number <= 1000; ++number) {
        const std::string path = folder + "/" + withNumber(name, number);
        // O_EXCL makes the check and the creation one step, so an existing file is never
        // overwritten, even if another program creates it at the same moment.
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file < 0 && errno == EEXIST) continue;
        if (file < 0) return {false, {}, path + ": " + std::strerror(errno)};
        const bool written = writeAll(file, bytes);
        // Kept now because close may change errno.
        const int writeError = errno;
        // Close can report a write error that came late, so its result counts too. The incomplete
        // file is removed, and the reason comes from whichever call failed, the write first.
        if (::close(file) != 0 || !written) {
            const std::string reason = std::strerror(written ? errno : writeError);
            ::unlink(path.c_str());
            return {false, {}, path + ": " + reason};
        }
        return {true, path, {}};
    }
    return {false, {}, folder + ": too many files named " + name};
}

engine::SavedDocument saveDocument(const std::string& name, const std::string& bytes) {
#ifdef __EMSCRIPTEN__
    if (offerDownload(name.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      static_cast<int>(bytes.size())) == 0) {
        return {false, {}, "the browser did not take the download"};
    }
    // Success here means that the link was clicked; the page has no path to give, so the name
    // stands in its place.
    return {true, name, {}};
#else
    const char* home = std::getenv("HOME");
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // An empty HOME would turn the paths below into ones at the root, such as "/Documents".
    if (home == nullptr || *home == '\0') return {false, {}, "no home folder (HOME is not set)"};
    return saveNewFile(documentsFolder(home, configHome ? configHome : ""), name, bytes);
#endif
}

}  // namespace sdl
