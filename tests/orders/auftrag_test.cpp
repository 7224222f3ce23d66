/*
 * Drives the order window TAuftrag through simulated keys and clicks, then checks its cells,
 * captions and dialogs as well as the records and number file it leaves in a temporary data world.
 * The fixture fixes the clock, seeds customers and articles, and offers helpers that start an
 * order and enter positions the way a user would. A test seeds its tables, opens the window,
 * enters or looks up data, and confirms or cancels; the results are read back from AUFTRAG.DB,
 * POS.DB and AUFTRG.IDX. Dialog expectations have to be set before the key or click that raises
 * the dialog. The last test runs the window inside the main window and follows a printout down to
 * the recorded page.
 */
#include "orders/auftrag.h"

#include "formats/printformfile.h"
#include "frame/globals.h"
#include "frame/kantorex.h"
#include "platform/core/clock.h"
#include "platform/core/convert.h"
#include "platform/core/files.h"
#include "platform/ui/printer.h"
#include "platform/ui/ui.h"
#include "printing/printstate.h"
#include "tests/support/keys.h"
#include "tests/support/windowtests.h"
#include "tests/support/world.h"

#include <QApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace platform;
using testsupport::PressKey;
using testsupport::TypeInto;
using testsupport::TypeText;

namespace {

// The day the tests run on, whatever the machine's date.
struct FixedDay {
    // The clock is shared by the whole process, so a test that needs this day keeps a FixedDay
    // alive for as long as the window is in use.
    FixedDay() { SetClock([] { return QDateTime(QDate(2027, 3, 4), QTime(10, 30)); }); }
    // Hands back an empty function; without it the fixed day would reach into tests that run later
    // in the same process.
    ~FixedDay() { SetClock({}); }
};
// The day set in FixedDay as two digits each of year, month and day. It is written out and not
// computed, so both must be changed together.
QString DayStamp() { return QStringLiteral("270304"); }

// Order numbers are the day stamp plus a counter, and position keys are the order number plus
// three digits: the second position of order 27030410 is stored under 27030410002.
class OrderWindowTest : public testsupport::WindowTest<TAuftrag> {
protected:
    // As a member it is in force before the test body calls Open(), so the first order number
    // already sees the fixed day.
    FixedDay day;

    // The values are picked for the look-up tests: "12" occurs in customers 10012 and 20120 but
    // not in 10001, "1" occurs in both article numbers, and "netz" is found only in a BEZ2.
    // Changing a number here can change which entry the lists highlight.
    void AddCustomersAndArticles() {
        world.AddRecord("ADRESSEN.DB", {{"Adressnr", "10001"}, {"Name1", "Becker"}, {"Ort", "Kiel"}});
        world.AddRecord("ADRESSEN.DB", {{"Adressnr", "10012"}, {"Name1", "Müller"}, {"Ort", "Bonn"}});
        world.AddRecord("ADRESSEN.DB", {{"Adressnr", "20120"}, {"Name1", "Schulz"}});
        world.AddRecord("ARTIKEL.DB", {{"ARTNR", "12"}, {"BEZ1", "Kabel"}, {"BEZ2", "grau"}, {"EINHEIT", "m"},
                                       {"VKPREIS", "10"}});
        world.AddRecord("ARTIKEL.DB", {{"ARTNR", "31"}, {"BEZ1", "Dübel"}, {"BEZ2", "Netzstecker"},
                                       {"EINHEIT", "Stück"}, {"VKPREIS", "2,5"}});
    }

    // A null string writes a file without lines, which stands for no order confirmed yet; an empty
    // but non-null string would write one blank line instead.
    void WriteOrderNumberFile(const QString& line) {
        WriteTextFile(world.dataFolder() + "AUFTRG.IDX", line.isNull() ? QStringList() : QStringList{line});
    }
    // Gives an empty string when the file has no lines, because value(0) falls back to a default.
    QString OrderNumberFile() const { return ReadTextLines(world.dataFolder() + "AUFTRG.IDX").value(0); }

