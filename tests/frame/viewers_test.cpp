/*
 * Runs the picture window and the video player the way a user reaches them: a record names a file,
 * a host window shows it as an attachment, and a click opens the viewer modally. That click
 * returns only when the viewer has closed, so the checks on the open viewer are handed to the
 * scripted dialogs beforehand and run in between. The path travels in the global ViewerFile, and
 * the player also changes the process's current folder, which the tests compare before and after
 * closing.
 */
#include "frame/aviplayer.h"
#include "frame/vollbild.h"

#include "frame/globals.h"
#include "platform/core/files.h"
#include "platform/ui/ui.h"
#include "tests/frame/attachmenthost.h"
#include "tests/frame/avifile.h"
#include "tests/support/keys.h"
#include "tests/support/tempfolders.h"
#include "tests/support/world.h"

#include <QCoreApplication>
#include <QDir>
#include <QMediaPlayer>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;
using testsupport::AttachmentHost;
using testsupport::PressKey;

namespace {

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

class ViewerTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the host window goes while the world it reads from
    // still exists. In tests that never call Open the pointer is null and the delete does nothing.
    ~ViewerTest() override { delete window; }

    // Takes the text as the record stores it: a bare name for a picture in PictureFolder, or a
    // full path for a video. The record must be found before ShowAttachment. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void Open(const QString& stored) {
        world.AddRecord("OBJEKT.DB", {{"ARTNR", "1"}, {"BILDNAME", stored}});
        window = new AttachmentHost(AttachmentStyle::Documents);
        ASSERT_TRUE(testsupport::ShowAndActivate(window));
        ASSERT_TRUE(window->Table1.FindKey({"1"}));
        ShowAttachment(window->Attachment);
    }

    void WriteBitmap(const QString& name, QSize size, QColor colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(PictureFolder + "/" + name, "BMP"));
    }

    // Declared first and therefore destroyed last, after the world and the dialogs.
    testsupport::TempFolder outside;
    testsupport::TestWorld world;
    testsupport::ScriptedDialogs dialogs;
    QPointer<AttachmentHost> window;
};

TEST_F(ViewerTest, ClickOnThePictureShowsItAtItsNaturalSizeUntilEsc) {
    WriteBitmap("foto.bmp", {200, 120}, Qt::darkGreen);
    Open("foto.bmp");
    QPointer<Form> shown;
    dialogs.ExpectModal("Vollbild", [&](Form& form) {
        // A QPointer turns null when the window is destroyed, so it can still be asked after the
        // click has returned.
        shown = &form;
        auto& viewer = static_cast<TVollbild&>(form);
        EXPECT_EQ(viewer.Caption(), "");
        EXPECT_EQ(viewer.GetWindowState(), WindowState::Maximized);
        EXPECT_EQ(viewer.Bild->Visible(), true);
        // The 200x120 bitmap keeps its own size in the top left corner, although the window is
        // maximized.
        EXPECT_EQ(QRect(viewer.Bild->Left(), viewer.Bild->Top(), viewer.Bild->Width(), viewer.Bild->Height()), QRect(0, 0, 200, 120));
        EXPECT_EQ(viewer.Button1->Caption(), "ESC");
        EXPECT_EQ(viewer.Panel1->Height(), 30);
        EXPECT_EQ(viewer.Panel1->Top() + viewer.Panel1->Height(), viewer.ClientHeight());
        EXPECT_EQ(testsupport::Focused(), viewer.Button1);
        PressKey(Qt::Key_Escape);
        EXPECT_EQ(viewer.ModalResult(), mrCancel) << "Esc closes it";
    });
    testsupport::Click(window->Bild);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(ViewerFile, PictureFolder + "/foto.bmp");
    // Deferred deletions wait for the event loop, which the test does not run again after the
    // click. Without delivering them here the window could still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull()) << "the picture window frees itself when it closes";
}

