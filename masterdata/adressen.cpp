/*
 * Runs the address window: it edits the records of ADRESSEN.DB, gives new addresses their number
 * and assigns objects from OBJEKT.DB to an address. The constructor builds the controls, describes
 * them to the scheme and then has the tables opened, which the handlers rely on. Table1 carries
 * the record on screen, Table3 reads the same table for the number search, and Table2 holds the
 * objects. After Button3Click, AutoNumberMode lets field exits and saving fill in an incomplete
 * number. The chooser works on two lists in memory, and Button10Click turns them into table
 * changes.
 */
#include "masterdata/adressen.h"

#include "frame/combofromini.h"
#include "frame/scaleform.h"
#include "platform/core/convert.h"
#include "platform/core/text.h"
#include "platform/ui/builder.h"
#include "platform/ui/ui.h"

#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

using namespace platform;

namespace {

const QString WindowFont = QStringLiteral("Times New Roman");
const QString KeyField = QStringLiteral("Adressnr");
const QString AddressNumberMask = QStringLiteral("99999");
const QString PostalCodeMask = QStringLiteral("999999");
const QString NoRoomLeftMessage = QStringLiteral("Kein Platz mehr frei!");
// Separates the object numbers in the field Objekte, which Button9Click reads back line by line
// through DBMemo2.
const QString LineBreak = QStringLiteral("\r\n");

// The number padded to five places, the second name line, then the first.
const SearchLine AddressLine{QStringLiteral("ADRESSNR"), 5, {QStringLiteral("NAME2"), QStringLiteral("NAME1")}};

// The kind digit leaves four digits of the five, so a kind has the numbers 0000 to 9999. Divided
// by 8 that is exactly 1250 bytes, with no spare bits at the end.
constexpr int NumbersPerKind = 10000;
constexpr int FlagBytes = NumbersPerKind / 8;

// The chooser stops filling a list once it holds more lines than this.
constexpr int ChooserLineCap = 1000;

} // namespace

// Gives the first digit of an address number, whatever the case of the kind: "Kunde" and "KUNDE"
// both give 7. Kinds that are not named here, and an empty one, share the digit 0 and so share one
// range of 10000 numbers.
QChar KindDigit(const QString& kind) {
    const QString upper = AnsiUpperCase(kind);
    if (upper == QLatin1String("KUNDE")) return QLatin1Char('7');
    if (upper == QLatin1String("LIEFERANT")) return QLatin1Char('1');
    return QLatin1Char('0');   // VERTRETER, MITGLIED and every other kind
}

// Marks the taken numbers of one kind in a bit table during a single pass, then takes the lowest
// clear bit, so a gap left by a deleted address is filled first. The table must be open and is
// left at its end. An empty result means that the kind has no number left.
QString NextFreeAddressNumber(Table& addresses, QChar kindDigit) {
    std::array<std::uint8_t, FlagBytes> taken{};
    Field* number = addresses.FieldByName(KeyField);
    for (addresses.First(); !addresses.Eof(); addresses.Next()) {
        const QString stored = number->AsString();
        // The emptiness test has to come first, because front() needs at least one character.
        if (stored.isEmpty() || stored.front() != kindDigit) continue;
        const int rest = StrToInt(stored.mid(1));
        // Keeps the index below inside the bit table; a number outside 0 to 9999 could not be
        // given out anyway.
        if (rest < 0 || rest >= NumbersPerKind) continue;
        // One bit per number: for "70013" the rest is 13, which sets bit 5 of byte 1.
        taken[static_cast<std::size_t>(rest / 8)] |= static_cast<std::uint8_t>(1u << (rest % 8));
    }
    // Skips full bytes but stops at the last one, so the index stays valid even when every number
    // is taken.
    std::size_t byte = 0;
    while (byte < FlagBytes - 1 && taken[byte] == 0xFF) ++byte;
    // Reaches 8 only if the last byte is full as well. With 70000 to 70012 taken, byte 0 is 0xFF
    // and byte 1 is 0x1F, so the search ends at byte 1, bit 5, which is 13.
    int bit = 0;
    while (bit < 8 && (taken[byte] & (1u << bit))) ++bit;
    const int rest = static_cast<int>(byte) * 8 + bit;
    // A full table gives 1249 * 8 + 8 = 10000, one past the last number.
    if (rest >= NumbersPerKind) return QString();
    // The leading zeros keep the number at five characters: 13 with the digit 7 becomes "70013",
    // not "713".
    return kindDigit + QString::number(rest).rightJustified(4, QLatin1Char('0'));
}

