/*
 * Gives a SQLite table the behaviour of a record cursor: browse, search, edit, insert and delete,
 * with bound controls kept informed. Public Table methods wrap their work in Run, which collects
 * state, record and field changes and passes them through the data sources to their links when the
 * outermost operation ends. Moving steps a cached statement; field reads come from its columns or
 * from a record buffer, and setters fill separate edit or key buffers that reach the database only
 * in a post. Opening must come before everything but configuration, and moves first settle a
 * pending edit by posting or dropping it. The cursor registers with the shared connection, which
 * can make it give up its statements and find its record again after a rollback.
 */
#include "platform/db/table.h"

#include "platform/core/errors.h"
#include "platform/db/databaseimpl.h"
#include "platform/db/fieldvalue.h"
#include "platform/db/sqlitesupport.h"
#include "platform/db/tablefile.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

using namespace dbdetail;

namespace {

[[noreturn]] void Raise(const QString& message) {
    throw DatabaseError(message.toStdString());
}

// SetKey does not count as editing: its values go to a buffer of their own and are never posted,
// so callers have to treat that state separately.
bool Editing(DataSetState state) {
    return state == DataSetState::Edit || state == DataSetState::Insert;
}

// Only addresses are compared and the item is not dereferenced, so this may be asked about a link
// or source that a callback has just destroyed.
template <class T> bool Contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

// The cursor. In Browse the current record is known by its rowid and by the values of the
// fields it is ordered by (posKey). A forward or backward walk keeps one statement stepping;
// while it stands on the current record ("live") field values are read from its columns.
// Any write through the connection ends every walk; the next move reopens it at "beyond the
// current record", which the statement splits into segments (same key and a later rowid; same
// leading fields and a later next field; ...), each of them one index range.
struct Table::Impl final : Cursor {
    explicit Impl(Table* owner) : self(owner) {}

    Table* self;
    QString folder;
    QString tableName;
    QString indexFieldNames;

    DataSetState state = DataSetState::Inactive;
    DatabaseAccess::Impl* db = nullptr;
    // Belongs to the database object; set by OpenTable and meaningful only while the table is
    // open.
    sqlite3* connection = nullptr;
    QString filePath;
    QByteArray records;   // "t1".records
    TableDef def;
    std::vector<std::unique_ptr<Field>> fieldObjects; // only grows, so Field pointers stay valid
    std::vector<QString> masks;
    // Positions in def.fields, not names. Empty when the table has no primary key, and then
    // CheckUnique checks nothing.
    std::vector<int> keyFields;
    // Positions in def.fields in sorting order. The rowid always follows as the last criterion, so
    // an empty list means plain rowid order.
    std::vector<int> orderFields;
    // True when orderFields comes from the primary key or an index; Find refuses to search without
    // it.
    bool orderIsKey = false;

    bool hasRecord = false;
    // Meaningful only while hasRecord is true. It identifies the record even when its key values
    // change.
    qint64 rowid = 0;
    // Both flags true stands for no record at all. On a record they tell that it was reached from
    // that end or that a move past it failed.
    bool bof = true;
    bool eof = true;
    bool live = false;
    // One slot per field, to be trusted only while bufValid is true. It can be valid together with
    // live, once a field outside the walk's columns was read.
    std::vector<Value> buf;
    bool bufValid = false;
    std::vector<Value> posKey;

    // Borrowed from the statements map, so it is reset but not finalized here. Null means that no
    // walk is open.
    sqlite3_stmt* walk = nullptr;
    int walkDirection = 1;
    bool walkFull = true;
    // How many leading order fields are held equal to the anchor. It starts at the number of order
    // fields and counts down to 0.
    int walkSegment = 0;
    bool walkNullPart = false; // backward: the segment's rows whose next field is null
    std::vector<Value> anchorKey;
    qint64 anchorRowid = 0;
    // The columns a walk selects: the order fields and every field read during a walk so far.
    std::vector<char> wanted;
    // For each field its column in the open walk, or -1 if the walk does not select it. Column 0
    // is the rowid, so fields start at 1.
    std::vector<int> columnOf;
    QByteArray projection;
    // Set when wanted or the order changed. The open walk still matches columnOf, because the
    // rebuild waits until the next walk is opened.
    bool projectionStale = true;

    std::vector<Value> editBuf;
    std::vector<Value> readBuf;   // the record as the edit read it
    // One flag per field, set by Write. An update stores and checks for conflicts only the flagged
    // fields.
    std::vector<char> dirty;
    bool modified = false;
    std::vector<Value> keyBuf;

    // Owns the prepared statements, keyed by their SQL text. The raw pointers below and walk point
    // into it and must be cleared before it is.
    std::map<QByteArray, Statement> statements;
    // The statements of the frequent operations, found without building their text each time.
    sqlite3_stmt* loadStatement = nullptr;
    sqlite3_stmt* insertStatement = nullptr;
    // Slot 0 walks forward, slot 1 backward.
    sqlite3_stmt* fullWalk[2] = {nullptr, nullptr};
    // Entry k - 1 holds the search statement for k key values.
    std::vector<sqlite3_stmt*> findStatements;

    // -1 means unknown. A count is reused only while the generation and the version stored with it
    // still match the database's.
    int countCache = -1;
    quint64 countGeneration = 0;
    qint64 countVersion = 0;

    std::vector<DataSource*> sources;
    int disableCount = 0;
    // Nesting depth of Run. Notifications go out when it falls back to 0.
    int depth = 0;
    bool pendingState = false;
    bool pendingRecord = false;
    std::vector<Field*> pendingFields;
    // While the controls hand over their text, FieldChanged records one record change instead of a
    // list of fields.
    bool sweeping = false;
    bool inBeforePost = false;

    // --- operations and their notifications -------------------------------------------------

    // Every public operation runs inside Run: the data sources hear of its changes once, when the
    // outermost operation ends (or fails), never half-way.
    template <class F> auto Run(F&& body) -> decltype(body()) {
        using Result = decltype(body());
        // The depth is lowered before Flush is called, so an operation started by a notified
        // handler is an outermost one again and reports its own changes before it returns.
        ++depth;
        if constexpr (std::is_void_v<Result>) {
            try {
                body();
            } catch (...) {
                if (--depth == 0) Flush();
                throw;
            }
            if (--depth == 0) Flush();
        } else {
            // The result is parked here so that Flush can run between the end of the body and the
            // return; a void body has nothing to park and takes the other branch.
            std::optional<Result> result;
            try {
                result.emplace(body());
            } catch (...) {
                if (--depth == 0) Flush();
                throw;
            }
            if (--depth == 0) Flush();
            return std::move(*result);
        }
    }

    // Runs a handler of the table's own outside the batch, so that what it changes is shown at once.
    template <class F> void CallOut(F&& handler) {
        // With depth 0 the table operations inside the handler flush by themselves. In a post
        // called directly, depth goes 1, 0 and back to 1; the old value must return on the
        // exception path too, or the decrement in Run would no longer match its increment.
        const int saved = std::exchange(depth, 0);
        try {
            Flush();
            handler();
        } catch (...) {
            depth = saved;
            throw;
        }
        depth = saved;
    }