    // Rows and columns count from 1, and the cells are named row by row with seven to a row,
    // starting at Edit8. Row 2, column 1 is 8 + 7 × 1 + 0 = Edit15. The tests read article number,
    // description, quantity and unit in columns 1 to 4, unit price in 6 and line total in 7.
    QString Cell(int r, int c) const { return CellEdit(8 + 7 * (r - 1) + (c - 1))->Text(); }
    platform::Edit* CellEdit(int number) const {
        return Find<platform::Edit>(QStringLiteral("Edit%1").arg(number).toLatin1().constData());
    }
    bool CellFocused(int r, int c) const {
        return Focused(QStringLiteral("Edit%1").arg(8 + 7 * (r - 1) + (c - 1)).toLatin1().constData());
    }

    // "&Neuer Auftrag", the first customer of the list by number, as a user takes it.
    void StartOrderForFirstCustomer() {
        // Needs at least one record in ADRESSEN.DB, and ends with the cursor in the article cell
        // of row 1, where EnterPosition can begin. A failed ASSERT leaves only this helper; the
        // calling test runs on.
        ClickButton("Button2");
        ASSERT_TRUE(Focused("DBEdit1"));
        PressKey(Qt::Key_PageDown);
        ASSERT_TRUE(Focused("ListBox1"));
        PressKey(Qt::Key_Return);
        ASSERT_TRUE(CellFocused(1, 1));
    }

