/*
 * Drives the company window TFirmenstamm with keys and clicks and compares what it shows with what
 * ends up in FIRMA.DB. A typical test puts records and logo files into a test world, opens the
 * window, acts on controls by name and then reads the table back, so the records have to be there
 * before Open(). Prompts are scripted ahead of the click that raises them. Loops that need a fresh
 * table build a world per case and end the window before that world goes. The last test leaves the
 * fixture aside and opens the window through the main window's command.
 */
#include "masterdata/firmenstamm.h"

#include "frame/globals.h"
#include "frame/kantorex.h"
#include "frame/modules.h"
#include "platform/db/table.h"
#include "frame/vollbild.h"
#include "platform/ui/ui.h"
#include "tests/support/keys.h"
#include "tests/support/tempfolders.h"
#include "tests/support/windowtests.h"
#include "tests/support/world.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

using namespace platform;
using testsupport::PressKey;
using testsupport::TypeInto;
using testsupport::TypeText;

namespace {

// The order matters: the Enter walk below takes this list as the tab order, starting at DBEdit1
// and going on to Button2 after DBEdit19.
const char* const kEdits[] = {"DBEdit1",  "DBEdit2",  "DBEdit3",  "DBEdit4",  "DBEdit5",  "DBEdit6",  "DBEdit7",
                              "DBEdit8",  "DBEdit9",  "DBEdit10", "DBEdit11", "DBEdit12", "DBEdit13", "DBEdit14",
                              "DBEdit15", "DBEdit16", "DBEdit17", "DBEdit18", "DBEdit19"};

// A small logo of one colour, so that the test can tell which one is shown.
QString WriteLogo(const QString& folder, const QString& name, const QColor& colour) {
    // Since all 128 pixels are equal and BMP keeps them without loss, reading back pixel (0, 0) is
    // enough to tell the logos apart.
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = QDir(folder).filePath(name);
    // ASSERT_TRUE cannot be used here, because its bare return needs a function that returns void.
    EXPECT_TRUE(image.save(path, "BMP")) << path.toStdString();
    return path;
}

// The helpers look their controls up by name on each call and keep no pointer, so they stay usable
// when one test opens the window several times. The window, world and dialogs members come from
// the base fixture.
class CompanyWindowTest : public testsupport::WindowTest<TFirmenstamm> {
protected:
    // Release() takes effect once control is back in the event loop.
    bool Closed() {
        // processEvents() alone need not deliver a deferred delete, so that event type is sent
        // explicitly. The guarded window pointer turns null once the form is destroyed. On a
        // window that is meant to stay open the call is a real check, as a pending delete would be
        // carried out here.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }

    DBGrid* Grid() const { return Find<DBGrid>("DBGrid1"); }
    Image* Logo() const { return Find<Image>("Bild"); }
    QColor FieldColour(const char* name) const { return Edit(name)->palette().color(QPalette::Base); }
    // The colour the shown logo has, or an invalid colour while none is shown.
    QColor ShownLogoColour() const {
        // A default QColor is invalid and equals another default one, so tests can write QColor()
        // for "no logo shown" and compare directly.
        if (!Logo()->isVisible() || !Logo()->HasPicture()) return QColor();
        return Logo()->Picture().toImage().pixelColor(0, 0);
    }
    void DoubleClickRow(int row) const {
        DBGrid* grid = Grid();
        // visualRect() answers in viewport coordinates, hence the click on the viewport and not on
        // the grid itself. Rows count from 0, and the grid has to be open already for the row to
        // have a place on the screen.
        const QRect rect = grid->visualRect(grid->model()->index(row, 0));
        testsupport::DoubleClick(grid->viewport(), rect.center());
    }
    // Reads the fixture's own world. A test that builds a caseWorld has to read through that one
    // instead.
    std::vector<QMap<QString, QString>> Records() const { return world.Records("FIRMA.DB"); }
};

// The first text goes to whatever has the focus, which is why the focus in DBEdit1 is checked
// beforehand. Return then leads to DBEdit2, so the second text lands in Name2, while the third is
// sent straight to DBEdit12 and lands in KTO1.
TEST_F(CompanyWindowTest, AnEmptyTableShowsEmptyFieldsAndSaveStoresWhatWasTypedAndCloses) {
    Open();
    EXPECT_EQ(window->Caption(), "Firmenstamm");
    // Trimmed, so that blanks left by an input mask count as empty.
    for (const char* name : kEdits) EXPECT_EQ(Edit(name)->Text().trimmed(), "") << name;
    EXPECT_TRUE(Focused("DBEdit1"));
    EXPECT_FALSE(Grid()->isVisible());
    EXPECT_FALSE(Logo()->isVisible());

    TypeText("Muster GmbH");
    PressKey(Qt::Key_Return);
    TypeText("Elektroinstallation");
    TypeInto(Edit("DBEdit12"), "DE89370400440532013000");
    ClickButton("Button6");

    EXPECT_TRUE(Closed());
    const auto records = Records();
    // ASSERT, not EXPECT: with an empty result the access to records[0] below would be out of
    // range.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].value("Name1"), "Muster GmbH");
    EXPECT_EQ(records[0].value("Name2"), "Elektroinstallation");
    EXPECT_EQ(records[0].value("KTO1"), "DE89370400440532013000");
}

// Entering a field by Enter selects its text; the first key puts the record into edit and
// replaces the selection, in a plain field and in the masked postal code alike.
TEST_F(CompanyWindowTest, TypingOverAnEnteredFieldReplacesItsText) {
    // Both fields under test start out filled, so an insertion would show: "Neu" typed into "Alt"
    // without replacing it could not read back as just "Neu".
    world.AddRecord("FIRMA.DB", {{"Name1", "Muster GmbH"}, {"Name2", "Alt"}, {"LKZ", "D"}, {"PLZ", "12345"}});
    struct Case {
        const char* before;   // the field Enter is pressed in
        const char* field;
        const char* typed;
        const char* column;
        const char* stored;
    };
    const Case cases[] = {
        {"DBEdit1", "DBEdit2", "Neu", "Name2", "Neu"},
        {"DBEdit5", "DBEdit6", "53111", "PLZ", "53111"},
    };
    // The passes share one record: the second one reopens it with Name2 already changed to "Neu".
    // This works because each case checks a column of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Open();
        // The focus starts one field earlier, as it is the step by Enter that selects the text of
        // the next field.
        Edit(c.before)->SetFocus();
        PressKey(Qt::Key_Return);
        TypeText(c.typed);
        EXPECT_EQ(Edit(c.field)->Text().trimmed(), c.stored);
        ClickButton("Button6");
        ASSERT_TRUE(Closed());
        EXPECT_EQ(Records()[0].value(c.column).trimmed(), c.stored);
    }
}

// Alt+P saves without the focus leaving the field: the text still being typed is saved too.
TEST_F(CompanyWindowTest, SaveByItsAcceleratorStoresTheTextStillBeingTyped) {
    world.AddRecord("FIRMA.DB", {{"Name1", "Muster GmbH"}});
    Open();
    // DBEdit7 edits the column Ort, which is where the text is looked for afterwards.
    TypeInto(Edit("DBEdit7"), "Bonn");
    PressKey(Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(Closed());
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].value("Ort"), "Bonn");
}

