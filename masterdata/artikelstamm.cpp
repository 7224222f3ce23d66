#include "masterdata/artikelstamm.h"

#include "frame/combofromini.h"
#include "frame/scaleform.h"
#include "platform/ui/opendialog.h"
#include "platform/ui/ui.h"

using namespace platform;

namespace {

const QString WindowFont = QStringLiteral("Times New Roman");
const QString ListFont = QStringLiteral("Courier");

// The description fields of a search line start in one column while the numbers fit the
// article-number length setting.
const SearchLine ArticleLine{QStringLiteral("ARTNR"), SearchLine::ArticleNumberWidth, {QStringLiteral("BEZ1")}};

} // namespace

TArtikelstamm::TArtikelstamm(QWidget* owner) : Form(owner, FormStyle::MDIChild), scheme(*this) {
    SetName(QStringLiteral("Artikelstamm"));
    SetCaption(QStringLiteral("Artikelstamm"));
    SetClientSize(632, 394);
    SetFont(MakeFont(WindowFont, 12, fsBold));

    Table1.SetTableName(QStringLiteral("ARTIKEL.DB"));
    DataSource1.SetDataSet(&Table1);
    DataSource1.AutoEdit = false;
    DataSource1.OnStateChange = [this] { DataSource1StateChange(); };

    CreateControls();

    RecordWindowParameters p;
    p.mainTable = &Table1;
    p.dataSource = &DataSource1;
    p.keyField = QStringLiteral("ARTNR");
    p.keyEdit = DBEdit1;
    p.firstEdit = DBEdit2;
    p.longTextMemo = DBMemo1;
    p.modeLabel = Label25;
    p.countLabel = Label7;
    p.searchList = ListBox1;
    p.searchKinds = {
        {.kind = 1, .control = DBEdit1, .fields = {QStringLiteral("ARTNR")}, .line = ArticleLine},
        {.kind = 2, .control = DBEdit2, .fields = {QStringLiteral("BEZ1"), QStringLiteral("BEZ2")}, .line = ArticleLine},
        {.kind = 3, .line = ArticleLine},
    };
    p.lineCap = 1001;
    p.showAttachment = [this] { ShowAttachment(Attachment); };
    scheme.SetParameters(std::move(p));

    Attachment.window = this;
    Attachment.table = &Table1;
    Attachment.field = QStringLiteral("BILDNAME");
    Attachment.Bild = Bild;
    Attachment.panel = Panel1;
    Attachment.OpenDialog1 = OpenDialog1;
    Attachment.style = AttachmentStyle::Article;

    OnCreate = Handler(this, &TArtikelstamm::FormCreate);
    OnClose = Handler(this, &TArtikelstamm::FormClose);
    OnKeyDown = Handler(this, &TArtikelstamm::KeyDown);
    RunCreate();
}

TArtikelstamm::~TArtikelstamm() = default;

Label* TArtikelstamm::AddLabel(const QString& caption, int left, int top) {
    auto* label = new Label(this);
    label->SetCaption(caption);
    label->SetBounds(left, top, 0, 16);
    label->SetAutoSize(true);
    return label;
}

DBEdit* TArtikelstamm::AddEdit(const QString& name, const QString& field, int left, int top, int width, int tabOrder) {
    auto* edit = new DBEdit(this);
    edit->SetName(name);
    edit->SetBounds(left, top, width, 21);
    edit->SetTabOrder(tabOrder);
    edit->SetDataSource(&DataSource1);
    edit->SetDataField(field);
    return edit;
}

DBComboBox* TArtikelstamm::AddCombo(const QString& name, const QString& field, int left, int top, int width, int tabOrder) {
    auto* combo = new DBComboBox(this);
    combo->SetName(name);
    combo->SetBounds(left, top, width, 21);
    combo->SetTabOrder(tabOrder);
    combo->SetDataSource(&DataSource1);
    combo->SetDataField(field);
    return combo;
}

Button* TArtikelstamm::AddButton(const QString& name, const QString& caption, int left, int top, int width, int tabOrder) {
    auto* button = new Button(this);
    button->SetName(name);
    button->SetCaption(caption);
    button->SetBounds(left, top, width, 21);
    button->SetTabOrder(tabOrder);
    button->OnKeyDown = Handler(this, &TArtikelstamm::KeyDown);
    return button;
}