    // In the cursor row: PgDn on the article number text, Enter, then quantity and discount.
    void EnterPosition(const QString& article, const QString& quantity, const QString& discount) {
        // The cursor must be in the article cell of a row. The last Enter moves it to the article
        // cell of the next position, so calls can follow one another. The first entry of the list
        // is taken, so the text should match the wanted article first. An empty quantity or
        // discount types nothing and Enter just moves on.
        TypeText(article);
        PressKey(Qt::Key_PageDown);
        ASSERT_TRUE(Focused("ListBox1"));
        PressKey(Qt::Key_Return);
        TypeText(quantity);
        PressKey(Qt::Key_Return);
        TypeText(discount);
        PressKey(Qt::Key_Return);
    }
};

// The counter goes on only if the stored line carries today's stamp; otherwise it starts again at
// 00. It is at least two digits wide but not cut to two: 27030499 is followed by 270304100.
TEST_F(OrderWindowTest, NumbersCountPerDayFromTheLastConfirmedOrder) {
    const QString today = DayStamp();
    const struct {
        const char* name;
        QString line;
        QString number;
    } rows[] = {
        {"empty file", QString(), today + "00"},
        {"an earlier day", QStringLiteral("27030305"), today + "00"},
        {"a day in another year", QStringLiteral("26030405"), today + "00"},
        {"first of today", today + "00", today + "01"},
        {"nine to ten", today + "09", today + "10"},
        {"past a hundred", today + "99", today + "100"},
    };
    Open();
    for (const auto& row : rows) {
        WriteOrderNumberFile(row.line);
        ClickButton("Button2");
        EXPECT_EQ(Edit("DBEdit4")->Text(), row.number) << row.name;
        EXPECT_EQ(Find<Button>("Button2")->Caption(), "Auftrag bestätigen") << row.name;
        // Cancelling brings the window back to idle for the next row and must leave the number
        // file as it was, since a number is used up only by confirming.
        ClickButton("Button3");  // "Auftrag annulieren"
        EXPECT_EQ(Find<Button>("Button2")->Caption(), "&Neuer Auftrag") << row.name;
        EXPECT_EQ(ReadTextLines(world.dataFolder() + "AUFTRG.IDX").value(0), row.line) << row.name;
    }
    EXPECT_EQ(world.RecordCount("AUFTRAG.DB"), 0);
}

// Follows one order from the first click to the stored records. The totals are 3 × 10 less 10 % =
// 27,00 and 4 × 2,5 = 10,00, together 37,00.
TEST_F(OrderWindowTest, AnOrderIsEnteredByKeysConfirmedAndNumbered) {
    AddCustomersAndArticles();
    WriteOrderNumberFile(DayStamp() + "09");
    Open();
    StartOrderForFirstCustomer();
    const QString number = DayStamp() + "10";
    EXPECT_EQ(Edit("DBEdit2")->Text(), "Becker");

    EnterPosition("12", "3", "10");
    EXPECT_EQ(Cell(1, 1), "12");
    EXPECT_EQ(Cell(1, 4), "m");
    EXPECT_EQ(Cell(1, 7), "27,00");
    EXPECT_TRUE(CellFocused(2, 1));   // the next row holds a new position
    // Edit15 is the article cell of row 2, which now has the focus; Edit12 is in row 1, column 5,
    // and must be back to the normal window colour.
    EXPECT_EQ(Ctl("Edit15")->Color(), ToTColor(QColor(FocusColor)));
    EXPECT_EQ(Ctl("Edit12")->Color(), clWindow);
    EnterPosition("31", "4", "");
    EXPECT_EQ(Cell(2, 7), "10,00");
    EXPECT_EQ(Edit("DBEdit3")->Text(), "37,00");

    ClickButton("Button2");  // "Auftrag bestätigen"
    EXPECT_EQ(OrderNumberFile(), number);
    EXPECT_EQ(testsupport::StoredValue(world, "AUFTRAG.DB", "AUFTRNR", number, "KDNR"), "10001");
    EXPECT_EQ(testsupport::StoredValue(world, "AUFTRAG.DB", "AUFTRNR", number, "DATUM"), DayStamp());
    EXPECT_EQ(StrToFloat(testsupport::StoredValue(world, "AUFTRAG.DB", "AUFTRNR", number, "GESPREIS")), 37.0L);
    // The empty third position is not stored.
    ASSERT_EQ(world.RecordCount("POS.DB"), 2);
    EXPECT_EQ(testsupport::StoredValue(world, "POS.DB", "POS", number + "001", "ARTNR"), "12");
    EXPECT_EQ(StrToFloat(testsupport::StoredValue(world, "POS.DB", "POS", number + "002", "MENGE")), 4.0L);
    EXPECT_EQ(Find<Button>("Button2")->Caption(), "&Neuer Auftrag");
    // Confirming also clears the grid, so the next order does not start with old positions.
    EXPECT_TRUE(Cell(1, 1).isEmpty());
    EXPECT_TRUE(dialogs.Done());
}

// The removed position has quantity 0 and total 0, so the order total stays 12,5 after the
// deletion and the remaining line alone accounts for it.
TEST_F(OrderWindowTest, ASavedOrderIsLookedUpChangedAndItsRemovedPositionDeleted) {
    AddCustomersAndArticles();
    const QString number = DayStamp() + "00";
    world.AddRecord("AUFTRAG.DB", {{"AUFTRNR", number}, {"KDNR", "10001"}, {"KDNAME", "Becker"}, {"GESPREIS", "12,5"}});
    // Stored out of display order: they load back in key order.
    world.AddRecord("POS.DB", {{"AUFTRNR", number}, {"POS", number + "002"}, {"ARTNR", "31"}, {"BEZ1", "Dübel"},
                               {"MENGE", "5"}, {"RABATT", "0"}, {"EINZELPREIS", "2,5"}, {"GESPREIS", "12,5"}});
    world.AddRecord("POS.DB", {{"AUFTRNR", number}, {"POS", number + "001"}, {"ARTNR", "12"}, {"BEZ1", "Kabel"},
                               {"MENGE", "0"}, {"RABATT", "0"}, {"EINZELPREIS", "10"}, {"GESPREIS", "0"}});
    Open();
    // Four characters, "2703", are enough: the look-up takes a part of the order number.
    TypeInto(Edit("DBEdit4"), number.left(4));
    PressKey(Qt::Key_PageDown);
    EXPECT_EQ(Lines(), QStringList({number + " Becker"}));
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Cell(1, 1), "12");
    EXPECT_EQ(Cell(2, 1), "31");
    EXPECT_EQ(Cell(2, 6), "2,50");
    EXPECT_TRUE(Find<Button>("Button7")->Enabled());

    ClickButton("Button7");  // "Än&dern"
    ASSERT_TRUE(CellFocused(1, 1));
    // Removes the position in the cursor row; the one below moves up in the grid. The stored
    // record goes when the change is confirmed below.
    PressKey(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, 1), "31");
    ClickButton("Button2");
    EXPECT_EQ(world.RecordCount("POS.DB"), 1);
    // The remaining position is not renumbered into the freed key 001.
    EXPECT_EQ(testsupport::StoredValue(world, "POS.DB", "POS", number + "001", "ARTNR"), "<none>");
    EXPECT_EQ(StrToFloat(testsupport::StoredValue(world, "AUFTRAG.DB", "AUFTRNR", number, "GESPREIS")), 12.5L);
}

