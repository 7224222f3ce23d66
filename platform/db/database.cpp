/*
 * Gives each data folder one SQLite connection and attaches the folder's table files to it, each
 * under its own schema name and with a count of its users. Changes run either in a transaction the
 * caller opens or in a short one that Write opens itself; both begin through BeginImmediate.
 * Cursors are told to release their statements before a write or a rollback, and the generation
 * counter moves on afterwards. Files that nobody uses any more are detached once no transaction is
 * running.
 */
#include "platform/core/errors.h"
#include "platform/db/databaseimpl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

namespace platform {

using namespace dbdetail;

namespace {

// An existing path has its links resolved, so different spellings of a folder share one
// connection. canonicalFilePath is empty for a path that does not exist; the cleaned absolute path
// then serves as the key.
QString CanonicalPath(const QString& path) {
    const QFileInfo info(path.isEmpty() ? QDir::currentPath() : path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The folders' connections live as long as the program; table objects refer to them by address.
std::map<QString, std::unique_ptr<Database>>& Registry() {
    // Never deleted, so the connections also outlast static objects that are destroyed at program
    // end.
    static auto* registry = new std::map<QString, std::unique_ptr<Database>>;
    return *registry;
}

// SQLite's own limit on attached files; the build may allow fewer.
constexpr int kWantedAttachLimit = 125;

} // namespace

Database& Database::ForFolder(const QString& folder) {
    const QString key = CanonicalPath(folder);
    auto& registry = Registry();
    auto it = registry.find(key);
    if (it == registry.end()) it = registry.emplace(key, std::unique_ptr<Database>(new Database(key))).first;
    return *it->second;
}

Database::Database(const QString& folder) : d(std::make_unique<Impl>()) {
    d->folder = folder;
}

Database::~Database() = default;

QString Database::Folder() const {
    return d->folder;
}

void Database::SetBusyTimeout(int milliseconds) {
    // A negative time counts as 0, no waiting. The value is kept even before the connection
    // exists; Connection applies it on opening, and BeginImmediate takes its deadline from it.
    d->busyTimeout = std::max(0, milliseconds);
    if (d->connection) sqlite3_busy_timeout(d->connection.get(), d->busyTimeout);
}

void Database::ReleaseReadLocks() {
    d->ReleaseAll(false);
}

bool Database::InTransaction() const {
    return d->inTransaction;
}

void Database::StartTransaction() {
    if (d->inTransaction) throw DatabaseError("Es läuft bereits eine Transaktion.");
    sqlite3* connection = d->Connection();
    const int rc = d->BeginImmediate();
    if (rc != SQLITE_OK) RaiseEngineError(connection, rc, d->folder);
    // Set only after the locks are held. While it is set, Write opens no transaction of its own,
    // Attach refuses new files and DetachUnused does nothing.
    d->inTransaction = true;
}

void Database::Commit() {
    if (!d->inTransaction) throw DatabaseError("Es läuft keine Transaktion.");
    sqlite3* connection = d->Connection();
    const int rc = Execute(connection, "COMMIT");
    // Autocommit being on again means that SQLite has ended the transaction itself, so the flag
    // has to follow. Otherwise the flag stays set and the caller may call Commit again or
    // Rollback.
    if (rc != SQLITE_OK) {
        // A commit that could not get its lock leaves the transaction open for another try.
        if (sqlite3_get_autocommit(connection)) {
            d->inTransaction = false;
            ++d->generation;
            d->DetachUnused();
        }
        RaiseEngineError(connection, rc, d->folder);
    }
    // Cleared before DetachUnused, which returns at once while a transaction is running; files
    // closed during the transaction are detached now.
    d->inTransaction = false;
    ++d->generation;
    d->DetachUnused();
}

void Database::Rollback() {
    if (!d->inTransaction) throw DatabaseError("Es läuft keine Transaktion.");
    sqlite3* connection = d->Connection();
    // The cursors' reads end first, because a statement still being stepped can be aborted by the
    // rollback.
    d->ReleaseAll(true);
    Execute(connection, "ROLLBACK");
    d->inTransaction = false;
    ++d->generation;
    d->DetachUnused();
    // AfterRollback may change the list of cursors, so the loop runs over a copy and skips a
    // cursor that has left the list in the meantime.
    const std::vector<Cursor*> cursors = d->cursors;
    for (Cursor* cursor : cursors)
        if (std::find(d->cursors.begin(), d->cursors.end(), cursor) != d->cursors.end()) cursor->AfterRollback();
}

sqlite3* Database::Impl::Connection() {
    if (!connection) {
        sqlite3* raw = nullptr;
        // The main database is never written: every table file is attached beside it. Tables are
        // used from the user-interface thread only, so the connection needs no mutex of its own.
        const int rc = sqlite3_open_v2(":memory:", &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // SQLite usually hands out a handle even when opening fails, and it must be closed; owning
        // it before the check covers that. The member is set only at the end, so after a failure
        // the next call tries again.
        dbdetail::Connection opened(raw);
        if (rc != SQLITE_OK) RaiseEngineError(raw, rc, folder);
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, busyTimeout);
        sqlite3_limit(raw, SQLITE_LIMIT_ATTACHED, kWantedAttachLimit);
        // SQLite cuts the wanted limit down to what its build allows; asking with -1 changes
        // nothing and returns the limit in force, which Attach checks against.
        attachLimit = sqlite3_limit(raw, SQLITE_LIMIT_ATTACHED, -1);
        connection = std::move(opened);
    }
    return connection.get();
}

QByteArray Database::Impl::Attach(const QString& canonicalPath, const QString& tableName) {
    // A file that is already attached only gains a user, which also works during a transaction and
    // for a file with no users that still waits to be detached.
    for (Attachment& attachment : attachments) {
        if (attachment.path == canonicalPath) {
            ++attachment.users;
            return attachment.schema;
        }
    }
    sqlite3* db = Connection();
    // The running transaction took its locks on the files attached when it began; a new file would
    // not be among them.
    if (inTransaction)
        throw DatabaseError(QStringLiteral("Die Tabelle %1 kann während einer Transaktion nicht geöffnet werden.")
                                .arg(tableName)
                                .toStdString());
    if (static_cast<int>(attachments.size()) >= attachLimit)
        throw DatabaseError(QStringLiteral("Die Tabelle %1 kann nicht geöffnet werden: es sind schon %2 Tabellen "
                                           "dieses Datenordners geöffnet, mehr erlaubt die Datenbank nicht.")
                                .arg(tableName)
                                .arg(attachLimit)
                                .toStdString());
    // Takes the lowest free number: with "t1" and "t3" in use the new schema is "t2".
    int number = 1;
    auto used = [&](int n) {
        const QByteArray name = "\"t" + QByteArray::number(n) + '"';
        return std::any_of(attachments.begin(), attachments.end(),
                           [&](const Attachment& attachment) { return attachment.schema == name; });
    };
    while (used(number)) ++number;
    const QByteArray schema = "\"t" + QByteArray::number(number) + '"';

    ReleaseAll(false);
    {
        // The path is bound as a value, so quotes in it need no escaping. The block finishes this
        // statement before the settings below are made.
        Statement attach = Prepare(db, "ATTACH DATABASE ?1 AS " + schema, tableName);
        const QByteArray path = canonicalPath.toUtf8();
        sqlite3_bind_text(attach.get(), 1, path.constData(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(attach.get());
        if (rc != SQLITE_DONE) RaiseEngineError(db, rc, tableName);
    }
    const int rc = Execute(db, "PRAGMA " + schema + ".journal_mode=DELETE; PRAGMA " + schema + ".synchronous=FULL;");
    if (rc != SQLITE_OK) {
        // Read before the DETACH, which replaces the connection's error text.
        const QString reason = EngineReason(db, rc);
        Execute(db, "DETACH DATABASE " + schema);
        if (IsBusy(rc)) RaiseLocked(tableName);
        throw DatabaseError(QStringLiteral("Die Tabelle %1 kann nicht geöffnet werden: %2.")
                                .arg(tableName, reason)
                                .toStdString());
    }
    // Listed only once the file is fully set up, so a failed attempt leaves neither an entry nor a
    // used number.
    Attachment attachment;
    attachment.path = canonicalPath;
    attachment.schema = schema;
    attachment.users = 1;
    attachments.push_back(std::move(attachment));
    return schema;
}

// An unknown path or a count already at 0 changes nothing. During a transaction the file stays
// attached until Commit or Rollback.
void Database::Impl::Detach(const QString& canonicalPath) {
    for (Attachment& attachment : attachments) {
        if (attachment.path == canonicalPath && attachment.users > 0) --attachment.users;
    }
    DetachUnused();
}

void Database::Impl::DetachUnused() {
    if (inTransaction || !connection) return;
    for (auto it = attachments.begin(); it != attachments.end();) {
        if (it->users > 0) {
            ++it;
            continue;
        }
        ReleaseAll(false);
        // The kept statement names this schema, and the name may later go to another file, so it
        // must not outlive the attachment.
        it->dataVersion.reset();
        if (Execute(connection.get(), "DETACH DATABASE " + it->schema) == SQLITE_OK) {
            it = attachments.erase(it);
        } else {
            ++it; // still in use by a statement; tried again at the next detach
        }
    }
}

bool Database::Impl::IsAttached(const QString& canonicalPath) const {
    return std::any_of(attachments.begin(), attachments.end(),
                       [&](const Attachment& attachment) { return attachment.path == canonicalPath; });
}

// Runs the callback inside a transaction. Outside one it begins and commits its own; inside a
// caller's transaction it only runs the callback, and after an exception the caller decides
// between Rollback and Commit.
void Database::Impl::Write(const QString& tableName, const std::function<void()>& write) {
    sqlite3* db = Connection();
    ReleaseAll(true);
    const bool own = !inTransaction;
    if (own) {
        const int rc = BeginImmediate();
        if (rc != SQLITE_OK) {
            ++generation;
            RaiseEngineError(db, rc, tableName);
        }
    }
    try {
        write();
    } catch (...) {
        if (own) Execute(db, "ROLLBACK");
        ++generation;
        throw;
    }
    if (own) {
        const int rc = Execute(db, "COMMIT");
        if (rc != SQLITE_OK) {
            // Fetched before the ROLLBACK, which overwrites the connection's error state. Unlike
            // Commit, a failure here is final: the change is undone, not kept for another try.
            const int systemError = SystemErrorOf(db, rc);
            Execute(db, "ROLLBACK");
            ++generation;
            RaiseEngineError(rc, systemError, tableName);
        }
    }
    ++generation;
}

int Database::Impl::BeginImmediate() {
    // BEGIN IMMEDIATE locks the attached files one by one and, with a busy timeout, waits for a
    // busy one while holding the others: two programs that opened the same files in another order
    // would then wait for each other until the timeout. Trying with no wait gives back every lock
    // taken so far, so the waiting happens here, holding nothing.
    sqlite3* db = Connection();
    sqlite3_busy_timeout(db, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeout);
    auto pause = std::chrono::milliseconds(1);
    int rc = Execute(db, "BEGIN IMMEDIATE");
    // With a timeout of 0 there is just the one attempt above. Otherwise the pauses run 1, 2, 4,
    // 8, 16 and then 20 ms, the last cut to the time left, with one more attempt after it.
    while (IsBusy(rc) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            pause, deadline - std::chrono::steady_clock::now()));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
        rc = Execute(db, "BEGIN IMMEDIATE");
    }
    // Other statements on the connection wait by SQLite's own timeout again.
    sqlite3_busy_timeout(db, busyTimeout);
    return rc;
}

// The number changes when another connection commits to the file, not through this connection's
// own commits, and only values from the same connection can be compared. An unknown schema gives
// 0.
qint64 Database::Impl::DataVersion(const QByteArray& schema, const QString& tableName) {
    for (Attachment& attachment : attachments) {
        if (attachment.schema != schema) continue;
        if (!attachment.dataVersion)
            attachment.dataVersion = Prepare(Connection(), "PRAGMA " + schema + ".data_version", tableName);
        sqlite3_stmt* statement = attachment.dataVersion.get();
        ResetOnExit reset(statement);
        const int rc = sqlite3_step(statement);
        if (rc != SQLITE_ROW) RaiseEngineError(connection.get(), rc, tableName);
        return sqlite3_column_int64(statement, 0);
    }
    return 0;
}

// Has the read locks released once control is back in the event loop, however many reads happen
// before that: one queued call serves them all. Without an application object nothing is queued,
// and ReleaseReadLocks has to be called.
void Database::Impl::NoteReadHeld() {
    if (releasePosted) return;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    releasePosted = true;
    QMetaObject::invokeMethod(
        application,
        [this] {
            // Cleared first, so that a read noted during the release can queue the next one.
            releasePosted = false;
            ReleaseAll(false);
        },
        Qt::QueuedConnection);
}

void Database::Impl::ReleaseAll(bool changed) {
    // A copy, so that a cursor may change the list while it releases its statements.
    const std::vector<Cursor*> open = cursors;
    for (Cursor* cursor : open) cursor->ReleaseStatements(changed);
}

bool DatabaseAccess::IsOpen(const QString& folder, const QString& filePath) {
    // The path must take the same canonical form as the stored ones. Asking about a folder not
    // used before registers it but opens no connection.
    return Database::ForFolder(folder).d->IsAttached(CanonicalPath(filePath));
}

} // namespace platform
