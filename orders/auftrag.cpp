/*
 * Lets the user find, enter, change, print and store orders in one window with a header, a
 * scrolling grid and a search list. Orders begin in Button2Click or are fetched through LookUp and
 * TakeLookup; Button7Click opens a fetched one for change. Confirm stores header and positions in
 * one transaction, AbandonOrder drops them. PositionList holds the positions and the grid shows a
 * stretch of it: TopPosition is the position in row 1, CurrentRow the row worked on, and
 * PositionCount must equal the list's length. Typed quantities and discounts reach the list
 * through ComputeRow. EntryMode, ChangeMode and ListMode steer keys, buttons and focus.
 */
#include "orders/auftrag.h"

#include "frame/globals.h"
#include "frame/recordwindow.h"
#include "frame/scaleform.h"
#include "formats/orderfile.h"
#include "platform/core/clock.h"
#include "platform/core/convert.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/ui/builder.h"
#include "platform/ui/ui.h"
#include "printing/listprinting.h"

#include <QDateTime>
#include <QScopeGuard>
#include <algorithm>

using namespace platform;

namespace {

const QString WindowFont = QStringLiteral("Times New Roman");
const QString ListFont = QStringLiteral("Courier");
const QString NewOrderCaption = QStringLiteral("&Neuer Auftrag");
const QString ConfirmCaption = QStringLiteral("Auftrag bestätigen");
const QString CollectiveInvoiceCaption = QStringLiteral("&Sammelrechnung");
const QString CancelOrderCaption = QStringLiteral("Auftrag annulieren");
// Unit texts are cut to this length both when positions are loaded and when an article is taken,
// so a position never carries a longer one into the tables.
constexpr int UnitLength = 10;

// Columns count from 1, like the rows; Cell(r, c) takes these numbers while the arrays in
// CreateControls count from 0, hence the c - 1 there.
enum Column { ArtNr = 1, Bezeichnung = 2, Menge = 3, Eht = 4, Rabatt = 5, Einzel = 6, Gesamt = 7 };
// LookUp puts one of these into LookupKind, and it stays in force while the search list is open.
// It decides which table and key list the list lines belong to and what Return and Escape do
// there.
enum LookupKinds { CustomerByNumber = 1, CustomerByName = 2, OrderByNumber = 5, ArticleByNumber = 6, ArticleByText = 7 };

// Six characters long. NextOrderNumber relies on that length when it splits a stored number into
// day and counter.
QString DayStamp() { return FormatDateTime(QStringLiteral("yymmdd"), platform::Now()); }

// Two fixed decimals. Confirm reads the order total back from a text made here, so the stored
// total carries the same rounding as the one on screen.
QString Money(long double value) { return FloatToStrF(value, FloatFormat::Fixed, 10, 2); }

// An empty number field counts as 0.
long double NumberOf(const QString& text) { return StrToFloat(text.isEmpty() ? QStringLiteral("0") : text); }

} // namespace

TAuftrag::TAuftrag(QWidget* owner) : Form(owner, FormStyle::MDIChild) {
    SetName(QStringLiteral("Auftrag"));
    SetCaption(QStringLiteral("Auftrag"));
    SetClientSize(624, 432);
    SetFont(MakeFont(WindowFont, 12, fsBold));

    Table1.SetTableName(QStringLiteral("AUFTRAG.DB"));
    Table2.SetTableName(QStringLiteral("POS.DB"));
    Table3.SetTableName(QStringLiteral("ADRESSEN.DB"));
    Table4.SetTableName(QStringLiteral("ARTIKEL.DB"));
    Table5.SetTableName(QStringLiteral("DRUCKEN.DB"));
    DataSource1.SetDataSet(&Table1);
    DataSource2.SetDataSet(&Table2);
    DataSource3.SetDataSet(&Table3);
    DataSource4.SetDataSet(&Table4);
    // Typing in a bound field must not switch a table to editing by itself. Table1 leaves its
    // state only where the code asks for it, in TakeLookup for a new order and in Confirm for a
    // changed one.
    for (DataSource* source : {&DataSource1, &DataSource2, &DataSource3, &DataSource4}) source->AutoEdit = false;

    CreateControls();

    OnCreate = Handler(this, &TAuftrag::FormCreate);
    OnClose = Handler(this, &TAuftrag::FormClose);
    // Comes last because FormCreate disables buttons, hides boxes and opens the tables, which need
    // the controls and table names set up above.
    RunCreate();
}

TAuftrag::~TAuftrag() = default;

