/*
 * Drives the object window TObjektstamm with keys and clicks and checks its fields, its list and
 * the tables OBJEKT.DB and ADRESSEN.DB behind it. An object names its owner in ADRESSNR, while the
 * owner's memo Objekte lists object numbers; many tests are about these two sides agreeing or
 * drifting apart. The mode label tells where the window stands: "Suchen" for key entry, "Ändern"
 * for an open object, "Einfügen" for a new one. Most tests fill the world before Open(), act
 * through the fixture's helpers and then read the stored records back. The two small memo
 * functions are tested without a window, and one test goes through the main window.
 */
#include "masterdata/objektstamm.h"

#include "frame/globals.h"
#include "frame/kantorex.h"
#include "frame/modules.h"
#include "platform/core/files.h"
#include "platform/core/process.h"
#include "platform/ui/opendialog.h"
#include "platform/ui/ui.h"
#include "tests/support/keys.h"
#include "tests/support/windowtests.h"
#include "tests/support/world.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <memory>
#include <gtest/gtest.h>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// googletest finds PrintTo by argument-dependent lookup, so both overloads have to stay in the
// global namespace, where QString lives, and not move into the unnamed one below. The list {"A1",
// "B2"} prints as {A1|B2}.
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{' << list.join(QStringLiteral("|")).toStdString() << '}';
}

using namespace platform;
using testsupport::PressKey;
using testsupport::TypeInto;
using testsupport::TypeText;

namespace {

// These two functions read and extend the memo that links an address to its objects. Splitting
// accepts both kinds of line end.
TEST(ObjectNumberLines, SplitsTheMemoAndAppendsOneLine) {
    EXPECT_EQ(ObjectNumberLines(""), QStringList());
    EXPECT_EQ(ObjectNumberLines("A1\r\nB2"), QStringList({"A1", "B2"}));
    EXPECT_EQ(ObjectNumberLines("A1\r\nB2\r\n"), QStringList({"A1", "B2"}));
    // A trailing line end adds no entry, but a blank line in between stays as an empty one, and
    // neither case nor trailing blanks are touched.
    EXPECT_EQ(ObjectNumberLines("A1\n\nb2 "), QStringList({"A1", "", "b2 "}));
    // The line break goes in only where it is needed: an empty memo gets no leading break, and
    // "A1" with or without a closing line end gives the same result.
    EXPECT_EQ(WithObjectNumberLine("", "C3"), "C3");
    EXPECT_EQ(WithObjectNumberLine("A1", "C3"), "A1\r\nC3");
    EXPECT_EQ(WithObjectNumberLine("A1\r\n", "C3"), "A1\r\nC3");
}

class ObjectWindowTest : public testsupport::WindowTest<TObjektstamm> {
protected:
    // The settings are global, so they are set for each test and before a window is opened. With
    // length 5 a list line has a number padded to five places, a blank and then the text. A test
    // that wants another length changes it before Open().
    ObjectWindowTest() {
        SettingsRecord.articleNumberLength = "5";
        SettingsRecord.descriptionLength = "40";
    }

    // Huber's memo still names B2, which now belongs to Schmidt; Leer has no objects; D4 has no
    // owner and E5 names an address that does not exist.
    void AddAddressesAndObjects() {
        // The addresses go in with descending numbers, so a list that comes out ascending was
        // ordered by number and not by entry.
        world.AddRecord("ADRESSEN.DB", {{"Adressnr", "70001"}, {"Name1", "Huber"}, {"Name2", "Bau GmbH"},
                                        {"Ort", "Passau"}, {"Ansprechpartner", "Frau Meier"}, {"Objekte", "A1\r\nB2"}});
        // C3 stands before B2 on purpose: it lets a test tell memo order from number order.
        world.AddRecord("ADRESSEN.DB", {{"Adressnr", "10000"}, {"Name1", "Schmidt"}, {"Name2", "Vermietung Seeblick"},
                                        {"Ort", "Linz"}, {"Objekte", "C3\r\nB2"}});
        world.AddRecord("ADRESSEN.DB", {{"Adressnr", "00001"}, {"Name1", "Leer"}, {"Ort", "Graz"}});
        world.AddRecord("OBJEKT.DB", {{"ARTNR", "A1"}, {"BEZ1", "Ferienwohnung"}, {"BEZ2", "am See"},
                                      {"ADRESSNR", "70001"}, {"LANGTEXT", "Mit Balkon"}});
        world.AddRecord("OBJEKT.DB", {{"ARTNR", "B2"}, {"BEZ1", "Garage"}, {"ADRESSNR", "10000"}});
        world.AddRecord("OBJEKT.DB", {{"ARTNR", "C3"}, {"BEZ1", "Boot"}, {"ADRESSNR", "10000"}});
        world.AddRecord("OBJEKT.DB", {{"ARTNR", "D4"}, {"BEZ1", "Stellplatz"}});
        world.AddRecord("OBJEKT.DB", {{"ARTNR", "E5"}, {"BEZ1", "Scheune"}, {"ADRESSNR", "99999"}});
    }

