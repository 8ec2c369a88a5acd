#pragma once

// Taking what can still be read out of a damaged preference file into a fresh one: every
// readable row of every table the fresh file has, the prefs table first. Rows are read in
// key order and a page that cannot be read is stepped over, so that one damaged page
// loses only the rows it held.

#include <cstdint>
#include <string>

struct sqlite3;

namespace engine::store {

struct Salvaged {
    // Whether the damaged file could be opened and its tables read at all.
    bool opened = false;
    // Rows of the prefs table copied, and rows of every other table.
    int64_t prefsRows = 0;
    int64_t otherRows = 0;
    // Whether a page of the prefs table, or of another table, could not be read (or a row
    // read there could not be written): rows may be missing.
    bool prefsLost = false;
    bool otherLost = false;
};

// Copies into fresh (a database with the app's tables, as yet empty) every row that can
// be read from the file at damagedPath, in the columns both share, in one transaction of
// fresh's. The damaged file is only read.
Salvaged salvageInto(sqlite3* fresh, const std::string& damagedPath);

// What was saved, in a sentence for the user.
std::string salvagedText(const Salvaged& salvaged);

}  // namespace engine::store
