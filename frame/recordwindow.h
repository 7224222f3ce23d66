#pragma once

// The record-window scheme: key entry as the idle state, the key lookup on leaving a field, the
// PgDn search list, the four buttons, the mode label and the focus colouring. A window owns one
// RecordWindowScheme, describes itself once with RecordWindowParameters in its constructor, and
// its handlers call the scheme where they do what the scheme does:
//
//     TArtikelstamm::TArtikelstamm(QWidget* owner) : Form(owner, platform::FormStyle::MDIChild), scheme(*this) {
//         ... controls ...
//         RecordWindowParameters p;
//         p.mainTable = &Table1;  p.dataSource = &DataSource1;  p.keyField = "ARTNR";
//         p.keyEdit = DBEdit1;  p.firstEdit = DBEdit2;  p.longTextMemo = DBMemo1;
//         p.modeLabel = Label25;  p.countLabel = Label7;  p.searchList = ListBox1;
//         p.searchKinds = {
//             {.kind = 1, .control = DBEdit1, .fields = {"ARTNR"}, .line = {"ARTNR", SearchLine::ArticleNumberWidth, {"BEZ1"}}},
//             {.kind = 2, .control = DBEdit2, .fields = {"BEZ1", "BEZ2"}, .line = ...},
//             {.kind = 3, .line = ...},                  // any other control: every record
//         };
//         p.showAttachment = [this] { ShowAttachment(*this); };
//         p.dataFields = {DBEdit1, DBEdit2, ...};  p.keyControls = {Button1, ...};
//         p.saveButton = Button1;  p.newButton = Button2;  p.abortButton = Button3;  p.deleteButton = Button5;
//         scheme.SetParameters(std::move(p));      // binds the scheme's handlers
//         OnCreate = Handler(this, &TArtikelstamm::FormCreate);
//         RunCreate();
//     }
//
// A window declares only the handlers it adds or changes. One that extends a rule binds its own
// handler after SetParameters, calls the scheme's piece and adds its own steps around it (the
// address window's DBExit runs scheme.DBExit, then its automatic number); a search kind of its
// own brings its table, match, line, highlight and take with it.

#include "platform/db/table.h"
#include "platform/ui/uitypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QObject;
class QWidget;

namespace platform {
class Control;
class DBEdit;
class DBMemo;
class Form;
class Label;
class ListBox;
} // namespace platform

// Messages and mode texts of the record windows.
inline const QString NotFoundMessage = QStringLiteral("Eintrag nicht gefunden! ");
inline const QString NoEntriesMessage = QStringLiteral("Keine Einträge gefunden !");
inline const QString DeleteEntryQuestion = QStringLiteral("Eintrag löschen ?");
inline const QString DeleteSelectedQuestion = QStringLiteral("Alle selektierten Einträge löschen ?");
inline const QString NoKeyMessage = QStringLiteral("Ohne Nummer kann der Eintrag nicht gespeichert werden!");

// The text of the mode label for a table state ("Suchen" in key entry, "Ändern" in edit ...).
QString ModeText(platform::DataSetState state);

// How a record becomes a search-list line: the field `padded`, left-aligned and padded with
// blanks to `width` characters (never cut), then each field of `rest` after one blank.
struct SearchLine {
    // A width taken from the article-number length setting when the list is filled.
    static constexpr int ArticleNumberWidth = -1;

    QString padded{};
    int width = 0;
    QStringList rest{};
};

// One kind of search list a window offers.
struct SearchKind {
    int kind = 0;                          // SearchListKind while the list holds these lines
    platform::Control* control = nullptr;  // PgDn in this control lists this kind, with its text;
                                           // nullptr: every other control, with the empty text
    bool preset = false;                   // started by the window itself (a button), never by PgDn
    platform::Table* table = nullptr;      // the table walked; nullptr: the main table
    QStringList fields{};                  // a record matches when the text occurs in one of them
                                           // (upper-cased); the empty text matches every record
    SearchLine line{};
    QString keyField{};                    // the key kept for a line; empty: the window's key field
    QStringList* keyList = nullptr;        // where the keys go; nullptr: the scheme's KeyList
    QList<platform::Table*> movedTables{}; // further tables that match or line move (controls
                                           // disabled during the walk as well)
    // Instead of the field test and the line format, when set.
    std::function<bool(platform::Table& walked, const QString& text)> match{};
    std::function<QString(platform::Table& walked)> makeLine{};
    // The current line changed to a line of this kind; default: the walked table moves to its
    // record and the attachment is shown.
    std::function<void(const QString& key, int index)> highlight{};
    // Enter or a double click on a line of this kind; default: OpenListedRecord.
    std::function<void(const QString& key, int index)> take{};
};

struct RecordWindowParameters {
    platform::Table* mainTable = nullptr;
    platform::DataSource* dataSource = nullptr;    // of the main table; the data controls use it
    QString keyField{};
    platform::DBEdit* keyEdit = nullptr;
    platform::DBEdit* firstEdit = nullptr;         // focus after a new typed key or a taken line
    platform::DBMemo* longTextMemo = nullptr;      // cleared whenever key entry comes back
    platform::Label* modeLabel = nullptr;
    platform::Label* countLabel = nullptr;         // nullptr: the window shows no record count
    platform::ListBox* searchList = nullptr;
    std::vector<SearchKind> searchKinds{};
    int lineCap = 1001;                            // the most lines a search gives; 0: no cap
    bool lengthLimits = true;                      // key edit and first edit take their lengths
                                                   // from the settings before every key
    bool trimSearchText = false;                   // blanks around the search text are removed
    bool hourglass = false;                        // the hourglass while a list is built
    bool keyLookupOnExit = true;                   // leaving a field looks up a typed key
    bool keyReadOnlyWhenOpened = true;             // an opened record's key edit is read-only
    bool hideListOnExit = true;                    // leaving the list hides it once ListMode is off
    bool keysFromLines = false;                    // no key list: a line's key is its text before
                                                   // the first blank
    bool plainEditsTakeFocusColour = false;        // plain edits are painted on focus as well
    std::function<void()> showAttachment{};        // after every change of the current record

