/*
 * Tests the archive window from the outside: the tables are filled, the window is worked by keys
 * and clicks, and then controls, stored records and the archive's globals are compared. Button2
 * starts an object and Button9 an address, Button8 saves, Button3 cancels, and Button1 lists what
 * lies under the typed prefix. Label25 names the mode the window is in, which is how the tests see
 * that an action has ended. A message has to be announced to dialogs before the action that raises
 * it, and Done then tells whether it came.
 */
#include "tests/archiving/archivetestsupport.h"

#include "frame/kantorex.h"
#include "platform/core/process.h"
#include "platform/ui/application.h"

#include <QFile>
#include <QPointer>

using namespace platform;
using archivetest::ArchiveWindowTest;
using testsupport::PressKey;
using testsupport::TypeText;

namespace {

// The selectors are made with the window, hidden, and are its direct children. The number is
// read-only at first, so it takes typing only after a new entry or a search left with Esc has
// opened it.
TEST_F(ArchiveWindowTest, OpensInKeyEntryWithTheSelectorsHidden) {
    Open();
    EXPECT_EQ(window->Caption(), "Archivierung");
    EXPECT_EQ(Mode(), "Suchen");
    EXPECT_TRUE(Edit("DBEdit1")->ReadOnly());
    EXPECT_EQ(Find<Button>("Button9")->Caption(), "&Neue Adresse");
    for (const char* selector : {"Archiv", "Ordner", "Themen"}) {
        ASSERT_NE(Selector(selector), nullptr) << selector;
        EXPECT_FALSE(Selector(selector)->isVisible()) << selector;
        EXPECT_EQ(Selector(selector)->parentWidget(), window.data()) << selector;
    }
}

// The parts typed into the number are read as values; the first missing part asks its selector.
TEST_F(ArchiveWindowTest, TheTypedNumberChoosesItsPartsAndAsksForTheFirstMissingOne) {
    struct Case {
        const char* typed;
        int archive, folder, topic;
        bool selector;
        const char* shown;   // the selector asked, or the number given
    };
    // "1a" gives archive 1 and folder 1 but no third character, so the topic stays 0 and Themen is
    // asked. In "001" the same 0 is 10 as an archive and 36 as a folder, and the 1 is topic 27.
    // With all three parts present the table is empty, so the sheet is 000; the small z becomes a
    // capital.
    const Case cases[] = {
        {"", 0, 0, 0, true, "Archiv"},
        {"1a", 1, 1, 0, true, "Themen"},
        {"0", 10, 0, 0, true, "Ordner"},
        {"001", 10, 36, 27, false, "001000"},
        {"19z", 1, 35, 26, false, "19Z000"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        NewObject(c.typed);
        EXPECT_EQ(ChosenArchive, c.archive);
        EXPECT_EQ(ChosenFolder, c.folder);
        EXPECT_EQ(ChosenTopic, c.topic);
        if (!c.selector) {
            EXPECT_EQ(Text("DBEdit1"), c.shown);
            EXPECT_TRUE(Edit("DBEdit1")->ReadOnly());
        } else {
            EXPECT_TRUE(SelectorShown(c.shown));
            // The selector is put away by hand, so that it is not left open when the entry is
            // cancelled.
            Selector(c.shown)->hide();
        }
        // Cancelling drops the entry just begun; without it the next case would start in the
        // middle of this one.
        ClickButton("Button3");
    }
}

TEST_F(ArchiveWindowTest, AnUmlautIsRefusedInTheNumber) {
    Open();
    ClickButton("Button2");
    TypeText("1Ä");
    // The umlaut leaves nothing behind: after the 1 stand two blanks, the unfilled places of
    // folder and topic.
    EXPECT_EQ(Text("DBEdit1"), "1  ");
}

TEST_F(ArchiveWindowTest, ANewObjectGetsTheLowestFreeSheetOfItsPrefix) {
    // Sheets 0, 1 and 3 are taken. 1ab005 has another prefix by its case and 1AB0040 counts as
    // sheet 40, so 2 is the lowest gap.
    for (const char* number : {"1AB000", "1AB001", "1AB003", "1ab005", "1AB0040"})
        world.AddRecord("OBJEKT.DB", {{"ARTNR", number}});
    Open();
    NewObject("1AB");
    EXPECT_EQ(Text("DBEdit1"), "1AB002");
    EXPECT_TRUE(Focused("DBEdit2"));
    TypeText("Vertrag");
    ClickButton("Button8");
    EXPECT_EQ(Object("1AB002", "BEZ1"), "Vertrag");
    EXPECT_EQ(Mode(), "Suchen");
    // Saving also remembers the object, as its number and description in one line.
    EXPECT_EQ(LastObjectLine, "1AB002 Vertrag");

    // Small letters typed into the prefix are stored as capitals, and a prefix without objects
    // starts at sheet 000.
    NewObject("2cd");
    EXPECT_EQ(Text("DBEdit1"), "2CD000");
}

TEST_F(ArchiveWindowTest, AFullPrefixSaysSoAndKeepsThePrefix) {
    testsupport::AddRecordsAtOnce(world, "OBJEKT.DB", 1000, [](int i) -> testsupport::FieldValues {
        // The callback counts from 1, so i - 1 runs from 0 to 999 and the records fill 1AB000 to
        // 1AB999, every sheet three digits can name.
        return {{"ARTNR", QStringLiteral("1AB%1").arg(i - 1, 3, 10, QLatin1Char('0'))}};
    });
    Open();
    dialogs.Expect("Kein Platz mehr frei!");
    NewObject("1AB");
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Text("DBEdit1"), "1AB");
    // The entry is still open, without a sheet, so another prefix can be tried or the entry
    // cancelled.
    EXPECT_EQ(Mode(), "Einfügen");
}

TEST_F(ArchiveWindowTest, AStoredNumberWithoutSheetDigitsStopsTheFreeSheet) {
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1ABX"}});
    Open();
    // The rest after the prefix, X, is converted to a number and fails. The error is shown as a
    // message, and the number keeps its bare prefix because no sheet was found.
    dialogs.ExpectError("'X' ist kein gültiger Integerwert");
    NewObject("1AB");
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Text("DBEdit1"), "1AB");
}