    // A new state also means a record change, since ReadValue then takes the values from another
    // buffer.
    void StateChanged() {
        pendingState = true;
        pendingRecord = true;
    }
    void RecordChanged() { pendingRecord = true; }
    // A field set several times within one operation is queued once, in the order of first change.
    void FieldChanged(Field* field) {
        if (sweeping) {
            pendingRecord = true;
        } else if (std::find(pendingFields.begin(), pendingFields.end(), field) == pendingFields.end()) {
            pendingFields.push_back(field);
        }
    }

    // Sends what has collected. Handlers may call back into the table or detach sources and links,
    // so the pending marks are taken out first, the lists are copied, and membership is checked
    // again before each call.
    void Flush() {
        if (!pendingState && !pendingRecord && pendingFields.empty()) return;
        // Nobody listens: the marks are dropped, so a source attached later does not receive old
        // changes.
        if (sources.empty()) {
            pendingState = pendingRecord = false;
            pendingFields.clear();
            return;
        }
        const bool stateChanged = std::exchange(pendingState, false);
        const bool recordChanged = std::exchange(pendingRecord, false);
        const std::vector<Field*> fields = std::exchange(pendingFields, {});
        const std::vector<DataSource*> current = sources;
        if (stateChanged) {
            for (DataSource* source : current)
                if (Contains(sources, source) && source->OnStateChange) source->OnStateChange();
        }
        // State changes go out even while controls are disabled. Record and field changes are
        // dropped here, not stored; EnableControls makes up for them with a single record change.
        if (disableCount > 0) return;
        for (DataSource* source : current) {
            if (!Contains(sources, source)) continue;
            const std::vector<DataLink*> links = source->links_;
            // A record change covers any field changes collected with it, so those are not
            // reported separately.
            if (recordChanged) {
                for (DataLink* link : links)
                    if (Contains(source->links_, link)) link->RecordChanged();
                if (source->OnDataChange && Contains(sources, source)) source->OnDataChange(nullptr);
            } else {
                for (Field* field : fields) {
                    for (DataLink* link : links)
                        if (Contains(source->links_, link)) link->FieldChanged(field);
                    if (source->OnDataChange && Contains(sources, source)) source->OnDataChange(field);
                }
            }
        }
    }

    // Before a post every bound control hands over its pending text, shown or hidden.
    void Sweep() {
        // Clears the flag even when a control's UpdateRecord throws; otherwise later field changes
        // would keep being reported as record changes.
        struct Restore {
            bool& flag;
            ~Restore() { flag = false; }
        } restore{sweeping};
        sweeping = true;
        const std::vector<DataSource*> current = sources;
        for (DataSource* source : current) {
            if (!Contains(sources, source)) continue;
            const std::vector<DataLink*> links = source->links_;
            for (DataLink* link : links)
                if (Contains(source->links_, link)) link->UpdateRecord();
        }
    }

    // --- checks ---------------------------------------------------------------------------------

    QString Name() const { return tableName; }

    void CheckActive() const {
        if (state == DataSetState::Inactive) Raise(QStringLiteral("Die Tabelle %1 ist nicht geöffnet.").arg(Name()));
    }

    void CheckInactive() const {
        if (state != DataSetState::Inactive)
            Raise(QStringLiteral("Die Tabelle %1 ist geöffnet; das geht nur bei geschlossener Tabelle.").arg(Name()));
    }

    int FieldTotal() const { return static_cast<int>(def.fields.size()); }

    // --- statements -------------------------------------------------------------------------

    sqlite3_stmt* Cached(const QByteArray& sql) {
        // Prepares a text once and hands out the same statement afterwards. The pointer stays
        // valid until ForgetStatements, but bindings and stepping state are shared by everyone who
        // asks for the same text.
        auto it = statements.find(sql);
        if (it != statements.end()) return it->second.get();
        Statement prepared = Prepare(connection, sql, Name());
        // Taken before the move, which leaves prepared without the statement.
        sqlite3_stmt* raw = prepared.get();
        statements.emplace(sql, std::move(prepared));
        return raw;
    }

    // Lists the fields in definition order, so result column i is field i. LoadRow, Find and the
    // insert depend on that.
    QByteArray AllColumns() const {
        QByteArray columns;
        for (int i = 0; i < FieldTotal(); ++i) {
            if (i) columns += ", ";
            columns += ColumnName(i);
        }
        return columns;
    }

    // Ends with the rowid in the same direction, which gives records with equal keys a fixed
    // place. Without it an anchored walk could skip or repeat duplicates.
    QByteArray OrderBy(int direction) const {
        const QByteArray suffix = direction < 0 ? " DESC" : "";
        QByteArray order = " ORDER BY ";
        for (int field : orderFields) order += ColumnName(field) + suffix + ", ";
        return order + "rid" + suffix;
    }

    // The shortcut pointers are cleared along with the map that owns their statements, so none is
    // left dangling.
    void ForgetStatements() {
        ForgetOrderStatements();
        loadStatement = insertStatement = nullptr;
        statements.clear();
    }

    // Drops only the shortcuts whose SQL contains the order. The statements themselves stay in the
    // map and are found again if the same order returns.
    void ForgetOrderStatements() {
        fullWalk[0] = fullWalk[1] = nullptr;
        findStatements.clear();
    }

    // Builds the select list for walks from the wanted fields. With four fields of which 1 and 3
    // are wanted, columnOf becomes -1, 1, -1, 2. The full-walk shortcuts go too, because their
    // text contains the old list.
    void RebuildProjection() {
        fullWalk[0] = fullWalk[1] = nullptr;
        projection = "rid";
        columnOf.assign(FieldTotal(), -1);
        int column = 1;
        for (int i = 0; i < FieldTotal(); ++i) {
            if (!wanted[i]) continue;
            projection += ", " + ColumnName(i);
            columnOf[i] = column++;
        }
        projectionStale = false;
    }

    // --- reading ----------------------------------------------------------------------------

    std::vector<Value> OrderValuesOf(const std::vector<Value>& record) const {
        std::vector<Value> values;
        values.reserve(orderFields.size());
        for (int field : orderFields) values.push_back(record[field]);
        return values;
    }

    // Reads the whole record by rowid and refreshes posKey with it. When the record is gone it
    // returns false and leaves buf, bufValid and posKey untouched, so callers can still use the
    // old position.
    bool LoadRow(qint64 id) {
        if (!loadStatement) loadStatement = Cached("SELECT " + AllColumns() + " FROM " + records + " WHERE rid = ?1");
        sqlite3_stmt* statement = loadStatement;
        ResetOnExit reset(statement);
        sqlite3_bind_int64(statement, 1, id);
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) return false;
        if (rc != SQLITE_ROW) RaiseEngineError(connection, rc, Name());
        for (int i = 0; i < FieldTotal(); ++i) buf[i] = ReadColumn(statement, i, def.fields[i].type);
        bufValid = true;
        posKey = OrderValuesOf(buf);
        return true;
    }

    // The current record's values when they are not on a live statement. A record that another
    // cursor deleted meanwhile reads as empty.
    void EnsureBuffer() {
        if (!hasRecord || bufValid || live) return;
        if (!LoadRow(rowid)) {
            // posKey keeps the last known place, so a later move still starts from where the
            // deleted record stood. Marking the buffer valid avoids asking the database again for
            // every field.
            std::fill(buf.begin(), buf.end(), Value());
            bufValid = true;
        }
    }