// The order matters: the controls must exist before their pointers go into the parameters and the
// attachment record, and OnCreate must be set before RunCreate at the end.
TAdressen::TAdressen(QWidget* owner) : Form(owner, FormStyle::MDIChild), scheme(*this) {
    SetName(QStringLiteral("Adressen"));
    SetCaption(QStringLiteral("Adressen"));
    SetClientSize(632, 394);
    SetFont(MakeFont(WindowFont, 12, fsBold));

    Table1.SetTableName(QStringLiteral("ADRESSEN.DB"));
    DataSource1.SetDataSet(&Table1);
    DataSource1.AutoEdit = false;
    Table2.SetTableName(QStringLiteral("OBJEKT.DB"));
    // A second cursor on the address table. The number search runs to the end of its table, which
    // on Table1 would move away from the address being entered.
    Table3.SetTableName(QStringLiteral("ADRESSEN.DB"));

    CreateControls();
    CreateChooser();

    RecordWindowParameters p;
    p.mainTable = &Table1;
    p.dataSource = &DataSource1;
    p.keyField = KeyField;
    p.keyEdit = Adressnr;
    p.firstEdit = Name1;
    p.longTextMemo = DBMemo1;
    p.modeLabel = Label28;
    p.searchList = ListBox1;
    p.searchKinds = {
        {.kind = 1, .control = Adressnr, .fields = {QStringLiteral("ADRESSNR")}, .line = AddressLine},
        {.kind = 2, .control = Name1, .fields = {QStringLiteral("NAME1"), QStringLiteral("NAME2")}, .line = AddressLine},
        {.kind = 3, .control = Strasse, .fields = {QStringLiteral("Strasse")}, .line = AddressLine},
        {.kind = 4, .control = Ort, .fields = {QStringLiteral("Ort")}, .line = AddressLine},
        {.kind = 5, .control = Ansprechpartner, .fields = {QStringLiteral("Ansprechpartner")}, .line = AddressLine},
        {.kind = 6, .control = Tel1, .fields = {QStringLiteral("Tel1")}, .line = AddressLine},
        {.kind = 7, .control = PLZ, .fields = {QStringLiteral("PLZ")}, .line = AddressLine},
        {.kind = 1, .line = AddressLine},   // any other control: every address
    };
    p.lineCap = 0;
    p.lengthLimits = false;
    p.trimSearchText = true;
    p.hourglass = true;
    // Captures the window, not the attachment record: Attachment is filled further down, and the
    // lambda reads it only when called.
    p.showAttachment = [this] { ShowAttachment(Attachment); };
    // Payment, delivery and price group take part in no key, colour or lookup rule.
    const QList<Control*> dataFields{Adressnr, Name1,   Name2, Titel, Index, Strasse, Ort,      LKZ,   PLZ,       Vorwahl,
                                     Tel1,     Tel2,    Fax,   Ansprechpartner, Ktostand, Umsatz, Limit, Letztebew, Art, Anrede};
    // The list stays in a local variable because p is moved away below, while the loop after that
    // still needs the controls.
    p.dataFields = dataFields;
    p.keyControls = {DBMemo1};
    p.deleteButton = Button4;
    scheme.SetParameters(std::move(p));
    // Leaving a field may complete the automatic number as well.
    for (Control* field : dataFields) field->OnExit = Handler(this, &TAdressen::DBExit);

    // The attachment buttons, the panel and the picture all work through this one record, which
    // ties the field Bildname of Table1 to the controls that show it.
    Attachment = {.window = this, .table = &Table1, .field = QStringLiteral("Bildname"), .Bild = Bild, .panel = Panel1,
                  .OpenDialog1 = OpenDialog1, .style = AttachmentStyle::Documents};

    OnCreate = Handler(this, &TAdressen::FormCreate);
    OnActivate = Handler(this, &TAdressen::FormActivate);
    RunCreate();
}

