/*
 * Runs the window in which archive objects and their owner addresses are searched, entered,
 * linked, given attachments and keywords, saved and deleted. Table1 and Table2 hold the object and
 * address on show, while Table3 and Table4 read the same files for free numbers and copies without
 * moving them; Table5 holds the keywords. A number passes through the shared Chosen values to
 * CompleteArchiveNumber, which asks for the first missing part, then lists objects or gives a free
 * sheet. Between tasks both main tables rest in key entry, and handlers read that state to tell
 * whether a record is open. Cancelling removes what the entry has posted.
 */
#include "archiving/archivierung.h"

#include "archiving/archiv.h"
#include "archiving/archivestate.h"
#include "archiving/ordner.h"
#include "archiving/themen.h"
#include "frame/globals.h"
#include "frame/scaleform.h"
#include "platform/core/convert.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/builder.h"
#include "platform/ui/opendialog.h"
#include "platform/ui/ui.h"

#include <QRegularExpression>
#include <array>
#include <optional>
#include <vector>

using namespace platform;

namespace {

const QString WindowFont = QStringLiteral("Times New Roman");
const QString ObjectKey = QStringLiteral("ARTNR");
const QString Description = QStringLiteral("BEZ1");
const QString OwnerField = QStringLiteral("ADRESSNR");
const QString AddressKey = QStringLiteral("Adressnr");
const QString ObjectsMemoField = QStringLiteral("Objekte");
const QString LongTextField = QStringLiteral("LANGTEXT");
const QString KeywordNumber = QStringLiteral("Archivnr");
const QString KeywordField = QStringLiteral("Stichwort");

// The number edit's masks: the whole number, and the prefix while a new object waits for its sheet.
const QString FullNumberMask = QStringLiteral("9>aa<999");
// Under this mask the number has three places instead of six. Enter and the post compare the
// length with NumberLength to see that the sheet is still missing.
const QString PrefixMask = QStringLiteral("9>aa<");
constexpr int NumberLength = 6;
constexpr int PrefixLength = 3;
constexpr int Sheets = 1000;
constexpr int AddressNumbers = 100000;
constexpr int TextLimit = 255;
constexpr int RememberedLineLimit = 80;

const QString NoRoomMessage = QStringLiteral("Kein Platz mehr frei!");
const QString NewAddressCaption = QStringLiteral("&Neue Adresse");
const QString LastObjectCaption = QStringLiteral("&Letztes Objekt");

const SearchLine ObjectLine{ObjectKey, 0, {Description}};
const SearchLine AddressLine{OwnerField, 0, {QStringLiteral("NAME2"), QStringLiteral("NAME1")}};

// The number comes first and is ended by a blank; the archive selector cuts the remembered line at
// that blank to get the key back.
QString ObjectLineOf(Table& objects) {
    return objects.FieldByName(ObjectKey)->AsString() + QLatin1Char(' ') + objects.FieldByName(Description)->AsString();
}

// The lines of a memo as a user sees them, each without its line break.
QStringList MemoLines(const QString& memo) {
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    QStringList lines = memo.split(lineBreak);
    // A break at the end adds no line, so "A" and "B" each followed by a break give two lines, and
    // an empty memo gives none.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QString ThreeDigits(int sheet) {
    // Pads with zeros on the left: 7 becomes "007".
    return QStringLiteral("%1").arg(sheet, 3, 10, QLatin1Char('0'));
}

bool Editing(const Table& table) {
    // Key entry does not count as editing, since the fields then hold a search key and no record.
    return table.State() == DataSetState::Edit || table.State() == DataSetState::Insert;
}

// Posts in one transaction: a database error stores none of the records.
template <class Posts>
void PostTogether(Posts&& posts) {
    Database& database = Database::ForFolder(DataFolder);
    database.StartTransaction();
    try {
        posts();
        database.Commit();
    } catch (...) {
        database.Rollback();
        // The exception goes on after the rollback, so the caller learns that nothing was stored
        // and can restore its controls.
        throw;
    }
}

} // namespace

TArchivierung::TArchivierung(QWidget* owner) : Form(owner, FormStyle::MDIChild), scheme(*this) {
    // Set before RunCreate, because the selectors created there reach the window through this
    // pointer.
    ArchiveWindow = this;
    SetName(QStringLiteral("Archivierung"));
    SetCaption(QStringLiteral("Archivierung"));
    SetClientSize(648, 456);
    SetFont(MakeFont(WindowFont, 12, fsBold));

    Table1.SetTableName(QStringLiteral("OBJEKT.DB"));
    DataSource1.SetDataSet(&Table1);
    DataSource1.AutoEdit = true;
    Table1.BeforePost = [this](Table& table) { Table1BeforePost(table); };
    // The entry mode is read at the moment of the post, so records posted outside an entry are not
    // noted as created by one.
    Table1.AfterPost = [this](Table&) { createdObjects_.AfterPost(NewObjectMode); };
    Table2.SetTableName(QStringLiteral("ADRESSEN.DB"));
    DataSource2.SetDataSet(&Table2);
    DataSource2.AutoEdit = true;
    DataSource2.OnStateChange = [this] { createdAddresses_.StateChanged(); };
    Table2.BeforePost = [this](Table& table) { Table2BeforePost(table); };
    Table2.AfterPost = [this](Table&) { createdAddresses_.AfterPost(NewAddressMode); };
    Table3.SetTableName(QStringLiteral("OBJEKT.DB"));
    Table4.SetTableName(QStringLiteral("ADRESSEN.DB"));
    Table5.SetTableName(QStringLiteral("STWORT.DB"));
    Table5.SetIndexFieldNames(QStringLiteral("Archivnr;Stichwort"));
    DataSource3.SetDataSet(&Table5);

    // The controls come first: the search parameters and the attachment description below copy
    // their pointers, which are null until then.
    CreateControls();
    CreateAddressGroup();
    SetSearchParameters();
    Attachment = {.window = this, .table = &Table1, .field = QStringLiteral("BILDNAME"), .Bild = Bild, .panel = Panel1,
                  .OpenDialog1 = OpenDialog1, .style = AttachmentStyle::Documents};

    OnCreate = Handler(this, &TArchivierung::FormCreate);
    OnShow = Handler(this, &TArchivierung::FormShow);
    // Runs FormCreate, which opens the tables and sets masks on their fields, so table names and
    // handlers must be in place by now.
    RunCreate();
}

// The selectors are child windows and go with the window.
TArchivierung::~TArchivierung() {
    // If another window has already put itself into the pointer, that one must stay reachable.
    if (ArchiveWindow == this) ArchiveWindow = nullptr;
}

