/*
 * Runs the shared behaviour of a record window over one main table: key entry, key lookup, search
 * list, and saving or deleting. SetParameters stores the window's description and binds the
 * handlers; from then on control arrives through control, list, button and data-source events. A
 * search walks a table into the list and a parallel key list, and a chosen line leads back to its
 * record through that key. ListMode decides whether the focus may leave the list, SearchListKind
 * tells which kind its lines belong to, and filling_ silences current-line events while the code
 * itself changes the list.
 */
#include "frame/recordwindow.h"

#include "frame/globals.h"
#include "platform/core/convert.h"
#include "platform/core/errors.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/builder.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"

#include <QColor>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>

using namespace platform;

namespace {

// Any other control, and a null pointer, gives the empty text, which the default field test treats
// as a match for every record.
QString ControlText(const Control* control) {
    if (auto* edit = dynamic_cast<const Edit*>(control)) return edit->Text();
    if (auto* combo = dynamic_cast<const ComboBox*>(control)) return combo->Text();
    if (auto* memo = dynamic_cast<const Memo*>(control)) return memo->Text();
    return QString();
}

// Decides which controls are painted on focus and repainted afterwards. DBEnter and RestoreColours
// must pass the same flag, or a painted field would keep its colour. A null control is no data
// field.
bool IsDataField(const Control* control, bool plainEditsToo) {
    if (dynamic_cast<const DBEdit*>(control) || dynamic_cast<const DBComboBox*>(control)) return true;
    return plainEditsToo && dynamic_cast<const Edit*>(control);
}

// "A12" with width 6 becomes "A12" and three blanks. Text already as long as the width comes back
// whole, so the blank count below is never negative.
QString PadRight(const QString& text, int width) {
    return text.size() >= width ? text : text + QString(width - text.size(), QLatin1Char(' '));
}

// The fields of one line, looked up once per fill.
struct LinePlan {
    // Stays null when the line names no padded field. The line then starts with the blank that
    // goes before the first field of rest.
    Field* padded = nullptr;
    int width = 0;
    std::vector<Field*> rest;

    // The field pointers are kept, not the names, so a plan must not outlive the table's fields.
    LinePlan(Table& table, const SearchLine& line, int resolvedWidth) : width(resolvedWidth) {
        if (!line.padded.isEmpty()) padded = table.FieldByName(line.padded);
        for (const QString& name : line.rest) rest.push_back(table.FieldByName(name));
    }

    // Reads the table's current record, so the caller moves the table first. With "A12", width 6
    // and one further field "Rohr" the line is "A12", three blanks of padding, one separating
    // blank, then "Rohr".
    QString Build() const {
        QString text = padded ? PadRight(padded->AsString(), width) : QString();
        for (Field* field : rest) text += QLatin1Char(' ') + field->AsString();
        return text;
    }
};

// A line holds at most a text's 255 characters of padding, whatever the setting says.
constexpr int MaxPadWidth = 255;

// The marker -1 has to be replaced before the clamp, which would otherwise turn it into 0. A
// setting of "15" gives 15, "400" gives 255 and an empty one 0.
int ResolveWidth(int width) {
    if (width == SearchLine::ArticleNumberWidth) width = RecordWindowScheme::SettingNumber(SettingsRecord.articleNumberLength);
    return std::clamp(width, 0, MaxPadWidth);
}

// The walked tables' data controls stay still while a list is built; they follow again afterwards,
// also when the walk ends with an error.
class QuietControls {
public:
    explicit QuietControls(std::vector<Table*> tables) : tables_(std::move(tables)) {
        for (Table* table : tables_) table->DisableControls();
    }
    // Enables in the reverse order of disabling, once for each DisableControls call, so a table
    // listed twice stays balanced.
    ~QuietControls() {
        for (auto it = tables_.rbegin(); it != tables_.rend(); ++it) (*it)->EnableControls();
    }
    // A copy would enable the same tables a second time when it is destroyed.
    QuietControls(const QuietControls&) = delete;
    QuietControls& operator=(const QuietControls&) = delete;

private:
    std::vector<Table*> tables_;
};

} // namespace

// A value outside the five states leaves the switch and gives an empty caption.
QString ModeText(DataSetState state) {
    switch (state) {
    case DataSetState::Inactive: return QStringLiteral("Inactiv");
    case DataSetState::Browse: return QStringLiteral("Listen");
    case DataSetState::Edit: return QStringLiteral("Ändern");
    case DataSetState::Insert: return QStringLiteral("Einfügen");
    case DataSetState::SetKey: return QStringLiteral("Suchen");
    }
    return QString();
}

