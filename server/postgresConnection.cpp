/*
 * Runs the store's statements on a PostgreSQL server through libpq. A call to run goes through
 * reconnectIfLost, then prepare, which readies a statement on first use and remembers its
 * server-side name, then sends the values and turns the result into rows. conn_ and prepared_
 * belong together: a reopened session knows none of the old names, so both are renewed at once. A
 * failed statement ends in a DatabaseError whose flag tells Store::transaction whether to run its
 * body again.
 */
#include "server/database.hpp"

#include <cstring>
#include <libpq-fe.h>
#include <map>

namespace server {
namespace {

// `?` placeholders become `$1`, `$2`, ... (the store's SQL holds no `?` inside string literals).
std::string numberPlaceholders(const char* sql) {
    // "WHERE id = ? AND lease < ?" comes out as "WHERE id = $1 AND lease < $2"; the numbers follow
    // the order of the params vector, so params[0] is $1.
    std::string out;
    int n = 0;
    for (const char* p = sql; *p; ++p) {
        if (*p == '?')
            out += "$" + std::to_string(++n);
        else
            out += *p;
    }
    return out;
}

bool retryableState(const PGresult* result) {
    // libpq may hand back no result at all, for instance when it is out of memory; a null one
    // counts as having no state.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // serialization_failure, deadlock_detected, and unique_violation: two workers adding the same
    // player's first best at once; run again, the second finds the first's row.
    return state && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0 ||
                     std::strcmp(state, "23505") == 0);
}

class PostgresConnection : public Connection {
  public:
    explicit PostgresConnection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
        // PQconnectdb returns an object even for a failed connection, and a destructor does not
        // run when its constructor throws, so the message is copied and the object freed here.
        if (PQstatus(conn_) != CONNECTION_OK) {
            const std::string why = PQerrorMessage(conn_);
            PQfinish(conn_);
            conn_ = nullptr;
            throw DatabaseError("postgres: cannot connect: " + why, false);
        }
        // Keeps notices, such as CREATE TABLE IF NOT EXISTS finding its table already there, from
        // being sent to the client.
        script("SET client_min_messages = warning");
    }
    ~PostgresConnection() override { PQfinish(conn_); }

    Dialect dialect() const override { return Dialect::postgres; }