void TAuftrag::CreateControls() {
    const FormBuilder form(this, DataSource1);

    // The order header across the top.
    form.Caption(QStringLiteral("Auftr.-Nr."), 8, 11);
    DBEdit4 = form.Bound<DBEdit>(QStringLiteral("DBEdit4"), QStringLiteral("AUFTRNR"), 84, 8, 100, 21, 0);
    form.Caption(QStringLiteral("Kunden-Nr."), 196, 11);
    DBEdit1 = form.Bound<DBEdit>(QStringLiteral("DBEdit1"), QStringLiteral("KDNR"), 276, 8, 64, 21, 1);
    form.Caption(QStringLiteral("Name"), 352, 11);
    DBEdit2 = form.Bound<DBEdit>(QStringLiteral("DBEdit2"), QStringLiteral("KDNAME"), 396, 8, 220, 21, 2);

    // The grid of six positions; the search list lies over its right part.
    GroupBox1 = form.Place<GroupBox>(QStringLiteral("GroupBox1"), QStringLiteral("Position"), 8, 34, 608, 216);
    const FormBuilder box(GroupBox1);
    const std::array<int, GridColumns> lefts{8, 96, 300, 364, 420, 464, 540};
    const std::array<int, GridColumns> widths{84, 200, 60, 52, 40, 72, 60};
    const std::array<const char*, GridColumns> captions{"Art-Nr", "Bezeichnung", "Menge", "Eht", "%", "Einzel", "Gesamt"};
    for (int c = 1; c <= GridColumns; ++c)
        box.Place<Label>(QStringLiteral("Label%1").arg(9 + c), QString::fromUtf8(captions[c - 1]), lefts[c - 1], 18,
                         widths[c - 1], 16);
    for (int r = 1; r <= GridRows; ++r) {
        for (int c = 1; c <= GridColumns; ++c) {
            // The names run on row by row from Edit8, and the tab order follows them from 0. With
            // seven columns, row 2, column 3 gives 8 + 7 + 2 = 17, so Edit17 with tab position 9.
            const int number = 8 + GridColumns * (r - 1) + (c - 1);
            Edit* cell = box.Place<Edit>(QStringLiteral("Edit%1").arg(number), lefts[c - 1], 36 + 29 * (r - 1),
                                         widths[c - 1], 25, number - 8);
            // The grid starts locked. OpenGridForEntry unlocks the article, text, quantity and
            // discount columns for an entry; unit, unit price and line total stay locked then too,
            // since they come from the article or from ComputeRow.
            cell->SetReadOnly(true);
            if (c >= Menge && c != Eht) cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cell->OnEnter = Handler(this, &TAuftrag::DBEnter);
            cell->OnExit = Handler(this, &TAuftrag::DBExit);
            cell->OnKeyDown = Handler(this, &TAuftrag::DBKeyDown);
            cell->OnKeyUp = Handler(this, &TAuftrag::DBKeyUp);
            grid_[r - 1][c - 1] = cell;
        }
    }

    // The totals under the grid's last columns, the buttons beside them.
    form.Caption(QStringLiteral("Gesamtpreis"), 380, 259);
    DBEdit3 = form.Bound<DBEdit>(QStringLiteral("DBEdit3"), QStringLiteral("GESPREIS"), 472, 256, 144, 21, 4);
    DBEdit3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form.Caption(QStringLiteral("Marge"), 380, 283);
    DBEdit10 = form.Bound<DBEdit>(QStringLiteral("DBEdit10"), QStringLiteral("MARGE"), 472, 280, 144, 21, 5);
    DBEdit10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Button2 = form.Place<Button>(QStringLiteral("Button2"), NewOrderCaption, 8, 256, 176, 23, 6);
    Button3 = form.Place<Button>(QStringLiteral("Button3"), CollectiveInvoiceCaption, 188, 256, 176, 23, 7);
    Button7 = form.Place<Button>(QStringLiteral("Button7"), QStringLiteral("Än&dern"), 8, 282, 86, 23, 8);
    Button6 = form.Place<Button>(QStringLiteral("Button6"), QStringLiteral("Ausdruck"), 98, 282, 86, 23, 9);
    Button4 = form.Place<Button>(QStringLiteral("Button4"), QStringLiteral("Löschen"), 188, 282, 86, 23, 10);
    Button5 = form.Place<Button>(QStringLiteral("Button5"), QStringLiteral("Ablage"), 278, 282, 86, 23, 11);

    // The customer of the look-up, the empty article box and the picture box below.
    GroupBox3 = form.Place<GroupBox>(QStringLiteral("GroupBox3"), QStringLiteral("Kundeninformationen"), 8, 310, 356, 118);
    const FormBuilder customer(GroupBox3, DataSource3);
    DBEdit5 = customer.Bound<DBEdit>(QStringLiteral("DBEdit5"), QStringLiteral("Name1"), 8, 20, 340, 21, 0);
    DBEdit6 = customer.Bound<DBEdit>(QStringLiteral("DBEdit6"), QStringLiteral("Name2"), 8, 43, 340, 21, 1);
    DBEdit7 = customer.Bound<DBEdit>(QStringLiteral("DBEdit7"), QStringLiteral("Strasse"), 8, 66, 340, 21, 2);
    DBEdit8 = customer.Bound<DBEdit>(QStringLiteral("DBEdit8"), QStringLiteral("PLZ"), 8, 89, 64, 21, 3);
    DBEdit9 = customer.Bound<DBEdit>(QStringLiteral("DBEdit9"), QStringLiteral("Ort"), 76, 89, 140, 21, 4);
    Button1 = customer.Place<Button>(QStringLiteral("Button1"), QStringLiteral("Zusatzinformationnen"), 220, 89, 128, 21, 5);
    GroupBox4 = form.Place<GroupBox>(QStringLiteral("GroupBox4"), QStringLiteral("Artikelinformationen"), 372, 310, 244, 118);
    GroupBox2 = form.Place<GroupBox>(QStringLiteral("GroupBox2"), QString(), 372, 310, 244, 118);
    // Shares its rectangle with GroupBox4, so it goes behind: GroupBox4 covers it when shown and
    // uncovers it when hidden.
    GroupBox2->SendToBack();
    Image1 = FormBuilder(GroupBox2).Place<Image>(QStringLiteral("Image1"), 8, 16, 228, 94);

    ListBox1 = form.Place<ListBox>(QStringLiteral("ListBox1"), 312, 56, 297, 194, 12);
    // A fixed-pitch font, because FillList lines up its two columns with blanks.
    ListBox1->SetFont(MakeFont(ListFont, 13));
    ListBox1->SetItemHeight(16);
    ListBox1->SetIntegralHeight(true);
    ListBox1->Hide();
    ListBox1->OnCurrentLine = Handler(this, &TAuftrag::ListBox1CurrentLine);
    ListBox1->OnKeyDown = Handler(this, &TAuftrag::ListBox1KeyDown);
    ListBox1->OnDblClick = Handler(this, &TAuftrag::ListBox1DblClick);
    // The exit handler keeps the focus in the list while ListMode is set, so code that closes the
    // list has to clear ListMode before it moves the focus.
    ListBox1->OnExit = Handler(this, &TAuftrag::ListBox1Exit);

    // These fields share the grid's key and focus handlers. RowOf returns 0 for them, which is how
    // the handlers tell header from grid.
    for (DBEdit* field : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit10, DBEdit5, DBEdit6}) {
        field->OnKeyDown = Handler(this, &TAuftrag::DBKeyDown);
        field->OnEnter = Handler(this, &TAuftrag::DBEnter);
        field->OnExit = Handler(this, &TAuftrag::DBExit);
    }
    Button2->OnClick = Handler(this, &TAuftrag::Button2Click);
    Button3->OnClick = Handler(this, &TAuftrag::Button3Click);
    Button6->OnClick = Handler(this, &TAuftrag::Button6Click);
    Button7->OnClick = Handler(this, &TAuftrag::Button7Click);
}