// Confirming writes to two tables and the number file, and must do so as a whole. The clash comes
// only at the second position, so the order and its first position must not stay behind either.
TEST_F(OrderWindowTest, AKeyViolationInTheConfirmationStoresNothingAndKeepsTheEntry) {
    AddCustomersAndArticles();
    const QString number = DayStamp() + "00";
    // A stray position already holds the key the order's second position gets.
    world.AddRecord("POS.DB", {{"AUFTRNR", "alt"}, {"POS", number + "002"}, {"ARTNR", "99"}});
    Open();
    StartOrderForFirstCustomer();
    EnterPosition("12", "1", "");
    EnterPosition("31", "2", "");
    dialogs.ExpectError("Schlüsselverletzung. Tabelle: POS.DB");
    ClickButton("Button2");
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(world.RecordCount("AUFTRAG.DB"), 0);
    EXPECT_EQ(world.RecordCount("POS.DB"), 1);
    // The number was not used up, so the second attempt can still be confirmed under the same one.
    EXPECT_TRUE(ReadTextLines(world.dataFolder() + "AUFTRG.IDX").isEmpty());
    EXPECT_EQ(Find<Button>("Button2")->Caption(), "Auftrag bestätigen");
    EXPECT_EQ(Cell(2, 1), "31");

    // Once the stray record is gone, the same order confirms whole.
    world.Records("POS.DB");
    {
        // A table of its own, limited to this block, so that it is closed before the window writes
        // to POS.DB again.
        Table stray;
        stray.SetDatabaseName(world.dataFolder());
        stray.SetTableName("POS.DB");
        stray.Open();
        ASSERT_TRUE(stray.FindKey({number + "002"}));
        stray.Delete();
    }
    ClickButton("Button2");
    EXPECT_EQ(world.RecordCount("AUFTRAG.DB"), 1);
    EXPECT_EQ(world.RecordCount("POS.DB"), 2);
    EXPECT_EQ(OrderNumberFile(), number);
}

TEST_F(OrderWindowTest, LineTotalsFollowTheStoredPrecision) {
    // Totals worked out by hand: quantity × price × (1 − discount / 100), shown with two decimals.
    const struct {
        const char* quantity;
        // Not typed in the window: it is stored as the article's VKPREIS and reaches the line by
        // way of the article look-up.
        const char* price;
        const char* discount;
        const char* total;
    } rows[] = {
        {"3", "10", "10", "27,00"},
        {"", "10", "", "0,00"},          // an empty quantity counts 0
        {"0,5", "0,01", "", "0,01"},     // 0,005 rounds half away from zero
        {"7", "19,99", "33,333", "93,29"},  // 139,93 × 0,66667 = 93,2871...
        {"2", "2,5", "100", "0,00"},
    };
    world.AddRecord("ADRESSEN.DB", {{"Adressnr", "10001"}, {"Name1", "Becker"}});
    // Numbers the articles A0 to A4 in table order, so article i carries the price of row i.
    // Look-ups match anywhere in the number, so single digits keep each text down to one article;
    // with an A10, "A1" would find two.
    int i = 0;
    for (const auto& row : rows)
        world.AddRecord("ARTIKEL.DB", {{"ARTNR", QStringLiteral("A%1").arg(i++)}, {"BEZ1", "x"}, {"VKPREIS", row.price}});
    Open();
    StartOrderForFirstCustomer();
    // Starts again from 0 so that the articles are entered in the order they were stored. Five
    // positions fit into the six grid rows, so nothing scrolls and position i is still in row i +
    // 1 when its total is read.
    i = 0;
    for (const auto& row : rows) {
        const int r = std::min(i + 1, 6);
        EnterPosition(QStringLiteral("A%1").arg(i), row.quantity, row.discount);
        EXPECT_EQ(Cell(r, 7), row.total) << row.quantity << " × " << row.price << " − " << row.discount << "%";
        ++i;
    }
}