TEST_F(ViewerTest, AltF10PrintsThePictureStretchedOverThePageLessTenPixels) {
    WriteBitmap("foto.bmp", {200, 120}, Qt::darkGreen);
    Open("foto.bmp");
    dialogs.ExpectModal("Vollbild", [&](Form& form) {
        // The recorder exists before the first key press, so a job started by one of the wrong key
        // combinations would be seen as well.
        PrintRecorder recorder;
        PressKey(Qt::Key_F10);
        PressKey(Qt::Key_F10, Qt::ControlModifier | Qt::AltModifier);
        PressKey(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
        EXPECT_TRUE(recorder.Jobs().isEmpty()) << "only Alt alone with F10 prints";
        PressKey(Qt::Key_F10, Qt::AltModifier);
        ASSERT_EQ(recorder.Jobs().size(), 1);
        const RecordedJob& job = recorder.Jobs()[0];
        ASSERT_EQ(job.pages.size(), 1);
        EXPECT_EQ(job.pages[0].calls, QStringList{"StretchDraw(10,10,757,1087,200x120)"});
        // Unstretched, the picture would end near (210,130); green at (700,1000) shows that it was
        // enlarged, and white at (5,5) that the margin stayed free.
        EXPECT_EQ(QColor(job.pages[0].image.pixel(700, 1000)), QColor(Qt::darkGreen));
        EXPECT_EQ(QColor(job.pages[0].image.pixel(5, 5)), QColor(Qt::white));
        EXPECT_EQ(form.ModalResult(), mrNone) << "printing leaves the window open";
        EXPECT_EQ(Screen::GetCursor(), Cursor::Default);
    });
    testsupport::Click(window->Bild);
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(ViewerTest, MissingPictureGivesAnEmptyWindowThatAClickCloses) {
    ViewerFile = PictureFolder + "/fehlt.bmp";
    // Created with plain new and left to free itself on closing; an owning pointer here would
    // delete it a second time.
    auto* viewer = new TVollbild(nullptr);
    QPointer<TVollbild> alive(viewer);
    dialogs.ExpectModal("Vollbild", [](Form& form) {
        auto& shown = static_cast<TVollbild&>(form);
        EXPECT_EQ(shown.Bild->Width(), 0);
        EXPECT_EQ(shown.Bild->Height(), 0);
        // The picture is 0x0, so this point belongs to the window itself rather than to the image
        // control.
        testsupport::Click(&form, QPoint(300, 200));
        EXPECT_EQ(form.ModalResult(), mrCancel) << "a click on the window closes it";
    });
    viewer->ShowModal();
    EXPECT_TRUE(dialogs.Done());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ViewerTest, PrintedPictureWithoutAPrinterLandsInTheProgramFolder) {
    WriteBitmap("foto.bmp", {200, 120}, Qt::darkGreen);
    UsePrintFolderOfProgram();
    Open("foto.bmp");
    dialogs.ExpectModal("Vollbild", [](Form&) { PressKey(Qt::Key_F10, Qt::AltModifier); });
    testsupport::Click(window->Bild);
    // Takes back the folder set through UsePrintFolderOfProgram, which would otherwise outlast
    // this test.
    SetPrintFileFolder({});
    EXPECT_EQ(QDir(world.programFolder() + "Ausdrucke").entryList(QDir::Files), QStringList{"Ausdruck-001.pdf"});
}

// The player changes the current folder; each test starts and ends in the program folder.
class PlayerTest : public ViewerTest {
protected:
    // The videos lie outside the program folder, so a change of the current folder can be told
    // apart from no change. The blank in the folder name takes such paths through the record and
    // the player too.
    void SetUp() override {
        videoFolder = Q(outside.path()) + "/Meine Filme";
        QDir().mkpath(videoFolder);
        testsupport::WriteAviFile(videoFolder + "/Urlaub.avi", 96, 64, 5, Qt::blue);
    }
    // Comes before the fixture's members are destroyed, so the process has left the video folder
    // by the time its temporary folder goes.
    void TearDown() override { SetCurrentFolder(world.programFolder()); }

    QString videoFolder;
};

TEST_F(PlayerTest, VideoPlaysFromItsFolderAndEndeMakesTheProgramFolderCurrent) {
    Open(videoFolder + "/Urlaub.avi");
    ASSERT_EQ(window->Panel1->Caption(), "AVI-Datei");
    QPointer<Form> shown;
    dialogs.ExpectModal("AVIPlayer", [&](Form& form) {
        shown = &form;
        auto& player = static_cast<TAVIPlayer&>(form);
        EXPECT_EQ(player.Caption(), "AVIPlayer");
        // With the video's folder current, the bare name Urlaub.avi is enough for the media player
        // below.
        EXPECT_EQ(CurrentFolder(), videoFolder + "/");
        EXPECT_TRUE(player.MediaPlayer1->IsOpen());
        EXPECT_EQ(player.MediaPlayer1->FileName(), "Urlaub.avi");
        EXPECT_EQ(player.MediaPlayer1->DeviceType(), MPDeviceType::AVIVideo);
        EXPECT_EQ(QSize(player.Panel1->Width(), player.Panel1->Height()), QSize(96, 64)) << "the video's natural size";
        EXPECT_EQ(player.Button1->Caption(), "Ende");
        testsupport::Click(player.Button1);
        EXPECT_EQ(player.ModalResult(), mrCancel) << "Ende closes it";
    });
    testsupport::Click(window->Panel1, QPoint(2, 2));
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(CurrentFolder(), world.programFolder());
    // No deferred deletions are delivered first, unlike for the picture window: the player must
    // already be gone when the click returns.
    EXPECT_TRUE(shown.isNull()) << "freed after its modal showing";
    EXPECT_EQ(Screen::GetCursor(), Cursor::Default);
}

// What the user sees: the frames, upright, over the video area at the video's own size.
TEST_F(PlayerTest, PlayingShowsTheFramesAtTheVideosNaturalSize) {
    // The two colours fill the top and bottom halves, so a frame drawn upside down would be
    // noticed.
    testsupport::WriteAviFile(videoFolder + "/Zwei.avi", 120, 80, 20, QColor(0, 0, 255), QColor(255, 255, 0));
    Open(videoFolder + "/Zwei.avi");
    dialogs.ExpectModal("AVIPlayer", [&](Form& form) {
        auto& player = static_cast<TAVIPlayer&>(form);
        ASSERT_EQ(QSize(player.Panel1->Width(), player.Panel1->Height()), QSize(120, 80)) << "sized when opened";
        testsupport::Click(player.MediaPlayer1->findChild<QWidget*>("Play"));
        // Adds up the differences of the three channels and allows less than 40, because video
        // frames need not return the exact colours. For example (10,5,240) against blue (0,0,255)
        // gives 10 + 5 + 15 = 30 and passes. The point is given within the video area and mapped
        // to the window, since the whole window is grabbed.
        const auto shows = [&](QPoint at, QColor colour) {
            const QColor pixel = player.grab().toImage().pixelColor(player.Panel1->mapTo(&player, at));
            return std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                       std::abs(pixel.blue() - colour.blue()) < 40;
        };
        // Frames arrive some time after the click on Play, hence the wait of up to five seconds.
        // The two checks after it need no wait, as a frame is showing by then.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shows({60, 20}, QColor(0, 0, 255)); }, 5000)) << "the top half is blue";
        EXPECT_TRUE(shows({60, 60}, QColor(255, 255, 0))) << "the bottom half is yellow";
        // (119,79) is the last pixel of a 120x80 area.
        EXPECT_TRUE(shows({119, 79}, QColor(255, 255, 0))) << "the frame fills the video area";
        EXPECT_EQ(QSize(player.Panel1->Width(), player.Panel1->Height()), QSize(120, 80));
        testsupport::Click(player.Button1);
    });
    testsupport::Click(window->Panel1, QPoint(2, 2));
    EXPECT_TRUE(dialogs.Done());
}

// Only the Ende button goes back to the program folder; closing the window by other means, here
// even during playback, does not. TearDown restores the folder afterwards.
TEST_F(PlayerTest, ClosingThePlayerOtherwiseLeavesTheVideoFolderCurrent) {
    Open(videoFolder + "/Urlaub.avi");
    dialogs.ExpectModal("AVIPlayer", [&](Form& form) {
        auto& player = static_cast<TAVIPlayer&>(form);
        player.MediaPlayer1->Play();
        EXPECT_EQ(player.MediaPlayer1->Mode(), MPMode::Playing);
        form.Close();
    });
    testsupport::Click(window->Panel1, QPoint(2, 2));
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(CurrentFolder(), videoFolder + "/");
}

TEST_F(PlayerTest, VideoThatCannotBeOpenedShowsTheErrorAndThePlayerStillOpens) {
    ViewerFile = videoFolder + "/fehlt.avi";
    // Must be announced before the constructor runs, since that is where the video is opened and
    // the error appears.
    dialogs.ExpectError("Die Videodatei fehlt.avi kann nicht gefunden werden.");
    // Owned by the test, because the player, unlike the picture window, does not free itself on
    // closing.
    auto player = std::make_unique<TAVIPlayer>(nullptr);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(CurrentFolder(), videoFolder + "/") << "the folder changes before the video is opened";
    EXPECT_FALSE(player->MediaPlayer1->IsOpen());
    dialogs.ExpectModal("AVIPlayer", [](Form& form) { testsupport::Click(static_cast<TAVIPlayer&>(form).Button1); });
    player->ShowModal();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(CurrentFolder(), world.programFolder());
}

} // namespace
