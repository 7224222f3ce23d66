#include "masterdata/artikelstamm.h"

#include "frame/combofromini.h"
#include "frame/scaleform.h"
#include "platform/ui/builder.h"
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
    // LIEFNR and the "Art" combo box take part in no key, colour or lookup rule.
    p.dataFields = {DBEdit1,     DBEdit2,     DBComboBox1, DBComboBox2, DBComboBox5,  DBEdit3, DBEdit4,
                    DBComboBox3, DBComboBox6, DBComboBox7, DBComboBox8, DBComboBox9, DBComboBox10, DBEdit5,
                    DBEdit6,     DBEdit7,     DBEdit8,     DBEdit9,     DBEdit15,     DBEdit10};
    p.keyControls = {Button7, Button4, Button2, Button5, Button1, Button3};
    p.enterControls = {DBMemo1};
    p.saveButton = Button1;
    p.newButton = Button2;
    p.abortButton = Button3;
    p.deleteButton = Button5;
    scheme.SetParameters(std::move(p));

    Attachment = {.window = this, .table = &Table1, .field = QStringLiteral("BILDNAME"), .Bild = Bild, .panel = Panel1,
                  .OpenDialog1 = OpenDialog1, .style = AttachmentStyle::Article};

    OnCreate = Handler(this, &TArtikelstamm::FormCreate);
    RunCreate();
}

TArtikelstamm::~TArtikelstamm() = default;