TAdressen::~TAdressen() = default;

// The last number of an input control is its place in the tab order, which follows the layout on
// screen and not the order of the calls. A new control in between means renumbering those behind
// it.
void TAdressen::CreateControls() {
    const FormBuilder form(this, DataSource1);

    // Kind, number and salutation at the top left; the name and address block below them.
    form.Caption(QStringLiteral("Art"), 8, 11);
    Art = form.Bound<DBComboBox>(QStringLiteral("Art"), QStringLiteral("Art"), 96, 8, 112, 21, 0);
    form.Caption(QStringLiteral("Adr.-Nr."), 220, 11);
    Adressnr = form.Bound<DBEdit>(QStringLiteral("Adressnr"), QStringLiteral("Adressnr"), 284, 8, 64, 21, 1);
    form.Caption(QStringLiteral("Anrede"), 8, 35);
    Anrede = form.Bound<DBComboBox>(QStringLiteral("Anrede"), QStringLiteral("Anrede"), 96, 32, 112, 21, 2);
    form.Caption(QStringLiteral("Titel"), 220, 35);
    Titel = form.Bound<DBEdit>(QStringLiteral("Titel"), QStringLiteral("Titel"), 264, 32, 96, 21, 3);
    form.Caption(QStringLiteral("Index"), 8, 59);
    Index = form.Bound<DBEdit>(QStringLiteral("Index"), QStringLiteral("Index"), 96, 56, 112, 21, 4);

    form.Caption(QStringLiteral("Name, Vorname (Branche)"), 96, 78);
    Name1 = form.Bound<DBEdit>(QStringLiteral("Name1"), QStringLiteral("Name1"), 96, 95, 252, 21, 5);
    PlaceSearchMarker(this, 352, 95);
    Name2 = form.Bound<DBEdit>(QStringLiteral("Name2"), QStringLiteral("Name2"), 96, 119, 252, 21, 6);
    form.Caption(QStringLiteral("Straße"), 8, 146);
    Strasse = form.Bound<DBEdit>(QStringLiteral("Strasse"), QStringLiteral("Strasse"), 96, 143, 252, 21, 7);
    PlaceSearchMarker(this, 352, 143);
    form.Caption(QStringLiteral("LKZ"), 8, 170);
    LKZ = form.Bound<DBEdit>(QStringLiteral("LKZ"), QStringLiteral("LKZ"), 96, 167, 40, 21, 8);
    form.Caption(QStringLiteral("PLZ"), 152, 170);
    PLZ = form.Bound<DBEdit>(QStringLiteral("PLZ"), QStringLiteral("PLZ"), 184, 167, 64, 21, 9);
    form.Caption(QStringLiteral("Ort"), 8, 194);
    Ort = form.Bound<DBEdit>(QStringLiteral("Ort"), QStringLiteral("Ort"), 96, 191, 252, 21, 10);
    PlaceSearchMarker(this, 352, 191);
    form.Caption(QStringLiteral("Vorwahl"), 8, 218);
    Vorwahl = form.Bound<DBEdit>(QStringLiteral("Vorwahl"), QStringLiteral("Vorwahl"), 96, 215, 72, 21, 11);
    form.Caption(QStringLiteral("Fax"), 184, 218);
    // Created before the telephone fields but numbered 14, so Tab reaches it after Tel1 (12) and
    // Tel2 (13).
    Fax = form.Bound<DBEdit>(QStringLiteral("Fax"), QStringLiteral("Fax"), 216, 215, 132, 21, 14);
    form.Caption(QStringLiteral("Tel. 1"), 8, 242);
    Tel1 = form.Bound<DBEdit>(QStringLiteral("Tel1"), QStringLiteral("Tel1"), 96, 239, 104, 21, 12);
    PlaceSearchMarker(this, 204, 239);
    form.Caption(QStringLiteral("Tel. 2"), 216, 242);
    Tel2 = form.Bound<DBEdit>(QStringLiteral("Tel2"), QStringLiteral("Tel2"), 264, 239, 84, 21, 13);
    form.Caption(QStringLiteral("Ansprechpartner"), 8, 266);
    Ansprechpartner = form.Bound<DBEdit>(QStringLiteral("Ansprechpartner"), QStringLiteral("Ansprechpartner"), 120, 263, 228, 21, 15);
    PlaceSearchMarker(this, 352, 263);

    // Terms and account figures along the bottom.
    form.Caption(QStringLiteral("Zahlungsmodi"), 8, 298);
    // Control and field names differ here: Zahlungsmodi edits the field ZArt, and Liefermodi below
    // edits Lieferart.
    Zahlungsmodi = form.Bound<DBComboBox>(QStringLiteral("Zahlungsmodi"), QStringLiteral("ZArt"), 96, 295, 148, 21, 16);
    Preisgruppe = form.Bound<DBComboBox>(QStringLiteral("Preisgruppe"), QStringLiteral("Preisgruppe"), 252, 295, 108, 21, 18);
    form.Caption(QStringLiteral("Liefermodi"), 8, 322);
    Liefermodi = form.Bound<DBComboBox>(QStringLiteral("Liefermodi"), QStringLiteral("Lieferart"), 96, 319, 148, 21, 17);
    form.Caption(QStringLiteral("Kto-Stand"), 8, 346);
    Ktostand = form.Bound<DBEdit>(QStringLiteral("Ktostand"), QStringLiteral("KtoStand"), 96, 343, 88, 21, 19);
    form.Caption(QStringLiteral("Umsatz"), 196, 346);
    Umsatz = form.Bound<DBEdit>(QStringLiteral("Umsatz"), QStringLiteral("Umsatz"), 272, 343, 88, 21, 20);
    form.Caption(QStringLiteral("Limit"), 8, 370);
    Limit = form.Bound<DBEdit>(QStringLiteral("Limit"), QStringLiteral("Limit"), 96, 367, 88, 21, 21);
    form.Caption(QStringLiteral("letzte Bew."), 196, 370);
    Letztebew = form.Bound<DBEdit>(QStringLiteral("Letztebew"), QStringLiteral("Letztebew"), 272, 367, 88, 21, 22);

    // The mode, the buttons and the picture panel on the right.
    form.Caption(QStringLiteral("Modus :"), 368, 11);
    Label28 = PlaceModeLabel(this, QStringLiteral("Label28"), 424, 6, 100, 21);

    Button3 = form.Place<Button>(QStringLiteral("Button3"), QStringLiteral("&Neu"), 368, 36, 78, 23, 24);
    Button4 = form.Place<Button>(QStringLiteral("Button4"), QStringLiteral("L&öschen"), 450, 36, 78, 23, 25);
    Button2 = form.Place<Button>(QStringLiteral("Button2"), QStringLiteral("S&peichern"), 368, 60, 78, 23, 26);
    Button1 = form.Place<Button>(QStringLiteral("Button1"), QStringLiteral("A&bbruch"), 450, 60, 78, 23, 27);
    Button5 = form.Place<Button>(QStringLiteral("Button5"), QStringLiteral("Bild &auswählen"), 368, 90, 160, 23, 28);
    Button6 = form.Place<Button>(QStringLiteral("Button6"), QStringLiteral("Bild &entfernen"), 368, 114, 160, 23, 29);
    Button9 = form.Place<Button>(QStringLiteral("Button9"), QStringLiteral("Objek&te"), 368, 144, 78, 23, 30);
    Button7 = form.Place<Button>(QStringLiteral("Button7"), QStringLiteral("2. Adres&se"), 450, 144, 78, 23, 31);
    Button7->SetEnabled(false);
    Panel1 = form.Place<Panel>(QStringLiteral("Panel1"), 534, 6, 90, 114);
    Bild = PlacePicture(Panel1);
    DBText1 = form.Bound<DBText>(QStringLiteral("DBText1"), QStringLiteral("Bildname"), 534, 122, 90, 15);
    Button8 = form.Place<Button>(QStringLiteral("Button8"), QStringLiteral("Ban&ken"), 534, 144, 90, 23, 32);
    Button8->SetEnabled(false);

    // The memo; the object numbers lie behind it and the search list over it.
    form.Caption(QStringLiteral("Memo"), 368, 182);
    // This memo, DBMemo1 and the search list take the same rectangle, so which one is seen depends
    // on their stacking. Keep the order in which they are created.
    DBMemo2 = form.Bound<DBMemo>(QStringLiteral("DBMemo2"), QStringLiteral("Objekte"), 368, 200, 257, 185);
    DBMemo2->SetScrollBars(ScrollStyle::Vertical);
    // Covered by DBMemo1, it must not receive the focus by Tab. It is there so that Button9Click
    // can read the object numbers of the current address.
    DBMemo2->SetTabStop(false);
    DBMemo1 = form.Bound<DBMemo>(QStringLiteral("DBMemo1"), QStringLiteral("Memo"), 368, 200, 257, 185, 23);
    ListBox1 = PlaceSearchList(this, 368, 200, 257, 185, 33, 16);

    OpenDialog1 = new OpenDialog(this);
    OpenDialog1->SetName(QStringLiteral("OpenDialog1"));

    // Button4 gets no handler here, since the constructor hands it to the scheme as the delete
    // button.
    Button1->OnClick = Handler(this, &TAdressen::Button1Click);
    Button2->OnClick = Handler(this, &TAdressen::Button2Click);
    Button3->OnClick = Handler(this, &TAdressen::Button3Click);
    Button5->OnClick = Handler(this, &TAdressen::Button5Click);
    Button6->OnClick = Handler(this, &TAdressen::Button6Click);
    Button7->OnClick = Handler(this, &TAdressen::Image1Click);
    Button8->OnClick = Handler(this, &TAdressen::Image2Click);
    Button9->OnClick = Handler(this, &TAdressen::Button9Click);
    Panel1->OnClick = Handler(this, &TAdressen::Panel1Click);
    Bild->OnClick = Handler(this, &TAdressen::BildClick);
}

