#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

enum class FieldType { String, Memo, Float, Currency, Integer, Smallint, Date, Boolean };

struct FieldDef {
    QString name;          // as written; lookups are not case-sensitive
    FieldType type = FieldType::String;
    int size = 0;          // characters for String, else 0
    int displayWidth = 0;  // 0: derived from the type and size
};

struct IndexDef {
    QString name;
    QStringList fields;
};

struct TableDef {
    QString name;                 // the file name, "ADRESSEN.DB"
    QList<FieldDef> fields;       // in field order
    QStringList primaryKey;       // key fields, in key order; empty for a table without key
    QList<IndexDef> indexes;      // secondary indexes
};

// Creates the table file in folder (replacing an existing one); raises DatabaseError.
void CreateTable(const QString& folder, const TableDef& def);
void DeleteTable(const QString& folder, const QString& tableName); // raises DatabaseError
bool TableExists(const QString& folder, const QString& tableName);  // case-insensitive file name

// Values, as every table stores them:
// - Set "" (or a String of blanks) and the field is null; null reads as "" and as 0.
// - A String loses its trailing blanks when it is set, so the record buffer already holds what
//   the file will; a text longer than the field's size raises DatabaseError.
// - A Memo keeps its text as given, except that every line break becomes CR LF.
// - Float reads as FloatToStr gives it ("12,5"), Currency in the fixed form with two decimals
//   ("12,50"), Integer and Smallint in decimal,
//   Date as "dd.mm.yyyy" (set also as "d.m.yyyy" or "d.m.yy", the latter in 20yy), Boolean as
//   "True"/"False" (set by any beginning of either, in any letter case).
// - Keys order and compare by their values: texts by the code points of their characters, letter
//   case counting (for ASCII and the Latin-1 letters, umlauts and ß included, that is the byte
//   order of Windows-1252); null before every value. FindKey ignores trailing blanks, as the
//   stored keys have none.
enum class DataSetState { Inactive, Browse, Edit, Insert, SetKey };

class Table;

class Field {
public:
    QString FieldName() const;
    FieldType DataType() const;
    int Size() const;
    int DisplayWidth() const;
    int Index() const;

    // Reads the current record (the key buffer in SetKey, empty until a control or FindKey sets it;
    // every field reads null on a closed table). Numbers read as text with the German
    // decimal comma; null reads as "". Setting needs Edit, Insert or SetKey, else DatabaseError;
    // a text that is no number for a number field raises ConvertError. "" sets null.
    QString AsString() const;
    void SetAsString(const QString& value);
    long double AsFloat() const;   // null reads as 0
    void SetAsFloat(long double value);
    int AsInteger() const;
    void SetAsInteger(int value);
    bool IsNull() const;
    void Clear();

    // The edit mask of this table object's field ("99999"); the controls bound to it follow it.
    QString EditMask() const;
    void SetEditMask(const QString& mask);

private:
    friend class Table;
    Field(Table* table, int index) : table_(table), index_(index) {}
    Table* table_;
    int index_;
};

// A control bound to a data source. The table calls these; the control shows or hands over values.
class DataLink {
public:
    virtual ~DataLink() = default;
    virtual void UpdateRecord() {}   // before a post: take the control's pending text into the field
    virtual void RecordChanged() {}  // the current record, a value or the state changed: show again
    // One field's value changed. A control bound to another field keeps its pending text by
    // ignoring this; the default shows everything again.
    virtual void FieldChanged(Field* field) { (void)field; RecordChanged(); }
    // The data source is being destroyed: forget it, it must not be reached again.
    virtual void DataSourceDestroyed() {}
};

class DataSource {
public:
    DataSource() = default;
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    void SetDataSet(Table* table);
    Table* DataSet() const { return table_; }
    DataSetState State() const;

    bool AutoEdit = true;
    // Runs on every change of the table's state.
    std::function<void()> OnStateChange;
    // Runs when the current record changes (field == nullptr) or one field's value changes.
    std::function<void(Field* field)> OnDataChange;

    // A control about to change its text: true when it may edit. In Browse with AutoEdit on this
    // puts the table into Edit; in Edit, Insert and SetKey it is always true.
    bool BeginEditing();

    void AddLink(DataLink* link);
    void RemoveLink(DataLink* link);
    const std::vector<DataLink*>& Links() const { return links_; }

private:
    friend class Table;
    Table* table_ = nullptr;
    std::vector<DataLink*> links_;
};

class Database;

// A cursor on one table file. Every move (First, Next, MoveBy, FindKey, SetKey, Append, Insert,
// Edit) first posts a modified edit or insert, cancels an unmodified one, and leaves key entry.
// A post first takes the pending text of every bound control (UpdateRecord), hidden ones included.
class Table {
public:
    Table();
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    void SetDatabaseName(const QString& folder);     // only while inactive
    QString DatabaseName() const;
    void SetTableName(const QString& name);          // only while inactive
    QString TableName() const;
    void SetIndexFieldNames(const QString& names);   // "Archivnr;Stichwort"; "" = primary key
    QString IndexFieldNames() const;

    void Open();                  // raises DatabaseError when the file is missing or unreadable
    void Close();
    bool Active() const;
    DataSetState State() const;

    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);     // returns the distance moved
    bool Eof() const;
    bool Bof() const;
    int RecordCount() const;

    // One or more values on the primary key, or on IndexFieldNames when set (fewer values than
    // fields find the first record of that partial key). Found: Browse on it. Not found: false, and
    // the cursor stays where it was.
    bool FindKey(const QStringList& values);
    void SetKey();                // key entry: bound controls edit the key buffer

    void Append();
    void Insert();
    void Edit();                  // nothing in Edit or Insert; on an empty table it inserts
    void Post();                  // DatabaseError on a key violation or a lock; the state stays
    void Cancel();
    void Delete();                // moves to the next record; in Insert it cancels; in SetKey it ends key entry
    void Refresh();               // re-reads, keeping the position
    bool Modified() const;

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const;

    Field* FieldByName(const QString& name);  // raises DatabaseError when there is no such field
    Field* FindField(const QString& name);    // nullptr when there is none
    Field* Fields(int index);
    int FieldCount() const;
    const TableDef& Definition() const;

    // Runs before every post, the implicit ones of a move included; it may set fields, call Edit
    // and show windows. A PlatformError thrown from it stops the post.
    std::function<void(Table&)> BeforePost;
    std::function<void(Table&)> AfterPost;

private:
    friend class Field;
    friend class DataSource;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// One per data folder: the connection that the folder's tables share, used from one thread. Each
// table file is attached while a table object has it open (SQLite allows 10 files at once); a
// post outside a transaction commits durably before it returns. A file can be opened only
// outside a transaction, or while another table object already has it open.
class Database {
public:
    static Database& ForFolder(const QString& folder);
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    QString Folder() const;                 // absolute and canonical, without a trailing "/"
    // How long a post waits for another process that holds the folder's files; 5000 ms by default.
    void SetBusyTimeout(int milliseconds);
    // Ends the reads of walks paused half-way, so another process can write. Runs by itself once
    // control returns to the event loop; the walks go on where they were.
    void ReleaseReadLocks();

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

private:
    explicit Database(const QString& folder);
    friend struct DatabaseAccess;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