    QString Text(const char* name) const { return Edit(name)->Text(); }
    // The tests read the window's mode from this caption.
    QString Mode() const { return Find<Label>("Label25")->Caption(); }

    // Opens an object as a user does: its number in key entry, then Enter.
    void OpenObject(const QString& number) {
        // Meant for key entry. With an object already open, the same keys give that object a new
        // number instead of opening another.
        TypeInto(Edit("DBEdit1"), number);
        PressKey(Qt::Key_Return);
    }
    // PgDn in a field with a search text.
    void SearchIn(const char* name, const QString& text) {
        // Looked up as a plain QWidget, so the control may be of whatever kind.
        TypeInto(Find<QWidget>(name), text);
        PressKey(Qt::Key_PageDown);
    }
    // Replaces the text of a field by typing over it.
    void Retype(const char* name, const QString& text) {
        // Home followed by Shift+End selects the whole line, and the first typed character
        // replaces it. Events are processed in between so that what the window does on a change of
        // focus is finished before the keys arrive.
        Ctl(name)->SetFocus();
        QApplication::processEvents();
        PressKey(Qt::Key_Home);
        PressKey(Qt::Key_End, Qt::ShiftModifier);
        TypeText(text);
    }

    QString Object(const QString& number, const QString& field) const {
        return testsupport::StoredValue(world, "OBJEKT.DB", "ARTNR", number, field);
    }
    QString Address(const QString& number, const QString& field) const {
        return testsupport::StoredValue(world, "ADRESSEN.DB", "Adressnr", number, field);
    }
    // Shows added, lost and renamed objects in a single comparison.
    QStringList ObjectNumbers() const {
        QStringList numbers;
        for (const auto& record : world.Records("OBJEKT.DB")) numbers << record.value("ARTNR");
        return numbers;
    }
};

TEST_F(ObjectWindowTest, OpensInKeyEntryWithAnEmptyOwnerBlockAndTheChoiceLists) {
    AddAddressesAndObjects();
    Open();
    EXPECT_EQ(window->Caption(), "Objektstamm");
    EXPECT_EQ(Mode(), "Suchen");
    // The owner block stays empty although the table has addresses: until an object or address is
    // picked there is no owner to show.
    for (const char* owner : {"DBEdit5", "DBEdit6", "DBEdit9", "DBEdit16"}) EXPECT_EQ(Text(owner), "") << owner;
    EXPECT_TRUE(List()->isHidden());
    EXPECT_TRUE(Find<QWidget>("DBMemo2")->isHidden());
    EXPECT_EQ(Find<DBComboBox>("DBComboBox1")->Items().ToStringList(), QStringList({"19", "7", "0"}));
    EXPECT_EQ(Find<DBComboBox>("DBComboBox3")->Items().ToStringList(), QStringList({"Tage", "Wochen", "Monate", "Jahre"}));
    EXPECT_GT(Find<DBComboBox>("DBComboBox2")->Items().Count(), 0);
    EXPECT_EQ(Find<OpenDialog>("OpenDialog1")->Filter(), DocumentFilter);
}

// The focused control decides the kind of list: objects, or addresses in the owner block.
TEST_F(ObjectWindowTest, PageDownSearchesObjectsOrAddressesByTheFocusedControl) {
    struct Case {
        const char* name;
        const char* control;
        QString text;
        QStringList keys;   // the first column of the lines
    };
    // Texts match anywhere and in any case: "3" finds C3, "SEE" finds A1 through its second line
    // "am See", and "7" finds 70001 because the other two numbers have no 7. DBEdit9 lies in the
    // owner block but still lists objects.
    const Case cases[] = {
        {"a button lists every object", "Button2", "", {"A1", "B2", "C3", "D4", "E5"}},
        {"another field lists every object", "DBEdit4", "", {"A1", "B2", "C3", "D4", "E5"}},
        {"object number anywhere", "DBEdit1", "3", {"C3"}},
        {"second description line in any case", "DBEdit2", "SEE", {"A1"}},
        {"owner number", "DBEdit5", "7", {"70001"}},
        {"contact person", "DBEdit10", "meier", {"70001"}},
        {"a word only in the second name line", "DBEdit6", "seeblick", {"10000"}},
        {"owner's town searches no addresses of its own", "DBEdit9", "", {"A1", "B2", "C3", "D4", "E5"}},
    };
    AddAddressesAndObjects();
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a search text the control just gets the focus; one of the cases is a button,
        // which could not take text anyway.
        if (c.text.isEmpty()) {
            Ctl(c.control)->SetFocus();
            QApplication::processEvents();
            PressKey(Qt::Key_PageDown);
        } else {
            SearchIn(c.control, c.text);
        }
        QStringList keys;
        // Keeps what stands before the first blank, so "70001 Bau GmbH Huber" becomes "70001".
        for (const QString& line : Lines()) keys << line.section(' ', 0, 0);
        EXPECT_EQ(keys, c.keys);
        EXPECT_TRUE(List()->isVisible());
        EXPECT_TRUE(Focused("ListBox1"));
        // Esc leaves the list and returns to key entry, which lets the cases share one window.
        PressKey(Qt::Key_Escape);
        EXPECT_EQ(Mode(), "Suchen");
        EXPECT_TRUE(List()->isHidden());
        if (!c.text.isEmpty()) Retype(c.control, "");
    }
}