void TArtikelstamm::CreateControls() {
    // Key and description across the top, the mode beside the key.
    AddLabel(QStringLiteral("Art.-Nr"), 8, 11);
    DBEdit1 = AddEdit(QStringLiteral("DBEdit1"), QStringLiteral("ARTNR"), 88, 8, 96, 0);
    DBEdit1->SetMaxLength(5);
    AddLabel(QStringLiteral("Modus :"), 200, 11);
    Label25 = new Label(this);
    Label25->SetName(QStringLiteral("Label25"));
    Label25->SetAutoSize(false);
    Label25->SetBounds(256, 6, 104, 21);
    Label25->SetFont(MakeFont(WindowFont, 16, fsBold));
    Label25->SetColor(clAqua);
    Label7 = new Label(this);
    Label7->SetName(QStringLiteral("Label7"));
    Label7->SetAutoSize(false);
    Label7->SetAlignment(Alignment::RightJustify);
    Label7->SetBounds(368, 10, 88, 16);

    AddLabel(QStringLiteral("Bezeichnung"), 8, 35);
    DBEdit2 = AddEdit(QStringLiteral("DBEdit2"), QStringLiteral("BEZ1"), 88, 32, 368, 1);
    DBEdit3 = AddEdit(QStringLiteral("DBEdit3"), QStringLiteral("BEZ2"), 88, 56, 368, 5);

    // Two columns of prices, units and accounting codes.
    AddLabel(QStringLiteral("MwSt (%)"), 8, 83);
    DBComboBox1 = AddCombo(QStringLiteral("DBComboBox1"), QStringLiteral("MWST"), 88, 80, 128, 2);
    AddLabel(QStringLiteral("Einheit"), 8, 107);
    DBComboBox2 = AddCombo(QStringLiteral("DBComboBox2"), QStringLiteral("EINHEIT"), 88, 104, 128, 3);
    AddLabel(QStringLiteral("Menge"), 8, 131);
    DBComboBox5 = AddCombo(QStringLiteral("DBComboBox5"), QStringLiteral("MENGE"), 88, 128, 128, 4);
    AddLabel(QStringLiteral("VK-Preis"), 8, 155);
    DBEdit4 = AddEdit(QStringLiteral("DBEdit4"), QStringLiteral("VKPREIS"), 88, 152, 128, 6);
    AddLabel(QStringLiteral("Preis per"), 8, 179);
    DBComboBox3 = AddCombo(QStringLiteral("DBComboBox3"), QStringLiteral("PREISPER"), 88, 176, 128, 7);
    AddLabel(QStringLiteral("EK-Preis"), 8, 203);
    DBEdit5 = AddEdit(QStringLiteral("DBEdit5"), QStringLiteral("EKPREIS"), 88, 200, 128, 13);

    AddLabel(QStringLiteral("Lagerort"), 228, 83);
    DBComboBox6 = AddCombo(QStringLiteral("DBComboBox6"), QStringLiteral("LAGERORT"), 300, 80, 156, 8);
    AddLabel(QStringLiteral("Erlöskto."), 228, 107);
    DBComboBox7 = AddCombo(QStringLiteral("DBComboBox7"), QStringLiteral("ERLKTO"), 300, 104, 156, 9);
    AddLabel(QStringLiteral("Warengr."), 228, 131);
    DBComboBox8 = AddCombo(QStringLiteral("DBComboBox8"), QStringLiteral("WARENGR"), 300, 128, 156, 10);
    AddLabel(QStringLiteral("Kostenst."), 228, 155);
    DBComboBox9 = AddCombo(QStringLiteral("DBComboBox9"), QStringLiteral("KOSTSTELLE"), 300, 152, 156, 11);
    AddLabel(QStringLiteral("Kostenart"), 228, 179);
    DBComboBox10 = AddCombo(QStringLiteral("DBComboBox10"), QStringLiteral("KOSTART"), 300, 176, 156, 12);
    AddLabel(QStringLiteral("EAN-Code"), 228, 203);
    DBEdit15 = AddEdit(QStringLiteral("DBEdit15"), QStringLiteral("EANCODE"), 300, 200, 156, 18);

    // Stock figures, supplier and the picture buttons left of the memo.
    AddLabel(QStringLiteral("EK-Mischpreis"), 8, 227);
    DBEdit6 = AddEdit(QStringLiteral("DBEdit6"), QStringLiteral("EKMISCH"), 100, 224, 84, 14);
    AddLabel(QStringLiteral("Sollmenge"), 8, 251);
    DBEdit7 = AddEdit(QStringLiteral("DBEdit7"), QStringLiteral("SOLLMENGE"), 100, 248, 84, 15);
    AddLabel(QStringLiteral("Istmenge"), 8, 275);
    DBEdit8 = AddEdit(QStringLiteral("DBEdit8"), QStringLiteral("ISTMENGE"), 100, 272, 84, 16);
    AddLabel(QStringLiteral("Warenbestand"), 8, 299);
    DBEdit9 = AddEdit(QStringLiteral("DBEdit9"), QStringLiteral("WARENBEST"), 100, 296, 84, 17);
    AddLabel(QStringLiteral("Art"), 196, 227);
    DBCombobox4 = AddCombo(QStringLiteral("DBCombobox4"), QStringLiteral("MIETE"), 196, 243, 84, 30);
    AddLabel(QStringLiteral("Lieferantenen Nr./Name"), 8, 323);
    DBEdit14 = AddEdit(QStringLiteral("DBEdit14"), QStringLiteral("LIEFNR"), 8, 341, 56, 19);
    DBEdit10 = AddEdit(QStringLiteral("DBEdit10"), QStringLiteral("LIEFERANT"), 68, 341, 212, 20);
    Button7 = AddButton(QStringLiteral("Button7"), QStringLiteral("Bild &auswählen"), 8, 369, 132, 25);
    Button4 = AddButton(QStringLiteral("Button4"), QStringLiteral("Bild &entfernen"), 148, 369, 132, 26);

    // The picture with its file name and the four record buttons on the right.
    Panel1 = new Panel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetBounds(464, 4, 160, 160);
    Panel1->SetTabOrder(29);
    Panel1->SetCaption(QString());
    Bild = new Image(Panel1);
    Bild->SetName(QStringLiteral("Bild"));
    Bild->SetBounds(0, 0, 160, 160);
    Bild->SetStretch(true);
    Bild->Hide();
    DBText1 = new DBText(this);
    DBText1->SetName(QStringLiteral("DBText1"));
    DBText1->SetAutoSize(false);
    DBText1->SetBounds(464, 165, 160, 15);
    DBText1->SetDataSource(&DataSource1);
    DBText1->SetDataField(QStringLiteral("BILDNAME"));
    Button2 = AddButton(QStringLiteral("Button2"), QStringLiteral("&Neu"), 464, 181, 78, 21);
    Button5 = AddButton(QStringLiteral("Button5"), QStringLiteral("L&öschen"), 546, 181, 78, 22);
    Button1 = AddButton(QStringLiteral("Button1"), QStringLiteral("S&peichern"), 464, 202, 78, 23);
    Button3 = AddButton(QStringLiteral("Button3"), QStringLiteral("A&bbruch"), 546, 202, 78, 24);

    // The long text, and the search list laid over it and its caption.
    AddLabel(QStringLiteral("Memofeld"), 288, 224);
    DBMemo1 = new DBMemo(this);
    DBMemo1->SetName(QStringLiteral("DBMemo1"));
    DBMemo1->SetBounds(288, 240, 336, 153);
    DBMemo1->SetTabOrder(28);
    DBMemo1->SetFont(MakeFont(ListFont, 13));
    DBMemo1->SetDataSource(&DataSource1);
    DBMemo1->SetDataField(QStringLiteral("LANGTEXT"));
    DBMemo1->OnEnter = Handler(this, &TArtikelstamm::DBEnter);

    ListBox1 = new ListBox(this);
    ListBox1->SetName(QStringLiteral("ListBox1"));
    ListBox1->SetBounds(288, 224, 336, 169);
    ListBox1->SetTabOrder(27);
    ListBox1->SetFont(MakeFont(ListFont, 13));
    ListBox1->SetItemHeight(15);
    ListBox1->SetMultiSelect(true);
    ListBox1->Hide();
    ListBox1->OnCurrentLine = Handler(this, &TArtikelstamm::ListBox1CurrentLine);
    ListBox1->OnKeyDown = Handler(this, &TArtikelstamm::ListBox1KeyDown);
    ListBox1->OnDblClick = Handler(this, &TArtikelstamm::ListBox1DblClick);
    ListBox1->OnExit = Handler(this, &TArtikelstamm::ListBox1Exit);

    OpenDialog1 = new OpenDialog(this);
    OpenDialog1->SetName(QStringLiteral("OpenDialog1"));
    OpenDialog1->SetFilter(PictureFilter);

    Button1->OnClick = Handler(this, &TArtikelstamm::Button1Click);
    Button2->OnClick = Handler(this, &TArtikelstamm::Button2Click);
    Button3->OnClick = Handler(this, &TArtikelstamm::Button3Click);
    Button5->OnClick = Handler(this, &TArtikelstamm::Button5Click);
    Button7->OnClick = Handler(this, &TArtikelstamm::Button7Click);
    Button4->OnClick = Handler(this, &TArtikelstamm::Button4Click);
    Bild->OnClick = Handler(this, &TArtikelstamm::BildClick);

    // LIEFNR and the "Art" combo box take part in no key, colour or lookup rule.
    const QList<Control*> dataFields{DBEdit1, DBEdit2, DBComboBox1, DBComboBox2, DBComboBox5, DBEdit3,
                                     DBEdit4, DBComboBox3, DBComboBox6, DBComboBox7, DBComboBox8, DBComboBox9,
                                     DBComboBox10, DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit15, DBEdit10};
    for (Control* field : dataFields) {
        field->OnKeyDown = Handler(this, &TArtikelstamm::KeyDown);
        field->OnEnter = Handler(this, &TArtikelstamm::DBEnter);
        field->OnExit = Handler(this, &TArtikelstamm::DBExit);
    }
}

