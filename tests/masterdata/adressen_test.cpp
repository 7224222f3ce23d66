/*
 * Drives the address window through simulated keys and clicks and checks both what it shows and
 * what reaches the tables. A test usually fills the test world with addresses and objects, opens
 * the window, acts, and then compares the mode label, the focus, the lists and the stored records.
 * Expected message boxes are queued in dialogs before the action that raises them. The tests cover
 * automatic numbers, searching, saving and its refusals, the object chooser, attached documents
 * and the opening from the main window.
 */
#include "masterdata/adressen.h"

#include "frame/attachments.h"
#include "frame/globals.h"
#include "frame/kantorex.h"
#include "frame/modules.h"
#include "platform/core/files.h"
#include "platform/core/process.h"
#include "platform/ui/ui.h"
#include "tests/support/keys.h"
#include "tests/support/windowtests.h"
#include "tests/support/world.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QListView>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

using namespace platform;
using testsupport::PressKey;
using testsupport::TypeInto;
using testsupport::TypeText;

namespace {

// The helpers come in two sorts: those that act and look at the window, and those that read the
// world's tables. A test needs both, because a field can show text that has not been stored.
class AddressWindowTest : public testsupport::WindowTest<TAdressen> {
protected:
    void AddAddress(const QString& number, const QString& name1, const QString& name2 = {},
                    const testsupport::FieldValues& more = {}) {
        // The extra values are appended behind the three standard ones, and the second name is
        // passed on even when it is empty.
        testsupport::FieldValues values{{"Adressnr", number}, {"Name1", name1}, {"Name2", name2}};
        values.insert(values.end(), more.begin(), more.end());
        world.AddRecord("ADRESSEN.DB", values);
    }

    void AddObject(const QString& number, const QString& description, const QString& owner) {
        world.AddRecord("OBJEKT.DB", {{"ARTNR", number}, {"BEZ1", description}, {"ADRESSNR", owner}});
    }

    // Many addresses in one transaction: first, first + 1, ... as five-digit numbers.
    void AddNumberedAddresses(int first, int count) {
        testsupport::AddRecordsAtOnce(world, "ADRESSEN.DB", count, [first](int i) -> testsupport::FieldValues {
            // The index i starts at 1, so the first record gets exactly the number first. With
            // 70000 and a count of 10000 the last one is 79999.
            const int number = first + i - 1;
            // Padding with zeros keeps five digits for small numbers too: 12 becomes 00012.
            return {{"Adressnr", QString::number(number).rightJustified(5, '0')},
                    {"Name1", QStringLiteral("Name %1").arg(number)}};
        });
    }

    QWidget* Widget(const char* name) const { return Find<QWidget>(name); }
    // The window shows its state in this label. The tests meet "Suchen" for key entry, "Einfügen"
    // for a new address, "Ändern" for an opened one and "Listen" for the search list.
    QString Mode() const { return Find<Label>("Label28")->Caption(); }
    QString Number() const { return Edit("Adressnr")->Text(); }

    // "&Neu", then the kind typed into Art and Art left with Enter.
    void NewAddressOfKind(const QString& kind) {
        // Enter matters here: the number is given when Art is left, not while the kind is being
        // typed.
        ClickButton("Button3");
        TypeInto(Widget("Art"), kind);
        PressKey(Qt::Key_Return);
    }

    // Opens an address as a user does: its number in key entry, then Enter.
    void OpenAddress(const QString& number) {
        TypeInto(Edit("Adressnr"), number);
        PressKey(Qt::Key_Return);
    }

    // Reads the table and not the window, so it shows what has really been saved.
    QString StoredAddress(const QString& number, const QString& field) const {
        return testsupport::StoredValue(world, "ADRESSEN.DB", "Adressnr", number, field);
    }
    // The address number entered in the object's own record, empty if the object belongs to
    // nobody.
    QString Owner(const QString& object) const {
        return testsupport::StoredValue(world, "OBJEKT.DB", "ARTNR", object, "ADRESSNR");
    }

    // In the order in which the world returns the records, which for this table is the order of
    // the numbers.
    QStringList StoredNumbers() const {
        QStringList numbers;
        for (const auto& record : world.Records("ADRESSEN.DB")) numbers << record.value("Adressnr");
        return numbers;
    }

    // Selects exactly the given lines with real clicks. Ctrl is held so that a click adds to the
    // selection instead of replacing it. A line that is not in the list ends the helper with a
    // failure, but the calling test goes on.
    void SelectLines(const char* list, const QStringList& lines) {
        ListBox* box = List(list);
        box->ClearSelection();
        for (const QString& line : lines) {
            const int index = box->Items().ToStringList().indexOf(line);
            ASSERT_GE(index, 0) << line.toStdString();
            // visualRect gives viewport coordinates, so the click goes to the viewport, and the
            // line has to be in view to be hit.
            QListView* view = box;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              view->visualRect(view->model()->index(index, 0)).center());
        }
    }
};

TEST_F(AddressWindowTest, OpensInKeyEntryWithTheFocusInArtAndTheMasksOnTheFields) {
    Open();
    EXPECT_EQ(window->Caption(), "Adressen");
    EXPECT_EQ(window->Name(), "Adressen");
    EXPECT_EQ(Mode(), "Suchen");
    EXPECT_TRUE(Focused("Art"));
    // The masks fill empty fields with blanks: five for the number, six for the postcode. An empty
    // key therefore never reads as an empty string here.
    EXPECT_EQ(Number(), "     ");
    EXPECT_EQ(Edit("PLZ")->Text(), "      ");
    EXPECT_TRUE(Widget("ListBox1")->isHidden());
    EXPECT_TRUE(Widget("GroupBox2")->isHidden());
    EXPECT_FALSE(Widget("Button7")->isEnabled());
    EXPECT_FALSE(Widget("Button8")->isEnabled());
    EXPECT_EQ(Find<DBComboBox>("Art")->Items().ToStringList().first(), "Kunde");
    EXPECT_EQ(Find<DBComboBox>("Preisgruppe")->Items().Count(), 4);
    EXPECT_EQ(Find<OpenDialog>("OpenDialog1")->Filter(), DocumentFilter);
    // The object numbers lie behind the memo, which the search list covers exactly.
    EXPECT_EQ(Widget("DBMemo2")->geometry(), Widget("DBMemo1")->geometry());
    EXPECT_EQ(Widget("ListBox1")->geometry(), Widget("DBMemo1")->geometry());
}