void OpenInDataFolder(Table& table) {
    table.Close();
    table.SetDatabaseName(DataFolder);
    table.Open();
}

RecordWindowScheme::RecordWindowScheme(Form& window) : window_(window) {}

// Meant to be called once, after the controls exist. A second call would wrap the BeforePost
// handler set by the first, and the key check would run twice.
void RecordWindowScheme::SetParameters(RecordWindowParameters parameters) {
    p_ = std::move(parameters);
    BindHandlers();
}

void RecordWindowScheme::BindHandlers() {
    // No record of the window's table is stored without its key; a check the window set before
    // runs after it.
    if (p_.mainTable && !p_.keyField.isEmpty()) {
        // The window's earlier check is moved into the new handler. As RefuseEmptyKey throws on an
        // empty key, that check only ever sees records with one.
        auto own = p_.mainTable->BeforePost;
        p_.mainTable->BeforePost = [this, own = std::move(own)](Table& table) {
            RefuseEmptyKey();
            if (own) own(table);
        };
    }
    // From here on handlers are replaced, not chained as BeforePost is. Whatever the window bound
    // to these events before is lost. They all hold this scheme's address, so it must live as long
    // as they can fire.
    window_.OnClose = [this](QObject*, CloseAction& action) { FormClose(action); };
    window_.OnKeyDown = Handler(this, &RecordWindowScheme::KeyDown);
    if (p_.dataSource) p_.dataSource->OnStateChange = [this] { DataSourceStateChange(); };
    for (Control* field : p_.dataFields) {
        field->OnKeyDown = Handler(this, &RecordWindowScheme::KeyDown);
        field->OnEnter = Handler(this, &RecordWindowScheme::DBEnter);
        field->OnExit = Handler(this, &RecordWindowScheme::DBExit);
    }
    for (Control* control : p_.keyControls) control->OnKeyDown = Handler(this, &RecordWindowScheme::KeyDown);
    for (Control* control : p_.enterControls) control->OnEnter = Handler(this, &RecordWindowScheme::DBEnter);
    if (ListBox* list = p_.searchList) {
        list->OnCurrentLine = Handler(this, &RecordWindowScheme::ListCurrentLine);
        list->OnKeyDown = Handler(this, &RecordWindowScheme::ListKeyDown);
        list->OnDblClick = Handler(this, &RecordWindowScheme::ListDblClick);
        list->OnExit = Handler(this, &RecordWindowScheme::ListExit);
    }
    const std::pair<Control*, void (RecordWindowScheme::*)()> buttons[] = {
        {p_.saveButton, &RecordWindowScheme::Save},
        {p_.newButton, &RecordWindowScheme::New},
        {p_.abortButton, &RecordWindowScheme::Abort},
        {p_.deleteButton, &RecordWindowScheme::Delete},
    };
    // The member pointer is copied into the lambda because the array it comes from is gone when
    // this function returns. Buttons the window left null are skipped.
    for (const auto& [button, action] : buttons)
        if (button) button->OnClick = [this, action = action](QObject*) { (this->*action)(); };
}

int RecordWindowScheme::SettingNumber(const QString& text) {
    return text.isEmpty() ? 0 : StrToInt(text);
}

// Uses the width as given: ArticleNumberWidth is not looked up here, and a negative width simply
// pads nothing.
QString RecordWindowScheme::FormatLine(Table& table, const SearchLine& line, int width) {
    return LinePlan(table, line, width).Build();
}


// Callers settle a pending record first: Save posts it and Abort cancels it before coming here.
void RecordWindowScheme::EnterKeyEntry() {
    p_.mainTable->SetKey();
}

void RecordWindowScheme::SetKeyEditWritable(bool writable) {
    if (p_.keyEdit) p_.keyEdit->SetReadOnly(!writable);
}

void RecordWindowScheme::ClearLongText() {
    if (p_.longTextMemo) p_.longTextMemo->Clear();
}

void RecordWindowScheme::ShowAttachment() {
    if (p_.showAttachment) p_.showAttachment();
}

// Runs before each handled key when lengthLimits is on, so a changed setting applies from the next
// key press. Negative settings count as 0.
void RecordWindowScheme::ApplyLengthLimits() {
    if (p_.keyEdit) p_.keyEdit->SetMaxLength(std::max(0, SettingNumber(SettingsRecord.articleNumberLength)));
    if (p_.firstEdit) p_.firstEdit->SetMaxLength(std::max(0, SettingNumber(SettingsRecord.descriptionLength)));
}