// The cases cross an empty or filled table with "Neu" pressed or not. Pressing "Neu" and saving
// without typing must not leave a blank record behind, so the count stays 0 or 1 as it was.
TEST_F(CompanyWindowTest, SaveWithoutChangesClosesWithoutPosting) {
    struct Case {
        const char* name;
        bool withRecord;
        bool pressNew;
    };
    const Case cases[] = {
        {"empty table", false, false},
        {"empty table after Neu", false, true},
        {"one record", true, false},
        {"one record after Neu", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Open() below works on this newest world, not on the fixture's, so each case starts from
        // an empty table. It ends with the pass, and the window has to be closed by then.
        testsupport::TestWorld caseWorld;
        if (c.withRecord) caseWorld.AddRecord("FIRMA.DB", {{"Name1", "Muster GmbH"}, {"Ort", "Bonn"}});
        Open();
        if (c.pressNew) ClickButton("Button2");
        ClickButton("Button6");
        EXPECT_TRUE(Closed());
        const auto records = caseWorld.Records("FIRMA.DB");
        // The unsigned literals match the type of size(), which keeps the comparison free of mixed
        // signs.
        ASSERT_EQ(records.size(), c.withRecord ? 1u : 0u);
        if (c.withRecord) {
            EXPECT_EQ(records[0].value("Ort"), "Bonn");
        }
    }
}

// Typing "X" has put the record into edit when Esc arrives, so the test shows that a pending
// change is dropped and not posted. DBEdit1 stands for Name1 and DBEdit14 for Bank2.
TEST_F(CompanyWindowTest, EscClosesAtOnceWithoutPosting) {
    world.AddRecord("FIRMA.DB", {{"Name1", "Muster GmbH"}, {"Bank2", "Sparkasse"}});
    for (const char* field : {"DBEdit1", "DBEdit14"}) {
        SCOPED_TRACE(field);
        Open();
        TypeInto(Edit(field), "X");
        PressKey(Qt::Key_Escape);
        EXPECT_TRUE(Closed());
    }
    // Read once after both passes: a change that slipped through in either one would still be
    // visible, and so would an additional record.
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].value("Name1"), "Muster GmbH");
    EXPECT_EQ(records[0].value("Bank2"), "Sparkasse");
}