TEST_F(AddressWindowTest, ChoiceListsAreFoundWithoutATrailingSlashOnTheDataFolder) {
    // Key 2 has no value and must not show up as an empty choice.
    WriteTextFile(ResolveFile(world.dataFolder(), "ORBEL.INI"), {"[ADR1]", "1=Kunde", "2=", "3=Lieferant"});
    // Takes the slash off the global folder name, so the window has to join folder and file name
    // by itself.
    DataFolder.chop(1);
    Open();
    EXPECT_EQ(Find<DBComboBox>("Art")->Items().ToStringList(), QStringList({"Kunde", "Lieferant"}));
}

// The kind in Art, upper-cased and compared exactly, gives the first digit of the number.
TEST_F(AddressWindowTest, LeavingArtAfterNewNumbersTheAddressByItsKind) {
    struct Case {
        const char* kind;
        const char* number;
    };
    // Case does not matter, but blanks and further letters do: " Kunde" and "Kunden" are no longer
    // the kind "Kunde" and fall back to the digit 0, as an empty kind does.
    const Case cases[] = {
        {"Kunde", "70000"},     {"kUNDE", "70000"},   {" Kunde", "00000"},  {"Kunden", "00000"},
        {"Lieferant", "10000"}, {"Vertreter", "00000"}, {"Mitglied", "00000"}, {"Behörde", "00000"},
        {"", "00000"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        NewAddressOfKind(c.kind);
        EXPECT_EQ(Number(), c.number);
        EXPECT_TRUE(Focused("Anrede"));
        EXPECT_EQ(Mode(), "Einfügen");
        // Abort discards the new address, so its number stays free and the second case gets 70000
        // again.
        ClickButton("Button1");
    }
    EXPECT_EQ(world.RecordCount("ADRESSEN.DB"), 0);
}

TEST_F(AddressWindowTest, EachKindDigitTakesItsLowestFreeNumber) {
    // The customers have a gap at 70001, while the suppliers are taken without a gap up to 10001.
    // The lowest free number must fill the gap rather than follow the highest.
    for (const char* number : {"10000", "10001", "70000", "70002", "70003"}) AddAddress(number, "Vorhanden");
    Open();
    struct Case {
        const char* kind;
        const char* number;
    };
    // Representatives and members draw from the same numbers after "0".
    const Case cases[] = {{"Lieferant", "10002"}, {"Vertreter", "00000"}, {"Mitglied", "00001"}, {"Kunde", "70001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        NewAddressOfKind(c.kind);
        EXPECT_EQ(Number(), c.number);
        TypeInto(Edit("Name1"), c.kind);
        // Each address is really saved, so "Mitglied" finds 00000 taken by "Vertreter" and gets
        // 00001.
        ClickButton("Button2");
        EXPECT_EQ(StoredAddress(c.number, "Name1"), c.kind);
        EXPECT_EQ(StoredAddress(c.number, "Art"), c.kind);
    }
    EXPECT_EQ(StoredNumbers(), QStringList({"00000", "00001", "10000", "10001", "10002", "70000", "70001", "70002", "70003"}));
}

TEST_F(AddressWindowTest, TheNumberStaysOnceItIsCompleteAndSaveEndsTheNumbering) {
    Open();
    NewAddressOfKind("Kunde");
    ASSERT_EQ(Number(), "70000");
    // A changed kind keeps the number.
    TypeInto(Widget("Art"), "x");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Number(), "70000");
    TypeInto(Edit("Name1"), "Huber");
    PressKey(Qt::Key_Return);
    ClickButton("Button2");
    // The typed x was added to the kind already standing in Art, and the changed kind is stored
    // although the number still belongs to the old one.
    EXPECT_EQ(StoredAddress("70000", "Art"), "Kundex");
    EXPECT_EQ(StoredAddress("70000", "Name1"), "Huber");

    // Back in key entry: leaving the empty key's neighbours numbers nothing.
    EXPECT_EQ(Mode(), "Suchen");
    // Art is left once more, this time in key entry. After the save this must neither give a
    // number nor start a record.
    Ctl("Art")->SetFocus();
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Number(), "     ");
    EXPECT_EQ(world.RecordCount("ADRESSEN.DB"), 1);
}

TEST_F(AddressWindowTest, AbortEndsTheNumbering) {
    Open();
    ClickButton("Button3");
    ClickButton("Button1");
    EXPECT_EQ(Mode(), "Suchen");
    // Leaving Art gave a number only while the new address was open. After the abort the same keys
    // must leave the key blank.
    Ctl("Art")->SetFocus();
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Number(), "     ");
}