void TArtikelstamm::FormCreate(QObject*) {
    ScaleForm(*this);
    FillComboFromIni(QStringLiteral("ARTB1"), *DBComboBox1);
    FillComboFromIni(QStringLiteral("ARTB2"), *DBComboBox2);
    FillComboFromIni(QStringLiteral("ARTB3"), *DBComboBox3);
    FillComboFromIni(QStringLiteral("ARTB4"), *DBCombobox4);
    OpenInDataFolder(Table1);
    scheme.KeyList.clear();
    scheme.EnterKeyEntry();
}

void TArtikelstamm::FormClose(QObject*, CloseAction& action) {
    scheme.FormClose(action);
}

void TArtikelstamm::KeyDown(QObject* sender, Word& key, ShiftState shift) {
    scheme.KeyDown(sender, key, shift);
}

void TArtikelstamm::DBEnter(QObject* sender) {
    scheme.DBEnter(sender);
}

void TArtikelstamm::DBExit(QObject* sender) {
    scheme.DBExit(sender);
}

void TArtikelstamm::ListBox1CurrentLine(QObject* sender, int index) {
    scheme.ListCurrentLine(sender, index);
}

void TArtikelstamm::ListBox1KeyDown(QObject* sender, Word& key, ShiftState shift) {
    scheme.ListKeyDown(sender, key, shift);
}

void TArtikelstamm::ListBox1DblClick(QObject* sender) {
    scheme.ListDblClick(sender);
}

void TArtikelstamm::ListBox1Exit(QObject* sender) {
    scheme.ListExit(sender);
}

void TArtikelstamm::DataSource1StateChange() {
    scheme.DataSourceStateChange();
}

void TArtikelstamm::Button1Click(QObject*) {
    scheme.Save();
}

void TArtikelstamm::Button2Click(QObject*) {
    scheme.New();
}

void TArtikelstamm::Button3Click(QObject*) {
    scheme.Abort();
}

void TArtikelstamm::Button5Click(QObject*) {
    scheme.Delete();
}

void TArtikelstamm::Button7Click(QObject*) {
    ChoosePicture(Attachment);
}

void TArtikelstamm::Button4Click(QObject*) {
    RemoveAttachment(Attachment);
}

void TArtikelstamm::BildClick(QObject*) {
    ShowPicture(Attachment);
}