// Enter walks all nineteen fields, into and out of the bank boxes, and only the focused one is
// painted: a field in a bank box loses the colour when left like every other.
TEST_F(CompanyWindowTest, EnterWalksTheFieldsInTabOrderAndOnlyTheFocusedOneIsPainted) {
    // No record is needed for the walk, because Enter moves on from empty fields too.
    Open();
    const QColor focus(FocusColor);
    for (const char* current : kEdits) {
        SCOPED_TRACE(current);
        // ASSERT ends the walk at the first wrong stop, since each later step would be off as well
        // and only add noise.
        ASSERT_TRUE(Focused(current));
        // Compares two truth values: a field has the focus colour exactly when it is the current
        // one. This catches a missing colour and a leftover one alike, 19 fields at each of 19
        // stops.
        for (const char* name : kEdits) EXPECT_EQ(FieldColour(name) == focus, name == current) << name;
        PressKey(Qt::Key_Return);
    }
    EXPECT_TRUE(Focused("Button2"));
    for (const char* name : kEdits) EXPECT_NE(FieldColour(name), focus) << name;
}

TEST_F(CompanyWindowTest, ThePostalCodeTakesAtMostSixDigits) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // In "1234567" the seventh digit is dropped. In "8a9-b" the letters and the dash are skipped
    // without using up a place, which leaves "89".
    const Case cases[] = {
        {"1234567", "123456"},
        {"53111", "53111"},
        {"8a9-b", "89"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // With a new world per case the table is empty each time, so exactly one record must exist
        // after the save.
        testsupport::TestWorld caseWorld;
        Open();
        Edit("DBEdit5")->SetFocus();
        PressKey(Qt::Key_Return);   // entering by Enter selects the whole mask
        TypeText(c.typed);
        // The field is compared before the save and the column after it, both trimmed, as a short
        // number such as "89" does not fill the mask.
        EXPECT_EQ(Edit("DBEdit6")->Text().trimmed(), c.stored);
        ClickButton("Button6");
        ASSERT_TRUE(Closed());
        const auto records = caseWorld.Records("FIRMA.DB");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].value("PLZ").trimmed(), c.stored);
    }
}

