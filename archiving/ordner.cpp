/*
 * Builds a grid of 36 spines and turns a click on one, or the focus entering its caption, into a
 * value in ChosenFolder. Both ways run through PanelClick, which first resets the look of all
 * spines, so at most one caption is enlarged at a time. ChosenArchive must be set before the
 * window is shown, because FormShow uses it to find the record whose captions appear. OK then
 * reads ChosenFolder and ChosenTopic to decide whether to stay, open the topic selector or
 * complete the number. Both buttons and OpenTopicSelector post a pending caption before they hide
 * the window.
 */
#include "archiving/ordner.h"

#include "archiving/archivestate.h"
#include "archiving/archivierung.h"
#include "archiving/selectorframe.h"
#include "archiving/themen.h"
#include "frame/recordwindow.h"
#include "platform/ui/builder.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dialogs.h"

using namespace platform;

namespace {
const QString NoFolderMessage = QStringLiteral("Bitte wählen Sie zuerst einen Ordner aus!");
// DBEditEnter applies these two offsets and normalwidth takes them back, so both must use the same
// values.
constexpr int EnlargedLeftShift = 45;
constexpr int EnlargedDrop = 30;

// Folders 1 to 26 have the labels of their numbers, 27 to 35 the number after theirs, and folder
// 36 ("0") the label 27.
int LabelNumber(int folder) {
    if (folder <= 26) return folder;
    // Folder 27 gets 28 and folder 35 gets 36, which leaves 27 for folder 36 and keeps the label
    // names unique.
    return folder == TOrdner::Folders ? 27 : folder + 1;
}
} // namespace

TOrdner::TOrdner(QWidget* owner) : Form(owner) {
    SetName(QStringLiteral("Ordner"));
    SetFont(MakeFont(QStringLiteral("System"), 13));
    QWidget* client = PlaceSelectorClient(*this, QStringLiteral("Ordner"), 634, 460);
    Table1.SetTableName(QStringLiteral("ORDNER.DB"));
    DataSource1.SetDataSet(&Table1);

    const FormBuilder form(client, DataSource1);
    for (int k = 1; k <= Folders; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        // Twelve spines to a row: folder 14 has k - 1 = 13, so column 1 and row 1, which gives
        // left 80 and top 136.
        const int left = 32 + 48 * ((k - 1) % 12);
        const int top = 8 + 128 * ((k - 1) / 12);
        Panel[i] = form.Place<platform::Panel>(QStringLiteral("Panel%1").arg(k), left, top, 44, 120);
        auto* label = FormBuilder(Panel[i]).Place<platform::Label>(QStringLiteral("Label%1").arg(LabelNumber(k)),
                                                                  QString(FolderChar(k)), 14, 64, 20, 24);
        label->SetFont(MakeFont(QStringLiteral("Times New Roman"), 19, fsBold));
        Panel[i]->OnClick = [this, k](QObject*) { PanelClick(k); };
        label->OnClick = [this, k](QObject*) { PanelClick(k); };
        // The double-click does not set the folder itself; it relies on the click that comes
        // before it having run PanelClick.
        Panel[i]->OnDblClick = [](QObject*) { OpenTopicSelector(); };
        label->OnDblClick = [](QObject*) { OpenTopicSelector(); };
    }
    // The caption edits and radio buttons lie over the spines, on the window itself.
    for (int k = 1; k <= Folders; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        const int left = Panel[i]->Left();
        const int top = Panel[i]->Top();
        // Tab positions 0 to 35 follow the folder order, and the two buttons come after them with
        // 36 and 37.
        DBEdit[i] = form.Bound<platform::DBEdit>(QStringLiteral("DBEdit%1").arg(k), QStringLiteral("Otext%1").arg(k),
                                                 left + (k == 1 ? 8 : 6), top + 16, k == 1 ? 28 : NormalWidth, 21, k - 1);
        DBEdit[i]->SetColor(clYellow);
        DBEdit[i]->SetFont(MakeFont(QStringLiteral("Arial"), 11, fsBold));
        DBEdit[i]->SetFontColor(clBlack);
        DBEdit[i]->OnEnter = [this, k](QObject*) { DBEditEnter(k); };
        RadioButton[i] = form.Place<platform::RadioButton>(QStringLiteral("RadioButton%1").arg(k), left + 13, top + 96,
                                                           15, 17);
        RadioButton[i]->SetTabStop(false);
        RadioButton[i]->OnClick = [k](QObject*) { ChosenFolder = k; };
    }
    Button1 = form.Place<platform::Button>(QStringLiteral("Button1"), QStringLiteral("Abbruch"), 32, 392, 89, 33, 36);
    Button2 = form.Place<platform::Button>(QStringLiteral("Button2"), QStringLiteral("OK"), 128, 392, 89, 33, 37);
    Button1->OnClick = Handler(this, &TOrdner::V);
    Button2->OnClick = Handler(this, &TOrdner::Button2Click);

    OnCreate = Handler(this, &TOrdner::FormCreate);
    OnShow = Handler(this, &TOrdner::FormShow);
    RunCreate();
}

