/*
 * Runs print jobs through the shared object that Printer() returns. While a PrintRecorder is in
 * scope, finished jobs are kept in memory with their title, canvas calls and page images; in the
 * PrintFileTest cases they become numbered PDF files, which the external tools pdftotext and
 * pdfinfo read back. A job goes from BeginDoc through drawing and NewPage to EndDoc, or is dropped
 * by Abort. The printer object and the folder setting outlive a single test, so the fixture puts
 * both back.
 */
#include "platform/ui/printer.h"

#include "platform/core/errors.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "tests/support/keys.h"
#include "tests/support/tempfolders.h"

#include <QDir>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using platform::Printer;
using platform::PrintRecorder;
using platform::TPrinter;
using testsupport::TempFolder;
using ::testing::HasSubstr;

namespace {

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A missing program, a run of more than 30 seconds or a non-zero exit code yields a marker
    // text, so the failed comparison names the tool. The exit code is looked at only once the
    // process has finished.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList Files(const TempFolder& folder, const char* sub) {
    // Returns sorted names without subfolders. A folder that does not exist gives an empty list,
    // so callers need not create it first.
    return QDir(Q(folder / sub)).entryList(QDir::Files, QDir::Name);
}

// Jobs without a printer land in a folder of the test's own.
class PrintFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is handed over as a function that reads root through this fixture, so it must
        // not stay registered after the test.
        platform::SetPrintFileFolder([this] { return Q(root / "Ausdrucke"); });
    }
    void TearDown() override {
        platform::SetPrintFileFolder({});
        // The setup test turns the shared printer to landscape; without this, later tests would
        // start with swapped page measures.
        Printer().Settings().setPageOrientation(QPageLayout::Portrait);
    }
    TempFolder root;
};

TEST(PrinterTest, RecorderKeepsTheCanvasCallsAndDrawsThePage) {
    // Has to exist before the page size is read, since the measures checked below are those of the
    // recorder's page.
    PrintRecorder recorder;
    TPrinter& printer = Printer();
    EXPECT_EQ(printer.PageWidth(), 767);
    EXPECT_EQ(printer.PageHeight(), 1097);
    printer.Title = QStringLiteral("Liste");
    printer.BeginDoc();
    printer.Canvas().MoveTo(5, 5);
    printer.Canvas().LineTo(105, 5);
    printer.Canvas().Font().SetName(QStringLiteral("Courier"));
    printer.Canvas().TextOut(10, 20, QStringLiteral("Straße"));
    printer.NewPage();
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The last two coordinates are the right and bottom edges and are themselves left out: the
    // picture fills x 10 to 756 and y 10 to 1086, so (757, 1087) stays white.
    printer.Canvas().StretchDraw(10, 10, 757, 1087, picture);
    printer.EndDoc();

    ASSERT_EQ(recorder.Jobs().size(), 1);
    const platform::RecordedJob& job = recorder.Jobs()[0];
    EXPECT_EQ(job.title, QStringLiteral("Liste"));
    ASSERT_EQ(job.pages.size(), 2);
    EXPECT_EQ(job.pages[0].calls, (QStringList{"MoveTo(5,5)", "LineTo(105,5)", "Font.Name=Courier", "TextOut(10,20,Straße)"}));
    EXPECT_EQ(job.pages[1].calls, QStringList{"StretchDraw(10,10,757,1087,4x2)"});
    const QImage& first = job.pages[0].image;
    EXPECT_EQ(QColor(first.pixel(50, 5)), QColor(Qt::black));
    EXPECT_EQ(QColor(first.pixel(105, 5)), QColor(Qt::white)) << "the end point is left out";
    const QImage& second = job.pages[1].image;
    EXPECT_EQ(QColor(second.pixel(10, 10)), QColor(Qt::red));
    EXPECT_EQ(QColor(second.pixel(756, 1086)), QColor(Qt::red));
    EXPECT_EQ(QColor(second.pixel(757, 1087)), QColor(Qt::white));
    EXPECT_EQ(QColor(second.pixel(9, 9)), QColor(Qt::white));
}

TEST(PrinterTest, DrawingOutsideAJobIsAnError) {
    PrintRecorder recorder;
    EXPECT_THROW(Printer().Canvas().TextOut(0, 0, QStringLiteral("x")), platform::PlatformError);
    EXPECT_THROW(Printer().EndDoc(), platform::PlatformError);
    Printer().BeginDoc();
    EXPECT_THROW(Printer().BeginDoc(), platform::PlatformError);
    // Closes the job that the first BeginDoc opened; the refused second call did not end it. Left
    // open, it would carry over into the next test on the shared printer.
    Printer().Abort();
    EXPECT_TRUE(recorder.Jobs().isEmpty());
}