TEST_F(ObjectWindowTest, ObjectAndAddressLinesPadTheNumberToTheLengthSetting) {
    // Overrides the fixture's 5. The six characters of "1AB001" get two blanks of padding and one
    // as separator, "70001" gets three and one.
    SettingsRecord.articleNumberLength = "8";
    world.AddRecord("ADRESSEN.DB", {{"Adressnr", "70001"}, {"Name1", "Huber"}, {"Name2", "Bau GmbH"}});
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB001"}, {"BEZ1", "Scheune"}});
    Open();
    Ctl("Button2")->SetFocus();
    PressKey(Qt::Key_PageDown);
    EXPECT_EQ(Lines(), QStringList({"1AB001   Scheune"}));
    // Takes the line, because addresses can be assigned only once an object is open.
    PressKey(Qt::Key_Return);
    ASSERT_EQ(Mode(), "Ändern");
    ClickButton("Button6");
    EXPECT_EQ(Lines(), QStringList({"70001    Bau GmbH Huber"}));
}

TEST_F(ObjectWindowTest, TheOwnerBlockFollowsTheHighlightedObject) {
    AddAddressesAndObjects();
    Open();
    Ctl("Button2")->SetFocus();
    PressKey(Qt::Key_PageDown);
    QStringList owners;
    // The highlight starts on A1, so each line is read before moving on. The fifth Down finds no
    // further line and stays on E5, from where the two Up below lead over D4 to C3.
    for (int line = 0; line < 5; ++line) {
        // Number, name and description in one text. D4 has no owner and E5 names an unknown one;
        // both must show an empty block, hence "//", and not the owner of the line before.
        owners << Text("DBEdit5") + "/" + Text("DBEdit6") + "/" + Text("DBEdit2");
        PressKey(Qt::Key_Down);
    }
    EXPECT_EQ(owners, QStringList({"70001/Huber/Ferienwohnung", "10000/Schmidt/Garage", "10000/Schmidt/Boot",
                                   "//Stellplatz", "//Scheune"}));

    // Taking a line keeps the owner block where it is and leaves the key writable.
    PressKey(Qt::Key_Up);
    PressKey(Qt::Key_Up);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Mode(), "Ändern");
    EXPECT_EQ(Text("DBEdit1"), "C3");
    EXPECT_EQ(Text("DBEdit6"), "Schmidt");
    EXPECT_TRUE(Focused("DBEdit2"));
    EXPECT_FALSE(Edit("DBEdit1")->ReadOnly());

    // An object opened by its typed number leaves the owner block alone.
    ClickButton("Button1");
    // Saving emptied the owner block. Opening A1 by number afterwards must leave it empty,
    // although A1 does have an owner, while taking it from the list would show Huber.
    EXPECT_EQ(Text("DBEdit6"), "");
    OpenObject("A1");
    EXPECT_EQ(Mode(), "Ändern");
    EXPECT_EQ(Text("DBEdit2"), "Ferienwohnung");
    EXPECT_EQ(Text("DBEdit6"), "");
    EXPECT_FALSE(Edit("DBEdit1")->ReadOnly());
}

