/*
 * Drives the designer by menu, mouse and keys and compares element places, global print state and
 * saved files with expected values. Places are written as grid cells and turned into pixels by X
 * and Y, which hold for 96 columns. Elements wait as spares or parked fields below the page; a
 * drop on the page places them, a drop outside it sends them home. Cells count from 0 but an
 * element's row and column from 1, so Y(2) is row 3. Dialog answers are registered, and prepared
 * files written, before the click that needs them.
 */
#include "tests/printing/designer.h"

#include "platform/ui/controls.h"
#include "platform/ui/listbox.h"
#include "platform/ui/menus.h"
#include "printing/opt.h"
#include "printing/printstate.h"
#include "tests/support/keys.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <gtest/gtest.h>

using namespace platform;
using testsupport::ClickButton;
using testsupport::DesignerTest;

namespace {

// Pixel places of the designer's grid at 96 columns: cell (c, r), counted from 0.
int X(int c) { return c * 6 + 10; }
// Y(13) is 166, where the text spare waits, and Y(-1) is -2, where the header marker stands when
// there are no header lines.
int Y(int r) { return r * 12 + 10; }

// The folder and the name are joined without a separator, so programFolder() has to end in one.
std::string SlotListBytes(const testsupport::TestWorld& world) {
    return testsupport::ReadFileBytes(world.programFolder().toStdString() + "ADRESSEN.PRF");
}

using DesignerWindowTest = DesignerTest;

TEST_F(DesignerWindowTest, OpensEmptyWithOneSpareOfEachKindAndTheMarkers) {
    OpenDesigner();
    ASSERT_TRUE(designer);
    EXPECT_EQ(designer->Caption(), "Druckbild");
    EXPECT_FALSE(designer->Button4->Enabled());
    EXPECT_EQ(PrintTableName, "ADRESSEN.DB");
    EXPECT_FALSE(PrintFromOrder);
    EXPECT_EQ(designer->FieldElements.Count(), 23);   // every catalogued field of the address table
    designer->FieldElements.ForEach<Tmove_panel>([](Tmove_panel& e) { EXPECT_FALSE(e.Visible()); });
    for (const ElementList* list : {&designer->TextElements, &designer->FormulaElements, &designer->ResultElements,
                                    &designer->LineElements})
        EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(TextSpare()->Caption(), "Textbaustein");
    EXPECT_EQ(QPoint(TextSpare()->Left(), TextSpare()->Top()), QPoint(X(0), Y(13)));
    EXPECT_EQ(designer->HeaderMarker->row, 2);
    EXPECT_EQ(designer->FooterMarker->row, 9);
    EXPECT_EQ(designer->HeaderMarker->Left(), X(97));
    // The header marker's row is the number of header lines. The footer gets the rows below its
    // marker on a page of twelve: row 9 leaves rows 10 to 12, so 3.
    EXPECT_EQ(HeaderLines, 2);
    EXPECT_EQ(FooterLines, 3);
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(DesignerWindowTest, TheOrderTableCanBeChosenForDesign) {
    // The button decides the table: "Button1", the default, gives the address table, "Button3" the
    // order table, and the number of field elements follows it.
    OpenDesigner("Button3");
    EXPECT_EQ(PrintTableName, "DRUCKEN.DB");
    EXPECT_EQ(designer->Table1.TableName(), "DRUCKEN.DB");
    EXPECT_EQ(designer->FieldElements.Count(), 10);
}

TEST_F(DesignerWindowTest, TextDroppedJustLeftOfThePageSnapsToColumnOneAndLeavesANewSpare) {
    OpenDesigner();
    // The pointer is kept because TextSpare() returns the last text in the list, which is a new
    // element once this one has been dropped on the page.
    TText_panel* spare = TextSpare();
    Drag(spare, -4, Y(2) - Y(13));   // left edge 4 pixels left of the page, on row 3
    EXPECT_EQ(spare->Left(), X(0));
    EXPECT_EQ(spare->column, 1);
    EXPECT_EQ(spare->row, 3);
    EXPECT_TRUE(spare->placed);
    ASSERT_EQ(designer->TextElements.Count(), 2);
    EXPECT_NE(TextSpare(), spare);
    EXPECT_EQ(QPoint(TextSpare()->Left(), TextSpare()->Top()), QPoint(X(0), Y(13)));

    // Past the page's last column it goes home, and back home it is deleted.
    QPointer<TText_panel> placed(spare);
    // Starting at cell 90, the twelve letters would run past column 96. The object is deleted
    // through a posted event, which has to be sent before the guarded pointer can be seen to be
    // empty.
    Drag(spare, X(90) - X(0), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(placed);
    EXPECT_EQ(designer->TextElements.Count(), 1);
    EXPECT_EQ(TextSpare()->Caption(), "Textbaustein");
}

TEST_F(DesignerWindowTest, ClicksOnAPlacedElementLeaveItWhereItIs) {
    OpenDesigner();
    TText_panel* text = TextSpare();
    Drag(text, X(5) - X(0), Y(4) - Y(13));
    // Alt and Ctrl turn a drag on a line into resizing, so they are tried here too: a press and
    // release without movement must not change the place or add another spare.
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::AltModifier, Qt::ControlModifier}) {
        QTest::mouseClick(text, Qt::LeftButton, modifiers, QPoint(3, 3));
        EXPECT_EQ(QPoint(text->Left(), text->Top()), QPoint(X(5), Y(4)));
        EXPECT_EQ(text->column, 6);
        EXPECT_EQ(text->row, 5);
    }
    EXPECT_EQ(designer->TextElements.Count(), 2);
}

TEST_F(DesignerWindowTest, RightClickOnASpareOpensNothingAndOnAPlacedTextTheEditor) {
    OpenDesigner();
    RightClick(TextSpare());
    EXPECT_FALSE(designer->Edit1->Visible());
    EXPECT_EQ(designer->EditedText, nullptr);

    TText_panel* text = TextSpare();
    Drag(text, 0, Y(3) - Y(13));
    RightClick(text);
    ASSERT_TRUE(designer->Edit1->Visible());
    EXPECT_EQ(designer->Edit1->Text(), "Textbaustein");
    // The whole text is selected on opening, so the typed word replaces it instead of being added
    // to it.
    EXPECT_EQ(designer->Edit1->SelLength(), 12);
    testsupport::TypeText("Kunde");
    testsupport::PressKey(Qt::Key_Return);
    EXPECT_FALSE(designer->Edit1->Visible());
    EXPECT_EQ(text->Caption(), "Kunde");
    EXPECT_EQ(text->widthCells, 5);
    // Five letters take five cells of 6 pixels, less one pixel: 29.
    EXPECT_EQ(text->Width(), 5 * 6 - 1);

    RightClick(text);
    designer->Edit1->SetText(QString());
    testsupport::PressKey(Qt::Key_Return);
    EXPECT_EQ(text->Caption(), "");
    // An empty text still takes one cell, not zero.
    EXPECT_EQ(text->widthCells, 1);
}

TEST_F(DesignerWindowTest, AnOpenEditorClosesWithoutWritingWhenItsTextIsDraggedHome) {
    OpenDesigner();
    TText_panel* text = TextSpare();
    Drag(text, 0, Y(3) - Y(13));
    RightClick(text);
    ASSERT_TRUE(designer->Edit1->Visible());
    // A text dropped at home leaves the list at once, but the object lives on until its deferred
    // deletion. The editor has to let go of it before that, or EditedText would point to a deleted
    // element.
    Drag(text, 0, Y(13) - Y(3));   // back into the palette
    EXPECT_FALSE(designer->Edit1->Visible());
    EXPECT_EQ(designer->EditedText, nullptr);
    EXPECT_EQ(designer->TextElements.Count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DesignerWindowTest, FormulaShowsAnOperatorOrAnExclamationMark) {
    OpenDesigner();
    Tformula_panel* formula = nullptr;
    designer->FormulaElements.ForEach<Tformula_panel>([&](Tformula_panel& e) { formula = &e; });
    // The formula spare waits at cell 45, in the same row as the text spare.
    Drag(formula, X(10) - X(45), Y(5) - Y(13));
    // The second round opens the editor on a formula that already holds "+", so replacing one is
    // covered too. A lone operator is shown as it is; the longer formula appears as "!" while the
    // element keeps its full text.
    for (const char* typed : {"+", "Menge*Preis"}) {
        RightClick(formula);
        ASSERT_TRUE(designer->Edit2->Visible());
        designer->Edit2->SetText(typed);
        testsupport::PressKey(Qt::Key_Return);
        EXPECT_EQ(formula->formula, typed);
        EXPECT_EQ(formula->Caption(), QString(typed) == "+" ? "+" : "!");
    }
}

TEST_F(DesignerWindowTest, MarkersStayWithinTheirRangesAndGoHomeOtherwise) {
    OpenDesigner();
    Tkf_panel* header = designer->HeaderMarker;
    Tkf_panel* footer = designer->FooterMarker;
    // Y(10) is row 11, past the footer marker on row 9, so the marker returns to Y(1) and the 2
    // header lines stay.
    Drag(header, 0, Y(10) - Y(1));   // below the footer marker
    EXPECT_EQ(header->Top(), Y(1));
    EXPECT_EQ(HeaderLines, 2);
    Drag(header, 0, Y(-1) - Y(1));   // one row above the page
    EXPECT_EQ(header->Top(), Y(-1));
    EXPECT_EQ(HeaderLines, 0);
    EXPECT_EQ(designer->DrawnHeaderLines, 0);
    // Row 5 leaves rows 6 to 12 to the footer, 7 lines.
    Drag(footer, 30, Y(4) - Y(8));   // the marker moves only up and down
    EXPECT_EQ(footer->Left(), X(97));
    EXPECT_EQ(FooterLines, 7);
    // Home is the marker's starting place and not its last one: dragged from Y(4), it returns to
    // Y(8).
    Drag(footer, 0, Y(12) - Y(4));   // below the page's last row
    EXPECT_EQ(footer->Top(), Y(8));
    EXPECT_EQ(FooterLines, 3);
}

TEST_F(DesignerWindowTest, LinesResizeInWholeCellsWithAltAtTheEndAndWithCtrlAtTheStart) {
    OpenDesigner();
    Tline_panel* line = nullptr;
    designer->LineElements.ForEach<Tline_panel>([&](Tline_panel& e) { line = &e; });
    Drag(line, X(20) - X(45), Y(6) - Y(14));
    ASSERT_TRUE(line->placed);
    ASSERT_EQ(designer->LineElements.Count(), 2);

    // The cells count from 10 pixels into the line: pressed at x 2 and moved 30 pixels, 4 cells.
    Drag(line, 5 * 6, 0, Qt::AltModifier);
    EXPECT_EQ(line->widthCells, 4);
    EXPECT_EQ(line->Width(), 24);
    EXPECT_EQ(line->Left(), X(20));
    // The pointer ends at x -28, left of the line, and the width stops at one cell instead of
    // going to zero or below.
    Drag(line, -30, 0, Qt::AltModifier);     // left of the start: one cell
    EXPECT_EQ(line->widthCells, 1);
    EXPECT_EQ(line->Width(), 6);

    Drag(line, 5 * 6, 0, Qt::AltModifier);
    ASSERT_EQ(line->widthCells, 4);
    // Ctrl moves the left edge and holds the right one: 4 cells from 20 to 24 become 7 cells from
    // 17 to 24.
    Drag(line, -3 * 6, 0, Qt::ControlModifier);   // the start three cells further left, the end stays
    EXPECT_EQ(line->Left(), X(17));
    EXPECT_EQ(line->widthCells, 7);
    EXPECT_EQ(line->Left() + line->Width(), X(24));
    // The width follows the pointer's place in the line and is not added to the old width: the
    // same 30 pixels give 4 cells again, although the line was 7 long.
    Drag(line, 5 * 6, 0, Qt::AltModifier);        // Alt again works at the end edge
    EXPECT_EQ(line->Left(), X(17));
    EXPECT_EQ(line->widthCells, 4);
    EXPECT_TRUE(line->placed);
}

TEST_F(DesignerWindowTest, PaintsTheBandLinesAndCornerMarksWheneverTheWindowIsDrawn) {
    OpenDesigner();
    // Each call renders the window anew, so the pixels show what the paint code draws at that
    // moment.
    auto blackAt = [this](int x, int y) { return designer->grab().toImage().pixelColor(x, y) == QColor(Qt::black); };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_TRUE(blackAt(X(0), Y(0)));        // a corner mark
        EXPECT_TRUE(blackAt(X(0) - 1, Y(0)));
        EXPECT_FALSE(blackAt(X(0) + 3, Y(0)));
        // Row 2 covers the pixels 22 to 33, and the line lies on the last of them.
        EXPECT_TRUE(blackAt(X(40) + 3, Y(2) - 1));   // the header line below row 2
        EXPECT_TRUE(blackAt(X(40) + 3, Y(9) - 1));   // the footer line above row 10
        EXPECT_FALSE(blackAt(X(40) + 3, Y(5) - 1));
        main->resize(900, 700);                   // drawn again after a resize
        QApplication::processEvents();
    }
    // The marker goes from row 2 to row 5 and the line with it: pixel row 69 turns black and 33 is
    // cleared.
    Drag(designer->HeaderMarker, 0, Y(4) - Y(1));
    EXPECT_TRUE(blackAt(X(40) + 3, Y(5) - 1));
    EXPECT_FALSE(blackAt(X(40) + 3, Y(2) - 1));
}

TEST_F(DesignerWindowTest, ResultAndLineMenusSetAlignmentVisibilityAndDirection) {
    OpenDesigner();
    Tresult_panel* result = nullptr;
    designer->ResultElements.ForEach<Tresult_panel>([&](Tresult_panel& e) { result = &e; });
    RightClick(result);
    EXPECT_FALSE(designer->PopupMenu1->Menu()->isVisible()) << "a spare opens no menu";
    Drag(result, 0, Y(5) - Y(14));
    RightClick(result);
    // The right click records which result the menu entries apply to, so it has to come before
    // they are used.
    EXPECT_EQ(designer->EditedResult, result->cellRef);
    EXPECT_TRUE(designer->rechtsbuendig->Checked());
    EXPECT_TRUE(designer->sichtbar->Checked());
    // An open popup menu takes the mouse input, so it is closed before the test goes on; the
    // entries are then triggered directly.
    designer->PopupMenu1->Menu()->close();
    designer->linksbuendig->Click();
    designer->unsichtbar->Click();
    EXPECT_TRUE(result->leftAligned);
    EXPECT_FALSE(result->shown);

    Tline_panel* line = nullptr;
    designer->LineElements.ForEach<Tline_panel>([&](Tline_panel& e) { line = &e; });
    Drag(line, X(20) - X(45), Y(6) - Y(14));
    Drag(line, 5 * 6, 0, Qt::AltModifier);
    ASSERT_EQ(line->widthCells, 4);
    RightClick(line);
    EXPECT_TRUE(designer->HorinzontaleLinie1->Checked());
    designer->PopupMenu2->Menu()->close();
    // Turning the line gives up its length of 4 cells and starts again at a single cell, 6 pixels
    // wide and 12 high.
    designer->vertikaleLinie1->Click();
    EXPECT_FALSE(line->horizontal);
    EXPECT_EQ(line->widthCells, 1);
    EXPECT_EQ(QSize(line->Width(), line->Height()), QSize(6, 12));
    Drag(line, 0, 3 * 12, Qt::AltModifier);   // a vertical line grows downwards
    EXPECT_EQ(line->heightCells, 3);
    EXPECT_EQ(line->Height(), 36);
}

TEST_F(DesignerWindowTest, SevenChosenFieldsParkTwoARowInTableFieldOrder) {
    OpenDesigner();
    // The chooser is given labels, out of table order, while the elements are found by field name:
    // "Adr.-Nr." is Adressnr.
    ChooseFields({"Name 2", "Art", "Name", "Index", "Titel", "Anrede", "Adr.-Nr."});
    const char* fields[] = {"Art", "Adressnr", "Anrede", "Titel", "Index", "Name1", "Name2"};
    const QPoint cells[] = {{0, 15}, {45, 15}, {0, 16}, {45, 16}, {0, 17}, {45, 17}, {0, 18}};
    // Parking fills two places a row, cell 0 and then cell 45, starting at Y(15): the seventh
    // field, at index 6, lands on the left at Y(18).
    for (int i = 0; i < 7; ++i) {
        Tmove_panel* field = FieldElement(fields[i]);
        ASSERT_TRUE(field);
        EXPECT_TRUE(field->used);
        EXPECT_TRUE(field->Visible());
        EXPECT_EQ(QPoint(field->Left(), field->Top()), QPoint(X(cells[i].x()), Y(cells[i].y()))) << fields[i];
    }
    EXPECT_FALSE(FieldElement("Strasse")->Visible());
    EXPECT_FALSE(designer->GroupBox1->Visible());

    // Dropped off the page, a field goes back to its parking cell and stays chosen.
    Tmove_panel* art = FieldElement("Art");
    Drag(art, X(85) - X(0), Y(3) - Y(15));   // its right edge past the last column
    EXPECT_EQ(QPoint(art->Left(), art->Top()), QPoint(X(0), Y(15)));
    EXPECT_TRUE(art->used && art->Visible());

    // A chosen field placed on the page keeps its place when the choice is confirmed again.
    Tmove_panel* name = FieldElement("Name1");
    Drag(name, X(2) - X(45), Y(4) - Y(17));
    ASSERT_EQ(QPoint(name->Left(), name->Top()), QPoint(X(2), Y(4)));
    // Confirming again must not park the field anew, which would put it back at X(45), Y(17).
    ClickButton(designer, "Button1");
    EXPECT_EQ(designer->ListBox2->Items().Count(), 7);
    ClickButton(designer, "BitBtn2");
    EXPECT_EQ(QPoint(name->Left(), name->Top()), QPoint(X(2), Y(4)));
}

TEST_F(DesignerWindowTest, SwitchingTo112ColumnsKeepsPlacedTextsAtTheirColumns) {
    OpenDesigner();
    ChooseFields({"Art", "Adr.-Nr."});
    TText_panel* text = TextSpare();
    Drag(text, X(30) - X(0), Y(4) - Y(13));
    dialogs.ExpectModal("Opt", [](Form& form) {
        // The cast is unchecked and relies on the form named "Opt" being a TOpt.
        auto& opt = static_cast<TOpt&>(form);
        QWidget* wide = opt.RadioGroup1->ItemButton(1);
        testsupport::Click(wide, QPoint(6, wide->height() / 2));
        testsupport::ClickButton(&opt, "BitBtn1");
    });
    ClickButton(designer, "Button7");
    EXPECT_EQ(GridColumns, 112);
    EXPECT_EQ(CellWidth, 5);
    // The column is kept and the pixels follow: column 31 lies at 30 * 6 + 10 = 190 before the
    // switch and at 160 after it. X() still counts 6 pixels a cell, so the places are written out
    // here.
    EXPECT_EQ(text->column, 31);
    EXPECT_EQ(text->Left(), 30 * 5 + 10);
    EXPECT_EQ(designer->HeaderMarker->Left(), 113 * 5 + 10);
    EXPECT_EQ(FieldElement("Adressnr")->Left(), 45 * 5 + 10);   // the right-hand parking column
    EXPECT_EQ(FieldElement("Art")->Left(), 10);
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(DesignerWindowTest, SavedFormLoadsBackEveryElementBothMarkersAndTheOptions) {
    // The list starts with a single name. The save keeps it, puts the description on the fifth
    // line for slot 4 and fills the list up to ten lines with "frei".
    testsupport::WriteFileBytes(world.programFolder().toStdString() + "ADRESSEN.PRF", "Etiketten\r\n");
    OpenDesigner();
    ChooseFields({"Name", "Ort"});
    Drag(FieldElement("Name1"), X(4) - X(0), Y(2) - Y(15));
    TText_panel* text = TextSpare();
    Drag(text, X(1) - X(0), Y(2) - Y(13));
    RightClick(text);
    designer->Edit1->SetText("Kunde:");
    testsupport::PressKey(Qt::Key_Return);
    Drag(designer->HeaderMarker, 0, Y(3) - Y(1));
    LetterheadMode = 1;
    LetterheadHeight = 7;
    FormDescription = "Kundenliste";
    SetColumns(96);

    ExpectSlotChoice(4);
    ClickSave();
    EXPECT_EQ(SlotListBytes(world), "Etiketten\r\nfrei\r\nfrei\r\nfrei\r\nKundenliste\r\nfrei\r\nfrei\r\nfrei\r\nfrei\r\nfrei\r\n");
    const std::string saved = testsupport::ReadFileBytes(world.programFolder().toStdString() + "ADR4.drf");
    // Closing only schedules the deletion, so it is sent by hand; the load below then has to work
    // in a new window with none of the old elements.
    ClickButton(designer, "BitBtn1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(designer);

    OpenDesigner();
    ExpectSlotChoice(4);
    ClickLoad();
    EXPECT_EQ(FormDescription, "Kundenliste");
    EXPECT_EQ(LetterheadMode, 1);
    EXPECT_EQ(LetterheadHeight, 7);
    EXPECT_EQ(HeaderLines, 4);
    EXPECT_EQ(designer->HeaderMarker->Top(), Y(3));
    EXPECT_EQ(designer->FooterMarker->row, 9);
    Tmove_panel* name = FieldElement("Name1");
    EXPECT_TRUE(name->used && name->Visible());
    EXPECT_EQ(QPoint(name->Left(), name->Top()), QPoint(X(4), Y(2)));
    // The parking place is restored along with the place on the page, so the field still has a
    // home to go back to.
    EXPECT_EQ(QPoint(name->homeLeft, name->homeTop), QPoint(X(0), Y(15)));
    Tmove_panel* ort = FieldElement("Ort");
    EXPECT_EQ(QPoint(ort->Left(), ort->Top()), QPoint(X(45), Y(15)));
    EXPECT_FALSE(FieldElement("Art")->Visible());
    // The dropped text and the spare that followed it both come back, with the spare last again.
    ASSERT_EQ(designer->TextElements.Count(), 2);
    TText_panel* loaded = dynamic_cast<TText_panel*>(designer->TextElements.Head()->cell->element);
    EXPECT_EQ(loaded->Caption(), "Kunde:");
    EXPECT_EQ(QPoint(loaded->Left(), loaded->Top()), QPoint(X(1), Y(2)));
    EXPECT_TRUE(loaded->placed && loaded->wasPlaced);
    EXPECT_EQ(TextSpare()->Caption(), "Textbaustein");

    // Saved again unchanged, the file is the same byte for byte.
    ExpectSlotChoice(4);
    // Equal bytes show that the load brought back everything the save writes.
    ClickSave();
    EXPECT_EQ(testsupport::ReadFileBytes(world.programFolder().toStdString() + "ADR4.drf"), saved);
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(DesignerWindowTest, SaveThatCannotBeWrittenWholeLeavesTheOldFormAndSlotList) {
    OpenDesigner();
    // This first save, made without a limit, puts a form and a description into slot 4 that the
    // failed save can be compared with.
    FormDescription = "Alt";
    ExpectSlotChoice(4);
    ClickSave();
    const std::string folder = world.programFolder().toStdString();
    const std::string oldForm = testsupport::ReadFileBytes(folder + "ADR4.drf");
    const std::string oldSlots = SlotListBytes(world);

    FormDescription = "Neu";
    ChooseFields({"Name", "Ort", "Straße"});
    ExpectSlotChoice(4);
    dialogs.ExpectError("Fehler beim Schreiben der Datei: ADR4.drf (Die Datei wird zu groß)");
    // Writing beyond RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error that the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    // Only the soft limit is lowered, so the old value can be set again without extra rights.
    limit.rlim_cur = 512;   // less than the form needs
    setrlimit(RLIMIT_FSIZE, &limit);
    ClickSave();
    // The limit is restored before the signal handler, so no write meets the low limit with the
    // default action in force. Both come before the checks, whose files and output would fall
    // under the limit too.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "ADR4.drf"), oldForm);
    EXPECT_EQ(SlotListBytes(world), oldSlots);
}

TEST_F(DesignerWindowTest, FormOfAnotherTableIsRefusedAndChangesOnlyTheDescription) {
    PrintForm other;
    // The table name given to SavePrintForm picks the file, while the name inside the form is
    // compared with the open table, case included.
    other.tableName = "adressen.db";   // differs only in case
    other.letterheadMode = 2;
    other.columns = 112;
    other.headerRow = 5;
    other.footerRow = 6;
    ReadSlotList("ADRESSEN.DB");
    SavePrintForm("ADRESSEN.DB", 1, "Fremd", other);
    OpenDesigner();
    ExpectSlotChoice(1);
    dialogs.Expect("Kann Datei nicht öffnen");
    ClickLoad();
    // The description is stored beside the form and is taken over although the form is refused.
    // The other values stay at 96, 0 and 2 instead of becoming 112, 2 and 5.
    EXPECT_EQ(FormDescription, "Fremd");
    EXPECT_EQ(GridColumns, 96);
    EXPECT_EQ(LetterheadMode, 0);
    EXPECT_EQ(HeaderLines, 2);
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(DesignerWindowTest, FormNamingAFieldWithoutElementLoadsAllButTheFields) {
    PrintForm form;
    form.tableName = "ADRESSEN.DB";
    form.letterheadMode = 2;
    form.columns = 112;
    form.headerRow = 1;
    form.footerRow = 10;
    form.names = {"Name1", "Verschwunden"};
    // 190 and 202 are Y(15) and Y(16), the first two parking rows; 166 below is Y(13), the home
    // row of the texts.
    form.fields = {{"Name1", 3, 3, 40, 10, 190, true}, {"Verschwunden", 1, 4, 5, 10, 202, true}};
    form.texts = {{"Seite", 2, 1, 10, 166, true, true}};
    ReadSlotList("ADRESSEN.DB");
    SavePrintForm("ADRESSEN.DB", 2, "Alt", form);
    OpenDesigner();
    ExpectSlotChoice(2);
    dialogs.Expect("Kann Datei nicht öffnen");
    ClickLoad();
    EXPECT_EQ(GridColumns, 112);
    EXPECT_EQ(LetterheadMode, 2);
    EXPECT_EQ(HeaderLines, 1);
    EXPECT_EQ(FooterLines, 2);
    // One unknown name drops the whole field part: Name1 has an element but stays unused as well.
    EXPECT_FALSE(FieldElement("Name1")->used);
    // The text from the file takes the place of the spare and no new spare is added, so the only
    // text is also the last.
    ASSERT_EQ(designer->TextElements.Count(), 1);
    EXPECT_EQ(TextSpare()->Caption(), "Seite");
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(DesignerWindowTest, DamagedFormGivesTheErrorBoxNamingItAndKeepsTheTexts) {
    testsupport::WriteFileBytes(world.programFolder().toStdString() + "ADRESSEN.PRF", "kaputt\r\n");
    // The "x" stands on the thirteenth line, counted from 1, which is the line the error box
    // names.
    testsupport::WriteFileBytes(world.programFolder().toStdString() + "ADR0.drf",
                                "ADRESSEN.DB\r\n0\r\n10\r\n96\r\n2\r\n22\r\n9\r\n106\r\n0\r\n1\r\nText\r\n1\r\nx\r\n");
    OpenDesigner();
    TText_panel* spare = TextSpare();
    ExpectSlotChoice(0);
    dialogs.ExpectError("Ungültige Zahl \"x\" in ADR0.drf, Zeile 13");
    ClickLoad();
    EXPECT_TRUE(dialogs.Done());
    // The same object is still there, so the old texts must not be removed before the new ones
    // have been read without error.
    EXPECT_EQ(TextSpare(), spare);
    EXPECT_EQ(designer->TextElements.Count(), 1);
}

TEST_F(DesignerWindowTest, CatalogueWithTwoLinesForAFieldGivesOneElementWithTheLaterLabel) {
    // Name1 and NAME1 count as one field, since case is ignored here, and KeinFeld, which the
    // table does not have, gives no element: four lines, two elements.
    testsupport::WriteFileBytes(world.dataFolder().toStdString() + "ADRESSEN.ptn",
                                "Name1=Name\r\nNAME1=Kunde\r\nOrt=Ort\r\nKeinFeld=nichts\r\n");
    OpenDesigner();
    ASSERT_EQ(designer->FieldElements.Count(), 2);
    // FieldElement compares exactly, so finding "NAME1" shows that the later line's spelling is
    // kept as well as its label.
    Tmove_panel* name = FieldElement("NAME1");
    EXPECT_EQ(name->Caption(), "Kunde");
    // The width comes from the field and not from the label, which has only 5 letters.
    EXPECT_EQ(name->widthCells, 40);
}

} // namespace
