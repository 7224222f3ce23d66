/*
 * Runs the settings window from login to saving. The constructor creates the controls and then
 * runs FormCreate, which fills them from SettingsRecord and asks for a password. The level found
 * there is kept in AccessLevel, and FormActivate hides the groups above it. OK checks the texts,
 * moves them into SettingsRecord, tests the data folder and writes the file. A new password or
 * picture folder is first held in the globals and reaches INIT.IND with that same write.
 */
#include "frame/initialisierung.h"

#include "formats/settingsfile.h"
#include "frame/globals.h"
#include "frame/kantorex.h"
#include "frame/passworddlg.h"
#include "frame/scaleform.h"
#include "frame/verzeichniswahl.h"
#include "platform/core/convert.h"
#include "platform/ui/builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/filelists.h"
#include "platform/ui/printer.h"

#include <QColor>
#include <memory>

using namespace platform;

namespace {

const QString PasswordQuestion = QStringLiteral("Bitte Passwort eingeben");
const QString OldPasswordQuestion = QStringLiteral("Bitte altes Passwort eingeben");
const QString NewPasswordQuestion = QStringLiteral("Bitte neues Passwort eingeben");
const QString RepeatPasswordQuestion = QStringLiteral("Bitte neues Passwort erneut eingeben");
const QString WrongPasswordMessage = QStringLiteral("Falsches Passwort !");
const QString OldPasswordWrongMessage = QStringLiteral("Passwort nicht korrekt eingegeben!");
const QString PasswordChangedMessage = QStringLiteral("Passwort wurde geändert.");
const QString PasswordNotChangedMessage = QStringLiteral("Fehler! Passwort wurde nicht geändert.");

// The longest article number and article description the record windows can lay out.
constexpr int MaxArticleNumberLength = 20;
constexpr int MaxDescriptionLength = 40;

QString TooLongMessage(const QString& what) {
    // The number shown comes from SlotTextMax, so the message follows the limit that the slots
    // really have.
    return QStringLiteral("%1 ist zu lang (höchstens %2 Zeichen).").arg(what).arg(SlotTextMax);
}
QString NotStorableMessage(const QString& what) {
    return QStringLiteral("%1 enthält Zeichen, die nicht gespeichert werden können.").arg(what);
}
QString FieldText(const QString& field) { return QStringLiteral("Der Text im Feld %1").arg(field); }
const QString PasswordText = QStringLiteral("Das Passwort");
const QString PictureFolderText = QStringLiteral("Der Pfad des Bildverzeichnisses");

// A text that a settings slot cannot hold gets a message naming it; true when refused.
bool RefuseForSlot(const QString& text, const QString& what) {
    // Length is tested first, so a text that fails both tests gets one message only, the one about
    // its length.
    if (!SlotTextFits(text)) {
        ShowMessage(TooLongMessage(what));
        return true;
    }
    if (!SlotTextEncodable(text)) {
        ShowMessage(NotStorableMessage(what));
        return true;
    }
    return false;
}

// Takes the caption by value, so the group box keeps its own: "Benutzer&name" gives "Benutzername"
// for the message.
QString StripAccelerator(QString caption) { return caption.remove(QLatin1Char('&')); }

} // namespace

TInitialisierung::TInitialisierung(QWidget* owner) : Form(owner, FormStyle::MDIChild) {
    SetCaption(QStringLiteral("Initialisierung"));
    SetBorderStyle(BorderStyle::Single);
    SetClientSize(632, 394);
    SetFont(MakeFont(QStringLiteral("Times New Roman"), 12, fsBold));
    CreateControls();
    OnCreate = Handler(this, &TInitialisierung::FormCreate);
    OnActivate = Handler(this, &TInitialisierung::FormActivate);
    OnClose = Handler(this, &TInitialisierung::FormClose);
    // Runs FormCreate inside the constructor, so the controls and handlers above must be complete.
    // The password prompt therefore appears before the constructor returns.
    RunCreate();
}

