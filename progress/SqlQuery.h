#pragma once

// One prepared statement of the history's tables for the length of a call, with its
// bindings and columns.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

namespace progress {

// One prepared statement for the length of a call.
class Query {
  public:
    Query(sqlite3* db, const char* sql) {
        if (db != nullptr) sqlite3_prepare_v2(db, sql, -1, &handle_, nullptr);
    }
    ~Query() { sqlite3_finalize(handle_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool ok() const { return handle_ != nullptr; }
    sqlite3_stmt* handle() const { return handle_; }
    Query& bind(int index, const std::string& text) {
        sqlite3_bind_text(handle_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_STATIC);
        return *this;
    }
    Query& bind(int index, int64_t value) {
        sqlite3_bind_int64(handle_, index, value);
        return *this;
    }
    Query& bind(int index, double value) {
        sqlite3_bind_double(handle_, index, value);
        return *this;
    }
    Query& bindNull(int index) {
        sqlite3_bind_null(handle_, index);
        return *this;
    }
    // A number, or NULL for none.
    Query& bind(int index, const std::optional<double>& value) {
        return value ? bind(index, *value) : bindNull(index);
    }
    // Binds the values to the statement's parameters 1, 2, ... in order.
    template <typename... Values>
    Query& bindAll(const Values&... values) {
        int index = 0;
        (bind(++index, values), ...);
        return *this;
    }
    // Makes a statement read with row() ready to run again; its bindings stay.
    void reset() { sqlite3_reset(handle_); }
    bool row() {
        if (handle_ == nullptr) return false;
        last_ = sqlite3_step(handle_);
        return last_ == SQLITE_ROW;
    }
    // Whether the last row() stopped on an error rather than after the last row.
    bool failed() const {
        return handle_ == nullptr ||
               (last_ != SQLITE_ROW && last_ != SQLITE_DONE && last_ != SQLITE_OK);
    }
    // Runs a statement that returns no rows, ready to run again with new bindings.
    bool run() {
        if (handle_ == nullptr) return false;
        const int step = sqlite3_step(handle_);
        sqlite3_reset(handle_);
        return step == SQLITE_DONE;
    }
    int64_t integer(int column) { return sqlite3_column_int64(handle_, column); }
    bool isNull(int column) { return sqlite3_column_type(handle_, column) == SQLITE_NULL; }
    double real(int column) { return sqlite3_column_double(handle_, column); }
    std::string text(int column) {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(handle_, column));
        if (chars == nullptr) return {};
        return {chars, static_cast<size_t>(sqlite3_column_bytes(handle_, column))};
    }

  private:
    sqlite3_stmt* handle_ = nullptr;
    int last_ = SQLITE_OK;
};

}  // namespace progress
