/*
 * Tests the attachment functions by their effects: what panel and picture display, what is stored
 * in OBJEKT.DB, which files are copied and which program is started. A fixture opens an
 * AttachmentHost over a test world, and scripted dialogs play the user, so a test queues the
 * dialogs it expects before the click that raises them. The usual path is to add a record, find
 * it, put it in edit, show its attachment and then click. PictureFolder is a global shared with
 * the functions under test. A derived fixture also swaps PATH and the program starter to record
 * launches.
 */
#include "frame/attachments.h"

#include "frame/globals.h"
#include "frame/recordwindow.h"
#include "platform/core/files.h"
#include "platform/core/process.h"
#include "platform/core/text.h"
#include "platform/ui/ui.h"
#include "tests/frame/attachmenthost.h"
#include "tests/support/keys.h"
#include "tests/support/tempfolders.h"
#include "tests/support/world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;
using testsupport::AttachmentHost;
using testsupport::TempFolder;

namespace {

const QString kCopyQuestion = QStringLiteral("Bild in Bildverzeichnis kopieren?");

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Returns void because ASSERT_TRUE needs that. A failure leaves this helper alone; the calling
// test goes on.
void WriteBitmap(const QString& path, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "BMP"));
}

// Missing parent folders are made first, so a name such as Filme/urlaub.avi works. The content is
// plain text whatever the extension, which is enough where names, existence and captions count,
// but not where a picture must load.
void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Inhalt");
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Letter case is ignored and the last extension decides: a.b.doc is DOC, film.avi.bak is a
// Picture. The dot in dir.x/file belongs to the folder, so that name has no extension. Unknown,
// absent and empty extensions fall back to Picture.
TEST(AttachmentNamesTest, KindFollowsTheLastExtensionOfTheLastPathPart) {
    struct Row {
        const char* name;
        TAttachmentKind kind;
    };
    const Row rows[] = {
        {"x.avi", TAttachmentKind::AVI},         {"/Filme/FILM.AVI", TAttachmentKind::AVI},
        {"x.Wri", TAttachmentKind::WRI},         {"a.b.doc", TAttachmentKind::DOC},
        {"brief.wpd", TAttachmentKind::WPD},     {"NOTIZ.SAM", TAttachmentKind::SAM},
        {"bild.bmp", TAttachmentKind::Picture},  {"noext", TAttachmentKind::Picture},
        {"dir.x/file", TAttachmentKind::Picture}, {"film.avi.bak", TAttachmentKind::Picture},
        {"", TAttachmentKind::Picture},           {"brief.", TAttachmentKind::Picture},
    };
    for (const Row& row : rows) EXPECT_EQ(AttachmentKind(QString::fromUtf8(row.name)), row.kind) << row.name;
}

// A path ending in a slash gives an empty name, and blanks are kept.
TEST(AttachmentNamesTest, FileNamePartIsWhatFollowsTheLastSlash) {
    EXPECT_EQ(FileNamePart("/home/anna/Bilder/logo.bmp"), "logo.bmp");
    EXPECT_EQ(FileNamePart("logo.bmp"), "logo.bmp");
    EXPECT_EQ(FileNamePart("/home/anna/"), "");
    EXPECT_EQ(FileNamePart("/Meine Bilder/a b.bmp"), "a b.bmp");
}

// File names can be case-sensitive, so the expected patterns list both spellings. Comparing whole
// lists also fixes the order of the entries.
TEST(AttachmentNamesTest, FiltersKeepTheirNamesAndMatchBothLetterCases) {
    EXPECT_EQ(QtNameFilters(PictureFilter), (QStringList{"BMP-Files (*.BMP *.bmp)", "Windows-Metafiles (*.WMF *.wmf)"}));
    EXPECT_EQ(QtNameFilters(DocumentFilter),
              (QStringList{"BMP-Dateien (*.BMP *.bmp)", "Windows MetaFiles (*.WMF *.wmf)", "Windows Write (*.WRI *.wri)",
                           "Winword Document (*.DOC *.doc)", "Word Perfect (*.WPD *.wpd)", "Ami Pro (*.SAM *.sam)",
                           "AVI-Files (*.AVI *.avi)"}));
}

class AttachmentTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the form goes while world and dialogs
    // still exist. A null window is accepted by delete.
    ~AttachmentTest() override { delete window; }

    // Overwrites window without deleting a form that is already open, so a test that opens a
    // second one deletes the first itself.
    void Open(AttachmentStyle style = AttachmentStyle::Documents) {
        window = new AttachmentHost(style);
        ASSERT_TRUE(testsupport::ShowAndActivate(window));
    }

    void AddObject(const QString& number, const QString& attachment) {
        world.AddRecord("OBJEKT.DB", {{"ARTNR", number}, {"BILDNAME", attachment}});
    }

    // The object opened for editing and its attachment shown, as the record windows leave it.
    void EditObject(const QString& number) {
        // The record is found first because Edit and ShowAttachment work on the table's current
        // record.
        ASSERT_TRUE(window->Table1.FindKey({number}));
        window->Table1.Edit();
        ShowAttachment(window->Attachment);
    }

    // Reads the world's records instead of the form's edit field, so checks made with it are about
    // posted values. The marker text keeps a missing record apart from one with an empty
    // attachment.
    QString Stored(const QString& number) const {
        for (const auto& record : world.Records("OBJEKT.DB"))
            if (record.value("ARTNR") == number) return record.value("BILDNAME");
        return QStringLiteral("<no record %1>").arg(number);
    }

    // The user picks chosen in the open dialog (empty: cancels it).
    void ExpectOpenDialog(const QString& chosen) {
        // The callback stands in for the user. It checks that the dialog opens in PictureFolder
        // with no name left over from an earlier choice, then sets the file and returns true, or
        // returns false to cancel. The name is captured by copy because the callback runs after
        // this function has returned.
        dialogs.ExpectDialog("OpenDialog1", [chosen](QObject* subject) {
            auto* dialog = qobject_cast<OpenDialog*>(subject);
            EXPECT_TRUE(dialog && dialog->FileName().isEmpty());
            EXPECT_EQ(dialog ? dialog->InitialDir() : QString(), PictureFolder);
            if (dialog && !chosen.isEmpty()) dialog->SetFileName(chosen);
            return !chosen.isEmpty();
        });
    }

    QString Outside(const QString& name) const { return Q(outside.path()) + "/" + name; }
    // PictureFolder is read at the time of the call, so the result follows the folder that
    // StartAttachmentTest sets.
    QString InPictures(const QString& name) const { return PictureFolder + "/" + name; }
    QString Caption() const { return window->Panel1->Caption(); }
    bool PictureShown() const { return window->Bild->Visible(); }
    void ClickChoose() { testsupport::Click(window->Button7); }

    TempFolder outside;
    testsupport::TestWorld world;
    testsupport::ScriptedDialogs dialogs;
    // Becomes null when the form is destroyed, so a test may delete the window and the fixture's
    // own delete stays valid.
    QPointer<AttachmentHost> window;
};