    // Returns the stored record's value, whatever the state. On a live walk the buffer wins if it
    // is filled, then the statement's column; only a field that is in neither costs a query by
    // rowid.
    Value CurrentValue(int field) {
        if (!hasRecord) return {};
        if (live) {
            if (bufValid) return buf[field];
            const int column = columnOf[field];
            if (column >= 0) return ReadColumn(walk, column, def.fields[field].type);
            // Read during a walk but not selected: from now on the walk selects it too.
            if (!LoadRow(rowid)) std::fill(buf.begin(), buf.end(), Value());
            bufValid = true;
            wanted[field] = 1;
            // The next MoveStep sees this and reopens the walk with the added column, so a loop
            // over the table pays the extra query for one record only.
            projectionStale = true;
            return buf[field];
        }
        EnsureBuffer();
        return buf[field];
    }

    // The state picks the source: the stored record in Browse, the edit's own values in Edit and
    // Insert, the search values in SetKey.
    Value ReadValue(int field) {
        switch (state) {
        case DataSetState::Inactive: return {};
        case DataSetState::Browse: return CurrentValue(field);
        case DataSetState::Edit:
        case DataSetState::Insert: return editBuf[field];
        case DataSetState::SetKey: return keyBuf[field];
        }
        return {};
    }

    // Gives the sort position of the current record, needed to reopen a walk there. Order fields
    // have a column in the walk because SetUpOrder marks them as wanted.
    std::vector<Value> CurrentOrderValues() {
        if (live && walk) {
            std::vector<Value> values;
            values.reserve(orderFields.size());
            for (int field : orderFields) values.push_back(ReadColumn(walk, columnOf[field], def.fields[field].type));
            return values;
        }
        EnsureBuffer();
        return posKey;
    }

    // --- walking ----------------------------------------------------------------------------

    void ReleaseStatements(bool changed) override {
        // The order values must be read while the walk still stands on its row; after the reset
        // its columns are gone. With a valid buffer posKey is already right, since LoadRow and
        // Find set both together.
        if (live && walk) {
            if (!bufValid) posKey = CurrentOrderValues();
            live = false;
        }
        if (walk) {
            sqlite3_reset(walk);
            walk = nullptr;
        }
        live = false;
        // Forces the record and the count to be read again. hasRecord, rowid and posKey stay, so
        // the cursor keeps its place.
        if (changed) {
            bufValid = false;
            countCache = -1;
        }
    }

    // An open edit or insert is left alone with its values. In the other states the record may
    // have disappeared with the rollback and is looked up again.
    void AfterRollback() override {
        countCache = -1;
        if (state == DataSetState::Browse || state == DataSetState::SetKey) {
            Resync();
            RecordChanged();
            // Outside any operation no Run would send the change, so it is sent here.
            if (depth == 0) Flush();
        }
    }

    // Walks the whole table from one end. The caller must have let go of the previous walk, so
    // that the statement starts at its first row.
    void OpenFull(int direction) {
        if (projectionStale) RebuildProjection();
        sqlite3_stmt*& full = fullWalk[direction > 0 ? 0 : 1];
        if (!full) full = Cached("SELECT " + projection + " FROM " + records + OrderBy(direction));
        walk = full;
        walkDirection = direction;
        walkFull = true;
    }

    // Prepares a walk that begins directly beyond the given key and rowid. The anchor is kept
    // because later segments bind parts of it again.
    void OpenAnchored(int direction, std::vector<Value> key, qint64 id) {
        if (projectionStale) RebuildProjection();
        anchorKey = std::move(key);
        anchorRowid = id;
        walkDirection = direction;
        walkFull = false;
        walkSegment = static_cast<int>(orderFields.size());
        walkNullPart = false;
        OpenSegment();
    }

    // Segment j: the first j order fields equal the anchor's, and then the next order field (or
    // the rowid, for j == number of order fields) lies beyond it in the walk's direction. Null
    // sorts first, so backward each segment has a second part for the nulls: each part is one
    // index range, and a step after a pause costs the same in both directions.
    void OpenSegment() {
        // Example: order fields A and B, anchor A = 5, B = 7, rowid 9, forward. Segment 2 is A IS
        // 5 AND B IS 7 AND rid > 9, segment 1 is A IS 5 AND B > 7, segment 0 is A > 5. Run one
        // after the other they give the rest of the table in order.
        const int j = walkSegment;
        const int n = static_cast<int>(orderFields.size());
        const bool forward = walkDirection > 0;
        QByteArray where;
        int parameter = 1;
        // IS instead of = also matches null with null; with = an anchor holding a null would find
        // no rows in this segment.
        for (int i = 0; i < j; ++i) where += ColumnName(orderFields[i]) + " IS ?" + QByteArray::number(parameter++) + " AND ";
        bool bindBeyond = true;
        if (j == n) {
            where += forward ? "rid > ?" : "rid < ?";
            where += QByteArray::number(parameter);
        } else {
            const QByteArray column = ColumnName(orderFields[j]);
            const bool null = IsNull(anchorKey[j]);
            if (forward && null) {
                where += column + " IS NOT NULL"; // null sorts first: every value lies beyond it
                bindBeyond = false;
            } else if (forward) {
                where += column + " > ?" + QByteArray::number(parameter);
            } else if (null) {
                // StepWalk finds no walk here and goes straight on to the next segment.
                walk = nullptr; // nothing sorts before null
                return;
            } else if (walkNullPart) {
                where += column + " IS NULL";
                bindBeyond = false;
            } else {
                where += column + " < ?" + QByteArray::number(parameter);
            }
        }
        // Values are bound, not written into the text, so the statement is prepared once per
        // direction, segment and null case and then reused for any anchor.
        sqlite3_stmt* statement =
            Cached("SELECT " + projection + " FROM " + records + " WHERE " + where + OrderBy(walkDirection));
        // A statement may still be standing on a row from earlier use, and SQLite refuses new
        // bindings until it is reset.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        for (int i = 0; i < j; ++i) BindValue(statement, i + 1, anchorKey[i]);
        if (j == n) {
            // The j equal fields take parameters 1 to j, so the value to lie beyond is always
            // parameter j + 1.
            sqlite3_bind_int64(statement, j + 1, anchorRowid);
        } else if (bindBeyond) {
            BindValue(statement, j + 1, anchorKey[j]);
        }
        walk = statement;
    }

    bool StepWalk() {
        // Returns true with walk on a row, or false with walk null once the last range is used up.
        // Empty ranges are skipped in the loop, so one call can open several segments.
        for (;;) {
            if (walk) {
                const int rc = sqlite3_step(walk);
                if (rc == SQLITE_ROW) return true;
                // Reset and forgotten before an error is raised, so the next move opens a fresh
                // walk instead of stepping a failed one.
                sqlite3_reset(walk);
                walk = nullptr;
                if (rc != SQLITE_DONE) RaiseEngineError(connection, rc, Name());
            }
            if (walkFull) return false;
            const int n = static_cast<int>(orderFields.size());
            // Backward, nulls come after the smaller values of the same segment. With two order
            // fields and no nulls in the anchor the ranges are: 2, 1 smaller, 1 null, 0 smaller, 0
            // null. A null in the anchor needs no null part, since the segment before it already
            // matched those rows.
            if (walkDirection < 0 && !walkNullPart && walkSegment < n && !IsNull(anchorKey[walkSegment])) {
                walkNullPart = true;
            } else {
                if (walkSegment == 0) return false;
                --walkSegment;
                walkNullPart = false;
            }
            OpenSegment();
        }
    }

