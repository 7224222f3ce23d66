/*
 * Tests the three controls of a folder chooser against real temporary folders. Choosing a drive
 * opens it in the directory list, and opening a folder there points the file list at it; the other
 * way round, a changed folder moves the drive box. The fixture does this wiring once, so a test
 * changes one control and reads the result from the others. Tests that send keys or clicks show
 * and activate the form first.
 */
#include "platform/ui/filelists.h"

#include "platform/ui/form.h"
#include "tests/support/keys.h"
#include "tests/support/tempfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using platform::DirectoryListBox;
using platform::DriveComboBox;
using platform::FileListBox;
using testsupport::TempFolder;

namespace {

// fromStdString reads the bytes as UTF-8. The result is compared as plain text, so a control that
// reports a trailing slash fails the comparison.
QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

void Touch(const std::filesystem::path& file) { testsupport::WriteFileBytes(file, "x"); }

// A form holding the three controls wired as a folder chooser wires them.
class FileListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<platform::Form>();
        form->SetClientSize(500, 300);
        files = new FileListBox(form.get());
        files->SetBounds(7, 7, 176, 163);
        dirs = new DirectoryListBox(form.get());
        dirs->SetBounds(195, 7, 170, 163);
        drives = new DriveComboBox(form.get());
        drives->SetBounds(234, 195, 118, 22);
        drives->SetDirList(dirs);
        dirs->SetFileList(files);
    }

    QStringList Tail(const QStringList& lines, int from) const { return lines.mid(from); }
    int LineOf(const QString& name) const { return static_cast<int>(dirs->Items().indexOf(name)); }

    // Declared before the form and so destroyed after it: the controls are gone before their
    // folder object is.
    TempFolder root;
    std::unique_ptr<platform::Form> form;
    FileListBox* files = nullptr;
    DirectoryListBox* dirs = nullptr;
    DriveComboBox* drives = nullptr;
};

TEST_F(FileListsTest, FileListShowsTheFilesMatchingTheMaskIgnoringCase) {
    for (const char* name : {"a.bmp", "B.BMP", "c.Avi", "d.wri", "e.txt", "f.bmp.txt", ".versteckt.bmp", "noext"})
        Touch(root / name);
    // A folder whose name fits *.bmp. It must turn up in no row, since the list holds files only.
    std::filesystem::create_directory(root / "ordner.bmp");

    struct Row {
        const char* mask;
        QStringList shown;
    };
    // The third mask has spaces around its patterns and an empty one between the semicolons; both
    // are ignored, and the result is in name order, so d.wri precedes e.txt although *.txt stands
    // first. f.bmp.txt counts by its end and matches *.txt but not *.bmp. The *.* row also yields
    // noext, which has no dot, while the dot file stays out of all rows.
    const Row rows[] = {
        {"*.BMP;*.AVI;*.WRI", {"a.bmp", "B.BMP", "c.Avi", "d.wri"}},
        {"*.bmp", {"a.bmp", "B.BMP"}},
        {" *.txt ; ; *.WRI", {"d.wri", "e.txt", "f.bmp.txt"}},
        {"*.*", {"a.bmp", "B.BMP", "c.Avi", "d.wri", "e.txt", "f.bmp.txt", "noext"}},
        {"*.doc", {}},
    };
    // The folder is set once; from here SetMask alone has to refill the list.
    files->SetDirectory(Q(root.path()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mask);
        files->SetMask(QString::fromLatin1(row.mask));
        EXPECT_EQ(files->Items(), row.shown);
    }
}

TEST_F(FileListsTest, FileListGivesTheFullPathOfTheSelectedFile) {
    Touch(root / "Bild.BMP");
    files->SetMask(QStringLiteral("*.bmp"));
    files->SetDirectory(Q(root.path()));
    EXPECT_EQ(files->FileName(), QString());
    files->SetItemIndex(0);
    EXPECT_EQ(files->FileName(), Q(root / "Bild.BMP"));
}

TEST_F(FileListsTest, DirectoryListShowsThePathDownToTheFolderThenItsSubfolders) {
    std::filesystem::create_directories(root / "Bilder" / "zoo");
    std::filesystem::create_directories(root / "Bilder" / "Alt");
    std::filesystem::create_directories(root / "Bilder" / ".cache");
    Touch(root / "Bilder" / "keinordner.bmp");

    dirs->SetDirectory(Q(root / "Bilder"));

    const QString folder = Q(root / "Bilder");
    EXPECT_EQ(dirs->Directory(), folder);
    const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList lines = dirs->Items();
    // For a folder /x/y/Bilder the parts are x, y and Bilder, and the six lines are /, x, y,
    // Bilder, Alt and zoo: three parts plus the root line and two subfolders. The hidden .cache
    // and the file add no line. This is an assertion because the indexes below rely on the count.
    ASSERT_EQ(lines.size(), parts.size() + 3);
    EXPECT_EQ(lines.first(), QStringLiteral("/"));
    EXPECT_EQ(lines.mid(1, parts.size()), parts);
    EXPECT_EQ(Tail(lines, parts.size() + 1), (QStringList{"Alt", "zoo"}));
    EXPECT_EQ(dirs->ItemIndex(), parts.size());   // the open folder is highlighted
    EXPECT_EQ(dirs->ItemPath(parts.size() + 1), Q(root / "Bilder" / "Alt"));
    EXPECT_EQ(files->Directory(), folder);
    EXPECT_EQ(files->Items(), QStringList{"keinordner.bmp"});
}