// Builds the box in which objects are given to an address. It is made once and stays hidden until
// Button9Click fills and shows it.
void TAdressen::CreateChooser() {
    GroupBox2 = FormBuilder(this).Place<GroupBox>(QStringLiteral("GroupBox2"), QStringLiteral(" Bitte Objekte auswählen "),
                                                  8, 72, 385, 249, 34);
    GroupBox2->SetColor(Color());   // opaque over the fields it covers
    GroupBox2->Hide();

    const FormBuilder chooser(GroupBox2);
    const auto objectList = [&](const QString& name, int left, int tabOrder) {
        auto* list = chooser.Place<ListBox>(name, left, 42, 145, 122, tabOrder);
        // In a sorted list a new line can land on any row. Code that adds one must use the row
        // returned by Add to keep the key list in step.
        list->SetSorted(true);
        // The buttons ">" and "<" move all selected lines at once.
        list->SetMultiSelect(true);
        list->SetItemHeight(15);
        list->SetIntegralHeight(true);
        return list;
    };
    Label8 = chooser.Caption(QStringLiteral("Label8"), QStringLiteral("vorhandene Objekte:"), 8, 24);
    ListBox2 = objectList(QStringLiteral("ListBox2"), 8, 0);
    Label12 = chooser.Caption(QStringLiteral("Label12"), QStringLiteral("verwendete Objekte:"), 232, 24);
    ListBox3 = objectList(QStringLiteral("ListBox3"), 232, 5);

    Button12 = chooser.Place<Button>(QStringLiteral("Button12"), QStringLiteral(">"), 164, 48, 57, 23, 1);
    Button13 = chooser.Place<Button>(QStringLiteral("Button13"), QStringLiteral("<"), 164, 76, 57, 23, 2);
    Button14 = chooser.Place<Button>(QStringLiteral("Button14"), QStringLiteral(">>"), 164, 104, 57, 23, 3);
    Button15 = chooser.Place<Button>(QStringLiteral("Button15"), QStringLiteral("<<"), 164, 132, 57, 23, 4);
    Button11 = chooser.Place<Button>(QStringLiteral("Button11"), QStringLiteral("Abbruch"), 196, 186, 84, 23, 6);
    Button10 = chooser.Place<Button>(QStringLiteral("Button10"), QStringLiteral("OK"), 292, 186, 84, 23, 7);

    Button10->OnClick = Handler(this, &TAdressen::Button10Click);
    Button11->OnClick = Handler(this, &TAdressen::Button11Click);
    Button12->OnClick = Handler(this, &TAdressen::Button12Click);
    Button13->OnClick = Handler(this, &TAdressen::Button13Click);
    Button14->OnClick = Handler(this, &TAdressen::Button14Click);
    Button15->OnClick = Handler(this, &TAdressen::Button15Click);
}