    // Call only when walk stands on a row. The buffer still belongs to the previous record and
    // becomes invalid; posKey is not updated here but when the walk is given up, which keeps
    // stepping cheap.
    void SetLive() {
        hasRecord = true;
        live = true;
        bufValid = false;
        rowid = sqlite3_column_int64(walk, 0);
        db->NoteReadHeld();
    }

    void NoRecord() {
        hasRecord = false;
        live = false;
        bufValid = false;
        posKey.clear();
        bof = eof = true;
    }

    // Ends the walk but keeps the cursor's place. Code that sets posKey itself has to do so after
    // this call, which may overwrite it.
    void LetGoOfWalk() {
        if (live && walk && !bufValid) posKey = CurrentOrderValues();
        if (walk) sqlite3_reset(walk);
        walk = nullptr;
        live = false;
    }

    // The argument is the direction of the walk, not the end to reach: 1 stands on the first
    // record, -1 on the last. Further steps the same way continue this statement.
    void MoveToEnd(int direction) {
        LetGoOfWalk();
        OpenFull(direction);
        if (StepWalk()) {
            SetLive();
            bof = direction > 0;
            eof = direction < 0;
        } else {
            NoRecord();
        }
    }

    // Moves by one record and returns whether it did. At the end it stays on the record, sets eof
    // or bof and returns false.
    bool MoveStep(int direction) {
        // The table was empty at the last look; records may have been added since, so it looks
        // again from the matching end.
        if (!hasRecord) {
            MoveToEnd(direction);
            return hasRecord;
        }
        // Stepping on is possible only with a walk that stands on this record, runs the same way
        // and selects the wanted columns. Otherwise a new one is opened from the record's key,
        // which must be read before the old walk is let go.
        if (!(live && walk && walkDirection == direction && !projectionStale)) {
            std::vector<Value> key = CurrentOrderValues();
            LetGoOfWalk();
            OpenAnchored(direction, std::move(key), rowid);
        }
        if (StepWalk()) {
            SetLive();
            bof = eof = false;
            return true;
        }
        // StepWalk has closed the statement, so its columns can no longer be read. Loading the
        // record by rowid refills the buffer and also shows whether it still exists.
        live = false;
        if (!LoadRow(rowid)) {
            // The record we stood on has gone meanwhile: stand on the last one in this direction.
            MoveToEnd(-direction);
            if (!hasRecord) return false;
        }
        if (direction > 0) {
            eof = true;
        } else {
            bof = true;
        }
        return false;
    }

    // Stands on the first record beyond key (forward), else on the last record, else on none.
    void PositionAfter(std::vector<Value> key, qint64 id) {
        LetGoOfWalk();
        OpenAnchored(1, std::move(key), id);
        if (StepWalk()) {
            SetLive();
            bof = eof = false;
            return;
        }
        // Nothing follows, so the last record is taken. MoveToEnd sets eof for it, but no move ran
        // past the end here, so both flags are cleared.
        MoveToEnd(-1);
        if (hasRecord) bof = eof = false;
    }

    // Finds the current record again after others may have changed or deleted it.
    void Resync() {
        LetGoOfWalk();
        if (!hasRecord) {
            MoveToEnd(1);
            return;
        }
        bufValid = false;
        // The rowid still exists: the cursor stays on that record even if its key changed, and
        // LoadRow has stored the new key.
        if (LoadRow(rowid)) return;
        // posKey still holds the old place, because a failed LoadRow does not touch it. The record
        // that came next takes over.
        PositionAfter(posKey, rowid);
    }

    // --- state changes ----------------------------------------------------------------------

    void CheckBrowseMode() {
        if (Editing(state)) {
            // Controls may hold text not yet written to a field; collecting it first decides
            // whether the edit counts as modified.
            Sweep();
            // A control's code may have posted or cancelled the edit during the sweep.
            if (Editing(state)) {
                if (modified) {
                    PostEdit();
                } else {
                    // An untouched edit is dropped, so starting an insert and moving on leaves no
                    // empty record behind.
                    CancelEdit();
                }
            }
        } else if (state == DataSetState::SetKey) {
            state = DataSetState::Browse;
            StateChanged();
        }
    }

    // Nothing has to be undone: edits live only in editBuf, and the cursor still stands on the
    // record it had before.
    void CancelEdit() {
        if (Editing(state)) {
            state = DataSetState::Browse;
            modified = false;
            StateChanged();
        } else if (state == DataSetState::SetKey) {
            state = DataSetState::Browse;
            StateChanged();
        }
    }

    // Posts or drops an edit in progress first; if that post throws, no insert begins. hasRecord
    // and rowid are left as they are, so Cancel returns to the former record.
    void StartInsert() {
        CheckBrowseMode();
        std::fill(editBuf.begin(), editBuf.end(), Value());
        std::fill(dirty.begin(), dirty.end(), 0);
        modified = false;
        state = DataSetState::Insert;
        StateChanged();
    }

    void StartEdit() {
        if (Editing(state)) return;
        CheckBrowseMode();
        if (Editing(state)) return;
        // Looks once more for a record, since the table may have been filled meanwhile. If it is
        // still empty, the edit becomes an insert.
        if (!hasRecord) MoveToEnd(1);
        if (!hasRecord) {
            StartInsert();
            return;
        }
        // Read fresh even if the buffer is valid, because this copy is what the post later
        // compares with the stored values to detect foreign changes.
        if (!LoadRow(rowid)) {
            Resync();
            RecordChanged();
            Raise(QStringLiteral("Der Datensatz der Tabelle %1 wurde inzwischen gelöscht.").arg(Name()));
        }
        editBuf = buf;
        readBuf = buf;
        std::fill(dirty.begin(), dirty.end(), 0);
        modified = false;
        state = DataSetState::Edit;
        StateChanged();
    }