// Sets the caller's group member through the reference and returns the edit for the matching edit
// member. The edit's bounds count from the group's corner, not the window's, and the tab order
// applies to the group.
Edit* TInitialisierung::AddEditInGroup(GroupBox*& group, const QString& groupName, const QString& caption,
                                       const QString& editName, const QRect& groupBounds, const QRect& editBounds,
                                       int tabOrder) {
    group = FormBuilder(this).Place<GroupBox>(groupName, caption, groupBounds.x(), groupBounds.y(), groupBounds.width(),
                                              groupBounds.height(), tabOrder);
    auto* edit = FormBuilder(group).Place<Edit>(editName, editBounds.x(), editBounds.y(), editBounds.width(),
                                                editBounds.height());
    edit->SetColor(clWindow);
    edit->OnEnter = Handler(this, &TInitialisierung::EditEnter);
    edit->OnExit = Handler(this, &TInitialisierung::EditExit);
    return edit;
}

// Tab orders run from 0 to 16 in the order of creation; a control put in between means renumbering
// those after it.
void TInitialisierung::CreateControls() {
    const FormBuilder form(this);
    RadioGroup1 = form.Place<RadioGroup>(QStringLiteral("RadioGroup1"), QStringLiteral("&Ausdruckart"), 8, 8, 129, 57, 0);
    // The position in the list is the number stored in printStyle: 0 is "mit Briefkopf", 1 is
    // "ohneBriefkopf". Changing the order would change the meaning of saved settings, and the same
    // holds for the other radio groups.
    RadioGroup1->Items().Assign({QStringLiteral("mit Briefkopf"), QStringLiteral("ohneBriefkopf")});
    RadioGroup2 = form.Place<RadioGroup>(QStringLiteral("RadioGroup2"), QStringLiteral("&Mehrwertsteuer"), 144, 8, 137, 57, 1);
    RadioGroup2->Items().Assign({QStringLiteral("exclusive"), QStringLiteral("inclusive")});
    RadioGroup3 = form.Place<RadioGroup>(QStringLiteral("RadioGroup3"), QStringLiteral("&Buchung"), 288, 8, 161, 81, 2);
    RadioGroup3->Items().Assign(
        {QStringLiteral("Lieferschein"), QStringLiteral("Rechnung"), QStringLiteral("Auftragsbestätigung")});
    Edit11 = AddEditInGroup(GroupBox11, QStringLiteral("GroupBox11"), QStringLiteral("Datenpfad"),
                            QStringLiteral("Edit11"), QRect(456, 8, 169, 49), QRect(8, 16, 145, 25), 3);

    GroupBox12 = form.Place<GroupBox>(QStringLiteral("GroupBox12"), QStringLiteral("Ziel-Bildpfad"), 456, 56, 169, 41, 4);
    Label4 = FormBuilder(GroupBox12).Place<Label>(QStringLiteral("Label4"), 8, 16, 153, 17);
    Label4->SetShowAccelChar(false);   // a folder name may hold "&"

    Edit2 = AddEditInGroup(GroupBox2, QStringLiteral("GroupBox2"), QStringLiteral("Benutzer&name"),
                           QStringLiteral("Edit2"), QRect(8, 96, 161, 57), QRect(7, 24, 149, 25), 5);
    Edit1 = AddEditInGroup(GroupBox1, QStringLiteral("GroupBox1"), QStringLiteral("&Länge Artikelnummer"),
                           QStringLiteral("Edit1"), QRect(351, 96, 170, 57), QRect(8, 24, 145, 25), 6);
    Edit10 = AddEditInGroup(GroupBox10, QStringLiteral("GroupBox10"), QStringLiteral("Länge Artikelbezeichnung"),
                            QStringLiteral("Edit10"), QRect(351, 160, 170, 57), QRect(8, 24, 145, 25), 7);
    Edit9 = AddEditInGroup(GroupBox9, QStringLiteral("GroupBox9"), QStringLiteral("Programmname"),
                           QStringLiteral("Edit9"), QRect(8, 224, 161, 57), QRect(7, 23, 149, 26), 8);
    Edit6 = AddEditInGroup(GroupBox6, QStringLiteral("GroupBox6"), QStringLiteral("Statuszeile"),
                           QStringLiteral("Edit6"), QRect(176, 224, 169, 57), QRect(7, 23, 149, 26), 9);
    RadioGroup5 = form.Place<RadioGroup>(QStringLiteral("RadioGroup5"), QStringLiteral("Mehrplatz"), 352, 224, 97, 57, 10);
    RadioGroup5->Items().Assign({QStringLiteral("ja"), QStringLiteral("nein")});
    Edit8 = AddEditInGroup(GroupBox8, QStringLiteral("GroupBox8"), QStringLiteral("&Version"),
                           QStringLiteral("Edit8"), QRect(8, 280, 161, 57), QRect(7, 23, 149, 22), 11);

    Button1 = form.Place<Button>(QStringLiteral("Button1"), QStringLiteral("&Drucker einrichten"), 8, 352, 121, 33, 12);
    Button1->OnClick = Handler(this, &TInitialisierung::Button1Click);
    Button2 = form.Place<Button>(QStringLiteral("Button2"), QStringLiteral("&Paßwort ändern"), 136, 352, 105, 33, 13);
    Button2->OnClick = Handler(this, &TInitialisierung::Button2Click);
    Button3 = form.Place<Button>(QStringLiteral("Button3"), QStringLiteral("&Bildverzeichnis"), 248, 352, 105, 33, 14);
    Button3->OnClick = Handler(this, &TInitialisierung::Button3Click);

    BitBtn1 = form.Place<BitBtn>(QStringLiteral("BitBtn1"), QStringLiteral("&OK"), 456, 352, 81, 33, 15);
    BitBtn1->SetKind(BitBtnKind::OK);
    BitBtn1->OnClick = Handler(this, &TInitialisierung::BitBtn1Click);
    BitBtn2 = form.Place<BitBtn>(QStringLiteral("BitBtn2"), QStringLiteral("&Abbruch"), 544, 352, 81, 33, 16);
    BitBtn2->SetKind(BitBtnKind::Cancel);
    BitBtn2->OnClick = Handler(this, &TInitialisierung::BitBtn2Click);
}