void TAuftrag::FormCreate(QObject*) {
    ScaleForm(*this);
    Button7->SetEnabled(false);
    Button6->SetEnabled(false);
    EntryMode = false;
    ChangeMode = false;
    for (Table* table : {&Table1, &Table2, &Table3, &Table4, &Table5}) OpenInDataFolder(*table);
    KeyList.clear();
    ArticleKeyList.clear();
    // Table5 is left out: it is filled for printing and never searched by key here.
    for (Table* table : {&Table4, &Table3, &Table2, &Table1}) table->SetKey();
    GroupBox3->Hide();
    GroupBox4->Hide();
    TopPosition = 1;
    CurrentRow = 1;
    PositionCount = 0;
    ListMode = false;
}

void TAuftrag::FormClose(QObject*, CloseAction& action) {
    KeyList.clear();
    ArticleKeyList.clear();
    // Closing destroys the window instead of just hiding or minimising it.
    action = CloseAction::Free;
}

// Order data, numbering and saving

QString TAuftrag::NextOrderNumber() {
    const QString line = ReadLastOrderNumber(DataFolder);
    const QString today = DayStamp();
    QString counter = QStringLiteral("00");
    // Counting goes on only if the stored number carries today's stamp; otherwise, or with a line
    // that is too short, the day starts at 00. A stored counter of 07 gives 08, 09 gives 10, and
    // 99 gives 100, which makes the number one character longer.
    if (line.size() >= 6 && line.left(6) == today) {
        const int next = StrToInt(line.mid(6)) + 1;
        counter = next < 10 ? QStringLiteral("0%1").arg(next) : QString::number(next);
    }
    // Kept in the member for TakeLookup, which writes it into the new record, and for Confirm,
    // which saves it to the file after the order is stored. Until then the number is not used up,
    // so an abandoned order frees it again.
    LastOrderNumber = today + counter;
    return LastOrderNumber;
}

// The key of a position is the order number in DBEdit4 plus a three-digit running number, so
// DBEdit4 must already show the right order. With order "AB" and LastPositionNumber 6 the new key
// is "AB007". The entry goes to the end of the list and stays without an article until TakeArticle
// fills it.
void TAuftrag::AppendPosition() {
    ++LastPositionNumber;
    TPosition position;
    position.POS = DBEdit4->Text() + QString::number(LastPositionNumber).rightJustified(3, u'0');
    PositionList.push_back(position);
    ++PositionCount;
}

// Rebuilds the list from the positions whose order number equals that of Table1's current record,
// so Table1 must stand on the wanted order first. For a new order whose number has no positions
// yet, this simply leaves an empty list and a numbering that starts over.
void TAuftrag::LoadPositions() {
    TopPosition = 1;
    PositionList.clear();
    PositionCount = 0;
    ClearGrid();
    LastPositionNumber = 0;
    const QString order = Table1.FieldByName(QStringLiteral("AUFTRNR"))->AsString();
    Table2.DisableControls();
    // The guard switches the bound controls on again even if a conversion in the loop throws.
    const auto enable = qScopeGuard([this] { Table2.EnableControls(); });
    for (Table2.First(); !Table2.Eof(); Table2.Next()) {
        if (Table2.FieldByName(QStringLiteral("AUFTRNR"))->AsString() != order) continue;
        TPosition position;
        position.POS = Table2.FieldByName(QStringLiteral("POS"))->AsString();
        position.ARTNR = Table2.FieldByName(QStringLiteral("ARTNR"))->AsString();
        position.BEZ1 = Table2.FieldByName(QStringLiteral("BEZ1"))->AsString();
        position.BEZ2 = Table2.FieldByName(QStringLiteral("BEZ2"))->AsString();
        position.EHT = Table2.FieldByName(QStringLiteral("EHT"))->AsString().left(UnitLength);
        position.MENGE = StrToFloat(Table2.FieldByName(QStringLiteral("MENGE"))->AsString());
        position.RABATT = StrToFloat(Table2.FieldByName(QStringLiteral("RABATT"))->AsString());
        position.EINZELPREIS = StrToFloat(Table2.FieldByName(QStringLiteral("EINZELPREIS"))->AsString());
        position.GESPREIS = StrToFloat(Table2.FieldByName(QStringLiteral("GESPREIS"))->AsString());
        // Keeps the highest running number in use, so positions added later get fresh keys even if
        // there are gaps. For order "AB" the key "AB007" yields 7 and the next one becomes
        // "AB008".
        LastPositionNumber = std::max(LastPositionNumber, StrToInt(position.POS.mid(order.size())));
        PositionList.push_back(position);
        ++PositionCount;
    }
    for (int r = 1; r <= std::min(PositionCount, GridRows); ++r) ShowRow(r);
    CurrentRow = 1;
}

// Brings window and lists back to the state before an order. ChangeMode and the locks on the grid
// cells are left to the callers: Confirm and AbandonOrder follow it with CloseGridForEntry.
void TAuftrag::ResetOrder() {
    PositionList.clear();
    RemovedPositions.clear();
    ClearGrid();
    TopPosition = 1;
    CurrentRow = 1;
    PositionCount = 0;
    Button2->SetCaption(NewOrderCaption);
    Button3->SetCaption(CollectiveInvoiceCaption);
    // Cleared before the focus moves at the end, so that DBEnter sees no entry running.
    EntryMode = false;
    KeyEntryOnAll();
    GroupBox3->Hide();
    GroupBox4->Hide();
    SetHeaderReadOnly(false);
    DBEdit4->SetFocus();
}

// Puts the four searchable tables into the state in which they wait for a key. DBKeyDown tests
// Table1 and Table2 for this state to decide whether Escape closes the window.
void TAuftrag::KeyEntryOnAll() {
    for (Table* table : {&Table1, &Table2, &Table3, &Table4}) table->SetKey();
}