void TArchivierung::CreateControls() {
    const FormBuilder form(this, DataSource1);

    form.Caption(QStringLiteral("Archiv-Nummer"), 8, 6);
    DBEdit1 = form.Bound<DBEdit>(QStringLiteral("DBEdit1"), ObjectKey, 8, 22, 128, 38, 0);
    DBEdit1->SetFont(MakeFont(WindowFont, 28, fsBold));
    DBEdit1->OnKeyPress = Handler(this, &TArchivierung::NumberKeyPress);
    Button1 = form.Place<Button>(QStringLiteral("Button1"), QStringLiteral("Ar&chiv"), 144, 30, 72, 25, 7);
    form.Caption(QStringLiteral("Modus:"), 224, 14);
    Label25 = PlaceModeLabel(this, QStringLiteral("Label25"), 224, 32, 96, 21);

    form.Caption(QStringLiteral("Bezeichnung"), 8, 66);
    DBEdit2 = form.Bound<DBEdit>(QStringLiteral("DBEdit2"), Description, 8, 82, 312, 21, 1);
    DBEdit17 = form.Bound<DBEdit>(QStringLiteral("DBEdit17"), QStringLiteral("BEZ2"), 8, 106, 312, 21, 2);

    // The attachment and the buttons on the right, the long text below them.
    Panel1 = form.Place<Panel>(QStringLiteral("Panel1"), 328, 8, 152, 110);
    Bild = PlacePicture(Panel1);
    Button7 = form.Place<Button>(QStringLiteral("Button7"), QStringLiteral("Bild &auswählen"), 328, 124, 152, 23, 20);
    Button4 = form.Place<Button>(QStringLiteral("Button4"), QStringLiteral("Bild &entfernen"), 328, 150, 152, 23, 21);
    Button2 = form.Place<Button>(QStringLiteral("Button2"), QStringLiteral("Neues &Objekt"), 488, 8, 152, 23, 22);
    Button9 = form.Place<Button>(QStringLiteral("Button9"), NewAddressCaption, 488, 32, 152, 23, 23);
    Button6 = form.Place<Button>(QStringLiteral("Button6"), QStringLiteral("A&dresse zuweisen"), 488, 56, 152, 23, 24);
    Button10 = form.Place<Button>(QStringLiteral("Button10"), QStringLiteral("Stichwort"), 488, 80, 152, 23, 25);
    Button8 = form.Place<Button>(QStringLiteral("Button8"), QStringLiteral("S&peichern"), 488, 104, 152, 23, 26);
    Button3 = form.Place<Button>(QStringLiteral("Button3"), QStringLiteral("A&bbruch"), 488, 128, 152, 23, 27);
    Button5 = form.Place<Button>(QStringLiteral("Button5"), QStringLiteral("L&öschen"), 488, 152, 152, 23, 28);

    form.Caption(QStringLiteral("Memofeld"), 328, 180);
    DBMemo1 = form.Bound<DBMemo>(QStringLiteral("DBMemo1"), LongTextField, 328, 196, 312, 252, 6);
    DBMemo1->SetFont(MakeFont(QStringLiteral("Courier"), 13));
    DBMemo1->SetScrollBars(ScrollStyle::Vertical);
    // The list lies over the memo and its caption: both areas end at 448, the list from 180 down
    // and the memo from 196 down. Hiding the list brings the long text back.
    ListBox1 = PlaceSearchList(this, 328, 180, 312, 268, 29, 15);
    ListBox1->SetMultiSelect(false);
    ListBox1->SetSorted(true);

    // The two search fields under the address.
    form.Caption(QStringLiteral("Memosuchfeld"), 8, 408);
    Edit1 = form.Place<Edit>(QStringLiteral("Edit1"), 8, 424, 152, 21, 4);
    form.Caption(QStringLiteral("Stichwortsuche"), 168, 408);
    Edit2 = form.Place<Edit>(QStringLiteral("Edit2"), 168, 424, 152, 21, 5);

    OpenDialog1 = new OpenDialog(this);
    OpenDialog1->SetName(QStringLiteral("OpenDialog1"));

    Button1->OnClick = Handler(this, &TArchivierung::Button1Click);
    Button2->OnClick = Handler(this, &TArchivierung::Button2Click);
    Button3->OnClick = Handler(this, &TArchivierung::Button3Click);
    Button4->OnClick = Handler(this, &TArchivierung::Button4Click);
    Button5->OnClick = Handler(this, &TArchivierung::Button5Click);
    Button6->OnClick = Handler(this, &TArchivierung::Button6Click);
    Button7->OnClick = Handler(this, &TArchivierung::Button7Click);
    Button8->OnClick = Handler(this, &TArchivierung::Button8Click);
    Button9->OnClick = Handler(this, &TArchivierung::Button9Click);
    Button10->OnClick = Handler(this, &TArchivierung::Button10Click);
    Panel1->OnClick = Handler(this, &TArchivierung::Panel1Click);
    Bild->OnClick = Handler(this, &TArchivierung::BildClick);
}