TEST_F(PrintFileTest, EachJobWithoutAPrinterBecomesTheNextNumberedPdf) {
    std::filesystem::create_directories(root / "Ausdrucke");
    // Numbering goes on from the highest number present, here 7, and does not fill the free ones
    // below it. The text file has no part in it and must survive.
    testsupport::WriteFileBytes(root / "Ausdrucke" / "Ausdruck-007.pdf", "old");
    testsupport::WriteFileBytes(root / "Ausdrucke" / "Notiz.txt", "kept");
    TPrinter& printer = Printer();
    for (const char* text : {"Erste Seite äöüß €", "Zweite Seite"}) {
        printer.BeginDoc();
        printer.Canvas().Font().SetSize(12);
        printer.Canvas().TextOut(200, 200, QString::fromUtf8(text));
        printer.EndDoc();
    }
    EXPECT_EQ(Files(root, "Ausdrucke"), (QStringList{"Ausdruck-007.pdf", "Ausdruck-008.pdf", "Ausdruck-009.pdf", "Notiz.txt"}));
    EXPECT_EQ(printer.LastFile(), Q(root / "Ausdrucke" / "Ausdruck-009.pdf"));
    // The "-" makes pdftotext write to standard output, where RunTool picks it up.
    EXPECT_THAT(RunTool("pdftotext", {Q(root / "Ausdrucke" / "Ausdruck-008.pdf"), "-"}).toStdString(), HasSubstr("Erste Seite äöüß €"));
    EXPECT_THAT(RunTool("pdftotext", {Q(root / "Ausdrucke" / "Ausdruck-009.pdf"), "-"}).toStdString(), HasSubstr("Zweite Seite"));
}

TEST_F(PrintFileTest, AbortedJobAndUnwritableFolderLeaveNoFile) {
    TPrinter& printer = Printer();
    printer.BeginDoc();
    printer.Canvas().TextOut(10, 10, QStringLiteral("verworfen"));
    printer.Abort();
    EXPECT_TRUE(Files(root, "Ausdrucke").isEmpty());

    // A plain file stands where the parent folder would have to be, so the print folder cannot be
    // created whatever rights the user has.
    testsupport::WriteFileBytes(root / "Datei", "no folder");
    platform::SetPrintFileFolder([this] { return Q(root / "Datei" / "Ausdrucke"); });
    EXPECT_THROW(printer.BeginDoc(), platform::InOutError);
    // The failed start must not leave the printer believing that a job is running, or the next
    // BeginDoc would be refused.
    EXPECT_FALSE(printer.Printing());
}

TEST_F(PrintFileTest, PrinterSetupChoiceAppliesToLaterJobs) {
    const int portraitWidth = Printer().PageWidth();
    {
        testsupport::ScriptedDialogs script;
        // The function plays the user: true confirms the dialog and false cancels it. A dialog of
        // another type also returns false and so fails the check on PrinterSetup below.
        script.ExpectDialog("PrinterSetupDialog", [](QObject* subject) {
            auto* dialog = qobject_cast<QPrintDialog*>(subject);
            if (!dialog) return false;
            dialog->printer()->setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        EXPECT_TRUE(platform::PrinterSetup());
        EXPECT_TRUE(script.Done());
    }
    EXPECT_GT(Printer().PageWidth(), Printer().PageHeight());
    EXPECT_GT(Printer().PageWidth(), portraitWidth);
    Printer().BeginDoc();
    Printer().Canvas().TextOut(10, 10, QStringLiteral("quer"));
    Printer().EndDoc();
    // A4 measures 210 × 297 mm, about 595 × 842 points; the larger number in front shows that the
    // landscape choice reached the file.
    EXPECT_THAT(RunTool("pdfinfo", {Printer().LastFile()}).toStdString(), HasSubstr("842 x 595 pts (A4)"));

    testsupport::ScriptedDialogs cancelled;
    cancelled.ExpectDialog("PrinterSetupDialog", [](QObject*) { return false; });
    EXPECT_FALSE(platform::PrinterSetup());
}

TEST(PrinterTest, FormImagePrintsTheWindowAsLargeAsOnTheScreen) {
    platform::Form form;
    form.SetClientSize(300, 200);
    auto* panel = new platform::Panel(&form);
    panel->SetBounds(0, 0, 150, 100);
    panel->SetColor(platform::clBlue);
    ASSERT_TRUE(testsupport::ShowAndActivate(&form));
    {
        // The recorder's resolution equals that of the form, so one screen pixel becomes one page
        // pixel and 300 × 200 is kept. The block ends this recorder before the next one is made.
        PrintRecorder recorder(QSize(767, 1097), form.logicalDpiX());
        form.Print();   // what F2 does
        ASSERT_EQ(recorder.Jobs().size(), 1);
        const platform::RecordedPage& page = recorder.Jobs()[0].pages[0];
        EXPECT_EQ(page.calls, QStringList{"StretchDraw(0,0,300,200,300x200)"});
        EXPECT_EQ(QColor(page.image.pixel(20, 20)), QColor(Qt::blue));
    }
    {
        // Twice the resolution: twice the pixels; a page too small for that gets the image shrunk.
        PrintRecorder recorder(QSize(400, 1000), form.logicalDpiX() * 2);
        platform::PrintFormImage(form);
        ASSERT_EQ(recorder.Jobs().size(), 1);
        // Doubling would give 600 × 400, but the page is only 400 wide. Scaling by 400/600 brings
        // the height to 266.7, rounded to 267. The source image stays 300 × 200.
        EXPECT_EQ(recorder.Jobs()[0].pages[0].calls, QStringList{"StretchDraw(0,0,400,267,300x200)"});
    }
}

} // namespace