bool TInitialisierung::Prompt(QWidget* owner, const QString& question, QString& entry) {
    // Cleared before the dialog opens, so a confirmation left from an earlier prompt cannot count
    // for this one.
    PromptConfirmed = false;
    const std::unique_ptr<TPasswordDlg> dialog = std::make_unique<TPasswordDlg>(owner);
    dialog->Label1->SetCaption(question);
    dialog->ShowModal();
    // Copied while the dialog still exists, as it is freed on return. The entry is filled even
    // after a cancel, so callers must go by the result.
    entry = dialog->Password->Text();
    return PromptConfirmed;
}

void TInitialisierung::FormCreate(QObject*) {
    // Drops a folder that was chosen in an earlier settings window but never saved with OK.
    PictureFolderChoice = PictureFolder;
    Label4->SetCaption(PictureFolder);

    // The controls are filled before the login, so those hidden later by FormActivate also hold
    // the record's values.
    RadioGroup1->SetItemIndex(SettingsRecord.printStyle);
    RadioGroup2->SetItemIndex(SettingsRecord.vatMode);
    RadioGroup3->SetItemIndex(SettingsRecord.bookingType);
    RadioGroup5->SetItemIndex(SettingsRecord.multiUser);

    Edit1->SetText(SettingsRecord.articleNumberLength);
    Edit2->SetText(SettingsRecord.userName);
    Edit6->SetText(SettingsRecord.statusText);
    Edit8->SetText(SettingsRecord.version);
    Edit9->SetText(SettingsRecord.programName);
    Edit10->SetText(SettingsRecord.descriptionLength);
    Edit11->SetText(SettingsRecord.dataPath);

    QString entry;
    // Without a confirmed prompt the window is released and AccessLevel is left alone.
    if (!Prompt(MainWindow, PasswordQuestion, entry)) {
        Release();
        return;
    }
    ScaleForm(*this);
    // The lowest level whose password matches wins; an empty password opens on an empty entry.
    const QString* passwords[] = {&SettingsRecord.password1, &SettingsRecord.password2, &SettingsRecord.password3};
    for (int level = 1; level <= 3; ++level) {
        // The comparison is exact, including letter case. If password1 and password3 are the same,
        // entering it gives level 1 because the search stops there.
        if (entry != *passwords[level - 1]) continue;
        AccessLevel = static_cast<std::int16_t>(level);
        // Kept for Button2Click, which asks for this password again before changing it.
        CurrentPassword = *passwords[level - 1];
        return;
    }
    // Reached only when none of the three passwords matched.
    ShowMessage(WrongPasswordMessage);
    Release();
}