void TAuftrag::SetHeaderReadOnly(bool readOnly) {
    for (DBEdit* field : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit10}) field->SetReadOnly(readOnly);
}

// One button with two jobs, matching its caption: it confirms while an entry runs and otherwise
// starts a new order. Starting one creates no record; Table1 gets its new record only when
// TakeLookup accepts a customer.
void TAuftrag::Button2Click(QObject*) {
    if (EntryMode) {
        Confirm();
        return;
    }
    Button7->SetEnabled(false);
    KeyEntryOnAll();
    // The positions of an order shown before belong to that order, not to the new one.
    PositionList.clear();
    RemovedPositions.clear();
    PositionCount = 0;
    TopPosition = 1;
    CurrentRow = 1;
    ClearGrid();
    DBEdit4->SetText(NextOrderNumber());
    DBEdit1->SetFocus();
    EntryMode = true;
    ChangeMode = false;
    OpenGridForEntry();
    LastPositionNumber = 0;
}

// The header, the positions and the removals are stored together or not at all: a failure leaves
// the tables as they were and the order in the window as typed, to be corrected and confirmed again.
void TAuftrag::Confirm() {
    // A new order counts as started once TakeLookup has appended its record, which leaves Table1
    // in the insert state. A change always counts, as its header already exists.
    const bool headerStarted = ChangeMode || Table1.State() == DataSetState::Insert;
    if (!headerStarted) {
        // Without a customer there is no order yet: nothing is stored and the number stays free.
        AbandonOrder();
        return;
    }
    // Number, customer and name are read before anything is written, because the failure branch
    // cancels the new record and then has to build it again from these copies.
    const QString orderNumber = DBEdit4->Text();
    const QString customer = Table1.FieldByName(QStringLiteral("KDNR"))->AsString();
    const QString customerName = Table1.FieldByName(QStringLiteral("KDNAME"))->AsString();
    const long double total = NumberOf(DBEdit3->Text());
    Database& database = Database::ForFolder(DataFolder);
    database.StartTransaction();
    try {
        if (ChangeMode) Table1.Edit();
        Table1.FieldByName(QStringLiteral("DATUM"))->SetAsString(DayStamp());
        Table1.FieldByName(QStringLiteral("GESPREIS"))->SetAsFloat(total);
        Table1.Post();
        // ChangeMode lets StorePosition overwrite existing records; for a new order each position
        // that has an article is appended.
        for (const TPosition& position : PositionList) StorePosition(position, ChangeMode);
        // Removed positions may include some that were added and deleted within the same entry and
        // never stored; FindKey fails for those and they are passed over.
        for (const TPosition& position : RemovedPositions)
            if (Table2.FindKey({position.POS})) Table2.Delete();
        database.Commit();
    } catch (...) {
        // Unposted records are cancelled before the rollback, so neither table still holds a
        // half-written one when the transaction is undone.
        if (Table2.State() == DataSetState::Edit || Table2.State() == DataSetState::Insert) Table2.Cancel();
        if (Table1.State() == DataSetState::Edit || Table1.State() == DataSetState::Insert) Table1.Cancel();
        database.Rollback();
        // Cancelling lost the new header, so a fresh record is appended and filled again. That
        // also returns Table1 to the insert state, without which the next confirmation would take
        // the order for one not yet started.
        if (!ChangeMode) {
            Table1.Append();
            Table1.FieldByName(QStringLiteral("AUFTRNR"))->SetAsString(orderNumber);
            Table1.FieldByName(QStringLiteral("KDNR"))->SetAsString(customer);
            Table1.FieldByName(QStringLiteral("KDNAME"))->SetAsString(customerName);
        } else {
            Table1.FindKey({orderNumber});
        }
        // With EntryMode still on, ShowRow recomputes each filled row and thereby writes the order
        // total back into DBEdit3, which the new or reloaded header record does not supply.
        for (int r = 1; r <= GridRows; ++r) ShowRow(r);
        // Passed on so that the caller learns of the failure; the reset below is skipped and the
        // entry goes on.
        throw;
    }
    // Noted before ChangeMode is cleared, as it decides below whether the number file moves on.
    const bool newOrder = !ChangeMode;
    ResetOrder();
    CloseGridForEntry();
    ChangeMode = false;
    Button6->SetEnabled(false);
    // Written only after the commit, and only for new orders: changing an old order must not set
    // the last number back.
    if (newOrder) WriteLastOrderNumber(DataFolder, LastOrderNumber);
}

// Positions without an article are placeholder rows and are not stored. In a change, a key found
// in Table2 is edited in place, while one added during the change is not found and gets appended.
void TAuftrag::StorePosition(const TPosition& position, bool changed) {
    if (position.ARTNR.isEmpty()) return;
    const bool found = Table2.FindKey({position.POS});
    if (changed && found)
        Table2.Edit();
    else
        Table2.Append();
    WritePositionFields(Table2, position);
    Table2.Post();
}

// Serves both the positions table and the print table, so a field added here must exist in both.
// The caller puts the table into insert or edit state and posts. The order number comes from
// DBEdit4, which therefore must not be reset before the last position is written.
void TAuftrag::WritePositionFields(Table& table, const TPosition& position) {
    table.FieldByName(QStringLiteral("AUFTRNR"))->SetAsString(DBEdit4->Text());
    table.FieldByName(QStringLiteral("POS"))->SetAsString(position.POS);
    table.FieldByName(QStringLiteral("ARTNR"))->SetAsString(position.ARTNR);
    table.FieldByName(QStringLiteral("BEZ1"))->SetAsString(position.BEZ1);
    table.FieldByName(QStringLiteral("BEZ2"))->SetAsString(position.BEZ2);
    table.FieldByName(QStringLiteral("Menge"))->SetAsFloat(position.MENGE);
    table.FieldByName(QStringLiteral("EHT"))->SetAsString(position.EHT);
    table.FieldByName(QStringLiteral("RABATT"))->SetAsFloat(position.RABATT);
    table.FieldByName(QStringLiteral("EINZELPREIS"))->SetAsFloat(position.EINZELPREIS);
    table.FieldByName(QStringLiteral("GESPREIS"))->SetAsFloat(position.GESPREIS);
}

