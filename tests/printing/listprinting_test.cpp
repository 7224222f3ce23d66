/*
 * Runs PrintList from its first dialog to the printed page and checks the drawing calls recorded
 * for each page. A test saves a form into slot 0 with SaveForm, adds records, scripts the dialogs
 * with ExpectRun and then calls Run. PageLines turns the recorded characters back into rows of
 * text, so that a layout can be compared by line and column. The last two tests go without the
 * fixture and its recorder: one sends the pages to a folder that cannot be created, the other
 * starts from the main menu and reads a PDF file back.
 */
#include "printing/listprinting.h"

#include "frame/kantorex.h"
#include "platform/core/files.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/menus.h"
#include "platform/ui/printer.h"
#include "printing/fortschritt.h"
#include "printing/printstate.h"
#include "tests/support/windowtests.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;
using testsupport::ClickButton;

namespace {

// The recorder's page: 767 × 1097 pixels, so a character cell is 7 pixels wide at 96 columns
// and every line 15 pixels high.
constexpr int CellW = 7;
// Column c starts at x = 5 + (c − 1) · 7 and line n at y = 5 + (n − 1) · 15; PageLines works this
// backwards.
constexpr int LineH = 15;

class ListPrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPrintState();
        table.SetDatabaseName(world.dataFolder());
    }
    void TearDown() override {
        ResetPrintState();
        QApplication::processEvents();
    }

    // Saves form into slot 0 of table's slot list under the name "Liste".
    void SaveForm(const QString& tableName, PrintForm form) {
        // form is a copy, so the caller's own form keeps its table name. The slot names are
        // global, so this table's list is read before slot 0 is saved; otherwise names read for
        // another table could still be there.
        form.tableName = tableName;
        ReadSlotList(tableName);
        SavePrintForm(tableName, 0, "Liste", form);
    }

    // Scripts one run from the table choice to the print dialog; tableButton null: no table dialog.
    void ExpectRun(const char* tableButton = "Button1", bool print = true) {
        // A run from an order has its table already and shows no table dialog, so a script for one
        // would be left over and fail Done.
        if (tableButton)
            dialogs.ExpectModal("druckausw", [tableButton](Form& form) { ClickButton(&form, tableButton); });
        dialogs.ExpectModal("spausw", [](Form& form) { ClickButton(&form, "Button1"); });
        // A false return stands for a print dialog that was cancelled.
        dialogs.ExpectDialog("PrintDialog", [print](QObject*) { return print; });
    }

    void Run() {
        PrintList(table, nullptr);
        // A run that stops early is caught here too, because a scripted dialog that did not come
        // up is still waiting.
        EXPECT_TRUE(dialogs.Done());
    }

    void AddAddresses(int count) {
        // i counts from 1: the first record is 10001 with "Kunde 1". Numbers and names rise
        // together, so the tests can tell from a name which record stands on a line.
        testsupport::AddRecordsAtOnce(world, "ADRESSEN.DB", count, [](int i) {
            return testsupport::FieldValues{{"Adressnr", QString::number(10000 + i)}, {"Name1", QStringLiteral("Kunde %1").arg(i)}};
        });
    }

    // Members are destroyed in reverse order, so the table goes before the world whose data folder
    // it points to.
    testsupport::TestWorld world;
    testsupport::ScriptedDialogs dialogs;
    PrintRecorder recorder;
    Table table;
};

// What a page shows: its single characters put back into lines of text (1 to 72 below the
// letterhead of letterheadLines), trailing blanks dropped.
QStringList PageLines(const RecordedPage& page, int letterheadLines) {
    QStringList lines(72);
    // The last group takes exactly one character. Items are drawn character by character and
    // match, while the letterhead's whole sentences, such as the one at (224,75), do not and stay
    // out of the lines.
    const QRegularExpression call(QStringLiteral("^TextOut\\((\\d+),(\\d+),(.)\\)$"));
    for (const QString& c : page.calls) {
        const auto match = call.match(c);
        if (!match.hasMatch()) continue;
        // With a letterhead of 10 lines, TextOut(26,155,x) gives column (26 − 5) / 7 + 1 = 4 and
        // line (155 − 5) / 15 + 1 − 10 = 1.
        const int column = (match.captured(1).toInt() - 5) / CellW + 1;
        const int line = (match.captured(2).toInt() - 5) / LineH + 1 - letterheadLines;
        // letterheadLines must be the height the page was printed with, or 0 in mode 2. A larger
        // number would make line zero or negative and index before the list.
        QString& text = lines[line - 1];
        // Blanks fill the line up to this column, and the last of them is then overwritten. Gaps
        // between items thus keep their true width, whatever the order of the calls.
        if (text.size() < column) text += QString(column - text.size(), u' ');
        text[column - 1] = match.captured(3)[0];
    }
    return lines;
}