// Covers two entries that must not produce an amount: a quantity without an article gives 0,00,
// and text that is not a number is refused with a message while line and order total stay at 2 ×
// 10 = 20,00.
TEST_F(OrderWindowTest, APositionWithoutArticleComputesNothingAndAWrongQuantityChangesNothing) {
    AddCustomersAndArticles();
    Open();
    StartOrderForFirstCustomer();
    // Two Tabs lead from the article cell past the description to the quantity, leaving the
    // article number empty.
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Tab);
    TypeText("5");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Cell(1, 7), "0,00");

    CellEdit(8)->SetFocus();
    QApplication::processEvents();
    EnterPosition("12", "2", "");
    EXPECT_EQ(Edit("DBEdit3")->Text(), "20,00");
    CellEdit(10)->SetFocus();  // Menge of row 1
    QApplication::processEvents();
    // Selects the old quantity so that "x" replaces it; otherwise it would be added to the 2 and
    // the message would name another text.
    CellEdit(10)->selectAll();
    TypeText("x");
    dialogs.ExpectError("'x' ist kein gültiger Gleitkommawert");
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Cell(1, 7), "20,00");
    EXPECT_EQ(Edit("DBEdit3")->Text(), "20,00");
}

// Both keys act on the cursor row: Ctrl+Del closes the gap, Ctrl+Ins opens an empty row there and
// moves the positions from that row on down by one.
TEST_F(OrderWindowTest, CtrlDelAndCtrlInsRemoveAndInsertPositions) {
    AddCustomersAndArticles();
    Open();
    StartOrderForFirstCustomer();
    // Ctrl+Del on the only position leaves a new empty one in row 1.
    PressKey(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(CellFocused(1, 1));
    EnterPosition("12", "1", "");
    EnterPosition("31", "2", "");
    EnterPosition("12", "3", "");
    EXPECT_TRUE(CellFocused(4, 1));
    // From row 4, where the third entry left the cursor, up to row 2 with article 31.
    PressKey(Qt::Key_Up);
    PressKey(Qt::Key_Up);
    ASSERT_TRUE(CellFocused(2, 1));
    PressKey(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 1), "");
    EXPECT_EQ(Cell(3, 1), "31");
    EXPECT_EQ(Cell(4, 1), "12");
    // Quantity 3 tells the third position from the first, which has the same article.
    EXPECT_EQ(Cell(4, 3), "3");
}

TEST_F(OrderWindowTest, EnteringRowFourWithTwoPositionsGoesBackToTheRowAfterThem) {
    AddCustomersAndArticles();
    Open();
    StartOrderForFirstCustomer();
    EnterPosition("12", "1", "");
    ASSERT_TRUE(CellFocused(2, 1));
    // 8 + 7 × 3 = Edit29, the article cell of row 4.
    CellEdit(8 + 7 * 3)->SetFocus();  // a click into row 4
    QApplication::processEvents();
    // Row 2 is the second position; row 3 follows row 2, whose article number is still empty.
    EXPECT_TRUE(CellFocused(2, 1));
}

// The grid shows six rows. After the sixth position a new empty one is needed, so position 2 moves
// to the top and position 6 to row 5. The order total still includes the position scrolled out of
// view: 1 + 2 + ... + 6 = 21,00.
TEST_F(OrderWindowTest, EnterInTheLastRowScrollsOnePosition) {
    world.AddRecord("ADRESSEN.DB", {{"Adressnr", "10001"}, {"Name1", "Becker"}});
    world.AddRecord("ARTIKEL.DB", {{"ARTNR", "12"}, {"BEZ1", "Kabel"}, {"VKPREIS", "1"}});
    Open();
    StartOrderForFirstCustomer();
    for (int i = 1; i <= 6; ++i) EnterPosition("12", QString::number(i), "");
    EXPECT_TRUE(CellFocused(6, 1));
    EXPECT_EQ(Cell(1, 3), "2");     // the grid moved one position
    EXPECT_EQ(Cell(5, 3), "6");
    EXPECT_EQ(Cell(6, 1), "");
    EXPECT_EQ(Edit("DBEdit3")->Text(), "21,00");
}