void TArtikelstamm::CreateControls() {
    const FormBuilder form(this, DataSource1);

    // Key and description across the top, the mode beside the key.
    form.Caption(QStringLiteral("Art.-Nr"), 8, 11);
    DBEdit1 = form.Bound<DBEdit>(QStringLiteral("DBEdit1"), QStringLiteral("ARTNR"), 88, 8, 96, 21, 0);
    DBEdit1->SetMaxLength(5);
    form.Caption(QStringLiteral("Modus :"), 200, 11);
    Label25 = PlaceModeLabel(this, QStringLiteral("Label25"), 256, 6, 104, 21);
    Label7 = form.Place<Label>(QStringLiteral("Label7"), 368, 10, 88, 16);
    Label7->SetAlignment(Alignment::RightJustify);

    form.Caption(QStringLiteral("Bezeichnung"), 8, 35);
    DBEdit2 = form.Bound<DBEdit>(QStringLiteral("DBEdit2"), QStringLiteral("BEZ1"), 88, 32, 368, 21, 1);
    DBEdit3 = form.Bound<DBEdit>(QStringLiteral("DBEdit3"), QStringLiteral("BEZ2"), 88, 56, 368, 21, 5);

    // Two columns of prices, units and accounting codes.
    form.Caption(QStringLiteral("MwSt (%)"), 8, 83);
    DBComboBox1 = form.Bound<DBComboBox>(QStringLiteral("DBComboBox1"), QStringLiteral("MWST"), 88, 80, 128, 21, 2);
    form.Caption(QStringLiteral("Einheit"), 8, 107);
    DBComboBox2 = form.Bound<DBComboBox>(QStringLiteral("DBComboBox2"), QStringLiteral("EINHEIT"), 88, 104, 128, 21, 3);
    form.Caption(QStringLiteral("Menge"), 8, 131);
    DBComboBox5 = form.Bound<DBComboBox>(QStringLiteral("DBComboBox5"), QStringLiteral("MENGE"), 88, 128, 128, 21, 4);
    form.Caption(QStringLiteral("VK-Preis"), 8, 155);
    DBEdit4 = form.Bound<DBEdit>(QStringLiteral("DBEdit4"), QStringLiteral("VKPREIS"), 88, 152, 128, 21, 6);
    form.Caption(QStringLiteral("Preis per"), 8, 179);
    DBComboBox3 = form.Bound<DBComboBox>(QStringLiteral("DBComboBox3"), QStringLiteral("PREISPER"), 88, 176, 128, 21, 7);
    form.Caption(QStringLiteral("EK-Preis"), 8, 203);
    DBEdit5 = form.Bound<DBEdit>(QStringLiteral("DBEdit5"), QStringLiteral("EKPREIS"), 88, 200, 128, 21, 13);

    form.Caption(QStringLiteral("Lagerort"), 228, 83);
    DBComboBox6 = form.Bound<DBComboBox>(QStringLiteral("DBComboBox6"), QStringLiteral("LAGERORT"), 300, 80, 156, 21, 8);
    form.Caption(QStringLiteral("Erlöskto."), 228, 107);
    DBComboBox7 = form.Bound<DBComboBox>(QStringLiteral("DBComboBox7"), QStringLiteral("ERLKTO"), 300, 104, 156, 21, 9);
    form.Caption(QStringLiteral("Warengr."), 228, 131);
    DBComboBox8 = form.Bound<DBComboBox>(QStringLiteral("DBComboBox8"), QStringLiteral("WARENGR"), 300, 128, 156, 21, 10);
    form.Caption(QStringLiteral("Kostenst."), 228, 155);
    DBComboBox9 = form.Bound<DBComboBox>(QStringLiteral("DBComboBox9"), QStringLiteral("KOSTSTELLE"), 300, 152, 156, 21, 11);
    form.Caption(QStringLiteral("Kostenart"), 228, 179);
    DBComboBox10 = form.Bound<DBComboBox>(QStringLiteral("DBComboBox10"), QStringLiteral("KOSTART"), 300, 176, 156, 21, 12);
    form.Caption(QStringLiteral("EAN-Code"), 228, 203);
    DBEdit15 = form.Bound<DBEdit>(QStringLiteral("DBEdit15"), QStringLiteral("EANCODE"), 300, 200, 156, 21, 18);

    // Stock figures, supplier and the picture buttons left of the memo.
    form.Caption(QStringLiteral("EK-Mischpreis"), 8, 227);
    DBEdit6 = form.Bound<DBEdit>(QStringLiteral("DBEdit6"), QStringLiteral("EKMISCH"), 100, 224, 84, 21, 14);
    form.Caption(QStringLiteral("Sollmenge"), 8, 251);
    DBEdit7 = form.Bound<DBEdit>(QStringLiteral("DBEdit7"), QStringLiteral("SOLLMENGE"), 100, 248, 84, 21, 15);
    form.Caption(QStringLiteral("Istmenge"), 8, 275);
    DBEdit8 = form.Bound<DBEdit>(QStringLiteral("DBEdit8"), QStringLiteral("ISTMENGE"), 100, 272, 84, 21, 16);
    form.Caption(QStringLiteral("Warenbestand"), 8, 299);
    DBEdit9 = form.Bound<DBEdit>(QStringLiteral("DBEdit9"), QStringLiteral("WARENBEST"), 100, 296, 84, 21, 17);
    form.Caption(QStringLiteral("Art"), 196, 227);
    DBCombobox4 = form.Bound<DBComboBox>(QStringLiteral("DBCombobox4"), QStringLiteral("MIETE"), 196, 243, 84, 21, 30);
    form.Caption(QStringLiteral("Lieferantenen Nr./Name"), 8, 323);
    DBEdit14 = form.Bound<DBEdit>(QStringLiteral("DBEdit14"), QStringLiteral("LIEFNR"), 8, 341, 56, 21, 19);
    DBEdit10 = form.Bound<DBEdit>(QStringLiteral("DBEdit10"), QStringLiteral("LIEFERANT"), 68, 341, 212, 21, 20);
    Button7 = form.Place<Button>(QStringLiteral("Button7"), QStringLiteral("Bild &auswählen"), 8, 369, 132, 21, 25);
    Button4 = form.Place<Button>(QStringLiteral("Button4"), QStringLiteral("Bild &entfernen"), 148, 369, 132, 21, 26);

    // The picture with its file name and the four record buttons on the right.
    Panel1 = form.Place<Panel>(QStringLiteral("Panel1"), 464, 4, 160, 160, 29);
    Bild = PlacePicture(Panel1);
    DBText1 = form.Bound<DBText>(QStringLiteral("DBText1"), QStringLiteral("BILDNAME"), 464, 165, 160, 15);
    Button2 = form.Place<Button>(QStringLiteral("Button2"), QStringLiteral("&Neu"), 464, 181, 78, 21, 21);
    Button5 = form.Place<Button>(QStringLiteral("Button5"), QStringLiteral("L&öschen"), 546, 181, 78, 21, 22);
    Button1 = form.Place<Button>(QStringLiteral("Button1"), QStringLiteral("S&peichern"), 464, 202, 78, 21, 23);
    Button3 = form.Place<Button>(QStringLiteral("Button3"), QStringLiteral("A&bbruch"), 546, 202, 78, 21, 24);

    // The long text, and the search list laid over it and its caption.
    form.Caption(QStringLiteral("Memofeld"), 288, 224);
    DBMemo1 = form.Bound<DBMemo>(QStringLiteral("DBMemo1"), QStringLiteral("LANGTEXT"), 288, 240, 336, 153, 28);
    DBMemo1->SetFont(MakeFont(ListFont, 13));
    ListBox1 = PlaceSearchList(this, 288, 224, 336, 169, 27, 15);
    ListBox1->SetFont(MakeFont(ListFont, 13));

    OpenDialog1 = new OpenDialog(this);
    OpenDialog1->SetName(QStringLiteral("OpenDialog1"));
    OpenDialog1->SetFilter(PictureFilter);

    Button7->OnClick = Handler(this, &TArtikelstamm::Button7Click);
    Button4->OnClick = Handler(this, &TArtikelstamm::Button4Click);
    Bild->OnClick = Handler(this, &TArtikelstamm::BildClick);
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

void TArtikelstamm::Button7Click(QObject*) {
    ChoosePicture(Attachment);
}

void TArtikelstamm::Button4Click(QObject*) {
    RemoveAttachment(Attachment);
}

void TArtikelstamm::BildClick(QObject*) {
    ShowPicture(Attachment);
}
