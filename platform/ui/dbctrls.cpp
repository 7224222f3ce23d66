/*
 * Ties edits, combo boxes, memos, labels and a grid to the table behind a DataSource. A change of
 * record or field reaches a control through its link, which runs Fill to show the field; HandOver
 * takes the other way and writes the text to the field, on exit or when the link is told to update
 * the record. The link remembers the text last shown, so unchanged text is not written back. Keys
 * that would change the text first ask BeginEdit to put the table into an editing state. The grid
 * keeps its own copy of all rows and matches it to the table's current record by key, with moving_
 * stopping the two from driving each other in a circle.
 */
#include "platform/ui/dbctrls.h"

#include "platform/ui/form.h"
#include "platform/ui/guard.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <type_traits>

namespace platform {

namespace {

// SetKey counts as editing too, so text typed in that state is also handed to the field.
bool IsEditingState(DataSetState state) {
    return state == DataSetState::Edit || state == DataSetState::Insert || state == DataSetState::SetKey;
}

// Takes off blanks at the end only: "  12   " becomes "  12". Tabs and leading blanks stay.
QString RightTrimmed(QString text) {
    while (!text.isEmpty() && text.back() == QLatin1Char(' ')) text.chop(1);
    return text;
}

// Judges key codes, where IsTypedChange judges characters. Insert counts only with Shift, as a
// paste; Insert alone changes no text.
bool ChangesText(Word key, ShiftState shift) {
    return key == VK_DELETE || (key == VK_INSERT && shift.Contains(ssShift)) || (shift.Contains(ssCtrl) && (key == 'V' || key == 'X'));
}

// Ctrl+C is not in the list, so copying does not put the table into edit. Enter and Tab are not
// either; DBMemo adds them when it wants them.
bool IsTypedChange(QChar key) {
    return key.isPrint() || key == QLatin1Char('\b') || key == QChar(22) || key == QChar(24);  // ^V, ^X
}

} // namespace

// ---------------------------------------------------------------------------------------------
// FieldDataLink

FieldDataLink::FieldDataLink(Control* control, std::function<void()> onRecordChanged, std::function<void()> onUpdateRecord)
    : control_(control), onRecordChanged_(std::move(onRecordChanged)), onUpdateRecord_(std::move(onUpdateRecord)) {}

// A data source that is still bound is alive: one that dies first lets go of its table on the
// way and so of this link (RecordChanged).
FieldDataLink::~FieldDataLink() {
    if (source_) source_->RemoveLink(this);
}

void FieldDataLink::SetDataSource(DataSource* source) {
    if (source == source_) return;
    if (source_) source_->RemoveLink(this);
    source_ = source;
    if (source_) source_->AddLink(this);
    // Until the next Filled, Pending goes by Modified alone: the text on screen belongs to the
    // former binding and must not be compared.
    filled_ = false;
    RecordChanged();
}

void FieldDataLink::SetFieldName(const QString& name) {
    fieldName_ = name;
    filled_ = false;
    RecordChanged();
}

// Looked up afresh on each call and not kept, since the table can be closed or replaced between
// calls. Null means there is nothing to show or to write, and callers must test for it.
Field* FieldDataLink::GetField() const {
    if (!source_ || fieldName_.isEmpty()) return nullptr;
    Table* table = source_->DataSet();
    if (!table || !table->Active()) return nullptr;
    return table->FindField(fieldName_);
}

bool FieldDataLink::Active() const { return GetField() != nullptr; }

bool FieldDataLink::Editing() const { return source_ && GetField() && IsEditingState(source_->State()); }

// Returns true at once when the table is already being edited. Otherwise the state is read again
// after BeginEditing, so true means that an editing state was really reached; if the call throws,
// editing is still false.
bool FieldDataLink::Edit() {
    if (!source_ || !GetField()) return false;
    if (IsEditingState(source_->State())) return true;
    bool editing = false;
    RunGuarded([&] { editing = source_->BeginEditing(); });
    return editing && IsEditingState(source_->State());
}

// Remembers the text as the control shows it, not the field's value, because the two can differ.
// With the mask "99999" the value "12" shows as "12" and three blanks; comparing with the value
// would make an untouched field look changed.
void FieldDataLink::Filled(const QString&, const QString& shown) {
    lastShown_ = shown;
    filled_ = true;
    Modified = false;
    refused_ = false;
}

// The state is noted with the refusal: KeepsRefused protects the user's text only while the table
// stays in that same editing state. Once the table goes back to Browse, the next Fill shows the
// field again.
void FieldDataLink::Refused() {
    refused_ = true;
    refusedIn_ = source_ ? source_->State() : DataSetState::Inactive;
}

bool FieldDataLink::KeepsRefused() const {
    return refused_ && source_ && GetField() && source_->State() == refusedIn_ && IsEditingState(refusedIn_);
}

// A difference in text counts even when Modified is off, which catches text put in by code, such
// as the item DBComboBox puts back after a choice.
bool FieldDataLink::Pending(const QString& shown) const { return Modified || (filled_ && shown != lastShown_); }

void FieldDataLink::UpdateRecord() {
    if (onUpdateRecord_) onUpdateRecord_();
}

void FieldDataLink::RecordChanged() {
    if (onRecordChanged_) onRecordChanged_();
}

// Only forgets the pointer; the destructor then makes no RemoveLink call on a source that is gone.
void FieldDataLink::DataSourceDestroyed() { source_ = nullptr; }

// Skips the refill only when both fields are known and differ. A null field stands for no
// particular one and refills.
void FieldDataLink::FieldChanged(Field* field) {
    Field* own = GetField();
    if (field && own && field->Index() != own->Index()) return;
    RecordChanged();
}

// ---------------------------------------------------------------------------------------------
// FieldControl

template <class Base>
FieldControl<Base>::FieldControl(QWidget* parent) : Base(parent), link_(this, [this] { Fill(); }, [this] { HandOver(); }) {
    // Virtual calls made while Base was being constructed could not reach this class's overrides,
    // so the state is worked out again here.
    this->UpdateReadOnly();
}

template <class Base>
QString FieldControl<Base>::FieldValue() const {
    Field* field = link_.GetField();
    return field ? field->AsString() : QString();
}

template <class Base>
void FieldControl<Base>::Fill() {
    // Text the field has refused stays for the user to correct; a refill would wipe it.
    if (link_.KeepsRefused()) return;
    const QString value = FieldValue();
    this->SetTextSilently(value);
    // The text is read back from the control, which may have reshaped the value.
    link_.Filled(value, this->Text());
    this->UpdateReadOnly();
}

template <class Base>
void FieldControl<Base>::HandOver() {
    const QString shown = this->Text();
    // Editing also proves that the field exists, so field needs no null test below.
    if (!link_.Pending(shown) || !link_.Editing()) return;
    Field* field = link_.GetField();
    try {
        field->SetAsString(shown);
    } catch (...) {
        // Marked before the exception goes on, so a refill while it is being handled already finds
        // the text protected.
        link_.Refused();
        throw;
    }
    link_.Filled(field->AsString(), this->Text());
}

template <class Base>
bool FieldControl<Base>::BeginEdit() {
    const bool editing = link_.Edit();
    // Runs whether or not the edit began, since the attempt may have changed the table's state.
    this->UpdateReadOnly();
    return editing;
}

template <class Base>
bool FieldControl<Base>::KeyDownDefault(Word& key, ShiftState shift) {
    // The edit must begin before the base acts on the key, because beginning it can refill the
    // control.
    if (ChangesText(key, shift)) BeginEdit();
    return Base::KeyDownDefault(key, shift);
}

// Unlike Fill, this overrides a refused text, and Filled then drops the refusal. The table stays
// in its present state.
template <class Base>
void FieldControl<Base>::TakeBack() {
    const QString value = FieldValue();
    this->SetTextSilently(value);
    link_.Filled(value, this->Text());
}

template <class Base>
void FieldControl<Base>::DoExit() {
    // The field gets its value before the base's DoExit runs. When the hand-over fails, that call
    // is left out and the focus comes back, so the control does not count as left.
    if (RunGuarded([this] { HandOver(); })) {
        Base::DoExit();
        return;
    }
    // An edit's refused text is selected, to be typed over.
    if constexpr (std::is_same_v<Base, Edit>) this->SelectAll();
    this->SetFocus();
}

// The template's bodies stand in this source file, so other files can link only against the bases
// instantiated here. A new base needs its own line.
template class FieldControl<Edit>;
template class FieldControl<ComboBox>;
template class FieldControl<Memo>;

// ---------------------------------------------------------------------------------------------
// DBEdit

DBEdit::DBEdit(QWidget* parent) : FieldControl(parent) {}

DBEdit::~DBEdit() = default;

// The mask belongs to the field and can change with the binding, so it is compared at each use.
// filling_ marks the change as the code's own; its former value is put back because this can run
// in the middle of a fill.
void DBEdit::SyncMask() {
    Field* field = link_.GetField();
    const QString mask = field ? field->EditMask() : QString();
    if (mask != EditMask()) {
        const bool wasFilling = filling_;
        filling_ = true;
        SetEditMask(mask);
        filling_ = wasFilling;
    }
}

// Reading may first change the mask, so that the text has the length of the field's present mask.
// Methods that have already synced call Edit::Text directly.
QString DBEdit::Text() const {
    const_cast<DBEdit*>(this)->SyncMask();
    return Edit::Text();
}

void DBEdit::Fill() {
    SyncMask();
    if (link_.KeepsRefused()) return;
    const QString value = FieldValue();
    // A refill that shows the same text keeps the caret and the selection: the key that puts
    // the table into edit then lands where the user typed it.
    const QString before = Edit::Text();
    const int selStart = selectionStart();
    const int selLength = selectionLength();
    const int caret = cursorPosition();
    SetTextSilently(value);
    if (Edit::Text() == before) {
        // selectionStart is -1 when nothing is selected; only then is the caret restored by
        // itself.
        if (selStart >= 0) setSelection(selStart, selLength);
        else setCursorPosition(caret);
    }
    link_.Filled(value, Edit::Text());
    UpdateReadOnly();
}

void DBEdit::HandOver() {
    SyncMask();
    const QString shown = Edit::Text();
    if (!link_.Pending(shown) || !link_.Editing()) return;
    // Read before the write, which can refill the edit and so clear the flag.
    const bool typed = Edit::Modified();
    Field* field = link_.GetField();
    try {
        // A mask pads its text, so "12" typed into "99999" reads as "12" and three blanks, and the
        // field gets "12". Without a mask, blanks at the end are the user's own and are kept.
        field->SetAsString(EditMask().isEmpty() ? shown : RightTrimmed(shown));
    } catch (...) {
        link_.Refused();
        throw;
    }
    link_.Filled(field->AsString(), Edit::Text());
    // Handing the text over is no refill: OnExit still sees that the user typed it.
    if (typed) SetModified(true);
}

bool DBEdit::KeyDownDefault(Word& key, ShiftState shift) {
    SyncMask();
    return FieldControl::KeyDownDefault(key, shift);
}

bool DBEdit::KeyPressDefault(QChar& key) {
    // The base goes first because it takes the key by reference and may change it; the tests below
    // see the result.
    Edit::KeyPressDefault(key);
    if (key == QChar(27)) {
        // Esc takes back what was typed since the field was shown, a refused text too.
        link_.Filled(FieldValue(), Edit::Text());
        // Fill returns early while a refused text is kept, so the Filled call has to come before
        // it to drop that mark.
        Fill();
        SelectAll();
        return true;
    }
    // True swallows the key when the table will not go into edit; otherwise false lets the widget
    // insert it.
    if (IsTypedChange(key) && !BeginEdit()) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// DBComboBox

DBComboBox::DBComboBox(QWidget* parent) : FieldControl(parent) {
    // Qt emits activated only for a choice by the user, and by then the box already shows the new
    // item.
    connect(this, &QComboBox::activated, this, [this] {
        // Starting the edit shows the field again: put the chosen item back afterwards.
        const QString chosen = Text();
        if (!link_.Editing() && !BeginEdit()) {
            Fill();
            return;
        }
        // With "A" in the field and "B" chosen, the refill shows "A" and notes it as last shown.
        // Putting "B" back makes Pending true, so HandOver will write it.
        if (Text() != chosen) SetText(chosen);
    });
}

DBComboBox::~DBComboBox() = default;

bool DBComboBox::KeyDownDefault(Word& key, ShiftState shift) {
    // These keys step through the items and so change the value, though they type nothing.
    if (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT) BeginEdit();
    return FieldControl::KeyDownDefault(key, shift);
}

bool DBComboBox::KeyPressDefault(QChar& key) {
    if (key == QChar(27)) {
        TakeBack();
        return true;
    }
    if (IsTypedChange(key) && !BeginEdit()) return true;
    return ComboBox::KeyPressDefault(key);
}

// ---------------------------------------------------------------------------------------------
// DBMemo

DBMemo::DBMemo(QWidget* parent) : FieldControl(parent) {}

DBMemo::~DBMemo() = default;

bool DBMemo::KeyPressDefault(QChar& key) {
    if (key == QChar(27)) {
        TakeBack();
        return true;
    }
    // Enter and Tab are changes only when the memo takes them as text; otherwise they must not
    // start an edit.
    const bool typed = IsTypedChange(key) || (key == QLatin1Char('\r') && WantReturns) || (key == QLatin1Char('\t') && WantTabs);
    if (typed && !BeginEdit()) return true;
    return Memo::KeyPressDefault(key);
}

// ---------------------------------------------------------------------------------------------
// DBText

DBText::DBText(QWidget* parent) : Label(parent), link_(this, [this] { Fill(); }, {}) { SetAutoSize(false); }

DBText::~DBText() = default;

// The link was built without an update callback, so a label shows its field and writes nothing
// back.
void DBText::Fill() {
    Field* field = link_.GetField();
    SetCaption(field ? field->AsString() : QString());
}

// ---------------------------------------------------------------------------------------------
// DBGrid

class DBGrid::Model : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : static_cast<int>(rows.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : static_cast<int>(titles.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        return rows.at(index.row()).value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Horizontal) return titles.value(section);
        return {};
    }
    // A reset makes the view drop its current index, so FollowTable selects the row again
    // afterwards.
    void Reset(QStringList newTitles, QList<QStringList> newRows) {
        beginResetModel();
        titles = std::move(newTitles);
        rows = std::move(newRows);
        endResetModel();
    }
    // The row must already exist. Only its cells are repainted, and the selection stays.
    void SetRow(int row, const QStringList& values) {
        rows[row] = values;
        emit dataChanged(index(row, 0), index(row, static_cast<int>(titles.size()) - 1));
    }
    QStringList titles;
    QList<QStringList> rows;
};

// Owned by the grid. It leaves its source when destroyed, so the source holds no pointer to a dead
// link.
class DBGrid::Link : public DataLink {
public:
    explicit Link(DBGrid* grid) : grid_(grid) {}
    ~Link() override {
        if (source) source->RemoveLink(this);
    }
    void RecordChanged() override { grid_->FollowTable(); }
    void DataSourceDestroyed() override { source = nullptr; }
    DataSource* source = nullptr;
    // Set when the copied rows may no longer match the table; FollowTable reads them anew and
    // clears it.
    bool reloadWanted = true;

private:
    DBGrid* grid_;
};

namespace {

// Values stand in field order, so a cell's column equals Field::Index(); the key lookups below
// depend on that.
QStringList CurrentValues(Table* table) {
    QStringList values;
    const int count = table->FieldCount();
    values.reserve(count);
    for (int i = 0; i < count; ++i) values.append(table->Fields(i)->AsString());
    return values;
}

// The index in use comes before the primary key: "A;B" gives A, then B. The list is empty when the
// table has neither.
QStringList KeyFields(Table* table) {
    const QString index = table->IndexFieldNames();
    if (!index.isEmpty()) return index.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return table->Definition().primaryKey;
}

} // namespace

DBGrid::DBGrid(QWidget* parent)
    : ControlOf<QTableView>(parent), model_(std::make_unique<Model>()), link_(std::make_unique<Link>(this)) {
    SetColor(clWindow);
    setModel(model_.get());
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    AdoptPart(viewport());
    // Must come after setModel, which gives the view a new selection model; an earlier connection
    // would be to the old one.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!moving_ && current.isValid()) RowChosen(current.row());
    });
}