// Each handled key is set to 0 before its action, which marks it as used even if the action raises
// an error. Other keys keep their value and go on to the control. A length setting that is no
// number raises before any key is handled.
void RecordWindowScheme::KeyDown(QObject*, Word& key, ShiftState) {
    if (p_.lengthLimits) ApplyLengthLimits();
    switch (key) {
    case VK_NEXT:
        key = 0;
        Search();
        break;
    case VK_RETURN:
        key = 0;
        window_.SelectNext(window_.ActiveControl(), true, true);
        break;
    case VK_ESCAPE:
        key = 0;
        window_.Release();
        break;
    case VK_F2:
        key = 0;
        window_.Print();
        break;
    default:
        break;
    }
}

// Only the list's visibility changes here; ListMode is left to the methods that open and leave the
// list.
void RecordWindowScheme::DBEnter(QObject* sender) {
    if (p_.searchList) p_.searchList->Hide();
    Control* control = Control::Of(sender);
    if (control && IsDataField(control, p_.plainEditsTakeFocusColour)) control->SetColor(ToTColor(QColor(FocusColor)));
}

// Repaints every data field of the window, not just the one being left, so it needs no record of
// which field was painted.
void RecordWindowScheme::RestoreColours() {
    for (QWidget* widget : window_.findChildren<QWidget*>()) {
        Control* control = Control::Of(widget);
        // Control::Of can name a control for a widget that is not the control's own; the
        // comparison lets through only the widget that is.
        if (control && control->Widget() == widget && IsDataField(control, p_.plainEditsTakeFocusColour))
            control->SetColor(clWindow);
    }
}

void RecordWindowScheme::DBExit(QObject*) {
    RestoreColours();
    if (p_.keyLookupOnExit) LookUpKey();
}

// Acts only on a key the user changed. A known key opens its record for editing. An unknown one
// continues as a new record if the table was inserting; otherwise the window returns to key entry
// with a message.
void RecordWindowScheme::LookUpKey() {
    if (!p_.keyEdit || !p_.keyEdit->Modified()) return;
    Table& table = *p_.mainTable;
    // State and key text are taken now because Cancel below ends the insert, and the edit can no
    // longer be relied on to show what was typed.
    const DataSetState remembered = table.State();
    const QString key = p_.keyEdit->Text();
    // The half-made record is dropped before the search, so that a key typed after New can still
    // open an existing record.
    if (remembered == DataSetState::Insert) table.Cancel();
    if (table.FindKey({key})) {
        if (p_.keyReadOnlyWhenOpened) SetKeyEditWritable(false);
        table.Edit();
        ShowAttachment();
    } else if (remembered == DataSetState::Insert) {
        // The insert was cancelled above, so a fresh one is started and the remembered key written
        // into it.
        table.Append();
        table.FieldByName(p_.keyField)->SetAsString(key);
        if (p_.firstEdit) p_.firstEdit->SetFocus();
    } else {
        table.SetKey();
        MessageDlg(NotFoundMessage, mtInformation, mbOK);
        p_.keyEdit->SetFocus();
    }
}

// The record count is asked for only while the table is open; on a closed table the label keeps
// its last caption.
void RecordWindowScheme::DataSourceStateChange() {
    const DataSetState state = p_.dataSource ? p_.dataSource->State() : p_.mainTable->State();
    if (p_.modeLabel) p_.modeLabel->SetCaption(ModeText(state));
    if (p_.countLabel && p_.mainTable->Active()) p_.countLabel->SetCaption(IntToStr(p_.mainTable->RecordCount()));
}


// A kind tied to the focused control wins wherever it stands in the list; otherwise the first kind
// without a control is used. With kinds for DBEdit1, DBEdit2 and one without a control, a focused
// button gives the third. The pointer is into the parameters and ends with them.
const SearchKind* RecordWindowScheme::KindFor(const Control* focused) const {
    const SearchKind* other = nullptr;
    for (const SearchKind& kind : p_.searchKinds) {
        if (kind.preset) continue;
        if (kind.control && kind.control == focused) return &kind;
        if (!kind.control && !other) other = &kind;
    }
    return other;
}