TEST_F(FileListsTest, DirectoryListStartsAtTheNearestExistingFolder) {
    std::filesystem::create_directories(root / "da");
    struct Row {
        const char* name;
        QString given;
        QString shown;
    };
    // In the third row both fehlt and auch are missing, so the list has to climb two levels, to
    // da.
    const Row rows[] = {
        {"existing", Q(root / "da"), Q(root / "da")},
        {"trailing slash", Q(root / "da") + "/", Q(root / "da")},
        {"missing below", Q(root / "da" / "fehlt" / "auch"), Q(root / "da")},
        {"root", QStringLiteral("/"), QStringLiteral("/")},
        {"empty is the current folder", QString(), QDir::cleanPath(QDir::currentPath())},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dirs->SetDirectory(row.given);
        EXPECT_EQ(dirs->Directory(), row.shown);
    }
    dirs->SetDirectory(QStringLiteral("/"));
    EXPECT_EQ(dirs->Items().first(), QStringLiteral("/"));
    EXPECT_EQ(dirs->ItemIndex(), 0);
}

TEST_F(FileListsTest, DoubleClickOpensAFolderAndItsFilesFollow) {
    std::filesystem::create_directories(root / "oben" / "unten");
    Touch(root / "oben" / "unten" / "film.avi");
    files->SetMask(QStringLiteral("*.AVI"));
    dirs->SetDirectory(Q(root / "oben"));
    int changes = 0;
    // Attached after the first SetDirectory, so the count covers the double click alone.
    dirs->OnChange = [&](QObject*) { ++changes; };
    ASSERT_TRUE(testsupport::ShowAndActivate(form.get()));

    const int line = LineOf(QStringLiteral("unten"));
    ASSERT_GE(line, 0);
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    testsupport::DoubleClick(dirs->viewport(), dirs->visualItemRect(dirs->item(line)).center());
    EXPECT_EQ(dirs->Directory(), Q(root / "oben" / "unten"));
    EXPECT_EQ(files->Items(), QStringList{"film.avi"});
    EXPECT_EQ(changes, 1);

    // One step up the path.
    const int parent = LineOf(QStringLiteral("oben"));
    testsupport::DoubleClick(dirs->viewport(), dirs->visualItemRect(dirs->item(parent)).center());
    EXPECT_EQ(dirs->Directory(), Q(root / "oben"));
    EXPECT_TRUE(files->Items().isEmpty());
}

TEST_F(FileListsTest, ArrowsMoveTheHighlightAndEnterOpensTheFolder) {
    std::filesystem::create_directories(root / "a");
    std::filesystem::create_directories(root / "b");
    dirs->SetDirectory(Q(root.path()));
    ASSERT_TRUE(testsupport::ShowAndActivate(form.get()));
    dirs->SetFocus();

    // The highlight starts on the open folder's own line; the first press reaches a, the second b.
    testsupport::PressKey(Qt::Key_Down);
    testsupport::PressKey(Qt::Key_Down);
    EXPECT_EQ(dirs->Directory(), Q(root.path()));   // moving the highlight opens nothing
    testsupport::PressKey(Qt::Key_Return);
    EXPECT_EQ(dirs->Directory(), Q(root / "b"));
}

TEST(MountedDrives, ListTheRootFirstAndOnlyFolders) {
    const QStringList drives = platform::MountedDrives();
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.first(), QStringLiteral("/"));
    EXPECT_EQ(drives.count(QStringLiteral("/")), 1);
    for (const QString& drive : drives) EXPECT_TRUE(QFileInfo(drive).isDir()) << drive.toStdString();
}

TEST_F(FileListsTest, ChoosingADriveOpensItAndTheDriveFollowsTheFolder) {
    std::filesystem::create_directories(root / "stick" / "fotos");
    const QString stick = Q(root / "stick");
    // A fixed list in place of the machine's mounts, so the test knows which entry follows the
    // root.
    drives->SetDrives({QStringLiteral("/"), stick});
    dirs->SetDirectory(QStringLiteral("/"));
    EXPECT_EQ(drives->Drive(), QStringLiteral("/"));
    ASSERT_TRUE(testsupport::ShowAndActivate(form.get()));

    drives->SetFocus();
    testsupport::PressKey(Qt::Key_Down);
    EXPECT_EQ(drives->Drive(), stick);
    EXPECT_EQ(dirs->Directory(), stick);
    EXPECT_EQ(drives->currentText(), stick);

    // Both entries contain this folder, as everything lies below /; the longer one, the stick,
    // must win.
    dirs->SetDirectory(Q(root / "stick" / "fotos"));
    EXPECT_EQ(drives->Drive(), stick);
    dirs->SetDirectory(Q(root.path()));
    EXPECT_EQ(drives->Drive(), QStringLiteral("/"));   // left the stick: back on the root
}

} // namespace