void TAuftrag::AbandonOrder() {
    Button6->SetEnabled(false);
    // Abandoning ends a change as well as a new order. Nothing has been posted up to here, because
    // both kinds of entry write to the tables only in Confirm; cancelling drops the open header
    // record.
    ChangeMode = false;
    Table1.Cancel();
    Table2.Cancel();
    ResetOrder();
    CloseGridForEntry();
}

void TAuftrag::Button3Click(QObject*) {
    if (EntryMode) AbandonOrder();
}

// Works on the order that TakeLookup loaded, whose LastPositionNumber makes added positions
// continue its numbering. The modes are set before the focus moves, because DBEnter then has to
// act as in an entry, for instance by adding a first position to an order that has none.
void TAuftrag::Button7Click(QObject*) {
    Button7->SetEnabled(false);
    EntryMode = true;
    ChangeMode = true;
    OpenGridForEntry();
    Cell(1, ArtNr)->SetFocus();
}

void TAuftrag::Button6Click(QObject*) {
    // Delete makes the following record current, so the loop has no Next; with one, every second
    // record would be left over from the last print.
    for (Table5.First(); !Table5.Eof();) Table5.Delete();
    // Prints from the list in memory, not from the stored positions, so changes not yet confirmed
    // appear on paper too.
    for (const TPosition& position : PositionList) {
        if (position.ARTNR.isEmpty()) continue;
        Table5.Append();
        WritePositionFields(Table5, position);
        Table5.Post();
    }
    PrintFromOrder = true;
    // The flag is global, so it is taken back even if PrintList throws; otherwise a later print
    // would still count as coming from an order.
    const auto done = qScopeGuard([] { PrintFromOrder = false; });
    PrintList();
}

// The grid

bool TAuftrag::HasPosition(int r) const { return TopPosition + r - 1 <= PositionCount; }

// Valid only if HasPosition(r) holds. Row and TopPosition both count from 1, hence the 2: with
// TopPosition 3, row 2 is three steps from the beginning, the fourth position.
TAuftrag::PositionIt TAuftrag::PositionOfRow(int r) {
    return std::next(PositionList.begin(), TopPosition + r - 2);
}

void TAuftrag::ShowRow(int r) {
    if (r < 1 || r > GridRows || !HasPosition(r)) return;
    const TPosition& position = *PositionOfRow(r);
    Cell(r, ArtNr)->SetText(position.ARTNR);
    Cell(r, Bezeichnung)->SetText(position.BEZ1);
    Cell(r, Menge)->SetText(FloatToStr(position.MENGE));
    Cell(r, Eht)->SetText(position.EHT);
    Cell(r, Rabatt)->SetText(FloatToStr(position.RABATT));
    Cell(r, Einzel)->SetText(Money(position.EINZELPREIS));
    Cell(r, Gesamt)->SetText(Money(position.GESPREIS));
    // During an entry the row is recomputed from the texts just set, which also refreshes the
    // order total. Outside an entry the stored line totals are shown untouched.
    if (EntryMode) ComputeRow(r);
}

void TAuftrag::ClearRow(int r) {
    for (int c = 1; c <= GridColumns; ++c) Cell(r, c)->Clear();
}

void TAuftrag::ClearGrid() {
    for (int r = 1; r <= GridRows; ++r) ClearRow(r);
}

// Redraws from row r down after the list has shifted; rows past the last position are blanked so
// they don't keep old texts.
void TAuftrag::ShowRowsFrom(int r) {
    for (int row = r; row <= GridRows; ++row) {
        if (HasPosition(row))
            ShowRow(row);
        else
            ClearRow(row);
    }
}

// Moves the view one position on while CurrentRow stays, so the same row then stands for the next
// position. That may lie past the end, and the row stays blank. With six positions, going from
// TopPosition 1 to 2 leaves row 6 free for a seventh.
void TAuftrag::ScrollDown() {
    ClearGrid();
    ++TopPosition;
    const int last = CurrentRow + TopPosition - 1 > PositionCount ? GridRows - 1 : GridRows;
    for (int r = 1; r <= last; ++r) ShowRow(r);
}

// The caller makes sure that TopPosition is above 1; a lower value would make PositionOfRow step
// in front of the list.
void TAuftrag::ScrollUp() {
    ClearGrid();
    --TopPosition;
    for (int r = 1; r <= GridRows; ++r) ShowRow(r);
}

// Returns 0 for a control outside the grid, which callers use as the test for a header field.
int TAuftrag::RowOf(const QObject* control) const {
    for (int r = 1; r <= GridRows; ++r)
        for (int c = 1; c <= GridColumns; ++c)
            if (Control::Of(control) == Cell(r, c)) return r;
    return 0;
}

int TAuftrag::ColumnOf(const QObject* control) const {
    for (int r = 1; r <= GridRows; ++r)
        for (int c = 1; c <= GridColumns; ++c)
            if (Control::Of(control) == Cell(r, c)) return c;
    return 0;
}

int TAuftrag::RowOfFocus() const {
    return ActiveControl() ? RowOf(ActiveControl()->Widget()) : 0;
}

int TAuftrag::ColumnOfFocus() const {
    return ActiveControl() ? ColumnOf(ActiveControl()->Widget()) : 0;
}

// Setting the focus can run DBEnter, which may change CurrentRow, append a position or move the
// focus again. Numbers outside the grid are ignored.
void TAuftrag::FocusCell(int r, int c) {
    if (r < 1 || r > GridRows || c < 1 || c > GridColumns) return;
    Cell(r, c)->SetFocus();
}

