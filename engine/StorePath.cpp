#include "engine/StorePath.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine::store {
namespace {

namespace fs = std::filesystem;

std::string timeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    localtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return buffer;
}

// What a thing that is not a regular file is, in the words of the notices.
std::string kindOf(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "bir klasör";
        case fs::file_type::fifo:
            return "bir FIFO (adlandırılmış boru)";
        case fs::file_type::socket:
            return "bir soket";
        case fs::file_type::block:
        case fs::file_type::character:
            return "bir aygıt";
        default:
            return "dosya olmayan bir şey";
    }
}

// What follows every refusal: the run goes on, in memory only.
const char* const kInMemory =
    " Ayarların ve kelimelerin bu oturumda bellekte tutulacak; oraya hiçbir şey yazılmayacak.";

// Whether opening a thing of this type may wait for somebody else (a FIFO's other end).
bool mayBlock(fs::file_type type) {
    return type == fs::file_type::fifo || type == fs::file_type::socket ||
           type == fs::file_type::block || type == fs::file_type::character;
}

}  // namespace

StorePlace placeOfStore(const std::string& path) {
    std::error_code error;
    const fs::file_status own = fs::symlink_status(path, error);
    // Nothing there (a file to make), or a folder that cannot be looked into: the open
    // tells of the latter as of any file it cannot reach.
    if (error || !fs::exists(own)) return {path, ""};
    StorePlace place{path, ""};
    std::string subject = "Tercih dosyasının yerinde (" + path + ")";
    if (fs::is_symlink(own)) {
        const fs::path target = fs::canonical(path, error);
        if (error) {
            const fs::path pointed = fs::read_symlink(path, error);
            return {path, "Tercih dosyası (" + path + ") bir bağlantı, ama gösterdiği yerde (" +
                              pointed.string() + ") bir dosya yok." + kInMemory};
        }
        // SQLite's journal files go beside the file the link points to.
        place.file = target.string();
        subject =
            "Tercih dosyası bağlantısının (" + path + ") gösterdiği yerde (" + place.file + ")";
    }
    const fs::file_status kind = fs::status(place.file, error);
    if (!error && !fs::is_regular_file(kind)) {
        place.problem = subject + " dosya değil, " + kindOf(kind.type()) + " var." + kInMemory;
        return place;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::file_status journal = fs::status(place.file + suffix, error);
        if (!error && mayBlock(journal.type())) {
            place.problem = "Tercih dosyasının yanında (" + place.file + suffix + ") " +
                            kindOf(journal.type()) + " var." + kInMemory;
            return place;
        }
    }
    return place;
}

bool makeOwnFile(const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            S_IRUSR | S_IWUSR);
    if (file < 0) return false;
    ::close(file);
    return true;
}

std::string setAside(const std::string& path, const std::string& reason) {
    const std::string stem = path + "." + reason + "-" + timeStamp();
    std::string target = stem;
    for (int n = 2; fs::exists(target); ++n) target = stem + "-" + std::to_string(n);
    std::error_code error;
    fs::rename(path, target, error);
    if (error) return "";
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix)) fs::rename(path + suffix, target + suffix, error);
    }
    return target;
}

}  // namespace engine::store