// A document that is found gets the caption of its kind, a missing one a message with its
// extension, and both hide the picture. Picture rows empty the caption whether or not the file is
// there. FOTO.BMP shows foto.bmp, so the lookup in the picture folder ignores letter case.
TEST_F(AttachmentTest, ShownCaptionFollowsTheKindAndWhetherTheFileIsThere) {
    Open();
    const QString video = Outside("Filme/urlaub.avi");
    Touch(video);
    Touch(InPictures("BRIEF.WRI"));
    Touch(InPictures("brief.wpd"));
    Touch(InPictures("Notiz.SAM"));
    Touch(InPictures("urlaub.avi"));
    WriteBitmap(InPictures("foto.bmp"), {20, 10}, Qt::green);
    struct Row {
        QString stored;
        const char* caption;
        bool picture;
    };
    const Row rows[] = {
        {"BRIEF.WRI", "WRI-Datei", false},
        {"fehlt.wri", "Kann WRI-Datei nicht finden!", false},
        {"brief.wpd", "Word Perfect Dokument", false},
        {"fehlt.WPD", "Kann WPD-Datei nicht finden!", false},
        {"Notiz.SAM", "Ami Pro Dokument", false},
        {"fehlt.sam", "Kann SAM-Datei nicht finden!", false},
        {"fehlt.doc", "Kann DOC-Datei nicht finden!", false},
        {video, "AVI-Datei", false},
        {Outside("Filme/weg.avi"), "Kann AVI-Datei nicht finden!", false},
        {"urlaub.avi", "Kann AVI-Datei nicht finden!", false},   // a video is looked for by its stored path
        {"foto.bmp", "", true},
        {"FOTO.BMP", "", true},
        {"weg.bmp", "", false},
        {"", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored.toStdString());
        // A stale caption and a visible picture are put in place first, so an empty caption or a
        // hidden picture has to come from ShowAttachment.
        window->Panel1->SetCaption("vorher");
        window->Bild->Show();
        AddObject("1", row.stored);
        // The record was added through the world, not through Table1, so the table is refreshed
        // before the lookup.
        window->Table1.Refresh();
        ASSERT_TRUE(window->Table1.FindKey({"1"}));
        ShowAttachment(window->Attachment);
        EXPECT_EQ(Caption(), QString::fromUtf8(row.caption));
        EXPECT_EQ(PictureShown(), row.picture);
        // Frees key 1 for the next row.
        window->Table1.Delete();
    }
    // The last rows hid the picture, yet the 20 by 10 image of foto.bmp is still loaded: hiding
    // does not empty it.
    EXPECT_EQ(window->Bild->Picture().size(), QSize(20, 10));
}

// The caption "Bild" survives both a found and a missing picture here, whereas the Documents style
// empties the caption for pictures.
TEST_F(AttachmentTest, ArticleWindowShowsThePictureAndLeavesThePanelCaption) {
    Open(AttachmentStyle::Article);
    WriteBitmap(InPictures("kabel.bmp"), {30, 30}, Qt::red);
    AddObject("1", "kabel.bmp");
    AddObject("2", "fehlt.bmp");
    window->Panel1->SetCaption("Bild");
    ASSERT_TRUE(window->Table1.FindKey({"1"}));
    ShowAttachment(window->Attachment);
    EXPECT_TRUE(PictureShown());
    ASSERT_TRUE(window->Table1.FindKey({"2"}));
    ShowAttachment(window->Attachment);
    EXPECT_FALSE(PictureShown());
    EXPECT_EQ(Caption(), "Bild");
}

TEST_F(AttachmentTest, PackedPictureFromElsewhereIsCopiedExpandedOnYes) {
    const QString original = Outside("foto.bmp");
    WriteBitmap(original, {40, 20}, Qt::blue);
    QProcess compress;
    // Needs the mscompress tool on PATH. It writes the packed file beside the source as foto.bmp_,
    // which is then moved to another folder under the plain name, while the unpacked original
    // stays for comparison.
    compress.start("mscompress", {original});
    ASSERT_TRUE(compress.waitForFinished(30000) && compress.exitCode() == 0);
    const QString chosen = Outside("Quelle/foto.bmp");
    QDir().mkpath(Outside("Quelle"));
    ASSERT_TRUE(QFile::rename(original + "_", chosen));
    // Proves that the chosen file is packed, so a later match with the original cannot come from a
    // plain copy.
    ASSERT_TRUE(Bytes(chosen).startsWith("SZDD"));

    // The article window loads the picture from its copy, so a packed one shows once expanded.
    Open(AttachmentStyle::Article);
    AddObject("1", "");
    EditObject("1");
    ExpectOpenDialog(chosen);
    dialogs.Expect(kCopyQuestion, mrYes);
    ClickChoose();

    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Bytes(InPictures("foto.bmp")), Bytes(original));
    EXPECT_EQ(Stored("1"), "foto.bmp");
    // Choosing posts the record and leaves it in Edit, so a further choice works without calling
    // Edit again.
    EXPECT_EQ(window->Table1.State(), DataSetState::Edit);
    EXPECT_TRUE(PictureShown());
    EXPECT_EQ(window->Bild->Picture().size(), QSize(40, 20));
}