// One window serves the three cases, so they also show that the grid opens again after it was
// closed by Enter or by Esc.
TEST_F(CompanyWindowTest, TheGridOpensWithPageDownOrListAndGivesTheFocusBackWithEnterOrEsc) {
    world.AddRecord("FIRMA.DB", {{"Name1", "Erste"}});
    world.AddRecord("FIRMA.DB", {{"Name1", "Zweite"}});
    struct Case {
        const char* name;
        const char* from;      // the field PgDn is pressed in; nullptr: the "&Liste" button
        Qt::Key closing;
    };
    const Case cases[] = {
        {"PgDn in a name field, Enter", "DBEdit4", Qt::Key_Return},
        {"PgDn in a bank field, Esc", "DBEdit19", Qt::Key_Escape},
        {"Liste, Esc", nullptr, Qt::Key_Escape},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.from) {
            Edit(c.from)->SetFocus();
            PressKey(Qt::Key_PageDown);
        } else {
            ClickButton("Button5");
        }
        EXPECT_TRUE(Grid()->isVisible());
        EXPECT_TRUE(Focused("DBGrid1"));
        EXPECT_EQ(Grid()->RowCount(), 2);
        // Columns 0 to 19. The next test pins the two ends, Name1 and Bildname.
        EXPECT_EQ(Grid()->model()->columnCount(), 20);
        PressKey(c.closing);
        // The focus goes to DBEdit1 and not back to where it came from: the second case starts in
        // DBEdit19 and still ends here.
        EXPECT_TRUE(Focused("DBEdit1"));
        EXPECT_FALSE(Grid()->isVisible());
        // Esc with the grid open closes just the grid, whereas Esc in a field closes the window.
        // Closed() gives a wrongly posted delete the chance to run before the check.
        EXPECT_FALSE(Closed());
    }
}

TEST_F(CompanyWindowTest, TheGridsTitlesAreBoldTimesNewRoman) {
    Open();
    EXPECT_TRUE(Grid()->TitleFont().bold());
    // Compared with the family MakeFont yields for that name, not with the literal, so that both
    // sides get their font the same way.
    EXPECT_EQ(Grid()->TitleFont().family(), MakeFont("Times New Roman", 12, fsBold).family());
    EXPECT_EQ(Grid()->model()->headerData(0, Qt::Horizontal).toString(), "Name1");
    EXPECT_EQ(Grid()->model()->headerData(19, Qt::Horizontal).toString(), "Bildname");
}

// Moving in the grid moves the table: the fields and the logo follow, and a logo whose file is
// missing is left out without hiding a present one for good.
TEST_F(CompanyWindowTest, TheFieldsAndTheLogoFollowTheGridsCursor) {
    // The logo lies outside the picture folder, so it can be found just by the full path in
    // Bildname.
    testsupport::TempFolder elsewhere;
    const QString red = WriteLogo(QString::fromStdString(elsewhere.path()), "rot.bmp", Qt::red);
    world.AddRecord("FIRMA.DB", {{"Name1", "Erste"}, {"Bildname", red}});
    // This gives a path ending in "rot.bmp-fehlt.bmp", a file nobody wrote. The record has a logo
    // name but no logo, unlike the third one, which has no name at all.
    world.AddRecord("FIRMA.DB", {{"Name1", "Zweite"}, {"Bildname", red + "-fehlt.bmp"}});
    world.AddRecord("FIRMA.DB", {{"Name1", "Dritte"}});
    Open();
    EXPECT_EQ(ShownLogoColour(), QColor(Qt::red));
    EXPECT_EQ(Find<DBText>("DBText1")->Caption(), red);

    struct Step {
        Qt::Key key;
        const char* name;
        QColor logo;
    };
    // Down twice and up twice passes the record with the missing file from both sides. The last
    // step is the important one: red has to come back after three records without a shown logo.
    const Step steps[] = {
        {Qt::Key_Down, "Zweite", QColor()},
        {Qt::Key_Down, "Dritte", QColor()},
        {Qt::Key_Up, "Zweite", QColor()},
        {Qt::Key_Up, "Erste", QColor(Qt::red)},
    };
    // Brings up the grid and gives it the focus, so that the arrow keys move its cursor.
    PressKey(Qt::Key_PageDown);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        PressKey(s.key);
        EXPECT_EQ(Edit("DBEdit1")->Text(), s.name);
        EXPECT_EQ(ShownLogoColour(), s.logo);
    }
}

