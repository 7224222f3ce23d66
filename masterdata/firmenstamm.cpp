/*
 * Builds an MDI child window whose bound controls work directly on the records of Table1, and
 * handles its keys, buttons, hidden grid and logo. The constructor wires table, controls, scheme
 * and attachment in that order before RunCreate; FormCreate then opens the table. Every data
 * change passes through DataSource1DataChange, which compares the record's picture path with
 * shownPictureName and calls RefreshPicture or HideLogo when they differ. The grid is a view of
 * the same table, so moving in it moves the record behind the edits.
 */
#include "masterdata/firmenstamm.h"

#include "frame/scaleform.h"
#include "platform/ui/builder.h"
#include "platform/ui/ui.h"

#include <algorithm>

using namespace platform;

namespace {

const QString PostalCodeMask = QStringLiteral("999999");
// Used by the change handler, the attachment and the text under the logo, so that all three read
// the same field.
const QString PictureField = QStringLiteral("Bildname");

// Design layout: labels beside the edits in the left column, the bank connections on the right,
// the logo below them where the list grid opens.
constexpr int LabelLeft = 8;
// The edits end at 104 + 176 = 280, 8 short of the bank boxes at 288; the PLZ edit, 188 + 92, ends
// on the same edge.
constexpr int EditLeft = 104;
constexpr int EditWidth = 176;
constexpr int RowTop = 8;
constexpr int RowStep = 26;
constexpr int EditHeight = 21;
// The right column ends at 288 + 336 = 624, as does the logo with 320 + 304, which leaves 8 to the
// client width of 632.
constexpr int BankLeft = 288;
constexpr int BankWidth = 336;   // an IBAN and a BIC fit beside their labels
constexpr int LogoLeft = 320;    // under the list grid
constexpr int LogoWidth = 304;
constexpr int ButtonWidth = 96;
constexpr int ButtonHeight = 25;

// Row(0) is 8 and Row(8) is 8 + 8 * 26 = 216, so the last edit ends at 237, above the first button
// row at 256.
int Row(int index) {
    return RowTop + index * RowStep;
}

// A label sits a little lower than the edit beside it, level with its text.
int LabelTop(int editTop) {
    return editTop + 3;
}

} // namespace

TFirmenstamm::TFirmenstamm(QWidget* owner) : Form(owner, FormStyle::MDIChild), scheme(*this) {
    SetName(QStringLiteral("Firmenstamm"));
    SetCaption(QStringLiteral("Firmenstamm"));
    SetBorderStyle(BorderStyle::Single);
    SetClientSize(632, 394);
    SetFont(MakeFont(QStringLiteral("Times New Roman"), 12, fsBold));

    Table1.SetTableName(QStringLiteral("FIRMA.DB"));
    DataSource1.SetDataSet(&Table1);
    DataSource1.AutoEdit = true;
    // Connected before Bild and Attachment are set up; the handler's test for an active table
    // keeps it away from them until the table is opened.
    DataSource1.OnDataChange = [this](Field* field) { DataSource1DataChange(field); };

    BuildControls();

    // The scheme serves this window for Enter, Esc and the focus colours only. Posting, appending
    // and deleting are done on Table1 by the button handlers below.
    RecordWindowParameters p;
    p.mainTable = &Table1;
    p.dataSource = &DataSource1;
    p.lengthLimits = false;
    p.keyLookupOnExit = false;
    scheme.SetParameters(std::move(p));

    // Copies the pointers Bild and OpenDialog1, so it has to come after BuildControls; before that
    // both are still null.
    Attachment = {.window = this, .table = &Table1, .field = PictureField, .Bild = Bild, .OpenDialog1 = OpenDialog1,
                  .style = AttachmentStyle::Company};

    SetActiveControl(DBEdit1);
    OnCreate = Handler(this, &TFirmenstamm::FormCreate);
    OnClose = Handler(this, &TFirmenstamm::FormClose);
    RunCreate();
}

