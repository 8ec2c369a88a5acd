/*
 * Wraps libpq so that failed statements become DatabaseError, and lends connections to threads.
 * exec and script pass their results through check, which decides whether the connection counts as
 * lost; Pool::run retries on that. In the pool, mutex_ guards idle_ and made_, where made_ counts
 * the connections that are idle, lent or being made.
 */
#include "server/Database.h"

#include <charconv>

namespace server {

int64_t Result::integer(int row, int column) const {
    const std::string value = text(row, column);
    int64_t number = 0;
    // Text that doesn't start with a number leaves 0, and so does NULL, which libpq returns as an
    // empty string. real throws on it instead, so check isNull first where NULL is possible.
    std::from_chars(value.data(), value.data() + value.size(), number);
    return number;
}

double Result::real(int row, int column) const {
    return std::stod(text(row, column));
}

Connection::Connection(const std::string& url) : connection_(PQconnectdb(url.c_str()), PQfinish) {
    if (!healthy())
        throw DatabaseError(std::string("cannot connect: ") + PQerrorMessage(connection_.get()),
                            true);
    // Notices ("relation already exists, skipping") are not the service's business.
    PQsetNoticeProcessor(
        connection_.get(), [](void*, const char*) {}, nullptr);
}

Result Connection::check(PGresult* raw) {
    // Takes ownership first, so the result is cleared on every path. state points into it and is
    // copied by the throw before that happens.
    Result result(raw);
    const auto status = PQresultStatus(raw);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
    // SQLSTATE 57P01, a server shutting down, counts as lost through its prefix; 23505 does not.
    const bool lost = !healthy() || raw == nullptr ||
                      (state && std::string(state).rfind("57P", 0) == 0) ||
                      (state && std::string(state).rfind("08", 0) == 0);
    throw DatabaseError(PQerrorMessage(connection_.get()), lost, state ? state : "");
}

Result Connection::exec(const std::string& sql, const std::vector<Param>& params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    // The pointers borrow from params, which must stay unchanged until the call returns. A null
    // pointer is sent as SQL NULL.
    for (const auto& param : params) values.push_back(param ? param->c_str() : nullptr);
    return check(PQexecParams(connection_.get(), sql.c_str(), static_cast<int>(values.size()),
                              nullptr, values.data(), nullptr, nullptr, 0));
}

void Connection::script(const std::string& sql) {
    check(PQexec(connection_.get(), sql.c_str()));
}

void Connection::transaction(const std::function<void()>& body) {
    exec("BEGIN");
    try {
        body();
        exec("COMMIT");
    } catch (...) {
        // Called directly rather than through exec, so that a failing rollback can't throw and
        // replace the original exception.
        if (healthy()) PQclear(PQexec(connection_.get(), "ROLLBACK"));
        throw;
    }
}

std::unique_ptr<Connection> Pool::take() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return !idle_.empty() || made_ < most_; });
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
    }
    // The place is reserved under the lock, then the slow connecting runs without it. If that
    // fails, the place is given back and a waiter woken.
    ++made_;
    lock.unlock();
    try {
        return std::make_unique<Connection>(url_);
    } catch (...) {
        std::lock_guard again(mutex_);
        --made_;
        freed_.notify_one();
        throw;
    }
}

void Pool::give(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(mutex_);
    // A broken connection is destroyed and its place freed, so the woken thread may make a new
    // one.
    if (connection && connection->healthy())
        idle_.push_back(std::move(connection));
    else
        --made_;
    freed_.notify_one();
}

}  // namespace server