// headerRow is the last row of the header band and footerRow the last row of the body band. Items
// in rows headerRow + 1 to footerRow repeat for each record; with 2 and 10 these are rows 3 to 10.
// Items below footerRow belong to the footer band.
PrintForm LayoutForm(int mode, int height, int headerRow, int footerRow) {
    PrintForm form;
    form.letterheadMode = static_cast<std::int16_t>(mode);
    form.letterheadHeight = static_cast<std::int16_t>(height);
    form.headerRow = static_cast<std::int16_t>(headerRow);
    form.footerRow = static_cast<std::int16_t>(footerRow);
    return form;
}

TEST_F(ListPrintingTest, EmptyTablePrintsOnePageWithTheLetterheadAndTheHeaderBand) {
    PrintForm form = LayoutForm(0, 10, 2, 10);
    // "Adressen" in row 1 lies in the header band, "Name" in row 3 in the body band.
    form.texts = {{"Adressen", 40, 1, 10, 166, true, true}, {"Name", 1, 3, 10, 166, true, true}};
    SaveForm("ADRESSEN.DB", form);
    ExpectRun();
    Run();
    ASSERT_EQ(recorder.Jobs().size(), 1);
    const RecordedPage& page = recorder.Jobs()[0].pages[0];
    const QStringList letterhead{"MoveTo(5,5)", "LineTo(677,5)", "LineTo(677,155)", "LineTo(5,155)", "LineTo(5,5)",
                                 "TextOut(224,75,Das wäre ihr HEADER gewesen...)", "MoveTo(5,1085)", "LineTo(677,1085)",
                                 "TextOut(224,1080,Das wäre ihr FOOTER gewesen...)"};
    // Comparing the start of the call list also fixes the order: the letterhead is drawn before
    // anything else on the page.
    EXPECT_EQ(page.calls.mid(0, letterhead.size()), letterhead);
    EXPECT_TRUE(page.calls.contains("Font.Size=9"));
    EXPECT_TRUE(page.calls.contains("Font.Pitch=Fixed"));
    const QStringList lines = PageLines(page, 10);
    EXPECT_EQ(lines[0], QString(39, u' ') + "Adressen");
    EXPECT_EQ(lines.join("").trimmed(), "Adressen");   // the body text has no record to go with
    // The run leaves the caller's table open on the table that was chosen.
    EXPECT_EQ(table.TableName(), "ADRESSEN.DB");
    EXPECT_TRUE(table.Active());
}

TEST_F(ListPrintingTest, EachPageHoldsTheBandsThatEndBeforeItsLastLine) {
    // h = 2, f = 10: a band of 8 lines; 72 − 10 letterhead lines leave 62, so seven records a page.
    PrintForm form = LayoutForm(0, 10, 2, 10);
    form.names = {"Name1", "Adressnr", "Ort", "Strasse"};
    form.fields = {{"Name1", 1, 3, 40, 10, 190, true},
                   {"Adressnr", 1, 2, 5, 10, 190, true},     // in the header band: never printed
                   {"Ort", 50, 4, 40, 10, 190, false},       // not chosen
                   {"Strasse", 1, 11, 40, 10, 190, true}};   // in the footer band
    form.texts = {{"Liste", 1, 1, 10, 166, true, true},
                  {"Fuss", 1, 12, 10, 166, true, true},
                  {"--", 45, 10, 10, 166, true, true}};
    SaveForm("ADRESSEN.DB", form);
    AddAddresses(15);
    ExpectRun();
    Run();
    ASSERT_EQ(recorder.Jobs().size(), 3);   // one print job per page
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        ASSERT_EQ(recorder.Jobs()[p].pages.size(), 1);
        const QStringList lines = PageLines(recorder.Jobs()[p].pages[0], 10);
        EXPECT_EQ(lines[0], "Liste");
        // 15 records at seven a page are 7, 7 and 1.
        const int records = p < 2 ? 7 : 1;
        for (int r = 0; r < 7; ++r) {
            const int line = 3 + r * 8;   // the record's first line; its band ends on line + 7
            EXPECT_EQ(lines[line - 1], r < records ? QStringLiteral("Kunde %1").arg(p * 7 + r + 1) : QString()) << line;
            EXPECT_EQ(lines[line + 6], r < records ? QString(44, u' ') + "--" : QString()) << line + 7;
        }
        EXPECT_EQ(lines.mid(58).join("").trimmed(), "");
        const QString all = lines.join("\n");
        // The numbers 10001 to 10009 contain "1000", so a printed address number would show on the
        // first two pages.
        EXPECT_FALSE(all.contains("1000")) << "a header-band field";
        EXPECT_FALSE(all.contains("Fuss")) << "a footer-band text";
    }
}