// The line total from the stored unit price and the typed quantity and discount, then the order
// total over every position, each step held at the precision the positions store.
void TAuftrag::ComputeRow(int r) {
    if (!HasPosition(r)) return;
    TPosition& position = *PositionOfRow(r);
    // A row without an article is held at zero whatever is typed in it, so it adds nothing to the
    // order total.
    if (position.ARTNR.isEmpty()) {
        position.MENGE = 0;
        position.RABATT = 0;
        position.EINZELPREIS = 0;
    } else {
        // Both texts are converted before either is stored, so a wrong one changes nothing.
        const long double quantity = NumberOf(Cell(r, Menge)->Text().trimmed());
        const long double discount = NumberOf(Cell(r, Rabatt)->Text().trimmed());
        position.MENGE = quantity;
        position.RABATT = discount;
    }
    // Example: quantity 3 at 12.50 gives 37.50; a discount of 10 leaves 37.50 * (1 - 10 / 100) =
    // 33.75.
    const long double amount = static_cast<long double>(position.MENGE) * static_cast<long double>(position.EINZELPREIS);
    position.GESPREIS = amount * (1.0L - static_cast<long double>(position.RABATT) * 1.0L / 100.0L);
    Cell(r, Gesamt)->SetText(Money(position.GESPREIS));
    Real48 total = 0;
    // Sums the whole list, including positions scrolled out of view.
    for (const TPosition& each : PositionList) total = static_cast<long double>(total) + static_cast<long double>(each.GESPREIS);
    DBEdit3->SetText(Money(total));
}

// Copies Table4's current article into row r and its position, so the caller must have found the
// article first. The quantity and discount cells are not cleared: the ComputeRow that follows in
// TakeLookup reads them again, and a quantity already typed then applies to the new article.
void TAuftrag::TakeArticle(int r) {
    const QString price = Table4.FieldByName(QStringLiteral("VKPREIS"))->AsString();
    Cell(r, ArtNr)->SetText(Table4.FieldByName(QStringLiteral("ARTNR"))->AsString());
    Cell(r, Bezeichnung)->SetText(Table4.FieldByName(QStringLiteral("BEZ1"))->AsString());
    Cell(r, Eht)->SetText(Table4.FieldByName(QStringLiteral("Einheit"))->AsString());
    Cell(r, Einzel)->SetText(price);
    // Entering the cell lets DBEnter append a missing position where the row allows it, so the
    // check for a position comes after this.
    FocusCell(r, Menge);
    if (!HasPosition(r)) return;
    TPosition& position = *PositionOfRow(r);
    position.ARTNR = Table4.FieldByName(QStringLiteral("ARTNR"))->AsString();
    position.BEZ1 = Table4.FieldByName(QStringLiteral("BEZ1"))->AsString();
    position.BEZ2 = Table4.FieldByName(QStringLiteral("BEZ2"))->AsString();
    position.EHT = Table4.FieldByName(QStringLiteral("Einheit"))->AsString().left(UnitLength);
    position.MENGE = 0;
    position.RABATT = 0;
    position.EINZELPREIS = NumberOf(price);
    position.GESPREIS = 0;
}

void TAuftrag::OpenGridForEntry() {
    Button2->SetCaption(ConfirmCaption);
    Button3->SetCaption(CancelOrderCaption);
    for (int r = 1; r <= GridRows; ++r)
        for (int c : {ArtNr, Bezeichnung, Menge, Rabatt}) Cell(r, c)->SetReadOnly(false);
}

void TAuftrag::CloseGridForEntry() {
    for (int r = 1; r <= GridRows; ++r)
        for (int c : {ArtNr, Bezeichnung, Menge, Rabatt}) Cell(r, c)->SetReadOnly(true);
}

void TAuftrag::DBEnter(QObject* sender) {
    if (Control* control = Control::Of(sender)) control->SetColor(ToTColor(QColor(FocusColor)));
    const int r = RowOf(sender);
    if (!EntryMode) {
        if (r != 0) CurrentRow = r;
        return;
    }
    if (r == 0) return;
    CurrentRow = r;
    // The position number that row r stands for. Entering the first free row adds a position, but
    // only if the row above has an article; otherwise the focus goes back to that unfinished row.
    const int p = TopPosition + r - 1;
    if (p == PositionCount + 1) {
        if (r == 1 || !Cell(r - 1, ArtNr)->Text().trimmed().isEmpty()) {
            AppendPosition();
            FocusCell(r, ArtNr);
        } else {
            FocusCell(r - 1, ArtNr);
        }
    } else if (r > 1 && p >= PositionCount + 1) {
        FocusCell(r - 1, ArtNr);
    }
}

void TAuftrag::DBExit(QObject* sender) {
    if (Control* control = Control::Of(sender)) control->SetColor(clWindow);
}

void TAuftrag::DBKeyDown(QObject* sender, Word& key, ShiftState) {
    const int r = RowOf(sender);
    const int c = ColumnOf(sender);
    switch (key) {
    case VK_NEXT:
        LookUp(sender);
        break;
    case VK_RETURN:
        // Return walks through a line: quantity, discount, then the article cell of the next row.
        // ComputeRow runs before the focus moves, so a text that is no number throws and the focus
        // stays in the faulty cell.
        if (EntryMode && r != 0 && c == Menge) {
            CurrentRow = r;
            ComputeRow(r);
            FocusCell(r, Rabatt);
        } else if (EntryMode && r != 0 && c == Rabatt) {
            CurrentRow = r;
            ComputeRow(r);
            if (r < GridRows) {
                FocusCell(r + 1, ArtNr);
            } else {
                ScrollDown();
                FocusCell(GridRows, ArtNr);
            }
        } else {
            SelectNext(Control::Of(sender), true, true);
        }
        break;
    case VK_ESCAPE:
        // KeyEntryOnAll leaves both tables in this state, and Escape then closes the window.
        // Otherwise it ends the entry or clears the order shown, which brings the tables back to
        // this state, so a further Escape closes.
        if (Table1.State() == DataSetState::SetKey && Table2.State() == DataSetState::SetKey) {
            Release();
        } else if (EntryMode) {
            AbandonOrder();
        } else {
            ResetOrder();
            Table1.SetKey();
            Table2.SetKey();
            Button6->SetEnabled(false);
            Button7->SetEnabled(false);
        }
        break;
    case VK_UP:
        // In the header the keys leave the grid alone.
        if (r == 0) break;
        if (CurrentRow > 1) {
            --CurrentRow;
            FocusCell(CurrentRow, c);
        } else if (TopPosition > 1) {
            ScrollUp();
        }
        break;
    case VK_DOWN: {
        if (r == 0) break;
        const int p = CurrentRow + TopPosition - 1;
        // Down goes on while positions follow. From the last position it goes one further only
        // during an entry, where DBEnter can then add a new one.
        if (!(p < PositionCount || (p == PositionCount && EntryMode))) break;
        if (CurrentRow < GridRows) {
            ++CurrentRow;
            FocusCell(CurrentRow, c);
        } else {
            // The view scrolls on only when the last row has an article. If the row is blank after
            // that, it is to be filled, so the focus goes to the article column instead of the old
            // one.
            const bool filled = !Cell(GridRows, ArtNr)->Text().isEmpty();
            if (filled) ScrollDown();
            FocusCell(GridRows, !Cell(GridRows, ArtNr)->Text().isEmpty() ? c : ArtNr);
        }
        break;
    }
    default:
        break;
    }
}