TEST_F(ArchiveWindowTest, ThePrefixListShowsTheObjectsUnderThePrefixInAnyCase) {
    for (const char* number : {"1AB012", "1ab005", "1AB000", "1AC001"})
        world.AddRecord("OBJEKT.DB", {{"ARTNR", number}, {"BEZ1", QStringLiteral("Akte %1").arg(number)}});
    Open();
    TypeNumber("1AB");
    ClickButton("Button1");
    // Unlike the search for a free sheet, the list ignores case: 1ab005 belongs to 1AB and stands
    // between sheets 0 and 12. 1AC001 has another prefix and is left out.
    EXPECT_EQ(Lines(), QStringList({"1AB000 Akte 1AB000", "1ab005 Akte 1ab005", "1AB012 Akte 1AB012"}));
    EXPECT_EQ(ListedPrefix, "1AB");
    EXPECT_TRUE(Focused("ListBox1"));
    EXPECT_EQ(List()->ItemIndex(), -1);

    // Selecting shows the object; taking it opens it and remembers it.
    PressKey(Qt::Key_Down);
    // The list opens with no line selected (index -1), so the first Down reaches 1AB000 and this
    // second one 1ab005.
    PressKey(Qt::Key_Down);
    EXPECT_EQ(Text("DBEdit2"), "Akte 1ab005");
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(Focused("DBEdit2"));
    EXPECT_EQ(LastObjectNumber, "1ab005");
    EXPECT_EQ(Mode(), "Listen");

    // A complete number lists that one object.
    PressKey(Qt::Key_Escape);
    // Esc has to come first: it leaves the opened object, and the number can then be typed anew.
    TypeNumber("1AB012");
    ClickButton("Button1");
    EXPECT_EQ(Lines(), QStringList({"1AB012 Akte 1AB012"}));
    EXPECT_EQ(ListedPrefix, "1AB012");
}

TEST_F(ArchiveWindowTest, AnEmptyPrefixListTakesTheFocusAndEnterStartsAnObjectThere) {
    Open();
    // The record TypeNumber adds is ZZZZZZZ, which is not under 3XY, so the list stays empty.
    TypeNumber("3XY");
    ClickButton("Button1");
    EXPECT_TRUE(List()->isVisible());
    EXPECT_EQ(Lines(), QStringList());
    EXPECT_TRUE(Focused("ListBox1"));
    // An empty list still needs the focus, because Enter in it is what starts the new object. The
    // typed 3XY serves as its prefix and gives 3XY000.
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(Focused("DBEdit2"));
    EXPECT_EQ(Mode(), "Einfügen");
    TypeText("Neu");
    ClickButton("Button8");
    EXPECT_EQ(Object("3XY000", "BEZ1"), "Neu");
}