TEST_F(ListPrintingTest, BodyBandOfNoRowsPrintsTheHeaderBandOnOnePage) {
    PrintForm form = LayoutForm(2, 10, 3, 3);
    form.names = {"Name1"};
    form.fields = {{"Name1", 1, 3, 40, 10, 190, true}};
    form.texts = {{"Kopf", 1, 2, 10, 166, true, true}};
    SaveForm("ADRESSEN.DB", form);
    AddAddresses(100);
    ExpectRun();
    Run();
    ASSERT_EQ(recorder.Jobs().size(), 1);
    const QStringList lines = PageLines(recorder.Jobs()[0].pages[0], 0);
    EXPECT_EQ(lines[1], "Kopf");
    EXPECT_EQ(lines.join("").trimmed(), "Kopf");
}

TEST_F(ListPrintingTest, TextsThatDoNotFitAreDroppedAndValuesAreCutAtThePrintWidth) {
    PrintForm form = LayoutForm(1, 4, 0, 1);
    form.names = {"Name1"};
    // Column 90 with a width of 5 ends at 94, inside the 96 columns, so the field itself is kept.
    form.fields = {{"Name1", 90, 1, 5, 10, 190, true}};   // fits as an item; its value does not
    // "zu lang" would take columns 92 to 98 and is dropped whole instead of being cut at 96. The
    // empty text must leave no trace between the two printed items.
    form.texts = {{"zu lang", 92, 1, 10, 166, true, true}, {"passt", 1, 1, 10, 166, true, true}, {"", 20, 1, 10, 166, true, true}};
    SaveForm("ADRESSEN.DB", form);
    AddAddresses(1);
    ExpectRun();
    Run();
    ASSERT_EQ(recorder.Jobs().size(), 1);
    const RecordedPage& page = recorder.Jobs()[0].pages[0];
    EXPECT_FALSE(page.calls.contains("MoveTo(5,5)")) << "mode 1 draws no frame";
    // Mode 1 still keeps the 4 letterhead lines free, though nothing is drawn there, so the first
    // text line is the fifth on the paper.
    const QStringList lines = PageLines(page, 4);
    // "passt" and 84 blanks fill 89 columns; "Kunde 1" then takes 90 to 96, the last column there
    // is.
    EXPECT_EQ(lines[0], "passt" + QString(84, u' ') + "Kunde 1");
}

TEST_F(ListPrintingTest, NumbersStandRightAlignedAndCurrencyWithTwoDecimals) {
    PrintForm form = LayoutForm(2, 0, 0, 1);
    form.names = {"VKPREIS", "INTERVTAGE", "BEZ1", "MIETE"};
    form.fields = {{"VKPREIS", 1, 1, 10, 10, 190, true},
                   {"INTERVTAGE", 12, 1, 6, 10, 190, true},
                   {"BEZ1", 20, 1, 12, 10, 190, true},
                   {"MIETE", 34, 1, 8, 10, 190, true}};
    SaveForm("OBJEKT.DB", form);
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1"}, {"VKPREIS", "1234,5"}, {"INTERVTAGE", "30"}, {"BEZ1", "Bagger"}, {"MIETE", "2,25"}});
    ExpectRun("Button2");
    Run();
    ASSERT_EQ(recorder.Jobs().size(), 1);
    const QStringList lines = PageLines(recorder.Jobs()[0].pages[0], 0);
    // Each number ends at its column + width − 1: VKPREIS at 10, INTERVTAGE at 17, MIETE at 41.
    // The text field BEZ1 starts at its own column, 20.
    EXPECT_EQ(lines[0].toStdString(), "   1234,50     30  Bagger            2,25");
    // The first digit of "1234,50" stands in column 4, at x = 5 + 3 · 7 = 26.
    EXPECT_TRUE(recorder.Jobs()[0].pages[0].calls.contains("TextOut(26,5,1)")) << "mode 2 starts at the top margin";
}