// A memo line counts only while its object still names the address; the lines keep memo order.
TEST_F(ObjectWindowTest, PickingAnAddressListsTheObjectsThatStillBelongToIt) {
    AddAddressesAndObjects();
    Open();
    SearchIn("DBEdit6", "huber");
    ASSERT_EQ(Lines(), QStringList({"70001 Bau GmbH Huber"}));
    PressKey(Qt::Key_Return);
    // Huber's memo names A1 and B2, but B2 carries the address number 10000 and is left out.
    EXPECT_EQ(Lines(), QStringList({"A1 Ferienwohnung"}));
    EXPECT_TRUE(Focused("ListBox1"));
    // The new list has the focus but no highlighted line, so the first Down goes to the first line
    // and shows its object.
    EXPECT_EQ(List()->ItemIndex(), -1);
    EXPECT_EQ(List()->SelCount(), 0);
    EXPECT_EQ(Mode(), "Suchen");
    EXPECT_EQ(Text("DBEdit6"), "Huber");

    PressKey(Qt::Key_Down);
    EXPECT_EQ(Text("DBEdit2"), "Ferienwohnung");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Mode(), "Ändern");
    EXPECT_EQ(Text("DBEdit1"), "A1");
    EXPECT_TRUE(Focused("DBEdit2"));
    EXPECT_FALSE(Edit("DBEdit1")->ReadOnly());
    EXPECT_EQ(Text("DBEdit6"), "Huber");
    // Drops out of the open object and returns to key entry, so that the next text in DBEdit5 is a
    // search again.
    ClickButton("Button3");

    SearchIn("DBEdit5", "10000");
    PressKey(Qt::Key_Return);
    // Both objects name 10000, and C3 comes first because the memo has it first.
    EXPECT_EQ(Lines(), QStringList({"C3 Boot", "B2 Garage"}));
}

TEST_F(ObjectWindowTest, AnAddressWithoutObjectsOpensInTheOwnerBlockAndLocksTheKeyEdit) {
    // The passes share one address: the town goes from Graz to Wien, then to Linz. The third pass
    // types "Enns", but "&Neu" does not save the owner, so Linz is still stored.
    struct Case {
        const char* button;   // unlocks the key edit again
        QString town;
        QString storedTown;   // "&Neu" leaves the owner block in edit
    };
    const Case cases[] = {
        {"Button1", "Wien", "Wien"},
        {"Button3", "Linz", "Linz"},
        {"Button2", "Enns", "Linz"},
    };
    world.AddRecord("ADRESSEN.DB", {{"Adressnr", "00001"}, {"Name1", "Leer"}, {"Ort", "Graz"}});
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "A1"}, {"BEZ1", "Ferienwohnung"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Open();
        // The stored name is "Leer", so this also relies on the search ignoring case.
        SearchIn("DBEdit6", "LEER");
        PressKey(Qt::Key_Return);
        EXPECT_TRUE(List()->isHidden());
        EXPECT_TRUE(Focused("DBEdit2"));
        EXPECT_EQ(Mode(), "Suchen");
        // The window shows the address with no object opened, and the number is locked for that
        // time.
        EXPECT_TRUE(Edit("DBEdit1")->ReadOnly());
        // Keys typed into the locked field must have no effect; the same text is accepted once the
        // button has unlocked it.
        TypeInto(Edit("DBEdit1"), "A1");
        EXPECT_EQ(Text("DBEdit1"), "");

        Retype("DBEdit9", c.town);
        ClickButton(c.button);
        EXPECT_FALSE(Edit("DBEdit1")->ReadOnly());
        EXPECT_EQ(Address("00001", "Ort"), c.storedTown);
        TypeInto(Edit("DBEdit1"), "A1");
        EXPECT_EQ(Text("DBEdit1"), "A1");
        // The window is still open at this point and has to go before the next pass opens another.
        delete window;
        QApplication::processEvents();
    }
}

