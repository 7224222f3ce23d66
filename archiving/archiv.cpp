/*
 * Shows the ten archives as two columns of panels with names that can be edited in place, and lets
 * the user choose one as the first part of an archive number. A click or the focus in a name only
 * marks an archive, while a double click or "&OK" goes on through Showordner to
 * CompleteArchiveNumber, which asks for the next part. The choice itself lives in the shared
 * ChosenArchive. Each way out posts a name still being edited before the form hides.
 */
#include "archiving/archiv.h"

#include "archiving/archivestate.h"
#include "archiving/archivierung.h"
#include "archiving/selectorframe.h"
#include "frame/recordwindow.h"
#include "platform/ui/builder.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dialogs.h"

using namespace platform;

namespace {
const QString NoArchiveMessage = QStringLiteral("Bitte wählen Sie zuerst ein Archiv aus!");
// The name fields of archives 1 to 10; archive 10 is written "0".
QString NameField(int archive) {
    return archive == TArchiv::Archives ? QStringLiteral("ArchiText0") : QStringLiteral("ArchiText%1").arg(archive);
}
} // namespace

TArchiv::TArchiv(QWidget* owner) : Form(owner) {
    SetName(QStringLiteral("Archiv"));
    SetFont(MakeFont(QStringLiteral("System"), 13));
    QWidget* client = PlaceSelectorClient(*this, QStringLiteral("Archiv"), 635, 460);
    Table1.SetTableName(QStringLiteral("ARCHIV.DB"));
    Table1.SetIndexFieldNames(QStringLiteral("IdArchi"));
    DataSource1.SetDataSet(&Table1);

    const FormBuilder form(client, DataSource1);
    Panel11 = form.Place<platform::Panel>(QStringLiteral("Panel11"), 16, 8, 601, 337);
    Panel11->SetBevelOuter(BevelCut::Lowered);
    for (int n = 1; n <= Archives; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        // Archives 1 to 5 fill the left column and 6 to 10 the right. Archive 7 gets column 1 and
        // row 1, so its panel stands at 40 + 304 = 344 and 24 + 64 = 88.
        const int column = (n - 1) / 5;
        const int row = (n - 1) % 5;
        Panel[i] = form.Place<platform::Panel>(QStringLiteral("Panel%1").arg(n), 40 + 304 * column, 24 + 64 * row, 250, 49);
        const FormBuilder onPanel(Panel[i], DataSource1);
        Label[i] = onPanel.Place<platform::Label>(QStringLiteral("Label%1").arg(n), QString(ArchiveChar(n)), 16, 16, 24, 20);
        Label[i]->SetAlignment(Alignment::Center);
        DBEdit[i] = onPanel.Bound<platform::DBEdit>(QStringLiteral("DBEdit%1").arg(n), NameField(n), 49, 16, 161, 20, n - 1);
        DBEdit[i]->SetCharCase(CharCase::UpperCase);
        DBEdit[i]->SetColor(clBtnFace);
        DBEdit[i]->SetFont(MakeFont(QStringLiteral("Courier"), 11, fsBold));
        // The loop variable is captured by value, because these handlers run long after the loop
        // has ended.
        Panel[i]->OnClick = [this, n](QObject*) { Choose(n); };
        Label[i]->OnClick = [this, n](QObject*) { Choose(n); };
        Panel[i]->OnDblClick = [this, n](QObject*) { HandOn(n); };
        Label[i]->OnDblClick = [this, n](QObject*) { HandOn(n); };
        DBEdit[i]->OnEnter = [this, n](QObject*) { Choose(n); };
    }
    Button1 = form.Place<platform::Button>(QStringLiteral("Button1"), QStringLiteral("&Abbruch"), 16, 352, 89, 33, 10);
    Button2 = form.Place<platform::Button>(QStringLiteral("Button2"), QStringLiteral("&OK"), 120, 352, 89, 33, 11);
    Button3 = form.Place<platform::Button>(QStringLiteral("Button3"), QStringLiteral("&Letztes Objekt"), 224, 352, 113, 33, 12);
    Label11 = form.Place<platform::Label>(QStringLiteral("Label11"), 344, 360, 265, 33);
    Button1->OnClick = Handler(this, &TArchiv::Button1Click);
    Button2->OnClick = Handler(this, &TArchiv::Button2Click);
    Button3->OnClick = Handler(this, &TArchiv::Button3Click);

    OnCreate = Handler(this, &TArchiv::FormCreate);
    OnShow = Handler(this, &TArchiv::FormShow);
    // Comes last, since FormCreate opens Table1 and needs its table name and index fields set.
    RunCreate();
}

TArchiv::~TArchiv() = default;

void TArchiv::FormCreate(QObject*) {
    OpenInDataFolder(Table1);
}

// Panels take no focus here: the focus waits on "&OK", where no archive is chosen by it.
void TArchiv::FormShow(QObject*) {
    CentreInParent(*this);
    // CompleteArchiveNumber shows this form while ChosenArchive is 0, so no label may keep the
    // yellow of an earlier choice.
    DelColors();
    Button2->SetFocus();
    // The last object is not offered during the entry of a new one, because Button3Click would
    // move the object table away from the record being inserted.
    const bool offer = !LastObjectLine.isEmpty() && !NewObjectMode;
    Button3->SetVisible(offer);
    Label11->SetCaption(offer ? LastObjectLine : QString());
}

void TArchiv::DelColors() {
    for (platform::Label* label : Label) label->SetColor(clBtnFace);
}

void TArchiv::Choose(int archive) {
    ChosenArchive = archive;
    DelColors();
    Label[static_cast<std::size_t>(archive - 1)]->SetColor(clYellow);
}

void TArchiv::HandOn(int archive) {
    ChosenArchive = archive;
    Showordner();
}

void TArchiv::Showordner() {
    // The name fields write to the same record that stays current, so a changed name has to be
    // posted before the form disappears.
    PostIfEditing(Table1);
    Hide();
    CompleteArchiveNumber();
}

void TArchiv::Button1Click(QObject*) {
    // Cancelling ends the number chain but still keeps names that were edited here.
    PostIfEditing(Table1);
    Hide();
}

void TArchiv::Button2Click(QObject*) {
    if (ChosenArchive == 0) {
        ShowMessage(NoArchiveMessage);
        return;
    }
    Showordner();
}

// Back to the object last worked on, with its owner; the number chain ends here.
void TArchiv::Button3Click(QObject*) {
    if (ArchiveWindow) {
        Table& objects = ArchiveWindow->ObjectTable();
        Table& addresses = ArchiveWindow->AddressTable();
        // The remembered line is the number, a blank and the description, so the part before the
        // first blank is the key: "3AB012 Halle" gives "3AB012".
        objects.FindKey({LastObjectLine.section(QLatin1Char(' '), 0, 0)});
        const QString owner = objects.FieldByName(QStringLiteral("ADRESSNR"))->AsString();
        // An object without a known owner leaves the addresses in key entry instead of showing the
        // owner of some other object.
        if (!addresses.FindKey({owner})) addresses.SetKey();
        ArchiveWindow->ShowAttachment();
    }
    PostIfEditing(Table1);
    Hide();
}
