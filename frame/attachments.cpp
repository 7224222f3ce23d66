/*
 * Keeps a table field and the window's picture or panel caption in step for a record's attachment.
 * The file extension gives the kind, and the rows of kKinds turn a kind into captions and an
 * editor program. The choosing functions run the open dialog, copy the file where needed, store
 * the result and put the record back into edit mode. Viewing and playing pass the file through the
 * global ViewerFile, which is set before the viewer is created.
 */
#include "frame/attachments.h"

#include "frame/aviplayer.h"
#include "frame/globals.h"
#include "frame/vollbild.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/lzcopy.h"
#include "platform/core/process.h"
#include "platform/core/text.h"
#include "platform/db/table.h"
#include "platform/ui/builder.h"
#include "platform/ui/ui.h"

#include <QPointer>

using namespace platform;

// The header declares both filters extern; without that, a const at namespace scope would be
// visible in this file only.
const QString PictureFilter = QStringLiteral("BMP-Files|*.BMP|Windows-Metafiles|*.WMF");
const QString DocumentFilter =
    QStringLiteral("BMP-Dateien|*.BMP|Windows MetaFiles|*.WMF|Windows Write|*.WRI|Winword Document|*.DOC")
    + QStringLiteral("|Word Perfect|*.WPD|Ami Pro|*.SAM") + QStringLiteral("|AVI-Files|*.AVI");

// Takes the panel's size at the moment of the call, so the panel needs its final size before. A
// panel of 90 by 114 gets a picture of 90 by 114.
Image* PlacePicture(Panel* panel) {
    auto* picture = FormBuilder(panel).Place<Image>(QStringLiteral("Bild"), 0, 0, panel->Width(), panel->Height());
    picture->SetStretch(true);
    picture->Hide();
    return picture;
}

namespace {

const QString kCopyQuestion = QStringLiteral("Bild in Bildverzeichnis kopieren?");

// One row for each kind other than Picture; the order of the rows does not matter because they are
// searched.
struct KindTexts {
    TAttachmentKind kind;
    // Upper case without the dot, since AttachmentKind compares it with upper-cased text.
    const char* extension;
    const char* found;
    const char* notFound;
    const char* chosen;
    // Empty for AVI, which StartAttachment plays in TAVIPlayer instead.
    const char* editor;
};

// The captions differ between showing a record and choosing a file (WPD, SAM); each set is kept.
const KindTexts kKinds[] = {
    {TAttachmentKind::AVI, "AVI", "AVI-Datei", "Kann AVI-Datei nicht finden!", "AVI-Datei", ""},
    {TAttachmentKind::WRI, "WRI", "WRI-Datei", "Kann WRI-Datei nicht finden!", "WRI-Datei", "write.exe"},
    {TAttachmentKind::WPD, "WPD", "Word Perfect Dokument", "Kann WPD-Datei nicht finden!", "word Perfect Dokument", "wp.exe"},
    {TAttachmentKind::SAM, "SAM", "Ami Pro Dokument", "Kann SAM-Datei nicht finden!", "Ami Pro", "amipro.exe"},
    {TAttachmentKind::DOC, "DOC", "Winword-Dokument", "Kann DOC-Datei nicht finden!", "Winword-Dokument", "winword.exe"},
};

// Picture has no row, so the result can be null and TextOf turns that into an empty text.
const KindTexts* TextsOf(TAttachmentKind kind) {
    for (const KindTexts& texts : kKinds)
        if (texts.kind == kind) return &texts;
    return nullptr;
}

// One of a kind's texts; empty for a picture.
QString TextOf(TAttachmentKind kind, const char* KindTexts::*text) {
    // The member pointer selects the column, so the four public text functions share this one
    // lookup.
    const KindTexts* texts = TextsOf(kind);
    return texts ? QString::fromUtf8(texts->*text) : QString();
}

// Defined by exclusion: a kind added to the enum counts as a document unless it is named here.
bool IsDocument(TAttachmentKind kind) { return kind != TAttachmentKind::Picture && kind != TAttachmentKind::AVI; }

Field* NameField(const AttachmentControls& c) { return c.table->FieldByName(c.field); }
QString StoredName(const AttachmentControls& c) { return NameField(c)->AsString(); }

// Guards the choosing and removing functions, which return before any dialog or change when the
// record is only being browsed.
bool Editing(const AttachmentControls& c) {
    const DataSetState state = c.table->State();
    return state == DataSetState::Edit || state == DataSetState::Insert;
}

// The panel may be null, and then the caption is dropped; Bild has no such check and must be set.
void SetCaption(const AttachmentControls& c, const QString& caption) {
    if (c.panel) c.panel->SetCaption(caption);
}

void ShowInBild(const AttachmentControls& c, const QString& path) {
    // Loading comes before any change to Bild, so a load that raises leaves the earlier picture as
    // it was.
    c.Bild->SetPicture(LoadPicture(path));
    c.Bild->Show();
}

// The file chosen in the window's open dialog, starting in the picture folder; empty when cancelled.
QString RunOpenDialog(const AttachmentControls& c) {
    // Execute's result is not used: an empty name afterwards means cancelled. Without clearing it
    // first, an earlier choice could pass for a new one.
    c.OpenDialog1->SetFileName(QString());
    c.OpenDialog1->SetInitialDir(PictureFolder);
    c.OpenDialog1->Execute();
    return c.OpenDialog1->FileName();
}

// After a failed copy the window shows the record's attachment again, as it is still stored.
QString CopyShowingStored(const AttachmentControls& c, const QString& chosen) {
    try {
        // Runs before Store, so on failure the field still holds the old name for ShowAttachment
        // to read.
        return CopyPictureToFolder(chosen);
    } catch (const InOutError&) {
        try {
            ShowAttachment(c);
        } catch (const PlatformError&) {
            // The copy's error is the one to report.
        }
        // Rethrows the copy's InOutError, since an error from the redisplay has already been dealt
        // with in the inner handler.
        throw;
    }
}

void Store(const AttachmentControls& c, const QString& value) {
    c.table->Edit();
    NameField(c)->SetAsString(value);
    c.table->Post();
}

} // namespace