void TInitialisierung::FormActivate(QObject*) {
    // Level 3 sees everything, level 2 loses this block, and level 1 loses this block and the
    // next. Hidden edits keep their loaded texts, so OK stores those values back.
    if (AccessLevel < 3) {
        GroupBox8->Hide();
        GroupBox9->Hide();
        GroupBox6->Hide();
        RadioGroup5->Hide();
    }
    if (AccessLevel < 2) {
        GroupBox2->Hide();
        GroupBox1->Hide();
        GroupBox10->Hide();
    }
}

// Closing frees the window, so opening the settings again means a new window and a new password
// prompt.
void TInitialisierung::FormClose(QObject*, CloseAction& action) { action = CloseAction::Free; }

void TInitialisierung::EditEnter(QObject* sender) {
    // Serves all the edits made by AddEditInGroup, so the one to colour is taken from the sender.
    if (Control* edit = Control::Of(sender)) edit->SetColor(ToTColor(QColor(FocusColor)));
}

void TInitialisierung::EditExit(QObject*) {
    // Resets all seven edits without looking at the sender; an edit added to the window must be
    // added to this list as well.
    for (Edit* edit : {Edit1, Edit2, Edit6, Edit8, Edit9, Edit10, Edit11}) edit->SetColor(clWindow);
}

bool TInitialisierung::RefuseUnstorableText() {
    // Pairs each edit with its group box, whose caption names the field in the message. The order
    // decides which field is reported when several are refused.
    const std::pair<Edit*, GroupBox*> fields[] = {{Edit11, GroupBox11}, {Edit2, GroupBox2}, {Edit1, GroupBox1},
                                                  {Edit10, GroupBox10}, {Edit9, GroupBox9}, {Edit6, GroupBox6},
                                                  {Edit8, GroupBox8}};
    for (const auto& [edit, group] : fields) {
        if (!RefuseForSlot(edit->Text(), FieldText(StripAccelerator(group->Caption())))) continue;
        // A refused field may sit in a group hidden from this level, where it cannot take the
        // focus; the message still names it.
        if (edit->CanFocus()) edit->SetFocus();
        return true;
    }
    return false;
}