TOrdner::~TOrdner() = default;

void TOrdner::FormCreate(QObject*) {
    OpenInDataFolder(Table1);
}

void TOrdner::FormShow(QObject*) {
    CentreInParent(*this);
    normalwidth();
    del_radio();
    Table1.First();
    // The record is found by its position, not by a key: archive 3 is two records after the first,
    // so the table's order must match the archive numbers.
    Table1.MoveBy(ChosenArchive - 1);
    // The focus goes to OK because an edit receiving it would run DBEditEnter and choose its
    // folder unasked.
    Button2->SetFocus();
}

// The enlarged edit is known by its width alone.
void TOrdner::normalwidth() {
    for (platform::DBEdit* edit : DBEdit) {
        // Edits at any other width are left alone, so repeated calls do not move them further.
        if (edit->Width() != EnlargedWidth) continue;
        edit->SetWidth(NormalWidth);
        edit->SetColor(clYellow);
        edit->SetTop(edit->Top() - EnlargedDrop);
        edit->SetLeft(edit->Left() + EnlargedLeftShift);
    }
}

// Radio buttons of one window keep one checked; unchecking all needs them apart for a moment.
void TOrdner::del_radio() {
    for (platform::RadioButton* radio : RadioButton) {
        radio->setAutoExclusive(false);
        radio->SetChecked(false);
        radio->setAutoExclusive(true);
    }
}

void TOrdner::PanelClick(int folder) {
    normalwidth();
    del_radio();
    RadioButton[static_cast<std::size_t>(folder - 1)]->SetChecked(true);
    // Set here directly, so the choice does not depend on whether checking the radio button in
    // code raises its OnClick.
    ChosenFolder = folder;
}

void TOrdner::DBEditEnter(int folder) {
    // This has to come before the enlarging, since normalwidth would undo it afterwards. It also
    // shrinks an edit that is entered again while still enlarged, so the offsets never add up. The
    // edit of folder 2 goes from left 86, top 24 to left 41, top 54.
    PanelClick(folder);
    platform::DBEdit* edit = DBEdit[static_cast<std::size_t>(folder - 1)];
    edit->SetWidth(EnlargedWidth);
    edit->SetLeft(edit->Left() - EnlargedLeftShift);
    edit->SetTop(edit->Top() + EnlargedDrop);
    edit->SetColor(clAqua);
    // At 120 wide the edit reaches over neighbouring spines, which are only 48 apart, and would
    // otherwise lie partly beneath their controls.
    edit->BringToFront();
}

void TOrdner::Button2Click(QObject*) {
    // Zero means that no folder is chosen; the window stays open after the message.
    if (ChosenFolder == 0) {
        ShowMessage(NoFolderMessage);
        return;
    }
    if (ChosenTopic == 0) {
        OpenTopicSelector();
        return;
    }
    PostIfEditing(Table1);
    Hide();
    CompleteArchiveNumber();
}

void TOrdner::PostCaptions() {
    PostIfEditing(Table1);
}

void TOrdner::V(QObject*) {
    // Leaving by this button gives up the selection step, not the captions: one still being edited
    // is kept.
    PostIfEditing(Table1);
    Hide();
}

void OpenTopicSelector() {
    // Without an archive window there are no selectors to reach, so the call does nothing.
    if (!ArchiveWindow) return;
    TOrdner* folders = ArchiveWindow->FolderSelector();
    folders->PostCaptions();
    folders->Hide();
    ArchiveWindow->TopicSelector()->Show();
}