TEST_F(ArchiveWindowTest, ANewAddressGetsTheLowestFreeNumberOfAll) {
    Open();
    ClickButton("Button9");
    EXPECT_TRUE(Focused("DBEdit6"));
    TypeText("Huber");
    ClickButton("Button8");
    // An address number has no prefix; one count runs over the whole table and starts at 00000.
    EXPECT_EQ(Address("00000", "Name1"), "Huber");

    // With Huber at 00000 the numbers 0 to 4 and 6 are taken, so 5 is free. The blank inside "7
    // 001" makes it no plain number, yet it does not stop the search as 1ABX does for an object.
    for (const char* number : {"00001", "00002", "00003", "00004", "00006", "7 001"})
        world.AddRecord("ADRESSEN.DB", {{"Adressnr", number}});
    ClickButton("Button9");
    TypeText("Maier");
    ClickButton("Button8");
    EXPECT_EQ(Address("00005", "Name1"), "Maier");

    // A full number typed stays.
    ClickButton("Button9");
    // A new address starts in the name field, so the test goes back to the number to type its own.
    Focus("DBEdit5");
    TypeText("70123");
    Focus("DBEdit6");
    TypeText("Kurz");
    ClickButton("Button8");
    EXPECT_EQ(Address("70123", "Name1"), "Kurz");
}

class KeywordTest : public ArchiveWindowTest {
protected:
    // Goes by way of the prefix list: a complete number lists its one object, Down selects it,
    // since no line is selected at first, and Enter opens it.
    void OpenObject(const QString& number) {
        TypeNumber(number);
        ClickButton("Button1");
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Return);
        PressKey(Qt::Key_A, Qt::ShiftModifier);   // typing puts the object into edit
        PressKey(Qt::Key_Backspace);
    }
    // Selects characters from..from+length of the long text and clicks "Stichwort".
    void AddKeyword(int from, int length) {
        auto* memo = Find<DBMemo>("DBMemo1");
        QTextCursor cursor = memo->textCursor();
        // The first call sets both ends of the selection and the second moves one end away from
        // it. Length 0 leaves the two together, so nothing is selected.
        cursor.setPosition(from);
        cursor.setPosition(from + length, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
        ClickButton("Button10");
    }
};

TEST_F(KeywordTest, KeywordsAreStoredOnceAndPrunedOnSave) {
    // "Mietvertrag Garage " has 19 characters and the filler 260, so "Spätwort" begins at position
    // 279, beyond the 255 characters that count when keywords are pruned.
    const QString tail = QString(260, QLatin1Char('x')) + "Spätwort";
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB001"}, {"BEZ1", "Akte"}, {"LANGTEXT", "Mietvertrag Garage " + tail}});
    world.AddRecord("STWORT.DB", {{"Archivnr", "1AB001"}, {"Stichwort", "garage"}});
    world.AddRecord("STWORT.DB", {{"Archivnr", "1AB001"}, {"Stichwort", "Spätwort"}});
    world.AddRecord("STWORT.DB", {{"Archivnr", "1AB002"}, {"Stichwort", "fremd"}});
    Open();
    OpenObject("1AB001");
    // Characters 0 to 10 are "Mietvertrag", taken twice to show that a repeated keyword is stored
    // once; from 12 on, six characters are "Garage".
    AddKeyword(0, 11);
    AddKeyword(0, 11);
    AddKeyword(12, 6);
    // "Garage" is added beside the stored "garage": keywords that differ in case are two. The
    // pruning waits for the save, so "Spätwort" is still here.
    EXPECT_EQ(Keywords(), QStringList({"1AB001:Garage", "1AB001:Mietvertrag", "1AB001:Spätwort", "1AB001:garage",
                                       "1AB002:fremd"}));
    // Nothing selected: an empty keyword, which the save removes again.
    AddKeyword(3, 0);
    EXPECT_EQ(Keywords().first(), "1AB001:");
    ClickButton("Button8");
    // After the 255th character and in another case: gone; the other object's stays.
    EXPECT_EQ(Keywords(), QStringList({"1AB001:Garage", "1AB001:Mietvertrag", "1AB002:fremd"}));
}

