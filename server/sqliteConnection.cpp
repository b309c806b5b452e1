#include "server/database.hpp"

#include <map>
#include <sqlite3.h>

namespace server {
namespace {

class SqliteConnection : public Connection {
  public:
    explicit SqliteConnection(const std::string& file) {
        // SQLITE_OPEN_NOMUTEX leaves out the lock around the connection, so two threads must not
        // use it at the same time; the store's pool lends it to one holder at a time.
        if (sqlite3_open_v2(file.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open usually still leaves a handle, which holds the message and has to be
            // closed; it is null when SQLite could not allocate one.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw DatabaseError("sqlite: cannot open " + file + ": " + why, false);
        }
        // Waits up to ten seconds for another connection's lock before a statement reports
        // SQLITE_BUSY.
        sqlite3_busy_timeout(db_, 10000);
        // WAL lets readers go on while one connection writes. Foreign keys are off by default and
        // set per connection, so each new connection needs this line.
        script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    }
    ~SqliteConnection() override {
        // sqlite3_close refuses to close a connection that still has unfinalized statements.
        for (auto& [key, stmt] : prepared_)
            sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }

    Dialect dialect() const override { return Dialect::sqlite; }

    std::vector<Row> run(const Statement& statement, const std::vector<Value>& params) override {
        sqlite3_stmt* stmt = prepare(statement);
        // A statement that has been stepped takes no new bindings until it is reset, and a reset
        // alone keeps the old values, hence both calls.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite numbers its parameters from 1, so params[0] is bound at 1. SQLITE_TRANSIENT
            // below makes SQLite copy the data, so the parameters need not outlive the binding.
            const int at = static_cast<int>(i + 1);
            const Value& v = params[i];
            if (auto p = std::get_if<std::int64_t>(&v))
                sqlite3_bind_int64(stmt, at, *p);
            else if (auto p = std::get_if<double>(&v))
                sqlite3_bind_double(stmt, at, *p);
            else if (auto p = std::get_if<std::string>(&v))
                sqlite3_bind_text(stmt, at, p->data(), static_cast<int>(p->size()), SQLITE_TRANSIENT);
            else if (auto p = std::get_if<Bytes>(&v))
                sqlite3_bind_blob(stmt, at, p->data.data(), static_cast<int>(p->data.size()),
                                  SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(stmt, at);
        }
        std::vector<Row> rows;
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                const bool busy = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
                // Copied before the reset, since a later call on the connection may replace the
                // message.
                const std::string why = sqlite3_errmsg(db_);
                sqlite3_reset(stmt);
                throw DatabaseError(std::string("sqlite: ") + why, busy);
            }
            const int columns = sqlite3_column_count(stmt);
            std::vector<Value> values;
            values.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                // The type comes from the stored value, not the declared column, and is asked
                // before a reading call can convert it.
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    values.emplace_back(std::int64_t{sqlite3_column_int64(stmt, c)});
                    break;
                case SQLITE_FLOAT:
                    values.emplace_back(sqlite3_column_double(stmt, c));
                    break;
                case SQLITE_TEXT:
                    values.emplace_back(
                        std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                    static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
                    break;
                case SQLITE_BLOB: {
                    // A zero-length blob gives a null pointer and size 0, which makes an empty
                    // range and so empty Bytes, distinct from NULL.
                    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, c));
                    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
                    values.emplace_back(Bytes{std::vector<std::uint8_t>(data, data + size)});
                    break;
                }
                default:
                    values.emplace_back(std::monostate{});
                    break;
                }
            }
            rows.emplace_back(std::move(values));
        }
        // Ends the statement's hold on the database; left unreset, it could keep a read
        // transaction open. The compiled form stays for the next call.
        sqlite3_reset(stmt);
        return rows;
    }

    void script(const std::string& sql) override {
        char* error = nullptr;
        // sqlite3_exec runs each statement in the string in turn and stops at the first error. Its
        // message is allocated by SQLite and freed with sqlite3_free.
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string why = error ? error : "unknown";
            sqlite3_free(error);
            const int rc = sqlite3_errcode(db_);
            throw DatabaseError("sqlite: " + why, rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        }
    }

    // IMMEDIATE takes the write lock at the start. A transaction that read first and asked for the
    // lock later could be refused halfway because another connection had written in between.
    void begin() override { script("BEGIN IMMEDIATE"); }
    void commit() override { script("COMMIT"); }
    void rollback() override {
        // SQLite rolls back by itself after some errors; autocommit is then on again and a second
        // ROLLBACK would fail.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }

  private:
    // Looks statements up by the address of the Statement, which must therefore stay in place
    // while the connection lives. SQLITE_PREPARE_PERSISTENT tells SQLite that the compiled form
    // will be kept and reused.
    sqlite3_stmt* prepare(const Statement& statement) {
        auto it = prepared_.find(&statement);
        if (it != prepared_.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, statement.sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
            SQLITE_OK)
            throw DatabaseError(std::string("sqlite: cannot prepare: ") + sqlite3_errmsg(db_) + " in " +
                                    statement.sql,
                                false);
        prepared_.emplace(&statement, stmt);
        return stmt;
    }

    sqlite3* db_ = nullptr;
    std::map<const Statement*, sqlite3_stmt*> prepared_;
};

} // namespace

std::unique_ptr<Connection> openSqlite(const std::string& file) {
    return std::make_unique<SqliteConnection>(file);
}

} // namespace server
