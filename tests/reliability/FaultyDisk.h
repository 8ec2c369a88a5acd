#pragma once

// A test VFS for the preference store's faults, shared by the in-process reliability
// tests and the fuzz targets.

#include <sqlite3.h>

#include <algorithm>

namespace reliability {

// The default VFS with faults: writes that fail once a byte budget is spent (the write
// that crosses it is cut short, as on a disk that fills up), and reads of the files that
// fail with an I/O error once a number of reads have been served (for good, or for a
// number of reads, as a flaky disk or a network folder does). Installed as the default
// while it lives.
class FaultyDisk {
  public:
    FaultyDisk() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "faultydisk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultyDisk::open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    long budget = -1;       // bytes that may still be written; -1 for no limit
    long readsLeft = -1;    // reads that are still served; -1 for no limit
    long readsToFail = -1;  // reads that then fail before all are served again; -1: all
    long failedReads = 0;   // reads failed so far

  private:
    struct File {
        sqlite3_file base;
        FaultyDisk* disk;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real(); }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* disk = static_cast<FaultyDisk*>(vfs->pAppData);
        auto* shim = reinterpret_cast<File*>(file);
        shim->disk = disk;
        shim->base.pMethods = nullptr;
        const int result = disk->base_->xOpen(disk->base_, name, shim->real(), flags, outFlags);
        if (shim->real()->pMethods != nullptr) shim->base.pMethods = &methods;
        return result;
    }
    static int read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
        FaultyDisk& disk = *reinterpret_cast<File*>(file)->disk;
        if (disk.readsLeft == 0 && disk.readsToFail != 0) {
            ++disk.failedReads;
            if (disk.readsToFail > 0 && --disk.readsToFail == 0) disk.readsLeft = -1;
            return SQLITE_IOERR_READ;
        }
        if (disk.readsLeft > 0) --disk.readsLeft;
        return real(file)->pMethods->xRead(real(file), data, amount, offset);
    }
    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        FaultyDisk& disk = *reinterpret_cast<File*>(file)->disk;
        sqlite3_file* r = real(file);
        if (disk.budget < 0) return r->pMethods->xWrite(r, data, amount, offset);
        const int room = static_cast<int>(std::min<long>(disk.budget, amount));
        if (room > 0) r->pMethods->xWrite(r, data, room, offset);
        disk.budget -= room;
        return room == amount ? SQLITE_OK : SQLITE_FULL;
    }

    static inline const sqlite3_io_methods methods = {
        3,
        [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
        &FaultyDisk::read,
        &FaultyDisk::write,
        [](sqlite3_file* f, sqlite3_int64 size) {
            return real(f)->pMethods->xTruncate(real(f), size);
        },
        [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
        [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        },
        [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int deleteFlag) {
            return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
        },
        [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
            return real(f)->pMethods->xFetch(real(f), offset, amount, out);
        },
        [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
            return real(f)->pMethods->xUnfetch(real(f), offset, page);
        },
    };

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
};

}  // namespace reliability