// Members are destroyed before the QTableView base, so the view has to let go of model_ first.
DBGrid::~DBGrid() { setModel(nullptr); }

void DBGrid::SetDataSource(DataSource* source) {
    if (link_->source == source) return;
    if (link_->source) link_->source->RemoveLink(link_.get());
    link_->source = source;
    if (source) source->AddLink(link_.get());
    link_->reloadWanted = true;
    FollowTable();
}

DataSource* DBGrid::GetDataSource() const { return link_->source; }
QFont DBGrid::TitleFont() const { return horizontalHeader()->font(); }
void DBGrid::SetTitleFont(const QFont& font) { horizontalHeader()->setFont(font); }
int DBGrid::RowCount() const { return static_cast<int>(model_->rows.size()); }

int DBGrid::CurrentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

QString DBGrid::CellText(int row, int column) const { return model_->rows.value(row).value(column); }

void DBGrid::ChangeScale(int m, int d) {
    Control::ChangeScale(m, d);
    QHeaderView* titles = horizontalHeader();
    // Only a title font that was set explicitly is scaled. pixelSize is -1 for a font sized in
    // points, hence the two branches.
    if (titles->testAttribute(Qt::WA_SetFont)) {
        QFont font = titles->font();
        if (font.pixelSize() > 0) font.setPixelSize(std::max(1, MulDiv(font.pixelSize(), m, d)));
        else font.setPointSizeF(font.pointSizeF() * m / d);
        titles->setFont(font);
    }
    // A row height of 20 scaled by 3/2 becomes 30; the lower bound keeps heavy shrinking from
    // giving 0.
    verticalHeader()->setDefaultSectionSize(std::max(1, MulDiv(verticalHeader()->defaultSectionSize(), m, d)));
    titles->setDefaultSectionSize(std::max(1, MulDiv(titles->defaultSectionSize(), m, d)));
}