TEST_F(CompanyWindowTest, ADoubleClickOnAGridRowMakesItCurrentHidesTheGridAndShowsItsLogo) {
    const QString blue = WriteLogo(world.pictureFolder(), "blau.bmp", Qt::blue);
    world.AddRecord("FIRMA.DB", {{"Name1", "Erste"}});
    world.AddRecord("FIRMA.DB", {{"Name1", "Zweite"}, {"Bildname", blue}});
    Open();
    // The first record has no logo, so the blue one seen at the end can only come from the change
    // of record.
    EXPECT_FALSE(Logo()->isVisible());
    ClickButton("Button5");
    // Row 1 is the second row, "Zweite".
    DoubleClickRow(1);
    EXPECT_EQ(Edit("DBEdit1")->Text(), "Zweite");
    EXPECT_FALSE(Grid()->isVisible());
    EXPECT_TRUE(Focused("DBEdit1"));
    EXPECT_EQ(ShownLogoColour(), QColor(Qt::blue));
}

TEST_F(CompanyWindowTest, NewStartsAnEmptyRecordWithoutLogo) {
    const QString blue = WriteLogo(world.pictureFolder(), "blau.bmp", Qt::blue);
    world.AddRecord("FIRMA.DB", {{"Name1", "Erste"}, {"Bildname", blue}});
    Open();
    EXPECT_EQ(ShownLogoColour(), QColor(Qt::blue));
    // Moves the focus away from DBEdit1 first, otherwise the check after the click would hold
    // without "Neu" doing anything.
    Edit("DBEdit7")->SetFocus();
    ClickButton("Button2");
    EXPECT_TRUE(Focused("DBEdit1"));
    EXPECT_EQ(Edit("DBEdit1")->Text(), "");
    EXPECT_FALSE(Logo()->isVisible());
    EXPECT_EQ(window->ShownPictureName(), "");
    TypeText("Zweite");
    ClickButton("Button6");
    ASSERT_TRUE(Closed());
    const auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].value("Name1"), "Zweite");
    // The logo name of the record shown before must not be carried over into the new one.
    EXPECT_EQ(records[1].value("Bildname"), "");
}