void TArchivierung::CreateAddressGroup() {
    Groupbox1 = FormBuilder(this).Place<GroupBox>(QStringLiteral("Groupbox1"), QStringLiteral(" Anschrift "), 8, 136,
                                                  312, 264, 3);
    // The fields in this group belong to Table2, the address, whereas the edits placed directly on
    // the window belong to Table1, the object.
    const FormBuilder group(Groupbox1, DataSource2);
    group.Caption(QStringLiteral("Nr."), 8, 27);
    DBEdit5 = group.Bound<DBEdit>(QStringLiteral("DBEdit5"), AddressKey, 64, 24, 64, 21, 0);
    group.Caption(QStringLiteral("Name"), 8, 55);
    DBEdit6 = group.Bound<DBEdit>(QStringLiteral("DBEdit6"), QStringLiteral("Name1"), 64, 52, 240, 21, 1);
    DBEdit18 = group.Bound<DBEdit>(QStringLiteral("DBEdit18"), QStringLiteral("Name2"), 64, 76, 240, 21, 2);
    group.Caption(QStringLiteral("LKZ"), 8, 107);
    DBEdit7 = group.Bound<DBEdit>(QStringLiteral("DBEdit7"), QStringLiteral("LKZ"), 64, 104, 40, 21, 3);
    group.Caption(QStringLiteral("PLZ"), 116, 107);
    DBEdit8 = group.Bound<DBEdit>(QStringLiteral("DBEdit8"), QStringLiteral("PLZ"), 148, 104, 72, 21, 4);
    group.Caption(QStringLiteral("Ort"), 8, 135);
    DBEdit15 = group.Bound<DBEdit>(QStringLiteral("DBEdit15"), QStringLiteral("Ort"), 64, 132, 240, 21, 5);
    group.Caption(QStringLiteral("Straße"), 8, 163);
    DBEdit9 = group.Bound<DBEdit>(QStringLiteral("DBEdit9"), QStringLiteral("Strasse"), 64, 160, 240, 21, 6);
    group.Caption(QStringLiteral("Ansprechpartner"), 8, 191);
    DBEdit14 = group.Bound<DBEdit>(QStringLiteral("DBEdit14"), QStringLiteral("Ansprechpartner"), 124, 188, 180, 21, 7);
    group.Caption(QStringLiteral("Vorw."), 8, 231);
    DBEdit12 = group.Bound<DBEdit>(QStringLiteral("DBEdit12"), QStringLiteral("Vorwahl"), 48, 228, 52, 21, 8);
    group.Caption(QStringLiteral("T-Nr."), 106, 231);
    DBEdit11 = group.Bound<DBEdit>(QStringLiteral("DBEdit11"), QStringLiteral("Tel1"), 140, 228, 72, 21, 9);
    group.Caption(QStringLiteral("F-Nr."), 216, 231);
    DBEdit10 = group.Bound<DBEdit>(QStringLiteral("DBEdit10"), QStringLiteral("Fax"), 250, 228, 54, 21, 10);
    // Hidden, because the numbers in this memo are kept by AddObjectToAddress and are not meant to
    // be typed.
    DBMemo2 = group.Bound<DBMemo>(QStringLiteral("DBMemo2"), ObjectsMemoField, 64, 228, 52, 21);
    DBMemo2->SetTabStop(false);
    DBMemo2->Hide();
}

// Describes each search as data for the scheme: where its text comes from, which records match,
// and what happens when a line is highlighted or taken. Several kinds share the handlers defined
// first. The kinds marked as preset belong to no edit; they are started by the window's own
// methods.
void TArchivierung::SetSearchParameters() {
    const auto objectAndOwner = [this](const QString& key, int) { ShowObjectAndOwner(key); };
    const auto address = [this](const QString& key, int) { Table2.FindKey({key}); };
    const auto takeObject = [this](const QString& key, int) { OpenTakenObject(key); };
    const auto objectsOfAddress = [this](const QString& key, int) {
        if (Table2.FindKey({key})) ListObjectsOfAddress();
    };
    // Capturing by reference is enough here because the helper is called only inside this
    // function. The handlers it copies into each kind capture just the window.
    const auto addressKind = [&](int kind, Control* control, const QString& field) {
        return SearchKind{.kind = kind, .control = control, .table = &Table2, .fields = {field}, .line = AddressLine,
                          .highlight = address, .take = objectsOfAddress};
    };

    RecordWindowParameters p;
    p.mainTable = &Table1;
    p.dataSource = &DataSource1;
    p.keyField = ObjectKey;
    p.keyEdit = DBEdit1;
    p.firstEdit = DBEdit2;
    p.longTextMemo = DBMemo1;
    p.modeLabel = Label25;
    p.searchList = ListBox1;
    p.searchKinds = {
        {.kind = ObjectsByNumber, .control = DBEdit1, .fields = {ObjectKey}, .line = ObjectLine,
         .highlight = objectAndOwner,
         .take = [this](const QString& key, int) {
             // An object that can't be found leaves the list open and the window as it was.
             if (!Table1.FindKey({key})) return;
             ListBox1->Hide();
             DBEdit2->SetFocus();
             DBEdit1->SetReadOnly(true);
             Table1.Edit();
             ShowAttachment();
         }},
        {.kind = ObjectsByDescription, .control = DBEdit2, .fields = {Description, QStringLiteral("BEZ2")},
         .line = ObjectLine, .highlight = objectAndOwner, .take = takeObject},
        {.kind = AddressesToAssign, .preset = true, .table = &Table2, .line = AddressLine, .highlight = address,
         .take = [this](const QString& key, int) { AssignAddress(key); }},
        addressKind(AddressesByName, DBEdit6, QString()),
        addressKind(AddressesByContact, DBEdit14, QStringLiteral("Ansprechpartner")),
        addressKind(AddressesByNumber, DBEdit5, OwnerField),
        addressKind(AddressesByTown, DBEdit15, QStringLiteral("ORT")),
        addressKind(AddressesByStreet, DBEdit9, QStringLiteral("STRASSE")),
        addressKind(AddressesByPhone, DBEdit11, QStringLiteral("TEL1")),
        addressKind(AddressesByFax, DBEdit10, QStringLiteral("FAX")),
        // A line of the long text holds the text; one across a line break does not match.
        {.kind = ObjectsByLongText, .control = Edit1, .line = ObjectLine,
         .match = [](Table& objects, const QString& text) {
             // Without this test an empty search would miss objects with an empty long text, as
             // those have no lines to loop over.
             if (text.isEmpty()) return true;
             for (const QString& line : MemoLines(objects.FieldByName(LongTextField)->AsString()))
                 if (AnsiUpperCase(line).contains(text)) return true;
             return false;
         },
         .highlight = objectAndOwner, .take = takeObject},
        // One line per matching keyword, showing its object; a keyword without object adds none.
        {.kind = ObjectsByKeyword, .control = Edit2, .table = &Table5, .movedTables = {&Table1},
         .match = [this](Table& keywords, const QString& text) {
             // The lookup comes second, so Table1 moves only for keywords whose text matches. It
             // then stands on the keyword's object, which makeLine reads for the list; that is why
             // Table1 is named among the moved tables.
             return AnsiUpperCase(keywords.FieldByName(KeywordField)->AsString()).contains(text) &&
                    Table1.FindKey({keywords.FieldByName(KeywordNumber)->AsString()});
         },
         .makeLine = [this](Table&) { return ObjectLineOf(Table1); }, .highlight = objectAndOwner,
         .take = takeObject},
        {.kind = EveryKeyword, .preset = true, .table = &Table5, .line = {KeywordNumber, 0, {KeywordField}},
         .highlight = objectAndOwner, .take = takeObject},
        {.kind = ObjectsOfAddress, .preset = true,
         .highlight = [this](const QString& key, int) {
             // The owner is not looked up here, because Table2 already stands on the address whose
             // objects are listed.
             if (Table1.FindKey({key})) ShowAttachment();
         },
         .take = [this](const QString&, int) {
             DBEdit2->SetFocus();
             DBEdit1->SetReadOnly(true);
             scheme.SearchListKind = NoList;
         }},
        {.kind = ObjectsByPrefix, .preset = true, .line = ObjectLine,
         .match = [this](Table& objects, const QString&) {
             // The prefix is read when the list is filled, so ListObjectsByPrefix has to set
             // listPrefix_ before it fills.
             return AnsiUpperCase(objects.FieldByName(ObjectKey)->AsString()).startsWith(listPrefix_);
         },
         .highlight = objectAndOwner,
         .take = [this](const QString& key, int) {
             FindArchiveObject(key);
             DBEdit2->SetFocus();
         }},
        // The fields that search nothing of their own list every object.
        {.kind = ObjectsByNumber, .line = ObjectLine, .highlight = objectAndOwner, .take = takeObject},
    };
    // The name search looks in both name lines.
    for (SearchKind& kind : p.searchKinds)
        if (kind.kind == AddressesByName) kind.fields = {QStringLiteral("NAME1"), QStringLiteral("NAME2")};
    p.lineCap = 1001;
    p.hourglass = true;
    p.keyLookupOnExit = false;
    p.keysFromLines = true;
    p.plainEditsTakeFocusColour = true;
    p.showAttachment = [this] { ShowAttachment(); };
    // The memo and the buttons take no keys of their own.
    p.dataFields = {DBEdit1, DBEdit2,  DBEdit17, DBEdit5,  DBEdit6,  DBEdit18, DBEdit7, DBEdit8,
                    DBEdit15, DBEdit9, DBEdit14, DBEdit12, DBEdit11, DBEdit10, Edit1,   Edit2};
    p.enterControls = {DBMemo1};
    scheme.SetParameters(std::move(p));

    // What the window adds to the scheme's handlers.
    for (Control* field : scheme.Parameters().dataFields) {
        field->OnKeyDown = Handler(this, &TArchivierung::KeyDown);
        field->OnExit = Handler(this, &TArchivierung::DBExit);
    }
    // The window itself takes no keys: the scheme's Esc there would close it without ending the entry.
    OnKeyDown = nullptr;
    // The window takes the event itself and passes it on to the scheme in DataSource1StateChange,
    // so that the created objects are told as well.
    DataSource1.OnStateChange = [this] { DataSource1StateChange(); };
    ListBox1->OnKeyDown = Handler(this, &TArchivierung::ListBox1KeyDown);
    ListBox1->OnDblClick = Handler(this, &TArchivierung::ListBox1DblClick);
}