// Unlike KindFor this also finds preset kinds. If two kinds share a number the first is found, so
// numbers should be unique within a window.
const SearchKind* RecordWindowScheme::Kind(int kind) const {
    for (const SearchKind& k : p_.searchKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

// Upper case is needed because the field texts are upper-cased before the comparison.
QString RecordWindowScheme::SearchTextOf(const SearchKind& kind) const {
    if (!kind.control) return QString();
    QString text = AnsiUpperCase(ControlText(kind.control));
    return p_.trimSearchText ? text.trimmed() : text;
}

Table& RecordWindowScheme::WalkedTable(const SearchKind& kind) const {
    return kind.table ? *kind.table : *p_.mainTable;
}

// Kinds without a list of their own share KeyList, so it holds the keys of the latest such fill
// only.
QStringList& RecordWindowScheme::KeysOf(const SearchKind& kind) {
    return kind.keyList ? *kind.keyList : KeyList;
}

void RecordWindowScheme::Search() {
    const SearchKind* kind = KindFor(window_.ActiveControl());
    if (!kind) return;
    if (FillSearchList(*kind, SearchTextOf(*kind)))
        ShowSearchList();
    else
        NoEntriesFound();
}

// Works in two stages: the walk collects lines and keys, then both go into the list together. The
// walked table is not moved back; it stays where the walk ended.
bool RecordWindowScheme::FillSearchList(const SearchKind& kind, const QString& text) {
    // Lives until the function returns, so the cursor also covers putting the lines into the list
    // and is given back on an error.
    std::optional<HourglassCursor> hourglass;
    if (p_.hourglass) hourglass.emplace();

    // Set before the lines arrive, since LineKey, ListCurrentLine and TakeLine read the lines by
    // this kind.
    SearchListKind = kind.kind;
    ListBox& list = *p_.searchList;
    QStringList& keys = KeysOf(kind);
    {
        // While filling_ is on, ListCurrentLine ignores events, so clearing moves no record. The
        // former value is put back instead of false, which keeps an outer guard in force.
        const bool wasFilling = std::exchange(filling_, true);
        list.Clear();
        filling_ = wasFilling;
    }
    keys.clear();

    Table& table = WalkedTable(kind);
    const LinePlan plan(table, kind.line, ResolveWidth(kind.line.width));
    std::vector<Field*> searched;
    for (const QString& name : kind.fields) searched.push_back(table.FieldByName(name));
    // Null when the keys are read from the lines; then no keys are collected and the key list
    // stays empty.
    Field* keyField = p_.keysFromLines ? nullptr : table.FieldByName(kind.keyField.isEmpty() ? p_.keyField : kind.keyField);

    QStringList lines;
    QStringList lineKeys;
    {
        std::vector<Table*> quiet{&table};
        for (Table* moved : kind.movedTables) quiet.push_back(moved);
        QuietControls still(std::move(quiet));
        for (table.First(); !table.Eof(); table.Next()) {
            bool matches;
            if (kind.match) {
                matches = kind.match(table, text);
            } else {
                // An empty text, or a kind without fields, takes every record. Otherwise the first
                // field containing the text decides: "ROH" matches "Rohr 20".
                matches = text.isEmpty() || searched.empty();
                for (std::size_t i = 0; !matches && i < searched.size(); ++i)
                    matches = AnsiUpperCase(searched[i]->AsString()).contains(text);
            }
            if (!matches) continue;
            lines.append(kind.makeLine ? kind.makeLine(table) : plan.Build());
            if (keyField) lineKeys.append(keyField->AsString());
            // Tested after the line is added, so a cap of 1001 gives exactly 1001 lines and the
            // rest of the table is not read.
            if (p_.lineCap > 0 && lines.size() >= p_.lineCap) break;
        }
    }

    const bool wasFilling = std::exchange(filling_, true);
    // If "B" is added first it gets index 0, and a following "A" also gets 0. Inserting each key
    // at the returned index moves B's key to 1 along with its line.
    if (list.Sorted() && keyField) {
        // A sorted list decides each line's place; its key goes to the same index.
        for (int i = 0; i < lines.size(); ++i) keys.insert(list.Items().Add(lines[i]), lineKeys[i]);
    } else {
        list.Items().Assign(lines);
        keys = lineKeys;
    }
    filling_ = wasFilling;
    return !lines.isEmpty();
}

void RecordWindowScheme::ShowSearchList(bool selectFirst) {
    ListBox& list = *p_.searchList;
    ListMode = true;
    if (selectFirst && list.Items().Count() > 0) {
        list.SetItemIndex(0);
        if (list.MultiSelect()) list.SetSelected(0, true);
    }
    list.Show();
    list.BringToFront();
    if (selectFirst) {
        list.SetFocus();
        return;
    }
    // The list view makes its first line current when it takes the focus; without a chosen line
    // the list keeps none, and no record follows that line.
    const bool wasFilling = std::exchange(filling_, true);
    list.SetFocus();
    list.SetItemIndex(-1);
    filling_ = wasFilling;
}

// Key entry comes before the message, so the window is already idle when the user closes it.
void RecordWindowScheme::NoEntriesFound() {
    EnterKeyEntry();
    ClearLongText();
    MessageDlg(NoEntriesMessage, mtInformation, mbOK);
}

QString RecordWindowScheme::LineKey(int index) const {
    ListBox& list = *p_.searchList;
    if (index < 0 || index >= list.Items().Count()) return QString();
    if (p_.keysFromLines) {
        const QString line = list.Items().Get(index);
        const int blank = line.indexOf(QLatin1Char(' '));
        // "4711 Rohr" gives "4711". Windows that use keysFromLines therefore need keys without
        // blanks, standing at the start of the line.
        return blank < 0 ? line : line.left(blank);
    }
    const SearchKind* kind = Kind(SearchListKind);
    const QStringList& keys = kind && kind->keyList ? *kind->keyList : KeyList;
    return index < keys.size() ? keys[index] : QString();
}

// A kind's own highlight replaces the default completely, including the refresh of the attachment.
void RecordWindowScheme::ListCurrentLine(QObject*, int index) {
    if (filling_ || index < 0) return;
    const SearchKind* kind = Kind(SearchListKind);
    if (!kind) return;
    const QString key = LineKey(index);
    if (kind->highlight)
        kind->highlight(key, index);
    else
        ShowListedRecord(WalkedTable(*kind), key);
}

void RecordWindowScheme::ShowListedRecord(Table& table, const QString& key) {
    table.FindKey({key});
    ShowAttachment();
}

// The list has this handler in place of KeyDown, so here Enter takes the line instead of moving
// on, and Esc leaves the list instead of releasing the window.
void RecordWindowScheme::ListKeyDown(QObject*, Word& key, ShiftState) {
    if (key == VK_RETURN) {
        key = 0;
        TakeLine();
    } else if (key == VK_ESCAPE) {
        key = 0;
        LeaveList();
    }
}

void RecordWindowScheme::ListDblClick(QObject*) {
    TakeLine();
}

// While ListMode is on the focus is pulled back. Code that wants to move it elsewhere must clear
// ListMode first.
void RecordWindowScheme::ListExit(QObject*) {
    if (ListMode)
        p_.searchList->SetFocus();
    else if (p_.hideListOnExit)
        p_.searchList->Hide();
}

// Does nothing without a current line, or when the window has no kind with the number in
// SearchListKind.
void RecordWindowScheme::TakeLine() {
    const int index = p_.searchList->ItemIndex();
    if (index < 0) return;
    const SearchKind* kind = Kind(SearchListKind);
    if (!kind) return;
    const QString key = LineKey(index);
    if (kind->take)
        kind->take(key, index);
    else
        OpenListedRecord(key);
}

// When the record cannot be found it returns false before changing anything, so the list stays in
// use.
bool RecordWindowScheme::OpenListedRecord(const QString& key) {
    if (!p_.mainTable->FindKey({key})) return false;
    // Must come before SetFocus, or ListExit would fetch the focus back into the list.
    ListMode = false;
    if (p_.firstEdit) p_.firstEdit->SetFocus();
    if (p_.keyReadOnlyWhenOpened) SetKeyEditWritable(false);
    // Edit state is also what Delete requires when no list is shown.
    p_.mainTable->Edit();
    ShowAttachment();
    return true;
}

void RecordWindowScheme::LeaveList() {
    // Cleared first for the same reason as in OpenListedRecord: ListExit must let the focus go to
    // the key edit.
    ListMode = false;
    if (p_.keyEdit) p_.keyEdit->SetFocus();
    EnterKeyEntry();
    ClearLongText();
    SetKeyEditWritable(true);
    ShowAttachment();
}


// Every post of the main table, a move's too: a record without its key could not be opened by it
// again, and the next one would violate the key.
void RecordWindowScheme::RefuseEmptyKey() {
    if (!p_.mainTable->FieldByName(p_.keyField)->AsString().isEmpty()) return;
    // The focus moves before the throw because nothing after it runs; the user lands where the key
    // is missing.
    if (p_.keyEdit) p_.keyEdit->SetFocus();
    throw DatabaseError(NoKeyMessage.toStdString());
}

// Posts only a record being edited or inserted that has changes. If Post raises, for instance on
// an empty key, the steps below are skipped and the window does not go into key entry.
void RecordWindowScheme::Save() {
    Table& table = *p_.mainTable;
    const DataSetState state = table.State();
    const bool editing = state == DataSetState::Edit || state == DataSetState::Insert;
    // The memo is asked separately so that a change made only in the long text is saved too.
    if (editing && (table.Modified() || (p_.longTextMemo && p_.longTextMemo->Modified())))
        table.Post();
    EnterKeyEntry();
    SetKeyEditWritable(true);
    if (p_.keyEdit) p_.keyEdit->SetFocus();
    ShowAttachment();
}

// The key edit is made writable because an opened record may have locked it. The key typed next is
// checked by LookUpKey when the field is left, if keyLookupOnExit is on.
void RecordWindowScheme::New() {
    p_.mainTable->Append();
    SetKeyEditWritable(true);
    ClearLongText();
    ShowAttachment();
    if (p_.keyEdit) p_.keyEdit->SetFocus();
}

// Cancel has to come before key entry, so that the changes are dropped and not carried into the
// next state.
void RecordWindowScheme::Abort() {
    p_.mainTable->Cancel();
    EnterKeyEntry();
    ClearLongText();
    SetKeyEditWritable(true);
    if (p_.keyEdit) p_.keyEdit->SetFocus();
}

void RecordWindowScheme::Delete() {
    Table& table = *p_.mainTable;
    ListBox& list = *p_.searchList;
    // Remembered once, as the choice between list and single record also decides where the focus
    // goes at the end.
    const bool fromList = list.Visible();
    if (fromList) {
        // Only lines of the window's own records are deleted; a list of another table's records
        // (the owners listed in the object window) has nothing here to delete.
        const SearchKind* kind = Kind(SearchListKind);
        // Compares addresses: the kind must walk this very table object.
        if (!kind || &WalkedTable(*kind) != &table) return;
        if (list.SelCount() == 0) return;
        if (MessageDlg(DeleteSelectedQuestion, mtWarning, mbYesNo) != mrYes) return;
        int deleted = 0;
        for (int i = 0; i < list.Items().Count(); ++i) {
            if (!list.Selected(i)) continue;
            // Deleting a record removes no line, so indexes and keys stay matched throughout the
            // loop. A key no longer found is skipped and not counted.
            if (table.FindKey({LineKey(i)})) {
                table.Delete();
                ++deleted;
            }
        }
        // Records deleted meanwhile elsewhere: without a deletion the window stays as it is.
        if (deleted == 0) return;
    } else {
        // Only an opened record can be deleted here; in key entry or during an insert the button
        // does nothing.
        if (table.State() != DataSetState::Edit) return;
        if (MessageDlg(DeleteEntryQuestion, mtWarning, mbYesNo) != mrYes) return;
        table.Delete();
    }
    EnterKeyEntry();
    SetKeyEditWritable(true);
    ClearLongText();
    ShowAttachment();
    // The list stays in use after deleting from it: its lines stay, and the focus with them.
    if (fromList && ListMode)
        list.SetFocus();
    else if (p_.keyEdit)
        p_.keyEdit->SetFocus();
}

// Clears the scheme's own KeyList only; key lists supplied by a search kind belong to the window
// and are left alone.
void RecordWindowScheme::FormClose(CloseAction& action) {
    if (p_.searchList) p_.searchList->Hide();
    KeyList.clear();
    action = CloseAction::Free;
}

Label* PlaceModeLabel(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* label = FormBuilder(parent).Place<Label>(name, left, top, width, height);
    label->SetFont(MakeFont(QStringLiteral("Times New Roman"), 16, fsBold));
    label->SetColor(clAqua);
    return label;
}

// The offset of 5 sets the 11-pixel mark lower than the field's top: a field at 40 gets its mark
// at 45.
void PlaceSearchMarker(QWidget* parent, int left, int top) {
    FormBuilder(parent).Place<Label>(QString(), left, top + 5, 8, 11)->SetColor(clLime);
}

ListBox* PlaceSearchList(QWidget* parent, int left, int top, int width, int height, int tabOrder, int itemHeight) {
    auto* list = FormBuilder(parent).Place<ListBox>(QStringLiteral("ListBox1"), left, top, width, height, tabOrder);
    list->SetItemHeight(itemHeight);
    list->SetMultiSelect(true);
    list->Hide();
    return list;
}