TEST_F(AddressWindowTest, AFullNumberTypedAfterNewIsKept) {
    AddAddress("70000", "Vorhanden");
    Open();
    ClickButton("Button3");
    EXPECT_TRUE(Focused("Art"));
    // Clicking into the key leaves Art, which numbers the address at once.
    testsupport::Click(Edit("Adressnr"));
    // Art is still empty, which gives the digit 0 and with it the first free number, 00000. The
    // focus goes on to Anrede instead of the clicked key, so the key has to be clicked a second
    // time.
    EXPECT_EQ(Number(), "00000");
    EXPECT_TRUE(Focused("Anrede"));
    testsupport::Click(Edit("Adressnr"));
    // The key already holds a full number; selecting it lets the typed digits replace it.
    Edit("Adressnr")->SelectAll();
    TypeText("12345");
    PressKey(Qt::Key_Return);
    // All five places are filled, so the number stays although it is not the one the window would
    // have given.
    EXPECT_EQ(Number(), "12345");
    EXPECT_TRUE(Focused("Name1"));
    TypeText("Neu");
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Number(), "12345");
    ClickButton("Button2");
    EXPECT_EQ(StoredAddress("12345", "Name1"), "Neu");
    EXPECT_EQ(world.RecordCount("ADRESSEN.DB"), 2);
}

// An incomplete typed number starts the address afresh; the fresh record's kind is empty.
TEST_F(AddressWindowTest, ASingleDigitTypedIntoTheKeyRestartsAndRenumbersFromTheKindNowInArt) {
    Open();
    NewAddressOfKind("Kunde");
    ASSERT_EQ(Number(), "70000");
    testsupport::Click(Edit("Adressnr"));
    Edit("Adressnr")->SelectAll();
    TypeText("7");
    // The mask pads the digit with blanks. The number counts as incomplete, and Enter then starts
    // a fresh record.
    ASSERT_EQ(Number(), "7    ");
    PressKey(Qt::Key_Return);
    // Neither the typed 7 nor the earlier "Kunde" has a say: the fresh record has an empty kind,
    // whose digit is 0.
    EXPECT_EQ(Number(), "00000");
    EXPECT_EQ(Find<DBComboBox>("Art")->Text(), "");
    EXPECT_TRUE(Focused("Anrede"));
    EXPECT_EQ(Mode(), "Einfügen");
}

TEST_F(AddressWindowTest, AnExistingNumberTypedAfterNewOpensThatAddress) {
    AddAddress("70004", "Huber");
    Open();
    ClickButton("Button3");
    // Art is left empty first, so the new address already has a number when another one is typed
    // over it.
    PressKey(Qt::Key_Return);
    testsupport::Click(Edit("Adressnr"));
    Edit("Adressnr")->SelectAll();
    TypeText("70004");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Mode(), "Ändern");
    EXPECT_EQ(Edit("Name1")->Text(), "Huber");
    // An opened address keeps its number, so the key can no longer be edited, unlike the key of a
    // new address.
    EXPECT_TRUE(Edit("Adressnr")->ReadOnly());
}

TEST_F(AddressWindowTest, AFullKindDigitSaysSoAndLeavesTheNumber) {
    // Fills 70000 to 79999, all the numbers that begin with the digit for "Kunde".
    AddNumberedAddresses(70000, 10000);
    Open();
    dialogs.Expect("Kein Platz mehr frei!");
    NewAddressOfKind("Kunde");
    EXPECT_TRUE(dialogs.Done());
    // No number was given, so the key stays blank while the new address remains open.
    EXPECT_EQ(Number(), "     ");
    EXPECT_EQ(Mode(), "Einfügen");
    // Every field left tries again; other kinds still have room.
    dialogs.Expect("Kein Platz mehr frei!");
    Ctl("Art")->SetFocus();
    EXPECT_TRUE(dialogs.Done());
    // The old kind is emptied first, since typing into Art adds to the text standing there.
    Find<DBComboBox>("Art")->SetText(QString());
    TypeText("Lieferant");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Number(), "10000");
}

TEST_F(AddressWindowTest, AStoredNumberOfTheKindThatIsNoNumberStopsWithTheConversionError) {
    // The four places after the kind digit are read as a number. "7ABCD" fails for "Kunde",
    // "1ABCD" has another digit and does not disturb that search, and "0-001" converts to -1,
    // which lies outside the range.
    AddAddress("7ABCD", "Kaputt");
    AddAddress("1ABCD", "Anderer Art");
    AddAddress("0-001", "Außerhalb");
    Open();
    dialogs.ExpectError("'ABCD' ist kein gültiger Integerwert");
    NewAddressOfKind("Kunde");
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Number(), "     ");
    EXPECT_EQ(Mode(), "Einfügen");
    // The click on Abbrechen takes the focus out of a field, which tries the numbering once more
    // and meets the same stored number.
    dialogs.ExpectError("'ABCD' ist kein gültiger Integerwert");
    ClickButton("Button1");
    EXPECT_TRUE(dialogs.Done());
    // A rest outside 0 to 9999 is passed over.
    NewAddressOfKind("Mitglied");
    EXPECT_EQ(Number(), "00000");
}

TEST_F(AddressWindowTest, NextFreeAddressNumberWalksTheTableFromItsFirstRecord) {
    for (const char* number : {"00000", "00001", "00003", "10000", "99999"}) AddAddress(number, "x");
    Table table;
    table.SetDatabaseName(world.dataFolder());
    table.SetTableName("ADRESSEN.DB");
    table.Open();
    // The cursor is put at the end on purpose. A search that went on from there would miss the
    // numbers before it.
    table.Last();
    // 00000, 00001 and 00003 are taken, so the gap at 00002 is the lowest free number.
    EXPECT_EQ(NextFreeAddressNumber(table, '0'), "00002");
    EXPECT_EQ(NextFreeAddressNumber(table, '1'), "10001");
    // The taken 99999 is the top of its range and must not affect the search from the bottom:
    // 90000 is free.
    EXPECT_EQ(NextFreeAddressNumber(table, '9'), "90000");
    EXPECT_EQ(NextFreeAddressNumber(table, '7'), "70000");
    EXPECT_EQ(KindDigit("Kunde"), '7');
    EXPECT_EQ(KindDigit("lieferant"), '1');
    // The kind is not trimmed, so a trailing blank makes it an unknown kind with the digit 0.
    EXPECT_EQ(KindDigit("Lieferant "), '0');
}