void TArchivierung::FormCreate(QObject*) {
    ScaleForm(*this);
    scheme.ListMode = false;
    archiv_ = new TArchiv(this);
    ordner_ = new TOrdner(this);
    themen_ = new TThemen(this);
    for (Form* selector : std::array<Form*, 3>{archiv_, ordner_, themen_}) {
        selector->SetParent(this);
        selector->Hide();
    }
    // Opening comes before SetKey and SetNumberMask, which work on an open table and its fields.
    for (Table* table : {&Table1, &Table2, &Table3, &Table4, &Table5}) OpenInDataFolder(*table);
    Table1.SetKey();
    Table2.SetKey();
    // These values are global and may still hold what an earlier window left in them.
    ChosenArchive = ChosenFolder = ChosenTopic = 0;
    ChosenSheet = -1;
    SetNumberMask(FullNumberMask);
    NewObjectMode = false;
    NewAddressMode = false;
    // The number can be typed only after "Neues &Objekt" or "&Neue Adresse" has opened it; the
    // paths that end an entry or open a found object lock it again.
    DBEdit1->SetReadOnly(true);
    Bild->Hide();
    OpenDialog1->SetFilter(DocumentFilter);
    LastObjectLine.clear();
    LastObjectNumber.clear();
}

void TArchivierung::FormShow(QObject*) {
    Screen::SetCursor(Cursor::Default);
}

void TArchivierung::SetNumberMask(const QString& mask) {
    Table1.FieldByName(QStringLiteral("Artnr"))->SetEditMask(mask);
}

// The leading colons are needed because this method hides the free function of the same name.
void TArchivierung::ShowAttachment() {
    ::ShowAttachment(Attachment);
}

void TArchivierung::KeyDown(QObject*, Word& key, ShiftState shift) {
    scheme.ApplyLengthLimits();
    switch (key) {
    case VK_NEXT:
        // Setting the key to 0 marks it as used, so the control with the focus does not act on it
        // too.
        key = 0;
        SearchFocusedField();
        break;
    case VK_RETURN:
        key = 0;
        if (NewObjectMode) {
            // A number without its sheet is completed first: a missing part brings up its
            // selector, a whole prefix gets a free sheet at once.
            if (DBEdit1->Text().size() != NumberLength) ParseArchiveNumber();
            SelectNext(ActiveControl(), true, true);
        } else if (ActiveControl() == DBEdit5 && Table1.State() == DataSetState::SetKey &&
                   Table2.State() == DataSetState::SetKey) {
            // With both tables in key entry no record is open, so the typed text can only be an
            // address number to look up.
            LookUpAddress();
        } else {
            SelectNext(ActiveControl(), true, true);
        }
        break;
    case VK_ESCAPE:
        key = 0;
        CancelEntry();
        break;
    case VK_F10:
        // The modifiers must be exactly Alt. F10 alone, or with further modifiers, keeps its usual
        // effect.
        if (shift == ShiftState(ssAlt)) {
            key = 0;
            Print();
        }
        break;
    default:
        break;
    }
}

// Folder and topic places take the letters A to Z and the digits only.
void TArchivierung::NumberKeyPress(QObject*, QChar& key) {
    // The mask's letter places would accept an umlaut, for which FolderValue has no value. An
    // empty character drops the key, so "ä" is ignored and "b" goes through.
    if (key.unicode() > 0x7f && key.isLetter()) key = QChar();
}

// Only the window's own fields: the selectors' caption edits keep their colours.
void TArchivierung::DBExit(QObject*) {
    QList<Control*> fields = Controls();
    // The address fields are children of the group box and not of the window, so they are gathered
    // separately. The comparison with the widget takes a control only through its own widget.
    for (QObject* child : Groupbox1->children())
        if (Control* control = Control::Of(child); control && control->Widget() == child) fields.append(control);
    for (Control* control : fields)
        if (dynamic_cast<Edit*>(control) || dynamic_cast<DBComboBox*>(control)) control->SetColor(clWindow);
}

