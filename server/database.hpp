#pragma once
// One connection to the server's database, SQLite or PostgreSQL, behind the same small interface
// so the store's queries are written once. Statements are written with `?` placeholders and
// prepared once per connection (never text pasted from a request); the PostgreSQL connection
// numbers the placeholders itself. A statement may carry a second text for PostgreSQL where the
// two dialects differ (row locks, `SKIP LOCKED`).
//
// A connection is used by one thread at a time; the store keeps a pool of them.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace server {

struct Bytes {
    std::vector<std::uint8_t> data;
};
using Value = std::variant<std::monostate, std::int64_t, double, std::string, Bytes>;

struct Statement {
    const char* sql;
    const char* postgresSql = nullptr; // when the dialects differ
};

class Row {
  public:
    explicit Row(std::vector<Value> values) : values_(std::move(values)) {}
    bool isNull(std::size_t i) const { return std::holds_alternative<std::monostate>(values_.at(i)); }
    std::int64_t integer(std::size_t i) const;
    double real(std::size_t i) const;
    std::string text(std::size_t i) const;
    std::vector<std::uint8_t> bytes(std::size_t i) const;

  private:
    std::vector<Value> values_;
};

// A failed statement. `retryable` is a lock conflict or deadlock the whole transaction may be
// run again for.
class DatabaseError : public std::runtime_error {
  public:
    DatabaseError(const std::string& what, bool retryable) : std::runtime_error(what), retryable(retryable) {}
    bool retryable;
};

enum class Dialect { sqlite, postgres };

class Connection {
  public:
    virtual ~Connection() = default;
    virtual Dialect dialect() const = 0;
    virtual std::vector<Row> run(const Statement& statement, const std::vector<Value>& params) = 0;
    // Plain SQL with no parameters (schema, pragmas).
    virtual void script(const std::string& sql) = 0;
    // A writing transaction takes the write lock at once on SQLite, so two writers never both
    // hold a read lock and wait for each other.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

// `file` is created if missing; WAL mode, so readers do not wait for the writer.
std::unique_ptr<Connection> openSqlite(const std::string& file);
// A libpq connection string or URI (postgresql://...).
std::unique_ptr<Connection> openPostgres(const std::string& url);

} // namespace server