// Seven fields search by their own text, trimmed and upper-cased; every other control lists all.
TEST_F(AddressWindowTest, PageDownSearchesTheFieldOfTheFocusedControl) {
    // The records repeat words across fields, so that a search in the wrong field shows. "Garten"
    // stands in a street here and in a town below, "Maier" in both name lines and in a contact
    // person, and 0221 in a telephone and in a fax number.
    AddAddress("10000", "Obermaier", "Firma", {{"Strasse", "Gartenweg 1"}, {"Ort", "Köln"}, {"PLZ", "50667"}});
    AddAddress("70001", "Huber", "", {{"Ansprechpartner", "Frau Maier"}, {"Tel1", "0221 4711"}});
    AddAddress("70002", "Schmidt", "Maier & Co", {{"Ort", "Gartenstadt"}, {"Fax", "0221 999"}});
    AddAddress("70003", "Weber", "", {{"Strasse", "Kölner Str. 7"}, {"Tel1", "089 123"}, {"PLZ", "80331"}});
    struct Case {
        const char* name;
        const char* control;
        QString text;
        QStringList numbers;
    };
    // "maier" finds Obermaier and Maier & Co but not the contact person Frau Maier. "KÖLNER" must
    // match in spite of its umlaut and case. "0000" fits 10000 alone, as 70001 has just three
    // zeros in a row.
    const Case cases[] = {
        {"name in either line, trimmed", "Name1", " maier ", {"10000", "70002"}},
        {"street", "Strasse", "KÖLNER", {"70003"}},
        {"town", "Ort", "garten", {"70002"}},
        {"contact person", "Ansprechpartner", "maier", {"70001"}},
        {"telephone", "Tel1", "0221", {"70001"}},
        {"postcode", "PLZ", "8", {"70003"}},
        {"number anywhere in it", "Adressnr", "0000", {"10000"}},
        {"blanks only match all", "Name1", "   ", {"10000", "70001", "70002", "70003"}},
        {"fax lists all", "Fax", "0221 999", {"10000", "70001", "70002", "70003"}},
        {"title lists all", "Titel", "Dr.", {"10000", "70001", "70002", "70003"}},
        {"memo lists all", "DBMemo1", "", {"10000", "70001", "70002", "70003"}},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a text the control only gets the focus, because the search depends on where the
        // focus is.
        if (c.text.isEmpty()) Ctl(c.control)->SetFocus();
        else TypeInto(Widget(c.control), c.text);
        PressKey(Qt::Key_PageDown);
        QStringList numbers;
        // The first five characters of a line are the number, which is enough to tell which
        // addresses were found.
        for (const QString& line : Lines()) numbers << line.left(5);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_TRUE(Focused("ListBox1"));
        EXPECT_EQ(Mode(), "Listen");
        // Esc closes the list and returns to key entry, which the next case needs as its start.
        PressKey(Qt::Key_Escape);
        EXPECT_TRUE(Focused("Adressnr"));
        EXPECT_EQ(Mode(), "Suchen");
    }
}

TEST_F(AddressWindowTest, LinesShowTheNumberThenTheSecondAndTheFirstName) {
    AddAddress("70001", "Huber");
    AddAddress("10000", "Obermaier", "Firma");
    AddAddress("7", "Kurz", "Nr.");
    Open();
    Ctl("Fax")->SetFocus();
    PressKey(Qt::Key_PageDown);
    // The number is padded to five places, followed by the second and the first name with a blank
    // before each. An empty second name therefore leaves two blanks before Huber. The numbers sort
    // as text, which puts "7" between "10000" and "70001".
    EXPECT_EQ(Lines(), QStringList({"10000 Firma Obermaier", "7     Nr. Kurz", "70001  Huber"}));
    // The list starts on its first line, so one step down reaches Kurz.
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Mode(), "Ändern");
    EXPECT_TRUE(Focused("Name1"));
    EXPECT_EQ(Edit("Name1")->Text(), "Kurz");
    EXPECT_TRUE(Edit("Adressnr")->ReadOnly());
}

TEST_F(AddressWindowTest, EveryMatchIsListed) {
    // The numbers run from 10000 to 12999. The last line proves that the list is not cut off at
    // some smaller size.
    AddNumberedAddresses(10000, 3000);
    Open();
    Ctl("Titel")->SetFocus();
    PressKey(Qt::Key_PageDown);
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 3000);
    EXPECT_EQ(lines.last(), "12999  Name 12999");
}

TEST_F(AddressWindowTest, ASearchWithoutHitsSaysSo) {
    AddAddress("70001", "Huber");
    Open();
    dialogs.Expect("Keine Einträge gefunden !");
    TypeInto(Edit("Name1"), "Maier");
    PressKey(Qt::Key_PageDown);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(Widget("ListBox1")->isHidden());
    EXPECT_EQ(Mode(), "Suchen");
    // The search has to put the normal cursor back on the way without hits too.
    EXPECT_EQ(Screen::GetCursor(), Cursor::Default);
}