void TInitialisierung::BitBtn1Click(QObject*) {
    // Refused before anything is taken: a slot holds at most 47 characters of the Windows set.
    if (RefuseUnstorableText()) return;

    // StrToInt below needs a number and an empty text is none, so empty counts as 0.
    if (Edit1->Text().isEmpty()) Edit1->SetText(QStringLiteral("0"));
    if (Edit10->Text().isEmpty()) Edit10->SetText(QStringLiteral("0"));
    // An entry of 25 becomes 20 here, and 55 becomes 40 in the next line; the lowered text is what
    // gets stored. Text that is no number raises in StrToInt, before SettingsRecord has been
    // touched.
    if (StrToInt(Edit1->Text()) > MaxArticleNumberLength) Edit1->SetText(IntToStr(MaxArticleNumberLength));
    if (StrToInt(Edit10->Text()) > MaxDescriptionLength) Edit10->SetText(IntToStr(MaxDescriptionLength));

    SettingsRecord.printStyle = static_cast<std::int16_t>(RadioGroup1->ItemIndex());
    SettingsRecord.vatMode = static_cast<std::int16_t>(RadioGroup2->ItemIndex());
    SettingsRecord.bookingType = static_cast<std::int16_t>(RadioGroup3->ItemIndex());
    SettingsRecord.multiUser = static_cast<std::int16_t>(RadioGroup5->ItemIndex());

    SettingsRecord.articleNumberLength = Edit1->Text();
    SettingsRecord.userName = Edit2->Text();
    SettingsRecord.statusText = Edit6->Text();
    SettingsRecord.version = Edit8->Text();
    SettingsRecord.programName = Edit9->Text();
    SettingsRecord.descriptionLength = Edit10->Text();
    SettingsRecord.dataPath = Edit11->Text();

    // DataFolder ends with "/" before the write: file names are appended to it even when the
    // write fails.
    if (!TrySetDataFolder(SettingsRecord.dataPath)) {
        // DataFolder has its earlier value again, nothing has been written, and the window stays
        // open so that the path can be corrected.
        ShowMessage(DataFolderWrongMessage);
        return;
    }
    WriteSettingsFile();
    // Only after a successful write: if WriteSettingsFile raises, the earlier picture folder stays
    // in force and the window stays open.
    PictureFolder = PictureFolderChoice;

    MainWindow->ShowStatus();
    Release();
}

void TInitialisierung::BitBtn2Click(QObject*) { Release(); }

void TInitialisierung::Button1Click(QObject*) { PrinterSetup(); }

// Three prompts in a row: old password, new one, repetition. Cancelling any of them ends the
// change with nothing altered.
void TInitialisierung::Button2Click(QObject*) {
    QString oldPassword;
    if (!Prompt(this, OldPasswordQuestion, oldPassword)) return;
    // Compared with the password of the level logged in, so each level can change only its own.
    if (oldPassword != CurrentPassword) {
        ShowMessage(OldPasswordWrongMessage);
        return;
    }
    QString newPassword;
    if (!Prompt(this, NewPasswordQuestion, newPassword)) return;
    // Checked before the repetition is asked for, so nobody repeats a password that the slot
    // cannot hold.
    if (RefuseForSlot(newPassword, PasswordText)) return;
    QString repeated;
    if (!Prompt(this, RepeatPasswordQuestion, repeated)) return;
    if (newPassword != repeated) {
        ShowMessage(PasswordNotChangedMessage);
        return;
    }
    QString* levelPasswords[] = {&SettingsRecord.password1, &SettingsRecord.password2, &SettingsRecord.password3};
    // Level 2 writes index 1, which is password2. The range test guards the array, as AccessLevel
    // is 0 before any login.
    if (AccessLevel >= 1 && AccessLevel <= 3) *levelPasswords[AccessLevel - 1] = newPassword;
    // A second change in the same window must then be confirmed with the new password. This method
    // writes no file; the OK button does.
    CurrentPassword = newPassword;
    ShowMessage(PasswordChangedMessage);
}

void TInitialisierung::Button3Click(QObject*) {
    // Reset before the chooser opens, so an earlier Cancel does not discard this choice.
    DirChoiceCancelled = false;
    // Owned by the settings window and freed with it.
    auto* chooser = new TVerzeichniswahl(this);
    // Starts from the folder in force, even when another one has been chosen in this window but
    // not yet saved.
    chooser->DirectoryListBox1->SetDirectory(PictureFolder);
    chooser->ShowModal();
    if (DirChoiceCancelled) return;
    const QString folder = chooser->DirectoryListBox1->Directory();
    // Checked here because the folder goes into a settings slot but is not among the edits
    // RefuseUnstorableText looks at.
    if (RefuseForSlot(folder, PictureFolderText)) return;
    // Only the choice and its label change; PictureFolder follows in BitBtn1Click after the write,
    // so leaving with BitBtn2 keeps the old folder in use.
    PictureFolderChoice = folder;
    Label4->SetCaption(folder);
}
