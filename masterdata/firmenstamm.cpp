#include "masterdata/firmenstamm.h"

#include "frame/scaleform.h"
#include "platform/ui/ui.h"

#include <algorithm>

using namespace platform;

namespace {

const QString PostalCodeMask = QStringLiteral("999999");
const QString PictureField = QStringLiteral("Bildname");

// Design layout: labels beside the edits in the left column, the bank connections on the right,
// the logo below them where the list grid opens.
constexpr int LabelLeft = 8;
constexpr int EditLeft = 104;
constexpr int EditWidth = 176;
constexpr int RowTop = 8;
constexpr int RowStep = 26;
constexpr int EditHeight = 21;
constexpr int BankLeft = 288;
constexpr int BankWidth = 336;   // an IBAN and a BIC fit beside their labels
constexpr int LogoLeft = 320;    // under the list grid
constexpr int LogoWidth = 304;
constexpr int ButtonWidth = 96;
constexpr int ButtonHeight = 25;

int Row(int index) {
    return RowTop + index * RowStep;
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
    DataSource1.OnDataChange = [this](Field* field) { DataSource1DataChange(field); };

    BuildControls();

    RecordWindowParameters p;
    p.mainTable = &Table1;
    p.dataSource = &DataSource1;
    p.lengthLimits = false;
    p.keyLookupOnExit = false;
    scheme.SetParameters(std::move(p));

    Attachment.window = this;
    Attachment.table = &Table1;
    Attachment.field = PictureField;
    Attachment.Bild = Bild;
    Attachment.OpenDialog1 = OpenDialog1;
    Attachment.style = AttachmentStyle::Company;

    SetActiveControl(DBEdit1);
    OnCreate = Handler(this, &TFirmenstamm::FormCreate);
    OnClose = Handler(this, &TFirmenstamm::FormClose);
    RunCreate();
}

void TFirmenstamm::BuildControls() {
    AddLabel(this, QStringLiteral("Label1"), QStringLiteral("Name, Branche"), LabelLeft, Row(0));
    DBEdit1 = AddEdit(this, QStringLiteral("DBEdit1"), QStringLiteral("Name1"), EditLeft, Row(0), EditWidth, 0);
    AddEdit(this, QStringLiteral("DBEdit2"), QStringLiteral("Name2"), EditLeft, Row(1), EditWidth, 1);
    AddEdit(this, QStringLiteral("DBEdit3"), QStringLiteral("Name3"), EditLeft, Row(2), EditWidth, 2);
    AddLabel(this, QStringLiteral("Label2"), QStringLiteral("Straße"), LabelLeft, Row(3));
    AddEdit(this, QStringLiteral("DBEdit4"), QStringLiteral("Strasse"), EditLeft, Row(3), EditWidth, 3);
    AddLabel(this, QStringLiteral("Label3"), QStringLiteral("LKZ"), LabelLeft, Row(4));
    AddEdit(this, QStringLiteral("DBEdit5"), QStringLiteral("LKZ"), EditLeft, Row(4), 40, 4);
    AddLabel(this, QStringLiteral("Label4"), QStringLiteral("PLZ"), 156, Row(4));
    AddEdit(this, QStringLiteral("DBEdit6"), QStringLiteral("PLZ"), 188, Row(4), 92, 5);
    AddLabel(this, QStringLiteral("Label5"), QStringLiteral("Ort"), LabelLeft, Row(5));
    AddEdit(this, QStringLiteral("DBEdit7"), QStringLiteral("Ort"), EditLeft, Row(5), EditWidth, 6);
    AddLabel(this, QStringLiteral("Label6"), QStringLiteral("Tel."), LabelLeft, Row(6));
    AddEdit(this, QStringLiteral("DBEdit8"), QStringLiteral("Tel"), EditLeft, Row(6), EditWidth, 7);
    AddLabel(this, QStringLiteral("Label7"), QStringLiteral("Fax"), LabelLeft, Row(7));
    AddEdit(this, QStringLiteral("DBEdit9"), QStringLiteral("Fax"), EditLeft, Row(7), EditWidth, 8);
    AddLabel(this, QStringLiteral("Label8"), QStringLiteral("Ansprechpartner"), LabelLeft, Row(8));
    AddEdit(this, QStringLiteral("DBEdit10"), QStringLiteral("Ansprech"), EditLeft, Row(8), EditWidth, 9);

    GroupBox1 = AddBankBox(1, 4, 10);
    GroupBox2 = AddBankBox(2, 74, 11);
    GroupBox3 = AddBankBox(3, 144, 12);

    const int buttonRow0 = 256;
    const int buttonRow1 = buttonRow0 + ButtonHeight + 6;
    const int buttonRow2 = buttonRow1 + ButtonHeight + 6;
    Button2 = AddButton(QStringLiteral("Button2"), QStringLiteral("&Neu"), 8, buttonRow0, 13);
    Button3 = AddButton(QStringLiteral("Button3"), QStringLiteral("L&öschen"), 112, buttonRow0, 14);
    Button1 = AddButton(QStringLiteral("Button1"), QStringLiteral("&Zahlungsziele"), 216, buttonRow0, 15);
    Button4 = AddButton(QStringLiteral("Button4"), QStringLiteral("Druck&texte"), 8, buttonRow1, 16);
    Button5 = AddButton(QStringLiteral("Button5"), QStringLiteral("&Liste"), 112, buttonRow1, 17);
    Button6 = AddButton(QStringLiteral("Button6"), QStringLiteral("S&peichern"), 216, buttonRow1, 18);
    Button7 = AddButton(QStringLiteral("Button7"), QStringLiteral("Bild &auswählen"), 8, buttonRow2, 20);
    Button8 = AddButton(QStringLiteral("Button8"), QStringLiteral("Bild &entfernen"), 112, buttonRow2, 22);
    Button6->OnClick = Handler(this, &TFirmenstamm::Button6Click);
    Button2->OnClick = Handler(this, &TFirmenstamm::Button2Click);
    Button3->OnClick = Handler(this, &TFirmenstamm::Button3Click);
    Button5->OnClick = Handler(this, &TFirmenstamm::Button5Click);
    Button7->OnClick = Handler(this, &TFirmenstamm::Button7Click);
    Button8->OnClick = Handler(this, &TFirmenstamm::Button8Click);

    GroupBox4 = new GroupBox(this);
    GroupBox4->SetName(QStringLiteral("GroupBox4"));
    GroupBox4->SetBounds(LogoLeft, 216, LogoWidth, 177);
    GroupBox4->SetTabOrder(21);
    Bild = new Image(GroupBox4);
    Bild->SetName(QStringLiteral("Bild"));
    Bild->SetBounds(8, 18, LogoWidth - 16, 128);
    Bild->SetStretch(true);
    Bild->Hide();
    Bild->OnClick = Handler(this, &TFirmenstamm::BildClick);
    DBText1 = new DBText(GroupBox4);
    DBText1->SetName(QStringLiteral("DBText1"));
    DBText1->SetAutoSize(false);
    DBText1->SetBounds(8, 150, LogoWidth - 16, 20);
    DBText1->SetDataSource(&DataSource1);
    DBText1->SetDataField(PictureField);

    // Created last so that it lies over the logo when it opens.
    DBGrid1 = new DBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(320, 216, 304, 177);
    DBGrid1->SetTabOrder(19);
    DBGrid1->SetTitleFont(MakeFont(QStringLiteral("Times New Roman"), 12, fsBold));
    DBGrid1->SetDataSource(&DataSource1);
    DBGrid1->Hide();
    DBGrid1->OnKeyDown = Handler(this, &TFirmenstamm::DBGrid1KeyDown);
    DBGrid1->OnDblClick = Handler(this, &TFirmenstamm::DBGrid1DblClick);
    DBGrid1->OnEnter = Handler(this, &TFirmenstamm::DBGrid1Enter);
    DBGrid1->OnExit = Handler(this, &TFirmenstamm::DBGrid1Exit);

    OpenDialog1 = new OpenDialog(this);
    OpenDialog1->SetName(QStringLiteral("OpenDialog1"));
    OpenDialog1->SetFilter(PictureFilter);
}

DBEdit* TFirmenstamm::AddEdit(QWidget* parent, const QString& name, const QString& field, int left, int top,
                              int width, int tabOrder) {
    auto* edit = new DBEdit(parent);
    edit->SetName(name);
    edit->SetBounds(left, top, width, EditHeight);
    edit->SetTabOrder(tabOrder);
    edit->SetDataSource(&DataSource1);
    edit->SetDataField(field);
    edit->OnKeyDown = Handler(this, &TFirmenstamm::KeyDown);
    edit->OnEnter = Handler(this, &TFirmenstamm::DBEditEnter);
    edit->OnExit = Handler(this, &TFirmenstamm::DBEditExit);
    *std::find(dataEdits.begin(), dataEdits.end(), nullptr) = edit;
    return edit;
}

Label* TFirmenstamm::AddLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top) {
    auto* label = new Label(parent);
    label->SetName(name);
    label->SetCaption(caption);
    label->SetLeft(left);
    label->SetTop(top + 3);
    return label;
}