// Esc means different things in the two lists: an article can be chosen again in the same row,
// whereas an order whose customer list is left is dropped without a record or a used number.
TEST_F(OrderWindowTest, EscInTheArticleListKeepsThePositionAndInTheCustomerListAbandonsTheOrder) {
    AddCustomersAndArticles();
    WriteOrderNumberFile(QString());
    Open();
    StartOrderForFirstCustomer();
    TypeText("1");
    PressKey(Qt::Key_PageDown);
    EXPECT_EQ(Lines(), QStringList({"12    Kabel", "31    Dübel"}));
    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(CellFocused(1, 1));
    EXPECT_TRUE(List()->isHidden());

    // Cancels the first order so that Button2 starts a new one and does not confirm.
    ClickButton("Button3");
    ClickButton("Button2");
    PressKey(Qt::Key_PageDown);
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(Find<Button>("Button2")->Caption(), "&Neuer Auftrag");
    EXPECT_EQ(world.RecordCount("AUFTRAG.DB"), 0);
    EXPECT_TRUE(ReadTextLines(world.dataFolder() + "AUFTRG.IDX").isEmpty());
}

TEST_F(OrderWindowTest, LookUpsMatchAnywhereIgnoringCaseAndSayWhenNothingIsFound) {
    AddCustomersAndArticles();
    Open();
    // The blanks around the 12 are not part of the search; with them no customer number would
    // match.
    TypeInto(Edit("DBEdit1"), " 12 ");
    PressKey(Qt::Key_PageDown);
    EXPECT_EQ(Lines(), QStringList({"10012 Müller", "20120 Schulz"}));
    EXPECT_TRUE(Find<GroupBox>("GroupBox3")->isVisible());
    EXPECT_EQ(Edit("DBEdit5")->Text(), "Müller");  // the highlighted customer
    PressKey(Qt::Key_Escape);

    TypeInto(Edit("DBEdit2"), "ül");
    PressKey(Qt::Key_PageDown);
    EXPECT_EQ(Lines(), QStringList({"10012  Müller"}));
    PressKey(Qt::Key_Escape);

    // AUFTRAG.DB has no records here, so the look-up finds nothing and shows the message instead
    // of an empty list.
    TypeInto(Edit("DBEdit4"), "9");
    dialogs.Expect("Keine Einträge gefunden !");
    PressKey(Qt::Key_PageDown);
    EXPECT_TRUE(dialogs.Done());
}

// "netz" occurs only in BEZ2, yet list and cell show BEZ1, so the text typed in the description
// cell is replaced by "Dübel".
TEST_F(OrderWindowTest, ArticlesAreFoundByTheirSecondDescriptionLine) {
    AddCustomersAndArticles();
    Open();
    StartOrderForFirstCustomer();
    PressKey(Qt::Key_Tab);
    TypeText("netz");
    PressKey(Qt::Key_PageDown);
    EXPECT_EQ(Lines(), QStringList({"31  Dübel"}));
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Cell(1, 2), "Dübel");
    EXPECT_EQ(Cell(1, 4), "Stück");
}