    // Raises if another record has the key now in editBuf. An edit passes its own rowid to leave
    // itself out; an insert passes -1. Because the comparison uses IS, two null keys count as
    // equal.
    void CheckUnique(qint64 exceptRowid) {
        if (keyFields.empty()) return;
        QByteArray where;
        int parameter = 1;
        for (int field : keyFields) {
            if (!where.isEmpty()) where += " AND ";
            where += ColumnName(field) + " IS ?" + QByteArray::number(parameter++);
        }
        if (exceptRowid >= 0) where += " AND rid <> ?" + QByteArray::number(parameter);
        sqlite3_stmt* statement = Cached("SELECT rid FROM " + records + " WHERE " + where + " LIMIT 1");
        ResetOnExit reset(statement);
        parameter = 1;
        for (int field : keyFields) BindValue(statement, parameter++, editBuf[field]);
        if (exceptRowid >= 0) sqlite3_bind_int64(statement, parameter, exceptRowid);
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) RaiseKeyViolation();
        if (rc != SQLITE_DONE) RaiseEngineError(connection, rc, Name());
    }

    [[noreturn]] void RaiseKeyViolation() const {
        Raise(QStringLiteral("Schlüsselverletzung. Tabelle: %1").arg(Name()));
    }

    // Extended result codes carry the primary code in their low byte: a unique violation is 2067,
    // and 2067 & 0xFF is 19, SQLITE_CONSTRAINT. Any constraint failure is therefore reported as a
    // key violation.
    void StepWrite(sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) return;
        if ((rc & 0xFF) == SQLITE_CONSTRAINT) RaiseKeyViolation();
        RaiseEngineError(connection, rc, Name());
    }

    // Inside the write: a field of this edit that another program (or cursor) changed since the
    // edit read it would be overwritten unseen, so the post is refused and the edit stays. The
    // stored value becomes the one read, so saving again knowingly overwrites it. Fields that
    // only the other side changed are not written here and stay as it left them.
    void RefuseChangedMeanwhile(const std::vector<int>& changed) {
        if (!LoadRow(rowid))
            Raise(QStringLiteral("Der Datensatz der Tabelle %1 wurde inzwischen gelöscht.").arg(Name()));
        bool conflict = false;
        for (int field : changed) {
            if (buf[field] == readBuf[field]) continue;
            // Example: the edit read 10, another program stored 12, the user entered 15. The first
            // post raises and sets the read value to 12; the second finds 12 unchanged and writes
            // 15. The loop goes on after a conflict, so one refusal covers all fields.
            readBuf[field] = buf[field];
            conflict = true;
        }
        if (conflict)
            Raise(QStringLiteral("Der Datensatz der Tabelle %1 wurde inzwischen von einem anderen Programm geändert. "
                                 "Die Eingaben sind nicht gespeichert; erneutes Speichern überschreibt die andere "
                                 "Änderung.")
                      .arg(Name()));
    }

    void WriteRecord() {
        if (state == DataSetState::Insert) {
            // Goes to rowid only after the write has returned, so a failed insert leaves the
            // cursor on its former record.
            qint64 inserted = 0;
            db->Write(Name(), [&] {
                CheckUnique(-1);
                if (!insertStatement) {
                    QByteArray values;
                    // For three fields this builds ?1, ?2, ?3, matching the order of AllColumns.
                    for (int i = 0; i < FieldTotal(); ++i) values += (i ? ", ?" : "?") + QByteArray::number(i + 1);
                    insertStatement = Cached("INSERT INTO " + records + '(' + AllColumns() + ") VALUES(" + values + ')');
                }
                sqlite3_stmt* statement = insertStatement;
                ResetOnExit reset(statement);
                for (int i = 0; i < FieldTotal(); ++i) BindValue(statement, i + 1, editBuf[i]);
                StepWrite(statement);
                // SQLite keeps this number per connection and the next insert replaces it, so it
                // is read directly after the step.
                inserted = sqlite3_last_insert_rowid(connection);
            });
            rowid = inserted;
        } else {
            std::vector<int> changed;
            bool keyChanged = false;
            for (int i = 0; i < FieldTotal(); ++i) {
                if (!dirty[i]) continue;
                changed.push_back(i);
                if (std::find(keyFields.begin(), keyFields.end(), i) != keyFields.end()) keyChanged = true;
            }
            // An edit that set no field writes nothing but still ends normally.
            if (!changed.empty()) {
                // Only the fields set in this edit are written, so another cursor's changes to the
                // other fields of the record stay.
                db->Write(Name(), [&] {
                    RefuseChangedMeanwhile(changed);
                    // The check runs only when a key field was set, and leaves out the record
                    // itself; otherwise entering the same key again would collide with its own
                    // row.
                    if (keyChanged) CheckUnique(rowid);
                    // For fields 1 and 4 the assignments use ?1 and ?2, and the rowid becomes ?3.
                    // The binding below counts in the same order.
                    QByteArray assignments;
                    int parameter = 1;
                    for (int field : changed) {
                        if (parameter > 1) assignments += ", ";
                        assignments += ColumnName(field) + " = ?" + QByteArray::number(parameter++);
                    }
                    sqlite3_stmt* statement = Cached("UPDATE " + records + " SET " + assignments + " WHERE rid = ?" +
                                                     QByteArray::number(parameter));
                    ResetOnExit reset(statement);
                    parameter = 1;
                    for (int field : changed) BindValue(statement, parameter++, editBuf[field]);
                    sqlite3_bind_int64(statement, parameter, rowid);
                    StepWrite(statement);
                });
            }
        }
        LetGoOfWalk();
        hasRecord = true;
        bufValid = false;
        // Has to follow LetGoOfWalk, which may store the old key in posKey. A new key puts the
        // record at another place in the order, and the next move must start there.
        posKey = OrderValuesOf(editBuf);
        bof = eof = false;
    }

    void PostEdit() {
        Sweep();
        // The sweep runs code of the controls, which may already have ended the edit; then there
        // is nothing left to write.
        if (!Editing(state)) return;
        if (!inBeforePost && self->BeforePost) {
            // A move made by the handler posts this record without calling the handler again.
            inBeforePost = true;
            try {
                CallOut([&] { self->BeforePost(*self); });
            } catch (...) {
                inBeforePost = false;
                throw;
            }
            inBeforePost = false;
            // The handler may have cancelled or posted the record itself.
            if (!Editing(state)) return;
        }
        // If this throws, the state stays Edit or Insert and the entered values are kept, so the
        // user can correct them and post again.
        WriteRecord();
        state = DataSetState::Browse;
        modified = false;
        StateChanged();
        // Runs when the record is stored and the table is back in Browse, so the handler may move
        // or edit. An exception from it does not undo the post.
        if (self->AfterPost) CallOut([&] { self->AfterPost(*self); });
    }

    // In Insert and SetKey only the entry is discarded. In Edit the stored record is deleted
    // together with the unsaved changes.
    void DeleteRecord() {
        if (state == DataSetState::Insert || state == DataSetState::SetKey) {
            CancelEdit();
            return;
        }
        if (!hasRecord) Raise(QStringLiteral("Die Tabelle %1 ist leer; es gibt keinen Datensatz zum Löschen.").arg(Name()));
        // Read before the write, which ends the walk and removes the record. The key and rowid are
        // what PositionAfter needs to find the successor.
        std::vector<Value> key = CurrentOrderValues();
        const qint64 id = rowid;
        db->Write(Name(), [&] {
            sqlite3_stmt* statement = Cached("DELETE FROM " + records + " WHERE rid = ?1");
            ResetOnExit reset(statement);
            sqlite3_bind_int64(statement, 1, id);
            StepWrite(statement);
        });
        if (state != DataSetState::Browse) {
            state = DataSetState::Browse;
            modified = false;
            StateChanged();
        }
        // In rowid order with records 3, 5 and 8, deleting 5 leaves the cursor on 8, and deleting
        // 8 leaves it on 5.
        PositionAfter(std::move(key), id);
        RecordChanged();
    }

    // --- order ------------------------------------------------------------------------------

    int FieldIndex(const QString& name) const {
        // Ignores case and returns -1 for an unknown name, which callers have to check before
        // using it as an index.
        for (int i = 0; i < FieldTotal(); ++i)
            if (def.fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }

    // Turns a list of names separated by semicolons into the sort order. Blank parts are skipped,
    // and an unknown name raises before the current order is touched.
    void SetUpOrder(const QString& names) {
        std::vector<int> named;
        for (const QString& part : names.split(QLatin1Char(';'))) {
            const QString name = part.trimmed();
            if (name.isEmpty()) continue;
            const int field = FieldIndex(name);
            if (field < 0) Raise(QStringLiteral("Das Feld %1 gibt es in der Tabelle %2 nicht.").arg(name, Name()));
            named.push_back(field);
        }
        // Without names the primary key decides; without a primary key the records come in rowid
        // order and cannot be searched.
        if (named.empty()) {
            orderFields = keyFields;
            orderIsKey = !keyFields.empty();
        } else {
            std::vector<std::vector<int>> candidates{keyFields};
            for (const IndexDef& index : def.indexes) {
                std::vector<int> fields;
                for (const QString& name : index.fields) fields.push_back(FieldIndex(name));
                candidates.push_back(fields);
            }
            // The names must be the leading fields of a key or index, in the same sequence. Naming
            // field 2 matches an index over 2 and 0 and sorts by both; naming field 0 does not
            // match it. The primary key is tried first.
            const auto match = std::find_if(candidates.begin(), candidates.end(), [&](const std::vector<int>& fields) {
                return fields.size() >= named.size() && std::equal(named.begin(), named.end(), fields.begin());
            });
            if (match == candidates.end())
                Raise(QStringLiteral("Die Tabelle %1 hat keinen Index über %2.").arg(Name(), names));
            orderFields = *match;
            orderIsKey = true;
        }
        // A walk needs these columns to tell its own position. Fields wanted by an earlier order
        // stay marked until the table is opened again.
        for (int field : orderFields) wanted[field] = 1;
        projectionStale = true;
        ForgetOrderStatements();
    }

    // --- opening ----------------------------------------------------------------------------

    void OpenTable() {
        if (tableName.isEmpty()) Raise(QStringLiteral("Es ist kein Tabellenname angegeben."));
        const QString found = FindTableFile(folder, tableName);
        if (found.isEmpty())
            Raise(QStringLiteral("Die Tabelle %1 gibt es im Ordner %2 nicht.").arg(tableName, folder));
        DatabaseAccess::Impl& database = DatabaseAccess::Of(Database::ForFolder(folder));
        const QString path = QFileInfo(found).canonicalFilePath();
        // From here on a failure has to detach again, which is why the rest of the setup sits in a
        // try block.
        const QByteArray schema = database.Attach(path, tableName);
        try {
            db = &database;
            connection = database.Connection();
            filePath = path;
            records = schema + ".records";
            def = ReadDefinition(connection, schema, QFileInfo(found).fileName());
            const int n = FieldTotal();
            // Objects from an earlier opening are reused by position. A Field pointer held by a
            // caller stays valid and then stands for the field with that number in the new
            // definition.
            while (static_cast<int>(fieldObjects.size()) < n)
                fieldObjects.push_back(std::unique_ptr<Field>(new Field(self, static_cast<int>(fieldObjects.size()))));
            masks.assign(n, QString());
            keyFields.clear();
            for (const QString& name : def.primaryKey) keyFields.push_back(FieldIndex(name));
            wanted.assign(n, 0);
            // Needs the definition, the key fields and a wanted list of the right size, so it
            // comes after them.
            SetUpOrder(indexFieldNames);
            buf.assign(n, Value());
            editBuf.assign(n, Value());
            keyBuf.assign(n, Value());
            dirty.assign(n, 0);
            countCache = -1;
        } catch (...) {
            ForgetStatements();
            database.Detach(path);
            db = nullptr;
            connection = nullptr;
            throw;
        }
        // From here the connection can reach this cursor to release its statements, which has to
        // be possible before the first walk opens below.
        database.cursors.push_back(this);
        state = DataSetState::Browse;
        modified = false;
        MoveToEnd(1);
        StateChanged();
    }

    // An edit in progress is discarded, not posted. The statements are dropped before Detach
    // because they were prepared on the attached file; def and the Field objects remain.
    void CloseTable(bool notify) {
        if (state == DataSetState::Inactive) return;
        if (walk) sqlite3_reset(walk);
        walk = nullptr;
        ForgetStatements();
        db->cursors.erase(std::remove(db->cursors.begin(), db->cursors.end(), this), db->cursors.end());
        db->Detach(filePath);
        state = DataSetState::Inactive;
        NoRecord();
        modified = false;
        if (notify) StateChanged();
    }

    int CountRecords() {
        if (state == DataSetState::Inactive) return 0;
        // The part before the dot in records is the name under which the file is attached.
        const qint64 version = db->DataVersion(records.left(records.indexOf('.')), Name());
        if (countCache >= 0 && countGeneration == db->generation && countVersion == version) return countCache;
        sqlite3_stmt* statement = Cached("SELECT count(*) FROM " + records);
        ResetOnExit reset(statement);
        const int rc = sqlite3_step(statement);
        if (rc != SQLITE_ROW) RaiseEngineError(connection, rc, Name());
        countCache = sqlite3_column_int(statement, 0);
        countGeneration = db->generation;
        countVersion = version;
        return countCache;
    }

    // Searches by the leading order fields, so fewer values than key fields are allowed. On no
    // match it returns false and the cursor keeps its record, but an edit in progress has already
    // been posted or dropped.
    bool Find(const QStringList& values) {
        CheckActive();
        CheckBrowseMode();
        if (!orderIsKey) Raise(QStringLiteral("Die Tabelle %1 hat keinen Schlüssel zum Suchen.").arg(Name()));
        if (values.isEmpty() || values.size() > static_cast<qsizetype>(orderFields.size()))
            Raise(QStringLiteral("Der Schlüssel der Tabelle %1 hat %2 Felder, gesucht wurde mit %3 Werten.")
                      .arg(Name())
                      .arg(orderFields.size())
                      .arg(values.size()));
        // All values are converted before keyBuf is overwritten, so if one conversion raises, the
        // earlier search values remain.
        std::vector<Value> key;
        for (qsizetype i = 0; i < values.size(); ++i) {
            const int field = orderFields[i];
            key.push_back(KeyValueFromText(def.fields[field], values[i]));
        }
        std::fill(keyBuf.begin(), keyBuf.end(), Value());
        for (size_t i = 0; i < key.size(); ++i) keyBuf[orderFields[i]] = key[i];

        if (findStatements.size() < key.size()) findStatements.resize(key.size(), nullptr);
        sqlite3_stmt*& find = findStatements[key.size() - 1];
        if (!find) {
            QByteArray where;
            for (size_t i = 0; i < key.size(); ++i) {
                if (i) where += " AND ";
                where += ColumnName(orderFields[i]) + " IS ?" + QByteArray::number(static_cast<int>(i) + 1);
            }
            // The rowid stands behind all fields, at column FieldTotal(), so the field columns
            // keep their numbers. Among several matches the first in the current order is taken.
            find = Cached("SELECT " + AllColumns() + ", rid FROM " + records + " WHERE " + where + OrderBy(1) + " LIMIT 1");
        }
        sqlite3_stmt* statement = find;
        ResetOnExit reset(statement);
        for (size_t i = 0; i < key.size(); ++i) BindValue(statement, static_cast<int>(i) + 1, key[i]);
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) return false;
        if (rc != SQLITE_ROW) RaiseEngineError(connection, rc, Name());
        // Must come before posKey is set below, because letting go of a live walk may store the
        // former record's key there.
        LetGoOfWalk();
        for (int i = 0; i < FieldTotal(); ++i) buf[i] = ReadColumn(statement, i, def.fields[i].type);
        rowid = sqlite3_column_int64(statement, FieldTotal());
        hasRecord = true;
        bufValid = true;
        posKey = OrderValuesOf(buf);
        bof = eof = false;
        RecordChanged();
        return true;
    }

    // --- fields -----------------------------------------------------------------------------

    const FieldDef& DefOf(int field) const {
        // A Field kept from a table with more columns may have a number that no longer exists; it
        // then gets an empty definition instead of reading past the list.
        static const FieldDef none;
        return field >= 0 && field < FieldTotal() ? def.fields[field] : none;
    }

    bool Usable(int field) const { return state != DataSetState::Inactive && field >= 0 && field < FieldTotal(); }

    // Common end of the field setters. It does not compare old and new value, so setting the same
    // value again still marks the field as changed. Search values do not touch the modified mark.
    void Write(Field* field, int index, Value value) {
        if (state == DataSetState::Inactive || index >= FieldTotal()) CheckActive();
        if (Editing(state)) {
            editBuf[index] = std::move(value);
            dirty[index] = 1;
            modified = true;
        } else if (state == DataSetState::SetKey) {
            keyBuf[index] = std::move(value);
        } else {
            Raise(QStringLiteral("Die Tabelle %1 ist nicht im Bearbeitungs- oder Einfügemodus.").arg(Name()));
        }
        FieldChanged(field);
    }

    // Setters call this before converting the value, so a wrong state is reported ahead of any
    // complaint about the text.
    void CheckWritable() const {
        CheckActive();
        if (!Editing(state) && state != DataSetState::SetKey)
            Raise(QStringLiteral("Die Tabelle %1 ist nicht im Bearbeitungs- oder Einfügemodus.").arg(Name()));
    }
};