// Fills the choice boxes, opens the three tables and puts the scheme into its starting state. The
// edit masks are set on the fields of Table1 once it is open, and scaling comes last.
void TAdressen::FormCreate(QObject*) {
    AutoNumberMode = false;
    scheme.ListMode = false;
    FillComboFromIni(QStringLiteral("ADR1"), *Art);
    FillComboFromIni(QStringLiteral("ADR2"), *Anrede);
    FillComboFromIni(QStringLiteral("ADR3"), *Zahlungsmodi);
    FillComboFromIni(QStringLiteral("ADR4"), *Liefermodi);
    FillComboFromIni(QStringLiteral("ADR5"), *Preisgruppe);
    OpenInDataFolder(Table1);
    OpenInDataFolder(Table2);
    OpenInDataFolder(Table3);
    scheme.KeyList.clear();
    scheme.EnterKeyEntry();
    // NumberIncomplete depends on this mask: a place not yet filled in shows as a blank in the
    // edit.
    Table1.FieldByName(KeyField)->SetEditMask(AddressNumberMask);
    Table1.FieldByName(QStringLiteral("PLZ"))->SetEditMask(PostalCodeMask);
    OpenDialog1->SetFilter(DocumentFilter);
    // Has to run before the loop below, which measures the font after scaling.
    ScaleForm(*this);
    // The chooser's lists are plain lists inside a container: ScaleForm leaves their item height,
    // but their lines take the height of the scaled font.
    for (ListBox* list : {ListBox2, ListBox3})
        list->SetItemHeight(std::max(list->ItemHeight(), QFontMetrics(list->font()).height()));
}

