/*
 * Drives the archive window with simulated clicks and keys through its three selectors, Archiv,
 * Ordner and Themen, which ask in turn for the parts an object number still lacks. The selectors
 * leave each choice in the globals ChosenArchive, ChosenFolder and ChosenTopic, and a later
 * selector uses them to find its caption record. A test that needs stored records adds them before
 * Open, then calls StartChain or types part of a number and clicks on from there. Results are
 * checked in the controls, in those globals and in the caption tables.
 */
#include "tests/archiving/archivetestsupport.h"

#include "archiving/archiv.h"
#include "archiving/ordner.h"
#include "archiving/themen.h"
#include "platform/ui/dbctrls.h"

#include <QRadioButton>

using namespace platform;
using archivetest::ArchiveWindowTest;
using testsupport::Click;
using testsupport::DoubleClick;
using testsupport::PressKey;
using testsupport::TypeText;

namespace {

// A free spot of a panel, away from the controls on it.
const QPoint PanelCorner(3, 3);
const QPoint SpineGap(4, 50);

// Looks controls up inside a given selector, because names such as Button1 and DBEdit1 occur in
// more than one selector and in the main window as well.
class SelectorTest : public ArchiveWindowTest {
protected:
    template <class T>
    T* In(const char* selector, const char* name) const {
        T* control = Selector(selector)->findChild<T*>(name);
        // A control that is not found is reported as selector.name, for example Ordner.Panel36.
        // The check does not end the test, and the null pointer is still returned.
        EXPECT_NE(control, nullptr) << selector << "." << name;
        return control;
    }
    void ClickIn(const char* selector, const char* name, QPoint at = QPoint(-1, -1)) {
        Click(In<QWidget>(selector, name), at);
        // Events still queued after the click have to run before the test looks at the outcome.
        QApplication::processEvents();
    }
    // A user's double click: the first click, then the second that makes it double.
    void DoubleClickIn(const char* selector, const char* name, QPoint at) {
        // Both clicks go to the same spot. The first one chooses the part, the second hands on to
        // the next selector.
        Click(In<QWidget>(selector, name), at);
        DoubleClick(In<QWidget>(selector, name), at);
        QApplication::processEvents();
    }
    // "Ar&chiv" with an empty number edit asks for every part from the archive on.
    void StartChain() {
        ClickButton("Button1");
        // In a helper, ASSERT leaves only the helper; the calling test goes on with its next line.
        ASSERT_TRUE(SelectorShown("Archiv"));
    }
    // One caption field of the record at position index (0 = the first) of a caption table.
    QString Caption(const QString& table, int index, const QString& field) const {
        return world.Records(table).at(static_cast<std::size_t>(index)).value(field);
    }
    // Writes through the table and not through a selector. The test that uses it does so before
    // Open, so the window starts with the caption already in place.
    void SetCaption(const QString& tableName, int index, const QString& field, const QString& value) {
        Table table;
        table.SetDatabaseName(world.dataFolder());
        table.SetTableName(tableName);
        table.Open();
        table.First();
        // Counted from the first record: index 0 stays there, 359 lands on the 360th.
        table.MoveBy(index);
        table.Edit();
        table.FieldByName(field)->SetAsString(value);
        table.Post();
    }
};

// The clicks give archive 1, folder 1 and topic 2, which make the prefix 1AB. Of the two records
// only 1AB004 has it, so 1AC001 must not be listed.
TEST_F(SelectorTest, TheWholeChainFromAnEmptyNumberToAListedPrefixTakesClicksAlone) {
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB004"}, {"BEZ1", "Akte"}});
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AC001"}, {"BEZ1", "Andere"}});
    Open();
    StartChain();
    ClickIn("Archiv", "Panel1", PanelCorner);
    EXPECT_EQ(ChosenArchive, 1);
    ClickIn("Archiv", "Button2");
    EXPECT_FALSE(SelectorShown("Archiv"));
    ASSERT_TRUE(SelectorShown("Ordner"));
    // The double click stands for the choice and the OK together, so Button2 of this selector is
    // not needed.
    DoubleClickIn("Ordner", "Panel1", SpineGap);
    EXPECT_EQ(ChosenFolder, 1);
    EXPECT_FALSE(SelectorShown("Ordner"));
    ASSERT_TRUE(SelectorShown("Themen"));
    ClickIn("Themen", "TabbedNotebook7Tab");
    EXPECT_EQ(ChosenTopic, 2);
    ClickIn("Themen", "Button3");
    EXPECT_FALSE(SelectorShown("Themen"));
    EXPECT_EQ(Lines(), QStringList({"1AB004 Akte"}));
    EXPECT_TRUE(Focused("ListBox1"));
    // The list has the focus, so the keys go to it. Return loads the chosen line into the edits
    // and records it in LastObjectLine.
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Text("DBEdit1"), "1AB004");
    EXPECT_EQ(LastObjectLine, "1AB004 Akte");
}