TEST_F(KeywordTest, DeletingAnObjectRemovesItsKeywordsAndKeepsTheOwnersMemo) {
    world.AddRecord("ADRESSEN.DB", {{"Adressnr", "00001"}, {"Name1", "Huber"}, {"Objekte", "1AB001"}});
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB001"}, {"BEZ1", "Akte"}, {"ADRESSNR", "00001"}});
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB002"}, {"BEZ1", "Andere"}});
    for (const char* word : {"eins", "zwei"}) world.AddRecord("STWORT.DB", {{"Archivnr", "1AB001"}, {"Stichwort", word}});
    world.AddRecord("STWORT.DB", {{"Archivnr", "1AB002"}, {"Stichwort", "drei"}});
    Open();
    OpenObject("1AB001");
    // The answer has to be set before the click, because the question is asked and answered while
    // the click is being handled.
    dialogs.Expect("Eintrag löschen ?", mrYes);
    ClickButton("Button5");
    EXPECT_TRUE(dialogs.Done());
    // ZZZZZZZ is the record TypeNumber added on the way to the object.
    EXPECT_EQ(Column("OBJEKT.DB", "ARTNR"), QStringList({"1AB002", "ZZZZZZZ"}));
    EXPECT_EQ(Keywords(), QStringList({"1AB002:drei"}));
    // The owner's memo keeps the number of the deleted object, so the memo may name objects that
    // no longer exist. Code that reads it has to look each number up.
    EXPECT_EQ(Address("00001", "Objekte"), "1AB001");
    EXPECT_EQ(Mode(), "Suchen");
}

TEST_F(ArchiveWindowTest, EscOnAnOpenObjectReturnsToKeyEntryAndASecondEscCloses) {
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB001"}, {"BEZ1", "Akte"}});
    Open();
    SearchIn("DBEdit2", "akte");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Text("DBEdit1"), "1AB001");
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(Mode(), "Suchen");
    EXPECT_TRUE(window);
    PressKey(Qt::Key_Escape);
    // Closing defers the deletion, and ordinary event processing does not carry it out here.
    // Sending the deferred deletes makes the guarded pointer null before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

// The search kinds: the long text line by line, keywords once per keyword, every keyword.
TEST_F(ArchiveWindowTest, TextAndKeywordSearchesListTheirObjects) {
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB001"}, {"BEZ1", "Akte"}, {"LANGTEXT", "Miet\r\nvertrag"}});
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB002"}, {"BEZ1", "Brief"}, {"LANGTEXT", "Der Mietvertrag"}});
    world.AddRecord("STWORT.DB", {{"Archivnr", "1AB001"}, {"Stichwort", "Garage"}});
    world.AddRecord("STWORT.DB", {{"Archivnr", "1AB001"}, {"Stichwort", "Garagentor"}});
    world.AddRecord("STWORT.DB", {{"Archivnr", "1AB009"}, {"Stichwort", "Garage"}});
    Open();
    SearchIn("Edit1", "mietvertrag");
    // In 1AB001 the word is split over two lines, "Miet" and "vertrag", and neither line contains
    // it alone. Case does not matter.
    EXPECT_EQ(Lines(), QStringList({"1AB002 Brief"}));
    PressKey(Qt::Key_Escape);
    SearchIn("Edit2", "garage");
    // "garage" is found in both keywords of 1AB001, so that object is listed twice. 1AB009 has a
    // matching keyword but no record in OBJEKT.DB and gives no line.
    EXPECT_EQ(Lines(), QStringList({"1AB001 Akte", "1AB001 Akte"}));
    PressKey(Qt::Key_Escape);
    Focus("Edit2");
    // The edit still holds "garage", so its text is selected and deleted; SearchIn with an empty
    // text would search for it again.
    PressKey(Qt::Key_End);
    PressKey(Qt::Key_Home, Qt::ShiftModifier);
    PressKey(Qt::Key_Delete);
    PressKey(Qt::Key_PageDown);
    // An empty keyword search lists the keywords themselves, in place of descriptions, and so
    // shows 1AB009 as well.
    EXPECT_EQ(Lines(), QStringList({"1AB001 Garage", "1AB001 Garagentor", "1AB009 Garage"}));
    // Taking a keyword line opens its object.
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Text("DBEdit2"), "Akte");
    EXPECT_EQ(LastObjectNumber, "1AB001");
}