// --- Field ---------------------------------------------------------------------------------------

QString Field::FieldName() const { return table_->d->DefOf(index_).name; }
FieldType Field::DataType() const { return table_->d->DefOf(index_).type; }
int Field::Size() const { return table_->d->DefOf(index_).size; }
int Field::DisplayWidth() const { return DefaultDisplayWidth(table_->d->DefOf(index_)); }
int Field::Index() const { return index_; }

QString Field::AsString() const {
    auto& d = *table_->d;
    if (!d.Usable(index_)) return {};
    const FieldType type = d.def.fields[index_].type;
    // The walk's hot path: a text straight from the statement's column.
    if (d.state == DataSetState::Browse && d.live && !d.bufValid && d.columnOf[index_] >= 0 &&
        (type == FieldType::String || type == FieldType::Memo)) {
        const int column = d.columnOf[index_];
        // The pointer belongs to SQLite and lasts only until the statement moves on, so the text
        // is copied. The length is asked after the text because it counts the bytes of the form
        // last requested; a null pointer means a null value.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(d.walk, column));
        return text ? QString::fromUtf8(text, sqlite3_column_bytes(d.walk, column)) : QString();
    }
    return ValueToText(type, d.ReadValue(index_));
}

void Field::SetAsString(const QString& value) {
    auto& d = *table_->d;
    d.Run([&] {
        d.CheckWritable();
        d.Write(this, index_, ValueFromText(d.def.fields[index_], value));
    });
}