Button* TFirmenstamm::AddButton(const QString& name, const QString& caption, int left, int top, int tabOrder) {
    auto* button = new Button(this);
    button->SetName(name);
    button->SetCaption(caption);
    button->SetBounds(left, top, ButtonWidth, ButtonHeight);
    button->SetTabOrder(tabOrder);
    return button;
}

// One bank connection: the bank's name on the first line, account and bank code below it.
GroupBox* TFirmenstamm::AddBankBox(int number, int top, int tabOrder) {
    const QString n = QString::number(number);
    const int firstEdit = 11 + (number - 1) * 3;
    auto* box = new GroupBox(this);
    box->SetName(QStringLiteral("GroupBox") + n);
    box->SetCaption(QStringLiteral("Bankverbindung"));
    box->SetBounds(BankLeft, top, BankWidth, 68);
    box->SetTabOrder(tabOrder);
    auto edit = [&](int offset, const QString& field, int left, int editTop, int width) {
        AddEdit(box, QStringLiteral("DBEdit") + QString::number(firstEdit + offset), field + n, left, editTop, width,
                offset);
    };
    edit(0, QStringLiteral("Bank"), 8, 18, BankWidth - 16);
    AddLabel(box, QStringLiteral("Label") + QString::number(8 + number * 2 - 1), QStringLiteral("Konto"), 8, 42);
    edit(1, QStringLiteral("KTO"), 44, 42, 148);
    AddLabel(box, QStringLiteral("Label") + QString::number(8 + number * 2), QStringLiteral("BLZ"), 200, 42);
    edit(2, QStringLiteral("BLZ"), 228, 42, BankWidth - 8 - 228);
    return box;
}