void TArchivierung::DataSource1StateChange() {
    // Told before the scheme, so that the key of a record going into edit is noted before anything
    // else reacts.
    createdObjects_.StateChanged();
    scheme.DataSourceStateChange();
}

void TArchivierung::ParseArchiveNumber() {
    // Padding makes the three positions readable even when less was typed: "3A" becomes "3A " and
    // leaves the topic at 0. As a full example, "0b7" gives archive 10, folder 2 and topic 33.
    const QString text = DBEdit1->Text().leftJustified(PrefixLength, QLatin1Char(' '));
    ChosenArchive = ArchiveValue(text[0]);
    ChosenFolder = FolderValue(text[1]);
    ChosenTopic = FolderValue(text[2]);
    CompleteArchiveNumber();
}

// Takes one step for each call. A selector is shown and the method returns; once the selector has
// stored its part it calls back here, and the next missing part has its turn. With all three parts
// known, a new object gets its sheet and otherwise the matching objects are listed.
void TArchivierung::CompleteArchiveNumber() {
    const QString sheet = DBEdit1->Text().mid(PrefixLength);
    if (ChosenArchive == 0) {
        archiv_->Show();
    } else if (ChosenFolder == 0) {
        ordner_->Show();
    } else if (ChosenTopic == 0) {
        themen_->Show();
    } else if (!NewObjectMode) {
        // A sheet counts only when all its places are filled: "3AB012" gives 12, while "3AB01 "
        // gives -1 and lists the whole prefix.
        ChosenSheet = sheet.isEmpty() || sheet.contains(QLatin1Char(' ')) ? -1 : StrToInt(sheet);
        ListObjectsByPrefix();
    } else {
        GiveFreeSheet();
    }
}

void TArchivierung::GiveFreeSheet() {
    const QString prefix = ArchivePrefix(ChosenArchive, ChosenFolder, ChosenTopic);
    // Table3 does the walk, because Table1 holds the new record and must not move.
    const int sheet = LowestFreeSheet(Table3, prefix);
    if (sheet < 0) {
        ShowMessage(NoRoomMessage);
        // With no sheet left the number keeps its three places and stays open, so another prefix
        // can be typed.
        return;
    }
    Table1.Edit();
    // Prefix "3AB" and sheet 7 give "3AB007".
    Table1.FieldByName(ObjectKey)->SetAsString(prefix + ThreeDigits(sheet));
    DBEdit1->SetReadOnly(true);
    // The six characters need the full mask, and the length then tells Enter and the post that
    // nothing is missing.
    SetNumberMask(FullNumberMask);
}

// Marks each sheet found under the prefix and returns the first one unmarked, so gaps are filled:
// with 000, 001 and 003 taken the result is 2. The result is -1 when all 1000 are taken. The table
// passed in is left wherever the walk stops, so it must not be one that shows a record.
int LowestFreeSheet(Table& objects, const QString& prefix) {
    std::array<bool, Sheets> used{};
    Field* number = objects.FieldByName(ObjectKey);
    // The walk is in key order, where the numbers that begin with the prefix stand together:
    // past them nothing more can count.
    for (objects.First(); !objects.Eof(); objects.Next()) {
        const QString n = number->AsString();
        if (!n.startsWith(prefix)) {
            if (n > prefix) break;
            // Smaller numbers come before the group and are passed over.
            continue;
        }
        // The prefix, then at most the three places of a sheet, in the case it was written.
        if (n.size() > NumberLength) continue;
        const int sheet = StrToInt(n.mid(PrefixLength));
        // The range test keeps the index inside the array.
        if (sheet >= 0 && sheet < Sheets) used[static_cast<std::size_t>(sheet)] = true;
    }
    for (int sheet = 0; sheet < Sheets; ++sheet)
        if (!used[static_cast<std::size_t>(sheet)]) return sheet;
    return -1;
}

void TArchivierung::ListObjectsByPrefix() {
    listPrefix_ = ArchivePrefix(ChosenArchive, ChosenFolder, ChosenTopic);
    // With a typed sheet the prefix becomes a whole number, such as "3AB012", and the list narrows
    // to that object.
    if (ChosenSheet != -1) listPrefix_ += ThreeDigits(ChosenSheet);
    // Kept for StartObjectUnderListedPrefix, which needs the prefix after the list has been shown.
    ListedPrefix = listPrefix_;
    // The result is not tested: the list is shown even when empty, because taking an empty one
    // starts a new object under the prefix.
    scheme.FillSearchList(*scheme.Kind(ObjectsByPrefix), QString());
    Table1.SetKey();
    scheme.ShowSearchList(false);
}

void TArchivierung::FindArchiveObject(const QString& number) {
    if (!Table1.FindKey({number})) {
        // A failed search goes back to key entry and leaves the remembered object as it was.
        Table1.SetKey();
        return;
    }
    // The cut shortens the description at most, as the number stands at the front and is far
    // shorter than 80 characters.
    LastObjectLine = ObjectLineOf(Table1).left(RememberedLineLimit);
    LastObjectNumber = Table1.FieldByName(ObjectKey)->AsString();
    ShowOwnerOfObject();
    ShowAttachment();
}

void TArchivierung::ShowOwnerOfObject() {
    const QString owner = Table1.FieldByName(OwnerField)->AsString();
    // Key entry empties the address fields, so an object without a known owner is not shown beside
    // the previous object's owner.
    if (owner.isEmpty() || !Table2.FindKey({owner})) Table2.SetKey();
}

void TArchivierung::ShowObjectAndOwner(const QString& key) {
    Table1.FindKey({key});
    ShowAttachment();
    ShowOwnerOfObject();
}

// Opens the object of a taken line for editing and remembers it as the last one. If its key is not
// found, nothing changes and the list stays open.
void TArchivierung::OpenTakenObject(const QString& key) {
    if (!Table1.FindKey({key})) return;
    LastObjectLine = ObjectLineOf(Table1).left(RememberedLineLimit);
    LastObjectNumber = Table1.FieldByName(ObjectKey)->AsString();
    ListBox1->Hide();
    DBEdit2->SetFocus();
    DBEdit1->SetReadOnly(true);
    Table1.Edit();
    ShowAttachment();
    ShowOwnerOfObject();
}