TEST_F(ListPrintingTest, WithoutLetterheadEveryPageHoldsSeventyTwoLines) {
    PrintForm form = LayoutForm(2, 10, 1, 2);
    form.names = {"Name1"};
    form.fields = {{"Name1", 1, 2, 40, 10, 190, true}};
    form.texts = {{"Kopf", 1, 1, 10, 166, true, true}};
    SaveForm("ADRESSEN.DB", form);
    // One record more than the 70 that fit below the header line, so that the second page holds a
    // single one.
    AddAddresses(71);
    ExpectRun();
    Run();
    ASSERT_EQ(recorder.Jobs().size(), 2);
    const QStringList first = PageLines(recorder.Jobs()[0].pages[0], 0);
    EXPECT_EQ(first[1], "Kunde 1");
    EXPECT_EQ(first[70], "Kunde 70");   // line 71; a band ending on line 72 goes to the next page
    EXPECT_EQ(first[71], "");
    const QStringList second = PageLines(recorder.Jobs()[0 + 1].pages[0], 0);
    // The header band comes again on each page, above the record that moved over.
    EXPECT_EQ(second[0], "Kopf");
    EXPECT_EQ(second[1], "Kunde 71");
}

TEST_F(ListPrintingTest, FromAnOrderTheBufferPrintsWithoutTheTableDialog) {
    PrintForm form = LayoutForm(2, 0, 0, 1);
    form.names = {"BEZ1"};
    form.fields = {{"BEZ1", 1, 1, 40, 10, 190, true}};
    SaveForm("DRUCKEN.DB", form);
    world.AddRecord("DRUCKEN.DB", {{"POS", "1"}, {"BEZ1", "Schraube"}});
    PrintFromOrder = true;
    ExpectRun(nullptr);
    Run();
    // The run reads the flag and leaves it set.
    EXPECT_TRUE(PrintFromOrder);
    ASSERT_EQ(recorder.Jobs().size(), 1);
    EXPECT_EQ(PageLines(recorder.Jobs()[0].pages[0], 0)[0], "Schraube");
    EXPECT_EQ(table.TableName(), "DRUCKEN.DB");
}

TEST_F(ListPrintingTest, NothingIsPrintedWhenADialogIsLeftWithoutAChoice) {
    SaveForm("ADRESSEN.DB", LayoutForm(0, 10, 2, 10));
    // The script presses nothing, so the dialog is left by its close box. Button3 is disabled
    // because this run does not come from an order.
    dialogs.ExpectModal("druckausw", [](Form& dlg) {
        EXPECT_FALSE(static_cast<Button*>(dlg.findChild<Button*>("Button3"))->Enabled());
    });
    Run();   // table dialog closed: nothing opened
    EXPECT_FALSE(table.Active());

    dialogs.ExpectModal("druckausw", [](Form& dlg) { ClickButton(&dlg, "Button1"); });
    dialogs.ExpectModal("spausw", [](Form& dlg) { ClickButton(&dlg, "BitBtn1"); });
    Run();   // slot chooser cancelled: the table is open, nothing printed
    EXPECT_TRUE(table.Active());

    // The table is still open from the run before, so this also checks that a run can begin with
    // an open table.
    ExpectRun("Button1", false);
    Run();   // print dialog cancelled
    EXPECT_TRUE(recorder.Jobs().isEmpty());
    // A cancelled run must not leave a progress window behind, not even a hidden one, so
    // visibility is not asked about.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TFortschritt*>(w), nullptr);
}

