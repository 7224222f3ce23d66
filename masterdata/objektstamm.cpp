/*
 * Runs a window on two tables at once: the object in Table1 and, in a block below it, its owner's
 * address in Table2. The scheme drives key entry, saving and the search list, and calls back into
 * this class when a line is highlighted or taken. The link between the tables is kept on both
 * sides, as the address number in the object and as a line in the address's memo; AssignAddress
 * writes both and ListObjectsOfAddress checks one against the other. Methods that fill or close
 * the list themselves must keep the scheme's ListMode, SearchListKind and KeyList in step with it.
 * OwnerBlockToKeyEntry takes the address out of the block when it no longer belongs to what is
 * shown.
 */
#include "masterdata/objektstamm.h"

#include "frame/combofromini.h"
#include "frame/scaleform.h"
#include "platform/ui/builder.h"
#include "platform/ui/opendialog.h"
#include "platform/ui/ui.h"

using namespace platform;

namespace {

const QString WindowFont = QStringLiteral("Times New Roman");
const QString MemoFont = QStringLiteral("Courier");
const QString ObjectKey = QStringLiteral("ARTNR");
// Names the owner in Table1 but also the number field of Table2, which the owner block spells
// Adressnr. The code counts on field names being matched without regard to case.
const QString OwnerField = QStringLiteral("ADRESSNR");
const QString AddressKey = QStringLiteral("Adressnr");
const QString ObjectsMemoField = QStringLiteral("Objekte");
// Used when writing a memo; reading also accepts a bare line feed.
const QString LineBreak = QStringLiteral("\r\n");

// Object and address numbers start in one column while they fit the article-number length.
const SearchLine ObjectLine{ObjectKey, SearchLine::ArticleNumberWidth, {QStringLiteral("BEZ1")}};
const SearchLine AddressLine{OwnerField, SearchLine::ArticleNumberWidth, {QStringLiteral("NAME2"), QStringLiteral("NAME1")}};

} // namespace

