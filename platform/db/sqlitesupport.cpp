/*
 * Runs SQL through SQLite and turns its result codes into DatabaseError with a German message. A
 * failed call's code goes with the operating system's error to EngineReason for the wording, and
 * RaiseEngineError throws it, while busy and locked codes take the separate RaiseLocked message.
 * The system error has to be picked up straight after the failed call, since later calls may
 * overwrite it.
 */
#include "platform/db/sqlitesupport.h"

#include "platform/core/errors.h"

#include <cerrno>

namespace platform::dbdetail {

// The low byte of an extended code is its primary code, so variants count too:
// SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF is 5, SQLITE_BUSY.
bool IsBusy(int resultCode) {
    const int primary = resultCode & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

void RaiseLocked(const QString& tableName) {
    throw DatabaseError(QStringLiteral("Datensatz ist gesperrt: die Tabelle %1 wird gerade von einem "
                                       "anderen Programm bearbeitet. Bitte später noch einmal versuchen.")
                            .arg(tableName)
                            .toStdString());
}

int SystemErrorOf(sqlite3* connection, int resultCode) {
    // Saved before anything else, because the SQLite call below could change errno.
    const int lastError = errno;
    if (connection) {
        if (const int error = sqlite3_system_errno(connection)) return error;
    }
    // A write that fails while committing leaves no system error in the engine; the call's own
    // errno is still the write's when it is one that writes give.
    if (resultCode == SQLITE_IOERR_WRITE || resultCode == SQLITE_IOERR_FSYNC) {
        // errno may be left over from some earlier call, so it is believed only for these errors.
        // The codes tested are extended ones; a plain SQLITE_IOERR ends in 0.
        for (const int writeError : {EFBIG, ENOSPC, EDQUOT, EIO, EROFS})
            if (lastError == writeError) return lastError;
    }
    return 0;
}

QString EngineReason(sqlite3* connection, int resultCode) {
    return EngineReason(resultCode, SystemErrorOf(connection, resultCode));
}

QString EngineReason(int resultCode, int systemError) {
    // The file was deleted or moved while open: what is saved now would go nowhere.
    if (resultCode == SQLITE_READONLY_DBMOVED)
        return QStringLiteral("die Datei wurde inzwischen gelöscht oder verschoben");
    // Extended codes share the text of their primary code. The test for a moved file has to stand
    // before this, as its low byte is SQLITE_READONLY and would be reported as write protection.
    switch (resultCode & 0xFF) {
    case SQLITE_READONLY: return QStringLiteral("die Datei ist schreibgeschützt");
    case SQLITE_FULL: return QStringLiteral("der Datenträger ist voll");
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return QStringLiteral("die Datei ist keine gültige Tabelle");
    case SQLITE_CANTOPEN:
        return systemError ? QStringLiteral("die Datei kann nicht geöffnet werden (%1)").arg(SystemErrorText(systemError))
                           : QStringLiteral("die Datei kann nicht geöffnet werden");
    case SQLITE_IOERR:
        return systemError ? QStringLiteral("Ein-/Ausgabefehler (%1)").arg(SystemErrorText(systemError))
                           : QStringLiteral("Ein-/Ausgabefehler");
    case SQLITE_NOMEM: return QStringLiteral("nicht genug Arbeitsspeicher");
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("Zugriff verweigert");
    case SQLITE_TOOBIG: return QStringLiteral("der Wert ist zu groß");
    case SQLITE_CONSTRAINT: return QStringLiteral("ein Wert verletzt eine Regel der Tabelle");
    case SQLITE_MISMATCH: return QStringLiteral("ein Wert hat den falschen Typ");
    case SQLITE_NOLFS: return QStringLiteral("der Datenträger kann so große Dateien nicht aufnehmen");
    case SQLITE_PROTOCOL: return QStringLiteral("die Dateisperre ist gestört");
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT: return QStringLiteral("der Vorgang wurde abgebrochen");
    case SQLITE_SCHEMA: return QStringLiteral("der Aufbau der Datei hat sich inzwischen geändert");
    case SQLITE_ERROR:
        // The engine names what it missed ("no column named f4"): the file does not match the table.
        return QStringLiteral("die Datei passt nicht zu dieser Tabelle (keine Tabelle dieses Programms)");
    // Shows the whole code, including the extended part that the switch masks off.
    default: return QStringLiteral("Fehler %1 der Datenbank").arg(resultCode);
    }
}

void RaiseEngineError(sqlite3* connection, int resultCode, const QString& tableName) {
    RaiseEngineError(resultCode, SystemErrorOf(connection, resultCode), tableName);
}

void RaiseEngineError(int resultCode, int systemError, const QString& tableName) {
    // RaiseLocked does not return, so a busy table never gets the general error text.
    if (IsBusy(resultCode)) RaiseLocked(tableName);
    throw DatabaseError(QStringLiteral("Fehler in der Tabelle %1: %2.")
                            .arg(tableName, EngineReason(resultCode, systemError))
                            .toStdString());
}

// Compiles only the first statement in sql, since the tail is not asked for. The flag tells SQLite
// that the statement will be kept and reused.
Statement Prepare(sqlite3* connection, const QByteArray& sql, const QString& tableName) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(connection, sql.constData(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    // Ownership is taken before the result is tested, so nothing leaks when the error is raised;
    // after a failed prepare the pointer is null and the finalizer is not run.
    Statement statement(raw);
    if (rc != SQLITE_OK) RaiseEngineError(connection, rc, tableName);
    return statement;
}

void Execute(sqlite3* connection, const QByteArray& sql, const QString& tableName) {
    const int rc = Execute(connection, sql);
    if (rc != SQLITE_OK) RaiseEngineError(connection, rc, tableName);
}

// Runs all statements in sql, separated by semicolons, and stops at the first that fails; earlier
// ones keep their effect unless a transaction is rolled back. Rows are discarded, and no message
// text is requested, so none has to be freed.
int Execute(sqlite3* connection, const QByteArray& sql) {
    return sqlite3_exec(connection, sql.constData(), nullptr, nullptr, nullptr);
}

// Doubles inner quotation marks so that they cannot end the name early: a"b becomes "a""b". This
// is for table and column names; values go through BindValue.
QByteArray QuoteIdentifier(const QString& name) {
    QByteArray text = name.toUtf8();
    text.replace("\"", "\"\"");
    return '"' + text + '"';
}

} // namespace platform::dbdetail