TEST_F(AttachmentTest, AnsweringNoStoresTheNameOfAFileThatStaysWhereItIs) {
    WriteBitmap(Outside("foto.bmp"), {40, 20}, Qt::blue);
    Open();
    AddObject("1", "");
    EditObject("1");
    ExpectOpenDialog(Outside("foto.bmp"));
    dialogs.Expect(kCopyQuestion, mrNo);
    ClickChoose();

    // The bare name is stored although nothing was copied. The picture shows this once from the
    // place where it was chosen.
    EXPECT_EQ(Stored("1"), "foto.bmp");
    EXPECT_FALSE(QFileInfo::exists(InPictures("foto.bmp")));
    EXPECT_TRUE(PictureShown());
    ShowAttachment(window->Attachment);
    EXPECT_FALSE(PictureShown()) << "not found in the picture folder on the next display";
}

TEST_F(AttachmentTest, FileInThePictureFolderIsUsedWithoutAQuestion) {
    // The folder is compared in any letter case; no question is asked, nothing is copied.
    for (const QString& chosen : {InPictures("a.bmp"), AnsiUpperCase(PictureFolder) + "/a.bmp",
                                  PictureFolder.toLower() + "/A.BMP"})
        EXPECT_EQ(CopyPictureToFolder(chosen), chosen);

    WriteBitmap(InPictures("logo.bmp"), {16, 16}, Qt::yellow);
    Open();
    AddObject("1", "");
    EditObject("1");
    ExpectOpenDialog(InPictures("logo.bmp"));
    ClickChoose();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Stored("1"), "logo.bmp");
    EXPECT_TRUE(PictureShown());
}

TEST_F(AttachmentTest, VideoIsStoredWithItsFullPathAndNeverCopied) {
    const QString video = Outside("Meine Filme/Urlaub.AVI");
    Touch(video);
    Open();
    AddObject("1", "");
    EditObject("1");
    ExpectOpenDialog(video);
    ClickChoose();

    EXPECT_TRUE(dialogs.Done()) << "no copy question for a video";
    EXPECT_EQ(Caption(), "AVI-Datei");
    EXPECT_EQ(Stored("1"), video);
    // An empty folder also rules out a copy under some other name.
    EXPECT_TRUE(QDir(PictureFolder).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(PictureShown());
}

TEST_F(AttachmentTest, DocumentChosenDuringNewIsPostedAtOnceWithTheChoosingCaption) {
    struct Row {
        const char* name;
        const char* chosenCaption;
        const char* shownCaption;
    };
    const Row rows[] = {
        {"Brief.WPD", "word Perfect Dokument", "Word Perfect Dokument"},
        {"Notiz.sam", "Ami Pro", "Ami Pro Dokument"},
        {"Brief.wri", "WRI-Datei", "WRI-Datei"},
        {"Angebot.DOC", "Winword-Dokument", "Winword-Dokument"},
    };
    Open();
    window->Table1.Append();
    // The key is filled in before the first choice, since that choice posts the new record at
    // once.
    window->Table1.FieldByName("ARTNR")->SetAsString("4711");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Touch(Outside(row.name));
        ExpectOpenDialog(Outside(row.name));
        dialogs.Expect(kCopyQuestion, mrYes);
        ClickChoose();
        EXPECT_EQ(Caption(), QString::fromUtf8(row.chosenCaption));
        EXPECT_EQ(Stored("4711"), row.name);
        EXPECT_EQ(world.RecordCount("OBJEKT.DB"), 1);
        EXPECT_EQ(window->Table1.State(), DataSetState::Edit);
        EXPECT_TRUE(QFileInfo::exists(InPictures(row.name)));
        ShowAttachment(window->Attachment);
        EXPECT_EQ(Caption(), QString::fromUtf8(row.shownCaption));
    }
}