void DBGrid::Reload() {
    link_->reloadWanted = true;
    FollowTable();
}

void DBGrid::FollowTable() {
    // The grid itself is moving the table or the selection, so this notice is only an echo.
    if (moving_) return;
    DataSource* source = link_->source;
    Table* table = source ? source->DataSet() : nullptr;
    if (!table || !table->Active()) {
        model_->Reset({}, {});
        link_->reloadWanted = true;
        return;
    }
    const DataSetState state = table->State();
    const bool browsing = state == DataSetState::Browse;
    // Counts are compared only in Browse: with 10 rows copied, a posted insert makes 11 and calls
    // for a reload.
    if (link_->reloadWanted || (browsing && table->RecordCount() != model_->rows.size())) {
        // Read every record through a cursor of its own, so the bound table keeps its place.
        QStringList titles;
        for (int i = 0; i < table->FieldCount(); ++i) titles.append(table->Fields(i)->FieldName());
        QList<QStringList> rows;
        RunGuarded([&] {
            Table walker;
            walker.SetDatabaseName(table->DatabaseName());
            walker.SetTableName(table->TableName());
            // The same index gives the rows the table's own order, which RowChosen needs when it
            // falls back to counting records.
            walker.SetIndexFieldNames(table->IndexFieldNames());
            walker.Open();
            for (walker.First(); !walker.Eof(); walker.Next()) rows.append(CurrentValues(&walker));
        });
        // Resetting the model can change the current row; without the flag, that would reach
        // RowChosen and move the bound table.
        moving_ = true;
        model_->Reset(titles, rows);
        moving_ = false;
        link_->reloadWanted = false;
    }
    // In the other states, such as Insert, the current values need not belong to any copied row,
    // so none is looked for.
    if (!browsing && state != DataSetState::Edit) return;
    // Find the table's record among the rows by its key (or by all values without a key).
    const QStringList values = CurrentValues(table);
    QList<int> keyColumns;
    for (const QString& name : KeyFields(table))
        if (Field* field = table->FindField(name)) keyColumns.append(field->Index());
    int found = -1;
    const int current = CurrentRow();
    auto matches = [&](int row) {
        const QStringList& cells = model_->rows.at(row);
        if (keyColumns.isEmpty()) return cells == values;
        for (int column : keyColumns)
            if (cells.value(column) != values.value(column)) return false;
        return true;
    };
    // The current row is tried first. If rows 3 and 7 are equal and there is no key, a selection
    // on 7 stays there instead of jumping to 3.
    if (current >= 0 && current < model_->rows.size() && matches(current)) found = current;
    for (int row = 0; found < 0 && row < model_->rows.size(); ++row)
        if (matches(row)) found = row;
    moving_ = true;
    // Without a match, both rows and selection stay as they are.
    if (found >= 0) {
        if (model_->rows.at(found) != values) model_->SetRow(found, values);
        // The column is kept so the cursor does not jump sideways; it is -1 when there is no
        // current cell, hence the lower bound of 0.
        selectionModel()->setCurrentIndex(model_->index(found, std::max(0, currentIndex().column())),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    moving_ = false;
}

void DBGrid::RowChosen(int row) {
    DataSource* source = link_->source;
    Table* table = source ? source->DataSet() : nullptr;
    if (!table || !table->Active() || row < 0 || row >= model_->rows.size()) return;
    // Moving the table sends notices back to FollowTable. The flag stops it from replacing the
    // model's rows while cells still refers to one of them.
    moving_ = true;
    RunGuarded([&] {
        const QStringList& cells = model_->rows.at(row);
        QStringList key;
        for (const QString& name : KeyFields(table))
            if (Field* field = table->FindField(name)) key.append(cells.value(field->Index()));
        // Without a key, or when the key is not found, the record is reached by position: row 4 is
        // four steps after the first.
        if (key.isEmpty() || !table->FindKey(key)) {
            table->First();
            table->MoveBy(row);
        }
    });
    moving_ = false;
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event) { QTableView::mouseDoubleClickEvent(event); }

} // namespace platform