TEST_F(ArchiveWindowTest, ASearchWithMoreThan1001HitsShows1001LinesInAlphabeticalOrder) {
    // Capitals come first in key order, but not in the list's alphabetical order.
    testsupport::AddRecordsAtOnce(world, "OBJEKT.DB", 1100, [](int i) -> testsupport::FieldValues {
        // Odd numbers get a small a and even ones a capital B, 550 of each: a0001, B0002, a0003 up
        // to B1100.
        return {{"ARTNR", QStringLiteral("%1%2").arg(i % 2 ? "a" : "B").arg(i, 4, 10, QLatin1Char('0'))}};
    });
    Open();
    // A field that searches nothing of its own lists every object.
    Focus("DBEdit17");
    PressKey(Qt::Key_PageDown);
    const QStringList lines = Lines();
    // The 1001 records are taken in key order, the 550 with B and then the first 451 with a, and
    // sorted afterwards. The 451st odd number is 901, so a0901 stands at index 450, B0002 follows
    // at 451 and B1100 ends the list at 1000. Sorting before the cut would give all 550 lines with
    // a and fewer with B.
    ASSERT_EQ(lines.size(), 1001);
    EXPECT_EQ(lines.first(), "a0001 ");
    EXPECT_EQ(lines[450], "a0901 ");
    EXPECT_EQ(lines[451], "B0002 ");
    EXPECT_EQ(lines.last(), "B1100 ");
}

TEST_F(ArchiveWindowTest, AnAddressIsAssignedOnceAndListsItsOwnObjects) {
    world.AddRecord("ADRESSEN.DB", {{"Adressnr", "00001"}, {"Name1", "Huber"}, {"Objekte", "1AB000"}});
    world.AddRecord("ADRESSEN.DB", {{"Adressnr", "00002"}, {"Name1", "Maier"}});
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB000"}, {"BEZ1", "Alt"}, {"ADRESSNR", "00002"}});
    Open();
    NewObject("1AB");
    // Sheet 0 is taken by the object of address 00002, so the new one gets sheet 1.
    EXPECT_EQ(Text("DBEdit1"), "1AB001");
    TypeText("Akte");
    // The second round assigns the same address again, which must not write the number into its
    // memo twice.
    for (int round = 0; round < 2; ++round) {
        ClickButton("Button6");
        EXPECT_EQ(Lines(), QStringList({"00001  Huber", "00002  Maier"}));
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Return);
        // The assignment is in the table already, before Button8 saves; the new object is posted
        // to get there.
        EXPECT_EQ(Object("1AB001", "ADRESSNR"), "00001");
    }
    EXPECT_EQ(Address("00001", "Objekte"), "1AB000\r\n1AB001");
    ClickButton("Button8");
    EXPECT_EQ(Text("DBEdit6"), "Huber");

}

TEST_F(ArchiveWindowTest, EnterOnAnAddressNumberListsTheObjectsThatStillBelongToIt) {
    // The memo names two objects, but 1AB000 now carries address 00002. The memo gives the
    // candidates and the object's own ADRESSNR decides, so 1AB001 alone is listed.
    world.AddRecord("ADRESSEN.DB", {{"Adressnr", "00001"}, {"Name1", "Huber"}, {"Objekte", "1AB000\r\n1AB001"}});
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB000"}, {"BEZ1", "Weg"}, {"ADRESSNR", "00002"}});
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB001"}, {"BEZ1", "Akte"}, {"ADRESSNR", "00001"}});
    Open();
    Focus("DBEdit5");
    TypeText("00001");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Lines(), QStringList({"1AB001 Akte"}));
    EXPECT_TRUE(Focused("ListBox1"));
    // The first line is selected from the start and its object shown, so Enter opens it without a
    // Down.
    EXPECT_EQ(Text("DBEdit2"), "Akte");
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(Focused("DBEdit2"));
    EXPECT_EQ(Text("DBEdit6"), "Huber");
}

