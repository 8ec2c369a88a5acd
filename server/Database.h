#pragma once

// A PostgreSQL connection through libpq, its results, and a pool the request threads
// share. Every statement that carries a value takes it as a parameter ($1, $2, ...), never
// spliced into the SQL text.

#include <libpq-fe.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

// A statement failed. lost says the connection itself broke (the server went away), so the
// work may be tried again on a fresh connection.
struct DatabaseError : std::runtime_error {
    DatabaseError(const std::string& what, bool lost, std::string state = {})
        : std::runtime_error(what), lost(lost), state(std::move(state)) {}
    bool lost;
    std::string state;  // SQLSTATE, e.g. "23505" for a unique violation
};

using Param = std::optional<std::string>;  // NULL when empty

class Result {
  public:
    explicit Result(PGresult* result) : result_(result, PQclear) {}
    int rows() const { return PQntuples(result_.get()); }
    bool isNull(int row, int column) const { return PQgetisnull(result_.get(), row, column); }
    std::string text(int row, int column) const { return PQgetvalue(result_.get(), row, column); }
    int64_t integer(int row, int column) const;
    double real(int row, int column) const;
    bool boolean(int row, int column) const { return text(row, column) == "t"; }

  private:
    std::unique_ptr<PGresult, decltype(&PQclear)> result_;
};

class Connection {
  public:
    explicit Connection(const std::string& url);
    // One statement with its parameters (text format).
    Result exec(const std::string& sql, const std::vector<Param>& params = {});
    // Statements without parameters, several at once (the migrations' files).
    void script(const std::string& sql);
    // body inside BEGIN ... COMMIT; any exception rolls back and is passed on.
    void transaction(const std::function<void()>& body);
    bool healthy() const { return PQstatus(connection_.get()) == CONNECTION_OK; }
    void reset() { PQreset(connection_.get()); }

  private:
    Result check(PGresult* result);
    std::unique_ptr<PGconn, decltype(&PQfinish)> connection_;
};

// Connections made on demand up to a bound, handed to one request at a time.
class Pool {
  public:
    Pool(std::string url, size_t most) : url_(std::move(url)), most_(most) {}
    // work on a connection; when the connection was lost (PostgreSQL restarted), it is made
    // anew and work runs once more, so work must be a whole transaction or read.
    template <typename Work>
    auto run(Work&& work) -> decltype(work(std::declval<Connection&>()));

  private:
    std::unique_ptr<Connection> take();
    void give(std::unique_ptr<Connection> connection);

    std::string url_;
    size_t most_;
    size_t made_ = 0;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::mutex mutex_;
    std::condition_variable freed_;
};

template <typename Work>
auto Pool::run(Work&& work) -> decltype(work(std::declval<Connection&>())) {
    for (int attempt = 0;; ++attempt) {
        auto connection = take();
        struct Giver {
            Pool& pool;
            std::unique_ptr<Connection>& connection;
            ~Giver() { pool.give(std::move(connection)); }
        } giver{*this, connection};
        try {
            if (!connection->healthy()) connection->reset();
            return work(*connection);
        } catch (const DatabaseError& error) {
            if (!error.lost || attempt >= 1) throw;
            connection->reset();
        }
    }
}

}  // namespace server