TEST_F(ObjectWindowTest, AssigningAnAddressInKeyEntryDoesNothing) {
    AddAddressesAndObjects();
    Open();
    ClickButton("Button6");
    EXPECT_TRUE(List()->isHidden());
    EXPECT_EQ(Mode(), "Suchen");
    // There is not even a message, unlike assigning with an object open and no addresses to offer.
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

TEST_F(ObjectWindowTest, AssigningAnAddressDuringNewSavesTheNewObject) {
    AddAddressesAndObjects();
    Open();
    ClickButton("Button2");
    // "N9" goes into the number, where "&Neu" has put the focus. Return starts the insertion and
    // moves on, so the next text becomes the description.
    TypeText("N9");
    PressKey(Qt::Key_Return);
    ASSERT_EQ(Mode(), "Einfügen");
    TypeText("Neues Objekt");
    ClickButton("Button6");
    // The line of 00001 has two blanks before "Leer": the empty second name still leaves its
    // separator.
    EXPECT_EQ(Lines(), QStringList({"00001  Leer", "10000 Vermietung Seeblick Schmidt", "70001 Bau GmbH Huber"}));
    EXPECT_TRUE(Focused("ListBox1"));
    EXPECT_EQ(List()->SelCount(), 0);
    EXPECT_EQ(Text("DBEdit6"), "");
    // Opening the address list stores nothing yet; the object is written when an address is taken.
    EXPECT_EQ(Object("N9", "BEZ1"), "<none>");

    PressKey(Qt::Key_Down);
    EXPECT_EQ(Text("DBEdit6"), "Leer");
    PressKey(Qt::Key_Down);
    EXPECT_EQ(Text("DBEdit6"), "Schmidt");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Object("N9", "BEZ1"), "Neues Objekt");
    // Taking Schmidt's line stores the object, its owner number and a new line in Schmidt's memo
    // in one go. The line is added at the end, so the existing order C3, B2 stays.
    EXPECT_EQ(Object("N9", "ADRESSNR"), "10000");
    EXPECT_EQ(Address("10000", "Objekte"), "C3\r\nB2\r\nN9");
    EXPECT_TRUE(List()->isHidden());
    EXPECT_TRUE(Focused("DBEdit2"));
    // The number is locked after the assignment and stays so until Save leads back to key entry.
    EXPECT_TRUE(Edit("DBEdit1")->ReadOnly());

    // After saving, the next number can be typed at once.
    ClickButton("Button1");
    EXPECT_FALSE(Edit("DBEdit1")->ReadOnly());
    OpenObject("C3");
    EXPECT_EQ(Mode(), "Ändern");
    EXPECT_EQ(Text("DBEdit2"), "Boot");
}

TEST_F(ObjectWindowTest, AReassignedObjectIsListedOnceAndThePreviousOwnerKeepsItsLine) {
    AddAddressesAndObjects();
    Open();
    // A1 already belongs to Huber, so the first part assigns the same owner again.
    OpenObject("A1");
    // Huber already lists A1: no second line.
    ClickButton("Button6");
    PressKey(Qt::Key_Down);
    // End goes to the last line, which is Huber, as 70001 is the highest number.
    PressKey(Qt::Key_End);
    ASSERT_EQ(Text("DBEdit6"), "Huber");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Address("70001", "Objekte"), "A1\r\nB2");
    EXPECT_EQ(Object("A1", "ADRESSNR"), "70001");

    // To Schmidt: his memo gets the line, Huber's keeps it, and only Schmidt lists A1 now.
    ClickButton("Button6");
    PressKey(Qt::Key_Down);
    // The first Down reaches 00001 and the second 10000, Schmidt.
    PressKey(Qt::Key_Down);
    ASSERT_EQ(Text("DBEdit6"), "Schmidt");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Object("A1", "ADRESSNR"), "10000");
    EXPECT_EQ(Address("10000", "Objekte"), "C3\r\nB2\r\nA1");
    // The old line is left behind in Huber's memo. It does no harm in the lists, as a memo line is
    // shown only while its object still names that address.
    EXPECT_EQ(Address("70001", "Objekte"), "A1\r\nB2");
    ClickButton("Button1");
    SearchIn("DBEdit5", "10000");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Lines(), QStringList({"C3 Boot", "B2 Garage", "A1 Ferienwohnung"}));
}

TEST_F(ObjectWindowTest, AbortDropsTheObjectsChangesButKeepsTheOwners) {
    AddAddressesAndObjects();
    Open();
    Ctl("Button2")->SetFocus();
    // The object is taken from the list and not opened by number, because only then is the owner
    // block filled and can be changed.
    PressKey(Qt::Key_PageDown);
    PressKey(Qt::Key_Return);
    ASSERT_EQ(Text("DBEdit1"), "A1");
    Retype("DBEdit2", "Penthouse");
    Retype("DBEdit9", "Passau-Nord");
    ClickButton("Button3");
    // Object and owner are two records with separate fates: the abort discards "Penthouse" but
    // stores the new town.
    EXPECT_EQ(Object("A1", "BEZ1"), "Ferienwohnung");
    EXPECT_EQ(Address("70001", "Ort"), "Passau-Nord");
    EXPECT_EQ(Mode(), "Suchen");
    EXPECT_EQ(Text("DBEdit9"), "");
    EXPECT_TRUE(Focused("DBEdit1"));
}