    std::vector<Row> run(const Statement& statement, const std::vector<Value>& params) override {
        reconnectIfLost();
        const std::string& name = prepare(statement);
        // Sized once and not grown afterwards: `pointers` holds addresses into these strings until
        // PQexecPrepared returns.
        std::vector<std::string> texts(params.size());
        // An entry left null is sent as SQL NULL, which is how a value with no alternative below
        // travels.
        std::vector<const char*> pointers(params.size(), nullptr);
        std::vector<int> lengths(params.size(), 0);
        std::vector<int> formats(params.size(), 0);
        for (std::size_t i = 0; i < params.size(); ++i) {
            const Value& v = params[i];
            if (auto p = std::get_if<std::int64_t>(&v))
                texts[i] = std::to_string(*p);
            else if (auto p = std::get_if<double>(&v))
                texts[i] = std::to_string(*p);
            else if (auto p = std::get_if<std::string>(&v))
                texts[i] = *p;
            else if (auto p = std::get_if<Bytes>(&v)) {
                // Bytes go in binary format (1) straight from the parameter, so they need no
                // escaping and may hold zero bytes. The other values keep format 0, text.
                pointers[i] = reinterpret_cast<const char*>(p->data.data());
                lengths[i] = static_cast<int>(p->data.size());
                formats[i] = 1;
                continue;
            } else
                continue; // NULL
            pointers[i] = texts[i].c_str();
            lengths[i] = static_cast<int>(texts[i].size());
        }
        // The last argument asks for text results, so numbers reach the caller as strings here,
        // while the SQLite connection gives integers and doubles.
        PGresult* result = PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()),
                                          pointers.data(), lengths.data(), formats.data(), 0);
        const auto status = PQresultStatus(result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) fail(result);
        std::vector<Row> rows;
        // A statement without a result set has zero tuples, so it returns an empty vector.
        const int count = PQntuples(result);
        const int columns = PQnfields(result);
        rows.reserve(static_cast<std::size_t>(count));
        for (int r = 0; r < count; ++r) {
            std::vector<Value> values;
            values.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(result, r, c)) {
                    values.emplace_back(std::monostate{});
                } else if (PQftype(result, c) == 17) { // bytea, sent as escaped text
                    std::size_t size = 0;
                    // PQunescapeBytea allocates its result, which is why the bytes are copied into
                    // the vector before PQfreemem.
                    unsigned char* raw = PQunescapeBytea(
                        reinterpret_cast<const unsigned char*>(PQgetvalue(result, r, c)), &size);
                    values.emplace_back(Bytes{std::vector<std::uint8_t>(raw, raw + size)});
                    PQfreemem(raw);
                } else {
                    values.emplace_back(std::string(PQgetvalue(result, r, c),
                                                    static_cast<std::size_t>(PQgetlength(result, r, c))));
                }
            }
            rows.emplace_back(std::move(values));
        }
        PQclear(result);
        return rows;
    }

    void script(const std::string& sql) override {
        reconnectIfLost();
        // PQexec takes several statements in one string, which a migration needs and a prepared
        // statement does not allow.
        PGresult* result = PQexec(conn_, sql.c_str());
        const auto status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(result);
        PQclear(result);
    }

    void begin() override { script("BEGIN"); }
    void commit() override { script("COMMIT"); }
    void rollback() override {
        // Does nothing when no transaction is open, for instance when BEGIN itself was refused.
        // The result is not examined, so a rollback on a lost connection does not throw over the
        // error being handled.
        if (PQtransactionStatus(conn_) != PQTRANS_IDLE) {
            PGresult* result = PQexec(conn_, "ROLLBACK");
            PQclear(result);
        }
    }

  private:
    // A lost connection (the database restarted, a proxy dropped it) is opened again at the next
    // use, and the statement that found it lost may be run again: nothing of it was done.
    void reconnectIfLost() {
        if (PQstatus(conn_) == CONNECTION_OK) return;
        PQreset(conn_);
        prepared_.clear();
        if (PQstatus(conn_) != CONNECTION_OK)
            throw DatabaseError(std::string("postgres: connection lost: ") + PQerrorMessage(conn_), false);
    }

    // Takes ownership of the result: message and retry flag are read before PQclear frees it. A
    // broken connection counts as retryable because Store::transaction starts over with begin,
    // which reconnects first.
    [[noreturn]] void fail(PGresult* result) {
        const std::string why = result ? PQresultErrorMessage(result) : PQerrorMessage(conn_);
        const bool retry = retryableState(result) || PQstatus(conn_) != CONNECTION_OK;
        PQclear(result);
        throw DatabaseError("postgres: " + why, retry);
    }

    // Keyed by the address of the Statement, so a Statement must stay in place for as long as the
    // connection may be given it. The returned reference stays valid while the map grows, since
    // std::map does not move its elements.
    const std::string& prepare(const Statement& statement) {
        auto it = prepared_.find(&statement);
        if (it != prepared_.end()) return it->second;
        // The map's size gives an unused name: s0, s1, s2 and so on. A statement that fails to
        // prepare adds no entry, so the next one takes its name.
        const std::string name = "s" + std::to_string(prepared_.size());
        const std::string sql =
            numberPlaceholders(statement.postgresSql ? statement.postgresSql : statement.sql);
        PGresult* result = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
        if (PQresultStatus(result) != PGRES_COMMAND_OK) {
            const std::string why = PQresultErrorMessage(result);
            PQclear(result);
            throw DatabaseError("postgres: cannot prepare: " + why + " in " + sql, false);
        }
        PQclear(result);
        return prepared_.emplace(&statement, name).first->second;
    }

    PGconn* conn_ = nullptr;
    std::map<const Statement*, std::string> prepared_;
};

} // namespace

std::unique_ptr<Connection> openPostgres(const std::string& url) {
    return std::make_unique<PostgresConnection>(url);
}

} // namespace server