// Gives 0 while the table is closed or the field does not exist, instead of raising; only the
// setters check and throw.
long double Field::AsFloat() const {
    auto& d = *table_->d;
    if (!d.Usable(index_)) return 0;
    return ValueToFloat(d.def.fields[index_].type, d.ReadValue(index_));
}

void Field::SetAsFloat(long double value) {
    auto& d = *table_->d;
    d.Run([&] {
        d.CheckWritable();
        d.Write(this, index_, ValueFromFloat(d.def.fields[index_], value));
    });
}

int Field::AsInteger() const {
    auto& d = *table_->d;
    if (!d.Usable(index_)) return 0;
    return ValueToInteger(d.def.fields[index_], d.ReadValue(index_));
}

void Field::SetAsInteger(int value) {
    auto& d = *table_->d;
    d.Run([&] {
        d.CheckWritable();
        d.Write(this, index_, ValueFromInteger(d.def.fields[index_], value));
    });
}

bool Field::IsNull() const {
    auto& d = *table_->d;
    if (!d.Usable(index_)) return true;
    // The qualified name is needed because this method hides the free function of the same name.
    return dbdetail::IsNull(d.ReadValue(index_));
}

void Field::Clear() {
    auto& d = *table_->d;
    d.Run([&] {
        d.CheckWritable();
        d.Write(this, index_, Value());
    });
}

QString Field::EditMask() const {
    const auto& d = *table_->d;
    // Masks are sized when the table opens; before that the mask is empty. Opening again clears
    // those set earlier.
    return index_ < static_cast<int>(d.masks.size()) ? d.masks[index_] : QString();
}

void Field::SetEditMask(const QString& mask) {
    auto& d = *table_->d;
    d.Run([&] {
        d.CheckActive();
        if (index_ >= static_cast<int>(d.masks.size())) return;
        d.masks[index_] = mask;
        d.RecordChanged(); // the bound controls take up the new mask
    });
}

// --- DataSource ----------------------------------------------------------------------------------

DataSource::~DataSource() {
    // Unregisters from the table and lets the links refresh while this object is still intact.
    SetDataSet(nullptr);
    // Told after letting go of the table, so every link has shown the empty state first.
    const std::vector<DataLink*> links = std::exchange(links_, {});
    for (DataLink* link : links) link->DataSourceDestroyed();
}

