#pragma once

#include "platform/db/sqlitesupport.h"
#include "platform/db/table.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace platform {

namespace dbdetail {

// What the connection needs of every open table object.
class Cursor {
public:
    virtual ~Cursor() = default;
    // Ends the cursor's running statement, remembering where it stands. After a write
    // (changed == true) its record is read again before it is next shown.
    virtual void ReleaseStatements(bool changed) = 0;
    // A rollback may have taken away what the cursor showed: find its place again.
    virtual void AfterRollback() = 0;
};

} // namespace dbdetail

struct Database::Impl {
    struct Attachment {
        QString path;          // canonical
        QByteArray schema;     // quoted, "t1"
        int users = 0;
        dbdetail::Statement dataVersion;
    };

    QString folder;
    dbdetail::Connection connection;
    int busyTimeout = 5000;
    int attachLimit = 10;
    bool inTransaction = false;
    quint64 generation = 0;        // counts this connection's writes, commits and rollbacks
    std::vector<Attachment> attachments;
    std::vector<dbdetail::Cursor*> cursors;
    bool releasePosted = false;

    sqlite3* Connection();
    // Attaches the file (or counts one more user of it) and returns its schema name.
    QByteArray Attach(const QString& canonicalPath, const QString& tableName);
    void Detach(const QString& canonicalPath);
    bool IsAttached(const QString& canonicalPath) const;

    // BEGIN IMMEDIATE, waiting up to the busy timeout for the write locks of every attached file.
    int BeginImmediate();
    // Runs write under one transaction (the open one, or its own that it commits durably).
    // Every cursor lets go of its statement first; engine errors become DatabaseError.
    void Write(const QString& tableName, const std::function<void()>& write);
    // The version counter of the file as other connections change it.
    qint64 DataVersion(const QByteArray& schema, const QString& tableName);
    // A walk holds a read on the files; ask for it to be ended once the event loop runs again.
    void NoteReadHeld();

    void ReleaseAll(bool changed);
    void DetachUnused();
};

struct DatabaseAccess {
    using Impl = Database::Impl;
    static Database::Impl& Of(Database& database) { return *database.d; }
    // Whether a table object of this process has the file open.
    static bool IsOpen(const QString& folder, const QString& filePath);
};

} // namespace platform