// Entry starts with the kind, because the first digit of an automatic number is derived from it.
void TAdressen::FormActivate(QObject*) {
    Art->SetFocus();
}

// Runs when one of the data fields is left. The scheme handles the exit first, then a new address
// gets its number if that is still incomplete. A complete number is left alone, even if the kind
// is changed later.
void TAdressen::DBExit(QObject* sender) {
    scheme.DBExit(sender);
    // An empty place of the masked key shows as a blank: the number is not complete yet.
    if (AutoNumberMode && NumberIncomplete()) NextAddressNumber();
}

// Puts the next free number for the chosen kind into the key edit and moves on to the salutation.
// If the kind is full, the edit stays as it is and the user gets a message.
void TAdressen::NextAddressNumber() {
    const QString number = NextFreeAddressNumber(Table3, KindDigit(Art->Text()));
    // Remembered so that Button2Click does not show the same message again when the exit from a
    // field has just shown it.
    NoRoomReported = number.isEmpty();
    if (number.isEmpty()) {
        ShowMessage(NoRoomLeftMessage);
        return;
    }
    // Set before the focus moves: an exit caused by the move then finds a complete number and does
    // not search again.
    Adressnr->SetText(number);
    Anrede->SetFocus();
}

// True while a place of the mask is open, as in "7001 " with only four digits entered.
bool TAdressen::NumberIncomplete() const {
    return Adressnr->Text().contains(QLatin1Char(' '));
}