TEST_F(CompanyWindowTest, DeleteNeedsARecordAndAYes) {
    struct Case {
        const char* name;
        int records;
        // Also decides how many prompts are expected: none for mrNone, otherwise one.
        TModalResult answer;   // mrNone: no question
        int left;
    };
    const Case cases[] = {
        {"empty table: nothing is asked", 0, mrNone, 0},
        {"No keeps the record", 2, mrNo, 2},
        {"Yes deletes the current record", 2, mrYes, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestWorld caseWorld;
        const QString blue = WriteLogo(caseWorld.pictureFolder(), "blau.bmp", Qt::blue);
        if (c.records > 0) caseWorld.AddRecord("FIRMA.DB", {{"Name1", "Erste"}});
        if (c.records > 1) caseWorld.AddRecord("FIRMA.DB", {{"Name1", "Zweite"}, {"Bildname", blue}});
        // The answer has to be scripted before the click, because the question is asked and
        // answered while ClickButton runs.
        if (c.answer != mrNone) dialogs.Expect("Eintrag löschen ?", c.answer);
        // The dialogs object outlives the cases and keeps what it has shown, so just the
        // difference counts. In the third case one prompt is already there from the second, and 2
        // - 1 gives the expected 1.
        const qsizetype shownBefore = dialogs.Shown().size();
        Open();
        ClickButton("Button3");
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(caseWorld.RecordCount("FIRMA.DB"), c.left);
        // "Erste" was current and is gone, so the window has to move on to "Zweite" and show that
        // record's logo.
        if (c.answer == mrYes) {
            EXPECT_EQ(Edit("DBEdit1")->Text(), "Zweite");
            EXPECT_EQ(ShownLogoColour(), QColor(Qt::blue));
        }
        EXPECT_EQ(dialogs.Shown().size() - shownBefore, c.answer == mrNone ? 0 : 1);
        // Deleting a record leaves the window open. It has to go here, before caseWorld ends and
        // before the next pass opens another one.
        delete window;
        QApplication::processEvents();
    }
}

// A post that the database refuses shows the error box and leaves the window open with what was
// typed, so that a second try can store it.
TEST_F(CompanyWindowTest, ASaveThatFailsKeepsTheWindowOpen) {
    world.AddRecord("FIRMA.DB", {{"Name1", "Alt"}});
    Open();
    TypeInto(Edit("DBEdit7"), "Bonn");
    // The focus leaves DBEdit7 before the save, so this test is not about text still being typed.
    Edit("DBEdit8")->SetFocus();

    Database& database = Database::ForFolder(world.dataFolder());
    // Without a busy timeout SQLite reports the lock at once instead of waiting for it to clear.
    database.SetBusyTimeout(0);
    // A read lock still held by the window's connection could make BEGIN EXCLUSIVE below fail with
    // SQLITE_BUSY.
    database.ReleaseReadLocks();
    sqlite3* other = nullptr;
    // A second connection to the same file plays another program. Its exclusive transaction lasts
    // until the ROLLBACK, and the window cannot write in between.
    ASSERT_EQ(sqlite3_open(QDir(world.dataFolder()).filePath("FIRMA.DB").toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    QStringList unexpected;
    {
        // This script lives in its own block so that it covers the failing save alone and is gone
        // before the second try.
        DialogScript errors([&](const QString& message) { unexpected << message; });
        errors.FailOnRemaining = false;
        ClickButton("Button6");
        // Exactly one prompt, and of the error kind; its wording is left open.
        ASSERT_EQ(errors.Shown().size(), 1);
        EXPECT_EQ(errors.Shown()[0].kind, PromptKind::Error);
    }
    EXPECT_FALSE(Closed());
    EXPECT_EQ(Edit("DBEdit7")->Text(), "Bonn");

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The lock is gone and nothing was typed again, so "Bonn" can only come from the edit the
    // window kept.
    ClickButton("Button6");
    EXPECT_TRUE(Closed());
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].value("Ort"), "Bonn");
}

// Nothing is typed before the clicks, so the record is not in edit. The following tests type into
// DBEdit7 first for that very reason.
TEST_F(CompanyWindowTest, PictureButtonsDoNothingWhileTheRecordIsOnlyBrowsed) {
    const QString blue = WriteLogo(world.pictureFolder(), "blau.bmp", Qt::blue);
    world.AddRecord("FIRMA.DB", {{"Name1", "Erste"}, {"Bildname", blue}});
    Open();
    ClickButton("Button7");   // no open dialog: the script fails on any prompt
    ClickButton("Button8");
    EXPECT_EQ(Records()[0].value("Bildname"), blue);
    EXPECT_EQ(ShownLogoColour(), QColor(Qt::blue));
}

TEST_F(CompanyWindowTest, RemovingTheLogoEmptiesTheFieldAndHidesIt) {
    const QString blue = WriteLogo(world.pictureFolder(), "blau.bmp", Qt::blue);
    world.AddRecord("FIRMA.DB", {{"Name1", "Erste"}, {"Bildname", blue}});
    Open();
    TypeInto(Edit("DBEdit7"), "Bonn");
    ClickButton("Button8");
    EXPECT_FALSE(Logo()->isVisible());
    EXPECT_EQ(window->ShownPictureName(), "");
    EXPECT_EQ(Find<DBText>("DBText1")->Caption(), "");
    // Read without pressing Save: removing the logo posts the record itself, and the town typed
    // before goes along with it.
    const auto records = Records();
    EXPECT_EQ(records[0].value("Bildname"), "");
    EXPECT_EQ(records[0].value("Ort"), "Bonn");
}

// The chosen logo is stored with its full path: the copy in the picture folder when the user lets
// it be copied, else the file where it lies; it is shown from there at once and stays in edit.
TEST_F(CompanyWindowTest, AChosenLogoIsStoredWithItsFullPathAndShown) {
    struct Case {
        const char* name;
        bool inPictureFolder;
        TModalResult answer;   // to "Bild in Bildverzeichnis kopieren?"; mrNone: not asked
        // Gives the folder part of the expected path, and tells whether "Logo.bmp" has to exist in
        // the picture folder afterwards.
        bool storedInPictureFolder;
    };
    const Case cases[] = {
        {"from elsewhere, not copied", false, mrNo, false},
        {"from elsewhere, copied", false, mrYes, true},
        {"from the picture folder: nothing asked", true, mrNone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestWorld caseWorld;
        testsupport::TempFolder elsewhere;
        const QString folder = c.inPictureFolder ? caseWorld.pictureFolder() : QString::fromStdString(elsewhere.path());
        const QString chosen = WriteLogo(folder, "Logo.bmp", Qt::red);
        const QString expected = c.storedInPictureFolder ? QDir(caseWorld.pictureFolder()).filePath("Logo.bmp") : chosen;
        QString initialDir;
        QString filter;
        // The callback runs during the click on Button7. It notes how the dialog was set up, picks
        // the file and accepts by returning true; returning false cancels, as in the next test.
        dialogs.ExpectDialog("OpenDialog1", [&](QObject* subject) {
            auto* dialog = qobject_cast<OpenDialog*>(subject);
            initialDir = dialog->InitialDir();
            filter = dialog->Filter();
            dialog->SetFileName(chosen);
            return true;
        });
        if (c.answer != mrNone) dialogs.Expect("Bild in Bildverzeichnis kopieren?", c.answer);

        Open();
        // In the empty table this typing starts a new record, which puts the window into edit so
        // that Button7 has an effect.
        TypeText("Muster GmbH");
        ClickButton("Button7");
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(initialDir, caseWorld.pictureFolder());
        EXPECT_EQ(filter, "BMP-Files|*.BMP|Windows-Metafiles|*.WMF");

        // Save has not been pressed yet: taking a logo already stores the record, including the
        // name typed before.
        const auto records = caseWorld.Records("FIRMA.DB");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].value("Name1"), "Muster GmbH");
        EXPECT_EQ(records[0].value("Bildname"), expected);
        EXPECT_TRUE(QFileInfo::exists(expected));
        // Checks both directions: a refused copy must not leave a file in the picture folder
        // either.
        EXPECT_EQ(QFileInfo::exists(QDir(caseWorld.pictureFolder()).filePath("Logo.bmp")), c.storedInPictureFolder);
        EXPECT_EQ(ShownLogoColour(), QColor(Qt::red));
        EXPECT_EQ(window->ShownPictureName(), expected);
        EXPECT_EQ(Find<DBText>("DBText1")->Caption(), expected);

        // Still in edit: what is typed next is saved with it.
        TypeInto(Edit("DBEdit7"), "Bonn");
        ClickButton("Button6");
        ASSERT_TRUE(Closed());
        EXPECT_EQ(caseWorld.Records("FIRMA.DB")[0].value("Ort"), "Bonn");
    }
}