void TAuftrag::DBKeyUp(QObject* sender, Word& key, ShiftState shift) {
    if (!EntryMode || !shift.Contains(ssCtrl) || RowOf(sender) == 0) return;
    if (key == VK_DELETE) {
        if (!HasPosition(CurrentRow)) return;
        const PositionIt removed = PositionOfRow(CurrentRow);
        // The position is moved, not erased: Confirm needs its key to delete the stored record,
        // and nothing may vanish from the table before then.
        RemovedPositions.splice(RemovedPositions.begin(), PositionList, removed);
        --PositionCount;
        // The redraw has to precede ComputeRow, which takes quantity and discount from the cells.
        // Without it the position that moved up would receive the values of the deleted one.
        ShowRowsFrom(CurrentRow);
        // True when the current row no longer has a position. With TopPosition 1 and the third of
        // three positions deleted from row 3, 1 + 3 exceeds 2 + 1 and the focus goes up to row 2.
        if (TopPosition + CurrentRow > PositionCount + 1) {
            if (CurrentRow > 1) {
                --CurrentRow;
                FocusCell(CurrentRow, ColumnOfFocus());
            } else {
                // An entry keeps at least one position to type into. ComputeRow below then finds
                // it without an article and brings the order total to zero.
                if (PositionList.empty()) AppendPosition();
                FocusCell(1, ArtNr);
            }
        }
        ComputeRow(CurrentRow);
    } else if (key == VK_INSERT) {
        if (!HasPosition(CurrentRow)) return;
        const PositionIt before = PositionOfRow(CurrentRow);
        AppendPosition();
        // The new position is appended first to get its key and then moved in front of the current
        // one. The iterator taken before stays valid, as appending to a linked list doesn't
        // disturb its other elements.
        PositionList.splice(before, PositionList, std::prev(PositionList.end()));
        ShowRowsFrom(CurrentRow);
        ComputeRow(CurrentRow);
    }
}

// Look-ups

void TAuftrag::LookUp(QObject* sender) {
    const int r = RowOf(sender);
    const int c = ColumnOf(sender);
    // Search texts are upper-cased here and field values in FillList, so the comparison ignores
    // case.
    const auto textOf = [](const QString& text) { return AnsiUpperCase(text).trimmed(); };
    if (Control::Of(sender) == DBEdit1 || Control::Of(sender) == DBEdit2) {
        ListMode = true;
        Table3.SetKey();
        const bool byNumber = Control::Of(sender) == DBEdit1;
        LookupKind = byNumber ? CustomerByNumber : CustomerByName;
        SearchText = textOf((byNumber ? DBEdit1 : DBEdit2)->Text());
        FillCustomerList();
    } else if (Control::Of(sender) == DBEdit4) {
        // During an entry the order number is the new order's own.
        if (EntryMode) return;
        ListMode = true;
        // Read before SetKey, since DBEdit4 is bound to Table1 and the change of state can alter
        // what it shows.
        SearchText = textOf(DBEdit4->Text());
        Table1.SetKey();
        LookupKind = OrderByNumber;
        FillOrderList();
    } else if (EntryMode && r != 0 && (c == ArtNr || c == Bezeichnung)) {
        ListMode = true;
        LookupKind = c == ArtNr ? ArticleByNumber : ArticleByText;
        SearchText = textOf(Cell(r, c)->Text());
        // Remembers the target row: the focus is about to move to the list, and TakeLookup puts
        // the article into CurrentRow.
        CurrentRow = r;
        FillArticleList();
    } else {
        return;
    }
    if (ListBox1->Items().Count() > 0) {
        ListBox1->Show();
        ListBox1->BringToFront();
        // FillList has run its table to the end; marking the first line lets ListBox1CurrentLine
        // bring the table back to a record that matches the list.
        ListBox1->SetItemIndex(0);
        ListBox1->SetFocus();
        if (LookupKind == CustomerByNumber || LookupKind == CustomerByName)
            ShowInfoBoxes(true, false);
        else if (LookupKind == OrderByNumber)
            ShowInfoBoxes(false, false);
        else if (LookupKind == ArticleByNumber)
            ShowInfoBoxes(false, true);
    } else {
        MessageDlg(NoEntriesMessage, mtInformation, mbOK);
        // No order was found, so Table1 goes back from the end of the scan to waiting for a key.
        if (LookupKind == OrderByNumber) Table1.SetKey();
    }
}

void TAuftrag::ShowInfoBoxes(bool customer, bool article) {
    GroupBox3->SetVisible(customer);
    GroupBox4->SetVisible(article);
}

void TAuftrag::FillCustomerList() {
    FillList(Table3, KeyList, {LookupKind == CustomerByNumber ? QStringLiteral("ADRESSNR") : QStringLiteral("NAME1")},
             QStringLiteral("ADRESSNR"), QStringLiteral("NAME1"), LookupKind == CustomerByNumber);
}

void TAuftrag::FillOrderList() {
    FillList(Table1, KeyList, {QStringLiteral("AUFTRNR")}, QStringLiteral("AUFTRNR"), QStringLiteral("KDNAME"), true);
}

void TAuftrag::FillArticleList() {
    const QStringList fields = LookupKind == ArticleByNumber
                                   ? QStringList{QStringLiteral("ARTNR")}
                                   : QStringList{QStringLiteral("BEZ1"), QStringLiteral("BEZ2")};
    FillList(Table4, ArticleKeyList, fields, QStringLiteral("ARTNR"), QStringLiteral("BEZ1"),
             LookupKind == ArticleByNumber);
}