TEST_F(ArchiveWindowTest, AMissingDocumentShowsItsCaptionAndAClickStartsNothing) {
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB001"}, {"BEZ1", "Brief"}, {"BILDNAME", "BRIEF.WRI"}});
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB002"}, {"BEZ1", "Plan"}, {"BILDNAME", "PLAN.SAM"}});
    // An empty file will do, because the window looks for its presence; BRIEF.WRI is left out on
    // purpose.
    QFile plan(world.pictureFolder() + "/PLAN.SAM");
    ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
    plan.close();
    QStringList started;
    // The starter is replaced by one that notes the call, so no real program runs and the
    // arguments can be compared.
    SetProgramStarter([&](const QString& program, const QStringList& arguments) {
        started << program + " " + arguments.join(" ");
        return true;
    });
    Open();
    SearchIn("DBEdit2", "brief");
    EXPECT_EQ(Find<Panel>("Panel1")->Caption(), "Kann WRI-Datei nicht finden!");
    PressKey(Qt::Key_Return);
    testsupport::Click(Find<Panel>("Panel1"), QPoint(2, 2));
    EXPECT_EQ(started, QStringList());
    PressKey(Qt::Key_Escape);
    SearchIn("DBEdit2", "plan");
    EXPECT_EQ(Find<Panel>("Panel1")->Caption(), "Ami Pro Dokument");
    PressKey(Qt::Key_Return);
    testsupport::Click(Find<Panel>("Panel1"), QPoint(2, 2));
    // The starter refers to the local list, so it is removed before the assertion, which may leave
    // the function early.
    SetProgramStarter({});
    ASSERT_EQ(started.size(), 1);
    // The end of the call is compared, the full path of the document; which program opens it is
    // left open.
    EXPECT_TRUE(started[0].endsWith(" " + world.pictureFolder() + "/PLAN.SAM")) << started[0].toStdString();
}

// Cancelling a new entry removes the records it posted, not the record that happens to be current,
// nor one changed and posted meanwhile (its change is kept).
TEST_F(ArchiveWindowTest, CancellingANewObjectRemovesOnlyWhatItCreated) {
    world.AddRecord("ADRESSEN.DB", {{"Adressnr", "00001"}, {"Name1", "Huber"}});
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "9ZZ000"}, {"BEZ1", "Bleibt"}});
    Open();
    // In the first round the other object is left unchanged; in the second it is changed to
    // "Kopie" and posted before the entry is cancelled.
    for (const char* typed : {"", "Kopie"}) {
        SCOPED_TRACE(typed);
        NewObject("1AB");
        TypeText("Neu");
        // Assigning an address posts the new object, so 1AB000 is in the table by now and
        // cancelling has something to remove.
        ClickButton("Button6");
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Return);
        ASSERT_EQ(Object("1AB000", "ADRESSNR"), "00001");
        // Another object becomes current before the entry is cancelled.
        SearchIn("Edit1", QString());
        // The empty search lists 1AB000 and 9ZZ000 with the first selected, so one Down reaches
        // the other object.
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Return);
        ASSERT_EQ(Text("DBEdit2"), "Bleibt");
        if (*typed) {
            // The next search walks the objects and so posts the change.
            Focus("DBEdit17");
            TypeText(typed);
            SearchIn("Edit1", QString());
            PressKey(Qt::Key_Escape);
        }
        ClickButton("Button3");
        // 1AB000 is gone although 9ZZ000 was current at the cancel. Deleting the current record
        // instead would have removed the wrong object.
        EXPECT_EQ(Column("OBJEKT.DB", "ARTNR"), QStringList({"9ZZ000"}));
        // Empty in the first round, "Kopie" in the second: cancelling the new entry does not take
        // back a change made to another object.
        EXPECT_EQ(Object("9ZZ000", "BEZ2"), typed);
        EXPECT_EQ(Mode(), "Suchen");
    }
}