TEST_F(CompanyWindowTest, ACancelledPictureChoiceChangesNothing) {
    const QString blue = WriteLogo(world.pictureFolder(), "blau.bmp", Qt::blue);
    world.AddRecord("FIRMA.DB", {{"Name1", "Erste"}, {"Bildname", blue}});
    dialogs.ExpectDialog("OpenDialog1", [](QObject*) { return false; });
    Open();
    TypeInto(Edit("DBEdit7"), "Bonn");
    ClickButton("Button7");
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(ShownLogoColour(), QColor(Qt::blue));
    EXPECT_EQ(Records()[0].value("Bildname"), blue);
    // The record is still in edit, so the typed town is not in the table. An accepted choice would
    // have stored it.
    EXPECT_EQ(Records()[0].value("Ort"), "");
}

TEST_F(CompanyWindowTest, AClickOnTheLogoShowsItFromItsStoredPath) {
    testsupport::TempFolder elsewhere;
    const QString red = WriteLogo(QString::fromStdString(elsewhere.path()), "rot.bmp", Qt::red);
    world.AddRecord("FIRMA.DB", {{"Name1", "Erste"}, {"Bildname", red}});
    QColor shown;
    // The colour is taken inside the callback, since that is where the test gets hold of the
    // viewer form.
    dialogs.ExpectModal("Vollbild", [&](Form& form) {
        auto& viewer = static_cast<TVollbild&>(form);
        shown = viewer.Bild->Picture().toImage().pixelColor(0, 0);
    });
    Open();
    testsupport::Click(Logo());
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(ViewerFile, red);
    EXPECT_EQ(shown, QColor(Qt::red));
}