TEST_F(ObjectWindowTest, SaveAndEscInTheListEmptyTheOwnerBlockButNewLeavesIt) {
    AddAddressesAndObjects();
    Open();
    Ctl("Button2")->SetFocus();
    PressKey(Qt::Key_PageDown);
    ASSERT_EQ(Text("DBEdit6"), "Huber");
    // First of three ways out: Esc empties the block, "&Neu" further down keeps it, and Save
    // empties it again.
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(Text("DBEdit6"), "");

    Ctl("Button2")->SetFocus();
    PressKey(Qt::Key_PageDown);
    PressKey(Qt::Key_Return);
    ClickButton("Button2");
    EXPECT_EQ(Mode(), "Einfügen");
    EXPECT_EQ(Text("DBEdit6"), "Huber");
    EXPECT_TRUE(Focused("DBEdit1"));

    // A changed owner is saved as the block returns to key entry.
    Retype("DBEdit9", "Deggendorf");
    // No number has been typed for the new object, but no text either, so the save goes through
    // without the error that a described object without a number gets.
    ClickButton("Button1");
    EXPECT_EQ(Text("DBEdit6"), "");
    EXPECT_EQ(Mode(), "Suchen");
    EXPECT_EQ(Address("70001", "Ort"), "Deggendorf");
}

TEST_F(ObjectWindowTest, RenumberingAnOpenObjectSavesItUnderTheTypedNumber) {
    AddAddressesAndObjects();
    Open();
    OpenObject("A1");
    // With an object open, Return in the number does not open another record but saves this one
    // under the new key.
    Retype("DBEdit1", "A7");
    PressKey(Qt::Key_Return);
    // Still five numbers: the record was renamed and not copied.
    EXPECT_EQ(ObjectNumbers(), QStringList({"A7", "B2", "C3", "D4", "E5"}));
    EXPECT_EQ(Object("A7", "BEZ1"), "Ferienwohnung");
    EXPECT_EQ(Object("A7", "LANGTEXT"), "Mit Balkon");
    EXPECT_EQ(Mode(), "Ändern");
    EXPECT_EQ(Text("DBEdit1"), "A7");

    // A number another object has is rejected; both objects stay as they were.
    dialogs.ExpectError("Schlüsselverletzung. Tabelle: OBJEKT.DB");
    // B2 is taken by the garage, so the database refuses the key. Neither record may change, and
    // the window goes on showing the object that was open.
    Retype("DBEdit1", "B2");
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(ObjectNumbers(), QStringList({"A7", "B2", "C3", "D4", "E5"}));
    EXPECT_EQ(Object("A7", "BEZ1"), "Ferienwohnung");
    EXPECT_EQ(Object("B2", "BEZ1"), "Garage");
    EXPECT_EQ(Text("DBEdit2"), "Ferienwohnung");
}