TAttachmentKind AttachmentKind(const QString& fileName) {
    const QString last = FileNamePart(fileName);
    // Searched in the last path part only, so a dot in a folder name does not count:
    // "/alt.doc/foto" is a Picture, "/alt/brief.2.doc" is DOC.
    const int dot = last.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return TAttachmentKind::Picture;
    const QString extension = AnsiUpperCase(last.mid(dot + 1));
    for (const KindTexts& texts : kKinds)
        if (extension == QLatin1String(texts.extension)) return texts.kind;
    // Unknown extensions and a name ending in "." also count as Picture.
    return TAttachmentKind::Picture;
}

QString FoundCaption(TAttachmentKind kind) { return TextOf(kind, &KindTexts::found); }
QString NotFoundCaption(TAttachmentKind kind) { return TextOf(kind, &KindTexts::notFound); }
QString ChosenCaption(TAttachmentKind kind) { return TextOf(kind, &KindTexts::chosen); }
QString EditorProgram(TAttachmentKind kind) { return TextOf(kind, &KindTexts::editor); }

QString AttachmentPath(const QString& name) { return PictureFolder + QLatin1Char('/') + name; }

// Without a "/" lastIndexOf gives -1, so mid starts at 0 and returns the whole text.
QString FileNamePart(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

QString CopyPictureToFolder(const QString& chosen) {
    // For "/a/b.bmp" i runs from 8 down to 3, where chosen[2] is "/"; name becomes "b.bmp" and
    // folder "/a".
    int i = static_cast<int>(chosen.size());   // 1-based position of the last "/" (or 1)
    while (i > 1 && chosen[i - 1] != QLatin1Char('/')) --i;
    const QString name = chosen.mid(i);
    const QString folder = chosen.left(i - 1);
    if (AnsiUpperCase(folder) == AnsiUpperCase(PictureFolder)) return chosen;
    if (MessageDlg(kCopyQuestion, mtWarning, mbYesNo) != mrYes) return chosen;
    // A file of that name in any letter case is the one replaced, so no twin name appears.
    const QString target = ResolveFile(PictureFolder, name);
    // The two-argument arg fills both places in one pass, so a "%2" inside a path is not replaced
    // by mistake.
    if (!LzCopy(chosen, target))
        throw InOutError(QStringLiteral("Die Datei %1 kann nicht nach %2 kopiert werden.").arg(chosen, target).toStdString());
    return target;
}

// The style decides how the stored text is read: as a full path for Company, as a name in the
// picture folder otherwise. Only Documents goes on to the kind and the caption.
void ShowAttachment(const AttachmentControls& c) {
    const QString name = StoredName(c);
    if (c.style == AttachmentStyle::Company) {
        if (!name.isEmpty() && FileExists(name)) ShowInBild(c, name);
        else c.Bild->Hide();
        return;
    }
    const QString path = AttachmentPath(name);
    if (c.style == AttachmentStyle::Article) {
        if (FileExists(path)) ShowInBild(c, path);
        else c.Bild->Hide();
        return;
    }
    const TAttachmentKind kind = AttachmentKind(name);
    if (kind == TAttachmentKind::Picture) {
        // Clears a caption left by a document or video of the record shown before.
        SetCaption(c, QString());
        if (FileExists(path)) ShowInBild(c, path);
        else c.Bild->Hide();
        return;
    }
    c.Bild->Hide();
    // A video is stored with its full path, a document by its name in the picture folder.
    const bool found = FileExists(kind == TAttachmentKind::AVI ? name : path);
    SetCaption(c, found ? FoundCaption(kind) : NotFoundCaption(kind));
}

bool ChoosePicture(const AttachmentControls& c) {
    if (!Editing(c)) return false;
    const QString chosen = RunOpenDialog(c);
    if (chosen.isEmpty()) {
        if (c.style != AttachmentStyle::Company) ShowAttachment(c);
        return false;
    }
    // A failed copy raises here, before the table has been changed.
    const QString name = CopyPictureToFolder(chosen);
    if (c.style == AttachmentStyle::Company) {
        Store(c, name);
    } else {
        c.table->Edit();
        NameField(c)->SetAsString(FileNamePart(name));
        // Shown between the assignment and Post, so a picture that cannot be loaded raises before
        // the record is posted.
        ShowInBild(c, name);
        c.table->Post();
    }
    c.table->Refresh();
    // Store or Post ended the editing; starting it again lets the next button click pass the
    // Editing test.
    c.table->Edit();
    return true;
}

bool ChooseAttachment(const AttachmentControls& c) {
    if (!Editing(c)) return false;
    const QString chosen = RunOpenDialog(c);
    if (chosen.isEmpty()) {
        ShowAttachment(c);
        return false;
    }
    const TAttachmentKind kind = AttachmentKind(chosen);
    if (kind == TAttachmentKind::AVI) {
        c.Bild->Hide();     // the caption takes the place of a picture shown before
        SetCaption(c, ChosenCaption(kind));
        Store(c, chosen);   // videos are played where they lie
    } else if (IsDocument(kind)) {
        c.Bild->Hide();
        SetCaption(c, ChosenCaption(kind));
        // The caption already names the new document here; if the copy fails, CopyShowingStored
        // brings back the stored attachment's display.
        const QString name = CopyShowingStored(c, chosen);
        Store(c, FileNamePart(name));
    } else {
        SetCaption(c, QString());
        // Loading the chosen file first means an unreadable picture raises before the copy
        // question appears. It is shown again below from the path that CopyShowingStored returns.
        ShowInBild(c, chosen);
        const QString name = CopyShowingStored(c, chosen);
        ShowInBild(c, name);
        Store(c, FileNamePart(name));
    }
    c.table->Refresh();
    c.table->Edit();
    return true;
}

// Empties the field only; the file itself stays in the picture folder.
bool RemoveAttachment(const AttachmentControls& c) {
    if (!Editing(c)) return false;
    Store(c, QString());
    c.table->Refresh();
    c.table->Edit();
    c.Bild->Hide();
    // For Documents this also clears the caption, because an empty name counts as Picture.
    if (c.style != AttachmentStyle::Company) ShowAttachment(c);
    return true;
}

void ShowPicture(const AttachmentControls& c) {
    const QString name = StoredName(c);
    ViewerFile = c.style == AttachmentStyle::Company ? name : AttachmentPath(name);
    auto* viewer = new TVollbild(c.window);   // frees itself when it closes
    viewer->ShowModal();
}

// ViewerFile gets the stored text unchanged: a bare name for a document, a full path for a video.
// It must be set before TAVIPlayer is created, whose constructor already opens it.
void StartAttachment(const AttachmentControls& c) {
    ViewerFile = StoredName(c);
    const TAttachmentKind kind = AttachmentKind(ViewerFile);
    if (IsDocument(kind)) {
        const QString path = AttachmentPath(ViewerFile);
        if (FileExists(path)) OpenDocument(EditorProgram(kind), ResolvePath(path));
    } else if (kind == TAttachmentKind::AVI && FileExists(ViewerFile)) {
        // Becomes null by itself if the player is destroyed while its modal loop runs, so the Free
        // below cannot hit a deleted object.
        QPointer<TAVIPlayer> player;
        {
            // The block ends the hourglass before ShowModal, limiting it to the creation of the
            // player.
            HourglassCursor hourglass;
            player = new TAVIPlayer(c.window);
            player->MediaPlayer1->SetDeviceType(MPDeviceType::AVIVideo);
        }
        player->ShowModal();
        if (player) player->Free();
    }
}

void UsePrintFolderOfProgram() {
    // The lambda reads ProgramFolder when it is called, so a later change of the folder counts.
    // "/prog/" gives "/prog/Ausdrucke".
    SetPrintFileFolder([] { return ProgramFolder + QStringLiteral("Ausdrucke"); });
}