TEST_F(SelectorTest, PanelsSpinesAndTabsGiveTheirParts) {
    Open();
    StartChain();
    ClickIn("Archiv", "Panel10", PanelCorner);
    EXPECT_EQ(ChosenArchive, 10);
    EXPECT_EQ(In<Label>("Archiv", "Label10")->Color(), clYellow);
    ClickIn("Archiv", "Panel2", PanelCorner);
    EXPECT_EQ(ChosenArchive, 2);
    // Choosing archive 2 must also take the mark off archive 10, which was yellow a moment ago.
    EXPECT_EQ(In<Label>("Archiv", "Label10")->Color(), clBtnFace);
    // Tabbing into a name edit chooses its archive.
    In<platform::DBEdit>("Archiv", "DBEdit4")->SetFocus();
    QApplication::processEvents();
    // The focus goes from DBEdit4 to DBEdit5, hence archive 5 without any click.
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(ChosenArchive, 5);
    EXPECT_EQ(In<Label>("Archiv", "Label5")->Color(), clYellow);
    ClickIn("Archiv", "Button2");

    struct Spine {
        const char* panel;
        int folder;
        const char* radio;
    };
    // The spines are clicked one after the other without closing the selector, so each later click
    // also has to clear the radio button of the one before.
    for (const Spine& s : {Spine{"Panel36", 36, "RadioButton36"}, Spine{"Panel27", 27, "RadioButton27"},
                           Spine{"Panel1", 1, "RadioButton1"}}) {
        SCOPED_TRACE(s.panel);
        ClickIn("Ordner", s.panel, SpineGap);
        EXPECT_EQ(ChosenFolder, s.folder);
        // Counting over the whole selector finds a button that stayed set by mistake; a look at
        // s.radio alone would not.
        int checked = 0;
        for (auto* radio : Selector("Ordner")->findChildren<QRadioButton*>()) checked += radio->isChecked();
        EXPECT_EQ(checked, 1);
        EXPECT_TRUE(In<QRadioButton>("Ordner", s.radio)->isChecked());
    }
    // Folders run through the 26 letters first and then the digits, so folder 1 is A and folder 27
    // is 0.
    EXPECT_EQ(In<Label>("Ordner", "Label27")->Caption(), "0");
    ClickIn("Ordner", "Button2");

    struct Tab {
        const char* notebook;
        int topic;
    };
    // The number in a tab's name is not its topic. The pairs tested fit a six by six grid whose
    // names run across and whose topics run down: tab 17 is row 3, column 5, which gives topic 4 *
    // 6 + 3 = 27.
    for (const Tab& t : {Tab{"TabbedNotebook36Tab", 36}, Tab{"TabbedNotebook17Tab", 27}, Tab{"TabbedNotebook2Tab", 7}}) {
        SCOPED_TRACE(t.notebook);
        ClickIn("Themen", t.notebook);
        EXPECT_EQ(ChosenTopic, t.topic);
    }
}

TEST_F(SelectorTest, OkWithoutAChoiceSaysSoAndStays) {
    Open();
    StartChain();
    // The expected message is registered before the click that raises it.
    dialogs.Expect("Bitte wählen Sie zuerst ein Archiv aus!");
    ClickIn("Archiv", "Button2");
    EXPECT_TRUE(SelectorShown("Archiv"));
    ClickIn("Archiv", "Panel1", PanelCorner);
    ClickIn("Archiv", "Button2");
    dialogs.Expect("Bitte wählen Sie zuerst einen Ordner aus!");
    ClickIn("Ordner", "Button2");
    EXPECT_TRUE(SelectorShown("Ordner"));
    ClickIn("Ordner", "Panel3", SpineGap);
    ClickIn("Ordner", "Button2");
    dialogs.Expect("Bitte zuerst ein Thema auswählen!");
    ClickIn("Themen", "Button3");
    EXPECT_TRUE(SelectorShown("Themen"));
    EXPECT_TRUE(dialogs.Done());
    // "Abbruch" ends the chain and keeps the parts chosen so far.
    ClickIn("Themen", "Button1");
    EXPECT_FALSE(SelectorShown("Themen"));
    EXPECT_EQ(ChosenArchive, 1);
    EXPECT_EQ(ChosenFolder, 3);
}