// Covers two causes of failure: a source that does not exist, and a target name taken by a folder.
// Both report the full source and target paths, and both end with alt.bmp stored and displayed.
TEST_F(AttachmentTest, FailedCopyIsReportedAndTheStoredAttachmentStays) {
    WriteBitmap(InPictures("alt.bmp"), {12, 12}, Qt::red);
    WriteBitmap(Outside("neu.bmp"), {50, 25}, Qt::blue);
    QDir().mkpath(InPictures("neu.bmp"));   // a folder of that name: the copy cannot be written
    Open();
    AddObject("1", "alt.bmp");
    EditObject("1");

    const QString missing = Outside("fehlt.wri");
    ExpectOpenDialog(missing);
    dialogs.Expect(kCopyQuestion, mrYes);
    dialogs.ExpectError(QStringLiteral("Die Datei %1 kann nicht nach %2 kopiert werden.").arg(missing, InPictures("fehlt.wri")));
    ClickChoose();
    EXPECT_EQ(Caption(), "") << "the stored picture's display is back";
    EXPECT_TRUE(PictureShown());

    ExpectOpenDialog(Outside("neu.bmp"));
    dialogs.Expect(kCopyQuestion, mrYes);
    dialogs.ExpectError(QStringLiteral("Die Datei %1 kann nicht nach %2 kopiert werden.").arg(Outside("neu.bmp"), InPictures("neu.bmp")));
    ClickChoose();

    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Stored("1"), "alt.bmp");
    // The edit field is checked besides the stored record, because a new name left there would be
    // written by a later post.
    EXPECT_EQ(window->Table1.FieldByName("BILDNAME")->AsString(), "alt.bmp");
    EXPECT_TRUE(PictureShown());
    // 12 by 12 is alt.bmp; neu.bmp would give 50 by 25.
    EXPECT_EQ(window->Bild->Picture().size(), QSize(12, 12));
    // The failed copy leaves no target file behind.
    EXPECT_FALSE(QFileInfo::exists(InPictures("fehlt.wri")));
}

TEST_F(AttachmentTest, ChoosingAndRemovingDoNothingWhileTheRecordIsOnlyBrowsed) {
    Touch(InPictures("BRIEF.WRI"));
    Open();
    AddObject("1", "BRIEF.WRI");
    // The record is found but Edit is not called, which is the condition under test. No dialog is
    // queued, and an empty Shown() proves that the clicks stopped before opening one.
    ASSERT_TRUE(window->Table1.FindKey({"1"}));
    ShowAttachment(window->Attachment);
    ClickChoose();
    testsupport::Click(window->Button4);
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    EXPECT_EQ(Stored("1"), "BRIEF.WRI");
    EXPECT_EQ(Caption(), "WRI-Datei");
}

TEST_F(AttachmentTest, CancelledDialogShowsTheStoredAttachmentAgain) {
    Touch(InPictures("BRIEF.WRI"));
    Open();
    AddObject("1", "BRIEF.WRI");
    EditObject("1");
    // Emptied so that the caption expected below has to be written again after the cancel.
    window->Panel1->SetCaption("");
    ExpectOpenDialog("");
    ClickChoose();
    EXPECT_EQ(Caption(), "WRI-Datei");
    EXPECT_EQ(Stored("1"), "BRIEF.WRI");
}