// ---- opened from the main window

TEST(CompanyModuleTest, TheCompanyCommandOpensTheWindowMaximisedAndFilledOutOnce) {
    // The main window is created after the world and the dialogs it works with, and is destroyed
    // before them by the reset at the end.
    testsupport::TestWorld world;
    world.AddRecord("FIRMA.DB", {{"Name1", "Muster GmbH"}});
    testsupport::ScriptedDialogs dialogs;
    auto frame = testsupport::StartMainWindowWith<TFirmenstamm>(world, dialogs, ModuleName::Firmenstamm, "Anna");
    ASSERT_TRUE(testsupport::ShowAndActivate(frame.get()));

    frame->FirmenstammClick(nullptr);
    ASSERT_EQ(frame->MDIChildCount(), 1);
    auto* window = qobject_cast<TFirmenstamm*>(frame->MDIChildren().first());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(window->Name(), "Firmenstamm");
    EXPECT_EQ(window->GetWindowState(), WindowState::Maximized);
    EXPECT_EQ(Control::Of(testsupport::Focused()), Control::Of(window->findChild<QWidget*>("DBEdit1")));
    EXPECT_EQ(window->findChild<DBEdit*>("DBEdit1")->Text(), "Muster GmbH");
    frame->FirmenstammClick(nullptr);   // the open window comes back; no second one
    ASSERT_EQ(frame->MDIChildCount(), 1);
    EXPECT_EQ(frame->MDIChildren().first(), window);
    EXPECT_EQ(window->GetWindowState(), WindowState::Maximized);
    // Scaled to the client area: the grid's corner keeps the status strip and 5 pixels free.
    auto* grid = window->findChild<DBGrid*>("DBGrid1");
    EXPECT_LE(grid->Left() + grid->Width(), window->ClientWidth());
    EXPECT_LE(grid->Top() + grid->Height(), window->ClientHeight() - 5);
    EXPECT_GT(grid->Width(), 304);
    // The rows and titles grow with the cells' font, so no line is cut.
    EXPECT_GT(grid->TitleFont().pixelSize(), 12);
    // A row lower than the font's height would cut off the text.
    EXPECT_GE(grid->verticalHeader()->defaultSectionSize(), grid->fontMetrics().height());
    frame.reset();
    QApplication::processEvents();
}

} // namespace
