#include "engine/StoreSalvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/StoreSchema.h"

namespace engine::store {
namespace {

struct Query {
    sqlite3_stmt* handle = nullptr;
    Query(sqlite3* db, const std::string& sql) {
        sqlite3_prepare_v2(db, sql.c_str(), -1, &handle, nullptr);
    }
    ~Query() { sqlite3_finalize(handle); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
};

// A table of the fresh file and how its rows are read in order from the damaged one.
struct Table {
    std::string name;
    // The columns both files' tables have, quoted and joined.
    std::string shared;
    size_t sharedCount = 0;
    // rowid, or the first column of a table without rowid's key.
    std::string key;
    bool rowid = false;
    bool integerKey = false;
};

std::vector<std::string> tableNames(sqlite3* db) {
    std::vector<std::string> names;
    Query query(db,
                "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                "'sqlite\\_%' ESCAPE '\\' ORDER BY name <> 'prefs', rowid");
    while (query.handle != nullptr && sqlite3_step(query.handle) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query.handle, 0)));
    return names;
}

std::optional<Table> tableOf(sqlite3* fresh, sqlite3* damaged, const std::string& name) {
    Table table{name, "", 0, "rowid", false, true};
    const std::vector<std::string> had = columns(damaged, name);
    for (const std::string& column : columns(fresh, name)) {
        if (std::find(had.begin(), had.end(), column) == had.end()) continue;
        table.shared += (table.sharedCount++ == 0 ? "" : ", ") + quoted(column);
    }
    if (table.sharedCount == 0) return std::nullopt;
    Query rowid(fresh, "SELECT rowid FROM " + quoted(name));
    table.rowid = rowid.handle != nullptr;
    if (table.rowid) return table;
    Query key(fresh, "SELECT name, upper(type) FROM pragma_table_info(?1) WHERE pk = 1");
    if (key.handle == nullptr) return std::nullopt;
    sqlite3_bind_text(key.handle, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(key.handle) != SQLITE_ROW) return std::nullopt;
    table.key = quoted(reinterpret_cast<const char*>(sqlite3_column_text(key.handle, 0)));
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(key.handle, 1));
    table.integerKey = type.find("INT") != std::string::npos;
    return table;
}

// Copies one table's readable rows; a fault met on the way is remembered in lost.
class TableCopy {
  public:
    TableCopy(sqlite3* fresh, sqlite3* damaged, const Table& table)
        : damaged_(damaged),
          table_(table),
          insert_(fresh, "INSERT OR REPLACE INTO " + quoted(table.name) + " (" +
                             (table.rowid ? "rowid, " : "") + table.shared + ") VALUES (" +
                             placeholders(table.sharedCount + (table.rowid ? 1 : 0)) + ")") {}

    void run() {
        if (insert_.handle == nullptr) {
            lost = true;
            return;
        }
        if (table_.integerKey) {
            byIntegerKey();
        } else {
            // Rows in key order up to the fault, then from the far end back to it.
            for (const char* order : {"", " DESC"}) {
                Query scan(damaged_, "SELECT " + table_.key + ", " + table_.shared + " FROM " +
                                         quoted(table_.name) + " ORDER BY " + table_.key + order);
                if (copyRows(scan.handle, nullptr) == SQLITE_DONE) return;
                lost = true;
            }
        }
    }

    int64_t copied = 0;
    bool lost = false;

  private:
    static std::string placeholders(size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ", ?";
        return text;
    }

    // Steps read through its rows and writes each; answers SQLITE_DONE, or the step's error
    // with *lastKey the key of the last row read.
    int copyRows(sqlite3_stmt* read, std::optional<int64_t>* lastKey) {
        if (read == nullptr) return SQLITE_ERROR;
        int step = SQLITE_ERROR;
        const int first = table_.rowid ? 0 : 1;
        while ((step = sqlite3_step(read)) == SQLITE_ROW) {
            if (lastKey != nullptr) *lastKey = sqlite3_column_int64(read, 0);
            sqlite3_reset(insert_.handle);
            const int count = static_cast<int>(table_.sharedCount) + 1 - first;
            for (int i = 0; i < count; ++i)
                sqlite3_bind_value(insert_.handle, i + 1, sqlite3_column_value(read, i + first));
            if (sqlite3_step(insert_.handle) == SQLITE_DONE) {
                ++copied;
            } else {
                lost = true;  // a row read from a damaged page that the table refuses
            }
        }
        return step;
    }

    // Whether a seek to the first row at or after key can be read (nullopt: it met a fault;
    // false: no such row).
    std::optional<bool> rowFrom(sqlite3_stmt* seek, int64_t key) {
        sqlite3_reset(seek);
        sqlite3_bind_int64(seek, 1, key);
        const int step = sqlite3_step(seek);
        if (step == SQLITE_ROW) return true;
        if (step == SQLITE_DONE) return false;
        return std::nullopt;
    }

