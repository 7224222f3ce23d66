#include "platform/db/sqlitesupport.h"

#include "platform/core/errors.h"

namespace platform::dbdetail {

bool IsBusy(int resultCode) {
    const int primary = resultCode & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

QString ErrorText(sqlite3* connection) {
    return QString::fromUtf8(sqlite3_errmsg(connection));
}

void RaiseLocked(const QString& tableName) {
    throw DatabaseError(QStringLiteral("Datensatz ist gesperrt: die Tabelle %1 wird gerade von einem "
                                       "anderen Programm bearbeitet. Bitte später noch einmal versuchen.")
                            .arg(tableName)
                            .toStdString());
}

void RaiseEngineError(sqlite3* connection, int resultCode, const QString& tableName) {
    if (IsBusy(resultCode)) RaiseLocked(tableName);
    const int primary = resultCode & 0xFF;
    QString reason;
    switch (primary) {
    case SQLITE_READONLY:
        reason = QStringLiteral("die Datei ist schreibgeschützt");
        break;
    case SQLITE_FULL:
        reason = QStringLiteral("der Datenträger ist voll");
        break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        reason = QStringLiteral("die Datei ist keine gültige Tabelle");
        break;
    case SQLITE_CANTOPEN:
        reason = QStringLiteral("die Datei kann nicht geöffnet werden");
        break;
    default:
        reason = ErrorText(connection);
    }
    throw DatabaseError(QStringLiteral("Fehler in der Tabelle %1: %2.").arg(tableName, reason).toStdString());
}

Statement Prepare(sqlite3* connection, const QByteArray& sql, const QString& tableName) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(connection, sql.constData(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) RaiseEngineError(connection, rc, tableName);
    return statement;
}

void Execute(sqlite3* connection, const QByteArray& sql, const QString& tableName) {
    const int rc = Execute(connection, sql);
    if (rc != SQLITE_OK) RaiseEngineError(connection, rc, tableName);
}

int Execute(sqlite3* connection, const QByteArray& sql) {
    return sqlite3_exec(connection, sql.constData(), nullptr, nullptr, nullptr);
}

QByteArray QuoteIdentifier(const QString& name) {
    QByteArray text = name.toUtf8();
    text.replace("\"", "\"\"");
    return '"' + text + '"';
}

} // namespace platform::dbdetail