// Tab order is independent of creation order: edits 0 to 9, bank boxes 10 to 12, then the buttons,
// with the grid at 19 and the logo box at 21 among them. DBEdit1 is the one edit kept as a member,
// because other methods give it the focus.
void TFirmenstamm::BuildControls() {
    const FormBuilder form(this, DataSource1);
    form.Caption(QStringLiteral("Label1"), QStringLiteral("Name, Branche"), LabelLeft, LabelTop(Row(0)));
    DBEdit1 = form.Bound<DBEdit>(QStringLiteral("DBEdit1"), QStringLiteral("Name1"), EditLeft, Row(0), EditWidth, EditHeight, 0);
    form.Bound<DBEdit>(QStringLiteral("DBEdit2"), QStringLiteral("Name2"), EditLeft, Row(1), EditWidth, EditHeight, 1);
    form.Bound<DBEdit>(QStringLiteral("DBEdit3"), QStringLiteral("Name3"), EditLeft, Row(2), EditWidth, EditHeight, 2);
    form.Caption(QStringLiteral("Label2"), QStringLiteral("Straße"), LabelLeft, LabelTop(Row(3)));
    form.Bound<DBEdit>(QStringLiteral("DBEdit4"), QStringLiteral("Strasse"), EditLeft, Row(3), EditWidth, EditHeight, 3);
    form.Caption(QStringLiteral("Label3"), QStringLiteral("LKZ"), LabelLeft, LabelTop(Row(4)));
    form.Bound<DBEdit>(QStringLiteral("DBEdit5"), QStringLiteral("LKZ"), EditLeft, Row(4), 40, EditHeight, 4);
    form.Caption(QStringLiteral("Label4"), QStringLiteral("PLZ"), 156, LabelTop(Row(4)));
    form.Bound<DBEdit>(QStringLiteral("DBEdit6"), QStringLiteral("PLZ"), 188, Row(4), 92, EditHeight, 5);
    form.Caption(QStringLiteral("Label5"), QStringLiteral("Ort"), LabelLeft, LabelTop(Row(5)));
    form.Bound<DBEdit>(QStringLiteral("DBEdit7"), QStringLiteral("Ort"), EditLeft, Row(5), EditWidth, EditHeight, 6);
    form.Caption(QStringLiteral("Label6"), QStringLiteral("Tel."), LabelLeft, LabelTop(Row(6)));
    form.Bound<DBEdit>(QStringLiteral("DBEdit8"), QStringLiteral("Tel"), EditLeft, Row(6), EditWidth, EditHeight, 7);
    form.Caption(QStringLiteral("Label7"), QStringLiteral("Fax"), LabelLeft, LabelTop(Row(7)));
    form.Bound<DBEdit>(QStringLiteral("DBEdit9"), QStringLiteral("Fax"), EditLeft, Row(7), EditWidth, EditHeight, 8);
    form.Caption(QStringLiteral("Label8"), QStringLiteral("Ansprechpartner"), LabelLeft, LabelTop(Row(8)));
    form.Bound<DBEdit>(QStringLiteral("DBEdit10"), QStringLiteral("Ansprech"), EditLeft, Row(8), EditWidth, EditHeight, 9);

    // The boxes are 68 high and 70 apart, so the third ends at 144 + 68 = 212, just above the logo
    // box at 216.
    GroupBox1 = AddBankBox(1, 4, 10);
    GroupBox2 = AddBankBox(2, 74, 11);
    GroupBox3 = AddBankBox(3, 144, 12);

    const int buttonRow0 = 256;
    const int buttonRow1 = buttonRow0 + ButtonHeight + 6;
    const int buttonRow2 = buttonRow1 + ButtonHeight + 6;
    const auto button = [&](const QString& name, const QString& caption, int left, int top, int tabOrder) {
        return form.Place<Button>(name, caption, left, top, ButtonWidth, ButtonHeight, tabOrder);
    };
    Button2 = button(QStringLiteral("Button2"), QStringLiteral("&Neu"), 8, buttonRow0, 13);
    Button3 = button(QStringLiteral("Button3"), QStringLiteral("L&öschen"), 112, buttonRow0, 14);
    Button1 = button(QStringLiteral("Button1"), QStringLiteral("&Zahlungsziele"), 216, buttonRow0, 15);
    Button4 = button(QStringLiteral("Button4"), QStringLiteral("Druck&texte"), 8, buttonRow1, 16);
    Button5 = button(QStringLiteral("Button5"), QStringLiteral("&Liste"), 112, buttonRow1, 17);
    Button6 = button(QStringLiteral("Button6"), QStringLiteral("S&peichern"), 216, buttonRow1, 18);
    Button7 = button(QStringLiteral("Button7"), QStringLiteral("Bild &auswählen"), 8, buttonRow2, 20);
    Button8 = button(QStringLiteral("Button8"), QStringLiteral("Bild &entfernen"), 112, buttonRow2, 22);
    Button6->OnClick = Handler(this, &TFirmenstamm::Button6Click);
    Button2->OnClick = Handler(this, &TFirmenstamm::Button2Click);
    Button3->OnClick = Handler(this, &TFirmenstamm::Button3Click);
    Button5->OnClick = Handler(this, &TFirmenstamm::Button5Click);
    Button7->OnClick = Handler(this, &TFirmenstamm::Button7Click);
    Button8->OnClick = Handler(this, &TFirmenstamm::Button8Click);

    // Same rectangle as the grid created further down, so the open grid covers the logo box
    // exactly. Change both together.
    GroupBox4 = form.Place<GroupBox>(QStringLiteral("GroupBox4"), LogoLeft, 216, LogoWidth, 177, 21);
    const FormBuilder logo(GroupBox4, DataSource1);
    Bild = logo.Place<Image>(QStringLiteral("Bild"), 8, 18, LogoWidth - 16, 128);
    Bild->SetStretch(true);
    // Visibility is more than looks here: RefreshPicture reads it to learn whether a picture was
    // loaded.
    Bild->Hide();
    Bild->OnClick = Handler(this, &TFirmenstamm::BildClick);
    DBText1 = logo.Bound<DBText>(QStringLiteral("DBText1"), PictureField, 8, 150, LogoWidth - 16, 20);

    // Created last so that it lies over the logo when it opens.
    DBGrid1 = form.Place<DBGrid>(QStringLiteral("DBGrid1"), 320, 216, 304, 177, 19);
    DBGrid1->SetTitleFont(MakeFont(QStringLiteral("Times New Roman"), 12, fsBold));
    DBGrid1->SetDataSource(&DataSource1);
    // DBGrid1Exit hides the grid again whenever it loses the focus, so the other handlers close it
    // simply by focusing DBEdit1.
    DBGrid1->Hide();
    DBGrid1->OnKeyDown = Handler(this, &TFirmenstamm::DBGrid1KeyDown);
    DBGrid1->OnDblClick = Handler(this, &TFirmenstamm::DBGrid1DblClick);
    DBGrid1->OnEnter = Handler(this, &TFirmenstamm::DBGrid1Enter);
    DBGrid1->OnExit = Handler(this, &TFirmenstamm::DBGrid1Exit);

    OpenDialog1 = new OpenDialog(this);
    OpenDialog1->SetName(QStringLiteral("OpenDialog1"));
    OpenDialog1->SetFilter(PictureFilter);

    // Every data edit, those in the bank boxes included.
    dataEdits = findChildren<DBEdit*>();
    // findChildren also searches nested controls, but finds only what exists by now. An edit
    // created after this point would get none of these handlers and would be missed by
    // EditsModified.
    for (DBEdit* edit : dataEdits) {
        edit->OnKeyDown = Handler(this, &TFirmenstamm::KeyDown);
        edit->OnEnter = Handler(this, &TFirmenstamm::DBEditEnter);
        edit->OnExit = Handler(this, &TFirmenstamm::DBEditExit);
    }
}

