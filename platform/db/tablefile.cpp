/*
 * Creates, finds and deletes table files and reads a table's definition back from one. Each table
 * is a SQLite file holding its field and index lists in two describing tables beside the records.
 * CreateTable validates the definition, has the file written under a temporary name and renames it
 * into place; ReadDefinition later rebuilds the same TableDef on a connection its caller supplies.
 * Both directions count positions from 1 and take column names from ColumnName, so a change to the
 * layout has to be made on both sides.
 */
#include "platform/db/tablefile.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/db/databaseimpl.h"
#include "platform/db/fieldvalue.h"
#include "platform/db/sqlitesupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstdio>

namespace platform {

using namespace dbdetail;

namespace {

[[noreturn]] void RaiseDefinition(const QString& tableName, const QString& problem) {
    throw DatabaseError(QStringLiteral("Ungültige Definition der Tabelle %1: %2.").arg(tableName, problem).toStdString());
}

// Gives the position from 0, or -1 for an unknown name. IndexColumns and WriteTableFile use the
// result unchecked, which holds only because CreateTable runs ValidateDefinition first.
int FieldIndex(const TableDef& def, const QString& name) {
    for (int i = 0; i < def.fields.size(); ++i)
        if (def.fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Keeps the order of the given names, since it decides how the index sorts: the third field
// followed by the first gives "f3, f1".
QByteArray IndexColumns(const TableDef& def, const QStringList& fields) {
    QByteArray columns;
    for (const QString& name : fields) {
        if (!columns.isEmpty()) columns += ", ";
        columns += ColumnName(FieldIndex(def, name));
    }
    return columns;
}

// String, Memo and Date fall to the default and are kept as text; Boolean is kept as a number.
QByteArray SqlType(FieldType type) {
    switch (type) {
    case FieldType::Float:
    case FieldType::Currency: return "REAL";
    case FieldType::Integer:
    case FieldType::Smallint:
    case FieldType::Boolean: return "INTEGER";
    default: return "TEXT";
    }
}

// Expects a validated definition and a path where no file exists yet, since the CREATE TABLE
// statements fail on tables already there. A failure throws and leaves the partial file for the
// caller to remove.
void WriteTableFile(const QString& path, const TableDef& def) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands out a handle even when opening fails, and it must be closed too, so the
    // handle gets its owner before rc is tested.
    Connection connection(raw);
    if (rc != SQLITE_OK) RaiseEngineError(raw, rc, def.name);
    sqlite3* db = connection.get();
    // Both settings must come before BEGIN, as SQLite does not change them inside a transaction.
    // In DELETE mode the journal is gone after the commit, so the finished file can be renamed on
    // its own.
    Execute(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", def.name);
    Execute(db, "PRAGMA application_id=" + QByteArray::number(kApplicationId) + "; PRAGMA user_version=" +
                    QByteArray::number(kFormatVersion) + ";",
            def.name);
    Execute(db, "BEGIN", def.name);
    // tradomo_indexes takes one row per indexed field: index_no 0 is the primary key, 1 and up are
    // the secondary indexes, and position gives the field's place within its index.
    Execute(db,
            "CREATE TABLE tradomo_fields(position INTEGER PRIMARY KEY, name TEXT NOT NULL, type TEXT NOT NULL, "
            "size INTEGER NOT NULL, display_width INTEGER NOT NULL);"
            "CREATE TABLE tradomo_indexes(index_no INTEGER NOT NULL, name TEXT NOT NULL, position INTEGER NOT NULL, "
            "field_position INTEGER NOT NULL, PRIMARY KEY(index_no, position));",
            def.name);

    // rid is SQLite's own row number, so a record can be told apart even in a table without a key.
    // A String and a Float field give "rid INTEGER PRIMARY KEY, f1 TEXT, f2 REAL".
    QByteArray columns = "rid INTEGER PRIMARY KEY";
    for (int i = 0; i < def.fields.size(); ++i) columns += ", " + ColumnName(i) + ' ' + SqlType(def.fields[i].type);
    Execute(db, "CREATE TABLE records(" + columns + ")", def.name);

    Statement field = Prepare(db, "INSERT INTO tradomo_fields VALUES(?1, ?2, ?3, ?4, ?5)", def.name);
    for (int i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = def.fields[i];
        sqlite3_bind_int(field.get(), 1, i + 1);
        BindValue(field.get(), 2, f.name);
        BindValue(field.get(), 3, TypeName(f.type));
        sqlite3_bind_int(field.get(), 4, f.type == FieldType::String ? f.size : 0);
        sqlite3_bind_int(field.get(), 5, f.displayWidth);
        if (sqlite3_step(field.get()) != SQLITE_DONE) RaiseEngineError(db, sqlite3_errcode(db), def.name);
        // Without the reset SQLite would refuse to bind the next field's values to the statement.
        sqlite3_reset(field.get());
    }

    Statement index = Prepare(db, "INSERT INTO tradomo_indexes VALUES(?1, ?2, ?3, ?4)", def.name);
    // Writes the rows of one index. A key on the third and first field becomes (0, 1, 3) and (0,
    // 2, 1) as index number, position and field position.
    auto writeIndex = [&](int number, const QString& name, const QStringList& fields) {
        for (int p = 0; p < fields.size(); ++p) {
            sqlite3_bind_int(index.get(), 1, number);
            BindValue(index.get(), 2, name);
            sqlite3_bind_int(index.get(), 3, p + 1);
            sqlite3_bind_int(index.get(), 4, FieldIndex(def, fields[p]) + 1);
            if (sqlite3_step(index.get()) != SQLITE_DONE) RaiseEngineError(db, sqlite3_errcode(db), def.name);
            sqlite3_reset(index.get());
        }
    };
    if (!def.primaryKey.isEmpty()) {
        writeIndex(0, QString(), def.primaryKey);
        // The unique index makes SQLite itself refuse a second record with the same key values.
        Execute(db, "CREATE UNIQUE INDEX records_key ON records(" + IndexColumns(def, def.primaryKey) + ")", def.name);
    }
    for (int i = 0; i < def.indexes.size(); ++i) {
        writeIndex(i + 1, def.indexes[i].name, def.indexes[i].fields);
        Execute(db, "CREATE INDEX records_ix" + QByteArray::number(i + 1) + " ON records(" +
                        IndexColumns(def, def.indexes[i].fields) + ")",
                def.name);
    }
    field.reset();
    index.reset();
    Execute(db, "COMMIT", def.name);
}

// Results are ignored because either file may be missing. The journal goes first, so an
// interruption cannot leave one behind for a later file of the same name.
void RemoveFileAndJournal(const QString& path) {
    QFile::remove(path + QStringLiteral("-journal"));
    QFile::remove(path);
}

QString FolderPath(const QString& folder) {
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

} // namespace

namespace dbdetail {

// Columns are numbered, not named after their fields, so a field name with blanks, umlauts or
// quotes never reaches the SQL text. Index 0 gives "f1". ReadDefinition compares against these
// names, so another scheme would make it reject existing files.
QByteArray ColumnName(int fieldIndex) {
    return 'f' + QByteArray::number(fieldIndex + 1);
}

// Throws on the first problem found and changes nothing. The slash is refused because the name
// becomes a file name within the folder.
void ValidateDefinition(const TableDef& def) {
    if (def.name.isEmpty() || def.name.contains(QLatin1Char('/')))
        throw DatabaseError(QStringLiteral("Ungültiger Tabellenname '%1'.").arg(def.name).toStdString());
    if (def.fields.isEmpty()) RaiseDefinition(def.name, QStringLiteral("keine Felder"));
    QSet<QString> names;
    for (const FieldDef& f : def.fields) {
        if (f.name.trimmed().isEmpty()) RaiseDefinition(def.name, QStringLiteral("ein Feld ohne Namen"));
        // Names are compared folded because lookups ignore case: "Ort" and "ORT" would be one
        // field to FieldIndex, and the second could never be reached.
        const QString folded = f.name.toCaseFolded();
        if (names.contains(folded)) RaiseDefinition(def.name, QStringLiteral("das Feld %1 gibt es zweimal").arg(f.name));
        names.insert(folded);
        if (f.type == FieldType::String && f.size < 1)
            RaiseDefinition(def.name, QStringLiteral("das Textfeld %1 hat keine Größe").arg(f.name));
        if (f.displayWidth < 0) RaiseDefinition(def.name, QStringLiteral("negative Anzeigebreite bei %1").arg(f.name));
    }
    auto checkIndexFields = [&](const QStringList& fields, const QString& what) {
        if (fields.isEmpty()) RaiseDefinition(def.name, QStringLiteral("%1 ohne Felder").arg(what));
        // Holds positions instead of names, so the same field in two spellings still counts as
        // named twice.
        QSet<int> seen;
        for (const QString& name : fields) {
            const int i = FieldIndex(def, name);
            if (i < 0) RaiseDefinition(def.name, QStringLiteral("%1 nennt das unbekannte Feld %2").arg(what, name));
            if (def.fields[i].type == FieldType::Memo)
                RaiseDefinition(def.name, QStringLiteral("%1 nennt das Memofeld %2").arg(what, name));
            if (seen.contains(i)) RaiseDefinition(def.name, QStringLiteral("%1 nennt %2 zweimal").arg(what, name));
            seen.insert(i);
        }
    };
    // A table may go without a key, but a secondary index without fields is refused.
    if (!def.primaryKey.isEmpty()) checkIndexFields(def.primaryKey, QStringLiteral("der Schlüssel"));
    QSet<QString> indexNames;
    for (const IndexDef& index : def.indexes) {
        checkIndexFields(index.fields, QStringLiteral("der Index %1").arg(index.name));
        if (index.name.isEmpty()) RaiseDefinition(def.name, QStringLiteral("ein Index ohne Namen"));
        const QString folded = index.name.toCaseFolded();
        if (indexNames.contains(folded)) RaiseDefinition(def.name, QStringLiteral("den Index %1 gibt es zweimal").arg(index.name));
        indexNames.insert(folded);
    }
}

// schema is the name under which the file is attached; it goes into the SQL unquoted and must be a
// plain identifier. Content that does not fit the layout raises the "keine Tabelle" error, while
// failures during reading go through RaiseEngineError.
TableDef ReadDefinition(sqlite3* connection, const QByteArray& schema, const QString& tableName) {
    auto notATable = [&]() -> DatabaseError {
        return DatabaseError(QStringLiteral("Die Datei %1 ist keine Tabelle dieses Programms.").arg(tableName).toStdString());
    };
    Statement id = Prepare(connection, "PRAGMA " + schema + ".application_id", tableName);
    if (sqlite3_step(id.get()) != SQLITE_ROW) RaiseEngineError(connection, sqlite3_errcode(connection), tableName);
    // A SQLite file whose creator set no application id reads as 0 here.
    if (sqlite3_column_int(id.get(), 0) != kApplicationId) throw notATable();
    id.reset();

    TableDef def;
    def.name = tableName;
    sqlite3_stmt* raw = nullptr;
    const QByteArray fieldsSql =
        "SELECT position, name, type, size, display_width FROM " + schema + ".tradomo_fields ORDER BY position";
    // Prepared by hand because a failure here, such as a missing tradomo_fields, should be
    // reported as a foreign file and not as an engine error.
    if (sqlite3_prepare_v2(connection, fieldsSql.constData(), -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        throw notATable();
    }
    Statement fields(raw);
    int rc;
    while ((rc = sqlite3_step(fields.get())) == SQLITE_ROW) {
        FieldDef f;
        f.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(fields.get(), 1)));
        if (!TypeFromName(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(fields.get(), 2))), f.type))
            throw notATable();
        f.size = sqlite3_column_int(fields.get(), 3);
        f.displayWidth = sqlite3_column_int(fields.get(), 4);
        // Positions must run 1, 2, 3 without a gap, since they decide the column names. If the
        // second row says 3, the list holds one field, 3 differs from 2, and the file is rejected.
        if (sqlite3_column_int(fields.get(), 0) != def.fields.size() + 1) throw notATable();
        def.fields.append(f);
    }
    if (rc != SQLITE_DONE) RaiseEngineError(connection, rc, tableName);

    Statement indexes = Prepare(connection,
                                "SELECT index_no, name, field_position FROM " + schema +
                                    ".tradomo_indexes ORDER BY index_no, position",
                                tableName);
    // The sort order brings the key's rows first and each index's fields in their own order, so
    // appending is enough to restore both.
    while ((rc = sqlite3_step(indexes.get())) == SQLITE_ROW) {
        const int number = sqlite3_column_int(indexes.get(), 0);
        const int position = sqlite3_column_int(indexes.get(), 2);
        if (position < 1 || position > def.fields.size()) throw notATable();
        const QString fieldName = def.fields[position - 1].name;
        if (number == 0) {
            def.primaryKey.append(fieldName);
            continue;
        }
        // The first row of an index creates its entry and supplies the name; later rows only add
        // fields. With one index read, number 2 opens the next, while number 3 would skip one and
        // is rejected.
        if (def.indexes.size() < number) {
            if (def.indexes.size() != number - 1) throw notATable();
            IndexDef index;
            index.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(indexes.get(), 1)));
            def.indexes.append(index);
        }
        def.indexes[number - 1].fields.append(fieldName);
    }
    if (rc != SQLITE_DONE) RaiseEngineError(connection, rc, tableName);
    if (def.fields.isEmpty()) throw notATable();