TEST_F(OrderWindowTest, EscInTheIdleWindowReleasesIt) {
    Open();
    Edit("DBEdit4")->SetFocus();
    QApplication::processEvents();
    PressKey(Qt::Key_Escape);
    QApplication::processEvents();
    // Qt leaves deferred deletions out of processEvents() when called like this, so they are sent
    // explicitly; otherwise the closed window would still exist at the check below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// What the printed page shows in its first line: the characters put back in their columns.
QString FirstPrintedLine(const RecordedPage& page) {
    QString line;
    // Takes only TextOut calls with a single character, as x, y and the character; other recorded
    // calls are passed over.
    const QRegularExpression call(QStringLiteral("^TextOut\\((\\d+),(\\d+),(.)\\)$"));
    for (const QString& c : page.calls) {
        const auto match = call.match(c);
        // Calls with y above 20 belong further down the page and are left out.
        if (!match.hasMatch() || match.captured(2).toInt() > 20) continue;
        // Turns x back into a column counted from 0: x = 5 gives 0, x = 12 gives 1 and x = 40
        // gives 5. Since each character is placed by its position, the order of the calls does not
        // matter.
        const int column = (match.captured(1).toInt() - 5) / 7;
        // Fills up with blanks just far enough for the column to exist, so gaps between characters
        // stay visible as spaces.
        if (line.size() <= column) line += QString(column + 1 - line.size(), u' ');
        line[column] = match.captured(3)[0];
    }
    return line.trimmed();
}

// Works without the fixture because the window has to be created by the main window, so day, world
// and dialogs are set up here. They are declared before the main window and therefore outlive it.
TEST(OrderWindowInMainWindow, AusdruckFillsThePrintBufferAndPrintsItWithoutATableChoice) {
    FixedDay day;
    testsupport::TestWorld world;
    testsupport::ScriptedDialogs dialogs;
    PrintRecorder recorder;
    world.AddRecord("ADRESSEN.DB", {{"Adressnr", "10001"}, {"Name1", "Becker"}});
    world.AddRecord("ARTIKEL.DB", {{"ARTNR", "12"}, {"BEZ1", "Kabel"}, {"VKPREIS", "10"}});
    const QString number = DayStamp() + "00";
    world.AddRecord("AUFTRAG.DB", {{"AUFTRNR", number}, {"KDNR", "10001"}, {"KDNAME", "Becker"}});
    world.AddRecord("POS.DB", {{"AUFTRNR", number}, {"POS", number + "001"}, {"ARTNR", "12"}, {"BEZ1", "Kabel"},
                               {"MENGE", "2"}, {"RABATT", "0"}, {"EINZELPREIS", "10"}, {"GESPREIS", "20"}});
    // A leftover from an earlier printout. It must be gone afterwards: the buffer ends with one
    // record, and the page shows "Kabel", not "alt".
    world.AddRecord("DRUCKEN.DB", {{"AUFTRNR", "alt"}, {"POS", "alt001"}, {"BEZ1", "alt"}});
    // A print form of the buffer without letterhead: each position's description in line 1 and on.
    PrintForm form;
    form.tableName = "DRUCKEN.DB";
    form.letterheadMode = 2;
    form.footerRow = 1;
    form.names = {"BEZ1"};
    form.fields = {{"BEZ1", 1, 1, 40, 10, 190, true}};
    // The slot list of the table is read before the form is saved into slot 0.
    ReadSlotList("DRUCKEN.DB");
    SavePrintForm("DRUCKEN.DB", 0, "Auftrag", form);

    ModuleTable modules;
    // The main window creates the order window through this entry when AuftragClick is called,
    // passing itself on as the owner.
    modules.Register(ModuleName::Auftrag, [](QWidget* owner) { return new TAuftrag(owner); });
    auto main = testsupport::StartMainWindow(world, dialogs, modules, "Bert");
    main->resize(1024, 768);
    ASSERT_TRUE(testsupport::ShowAndActivate(main.get()));
    main->AuftragClick(nullptr);
    ASSERT_EQ(main->MDIChildren().size(), 1);
    Form* child = main->MDIChildren().first();
    EXPECT_EQ(child->Name(), "Auftrag");
    EXPECT_EQ(child->GetWindowState(), WindowState::Maximized);

    // The order must be loaded first, since the printout is filled from the positions of the order
    // shown.
    TypeInto(child->findChild<DBEdit*>("DBEdit4"), number);
    PressKey(Qt::Key_PageDown);
    PressKey(Qt::Key_Return);
    // No table choice: the slot of the buffer's form, then the print dialog.
    dialogs.ExpectModal("spausw", [](Form& form) { testsupport::ClickButton(&form, "Button1"); });
    dialogs.ExpectDialog("PrintDialog", [](QObject*) { return true; });
    testsupport::ClickButton(child, "Button6");
    EXPECT_TRUE(dialogs.Done());
    // The global flag must be down again after printing, or it would carry over into later
    // printouts.
    EXPECT_FALSE(PrintFromOrder);
    ASSERT_EQ(recorder.Jobs().size(), 1);
    EXPECT_EQ(FirstPrintedLine(recorder.Jobs()[0].pages[0]), "Kabel");
    EXPECT_EQ(world.RecordCount("DRUCKEN.DB"), 1);
}

} // namespace