// One bank connection: the bank's name on the first line, account and bank code below it.
GroupBox* TFirmenstamm::AddBankBox(int number, int top, int tabOrder) {
    const QString n = QString::number(number);
    // Three edits and two labels per box, numbered on from the main column. For number 2 the first
    // edit is 11 + 3 = 14, giving DBEdit14 to DBEdit16 on Bank2, KTO2 and BLZ2, with Label11 and
    // Label12.
    const int firstEdit = 11 + (number - 1) * 3;
    auto* box = FormBuilder(this).Place<GroupBox>(QStringLiteral("GroupBox") + n, QStringLiteral("Bankverbindung"),
                                                  BankLeft, top, BankWidth, 68, tabOrder);
    const FormBuilder bank(box, DataSource1);
    auto edit = [&](int offset, const QString& field, int left, int editTop, int width) {
        // The offset does double duty: it completes the edit's name and is its tab position inside
        // the box.
        bank.Bound<DBEdit>(QStringLiteral("DBEdit") + QString::number(firstEdit + offset), field + n, left, editTop,
                           width, EditHeight, offset);
    };
    edit(0, QStringLiteral("Bank"), 8, 18, BankWidth - 16);
    bank.Caption(QStringLiteral("Label") + QString::number(8 + number * 2 - 1), QStringLiteral("Konto"), 8, LabelTop(42));
    edit(1, QStringLiteral("KTO"), 44, 42, 148);
    bank.Caption(QStringLiteral("Label") + QString::number(8 + number * 2), QStringLiteral("BLZ"), 200, LabelTop(42));
    // The width is 336 - 8 - 228 = 100, so this edit ends at 328, level with the bank name above
    // it.
    edit(2, QStringLiteral("BLZ"), 228, 42, BankWidth - 8 - 228);
    return box;
}

void TFirmenstamm::FormCreate(QObject*) {
    OpenInDataFolder(Table1);
    // The mask is set on the field, not on the edit, and the field is looked up once the table has
    // been opened.
    Table1.FieldByName(QStringLiteral("PLZ"))->SetEditMask(PostalCodeMask);
    shownPictureName.clear();
    ScaleForm(*this);
}

void TFirmenstamm::FormClose(QObject*, CloseAction& action) {
    shownPictureName.clear();
    // Free has the window destroyed on closing, so the caller must not keep using its pointer.
    action = CloseAction::Free;
}