    // The records must have one column per field, in field order, or the first write would fail.
    Statement columns = Prepare(connection, "PRAGMA " + schema + ".table_info(records)", tableName);
    // Counts rid as well: two fields must give rid, f1 and f2, so the count ends at 3.
    int count = 0;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const QByteArray name(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1)));
        const QByteArray expected = count == 0 ? QByteArray("rid") : ColumnName(count - 1);
        // The count is tested first to catch surplus columns: with two fields, a fourth column
        // arrives with count 3.
        if (count > def.fields.size() || name.compare(expected, Qt::CaseInsensitive) != 0) throw notATable();
        ++count;
    }
    if (rc != SQLITE_DONE) RaiseEngineError(connection, rc, tableName);
    // Catches missing columns, and also a missing records table, for which table_info returns no
    // rows.
    if (count != def.fields.size() + 1) throw notATable();
    return def;
}

// Returns an empty path when nothing matches. The name is tried as given first; ".DB" is added
// only to a name without a dot, so "ADRESSEN" finds "ADRESSEN.DB" but "ADRESSEN.X" is not
// extended.
QString FindTableFile(const QString& folder, const QString& tableName) {
    if (tableName.isEmpty()) return {};
    const QString path = FindFile(FolderPath(folder), tableName);
    if (!path.isEmpty() || tableName.contains(QLatin1Char('.'))) return path;
    return FindFile(FolderPath(folder), tableName + QStringLiteral(".DB"));
}

} // namespace dbdetail