TEST_F(ListPrintingTest, DamagedFormOrUnknownFieldStopsTheRunWithTheErrorBox) {
    // The fourth line holds a word where the form file has a number. The expected message names
    // the file, the line and the word.
    testsupport::WriteFileBytes(world.programFolder().toStdString() + "ADR0.drf", "ADRESSEN.DB\r\n0\r\n10\r\nbreit\r\n");
    ReadSlotList("ADRESSEN.DB");
    // The slot needs a name other than "frei", since the chooser disables free slots when loading
    // and Button1 could not be pressed.
    SlotNames[0] = "Kaputt";
    WriteSlotList(world.programFolder(), "ADRESSEN.PRF", QStringList(SlotNames.begin(), SlotNames.end()));
    dialogs.ExpectModal("druckausw", [](Form& dlg) { ClickButton(&dlg, "Button1"); });
    dialogs.ExpectModal("spausw", [](Form& dlg) { ClickButton(&dlg, "Button1"); });
    // This error comes before the print dialog, which is therefore not scripted. The unknown field
    // further down is noticed after it, so ExpectRun scripts all three dialogs there.
    dialogs.ExpectError("Ungültige Zahl \"breit\" in ADR0.drf, Zeile 4");
    // PrintList reports failure by an exception; RunGuarded catches it and shows the error box. A
    // direct call would carry the exception into the test.
    RunGuarded([this] { PrintList(table, nullptr); });
    EXPECT_TRUE(dialogs.Done());

    PrintForm form = LayoutForm(2, 0, 0, 1);
    form.names = {"Gibtsnicht"};
    form.fields = {{"Gibtsnicht", 1, 1, 5, 10, 190, true}};
    // Saves over the damaged form in slot 0, so the second half starts from a form that can be
    // read.
    SaveForm("ADRESSEN.DB", form);
    AddAddresses(3);
    ExpectRun();
    dialogs.ExpectError("Das Feld Gibtsnicht gibt es in der Tabelle ADRESSEN.DB nicht.");
    RunGuarded([this] { PrintList(table, nullptr); });
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(recorder.Jobs().isEmpty());
    EXPECT_EQ(Screen::GetCursor(), Cursor::Default);
}

TEST_F(ListPrintingTest, ProgressShowsRecordAndPageWhileTheLoopServesEventsWithoutASecondRun) {
    PrintForm form = LayoutForm(2, 0, 0, 1);
    form.names = {"Name1"};
    form.fields = {{"Name1", 1, 1, 40, 10, 190, true}};
    SaveForm("ADRESSEN.DB", form);
    AddAddresses(80);   // 71 records on the first page
    ExpectRun();
    QStringList seen;
    // Looks again at each turn of the event loop until the progress window is visible, then stops
    // after one reading. It has to be a std::function with a name, since the lambda passes itself
    // on to the next timer.
    std::function<void()> look = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<TFortschritt*>(w); progress && progress->isVisible()) {
                seen << QStringList{progress->Label1->Caption(), progress->Label2->Caption(), progress->Label3->Caption(),
                                    progress->Label4->Caption(), progress->Label5->Caption(), progress->Label6->Caption()}
                            .join(' ');
                // Called from within the running loop. If this call did start a run, it would
                // bring up dialogs that are not scripted and could add jobs to the two expected
                // below.
                PrintList(table, nullptr);   // a second run while this one goes on does nothing
                return;
            }
        QTimer::singleShot(0, look);
    };
    QTimer::singleShot(0, look);
    Run();
    ASSERT_FALSE(seen.isEmpty());
    // The first page is full after record 71, so record 72 is the current one while the page
    // number is still 1.
    EXPECT_EQ(seen.first(), "Datensatz 72 von 80 Seite 1");
    EXPECT_EQ(recorder.Jobs().size(), 2);
}

// A printer that cannot take the job stops the run at its first page with the error box; the
// progress window and the hourglass go with it.
TEST(ListPrintingToAFailingPrinter, StopsWithTheErrorBoxAndLeavesNoProgressWindow) {
    ResetPrintState();
    testsupport::TestWorld world;
    testsupport::ScriptedDialogs dialogs;
    // A plain file stands where the path needs a folder, so "Datei/Ausdrucke" cannot be created
    // whatever rights the test runs with.
    testsupport::WriteFileBytes(world.programFolder().toStdString() + "Datei", "kein Ordner");
    const QString folder = world.programFolder() + "Datei/Ausdrucke";
    SetPrintFileFolder([folder] { return folder; });
    PrintForm form = LayoutForm(2, 0, 0, 1);
    form.tableName = "ADRESSEN.DB";
    ReadSlotList("ADRESSEN.DB");
    SavePrintForm("ADRESSEN.DB", 0, "Liste", form);
    Table table;
    dialogs.ExpectModal("druckausw", [](Form& dlg) { ClickButton(&dlg, "Button1"); });
    dialogs.ExpectModal("spausw", [](Form& dlg) { ClickButton(&dlg, "Button1"); });
    dialogs.ExpectDialog("PrintDialog", [](QObject*) { return true; });
    dialogs.ExpectError(QStringLiteral("Der Ordner %1 für die Ausdrucke kann nicht angelegt werden.").arg(folder));
    RunGuarded([&table] { PrintList(table, nullptr); });
    EXPECT_TRUE(dialogs.Done());
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TFortschritt*>(w), nullptr);
    EXPECT_EQ(Screen::GetCursor(), Cursor::Default);
    // The folder setting is global and would otherwise send the pages of later tests to this
    // test's folder.
    SetPrintFileFolder({});
    ResetPrintState();
}