// The number without the blanks that the mask leaves at its end, so "700  " gives "700". Both
// chooser handlers compare it with the owner stored in the objects, so they must get it in the
// same form.
QString TAdressen::AddressNumber() const {
    QString number = Adressnr->Text();
    while (number.endsWith(QLatin1Char(' '))) number.chop(1);
    return number;
}

void TAdressen::Button1Click(QObject*) {
    // Switched off first, so that a field exit during the abort cannot draw a new number.
    AutoNumberMode = false;
    scheme.Abort();
}

// Saves the address. In automatic mode an incomplete number is filled in first; if that fails, the
// handler returns with the entry still open and the mode still on, so the user can choose another
// kind.
void TAdressen::Button2Click(QObject*) {
    // With automatic numbers on, an address is stored with its number or not at all; the field
    // just left may have said already that its kind has no number left.
    if (AutoNumberMode && NumberIncomplete()) {
        // Clicking the button may already have run DBExit for the field just left. If that
        // reported a full kind, a second search would only repeat the message.
        if (!NoRoomReported) NextAddressNumber();
        // Cleared after one use, so the next click searches again.
        NoRoomReported = false;
        if (NumberIncomplete()) return;
    }
    AutoNumberMode = false;
    scheme.Save();
}

// Starts a new address: an empty record, a key edit that can be written, no long text from the
// record before, and the picture area brought up to date.
void TAdressen::Button3Click(QObject*) {
    Table1.Append();
    scheme.SetKeyEditWritable(true);
    scheme.ClearLongText();
    Art->SetFocus();
    scheme.ShowAttachment();
    // Set only after the focus has moved to Art. Otherwise leaving the previous field could
    // already draw a number, before the user has chosen a kind.
    AutoNumberMode = true;
    NoRoomReported = false;
}

void TAdressen::Button5Click(QObject*) {
    ChooseAttachment(Attachment);
}

void TAdressen::Button6Click(QObject*) {
    RemoveAttachment(Attachment);
}

void TAdressen::Image1Click(QObject*) {}

void TAdressen::Image2Click(QObject*) {}

void TAdressen::Panel1Click(QObject*) {
    StartAttachment(Attachment);
}

void TAdressen::BildClick(QObject*) {
    ShowPicture(Attachment);
}

// ---- the object chooser

void TAdressen::ClearChooser() {
    ListBox2->Clear();
    ListBox3->Clear();
    // Row i of a list and entry i of its key list belong together, so they are always emptied,
    // filled and shortened as pairs.
    AvailableKeys.clear();
    UsedKeys.clear();
}

// Sorts the objects into available and used ones and shows the chooser. It does nothing unless the
// address is being edited or added, since the choice ends up in that record.
void TAdressen::Button9Click(QObject*) {
    const DataSetState state = Table1.State();
    if (state != DataSetState::Edit && state != DataSetState::Insert) return;
    ClearChooser();
    const QStringList listed = DBMemo2->Lines().ToStringList();
    const QString address = AddressNumber();
    Field* number = Table2.FieldByName(QStringLiteral("Artnr"));
    Field* description = Table2.FieldByName(QStringLiteral("Bez1"));
    Field* owner = Table2.FieldByName(QStringLiteral("Adressnr"));
    for (Table2.First(); !Table2.Eof(); Table2.Next()) {
        const QString n = number->AsString();
        // Both sides must agree: the address lists the object and the object names the address as
        // its owner. An object that is still listed here but has since gone to 10002 appears as
        // available.
        const bool used = listed.contains(n) && owner->AsString() == address;
        ListBox& list = used ? *ListBox3 : *ListBox2;
        QStringList& keys = used ? UsedKeys : AvailableKeys;
        // Add returns the row at which the sorted list placed the line, and the key goes to the
        // same place. If A1 and C3 are there, B2 lands on row 1 and its key is inserted at 1.
        keys.insert(list.Items().Add(n + QStringLiteral("  ") + description->AsString()), n);
        if (list.Items().Count() > ChooserLineCap) break;
    }
    // Opened again while shown, the chooser keeps where the focus goes back to.
    if (!GroupBox2->Visible()) ChooserCaller = ActiveControl() ? ActiveControl()->Widget() : nullptr;
    GroupBox2->Show();
    GroupBox2->BringToFront();
}