// ORDNER.DB has its record for an archive at archive - 1, and THEMEN.DB has one for archive and
// folder at (archive - 1) * 36 + (folder - 1). Archive 10 with folder 36 is thus 9 * 36 + 35 =
// 359, and archive 1 with folder 1 is record 0.
TEST_F(SelectorTest, TheFolderAndTopicSelectorsShowTheRecordOfTheChosenParts) {
    SetCaption("ORDNER.DB", 9, "Otext1", "Zehntes");
    SetCaption("THEMEN.DB", 359, "Ttext1", "Letzter");
    SetCaption("THEMEN.DB", 0, "Ttext1", "Erster");
    Open();
    ClickButton("Button2");
    // One character gives the archive alone, with 0 for archive 10, so the chain begins at the
    // folders.
    TypeText("0");
    PressKey(Qt::Key_Return);
    ASSERT_TRUE(SelectorShown("Ordner"));
    EXPECT_EQ(In<platform::DBEdit>("Ordner", "DBEdit1")->Text(), "Zehntes");
    ClickIn("Ordner", "Panel36", SpineGap);
    ClickIn("Ordner", "Button2");
    ASSERT_TRUE(SelectorShown("Themen"));
    EXPECT_EQ(In<platform::DBEdit>("Themen", "DBEdit1")->Text(), "Letzter");
    ClickIn("Themen", "Button1");
    ClickButton("Button3");

    ClickButton("Button2");
    // Two characters give archive 1 and folder 1, so only the topic is still asked for.
    TypeText("1A");
    PressKey(Qt::Key_Return);
    ASSERT_TRUE(SelectorShown("Themen"));
    EXPECT_EQ(In<platform::DBEdit>("Themen", "DBEdit1")->Text(), "Erster");
}

// A double click on a spine opens the topics even when the topic is known; "OK" hands it on.
TEST_F(SelectorTest, ADoubleClickHandsOnWithItsOwnArchiveAndFolder) {
    Open();
    ClickButton("Button2");
    // Blanks name no part, so the chain begins at the archive just as with an empty number.
    TypeText("   ");
    ClickButton("Button1");
    ASSERT_TRUE(SelectorShown("Archiv"));
    // This first choice must be replaced by the double click on panel 3.
    ClickIn("Archiv", "Panel1", PanelCorner);
    DoubleClickIn("Archiv", "Panel3", PanelCorner);
    EXPECT_EQ(ChosenArchive, 3);
    ASSERT_TRUE(SelectorShown("Ordner"));
    // Set by hand, so that the topic is already known when the spine is double-clicked.
    ChosenTopic = 4;
    DoubleClickIn("Ordner", "Panel2", SpineGap);
    ASSERT_TRUE(SelectorShown("Themen"));
    ClickIn("Themen", "Button3");
    // Archive 3 stays a digit, folder 2 becomes B and topic 4 becomes D, followed by 000.
    EXPECT_EQ(Text("DBEdit1"), "3BD000");
}

TEST_F(SelectorTest, EditedCaptionsAreStoredAndShownAgainInANewWindow) {
    Open();
    StartChain();
    Click(In<QWidget>("Archiv", "DBEdit3"));
    TypeText("rechnungen");
    ClickIn("Archiv", "Button1");
    // Typed in small letters, stored in capitals. Closing with Button1 keeps the edited caption
    // too, and clicking into the edit has chosen its archive.
    EXPECT_EQ(Caption("ARCHIV.DB", 0, "ArchiText3"), "RECHNUNGEN");
    EXPECT_EQ(ChosenArchive, 3);

    ClickButton("Button1");
    ClickIn("Archiv", "Panel3", PanelCorner);
    ClickIn("Archiv", "Button2");
    Click(In<QWidget>("Ordner", "DBEdit2"));
    TypeText("Miete");
    // Entering DBEdit2 has chosen folder 2, so OK is accepted without a click on a spine.
    ClickIn("Ordner", "Button2");
    EXPECT_EQ(Caption("ORDNER.DB", 2, "Otext2"), "Miete");
    Click(In<QWidget>("Themen", "DBEdit5"));
    TypeText("Strom");
    EXPECT_EQ(ChosenTopic, 5);
    ClickIn("Themen", "Button3");
    // Archive 3 and folder 2 lead to record 2 * 36 + 1 = 73, and topic 5 to the field Ttext5.
    EXPECT_EQ(Caption("THEMEN.DB", 2 * 36 + 1, "Ttext5"), "Strom");

    // With the old controls gone, the new window can have the captions only from the tables.
    delete window;
    QApplication::processEvents();
    Open();
    EXPECT_EQ(In<platform::DBEdit>("Archiv", "DBEdit3")->Text(), "RECHNUNGEN");
    // Both parts must be set before the selectors are shown, because they decide which caption
    // records appear.
    ChosenArchive = 3;
    ChosenFolder = 2;
    Selector("Ordner")->show();
    EXPECT_EQ(In<platform::DBEdit>("Ordner", "DBEdit2")->Text(), "Miete");
    Selector("Themen")->show();
    EXPECT_EQ(In<platform::DBEdit>("Themen", "DBEdit5")->Text(), "Strom");
}