// The program's own road: the menu entry "&Listen drucken" of the main window, without a printer,
// so each page becomes a PDF file of its own in "Ausdrucke".
TEST(ListPrintingFromTheMenu, PrintsEveryPageToANumberedPdfFileThatReadsBack) {
    ResetPrintState();
    testsupport::TestWorld world;
    testsupport::ScriptedDialogs dialogs;
    const QString folder = world.programFolder() + "Ausdrucke";
    SetPrintFileFolder([folder] { return folder; });
    ModuleTable modules;
    // Called without arguments, the run uses the main window's Table1, as the check of its table
    // name below shows.
    modules.PrintList = [] { PrintList(); };
    auto main = testsupport::StartMainWindow(world, dialogs, modules, "Anna");
    ASSERT_TRUE(testsupport::ShowAndActivate(main.get()));

    PrintForm form = LayoutForm(0, 8, 1, 2);
    form.tableName = "ADRESSEN.DB";
    form.names = {"Name1", "KtoStand"};
    form.fields = {{"Name1", 1, 2, 40, 10, 190, true}, {"KtoStand", 50, 2, 12, 10, 190, true}};
    form.texts = {{"Kundenliste", 1, 1, 10, 166, true, true}};
    ReadSlotList("ADRESSEN.DB");
    SavePrintForm("ADRESSEN.DB", 0, "Liste", form);
    // 62 records fit on the first page, so 70 leave eight for a second file.
    testsupport::AddRecordsAtOnce(world, "ADRESSEN.DB", 70, [](int i) {
        return testsupport::FieldValues{{"Adressnr", QString::number(10000 + i)}, {"Name1", QStringLiteral("Müller %1").arg(i)},
                                        {"KtoStand", QStringLiteral("%1,5").arg(i)}};
    });

    dialogs.ExpectModal("druckausw", [](Form& dlg) { ClickButton(&dlg, "Button1"); });
    dialogs.ExpectModal("spausw", [](Form& dlg) { ClickButton(&dlg, "Button1"); });
    dialogs.ExpectDialog("PrintDialog", [](QObject*) { return true; });
    MenuItem* entry = nullptr;
    for (int i = 0; i < main->Ausdrucke1->Count(); ++i)
        if (main->Ausdrucke1->Items(i)->Caption() == "&Listen drucken") entry = main->Ausdrucke1->Items(i);
    ASSERT_NE(entry, nullptr);
    entry->Click();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(main->Table1.TableName(), "ADRESSEN.DB");

    // 72 − 8 letterhead lines hold the header line and 62 one-line records: the last line stays free.
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files, (QStringList{"Ausdruck-001.pdf", "Ausdruck-002.pdf"}));
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", folder + "/Ausdruck-001.pdf", "-"});
    // Also fails when pdftotext is not installed, instead of going on with an empty text.
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    // Each character stands in its own cell, so the text comes back with gaps between them.
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).remove(u' ');
    EXPECT_TRUE(text.contains("DaswäreihrHEADERgewesen...")) << text.toStdString();
    EXPECT_TRUE(text.contains("Kundenliste"));
    // "Müller 62" and its balance 62,5, printed as 62,50, run together once the blanks are
    // removed. Record 63 belongs to the second file.
    EXPECT_TRUE(text.contains("Müller6262,50"));
    EXPECT_FALSE(text.contains("Müller63"));
    SetPrintFileFolder({});
    // The window goes while world and dialogs still exist, and the events it leaves are served
    // before the globals are reset.
    main.reset();
    QApplication::processEvents();
    ResetPrintState();
}

} // namespace
