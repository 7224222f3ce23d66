#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <sqlite3.h>

namespace platform::dbdetail {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct ConnectionCloser {
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// Resets a statement when leaving the scope, so a one-shot query never keeps its read open.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

bool IsBusy(int resultCode);

// The engine's reason for a result code in German; errors of the operating system are named.
// The operating system's error behind a failed call (0 for none); call it right after the call.
int SystemErrorOf(sqlite3* connection, int resultCode);
QString EngineReason(sqlite3* connection, int resultCode);
QString EngineReason(int resultCode, int systemError); // systemError: errno, 0 for none
// Raises DatabaseError with a German message that names the table and the engine's reason.
[[noreturn]] void RaiseEngineError(sqlite3* connection, int resultCode, const QString& tableName);
// The same with the system error taken before a rollback could clear it.
[[noreturn]] void RaiseEngineError(int resultCode, int systemError, const QString& tableName);
[[noreturn]] void RaiseLocked(const QString& tableName);

Statement Prepare(sqlite3* connection, const QByteArray& sql, const QString& tableName);
// Runs statements without results (and pragmas whose results are not needed).
void Execute(sqlite3* connection, const QByteArray& sql, const QString& tableName);
int Execute(sqlite3* connection, const QByteArray& sql); // the result code, nothing raised

QByteArray QuoteIdentifier(const QString& name);

} // namespace platform::dbdetail