void TFirmenstamm::KeyDown(QObject* sender, Word& key, ShiftState shift) {
    if (key == VK_NEXT) {
        // Clearing the key marks PgDn as used up, so that it does not also act on the edit or the
        // grid.
        key = 0;
        ShowGrid();
    } else if (key == VK_RETURN || key == VK_ESCAPE) {
        scheme.KeyDown(sender, key, shift);
    }
}

void TFirmenstamm::DBEditEnter(QObject* sender) {
    scheme.DBEnter(sender);
}

// Every data edit, those in the bank boxes included, loses the focus colour.
void TFirmenstamm::DBEditExit(QObject*) {
    scheme.RestoreColours();
}

// Bildname holds the logo's full path; the picture is loaded again only when that path changes.
void TFirmenstamm::DataSource1DataChange(Field*) {
    // Runs for a change in whichever field, since the argument is ignored. Typing in Tel leaves
    // the path equal to shownPictureName and ends early; moving to a record without a path hides
    // the logo. After a failed load the name is empty, so the next change tries again.
    if (!Table1.Active()) return;
    const QString n = Table1.FieldByName(PictureField)->AsString();
    if (!n.isEmpty()) {
        if (n == shownPictureName) return;
        // A picture that cannot be read shows the error box here; the table's change goes on.
        RunGuarded([this] { RefreshPicture(); });
    } else if (!shownPictureName.isEmpty()) {
        HideLogo();
    }
}

void TFirmenstamm::DBGrid1KeyDown(QObject*, Word& key, ShiftState) {
    // Enter and Esc do the same: the highlighted record is already the current one, and Esc does
    // not go back to the record shown before.
    if (key == VK_RETURN || key == VK_ESCAPE) {
        key = 0;
        DBEdit1->SetFocus();
    }
}

void TFirmenstamm::DBGrid1DblClick(QObject*) {
    DBEdit1->SetFocus();
    RefreshPicture();
}

void TFirmenstamm::DBGrid1Enter(QObject*) {
    DBGrid1->Show();
}

void TFirmenstamm::DBGrid1Exit(QObject*) {
    DBGrid1->Hide();
}

// "S&peichern": saves a changed record, then the window goes. A failed post ends the handler
// before that, so the window stays open with the record.
void TFirmenstamm::Button6Click(QObject*) {
    const DataSetState state = Table1.State();
    const bool editing = state == DataSetState::Edit || state == DataSetState::Insert;
    // Either the table's flag or that of a single edit is enough to post. After "&Neu" with
    // nothing entered the state is Insert but both are false, so no empty record is posted.
    if (editing && (Table1.Modified() || EditsModified())) Table1.Post();
    Release();
}

void TFirmenstamm::Button2Click(QObject*) {
    Table1.Append();
    DBEdit1->SetFocus();
    // The new record has its own picture field, so the logo of the record left behind must go.
    RefreshPicture();
}

void TFirmenstamm::Button3Click(QObject*) {
    if (Table1.RecordCount() < 1) return;
    if (MessageDlg(DeleteEntryQuestion, mtWarning, mbYesNo) != mrYes) return;
    Table1.Delete();
    // Another record may be current after the deletion, and its logo replaces that of the deleted
    // one.
    RefreshPicture();
}

void TFirmenstamm::Button5Click(QObject*) {
    ShowGrid();
}

void TFirmenstamm::Button7Click(QObject*) {
    ChoosePicture(Attachment);
}

void TFirmenstamm::Button8Click(QObject*) {
    // When the removal reports false, the logo and its remembered name stay as they are.
    if (RemoveAttachment(Attachment)) HideLogo();
}

void TFirmenstamm::BildClick(QObject*) {
    ShowPicture(Attachment);
}

void TFirmenstamm::ShowGrid() {
    // Show comes before SetFocus because a hidden control cannot take the focus.
    DBGrid1->Show();
    DBGrid1->BringToFront();
    DBGrid1->SetFocus();
}

// A logo whose file is missing (or cannot be read) counts as not shown, so that it is loaded again
// once a record with a present logo is current.
void TFirmenstamm::RefreshPicture() {
    // Hiding first means that a load that throws leaves no old logo and no remembered name behind.
    HideLogo();
    ShowAttachment(Attachment);
    if (Bild->Visible()) shownPictureName = Table1.FieldByName(PictureField)->AsString();
}

void TFirmenstamm::HideLogo() {
    // Picture and name are dropped together; a name left behind would make DataSource1DataChange
    // skip the next load of the same path.
    Bild->Hide();
    shownPictureName.clear();
}

bool TFirmenstamm::EditsModified() const {
    // Asks the edits collected in BuildControls; a single changed one is enough.
    return std::any_of(dataEdits.begin(), dataEdits.end(), [](const DBEdit* edit) { return edit->Modified(); });
}
