#pragma once

// What lies at the preference store's path before anything opens it: a regular file, a
// link the user made to one, or nothing yet (a file to make); and the making of that
// file, for the user alone.

#include <string>

namespace engine::store {

struct StorePlace {
    // The file to open: the path itself, or the regular file a link at it points to.
    std::string file;
    // Why the path cannot hold the store, told to the user as it stands; "" when it can.
    std::string problem;
};

// Looks at path without opening it: a FIFO, a device, a folder or a broken link is
// refused here, since an open of some of them waits forever (a FIFO's reader waits for
// a writer) and none of them is a database.
StorePlace placeOfStore(const std::string& path);

// Makes an empty file at path, readable and writable by its owner only. False when
// anything is there already (it is then left as it is) or the file cannot be made.
bool makeOwnFile(const std::string& path);

// Moves the file at path and its -wal and -shm beside it to a free name beside them,
// path + "." + reason + "-YYYYMMDD-HHMMSS" (local time), and answers that name; "" when
// the file could not be moved. Nothing is overwritten or deleted.
std::string setAside(const std::string& path, const std::string& reason);

}  // namespace engine::store