void CreateTable(const QString& folder, const TableDef& def) {
    ValidateDefinition(def);
    const QDir dir(FolderPath(folder));
    if (!dir.exists())
        throw DatabaseError(QStringLiteral("Den Ordner %1 gibt es nicht.").arg(folder).toStdString());
    // The file found may be spelled differently from def.name, so it is kept apart from target
    // below.
    const QString existing = FindTableFile(folder, def.name);
    if (!existing.isEmpty() && DatabaseAccess::IsOpen(folder, existing))
        throw DatabaseError(QStringLiteral("Die Tabelle %1 ist geöffnet und kann nicht ersetzt werden.")
                                .arg(def.name)
                                .toStdString());

    // Build the new file beside the target and rename it over the old one, so a failure leaves
    // the old table whole.
    const QString target = dir.filePath(def.name);
    // The process id keeps two processes creating the same table out of each other's file, as in
    // ".ADRESSEN.DB.4711.new". Staying in the same folder keeps the rename within one file system.
    const QString building = dir.filePath(QStringLiteral(".%1.%2.new").arg(def.name).arg(QCoreApplication::applicationPid()));
    RemoveFileAndJournal(building);
    try {
        WriteTableFile(building, def);
    } catch (...) {
        // WriteTableFile's connection has already gone out of scope here, so the files are no
        // longer in use by it.
        RemoveFileAndJournal(building);
        throw;
    }
    // A journal left by a crash belongs to the old file; it must not be played into the new one.
    if (!existing.isEmpty()) QFile::remove(existing + QStringLiteral("-journal"));
    QFile::remove(target + QStringLiteral("-journal"));
    // std::rename is used because QFile::rename refuses a target that already exists.
    if (std::rename(QFile::encodeName(building).constData(), QFile::encodeName(target).constData()) != 0) {
        RemoveFileAndJournal(building);
        throw DatabaseError(QStringLiteral("Die Tabelle %1 kann nicht angelegt werden.").arg(def.name).toStdString());
    }
    // When the old file had another spelling, such as "adressen.db", the rename did not replace
    // it; it is removed so that two files do not answer to one table name.
    if (!existing.isEmpty() && QFileInfo(existing).fileName() != QFileInfo(target).fileName()) QFile::remove(existing);
}

// Unlike a mere clean-up, a missing table is an error here, and so is one that is open.
void DeleteTable(const QString& folder, const QString& tableName) {
    const QString path = FindTableFile(folder, tableName);
    if (path.isEmpty())
        throw DatabaseError(QStringLiteral("Die Tabelle %1 gibt es nicht.").arg(tableName).toStdString());
    if (DatabaseAccess::IsOpen(folder, path))
        throw DatabaseError(QStringLiteral("Die Tabelle %1 ist geöffnet und kann nicht gelöscht werden.")
                                .arg(tableName)
                                .toStdString());
    QFile::remove(path + QStringLiteral("-journal"));
    // Only this result counts; the journal usually does not exist, so failing to remove it says
    // nothing.
    if (!QFile::remove(path))
        throw DatabaseError(QStringLiteral("Die Tabelle %1 kann nicht gelöscht werden.").arg(tableName).toStdString());
}

bool TableExists(const QString& folder, const QString& tableName) {
    // Looks for the file by name only and does not open it, so true does not mean that
    // ReadDefinition will accept it.
    return !FindTableFile(folder, tableName).isEmpty();
}

} // namespace platform