void TAdressen::HideChooser() {
    GroupBox2->Hide();
    // The focus goes back to where it was, or it would stay with the hidden chooser.
    if (Control* caller = Control::Of(ChooserCaller.data()); caller && caller->CanFocus()) caller->SetFocus();
}

// Moves lines together with their keys from one list to the other, either the selected ones or
// all. Only the lists change; the tables are untouched until Button10Click.
void TAdressen::MoveObjects(ListBox& from, QStringList& fromKeys, ListBox& to, QStringList& toKeys, bool selectedOnly) {
    // Runs from the bottom up, because a deletion shifts the rows below it. With rows 1 and 3
    // selected, row 3 goes first and row 1 is still row 1.
    for (int i = from.Items().Count() - 1; i >= 0; --i) {
        if (selectedOnly && !from.Selected(i)) continue;
        // Line and key are fetched before the row is deleted, as they cannot be read from it
        // afterwards.
        const QString line = from.Items().Get(i);
        const QString key = fromKeys.takeAt(i);
        from.Items().Delete(i);
        toKeys.insert(to.Items().Add(line), key);
    }
}

void TAdressen::Button12Click(QObject*) {
    MoveObjects(*ListBox2, AvailableKeys, *ListBox3, UsedKeys, true);
}

void TAdressen::Button13Click(QObject*) {
    MoveObjects(*ListBox3, UsedKeys, *ListBox2, AvailableKeys, true);
}

void TAdressen::Button14Click(QObject*) {
    MoveObjects(*ListBox2, AvailableKeys, *ListBox3, UsedKeys, false);
}

void TAdressen::Button15Click(QObject*) {
    MoveObjects(*ListBox3, UsedKeys, *ListBox2, AvailableKeys, false);
}

// Carries out the choice on both sides: the used objects are listed in the address and get it as
// owner, and objects taken away from it lose their owner. Both lists are used up on the way, so
// they are empty when the chooser closes.
void TAdressen::Button10Click(QObject*) {
    // The chooser belongs to the address being edited; once that has been saved or cancelled there
    // is no address left to give the objects to.
    const DataSetState state = Table1.State();
    if (state != DataSetState::Edit && state != DataSetState::Insert) {
        Button11Click(nullptr);
        return;
    }
    const QString address = AddressNumber();
    Field* owner = Table2.FieldByName(QStringLiteral("Adressnr"));
    // The memo is part of the address being edited: saved with it, dropped by "A&bbruch".
    Field* objects = Table1.FieldByName(QStringLiteral("Objekte"));
    QStringList memo;
    // Emptied first, so that the field ends up empty when no object is left in the used list.
    objects->SetAsString(QString());
    while (ListBox3->Items().Count() > 0) {
        // Taking the first key and deleting row 0 keeps both lists in step while they shrink.
        const QString n = UsedKeys.takeFirst();
        ListBox3->Items().Delete(0);
        // An object deleted in the meantime is no longer listed for the address.
        if (!Table2.FindKey({n})) continue;
        memo.append(n);
        // Written anew with each object found: after 12 and 15 the field holds these two numbers
        // on separate lines.
        objects->SetAsString(memo.join(LineBreak));
        Table2.Edit();
        // The field belongs to Table2 and refers to the record that FindKey has just found, so the
        // key search must come before it.
        owner->SetAsString(address);
        Table2.Post();
    }
    while (ListBox2->Items().Count() > 0) {
        const QString n = AvailableKeys.takeFirst();
        ListBox2->Items().Delete(0);
        // FindKey has to stand first, because it moves to the object whose owner is then compared.
        // Objects without an owner or with another one are passed over, so only those of this
        // address are released.
        if (!Table2.FindKey({n}) || owner->AsString() != address) continue;
        Table2.Edit();
        owner->SetAsString(QString());
        Table2.Post();
    }
    HideChooser();
}

// Closes the chooser and drops both lists without writing to a table. Button10Click also ends here
// when the address is no longer being edited.
void TAdressen::Button11Click(QObject*) {
    HideChooser();
    ClearChooser();
}