void TFirmenstamm::FormCreate(QObject*) {
    OpenInDataFolder(Table1);
    Table1.FieldByName(QStringLiteral("PLZ"))->SetEditMask(PostalCodeMask);
    shownPictureName.clear();
    ScaleForm(*this);
}

void TFirmenstamm::FormClose(QObject*, CloseAction& action) {
    shownPictureName.clear();
    action = CloseAction::Free;
}

void TFirmenstamm::KeyDown(QObject* sender, Word& key, ShiftState shift) {
    if (key == VK_NEXT) {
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
    if (editing && (Table1.Modified() || EditsModified())) Table1.Post();
    Release();
}

void TFirmenstamm::Button2Click(QObject*) {
    Table1.Append();
    DBEdit1->SetFocus();
    RefreshPicture();
}

void TFirmenstamm::Button3Click(QObject*) {
    if (Table1.RecordCount() < 1) return;
    if (MessageDlg(DeleteEntryQuestion, mtWarning, mbYesNo) != mrYes) return;
    Table1.Delete();
    RefreshPicture();
}

void TFirmenstamm::Button5Click(QObject*) {
    ShowGrid();
}

void TFirmenstamm::Button7Click(QObject*) {
    ChoosePicture(Attachment);
}

void TFirmenstamm::Button8Click(QObject*) {
    if (RemoveAttachment(Attachment)) HideLogo();
}

void TFirmenstamm::BildClick(QObject*) {
    ShowPicture(Attachment);
}

void TFirmenstamm::ShowGrid() {
    DBGrid1->Show();
    DBGrid1->BringToFront();
    DBGrid1->SetFocus();
}

// A logo whose file is missing (or cannot be read) counts as not shown, so that it is loaded again
// once a record with a present logo is current.
void TFirmenstamm::RefreshPicture() {
    HideLogo();
    ShowAttachment(Attachment);
    if (Bild->Visible()) shownPictureName = Table1.FieldByName(PictureField)->AsString();
}

void TFirmenstamm::HideLogo() {
    Bild->Hide();
    shownPictureName.clear();
}

bool TFirmenstamm::EditsModified() const {
    return std::any_of(dataEdits.begin(), dataEdits.end(), [](const DBEdit* edit) { return edit->Modified(); });
}