TEST_F(ObjectWindowTest, AWordDocumentShowsItsCaptionWhenTheObjectIsShownAgain) {
    AddAddressesAndObjects();
    // The document lies outside the picture folder, which is what brings up the question about
    // copying it.
    const QString source = world.programFolder() + "Post";
    QDir().mkpath(source);
    QFile file(source + "/Angebot.doc");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Angebot");
    file.close();
    Open();
    OpenObject("D4");
    dialogs.ExpectDialog("OpenDialog1", [&](QObject* subject) {
        qobject_cast<OpenDialog*>(subject)->SetFileName(source + "/Angebot.doc");
        return true;
    });
    dialogs.Expect("Bild in Bildverzeichnis kopieren?", mrYes);
    ClickButton("Button7");
    EXPECT_TRUE(dialogs.Done());
    // Here the bare file name is stored and not the path, so showing the document later depends on
    // the copy in the picture folder.
    EXPECT_EQ(Object("D4", "BILDNAME"), "Angebot.doc");
    EXPECT_TRUE(QFile::exists(world.pictureFolder() + "/Angebot.doc"));
    ClickButton("Button1");
    // The panel is cleared on the way back to key entry, so the caption checked next must come
    // from opening the object again.
    EXPECT_EQ(Find<Panel>("Panel1")->Caption(), "");

    OpenObject("D4");
    EXPECT_EQ(Find<Panel>("Panel1")->Caption(), "Winword-Dokument");
    EXPECT_TRUE(Find<QWidget>("Bild")->isHidden());
    EXPECT_EQ(Find<Label>("DBText1")->Caption(), "Angebot.doc");

    // A click on the panel opens the copy in the picture folder.
    QStringList started;
    // Stands in for starting a real program: it notes the last argument, which is the document,
    // and reports success. value() returns an empty text for an empty list where an index would be
    // out of range.
    SetProgramStarter([&](const QString&, const QStringList& arguments) {
        started << arguments.value(arguments.size() - 1);
        return true;
    });
    testsupport::Click(Find<Panel>("Panel1"), QPoint(2, 2));
    // The starter is reset at once, because it refers to a local variable of this test.
    SetProgramStarter({});
    EXPECT_EQ(started, QStringList{world.pictureFolder() + "/Angebot.doc"});
    ClickButton("Button3");

    QFile::remove(world.pictureFolder() + "/Angebot.doc");
    Ctl("Button2")->SetFocus();
    PressKey(Qt::Key_PageDown);
    // End goes to E5 and Up to D4, the object whose document has just been removed.
    PressKey(Qt::Key_End);
    PressKey(Qt::Key_Up);
    EXPECT_EQ(Find<Panel>("Panel1")->Caption(), "Kann DOC-Datei nicht finden!");
}

TEST_F(ObjectWindowTest, AssigningWithoutAddressesSaysSoAndKeepsTheLongText) {
    // There is an object but no address, so the assignment finds nothing to list and has to say
    // so.
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "A1"}, {"BEZ1", "Ferienwohnung"}, {"LANGTEXT", "Mit Balkon"}});
    Open();
    OpenObject("A1");
    dialogs.Expect("Keine Einträge gefunden !");
    ClickButton("Button6");
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(List()->isHidden());
    EXPECT_EQ(Find<DBMemo>("DBMemo1")->Text(), "Mit Balkon");
    // The object is still open after the message, and a later save has to store this change
    // together with the untouched long text.
    Retype("DBEdit2", "Wohnung");
    ClickButton("Button1");
    EXPECT_EQ(Object("A1", "BEZ1"), "Wohnung");
    EXPECT_EQ(Object("A1", "LANGTEXT"), "Mit Balkon");
}

TEST_F(ObjectWindowTest, TheOwnersSecondNameTheMemoTheAssignButtonAndTheDateTakeNoKeys) {
    AddAddressesAndObjects();
    Open();
    for (const char* name : {"DBEdit18", "DBMemo1", "Button6"}) {
        SCOPED_TRACE(name);
        Ctl(name)->SetFocus();
        QApplication::processEvents();
        PressKey(Qt::Key_PageDown);
        EXPECT_TRUE(List()->isHidden());
        // The guarded pointer is still set, so the key did not close the window either.
        EXPECT_TRUE(window);
    }
    // "Termin" is bound to no field: it shows nothing and takes nothing.
    Ctl("Button2")->SetFocus();
    // Fills the owner block with Huber first, so the last check shows that typing into the date
    // field did not disturb it.
    PressKey(Qt::Key_PageDown);
    PressKey(Qt::Key_Return);
    TypeInto(Edit("DBEdit16"), "12.05.");
    EXPECT_EQ(Text("DBEdit16"), "");
    EXPECT_EQ(Text("DBEdit6"), "Huber");
}

TEST_F(ObjectWindowTest, AnObjectSearchStopsAfter1001Lines) {
    testsupport::AddRecordsAtOnce(world, "OBJEKT.DB", 1002, [](int i) -> testsupport::FieldValues {
        // Padding to four digits, 7 becoming "0007", makes the order of the texts equal to the
        // order of the numbers.
        return {{"ARTNR", QString::number(i).rightJustified(4, '0')}};
    });
    Open();
    Ctl("Button1")->SetFocus();
    PressKey(Qt::Key_PageDown);
    ASSERT_EQ(Lines().size(), 1001);
    // The 1001st line is object 1001, so 1002 was cut off. Its number has four characters, giving
    // one blank of padding to length 5 and one as separator, followed by an empty description.
    EXPECT_EQ(Lines().last(), "1001  ");
}