TEST_F(AttachmentTest, RemovingEmptiesTheNamePostsAndStaysInEdit) {
    WriteBitmap(InPictures("foto.bmp"), {20, 10}, Qt::green);
    Open();
    AddObject("1", "foto.bmp");
    EditObject("1");
    ASSERT_TRUE(PictureShown());
    // One click clears the field, posts, returns to Edit and resets the display; no extra
    // ShowAttachment is needed.
    testsupport::Click(window->Button4);
    EXPECT_EQ(Stored("1"), "");
    EXPECT_EQ(window->Table1.State(), DataSetState::Edit);
    EXPECT_FALSE(PictureShown());
    EXPECT_EQ(Caption(), "");
    EXPECT_TRUE(QFileInfo::exists(InPictures("foto.bmp"))) << "the file itself stays";
}

// Article stores the bare name for either answer. Company stores the full path of the file in use:
// the copy in PictureFolder after Yes, the chosen file in the outside folder after No.
TEST_F(AttachmentTest, PictureWindowsStoreTheFileNameOrTheCompanysFullPath) {
    struct Row {
        AttachmentStyle style;
        TModalResult answer;
        bool fullPath;
    };
    const Row rows[] = {
        {AttachmentStyle::Article, mrYes, false},
        {AttachmentStyle::Article, mrNo, false},
        {AttachmentStyle::Company, mrYes, true},
        {AttachmentStyle::Company, mrNo, true},
    };
    WriteBitmap(Outside("logo.bmp"), {24, 24}, Qt::magenta);
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "style " << int(row.style) << ", answer " << row.answer);
        // Records of earlier rows stay in the table, so each row gets a key of its own.
        const QString key = QString::number(++number);
        // A copy left by a Yes row would make the existence check fail in the No row after it.
        QFile::remove(InPictures("logo.bmp"));
        delete window;
        Open(row.style);
        AddObject(key, "");
        EditObject(key);
        ExpectOpenDialog(Outside("logo.bmp"));
        dialogs.Expect(kCopyQuestion, row.answer);
        ClickChoose();
        const QString used = row.answer == mrYes ? InPictures("logo.bmp") : Outside("logo.bmp");
        EXPECT_EQ(Stored(key), row.fullPath ? used : "logo.bmp");
        EXPECT_EQ(QFileInfo::exists(InPictures("logo.bmp")), row.answer == mrYes);
        EXPECT_EQ(window->Table1.State(), DataSetState::Edit);
    }
}

// Fake editors on PATH record what the panel click starts.
class StartAttachmentTest : public AttachmentTest {
protected:
    // PictureFolder moves to a folder with a blank and capitals in its name, so the recorded
    // arguments cover such paths. The starter runs nothing: it notes the program and its arguments
    // as one text joined by " | " and reports success. It captures this fixture, so it must be
    // removed before the fixture is destroyed.
    void SetUp() override {
        previousPath = qgetenv("PATH");
        PictureFolder = Q(outside.path()) + "/Meine BILDER";
        QDir().mkpath(PictureFolder);
        SetProgramStarter([this](const QString& program, const QStringList& arguments) {
            started << (QStringList{program} + arguments).join(" | ");
            return true;
        });
    }
    // The starter and PATH outlive a single test. Without this step, later tests would call into a
    // destroyed fixture and still search the fake bin folder.
    void TearDown() override {
        SetProgramStarter({});
        qputenv("PATH", previousPath);
    }