// Entering a folder caption enlarges, moves and recolours its edit. When the focus goes to another
// edit it returns to its old position, but 30 wide and yellow, not 28 wide as before.
TEST_F(SelectorTest, TheEnlargedCaptionEditReturnsToItsPlaceThirtyWide) {
    Open();
    StartChain();
    ClickIn("Archiv", "Panel1", PanelCorner);
    ClickIn("Archiv", "Button2");
    auto* first = In<platform::DBEdit>("Ordner", "DBEdit1");
    auto* second = In<platform::DBEdit>("Ordner", "DBEdit2");
    // Both places are noted before the first click, since entering an edit moves it.
    const QRect firstPlace = first->geometry();
    const QRect secondPlace = second->geometry();
    EXPECT_EQ(first->Width(), 28);
    Click(first);
    QApplication::processEvents();
    EXPECT_EQ(ChosenFolder, 1);
    EXPECT_EQ(first->Width(), 120);
    EXPECT_EQ(first->Left(), firstPlace.left() - 45);
    EXPECT_EQ(first->Top(), firstPlace.top() + 30);
    EXPECT_EQ(first->Color(), clAqua);
    // A radio button chooses without shrinking it.
    ClickIn("Ordner", "RadioButton5");
    EXPECT_EQ(ChosenFolder, 5);
    EXPECT_EQ(first->Width(), 120);
    PressKey(Qt::Key_Tab);
    second->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(first->Width(), 30);
    EXPECT_EQ(first->geometry().topLeft(), firstPlace.topLeft());
    EXPECT_EQ(first->Color(), clYellow);
    EXPECT_EQ(second->Width(), 120);
    EXPECT_EQ(second->Left(), secondPlace.left() - 45);
    // Hidden enlarged, shown again normal.
    ClickIn("Ordner", "Button1");
    // Closing with Button1 keeps the chosen parts, so the folder is cleared by hand before the
    // chain starts again.
    ChosenFolder = 0;
    ClickButton("Button1");
    ClickIn("Archiv", "Panel1", PanelCorner);
    ClickIn("Archiv", "Button2");
    // The whole rectangle is compared, so showing the selector again restores the original width
    // as well.
    EXPECT_EQ(second->geometry(), secondPlace);
}

TEST_F(SelectorTest, TheLastObjectIsOfferedOutsideANewEntryAndBringsItBack) {
    world.AddRecord("ADRESSEN.DB", {{"Adressnr", "00001"}, {"Name1", "Huber"}});
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB000"}, {"BEZ1", "Akte"}, {"ADRESSNR", "00001"}});
    Open();
    StartChain();
    // No object has been loaded in this window yet, so there is none to offer.
    EXPECT_FALSE(In<QWidget>("Archiv", "Button3")->isVisible());
    ClickIn("Archiv", "Button1");

    SearchIn("DBEdit2", "akte");
    PressKey(Qt::Key_Return);
    ClickButton("Button3");
    // Makes sure the edits are empty, so that the text found below was really brought back and not
    // just left standing.
    ASSERT_EQ(Text("DBEdit2"), "");
    ClickButton("Button1");
    ASSERT_TRUE(SelectorShown("Archiv"));
    EXPECT_TRUE(In<QWidget>("Archiv", "Button3")->isVisible());
    EXPECT_EQ(In<Label>("Archiv", "Label11")->Caption(), "1AB000 Akte");
    ClickIn("Archiv", "Button3");
    EXPECT_FALSE(SelectorShown("Archiv"));
    EXPECT_EQ(Text("DBEdit2"), "Akte");
    // The name comes from the address record 00001, which shows that the linked address is loaded
    // along with the object.
    EXPECT_EQ(Text("DBEdit6"), "Huber");

    // During a new entry it is not offered.
    ClickButton("Button2");
    ClickButton("Button1");
    ASSERT_TRUE(SelectorShown("Archiv"));
    EXPECT_FALSE(In<QWidget>("Archiv", "Button3")->isVisible());
    EXPECT_EQ(In<Label>("Archiv", "Label11")->Caption(), "");
}

} // namespace
