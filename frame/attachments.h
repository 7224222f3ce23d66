#pragma once

// The attached file of a record (its field Bildname): deciding its kind, showing it in the window,
// choosing a new one and copying it into the picture folder, removing it, viewing a picture in
// TVollbild, playing a video in TAVIPlayer and starting a document's editor.
//
// A window fills one AttachmentControls in its constructor and hands it to the handlers:
//
//     Panel1 = form.Place<Panel>("Panel1", 534, 6, 90, 114);
//     Bild = PlacePicture(Panel1);
//     ...
//     Attachment = {.window = this, .table = &Table1, .field = "Bildname", .Bild = Bild, .panel = Panel1,
//                   .OpenDialog1 = OpenDialog1, .style = AttachmentStyle::Documents};
//     OpenDialog1->SetFilter(DocumentFilter);                  // FormCreate of a document window
//     ...
//     void TAdressen::Button5Click(QObject*) { ChooseAttachment(Attachment); }
//     void TAdressen::Button6Click(QObject*) { RemoveAttachment(Attachment); }
//     void TAdressen::BildClick(QObject*) { ShowPicture(Attachment); }
//     void TAdressen::Panel1Click(QObject*) { StartAttachment(Attachment); }
//     ... after every change of the current record: ShowAttachment(Attachment);
//
// Every function raises the platform's errors (picture that cannot be read, copy that fails,
// database errors); the handler guard shows them.

#include <QString>

namespace platform {
class Form;
class Image;
class OpenDialog;
class Panel;
class Table;
} // namespace platform

// The kind of an attached file, from the upper-cased text after the last "." of its last path part.
enum class TAttachmentKind { Picture, AVI, WRI, WPD, SAM, DOC };
TAttachmentKind AttachmentKind(const QString& fileName);

// Which of the three ways of keeping an attachment a window follows.
enum class AttachmentStyle {
    Article,    // pictures only; Bildname holds the file name of the copy in the picture folder
    Company,    // pictures only; Bildname holds the full path
    Documents,  // pictures, documents and videos; the panel caption shows a document's state
};

struct AttachmentControls {
    platform::Form* window = nullptr;         // owner of the viewers
    platform::Table* table = nullptr;         // the table whose current record carries the attachment
    QString field = QStringLiteral("Bildname");
    platform::Image* Bild = nullptr;          // the stretched picture
    platform::Panel* panel = nullptr;         // the panel around Bild (Documents: its caption is used)
    platform::OpenDialog* OpenDialog1 = nullptr;
    AttachmentStyle style = AttachmentStyle::Documents;
};

// Bild, the stretched picture over the whole of its panel, hidden until a record shows one.
platform::Image* PlacePicture(platform::Panel* panel);

// Open-dialog filters as OpenDialog::SetFilter takes them ("name|pattern|name|pattern"): the
// picture windows' and the document-capable windows'.
extern const QString PictureFilter;
extern const QString DocumentFilter;

// Panel captions of the document-capable windows: when the record is shown (found and not found)
// and right after a file has been chosen. Empty for pictures.
QString FoundCaption(TAttachmentKind kind);
QString NotFoundCaption(TAttachmentKind kind);
QString ChosenCaption(TAttachmentKind kind);

// The file an attachment name stands for: PictureFolder + "/" + name.
QString AttachmentPath(const QString& name);

// The part after the last "/"; the whole text when there is none.
QString FileNamePart(const QString& path);

// Offers to copy chosen into the picture folder ("Bild in Bildverzeichnis kopieren?") unless it
// lies there already (the folder compared in any letter case); returns the path under which the
// file is to be used. A packed (SZDD) file is expanded on the way. A copy that fails raises
// InOutError naming the file, and nothing is stored by the caller.
QString CopyPictureToFolder(const QString& chosen);

// Shows the current record's attachment: the picture in Bild, or (Documents) the document's or
// video's caption on the panel. Called after every change of the current record.
void ShowAttachment(const AttachmentControls& controls);

// "Bild &auswählen" of the picture windows (Article, Company) and of the document-capable windows.
// Only while the record is edited or inserted; the record is posted at once and left in edit.
// Return false when they did nothing (not editing, or the dialog was cancelled).
bool ChoosePicture(const AttachmentControls& controls);
bool ChooseAttachment(const AttachmentControls& controls);

// "Bild &entfernen": empties Bildname, posts, and leaves the record in edit; only while editing.
// Returns false when it did nothing.
bool RemoveAttachment(const AttachmentControls& controls);

// Click on Bild: the picture in TVollbild (Company: from the stored full path).
void ShowPicture(const AttachmentControls& controls);

// Click on the panel of a document-capable window: a document opens in its editor, a video plays
// in TAVIPlayer; a missing file or a picture does nothing.
void StartAttachment(const AttachmentControls& controls);

// The editor program of a document kind ("write.exe" …); empty for pictures and videos.
QString EditorProgram(TAttachmentKind kind);

// Jobs without a printer become PDF files in ProgramFolder + "Ausdrucke" (the picture window
// prints through the same printer); the main window calls this once when it is created.
void UsePrintFolderOfProgram();