void TArchivierung::SearchFocusedField() {
    const SearchKind* kind = scheme.KindFor(ActiveControl());
    if (!kind) return;
    // Page Down in an empty keyword field lists all keywords through the preset kind instead of
    // searching for an empty text.
    if (kind->kind == ObjectsByKeyword && Edit2->Text().isEmpty()) kind = scheme.Kind(EveryKeyword);
    std::optional<HourglassCursor> hourglass(std::in_place);
    if (scheme.FillSearchList(*kind, scheme.SearchTextOf(*kind))) {
        // The hourglass is ended by hand before the list or the message appears; otherwise it
        // would last until the method returns, while the user is already expected to act.
        hourglass.reset();
        scheme.ShowSearchList(true);
        return;
    }
    hourglass.reset();
    Table2.SetKey();
    scheme.NoEntriesFound();
}

void TArchivierung::LookUpAddress() {
    // An unknown number returns both tables to key entry, ready for another try.
    if (!Table2.FindKey({DBEdit5->Text()})) {
        Table1.SetKey();
        Table2.SetKey();
        return;
    }
    // False means that the address has no objects; ListObjectsOfAddress has then already opened
    // the address itself for editing.
    if (ListObjectsOfAddress()) {
        ListBox1->SetItemIndex(0);
        ListBox1->Show();
        ListBox1->BringToFront();
        ListBox1->SetFocus();
    } else {
        Table1.SetKey();
    }
}

// Fills the list from the object numbers kept in the address's memo and returns whether there were
// any. Showing the list is left to the caller. Without objects the address is opened for editing
// and the list mode ends.
bool TArchivierung::ListObjectsOfAddress() {
    scheme.SearchListKind = ObjectsOfAddress;
    ListBox1->Clear();
    const QString address = Table2.FieldByName(AddressKey)->AsString();
    // A memo line counts only while its object still names this address.
    QStringList lines;
    for (const QString& line : MemoLines(Table2.FieldByName(ObjectsMemoField)->AsString()))
        if (Table1.FindKey({line}) && Table1.FieldByName(OwnerField)->AsString() == address)
            lines.append(line + QLatin1Char(' ') + Table1.FieldByName(Description)->AsString());
    ListBox1->Items().Assign(lines);
    if (!lines.isEmpty()) {
        scheme.ListMode = true;
        // The loop has moved Table1 from object to object, so it goes back to key entry until a
        // line is highlighted.
        Table1.SetKey();
        return true;
    }
    scheme.ListMode = false;
    ListBox1->Hide();
    DBEdit2->SetFocus();
    DBEdit1->SetReadOnly(true);
    Table2.Edit();
    Table1.SetKey();
    scheme.SearchListKind = NoList;
    return false;
}

// Links object and address in both directions: the object names its owner in ADRESSNR and the
// address lists the object in its memo. ListObjectsOfAddress shows an object only when both agree,
// so neither half may be left out.
void TArchivierung::AssignAddress(const QString& key) {
    if (!Table2.FindKey({key})) return;
    Table1.Edit();
    Table1.FieldByName(OwnerField)->SetAsString(Table2.FieldByName(AddressKey)->AsString());
    // The object is posted first, because Table1BeforePost may still complete its number and
    // AddObjectToAddress copies that number into the memo.
    Table1.Post();
    AddObjectToAddress();
    DBEdit2->SetFocus();
    DBEdit1->SetReadOnly(true);
    scheme.SearchListKind = NoList;
}

void TArchivierung::AddObjectToAddress() {
    const QString number = Table1.FieldByName(ObjectKey)->AsString();
    Field* objects = Table2.FieldByName(ObjectsMemoField);
    const QString memo = objects->AsString();
    // An object already listed is not added again, so assigning the same address twice leaves the
    // memo unchanged.
    if (MemoLines(memo).contains(number)) return;
    Table2.Edit();
    // A break is put in only where the memo lacks one at its end. "3AB001" and the new "3AB007"
    // become two lines, and an empty memo starts with the number itself.
    objects->SetAsString(memo.isEmpty() || memo.endsWith(QLatin1Char('\n')) ? memo + number
                                                                             : memo + QStringLiteral("\r\n") + number);
    Table2.Post();
}

// Taking a line ends the list's use first, so an empty list lets the focus go again.
void TArchivierung::ListBox1KeyDown(QObject* sender, Word& key, ShiftState shift) {
    // Read before the scheme handles the key, since the handler gets it by reference and may clear
    // it.
    const bool leaving = key == VK_ESCAPE;
    if (key == VK_RETURN) scheme.ListMode = false;
    if (key == VK_RETURN && TakesEmptyPrefixList()) {
        key = 0;
        return;
    }
    scheme.ListKeyDown(sender, key, shift);
    if (leaving) AfterLeavingList();
}

void TArchivierung::ListBox1DblClick(QObject* sender) {
    scheme.ListMode = false;
    if (!TakesEmptyPrefixList()) scheme.ListDblClick(sender);
}

// Returns true when it has dealt with the key or double click itself, which tells the caller to
// keep the scheme out of it.
bool TArchivierung::TakesEmptyPrefixList() {
    if (scheme.SearchListKind != ObjectsByPrefix || ListBox1->Items().Count() > 0) return false;
    StartObjectUnderListedPrefix();
    return true;
}

// An empty prefix list taken starts a new object under that prefix, as "Neues &Objekt" would.
void TArchivierung::StartObjectUnderListedPrefix() {
    // Starts the insert and sets the prefix mask, so it must run before the number is filled in.
    Button2Click(nullptr);
    // A typed sheet is left out: after listing "3AB012" the new object starts with "3AB" and gets
    // the lowest free sheet later.
    Table1.FieldByName(ObjectKey)->SetAsString(ListedPrefix.left(PrefixLength));
    DBEdit2->SetFocus();
}

// Esc in the list: key entry on both tables, the focus on the description.
void TArchivierung::AfterLeavingList() {
    DBEdit2->SetFocus();
    Table2.SetKey();
    scheme.SearchListKind = NoList;
}

void TArchivierung::Table1BeforePost(Table&) {
    createdObjects_.BeforePost();
    // For a new object whose three parts are known this gives the free sheet at once, so the
    // record is posted under its whole number.
    if (DBEdit1->Text().size() != NumberLength) ParseArchiveNumber();
}