// "A1\r\nB2\r\n" becomes "A1\nB2\n", splits into "A1", "B2" and an empty string, and loses the
// last. Only one closing break is dropped: empty lines in the middle stay in the result.
QStringList ObjectNumberLines(const QString& memo) {
    if (memo.isEmpty()) return {};
    QString text = memo;
    text.replace(LineBreak, QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A closing line break ends the last line; it starts no empty one.
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Adds a break only where one is needed: "A1" and "B2" give "A1\r\nB2", and a memo that already
// ends in a break gets the number directly. The result has no closing break, and number is not
// checked for being there already.
QString WithObjectNumberLine(const QString& memo, const QString& number) {
    if (memo.isEmpty()) return number;
    if (memo.endsWith(QLatin1Char('\n'))) return memo + number;
    return memo + LineBreak + number;
}

TObjektstamm::TObjektstamm(QWidget* owner) : Form(owner, FormStyle::MDIChild), scheme(*this) {
    SetName(QStringLiteral("Objektstamm"));
    SetCaption(QStringLiteral("Objektstamm"));
    SetClientSize(632, 394);
    SetFont(MakeFont(WindowFont, 12, fsBold));

    Table1.SetTableName(QStringLiteral("OBJEKT.DB"));
    DataSource1.SetDataSet(&Table1);
    DataSource1.AutoEdit = true;
    Table2.SetTableName(QStringLiteral("ADRESSEN.DB"));
    DataSource2.SetDataSet(&Table2);
    DataSource2.AutoEdit = true;

    CreateControls();
    CreateOwnerBlock();

    // These callbacks are shared by several search kinds below. They ignore the second argument
    // and capture this, so they must not outlive the window.
    const auto objectAndOwner = [this](const QString& key, int) { ShowObjectAndOwner(key); };
    const auto address = [this](const QString& key, int) { ShowAddress(key); };
    const auto objectsOfAddress = [this](const QString& key, int) { ListObjectsOfAddress(key); };

    RecordWindowParameters p;
    p.mainTable = &Table1;
    p.dataSource = &DataSource1;
    p.keyField = ObjectKey;
    p.keyEdit = DBEdit1;
    p.firstEdit = DBEdit2;
    p.longTextMemo = DBMemo1;
    p.modeLabel = Label25;
    p.searchList = ListBox1;
    // Each entry joins a kind of list line to its control, its table and what happens on
    // highlighting and taking. The three address searches lead on to the objects of the address,
    // while AddressesToAssign shows the same lines but makes the taken address the owner. Entries
    // without a take callback leave that step to the scheme.
    p.searchKinds = {
        {.kind = ObjectsByNumber, .control = DBEdit1, .fields = {ObjectKey}, .line = ObjectLine,
         .highlight = objectAndOwner},
        {.kind = ObjectsByDescription, .control = DBEdit2, .fields = {QStringLiteral("BEZ1"), QStringLiteral("BEZ2")},
         .line = ObjectLine, .highlight = objectAndOwner},
        {.kind = AddressesByNumber, .control = DBEdit5, .table = &Table2, .fields = {OwnerField}, .line = AddressLine,
         .keyField = OwnerField, .highlight = address, .take = objectsOfAddress},
        {.kind = AddressesByContact, .control = DBEdit10, .table = &Table2, .fields = {QStringLiteral("ANSPRECHPARTNER")},
         .line = AddressLine, .keyField = OwnerField, .highlight = address, .take = objectsOfAddress},
        {.kind = AddressesByName, .control = DBEdit6, .table = &Table2,
         .fields = {QStringLiteral("NAME1"), QStringLiteral("NAME2")}, .line = AddressLine, .keyField = OwnerField,
         .highlight = address, .take = objectsOfAddress},
        {.kind = AddressesToAssign, .preset = true, .table = &Table2, .line = AddressLine, .keyField = OwnerField,
         .highlight = address, .take = [this](const QString& key, int) { AssignAddress(key); }},
        // Filled from an address's memo, never by PgDn; the default highlight and take fit it.
        {.kind = ObjectsOfAddress, .preset = true},
        // Any other control: every object.
        {.kind = ObjectsByNumber, .line = ObjectLine, .highlight = objectAndOwner},
    };
    p.lineCap = 1001;
    // ListObjectsOfAddress and AssignAddress make the key edit read-only themselves.
    p.keyReadOnlyWhenOpened = false;
    // Attachment is filled only further down. The callback reads the member when it is called, so
    // it must not be run before then.
    p.showAttachment = [this] { ShowAttachment(Attachment); };
    // Name2 of the owner takes part in no key, colour or lookup rule.
    p.dataFields = {DBEdit1,  DBEdit2,  DBEdit3,  DBEdit4,  DBEdit5,  DBEdit6,     DBEdit7,     DBEdit8,   DBEdit9,
                    DBEdit10, DBEdit11, DBEdit12, DBEdit13, DBEdit14, DBEdit15,    DBEdit16,    DBEdit17,  DBComboBox1,
                    DBComboBox2, DBComboBox3};
    // "&Adresse zuweisen" has no key handler.
    p.keyControls = {Button1, Button2, Button3, Button5, Button7, Button4};
    p.enterControls = {DBMemo1};
    p.newButton = Button2;
    p.deleteButton = Button5;
    // The parameters are moved out, so p must not be read after this. The list's key handler is
    // assigned after the call so that it is the one in force; ListBox1KeyDown passes the keys on
    // to the scheme itself.
    scheme.SetParameters(std::move(p));
    // Leaving the list with Esc puts the owner block back into key entry as well.
    ListBox1->OnKeyDown = Handler(this, &TObjektstamm::ListBox1KeyDown);

    // Copies the control pointers, so CreateControls must have run.
    Attachment = {.window = this, .table = &Table1, .field = QStringLiteral("BILDNAME"), .Bild = Bild, .panel = Panel1,
                  .OpenDialog1 = OpenDialog1, .style = AttachmentStyle::Documents};

    // RunCreate stays last: FormCreate uses the combos, the dialog and a scheme that already has
    // its parameters.
    OnCreate = Handler(this, &TObjektstamm::FormCreate);
    RunCreate();
}

TObjektstamm::~TObjektstamm() = default;

// Tab order follows the window, not the order of creation: object fields 0 to 8, owner block 9 to
// 20, long text 21, list 22, buttons 23 to 29 and the picture panel 30. CreateOwnerBlock has to
// keep to its share of these numbers.
void TObjektstamm::CreateControls() {
    const FormBuilder form(this, DataSource1);

    // The object across the top, the mode beside its number.
    form.Caption(QStringLiteral("Objekt-Nr."), 8, 11);
    DBEdit1 = form.Bound<DBEdit>(QStringLiteral("DBEdit1"), ObjectKey, 96, 8, 120, 21, 0);
    PlaceSearchMarker(this, 220, 8);
    form.Caption(QStringLiteral("Modus :"), 240, 11);
    Label25 = PlaceModeLabel(this, QStringLiteral("Label25"), 296, 6, 104, 21);

    form.Caption(QStringLiteral("Bezeichnung"), 8, 35);
    DBEdit2 = form.Bound<DBEdit>(QStringLiteral("DBEdit2"), QStringLiteral("BEZ1"), 96, 32, 348, 21, 1);
    PlaceSearchMarker(this, 448, 32);
    DBEdit3 = form.Bound<DBEdit>(QStringLiteral("DBEdit3"), QStringLiteral("BEZ2"), 96, 56, 348, 21, 2);

    form.Caption(QStringLiteral("MwSt (%)"), 8, 83);
    DBComboBox1 = form.Bound<DBComboBox>(QStringLiteral("DBComboBox1"), QStringLiteral("MWST"), 96, 80, 96, 21, 3);
    form.Caption(QStringLiteral("Einheit"), 208, 83);
    DBComboBox2 = form.Bound<DBComboBox>(QStringLiteral("DBComboBox2"), QStringLiteral("EINHEIT"), 264, 80, 120, 21, 4);
    form.Caption(QStringLiteral("Wert"), 8, 107);
    DBEdit4 = form.Bound<DBEdit>(QStringLiteral("DBEdit4"), QStringLiteral("VKPREIS"), 96, 104, 96, 21, 5);
    form.Caption(QStringLiteral("Anteil"), 208, 107);
    DBEdit11 = form.Bound<DBEdit>(QStringLiteral("DBEdit11"), QStringLiteral("MIETE"), 264, 104, 120, 21, 6);
    PlaceSearchMarker(this, 388, 104);
    form.Caption(QStringLiteral("Intervall"), 8, 131);
    DBEdit17 = form.Bound<DBEdit>(QStringLiteral("DBEdit17"), QStringLiteral("INTERVTAGE"), 96, 128, 48, 21, 7);
    DBComboBox3 = form.Bound<DBComboBox>(QStringLiteral("DBComboBox3"), QStringLiteral("INTERVALL"), 148, 128, 120, 21, 8);

    Button7 = form.Place<Button>(QStringLiteral("Button7"), QStringLiteral("Bild &auswählen"), 8, 155, 128, 23, 27);
    Button4 = form.Place<Button>(QStringLiteral("Button4"), QStringLiteral("Bild &entfernen"), 140, 155, 128, 23, 28);
    Button6 = form.Place<Button>(QStringLiteral("Button6"), QStringLiteral("&Adresse zuweisen"), 296, 155, 160, 23, 29);

    // The picture with its file name and the four record buttons on the right.
    Panel1 = form.Place<Panel>(QStringLiteral("Panel1"), 464, 4, 160, 112, 30);
    Bild = PlacePicture(Panel1);
    DBText1 = form.Bound<DBText>(QStringLiteral("DBText1"), QStringLiteral("BILDNAME"), 464, 117, 160, 15);
    Button2 = form.Place<Button>(QStringLiteral("Button2"), QStringLiteral("&Neu"), 464, 134, 78, 23, 23);
    Button5 = form.Place<Button>(QStringLiteral("Button5"), QStringLiteral("L&öschen"), 546, 134, 78, 23, 24);
    Button1 = form.Place<Button>(QStringLiteral("Button1"), QStringLiteral("S&peichern"), 464, 157, 78, 23, 25);
    Button3 = form.Place<Button>(QStringLiteral("Button3"), QStringLiteral("A&bbruch"), 546, 157, 78, 23, 26);

    // The long text, and the search list laid over it and its caption.
    form.Caption(QStringLiteral("Memofeld"), 296, 184);
    DBMemo1 = form.Bound<DBMemo>(QStringLiteral("DBMemo1"), QStringLiteral("LANGTEXT"), 296, 201, 329, 179, 21);
    DBMemo1->SetFont(MakeFont(MemoFont, 13));
    // Starts at the caption and ends at 184 + 196 = 380, the same bottom edge as the memo with 201
    // + 179, so the open list covers both.
    ListBox1 = PlaceSearchList(this, 296, 184, 329, 196, 22, 15);

    OpenDialog1 = new OpenDialog(this);
    OpenDialog1->SetName(QStringLiteral("OpenDialog1"));

    // "&Neu" and "L&öschen" get no handler here, as they were handed to the scheme as newButton
    // and deleteButton. Saving and aborting have their own because the owner block must follow.
    Button1->OnClick = Handler(this, &TObjektstamm::Button1Click);
    Button3->OnClick = Handler(this, &TObjektstamm::Button3Click);
    Button7->OnClick = Handler(this, &TObjektstamm::Button7Click);
    Button4->OnClick = Handler(this, &TObjektstamm::Button4Click);
    Button6->OnClick = Handler(this, &TObjektstamm::Button6Click);
    Panel1->OnClick = Handler(this, &TObjektstamm::Panel1Click);
    Bild->OnClick = Handler(this, &TObjektstamm::BildClick);
}

void TObjektstamm::CreateOwnerBlock() {
    // This builder binds to DataSource2, so these edits work on the address in Table2 and not on
    // the object.
    const FormBuilder owner(this, DataSource2);
    owner.Caption(QStringLiteral("Nr"), 8, 187);
    DBEdit5 = owner.Bound<DBEdit>(QStringLiteral("DBEdit5"), AddressKey, 64, 184, 64, 21, 9);
    owner.Caption(QStringLiteral("Termin"), 140, 187);
    DBEdit16 = owner.Bound<DBEdit>(QStringLiteral("DBEdit16"), QString(), 196, 184, 92, 21, 10);
    owner.Caption(QStringLiteral("Name"), 8, 210);
    DBEdit6 = owner.Bound<DBEdit>(QStringLiteral("DBEdit6"), QStringLiteral("Name1"), 64, 207, 212, 21, 11);
    PlaceSearchMarker(this, 280, 207);
    DBEdit18 = owner.Bound<DBEdit>(QStringLiteral("DBEdit18"), QStringLiteral("Name2"), 64, 230, 212, 21, 12);
    owner.Caption(QStringLiteral("LKZ"), 8, 256);
    DBEdit7 = owner.Bound<DBEdit>(QStringLiteral("DBEdit7"), QStringLiteral("LKZ"), 64, 253, 40, 21, 13);
    owner.Caption(QStringLiteral("PLZ"), 116, 256);
    DBEdit8 = owner.Bound<DBEdit>(QStringLiteral("DBEdit8"), QStringLiteral("PLZ"), 148, 253, 72, 21, 14);
    owner.Caption(QStringLiteral("Ort"), 8, 279);
    DBEdit9 = owner.Bound<DBEdit>(QStringLiteral("DBEdit9"), QStringLiteral("Ort"), 64, 276, 212, 21, 15);
    owner.Caption(QStringLiteral("Straße"), 8, 302);
    DBEdit12 = owner.Bound<DBEdit>(QStringLiteral("DBEdit12"), QStringLiteral("Strasse"), 64, 299, 212, 21, 16);
    owner.Caption(QStringLiteral("Ansprechpartner"), 8, 325);
    DBEdit10 = owner.Bound<DBEdit>(QStringLiteral("DBEdit10"), QStringLiteral("Ansprechpartner"), 124, 322, 152, 21, 17);
    PlaceSearchMarker(this, 280, 322);
    owner.Caption(QStringLiteral("Vorw."), 8, 348);
    DBEdit13 = owner.Bound<DBEdit>(QStringLiteral("DBEdit13"), QStringLiteral("Vorwahl"), 64, 345, 64, 21, 18);
    owner.Caption(QStringLiteral("Tel."), 140, 348);
    DBEdit14 = owner.Bound<DBEdit>(QStringLiteral("DBEdit14"), QStringLiteral("Tel1"), 172, 345, 104, 21, 19);
    owner.Caption(QStringLiteral("Fax"), 8, 371);
    DBEdit15 = owner.Bound<DBEdit>(QStringLiteral("DBEdit15"), QStringLiteral("Fax"), 64, 368, 212, 21, 20);
    // Shares its rectangle with the Fax edit and would cover it if shown. The methods below read
    // and write the memo through the field of Table2, not through this control.
    DBMemo2 = owner.Bound<DBMemo>(QStringLiteral("DBMemo2"), ObjectsMemoField, 64, 368, 212, 21);
    DBMemo2->SetTabStop(false);
    DBMemo2->Hide();
}

void TObjektstamm::FormCreate(QObject*) {
    ScaleForm(*this);
    FillComboFromIni(QStringLiteral("OBJB1"), *DBComboBox1);
    FillComboFromIni(QStringLiteral("OBJB2"), *DBComboBox2);
    FillComboFromIni(QStringLiteral("OBJB3"), *DBComboBox3);
    // Both tables must be open before the scheme and the owner block enter key entry, since that
    // is a state of the open table.
    OpenInDataFolder(Table1);
    OpenInDataFolder(Table2);
    scheme.KeyList.clear();
    scheme.EnterKeyEntry();
    OwnerBlockToKeyEntry();
    OpenDialog1->SetFilter(DocumentFilter);
}

void TObjektstamm::ListBox1KeyDown(QObject* sender, Word& key, ShiftState shift) {
    // Read before the call because key is a reference and the scheme may clear it while handling
    // Esc.
    const bool leaving = key == VK_ESCAPE;
    scheme.ListKeyDown(sender, key, shift);
    if (leaving) OwnerBlockToKeyEntry();
}

void TObjektstamm::OwnerBlockToKeyEntry() {
    // Every path that leaves the block without a matching address ends here, so that it waits for
    // search input instead of showing an old owner.
    Table2.SetKey();
}

void TObjektstamm::ShowObjectAndOwner(const QString& key) {
    scheme.ShowListedRecord(Table1, key);
    const QString owner = Table1.FieldByName(OwnerField)->AsString();
    // Without this, going from an object owned by 12 to one without an owner would leave address
    // 12 on show. An empty number is not looked up at all, and an unknown one is treated the same
    // way.
    if (owner.isEmpty() || !Table2.FindKey({owner})) OwnerBlockToKeyEntry();
}

void TObjektstamm::ShowAddress(const QString& key) {
    // Moves only Table2. The open object in Table1 stays current while addresses are browsed, and
    // AssignAddress relies on that.
    Table2.FindKey({key});
}

void TObjektstamm::ListObjectsOfAddress(const QString& key) {
    // An address that is no longer found ends the method before the list is touched.
    if (!Table2.FindKey({key})) return;
    const QString address = Table2.FieldByName(AddressKey)->AsString();
    const QStringList memoLines = ObjectNumberLines(Table2.FieldByName(ObjectsMemoField)->AsString());

    scheme.SearchListKind = ObjectsOfAddress;
    ListBox1->Clear();
    // The old keys go together with the old lines, so that no line can be taken with a key from
    // the previous list.
    scheme.KeyList.clear();

    // A memo line counts only while its object still names this address.
    QStringList lines;
    QStringList keys;
    // Fetched once before the loop; the fields give the values of whichever record FindKey has
    // made current.
    Field* number = Table1.FieldByName(ObjectKey);
    Field* owner = Table1.FieldByName(OwnerField);
    Field* description = Table1.FieldByName(QStringLiteral("BEZ1"));
    for (const QString& line : memoLines) {
        // The owner is compared only after the object was found. With a memo of "A1" and "A2"
        // where A2 now names another address, only A1 is listed; the memo itself is not changed.
        // Each lookup moves Table1, so the object that was current before is left.
        if (!Table1.FindKey({line}) || owner->AsString() != address) continue;
        lines.append(line + QLatin1Char(' ') + description->AsString());
        keys.append(number->AsString());
    }
    // Line and key share one index. Both lists are built in the same loop pass and handed over
    // together, which keeps them the same length.
    scheme.KeyList = keys;
    ListBox1->Items().Assign(lines);

    if (!lines.isEmpty()) {
        scheme.ListMode = true;
        scheme.EnterKeyEntry();
        // No line is highlighted at first, so no object is chosen in advance.
        ListBox1->SetItemIndex(-1);
        ListBox1->SetFocus();
        return;
    }
    // With nothing to list, the list is closed and the address found stays in the owner block,
    // opened for editing.
    scheme.ListMode = false;
    ListBox1->Hide();
    DBEdit2->SetFocus();
    scheme.SetKeyEditWritable(false);
    Table2.Edit();
    scheme.EnterKeyEntry();
    scheme.SearchListKind = NothingToTake;
}

// Gives the object current in Table1 a new owner and records it on both sides. A former owner's
// memo keeps its line, but ListObjectsOfAddress skips it because the object now names the new
// address.
void TObjektstamm::AssignAddress(const QString& key) {
    if (!Table2.FindKey({key})) return;
    // Taken from the record found, so the object stores the number as the address table writes it.
    const QString address = Table2.FieldByName(AddressKey)->AsString();
    Table1.Edit();
    Table1.FieldByName(OwnerField)->SetAsString(address);
    Table1.Post();

    const QString number = Table1.FieldByName(ObjectKey)->AsString();
    Field* objects = Table2.FieldByName(ObjectsMemoField);
    // Compares whole lines exactly, so "A1" is not found in "A10". Assigning the same owner twice
    // adds no second line and does not post the address again.
    if (!ObjectNumberLines(objects->AsString()).contains(number)) {
        Table2.Edit();
        objects->SetAsString(WithObjectNumberLine(objects->AsString(), number));
        Table2.Post();
    }

    // The list lets the focus go only once it is out of use.
    scheme.ListMode = false;
    DBEdit2->SetFocus();
    scheme.SetKeyEditWritable(false);
    // The list has been used up; resetting the kind keeps its lines from being taken a second
    // time.
    scheme.SearchListKind = NothingToTake;
}

void TObjektstamm::Button1Click(QObject*) {
    // Covers the object; changes to the owner are dealt with by the step to key entry that
    // follows.
    scheme.Save();
    OwnerBlockToKeyEntry();
}

// Drops the object's changes only: the owner block's key entry saves a changed owner.
void TObjektstamm::Button3Click(QObject*) {
    scheme.Abort();
    // Shown again after the abort, so that the picture matches the record as it now stands.
    scheme.ShowAttachment();
    OwnerBlockToKeyEntry();
}

void TObjektstamm::Button7Click(QObject*) {
    ChooseAttachment(Attachment);
}

void TObjektstamm::Button4Click(QObject*) {
    RemoveAttachment(Attachment);
}

void TObjektstamm::Button6Click(QObject*) {
    // An owner can be given only to a current object, and during key entry there is none.
    if (Table1.State() == DataSetState::SetKey || !Table1.Active()) return;
    // The pointer is used unchecked, so AddressesToAssign must stay among the search kinds set in
    // the constructor.
    const SearchKind& everyAddress = *scheme.Kind(AddressesToAssign);
    if (scheme.FillSearchList(everyAddress, QString())) {
        scheme.ShowSearchList(false);
        // Clearing the block loses nothing, because ShowAddress and AssignAddress look the address
        // up again by the key of the line.
        OwnerBlockToKeyEntry();
        return;
    }
    // The open object keeps its long text: clearing the memo now would empty it on the next save.
    OwnerBlockToKeyEntry();
    MessageDlg(NoEntriesMessage, mtInformation, mbOK);
}

void TObjektstamm::Panel1Click(QObject*) {
    // Bild lies on Panel1, so the spot clicked decides: the panel starts the attachment, while the
    // picture goes to ShowPicture.
    StartAttachment(Attachment);
}

void TObjektstamm::BildClick(QObject*) {
    ShowPicture(Attachment);
}