// padded: the key left-aligned in at least 5 places and a blank; else the key and two blanks.
void TAuftrag::FillList(Table& table, QStringList& keys, const QStringList& matchFields, const QString& keyField,
                        const QString& secondField, bool padded) {
    // Builds list lines and keys side by side: line i of the list belongs to keys[i], and
    // TakeLookup and ListBox1CurrentLine depend on that. An empty search text matches each record.
    SearchText = SearchText.trimmed();
    ListBox1->Clear();
    keys.clear();
    QList<Field*> match;
    for (const QString& name : matchFields) match.append(table.FieldByName(name));
    Field* key = table.FieldByName(keyField);
    Field* second = table.FieldByName(secondField);
    QStringList lines;
    table.DisableControls();
    const auto enable = qScopeGuard([&table] { table.EnableControls(); });
    for (table.First(); !table.Eof(); table.Next()) {
        // A record matches if one of the given fields contains the text anywhere, so an article
        // text is found in BEZ1 as well as BEZ2.
        const bool matches = SearchText.isEmpty() || std::any_of(match.begin(), match.end(), [this](Field* field) {
                                 return AnsiUpperCase(field->AsString()).contains(SearchText);
                             });
        if (!matches) continue;
        const QString keyText = key->AsString();
        // Padded, the key "12" gets three blanks to fill five places and one more before the
        // second text. A key longer than five places is not cut, it just pushes the second text to
        // the right.
        lines.append(padded ? keyText.leftJustified(5) + u' ' + second->AsString()
                            : keyText + QStringLiteral("  ") + second->AsString());
        keys.append(keyText);
    }
    // The lines go in at once, after the keys are complete, so a line event raised by this already
    // finds its key.
    ListBox1->Items().Assign(lines);
}

void TAuftrag::ListBox1CurrentLine(QObject*, int index) {
    // The index can be negative when no line is marked, and the list may outlast or precede its
    // keys; both are ignored.
    if (index < 0 || index >= KeyList.size()) return;
    // Moving through the list moves the table along, so the bound fields preview the marked
    // customer or order. Articles have no preview here; Table4 is positioned in TakeLookup.
    if (LookupKind == CustomerByNumber || LookupKind == CustomerByName)
        Table3.FindKey({KeyList[index]});
    else if (LookupKind == OrderByNumber)
        Table1.FindKey({KeyList[index]});
}

void TAuftrag::CloseList() {
    ListBox1->Clear();
    ListBox1->Hide();
}

void TAuftrag::TakeLookup() {
    const int index = ListBox1->ItemIndex();
    if (index < 0) return;
    // Cleared before any focus change below, or ListBox1Exit would pull the focus back into the
    // list.
    ListMode = false;
    switch (LookupKind) {
    case CustomerByNumber:
    case CustomerByName: {
        if (index >= KeyList.size() || !Table3.FindKey({KeyList[index]})) return;
        CloseList();
        KeyList.clear();
        // A changed order keeps its customer; the look-up then only shows one.
        if (!EntryMode || ChangeMode) return;
        // The customer is now fixed, so the header is locked for the rest of the entry; ResetOrder
        // unlocks it.
        SetHeaderReadOnly(true);
        Table1.Append();
        // Append starts a blank record, so the number shown so far has to be written again. It
        // must be in place before LoadPositions and AppendPosition, which take the order number
        // from the record and from DBEdit4.
        Table1.FieldByName(QStringLiteral("AUFTRNR"))->SetAsString(LastOrderNumber);
        Table1.FieldByName(QStringLiteral("KDNR"))->SetAsString(Table3.FieldByName(QStringLiteral("ADRESSNR"))->AsString());
        Table1.FieldByName(QStringLiteral("KDNAME"))->SetAsString(Table3.FieldByName(QStringLiteral("NAME1"))->AsString());
        LoadPositions();
        FocusCell(1, ArtNr);
        // Entering the cell may already have added the first position through DBEnter; the check
        // adds one only if row and list still don't match.
        if (TopPosition + CurrentRow - 1 > PositionCount) AppendPosition();
        GroupBox3->Hide();
        break;
    }
    case OrderByNumber:
        // No FindKey here: ListBox1CurrentLine has already moved Table1 to the marked order, and
        // LoadPositions reads the number from there.
        LoadPositions();
        FocusCell(1, ArtNr);
        CloseList();
        Button7->SetEnabled(true);
        Button6->SetEnabled(true);
        break;
    case ArticleByNumber:
    case ArticleByText:
        if (index >= ArticleKeyList.size() || !Table4.FindKey({ArticleKeyList[index]})) return;
        TakeArticle(CurrentRow);
        // Reads the quantity and discount cells back into the position that TakeArticle has just
        // set to zero, and renews the order total.
        ComputeRow(CurrentRow);
        CloseList();
        ArticleKeyList.clear();
        break;
    default:
        break;
    }
}

void TAuftrag::ListBox1KeyDown(QObject*, Word& key, ShiftState) {
    if (key == VK_RETURN) {
        TakeLookup();
        return;
    }
    if (key != VK_ESCAPE) return;
    ListMode = false;
    CloseList();
    // Escape from the customer list gives up the whole entry, from an article list it just returns
    // to the row, and outside an entry it goes back to searching by order number.
    if (EntryMode && (LookupKind == CustomerByNumber || LookupKind == CustomerByName)) {
        AbandonOrder();
    } else if (EntryMode && (LookupKind == ArticleByNumber || LookupKind == ArticleByText)) {
        FocusCell(CurrentRow, ArtNr);
    } else {
        KeyEntryOnAll();
        DBEdit4->SetFocus();
    }
}

void TAuftrag::ListBox1DblClick(QObject*) { TakeLookup(); }

void TAuftrag::ListBox1Exit(QObject*) {
    // While a look-up is open the user must pick a line or press Escape; clicking elsewhere brings
    // the focus back.
    if (ListMode) ListBox1->SetFocus();
}