// Gives an address without a five-character number the lowest one not in use, also when a shorter
// one was typed. With 00000 and 00001 taken it becomes "00002". Table4 does the reading, because
// Table2 is in the middle of its post.
void TArchivierung::Table2BeforePost(Table& table) {
    createdAddresses_.BeforePost();
    if (DBEdit5->Text().size() == 5 || table.State() == DataSetState::SetKey) return;
    std::vector<bool> used(AddressNumbers, false);
    Field* number = Table4.FieldByName(AddressKey);
    for (Table4.First(); !Table4.Eof(); Table4.Next()) {
        const QString n = number->AsString();
        // Empty or partly filled numbers can't be converted and take up no place.
        if (n.isEmpty() || n.contains(QLatin1Char(' '))) continue;
        const int value = StrToInt(n);
        if (value >= 0 && value < AddressNumbers) used[static_cast<std::size_t>(value)] = true;
    }
    for (int value = 0; value < AddressNumbers; ++value) {
        if (used[static_cast<std::size_t>(value)]) continue;
        table.FieldByName(AddressKey)->SetAsString(QStringLiteral("%1").arg(value, 5, 10, QLatin1Char('0')));
        return;
    }
}

// Brings both tables, the mask and the lock on the number back to the resting state together.
// Values still needed from the current records must be read before this call.
void TArchivierung::BackToKeyEntry() {
    Table1.SetKey();
    Table2.SetKey();
    SetNumberMask(FullNumberMask);
    DBEdit1->SetReadOnly(true);
}

void TArchivierung::ForgetCreatedRecords() {
    createdObjects_.Forget();
    createdAddresses_.Forget();
}

QString CreatedRecords::Key() const {
    return table_.FieldByName(keyField_)->AsString();
}

void CreatedRecords::StateChanged() {
    // The key is noted when the edit begins, because the user may change it before the post.
    if (table_.State() == DataSetState::Edit) keyAtEdit_ = Key();
}

void CreatedRecords::BeforePost() {
    // Noted before the post, since the table no longer reports an insert afterwards.
    inserting_ = table_.State() == DataSetState::Insert;
}

// Keeps the set of keys of records made during the current entry. An insert adds its key. An edit
// of such a record swaps the old key for the new one, so "3AB007" changed to "3AB008" is still
// found when the entry is cancelled. Edits of other records leave the set alone.
void CreatedRecords::AfterPost(bool entering) {
    const QString key = Key();
    if (inserting_ && entering)
        keys_.insert(key);
    else if (keys_.remove(keyAtEdit_))
        keys_.insert(key);
    // Further changes to the same record are compared with the key it has now.
    keyAtEdit_ = key;
}

// A lookup can post the record being edited, and that post updates keys_: walk a copy.
void CreatedRecords::DeleteAll() {
    const QSet<QString> keys = std::exchange(keys_, {});
    for (const QString& key : keys)
        if (table_.FindKey({key})) table_.Delete();
}

// "Ar&chiv"
void TArchivierung::Button1Click(QObject*) {
    // Parsing resets the three parts from the edit, so an earlier choice in a selector does not
    // linger.
    ParseArchiveNumber();
}

// "Neues &Objekt"
void TArchivierung::Button2Click(QObject*) {
    // Records of an earlier entry must not be deleted when this new one is cancelled.
    ForgetCreatedRecords();
    Table1.Append();
    Table2.SetKey();
    DBEdit1->SetReadOnly(false);
    DBMemo1->Clear();
    ShowAttachment();
    // The mask first: changing it puts the caret behind the blanks.
    SetNumberMask(PrefixMask);
    DBEdit1->SetFocus();
    DBEdit1->SelectAll();
    NewObjectMode = true;
    // During the entry the button copies the remembered object instead of starting an address;
    // Button9Click tests the same two conditions.
    if (!LastObjectLine.isEmpty()) Button9->SetCaption(LastObjectCaption);
}

// "A&bbruch"
void TArchivierung::Button3Click(QObject*) {
    CancelEntry();
}

// "Bild &entfernen"
void TArchivierung::Button4Click(QObject*) {
    RemoveAttachment(Attachment);
}

// "L&öschen"
void TArchivierung::Button5Click(QObject*) {
    if (MessageDlg(DeleteEntryQuestion, mtWarning, mbYesNo) == mrYes) {
        // The keywords go first, as their object number is read from the current record, which is
        // gone after the delete.
        LoeschenStichwort();
        Table1.Delete();
        Table1.SetKey();
        Table2.SetKey();
        DBEdit1->SetReadOnly(true);
        DBEdit2->SetFocus();
        DBMemo1->Clear();
        ShowAttachment();
    }
    Panel1->SetCaption(QString());
}

// "A&dresse zuweisen"
void TArchivierung::Button6Click(QObject*) {
    // Without an open object there is nothing the address could be assigned to.
    if (!Table1.Active() || Table1.State() == DataSetState::SetKey) return;
    if (scheme.FillSearchList(*scheme.Kind(AddressesToAssign), QString())) {
        scheme.ShowSearchList(false);
        Table2.SetKey();
        return;
    }
    // The open object keeps its long text: clearing the memo now would empty it on the next save.
    Table2.SetKey();
    MessageDlg(NoEntriesMessage, mtInformation, mbOK);
}

// "Bild &auswählen"
void TArchivierung::Button7Click(QObject*) {
    ChooseAttachment(Attachment);
}

// "S&peichern"
void TArchivierung::Button8Click(QObject*) {
    // With both tables in key entry there is no record to save.
    if (Table1.State() == DataSetState::SetKey && Table2.State() == DataSetState::SetKey) return;
    // A new address, or an address shown without an object, is saved alone.
    if (NewAddressMode || Table1.FieldByName(QStringLiteral("ArtNr"))->AsString().isEmpty()) {
        Table2.Edit();
        Table2.Post();
        BackToKeyEntry();
    } else {
        LastObjectLine = ObjectLineOf(Table1).left(RememberedLineLimit);
        LastObjectNumber = Table1.FieldByName(ObjectKey)->AsString();
        // An owner in key entry has nothing to save: editing it would pick some other address.
        const bool inserting = Table1.State() == DataSetState::Insert;
        QStringList posted;
        try {
            PostTogether([&] {
                Table1.Edit();
                Table1.Post();
                // Copied after the post, so the number given during it is included. If the
                // object's own post fails the list stays empty, and nothing is put back.
                for (int i = 0; i < Table1.FieldCount(); ++i) posted.append(Table1.Fields(i)->AsString());
                if (Table2.State() != DataSetState::SetKey) {
                    Table2.Edit();
                    Table2.Post();
                }
            });
        } catch (...) {
            // Neither half is stored; the object comes back into its edit as typed, to be saved again.
            if (!posted.isEmpty()) {
                // The rollback has removed an inserted record, so it has to be appended anew; a
                // record that existed before is edited again.
                if (inserting) Table1.Append(); else Table1.Edit();
                for (int i = 0; i < Table1.FieldCount(); ++i) Table1.Fields(i)->SetAsString(posted[i]);
            }
            // Leaving here skips the reset of the entry modes below, so a new object stays a new
            // object and can still be cancelled.
            throw;
        }
        // Must run while Table1 still stands on the object and the memo shows its text, so before
        // BackToKeyEntry.
        StichwortAkt();
        // Read now, because key entry empties the field. The owner is then looked up again so that
        // it stays on show after the save.
        const QString owner = Table1.FieldByName(OwnerField)->AsString();
        BackToKeyEntry();
        if (owner.isEmpty() || !Table2.FindKey({owner})) Table2.SetKey();
    }
    NewObjectMode = false;
    NewAddressMode = false;
    // What has been saved belongs to the files now, and a later cancel must not delete it.
    ForgetCreatedRecords();
    Panel1->SetCaption(QString());
    Button9->SetCaption(NewAddressCaption);
}