    // The scheme binds its own handlers when the parameters are set: the window's OnClose and
    // OnKeyDown, the data source's OnStateChange, the search list's events and the controls
    // below. A window that adds to a rule binds its own handler over the default afterwards.
    QList<platform::Control*> dataFields{};        // OnKeyDown, OnEnter, OnExit
    QList<platform::Control*> keyControls{};       // OnKeyDown only (buttons, a memo)
    QList<platform::Control*> enterControls{};     // OnEnter only (a memo)
    platform::Control* saveButton = nullptr;       // OnClick: Save
    platform::Control* newButton = nullptr;        // OnClick: New
    platform::Control* abortButton = nullptr;      // OnClick: Abort
    platform::Control* deleteButton = nullptr;     // OnClick: Delete
};

class RecordWindowScheme {
public:
    explicit RecordWindowScheme(platform::Form& window);
    RecordWindowScheme(const RecordWindowScheme&) = delete;
    RecordWindowScheme& operator=(const RecordWindowScheme&) = delete;

    void SetParameters(RecordWindowParameters parameters);
    const RecordWindowParameters& Parameters() const { return p_; }

    // The window's list state.
    QStringList KeyList;        // line i of the search list has its record's key at index i
    bool ListMode = false;      // the search list is in use; leaving it puts the focus back
    int SearchListKind = 0;     // the kind of the lines shown; 0: nothing to take

    // Key entry and fields.
    void EnterKeyEntry();                     // main table into key entry: "Suchen"
    void SetKeyEditWritable(bool writable);
    void ClearLongText();
    void ShowAttachment();
    // Length limits, then PgDn (Search), Enter (next control), Esc (release the window), F2 (print).
    void KeyDown(QObject* sender, platform::Word& key, platform::ShiftState shift);
    void ApplyLengthLimits();                 // raises ConvertError for a length that is no number
    void DBEnter(QObject* sender);            // hides the list; paints the focused field
    void DBExit(QObject* sender);             // RestoreColours, then LookUpKey
    void RestoreColours();
    void LookUpKey();                         // the key lookup of a typed key
    void DataSourceStateChange();             // mode label and count label

    // Search list.
    void Search();                            // PgDn: the kind of the focused control
    const SearchKind* KindFor(const platform::Control* focused) const;
    const SearchKind* Kind(int kind) const;   // nullptr when the window has no such kind
    QString SearchTextOf(const SearchKind& kind) const;
    // Clears the list and its keys and walks the kind's table; true when it has lines.
    bool FillSearchList(const SearchKind& kind, const QString& text);
    // ListMode on, the list shown in front and focused, line 0 current and selected (selectFirst
    // off: no current line).
    void ShowSearchList(bool selectFirst = true);
    void NoEntriesFound();                    // key entry, memo cleared, "Keine Einträge gefunden !"
    QString LineKey(int index) const;         // the key of a line, "" when there is none
    void ListCurrentLine(QObject* sender, int index);   // the list's OnCurrentLine
    void ListKeyDown(QObject* sender, platform::Word& key, platform::ShiftState shift);
    void ListDblClick(QObject* sender);
    void ListExit(QObject* sender);
    void TakeLine();                          // the current line by its kind
    void LeaveList();                         // Esc in the list
    // The default highlight and take of a line.
    void ShowListedRecord(platform::Table& table, const QString& key);
    bool OpenListedRecord(const QString& key);

    // Buttons.
    void Save();      // "S&peichern"
    void New();       // "&Neu"
    void Abort();     // "A&bbruch"
    void Delete();    // "L&öschen": one record, or the selected lines while the list is shown
    // Before every post of the main table: an empty key raises DatabaseError, the focus in the key edit.
    void RefuseEmptyKey();

    // OnClose: hides the list, drops the keys, releases the window.
    void FormClose(platform::CloseAction& action);

    // A number setting as text: "" is 0, anything else must be a whole number (ConvertError).
    static int SettingNumber(const QString& text);
    // The line of the walked table's current record; width as resolved for this fill.
    static QString FormatLine(platform::Table& table, const SearchLine& line, int width);

private:
    void BindHandlers();
    platform::Table& WalkedTable(const SearchKind& kind) const;
    QStringList& KeysOf(const SearchKind& kind);
    platform::Form& window_;
    RecordWindowParameters p_;
    bool filling_ = false;
};

// Closes a table, points it at DataFolder and opens it (DatabaseError when it cannot be opened).
void OpenInDataFolder(platform::Table& table);

// The controls every record window lays out in its own place.
// The mode label: bold 16-pixel Times New Roman on aqua.
platform::Label* PlaceModeLabel(QWidget* parent, const QString& name, int left, int top, int width, int height);
// The small green mark beside a field that PgDn searches by its own text; top is the field's.
void PlaceSearchMarker(QWidget* parent, int left, int top);
// ListBox1, the search list: multi-select, its lines itemHeight high, hidden until a search fills it.
platform::ListBox* PlaceSearchList(QWidget* parent, int left, int top, int width, int height, int tabOrder,
                                   int itemHeight);