    // Rows in key order; at a fault, the least key whose seek can be read again past the
    // damaged page is found (doubling steps, then halving), and the copy goes on there.
    void byIntegerKey() {
        const std::string from = " FROM " + quoted(table_.name) + " WHERE " + table_.key +
                                 " >= ?1 ORDER BY " + table_.key;
        Query scan(damaged_, "SELECT " + table_.key + ", " + table_.shared + from);
        Query seek(damaged_, "SELECT " + table_.key + from + " LIMIT 1");
        // A table without rowid keeps rows in its inner pages too: the one between the
        // damaged page and the next is read backwards from the next.
        Query back(damaged_, "SELECT " + table_.key + ", " + table_.shared + " FROM " +
                                 quoted(table_.name) + " WHERE " + table_.key + " >= ?1 AND " +
                                 table_.key + " < ?2 ORDER BY " + table_.key + " DESC");
        if (scan.handle == nullptr || seek.handle == nullptr || back.handle == nullptr) {
            lost = true;
            return;
        }
        constexpr int64_t kLast = std::numeric_limits<int64_t>::max();
        int64_t start = std::numeric_limits<int64_t>::min();
        for (;;) {
            sqlite3_reset(scan.handle);
            sqlite3_bind_int64(scan.handle, 1, start);
            std::optional<int64_t> last;
            if (copyRows(scan.handle, &last) == SQLITE_DONE) return;
            lost = true;
            int64_t bad = last ? *last : start;
            const int64_t readUpTo = bad;
            if (bad == kLast) return;
            if (last) ++bad;
            if (rowFrom(seek.handle, bad).has_value() && bad != start) {
                start = bad;
                continue;
            }
            // bad's seek meets the fault; find a good one beyond it.
            int64_t good = bad;
            std::optional<bool> found;
            for (uint64_t stride = 1;; stride *= 2) {
                good = stride > static_cast<uint64_t>(kLast - bad)
                           ? kLast
                           : bad + static_cast<int64_t>(stride);
                found = rowFrom(seek.handle, good);
                if (found.has_value() || good == kLast) break;
                bad = good;
            }
            if (!found.has_value()) return;
            while (good - bad > 1) {
                const int64_t middle = bad + (good - bad) / 2;
                if (rowFrom(seek.handle, middle).has_value()) {
                    good = middle;
                } else {
                    bad = middle;
                }
            }
            sqlite3_reset(back.handle);
            sqlite3_bind_int64(back.handle, 1, readUpTo);
            sqlite3_bind_int64(back.handle, 2, good);
            copyRows(back.handle, nullptr);  // ends at the damaged page
            if (!rowFrom(seek.handle, good).value_or(false)) return;
            start = good;
        }
    }

    sqlite3* damaged_;
    const Table& table_;
    Query insert_;
};

}  // namespace

Salvaged salvageInto(sqlite3* fresh, const std::string& damagedPath) {
    Salvaged salvaged;
    sqlite3* damaged = nullptr;
    if (sqlite3_open_v2(damagedPath.c_str(), &damaged, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(damaged);
        return salvaged;
    }
    // Nothing in the damaged file is trusted to describe itself: its tables are read in
    // the shape of the fresh file's.
    const std::vector<std::string> names = tableNames(fresh);
    {
        Query schema(damaged, "SELECT count(*) FROM sqlite_schema");
        salvaged.opened = schema.handle != nullptr && sqlite3_step(schema.handle) == SQLITE_ROW;
    }
    if (salvaged.opened && exec(fresh, "BEGIN IMMEDIATE")) {
        for (const std::string& name : names) {
            const std::optional<Table> table = tableOf(fresh, damaged, name);
            if (!table) continue;
            TableCopy copy(fresh, damaged, *table);
            copy.run();
            const bool prefs = name == "prefs";
            (prefs ? salvaged.prefsRows : salvaged.otherRows) += copy.copied;
            (prefs ? salvaged.prefsLost : salvaged.otherLost) |= copy.lost;
        }
        if (!exec(fresh, "COMMIT")) {
            exec(fresh, "ROLLBACK");
            salvaged = Salvaged{};
        }
    } else {
        salvaged.opened = false;
    }
    sqlite3_close(damaged);
    return salvaged;
}

std::string salvagedText(const Salvaged& salvaged) {
    if (!salvaged.opened)
        return "İçinden okunabilen bir şey yok; yeni bir dosya ile devam ediliyor.";
    std::string text = "Okunabilen her şey yeni dosyaya aktarıldı: ayarlar ve kelimeler (" +
                       std::to_string(salvaged.prefsRows) + " kayıt), geçmiş (" +
                       std::to_string(salvaged.otherRows) + " kayıt).";
    if (salvaged.prefsLost) text += " Bazı ayarlar ya da kelimeler eksik olabilir.";
    if (salvaged.otherLost) text += " Geçmişten bazı seviyeler eksik olabilir.";
    if (!salvaged.prefsLost && !salvaged.otherLost) text += " Hiçbir kayıt kaybolmadı.";
    return text;
}

}  // namespace engine::store