// The buttons have no key handler: PgDn and Esc on them do nothing.
TEST_F(AddressWindowTest, KeysOnAButtonDoNothing) {
    AddAddress("70001", "Huber");
    Open();
    Ctl("Button9")->SetFocus();
    PressKey(Qt::Key_PageDown);
    EXPECT_TRUE(Widget("ListBox1")->isHidden());
    PressKey(Qt::Key_Escape);
    // Qt deletes a closed window later, through a posted event that processEvents alone may leave
    // waiting. Sending it here makes the check meaningful: if Esc had closed the window, the
    // pointer would now be null.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window);
    // The same key pressed in a field does close the window, which shows that the check above
    // could have failed.
    Ctl("Name1")->SetFocus();
    PressKey(Qt::Key_Escape);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

TEST_F(AddressWindowTest, SaveStoresTheMemoAndDeleteAsksFirst) {
    AddAddress("70001", "Huber");
    Open();
    OpenAddress("70001");
    EXPECT_EQ(Mode(), "Ändern");
    TypeInto(Widget("DBMemo1"), "Stammkunde");
    ClickButton("Button2");
    EXPECT_EQ(StoredAddress("70001", "Memo"), "Stammkunde");
    OpenAddress("70001");
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    dialogs.Expect("Eintrag löschen ?", mrYes);
    ClickButton("Button4");
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(world.RecordCount("ADRESSEN.DB"), 0);
}

TEST_F(AddressWindowTest, ASaveOverAnotherProgramsChangeOfTheSameFieldIsRefusedAndTheTypedTextStays) {
    AddAddress("70001", "Huber");
    Open();
    OpenAddress("70001");
    TypeInto(Edit("Name1"), "Meier");
    // Read back from the field, so that the later comparisons use the text exactly as the field
    // holds it.
    const QString typed = Edit("Name1")->Text();
    {
        // Another workstation on the same data folder saves the same field meanwhile.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(world.dataFolder() + "ADRESSEN.DB").constData(), &other), SQLITE_OK);
        Table addresses;
        addresses.SetDatabaseName(world.dataFolder());
        addresses.SetTableName("ADRESSEN.DB");
        addresses.Open();
        // Field indexes count from 0 and the columns of the records table from f1, so the field
        // with index 2 lies in column f3. The index is looked up instead of written down, so a
        // changed field order does no harm.
        const int column = addresses.FieldByName("Name1")->Index() + 1;
        addresses.Close();
        // Without a condition the update reaches all records, which is right here because the
        // table holds just one.
        const QByteArray update = "UPDATE records SET f" + QByteArray::number(column) + " = 'Schmidt'";
        EXPECT_EQ(sqlite3_exec(other, update.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    }
    dialogs.ExpectError("Der Datensatz der Tabelle ADRESSEN.DB wurde inzwischen von einem anderen Programm "
                        "geändert. Die Eingaben sind nicht gespeichert; erneutes Speichern überschreibt die "
                        "andere Änderung.");
    ClickButton("Button2");
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Edit("Name1")->Text(), typed);
    EXPECT_EQ(Mode(), "Ändern");
    // The refused save must leave the other program's value in the table while the window keeps
    // the typed one.
    EXPECT_EQ(StoredAddress("70001", "Name1"), "Schmidt");
    // The second save goes through. The refusal has told the user about the other change, and
    // saving again means overwriting it.
    ClickButton("Button2");
    EXPECT_EQ(StoredAddress("70001", "Name1"), typed);
}

// With automatic numbers on, Speichern by its Alt letter gives the number first, as its click does.
TEST_F(AddressWindowTest, AltPAfterAKindTypedIntoArtStoresTheAddressUnderItsNumber) {
    Open();
    // The Alt letter of "&Neu" opens the new address and puts the focus in Art.
    PressKey(Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(Focused("Art"));
    TypeText("Kunde");
    // Art still has the focus. The Alt letter must first do what leaving the field does, so that
    // the number exists before the record is stored.
    PressKey(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(StoredNumbers(), QStringList({"70000"}));
    EXPECT_EQ(StoredAddress("70000", "Art"), "Kunde");
    EXPECT_EQ(Mode(), "Suchen");
}

// A kind whose numbers are all taken refuses the save, by click and by Alt letter, and keeps the
// new address in the window; another kind then saves it.
TEST_F(AddressWindowTest, AFullKindRefusesTheSaveAndKeepsTheNewAddress) {
    AddNumberedAddresses(70000, 10000);
    Open();
    dialogs.Expect("Kein Platz mehr frei!");
    NewAddressOfKind("Kunde");
    dialogs.Expect("Kein Platz mehr frei!");   // every field left tries again
    TypeInto(Edit("Name1"), "Neu");
    dialogs.Expect("Kein Platz mehr frei!");   // once, for leaving Name1 and the save
    ClickButton("Button2");
    EXPECT_TRUE(dialogs.Done()) << dialogs.Remaining().join("; ").toStdString();
    dialogs.Expect("Kein Platz mehr frei!");
    PressKey(Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(dialogs.Done()) << dialogs.Remaining().join("; ").toStdString();
    // The 10000 prepared addresses are all there is: neither attempt stored a record without a
    // number.
    EXPECT_EQ(world.RecordCount("ADRESSEN.DB"), 10000);
    EXPECT_EQ(Mode(), "Einfügen");
    EXPECT_EQ(Edit("Name1")->Text(), "Neu");
    Find<DBComboBox>("Art")->SetFocus();
    Find<DBComboBox>("Art")->SetText(QString());
    TypeText("Lieferant");
    ClickButton("Button2");
    // With a kind that has room, the same click gives the number and saves the name typed before
    // the refusals.
    EXPECT_EQ(StoredAddress("10000", "Name1"), "Neu");
    EXPECT_EQ(world.RecordCount("ADRESSEN.DB"), 10001);
}

// A text longer than its field is refused with the message and stays as typed, to be corrected,
// whatever else the user does before: Enter, a search, Speichern.
TEST_F(AddressWindowTest, ATooLongTextIsRefusedAndKeptAsTyped) {
    AddAddress("70001", "Huber");
    Open();
    OpenAddress("70001");
    // 300 characters against the 40 the field can store.
    const QString typed = QString(300, QChar('m'));
    const QString tooLong = QStringLiteral("Der Text ist zu lang für das Feld 'Name1' (höchstens 40 Zeichen)");
    Edit("Name1")->SetFocus();
    Edit("Name1")->SelectAll();
    TypeText(typed);
    dialogs.ExpectError(tooLong);
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(dialogs.Done()) << dialogs.Remaining().join("; ").toStdString();
    EXPECT_EQ(Edit("Name1")->Text(), typed);
    // The focus stays in the refused field, ready for the correction.
    EXPECT_TRUE(Focused("Name1"));
    // The search first stores the address, which the field refuses again.
    dialogs.ExpectError(tooLong);
    PressKey(Qt::Key_PageDown);
    EXPECT_TRUE(dialogs.Done()) << dialogs.Remaining().join("; ").toStdString();
    EXPECT_EQ(Edit("Name1")->Text(), typed);
    EXPECT_EQ(Mode(), "Ändern");
    dialogs.ExpectError(tooLong).ExpectError(tooLong);   // leaving the field, then the save
    ClickButton("Button2");
    EXPECT_TRUE(dialogs.Done()) << dialogs.Remaining().join("; ").toStdString();
    EXPECT_EQ(Edit("Name1")->Text(), typed);
    // The stored name is untouched by the three refused attempts.
    EXPECT_EQ(StoredAddress("70001", "Name1"), "Huber");
    Edit("Name1")->SetFocus();
    PressKey(Qt::Key_End);
    // 300 less 260 leaves 40 characters, exactly the longest text allowed, so the save below also
    // tests the limit itself.
    for (int i = 0; i < 260; ++i) PressKey(Qt::Key_Backspace);
    ClickButton("Button2");
    EXPECT_EQ(StoredAddress("70001", "Name1"), QString(40, QChar('m')));
    EXPECT_EQ(Mode(), "Suchen");
}

// ---- the object chooser

class ObjectChooserTest : public AddressWindowTest {
protected:
    // Opens an address for editing and then the chooser, which fills its lists from the tables at
    // that moment. Addresses and objects therefore have to be added before this call.
    void OpenChooserOf(const QString& number) {
        Open();
        OpenAddress(number);
        ASSERT_EQ(Mode(), "Ändern");
        ClickButton("Button9");
        ASSERT_TRUE(Widget("GroupBox2")->isVisible());
    }
};

TEST_F(ObjectChooserTest, OpensOnlyWhileAnAddressIsEdited) {
    AddObject("A", "Haus", "");
    Open();
    // Still in key entry, so there is no address the objects could be given to, and the button has
    // no effect.
    ClickButton("Button9");
    EXPECT_TRUE(Widget("GroupBox2")->isHidden());
    ClickButton("Button3");
    ClickButton("Button9");
    EXPECT_TRUE(Widget("GroupBox2")->isVisible());
    // A line shows the object's number, two blanks and its description.
    EXPECT_EQ(Lines("ListBox2"), QStringList({"A  Haus"}));
    EXPECT_EQ(Find<GroupBox>("GroupBox2")->Caption(), " Bitte Objekte auswählen ");
}

// A memo line counts only while the object still names this address.
TEST_F(ObjectChooserTest, ListsTheAddresssObjectsAsUsedAndEveryOtherAsAvailable) {
    // C is in the memo but belongs to 70002, and X is no object at all, so neither counts as used.
    // B and a belong to this address but are missing from the memo; a is not the same number as A.
    AddAddress("70001", "Huber", "", {{"Objekte", "C\r\nA\r\nX"}});
    AddObject("D", "Frei", "");
    AddObject("C", "Garage", "70002");
    AddObject("B", "Schuppen", "70001");
    AddObject("A", "Haus", "70001");
    AddObject("a", "Klein", "70001");
    OpenChooserOf("70001");
    EXPECT_EQ(Lines("ListBox3"), QStringList({"A  Haus"}));
    // The lines are sorted without regard to case, which puts a before B.
    EXPECT_EQ(Lines("ListBox2"), QStringList({"a  Klein", "B  Schuppen", "C  Garage", "D  Frei"}));
}

TEST_F(ObjectChooserTest, TheArrowButtonsMoveLinesToTheirSortedPlaces) {
    AddAddress("70001", "Huber");
    for (const char* n : {"A", "B", "C", "D", "E"}) AddObject(n, QStringLiteral("Objekt %1").arg(n), "");
    OpenChooserOf("70001");
    // ListBox2 holds the available objects and ListBox3 the used ones. Button12 and Button13 move
    // the selected lines to and fro, Button14 and Button15 move all of them.
    SelectLines("ListBox2", {"B  Objekt B", "D  Objekt D"});
    ClickButton("Button12");
    EXPECT_EQ(Lines("ListBox2"), QStringList({"A  Objekt A", "C  Objekt C", "E  Objekt E"}));
    EXPECT_EQ(Lines("ListBox3"), QStringList({"B  Objekt B", "D  Objekt D"}));
    ClickButton("Button14");
    EXPECT_EQ(Lines("ListBox2"), QStringList());
    EXPECT_EQ(Lines("ListBox3").size(), 5);
    EXPECT_EQ(Lines("ListBox3").first(), "A  Objekt A");
    SelectLines("ListBox3", {"C  Objekt C"});
    ClickButton("Button13");
    // Just the selected line goes back; the other four stay used.
    EXPECT_EQ(Lines("ListBox2"), QStringList({"C  Objekt C"}));
    ClickButton("Button15");
    EXPECT_EQ(Lines("ListBox2").size(), 5);
    EXPECT_EQ(Lines("ListBox3"), QStringList());
}

// A and B used, C owned by this address and D by another left available.
TEST_F(ObjectChooserTest, OkPostsTheOwnersAtOnceAndTheMemoWithTheAddress) {
    AddAddress("70001", "Huber", "", {{"Objekte", "C"}});
    AddAddress("70002", "Maier", "", {{"Objekte", "D"}});
    AddObject("A", "Haus", "");
    AddObject("B", "Schuppen", "70002");
    AddObject("C", "Garage", "70001");
    AddObject("D", "Halle", "70002");
    OpenChooserOf("70001");
    EXPECT_EQ(Lines("ListBox3"), QStringList({"C  Garage"}));
    // All lines go back to available first, so C, which was used, ends up given away.
    ClickButton("Button15");
    SelectLines("ListBox2", {"A  Haus", "B  Schuppen"});
    ClickButton("Button12");
    ClickButton("Button10");
    EXPECT_TRUE(Widget("GroupBox2")->isHidden());
    EXPECT_EQ(Lines("ListBox2"), QStringList());
    EXPECT_EQ(Lines("ListBox3"), QStringList());
    EXPECT_EQ(Owner("A"), "70001");
    // B belonged to 70002 and is taken over by this address.
    EXPECT_EQ(Owner("B"), "70001");
    EXPECT_EQ(Owner("C"), "");
    // D was left available like C but belongs to another address, so its owner must not be
    // cleared.
    EXPECT_EQ(Owner("D"), "70002");
    // The owners are written with OK, but the memo is so far only changed in the open address. The
    // table holds the old text until the address is saved.
    EXPECT_EQ(StoredAddress("70001", "Objekte"), "C");
    EXPECT_EQ(Find<DBMemo>("DBMemo2")->Lines().ToStringList(), QStringList({"A", "B"}));
    EXPECT_EQ(Mode(), "Ändern");
    ClickButton("Button2");
    EXPECT_EQ(StoredAddress("70001", "Objekte"), "A\r\nB");
    // The other address keeps its memo.
    EXPECT_EQ(StoredAddress("70002", "Objekte"), "D");
}

TEST_F(ObjectChooserTest, AbortAfterOkDropsTheMemoButNotTheOwners) {
    AddAddress("70001", "Huber");
    AddObject("A", "Haus", "");
    OpenChooserOf("70001");
    ClickButton("Button14");
    ClickButton("Button10");
    ClickButton("Button1");
    // The owner was already written by OK, and aborting the address does not take it back.
    EXPECT_EQ(Owner("A"), "70001");
    EXPECT_EQ(StoredAddress("70001", "Objekte"), "");
}

TEST_F(ObjectChooserTest, ChooserAbortWritesNothing) {
    AddAddress("70001", "Huber", "", {{"Objekte", "C"}});
    AddObject("A", "Haus", "");
    AddObject("C", "Garage", "70001");
    OpenChooserOf("70001");
    // After these moves A is used and C is available, the reverse of what is stored. Anything
    // written by the chooser's abort would show.
    ClickButton("Button15");
    ClickButton("Button14");
    SelectLines("ListBox3", {"C  Garage"});
    ClickButton("Button13");
    ClickButton("Button11");
    EXPECT_TRUE(Widget("GroupBox2")->isHidden());
    EXPECT_EQ(Lines("ListBox2"), QStringList());
    EXPECT_EQ(Lines("ListBox3"), QStringList());
    // Saving the address afterwards must not bring the dropped choice back either.
    ClickButton("Button2");
    EXPECT_EQ(Owner("A"), "");
    EXPECT_EQ(Owner("C"), "70001");
    EXPECT_EQ(StoredAddress("70001", "Objekte"), "C");
}

// Each line keeps its object's number: one with blanks in it is not cut, and an object deleted
// while the chooser is open is left out of the memo.
// The chooser gives the focus back to where it was, so the next Alt letter does its work at once.
TEST_F(ObjectChooserTest, TheFocusComesBackAfterTheChooser) {
    AddAddress("70001", "Huber");
    AddObject("A", "Haus", "");
    // The abort button comes first, so the second round starts with an empty memo, and the A
    // checked at the end can only come from OK.
    for (const char* closing : {"Button11", "Button10"}) {
        SCOPED_TRACE(closing);
        // The window stays open between the rounds, back in key entry after the save.
        if (!window) Open();
        OpenAddress("70001");
        TypeInto(Edit("Name1"), "x");   // the focus moving in selects the field's text
        PressKey(Qt::Key_T, Qt::AltModifier);
        ASSERT_TRUE(Widget("GroupBox2")->isVisible());
        ClickButton("Button14");
        PressKey(Qt::Key_T, Qt::AltModifier);   // again, from inside the chooser: filled afresh
        ClickButton("Button14");
        ClickButton(closing);
        EXPECT_TRUE(Widget("GroupBox2")->isHidden());
        EXPECT_TRUE(Focused("Name1"));
        PressKey(Qt::Key_P, Qt::AltModifier);
        EXPECT_EQ(Mode(), "Suchen");
        EXPECT_EQ(StoredAddress("70001", "Name1"), "x");
    }
    EXPECT_EQ(StoredAddress("70001", "Objekte"), "A");
}

TEST_F(ObjectChooserTest, OkTakesEachLinesOwnNumberAndSkipsObjectsThatAreGone) {
    AddAddress("70001", "Huber");
    AddObject("A 1", "Haus", "");
    AddObject("B", "Schuppen", "");
    AddObject("C", "Garage", "");
    OpenChooserOf("70001");
    ClickButton("Button14");
    {
        // The object is deleted through a table of its own while its line still stands in the
        // chooser, as another workstation could do.
        Table objects;
        objects.SetDatabaseName(world.dataFolder());
        objects.SetTableName("OBJEKT.DB");
        objects.Open();
        ASSERT_TRUE(objects.FindKey({"B"}));
        objects.Delete();
    }
    ClickButton("Button10");
    ClickButton("Button2");
    // The number "A 1" survives with its blank, so it is not cut out of the displayed line at the
    // first blank. B is left out because its record is gone.
    EXPECT_EQ(StoredAddress("70001", "Objekte"), "A 1\r\nC");
    EXPECT_EQ(Owner("A 1"), "70001");
    EXPECT_EQ(Owner("C"), "70001");
    // OK must not create the deleted object again.
    EXPECT_EQ(world.RecordCount("OBJEKT.DB"), 2);
}

TEST_F(ObjectChooserTest, ANewAddressGetsItsObjectsUnderItsAutomaticNumber) {
    AddObject("A", "Haus", "");
    Open();
    // The number is given here, before the chooser opens. OK can therefore write it into the
    // object although the address itself is not saved yet.
    NewAddressOfKind("Kunde");
    TypeInto(Edit("Name1"), "Huber");
    ClickButton("Button9");
    ClickButton("Button14");
    ClickButton("Button10");
    ClickButton("Button2");
    EXPECT_EQ(Owner("A"), "70000");
    EXPECT_EQ(StoredAddress("70000", "Objekte"), "A");
    EXPECT_EQ(StoredAddress("70000", "Name1"), "Huber");
}

// Once the address has been saved the chooser has no address to give the objects to.
TEST_F(ObjectChooserTest, OkAfterTheAddressWasSavedWritesNothing) {
    AddAddress("70001", "Huber");
    AddObject("A", "Haus", "");
    OpenChooserOf("70001");
    ClickButton("Button14");
    // The address is saved while the chooser is still open, which takes the window back to key
    // entry with the chosen line still in the list.
    ClickButton("Button2");
    ClickButton("Button10");
    EXPECT_TRUE(Widget("GroupBox2")->isHidden());
    EXPECT_EQ(Owner("A"), "");
    EXPECT_EQ(Mode(), "Suchen");
}

// ---- attachments

TEST_F(AddressWindowTest, ADocumentIsAttachedShownAndStartedInItsEditor) {
    AddAddress("70001", "Huber");
    const QString document = world.pictureFolder() + "/BRIEF.WRI";
    WriteTextFile(document, {"Brief"});
    QStringList started;
    // Notes the command instead of starting a real editor. The function refers to the local list,
    // so it has to be taken out again before the test ends.
    SetProgramStarter([&](const QString& program, const QStringList& arguments) {
        started << program << arguments;
        return true;
    });
    Open();
    OpenAddress("70001");
    // Plays the user in the file dialog: it sets the file name, and the result true stands for
    // confirming the choice.
    dialogs.ExpectDialog("OpenDialog1", [&](QObject* subject) {
        qobject_cast<OpenDialog*>(subject)->SetFileName(document);
        return true;
    });
    ClickButton("Button5");
    EXPECT_TRUE(dialogs.Done());
    // The address stores the bare file name without its folder, and does so at once, without a
    // click on Speichern.
    EXPECT_EQ(StoredAddress("70001", "Bildname"), "BRIEF.WRI");
    EXPECT_EQ(Find<DBText>("DBText1")->Caption(), "BRIEF.WRI");
    EXPECT_EQ(Mode(), "Ändern");
    testsupport::Click(Widget("Panel1"));
    EXPECT_FALSE(started.isEmpty());
    // The editor gets the full path, so the folder has to be put back in front of the stored name.
    EXPECT_TRUE(started.join(' ').contains(document)) << started.join(' ').toStdString();
    ClickButton("Button6");
    EXPECT_EQ(StoredAddress("70001", "Bildname"), "");
    SetProgramStarter({});
}

// ---- opened from the main window

TEST(AddressModuleTest, TheAddressCommandOfTheMainWindowOpensTheWindowMaximised) {
    testsupport::TestWorld world;
    world.AddRecord("ADRESSEN.DB", {{"Adressnr", "70001"}, {"Name1", "Huber"}});
    testsupport::ScriptedDialogs dialogs;
    auto frame = testsupport::StartMainWindowWith<TAdressen>(world, dialogs, ModuleName::Adressen, "Anna");
    ASSERT_TRUE(testsupport::ShowAndActivate(frame.get()));
    // The frame gets its size before the window opens, so that the maximised window is scaled up
    // from the start.
    frame->Host()->window()->resize(1280, 1024);

    frame->AdressenClick(nullptr);
    // Checked with ASSERT, because taking the first child of an empty list would be undefined.
    ASSERT_EQ(frame->MDIChildCount(), 1);
    auto* window = qobject_cast<TAdressen*>(frame->MDIChildren().first());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Name(), "Adressen");
    EXPECT_EQ(window->GetWindowState(), WindowState::Maximized);
    // Scaled up to the larger frame, the chooser's lines still take their font's height.
    auto* available = window->findChild<ListBox*>("ListBox2");
    EXPECT_GT(window->findChild<ListBox*>("ListBox1")->ItemHeight(), 16);
    EXPECT_GE(available->ItemHeight(), QFontMetrics(available->font()).height());
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Control::Of(testsupport::Focused()), Control::Of(window->findChild<QWidget*>("Art")));
    TypeInto(window->findChild<QWidget*>("Adressnr"), "70001");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(window->findChild<DBEdit*>("Name1")->Text(), "Huber");
    // The frame and its windows go while the world they work on still exists, and events left
    // waiting are handled before the world's folder disappears.
    frame.reset();
    QApplication::processEvents();
}

} // namespace