// "&Neue Adresse", or "&Letztes Objekt" while a new object is entered and one is remembered.
void TArchivierung::Button9Click(QObject*) {
    if (NewObjectMode && !LastObjectLine.isEmpty()) {
        SetNumberMask(PrefixMask);
        Table1.FieldByName(ObjectKey)->SetAsString(LastObjectNumber.left(PrefixLength));
        // Gives the copy its own number under the same prefix: after "3AB012", with 000 to 012
        // taken, it gets "3AB013".
        ParseArchiveNumber();
        // The source is read through Table3, so Table1 stays on the record being inserted. The
        // lookup follows the parsing, whose search for a free sheet also moves Table3.
        if (Table3.FindKey({LastObjectNumber})) {
            // Both tables open the same file, so one index names the same field in each.
            for (int i = 1; i < Table1.FieldCount(); ++i) {
                Field* field = Table1.Fields(i);
                // The number just given must not be overwritten by that of the source.
                if (field->FieldName().compare(ObjectKey, Qt::CaseInsensitive) == 0) continue;
                // Numbers go over as values: their text is rounded to the decimals they are shown with.
                const Field* source = Table3.Fields(i);
                const FieldType type = source->DataType();
                if (!source->IsNull() && (type == FieldType::Float || type == FieldType::Currency))
                    field->SetAsFloat(source->AsFloat());
                else
                    field->SetAsString(source->AsString());
            }
            // The owner came over with the other fields, so its memo has to list the new object as
            // well.
            const QString owner = Table1.FieldByName(OwnerField)->AsString();
            if (!owner.isEmpty() && Table2.FindKey({owner}))
                AddObjectToAddress();
            else
                Table2.SetKey();
        }
        DBEdit2->SetFocus();
        return;
    }
    ForgetCreatedRecords();
    Table2.Append();
    Table1.SetKey();
    DBEdit1->SetReadOnly(false);
    DBMemo1->Clear();
    ShowAttachment();
    DBEdit6->SetFocus();
    // From here "S&peichern" stores just the address, and a cancel removes it.
    NewAddressMode = true;
}

// "Stichwort": the selected piece of the long text becomes a keyword of the object.
void TArchivierung::Button10Click(QObject*) {
    // A keyword needs the number of an open object; in key entry the field would hold a search
    // key.
    if (!Editing(Table1)) return;
    const QString keyword = DBMemo1->SelText().left(TextLimit);
    const QString number = Table1.FieldByName(ObjectKey)->AsString();
    // The same keyword is stored once for an object.
    if (Table5.FindKey({number, keyword})) return;
    Table5.Insert();
    Table5.FieldByName(QStringLiteral("ArchivNr"))->SetAsString(number);
    Table5.FieldByName(KeywordField)->SetAsString(keyword);
    Table5.Post();
}

// A keyword stays while the first 255 characters of the long text hold it, in the same case.
void TArchivierung::StichwortAkt() {
    const QString number = Table1.FieldByName(ObjectKey)->AsString();
    // The index begins with the number, so the number alone finds the object's first keyword and
    // the others follow it directly.
    if (!Table5.FindKey({number})) return;
    const QString text = DBMemo1->Text().left(TextLimit);
    Field* keywordNumber = Table5.FieldByName(KeywordNumber);
    Field* keyword = Table5.FieldByName(KeywordField);
    while (!Table5.Eof() && keywordNumber->AsString() == number) {
        const QString word = keyword->AsString();
        // Delete moves on to the following record by itself; a Next after it would skip one.
        if (word.isEmpty() || !text.contains(word))
            Table5.Delete();
        else
            Table5.Next();
    }
}

void TArchivierung::LoeschenStichwort() {
    const QString number = Table1.FieldByName(ObjectKey)->AsString();
    // An object without keywords needs no work.
    if (!Table5.FindKey({number})) return;
    Field* keywordNumber = Table5.FieldByName(KeywordNumber);
    while (!Table5.Eof() && keywordNumber->AsString() == number) Table5.Delete();
}

// Works in two stages. With something entered or shown it drops the entry and returns to key
// entry; called again with nothing left, it closes the window.
void TArchivierung::CancelEntry() {
    const bool entering = NewObjectMode || NewAddressMode;
    // Blanks in the number mean that no whole number is shown, and together with an empty address
    // number nothing is open.
    if (!entering && DBEdit5->Text().isEmpty() && DBEdit1->Text().contains(QLatin1Char(' '))) {
        Table1.SetKey();
        Table2.SetKey();
        Panel1->SetCaption(QString());
        Button9->SetCaption(NewAddressCaption);
        // The window is released and not deleted, because one of its own handlers is still
        // running.
        Release();
        return;
    }
    if (entering) {
        // Drops what is still being inserted, and removes what the entry had posted already; the
        // record that happens to be current may be another one.
        if (Table1.State() == DataSetState::Insert) Table1.Cancel();
        if (Table2.State() == DataSetState::Insert) Table2.Cancel();
        // Runs after the cancels above, since a lookup would otherwise post the record still being
        // inserted.
        createdObjects_.DeleteAll();
        createdAddresses_.DeleteAll();
    }
    BackToKeyEntry();
    NewObjectMode = false;
    NewAddressMode = false;
    Bild->Hide();
    DBEdit2->SetFocus();
    Panel1->SetCaption(QString());
    Button9->SetCaption(NewAddressCaption);
}

void TArchivierung::BildClick(QObject*) {
    ShowPicture(Attachment);
}

// A click on the panel starts the attachment, whereas one on the picture inside it goes to
// ShowPicture.
void TArchivierung::Panel1Click(QObject*) {
    StartAttachment(Attachment);
}