    void InstallEditors(const QStringList& names) {
        const QString bin = Q(outside.path()) + "/bin";
        QDir().mkpath(bin);
        for (const QString& name : names) {
            Touch(bin + "/" + name);
            QFile::setPermissions(bin + "/" + name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", (bin + ":" + QString::fromLocal8Bit(previousPath)).toLocal8Bit());
    }

    // Does a full round with key 1 and deletes the record afterwards, so it can be called again
    // and again. Clearing started first limits the result to launches from this click.
    QStringList ClickPanel(const QString& stored) {
        started.clear();
        AddObject("1", stored);
        window->Table1.Refresh();
        EXPECT_TRUE(window->Table1.FindKey({"1"}));
        ShowAttachment(window->Attachment);
        // Bild begins at (6, 6) inside the panel, so a click at (2, 2) reaches the panel even
        // while a picture is shown.
        testsupport::Click(window->Panel1, QPoint(2, 2));
        window->Table1.Delete();
        return started;
    }

    QByteArray previousPath;
    QStringList started;
};

TEST_F(StartAttachmentTest, DocumentOpensInItsEditorOnlyWhenItsFileExists) {
    InstallEditors({"write.exe", "winword.exe", "wp.exe", "amipro.exe"});
    for (const char* name : {"BRIEF.WRI", "angebot.doc", "Brief.Wpd", "notiz.SAM"}) Touch(InPictures(name));
    WriteBitmap(InPictures("foto.bmp"), {8, 8}, Qt::white);
    Open();
    struct Row {
        const char* stored;
        QStringList started;
    };
    const Row rows[] = {
        {"BRIEF.WRI", {"write.exe | " + InPictures("BRIEF.WRI")}},
        {"brief.wri", {"write.exe | " + InPictures("BRIEF.WRI")}},   // the file as it is spelled on disk
        {"angebot.doc", {"winword.exe | " + InPictures("angebot.doc")}},
        {"Brief.Wpd", {"wp.exe | " + InPictures("Brief.Wpd")}},
        {"notiz.SAM", {"amipro.exe | " + InPictures("notiz.SAM")}},
        {"fehlt.wri", {}},
        {"foto.bmp", {}},
        {"", {}},
        {"/nirgends/film.avi", {}},
    };
    for (const Row& row : rows) EXPECT_EQ(ClickPanel(row.stored), row.started) << row.stored;
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    // The video is the last row: its path ends up in ViewerFile instead of starting a program,
    // even though no such file was created.
    EXPECT_EQ(ViewerFile, "/nirgends/film.avi");
}

// The old picture goes: the caption shows, and a click where the picture was reaches the panel.
TEST_F(StartAttachmentTest, ChosenVideoOrDocumentTakesThePlaceOfTheShownPicture) {
    InstallEditors({"write.exe"});
    const QString video = Outside("Filme/urlaub.avi");
    Touch(video);
    Touch(Outside("brief.wri"));
    WriteBitmap(InPictures("foto.bmp"), {20, 10}, Qt::green);
    Open();
    struct Row {
        QString chosen;
        const char* caption;
        bool copied;
    };
    const Row rows[] = {
        {video, "AVI-Datei", false},
        {Outside("brief.wri"), "WRI-Datei", true},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.chosen.toStdString());
        const QString key = QString::number(++number);
        AddObject(key, "foto.bmp");
        window->Table1.Refresh();
        EditObject(key);
        ASSERT_TRUE(PictureShown());
        ExpectOpenDialog(row.chosen);
        // The video row queues no question, because a video is kept by its path and not copied.
        if (row.copied) dialogs.Expect(kCopyQuestion, mrYes);
        ClickChoose();
        EXPECT_TRUE(dialogs.Done());
        // Checked without another ShowAttachment, so the choice itself must have hidden the
        // picture.
        EXPECT_FALSE(PictureShown());
        EXPECT_EQ(Caption(), QString::fromUtf8(row.caption));
    }
    // The document's panel takes the click at its centre and opens the copy.
    started.clear();
    // Relies on the document being the last row, so its record is still current. The panel is 172
    // wide and Bild covers 6 to 166, so the centre at 86 lies under Bild and the click reaches the
    // panel only if Bild is hidden.
    testsupport::Click(window->Panel1);
    EXPECT_EQ(started, QStringList{"write.exe | " + InPictures("brief.wri")});
}

// InstallEditors is not called, so no fake write.exe is on PATH and the launch falls back to
// xdg-open with the same file path.
TEST_F(StartAttachmentTest, DocumentWithoutItsEditorOpensWithTheDesktopsApplication) {
    Touch(InPictures("BRIEF.WRI"));
    Open();
    EXPECT_EQ(ClickPanel("BRIEF.WRI"), QStringList{"xdg-open | " + InPictures("BRIEF.WRI")});
}

} // namespace