// A database error while the owner is posted stores neither half; the object stays in its edit.
TEST_F(ArchiveWindowTest, AnObjectAndItsOwnerAreSavedTogetherOrNotAtAll) {
    world.AddRecord("ADRESSEN.DB", {{"Adressnr", "00001"}, {"Name1", "Huber"}});
    world.AddRecord("ADRESSEN.DB", {{"Adressnr", "00002"}, {"Name1", "Maier"}});
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB000"}, {"BEZ1", "Alt"}, {"ADRESSNR", "00001"}});
    Open();
    SearchIn("DBEdit2", "alt");
    PressKey(Qt::Key_Return);
    ASSERT_EQ(Text("DBEdit6"), "Huber");
    PressKey(Qt::Key_End);
    // With the cursor at the end, "Alt" grows to "Alter Vertrag".
    TypeText("er Vertrag");
    Focus("DBEdit5");
    PressKey(Qt::Key_End);
    PressKey(Qt::Key_Backspace);
    // The last digit of 00001 is replaced, which makes 00002. That key belongs to Maier, so
    // posting the address breaks the unique key.
    TypeText("2");
    dialogs.ExpectError("Schlüsselverletzung. Tabelle: ADRESSEN.DB");
    ClickButton("Button8");
    EXPECT_TRUE(dialogs.Done());
    // The object's change is valid by itself, but it is undone with the failed address. The edit
    // still shows the new text, so nothing typed is lost.
    EXPECT_EQ(Object("1AB000", "BEZ1"), "Alt");
    EXPECT_EQ(Column("ADRESSEN.DB", "Adressnr"), QStringList({"00001", "00002"}));
    EXPECT_EQ(Text("DBEdit2"), "Alter Vertrag");

    // Put right, both are saved.
    Focus("DBEdit5");
    PressKey(Qt::Key_End);
    PressKey(Qt::Key_Backspace);
    TypeText("3");
    ClickButton("Button8");
    EXPECT_EQ(Object("1AB000", "BEZ1"), "Alter Vertrag");
    // 00001 has become 00003: typing over the number gives the same address a new key and adds no
    // second record.
    EXPECT_EQ(Column("ADRESSEN.DB", "Adressnr"), QStringList({"00002", "00003"}));
}

TEST_F(ArchiveWindowTest, TheLastObjectIsCopiedUnderTheLowestFreeSheetOfItsPrefix) {
    world.AddRecord("ADRESSEN.DB", {{"Adressnr", "00001"}, {"Name1", "Huber"}, {"Objekte", "1AB000"}});
    // A value with more decimals than it is shown with goes over whole.
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB000"}, {"BEZ1", "Vorlage"}, {"LANGTEXT", "Text"}, {"ADRESSNR", "00001"},
                                  {"VKPREIS", "12,345"}});
    Open();
    SearchIn("DBEdit2", "vorlage");
    PressKey(Qt::Key_Return);
    // The object is left first; the copy is then offered inside a new entry, where Button9 changes
    // its caption and its task.
    ClickButton("Button3");
    ClickButton("Button2");
    EXPECT_EQ(Find<Button>("Button9")->Caption(), "&Letztes Objekt");
    ClickButton("Button9");
    // The prefix comes from the last object, 1AB000. Its sheet 0 is in use, so the copy gets 1.
    EXPECT_EQ(Text("DBEdit1"), "1AB001");
    EXPECT_EQ(Text("DBEdit2"), "Vorlage");
    EXPECT_TRUE(Focused("DBEdit2"));
    ClickButton("Button8");
    EXPECT_EQ(Object("1AB001", "LANGTEXT"), "Text");
    EXPECT_EQ(Object("1AB001", "ADRESSNR"), "00001");
    // VKPREIS is compared as a number from a table opened here, so that all three decimals count
    // and not a text rounded for display.
    Table objects;
    objects.SetDatabaseName(world.dataFolder());
    objects.SetTableName("OBJEKT.DB");
    objects.Open();
    ASSERT_TRUE(objects.FindKey({"1AB001"}));
    EXPECT_DOUBLE_EQ(static_cast<double>(objects.FieldByName("VKPREIS")->AsFloat()), 12.345);
    // The copy keeps the owner, so its number is added to the owner's memo below the first one.
    EXPECT_EQ(Address("00001", "Objekte"), "1AB000\r\n1AB001");
    EXPECT_EQ(Find<Button>("Button9")->Caption(), "&Neue Adresse");
}

// The focused field is aqua, the memo keeps its colour, and leaving a field restores the window's
// own fields only: the selectors' yellow caption edits stay yellow.
TEST_F(ArchiveWindowTest, TheFocusedFieldIsPaintedAndLeavingItPaintsTheWindowsFieldsBack) {
    Open();
    Focus("Edit1");
    EXPECT_EQ(Find<platform::Edit>("Edit1")->Color(), clAqua);
    Focus("DBEdit6");
    EXPECT_EQ(Find<platform::Edit>("Edit1")->Color(), clWindow);
    EXPECT_EQ(Edit("DBEdit6")->Color(), clAqua);
    // Read before the memo gets the focus, so the later comparison is with the memo's own colour
    // and not with a fixed one.
    const TColor memoColour = Find<DBMemo>("DBMemo1")->Color();
    Focus("DBMemo1");
    EXPECT_EQ(Edit("DBEdit6")->Color(), clWindow);
    EXPECT_EQ(Find<DBMemo>("DBMemo1")->Color(), memoColour);
    EXPECT_EQ(Selector("Ordner")->findChild<platform::DBEdit*>("DBEdit7")->Color(), clYellow);
}