// Moves the registration from the old table to the new one, then refreshes the links directly.
// This bypasses the table's batching and its disabled state, since the links now show different
// data altogether.
void DataSource::SetDataSet(Table* table) {
    if (table == table_) return;
    if (table_) {
        auto& list = table_->d->sources;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    table_ = table;
    if (table_) table_->d->sources.push_back(this);
    const std::vector<DataLink*> links = links_;
    for (DataLink* link : links)
        if (Contains(links_, link)) link->RecordChanged();
}

DataSetState DataSource::State() const {
    return table_ ? table_->State() : DataSetState::Inactive;
}

// Asked when a control wants to change something; true means that values may be set now. SetKey
// counts too, since its search values are entered through the same fields.
bool DataSource::BeginEditing() {
    if (!table_) return false;
    switch (table_->State()) {
    case DataSetState::Edit:
    case DataSetState::Insert:
    case DataSetState::SetKey:
        return true;
    case DataSetState::Browse:
        if (!AutoEdit) return false;
        table_->Edit();
        // Checked again because handlers told about the edit may have ended it. On an empty table
        // Edit starts an insert, which also counts.
        return Editing(table_->State());
    case DataSetState::Inactive:
        return false;
    }
    return false;
}

// Adding a link twice has no effect, so it is notified once. Links are not owned; RemoveLink has
// to be called before one is destroyed.
void DataSource::AddLink(DataLink* link) {
    if (link && !Contains(links_, link)) links_.push_back(link);
}

void DataSource::RemoveLink(DataLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

// --- Table ---------------------------------------------------------------------------------------

Table::Table() : d(std::make_unique<Impl>(this)) {}

Table::~Table() {
    try {
        d->CloseTable(false); // the bound controls may already be gone: no notifications
    } catch (...) {
    }
    // Sources may outlive the table, so their pointer is cleared directly, without telling the
    // links.
    for (DataSource* source : d->sources) source->table_ = nullptr;
}

void Table::SetDatabaseName(const QString& folder) {
    d->CheckInactive();
    d->folder = folder;
}

QString Table::DatabaseName() const { return d->folder; }

void Table::SetTableName(const QString& name) {
    d->CheckInactive();
    d->tableName = name;
}

QString Table::TableName() const { return d->tableName; }

void Table::SetIndexFieldNames(const QString& names) {
    // On a closed table the names are only stored; OpenTable checks them against the definition.
    if (d->state == DataSetState::Inactive) {
        d->indexFieldNames = names;
        return;
    }
    d->Run([&] {
        d->CheckBrowseMode();
        d->EnsureBuffer();
        d->LetGoOfWalk();
        const std::vector<int> previous = d->orderFields;
        const bool previousIsKey = d->orderIsKey;
        try {
            d->SetUpOrder(names);
        } catch (...) {
            d->orderFields = previous;
            d->orderIsKey = previousIsKey;
            throw;
        }
        // Stored only after the order was accepted, so a refused name leaves the previous setting
        // in place.
        d->indexFieldNames = names;
        if (d->hasRecord) {
            if (!d->bufValid || !d->LoadRow(d->rowid)) d->MoveToEnd(1);
        }
        d->RecordChanged();
    });
}

QString Table::IndexFieldNames() const { return d->indexFieldNames; }

void Table::Open() {
    if (d->state != DataSetState::Inactive) return;
    d->Run([&] { d->OpenTable(); });
}

void Table::Close() {
    d->Run([&] { d->CloseTable(true); });
}

bool Table::Active() const { return d->state != DataSetState::Inactive; }
DataSetState Table::State() const { return d->state; }

void Table::First() {
    d->Run([&] {
        d->CheckActive();
        d->CheckBrowseMode();
        d->MoveToEnd(1);
        d->RecordChanged();
    });
}

void Table::Last() {
    d->Run([&] {
        d->CheckActive();
        d->CheckBrowseMode();
        d->MoveToEnd(-1);
        d->RecordChanged();
    });
}

void Table::Next() {
    d->Run([&] {
        d->CheckActive();
        d->CheckBrowseMode();
        // A failed step only sets eof or bof; the controls keep showing the same record and are
        // not told.
        if (d->MoveStep(1)) d->RecordChanged();
    });
}

void Table::Prior() {
    d->Run([&] {
        d->CheckActive();
        d->CheckBrowseMode();
        if (d->MoveStep(-1)) d->RecordChanged();
    });
}

// Steps until the distance is covered or an end is reached, and returns the signed number of
// records passed: -5 with two records before the current one gives -2. The controls are told once,
// not per step.
int Table::MoveBy(int distance) {
    return d->Run([&] {
        d->CheckActive();
        d->CheckBrowseMode();
        const int direction = distance < 0 ? -1 : 1;
        int moved = 0;
        while (moved < std::abs(distance) && d->MoveStep(direction)) ++moved;
        if (moved) d->RecordChanged();
        return moved * direction;
    });
}

// A closed table reports both ends, so a loop that runs until Eof stops at once.
bool Table::Eof() const { return d->state == DataSetState::Inactive || d->eof; }
bool Table::Bof() const { return d->state == DataSetState::Inactive || d->bof; }

int Table::RecordCount() const { return d->CountRecords(); }

bool Table::FindKey(const QStringList& values) {
    return d->Run([&] { return d->Find(values); });
}

void Table::SetKey() {
    d->Run([&] {
        d->CheckActive();
        d->CheckBrowseMode();
        std::fill(d->keyBuf.begin(), d->keyBuf.end(), Value());
        d->state = DataSetState::SetKey;
        d->StateChanged();
    });
}

// Does the same as Insert: where the new record appears follows from the sort order, not from the
// call.
void Table::Append() {
    d->Run([&] {
        d->CheckActive();
        d->StartInsert();
    });
}

void Table::Insert() {
    d->Run([&] {
        d->CheckActive();
        d->StartInsert();
    });
}

void Table::Edit() {
    d->Run([&] {
        d->CheckActive();
        d->StartEdit();
    });
}

void Table::Post() {
    d->Run([&] {
        d->CheckActive();
        // Search values are not stored anywhere; posting them only returns to Browse.
        if (d->state == DataSetState::SetKey) {
            d->CancelEdit();
            return;
        }
        if (!Editing(d->state))
            Raise(QStringLiteral("Die Tabelle %1 ist nicht im Bearbeitungs- oder Einfügemodus.").arg(d->Name()));
        d->PostEdit();
    });
}

void Table::Cancel() {
    d->Run([&] { d->CancelEdit(); });
}

void Table::Delete() {
    d->Run([&] {
        d->CheckActive();
        d->DeleteRecord();
    });
}

void Table::Refresh() {
    d->Run([&] {
        d->CheckActive();
        d->CheckBrowseMode();
        // Forces a new count even if the generation and version have not moved.
        d->countCache = -1;
        d->Resync();
        d->RecordChanged();
    });
}

bool Table::Modified() const { return Editing(d->state) && d->modified; }

void Table::DisableControls() { ++d->disableCount; }

void Table::EnableControls() {
    // A surplus call is ignored, so the counter cannot become negative.
    if (d->disableCount == 0) return;
    // Only the call that ends the outermost disabling refreshes the controls, with one record
    // change for all that was dropped meanwhile. Within a running operation Run sends it later.
    if (--d->disableCount == 0 && d->state != DataSetState::Inactive) {
        d->RecordChanged();
        if (d->depth == 0) d->Flush();
    }
}

bool Table::ControlsDisabled() const { return d->disableCount > 0; }

// Returns null for an unknown name or a closed table, where FieldByName raises. The table owns the
// object, which lives as long as the table does.
Field* Table::FindField(const QString& name) {
    if (d->state == DataSetState::Inactive) return nullptr;
    const int index = d->FieldIndex(name);
    return index < 0 ? nullptr : d->fieldObjects[index].get();
}

Field* Table::FieldByName(const QString& name) {
    d->CheckActive();
    Field* field = FindField(name);
    if (!field) Raise(QStringLiteral("Das Feld %1 gibt es in der Tabelle %2 nicht.").arg(name, d->Name()));
    return field;
}

Field* Table::Fields(int index) {
    d->CheckActive();
    if (index < 0 || index >= d->FieldTotal())
        Raise(QStringLiteral("Die Tabelle %1 hat kein Feld Nummer %2.").arg(d->Name()).arg(index));
    return d->fieldObjects[index].get();
}

int Table::FieldCount() const { return d->state == DataSetState::Inactive ? 0 : d->FieldTotal(); }

// Keeps the last definition after closing. The reference stays the same when another table is
// opened, but its content is replaced.
const TableDef& Table::Definition() const { return d->def; }

} // namespace platform