// The main window's menu command opens the window as its maximised MDI child, scaled to the
// client area with the search list still lying over the memo.
TEST(ObjectWindowInMainWindow, TheMenuCommandOpensItMaximised) {
    // The main window is made last and reset by hand at the end, while the world and the dialogs
    // it works with still exist.
    testsupport::TestWorld world;
    testsupport::ScriptedDialogs dialogs;
    auto main = testsupport::StartMainWindowWith<TObjektstamm>(world, dialogs, ModuleName::Objektstamm, "Bert");
    main->resize(1024, 768);
    ASSERT_TRUE(testsupport::ShowAndActivate(main.get()));

    main->ObjektstammClick(nullptr);
    ASSERT_EQ(main->MDIChildren().size(), 1);
    Form* child = main->MDIChildren().first();
    EXPECT_EQ(child->Name(), "Objektstamm");
    EXPECT_EQ(child->Caption(), "Objektstamm");
    EXPECT_EQ(child->GetWindowState(), WindowState::Maximized);
    EXPECT_EQ(child->findChild<Label*>("Label25")->Caption(), "Suchen");
    auto* list = child->findChild<ListBox*>("ListBox1");
    auto* memo = child->findChild<DBMemo*>("DBMemo1");
    EXPECT_GT(list->Width(), 329);
    // The four comparisons check that the list covers the memo on each side after scaling,
    // reaching at least 16 pixels above it.
    EXPECT_LE(list->Left(), memo->Left());
    EXPECT_LE(list->Top(), memo->Top() - 16);
    EXPECT_GE(list->Left() + list->Width(), memo->Left() + memo->Width());
    EXPECT_GE(list->Top() + list->Height(), memo->Top() + memo->Height());
    EXPECT_TRUE(dialogs.Done());
    main.reset();
    QApplication::processEvents();
}

// An object is never stored without its number: neither one whose number was emptied and left,
// nor a new one saved without a number. The window keeps the edit with the focus in the number.
TEST_F(ObjectWindowTest, AnObjectWithoutNumberIsRefusedAndTheEditKept) {
    AddAddressesAndObjects();
    Open();
    OpenObject("A1");
    Retype("DBEdit2", "Wohnung");
    Ctl("DBEdit1")->SetFocus();
    PressKey(Qt::Key_End);
    // Two steps, one for each character of "A1".
    for (int i = 0; i < 2; ++i) PressKey(Qt::Key_Backspace);
    dialogs.ExpectError("Ohne Nummer kann der Eintrag nicht gespeichert werden!");
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(dialogs.Done()) << dialogs.Remaining().join("; ").toStdString();
    EXPECT_EQ(Mode(), "Ändern");
    EXPECT_EQ(Text("DBEdit2"), "Wohnung");
    EXPECT_TRUE(Focused("DBEdit1"));
    dialogs.ExpectError("Ohne Nummer kann der Eintrag nicht gespeichert werden!");
    // The second way to the same refusal: first Return in the emptied number, now Save by its
    // accelerator.
    PressKey(Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(dialogs.Done()) << dialogs.Remaining().join("; ").toStdString();
    // Neither a record without a number nor a changed A1 may exist, so the refused attempts have
    // written nothing.
    EXPECT_EQ(testsupport::StoredValue(world, "OBJEKT.DB", "ARTNR", "", "BEZ1"), "<none>");
    EXPECT_EQ(testsupport::StoredValue(world, "OBJEKT.DB", "ARTNR", "A1", "BEZ1"), "Ferienwohnung");
    // Typed without setting the focus, because after the refusal it is still in the empty number.
    // The kept description is then saved under A9.
    TypeText("A9");
    PressKey(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(testsupport::StoredValue(world, "OBJEKT.DB", "ARTNR", "A9", "BEZ1"), "Wohnung");
    EXPECT_EQ(Mode(), "Suchen");

    PressKey(Qt::Key_N, Qt::AltModifier);
    Retype("DBEdit2", "Ohne Nummer");
    dialogs.ExpectError("Ohne Nummer kann der Eintrag nicht gespeichert werden!");
    PressKey(Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(dialogs.Done()) << dialogs.Remaining().join("; ").toStdString();
    EXPECT_EQ(Mode(), "Einfügen");
    EXPECT_EQ(Text("DBEdit2"), "Ohne Nummer");
    // Renumbering A1 to A9 left the count at five, and the refused new object has not added a
    // sixth.
    EXPECT_EQ(world.RecordCount("OBJEKT.DB"), 5);
}

} // namespace