TEST_F(ArchiveWindowTest, AltF10PrintsTheWindowAndF10AloneDoesNot) {
    Open();
    Form* printed = nullptr;
    int prints = 0;
    // The handler takes the place of printing and notes which form was to be printed and how
    // often.
    SetFormPrintHandler([&](Form& form) {
        printed = &form;
        ++prints;
    });
    Focus("DBEdit2");
    PressKey(Qt::Key_F10);
    // Ctrl together with Alt does not print either: Alt has to be the one modifier held.
    PressKey(Qt::Key_F10, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_EQ(prints, 0);
    PressKey(Qt::Key_F10, Qt::AltModifier);
    // The handler refers to local variables and is taken out before they go out of scope.
    SetFormPrintHandler({});
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(printed, window.data());
}

TEST_F(ArchiveWindowTest, AnUnknownAddressNumberReturnsToKeyEntryWithoutAMessage) {
    world.AddRecord("ADRESSEN.DB", {{"Adressnr", "00001"}, {"Name1", "Huber"}});
    Open();
    Focus("DBEdit5");
    TypeText("00009");
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(List()->isHidden());
    // An unknown number is no error: no message is announced here, the mode goes back to key entry
    // and the address fields are empty.
    EXPECT_EQ(Mode(), "Suchen");
    EXPECT_EQ(Text("DBEdit6"), "");
    // The rest of the test needs an empty edit, since 00001 typed behind a left-over number would
    // name another address; so a failure stops here.
    ASSERT_EQ(Text("DBEdit5"), "");
    // An address without objects of its own opens for editing.
    Focus("DBEdit5");
    TypeText("00001");
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(List()->isHidden());
    // With no objects to list, the focus goes straight to the object's description while the
    // address is shown.
    EXPECT_TRUE(Focused("DBEdit2"));
    EXPECT_EQ(Text("DBEdit6"), "Huber");
}

// The window frees its selectors with itself, also while one is shown.
TEST_F(ArchiveWindowTest, ClosingTheWindowTakesItsSelectorsWithIt) {
    Open();
    ClickButton("Button1");
    // Button1 with no number typed asks for the archive first. The guarded pointer turns null when
    // the selector is destroyed, which shows that it went with the window.
    QPointer<QWidget> selector = Selector("Archiv");
    ASSERT_TRUE(selector && selector->isVisible());
    window->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_FALSE(selector);
    // The global pointer has to be cleared too, or the main window would go on using a window that
    // no longer exists.
    EXPECT_EQ(ArchiveWindow, nullptr);
}

// The main window's menu command opens the window with the hourglass, which its showing ends.
TEST(ArchiveWindowInMainWindow, TheMenuCommandOpensItMaximised) {
    // This test runs without the fixture, so it resets the archive's state itself and starts from
    // the main window.
    ResetArchiveState();
    testsupport::TestWorld world;
    testsupport::ScriptedDialogs dialogs;
    auto main = testsupport::StartMainWindowWith<TArchivierung>(world, dialogs, ModuleName::Archivierung, "Bert");
    main->resize(1024, 768);
    ASSERT_TRUE(testsupport::ShowAndActivate(main.get()));
    main->ArchivierungClick(nullptr);
    ASSERT_EQ(main->MDIChildren().size(), 1);
    Form* child = main->MDIChildren().first();
    EXPECT_EQ(child->Name(), "Archivierung");
    EXPECT_EQ(child->GetWindowState(), WindowState::Maximized);
    // The default cursor shows that the hourglass has ended by the time the command returns.
    EXPECT_EQ(Screen::GetCursor(), Cursor::Default);
    EXPECT_EQ(ArchiveWindow, child);
    EXPECT_TRUE(dialogs.Done());
    // The main window is destroyed by hand while the world and the dialogs still exist; its
    // archive window goes with it and clears the global pointer.
    main.reset();
    QApplication::processEvents();
    EXPECT_EQ(ArchiveWindow, nullptr);
}

} // namespace
