/*
 * Operates the dBase export window as a user would, from the main window's menu through list
 * selections and button clicks, and then reads EXPORT.DBF and EXPORT.MDX back from the data
 * folder. The fixture holds the test world, the scripted dialogs, the main window and a guarded
 * pointer that turns null once the export window is deleted. Table contents are compared as
 * compact JSON and index contents as lists of record numbers. Besides normal exports, the tests
 * cover empty tables, repeated exports, an empty choice and failures that must leave the earlier
 * table as it was.
 */
#include "printing/dbaseexp.h"

#include "frame/kantorex.h"
#include "frame/modules.h"
#include "platform/core/errors.h"
#include "platform/db/table.h"
#include "platform/ui/ui.h"
#include "tests/support/dbasereaders.h"
#include "tests/support/keys.h"
#include "tests/support/windowtests.h"
#include "tests/support/world.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;
using testsupport::ReadIndex;
using testsupport::ReadTable;

namespace {

QString Compact(const QJsonValue& value) {
    // Puts a whole row or field list on one line for comparison. A value that is not an array
    // comes out as "[]".
    return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
}

TEST(DBaseFieldNameTest, NamesLongerThanTenKeepTheirFirstEight) {
    // The limit is 10, but longer names are cut to 8: "Preisgruppe" with 11 characters becomes
    // "Preisgru", while "Zahlungsa1" with exactly 10 stays whole.
    const std::pair<QString, QString> cases[] = {
        {"Ansprechpartner", "Ansprech"}, {"Preisgruppe", "Preisgru"}, {"Zahlungsa1", "Zahlungsa1"},
        {"Letztebew", "Letztebew"},       {"Ort", "Ort"},
    };
    for (const auto& [name, shortened] : cases) EXPECT_EQ(DBaseFieldName(name, 10), shortened) << name.toStdString();
}

// The main window of a fresh installation; the export window is opened from its menu.
class DBaseExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModuleTable modules;
        modules.Register(ModuleName::DBASEExport, [](QWidget* owner) { return new TDBASEEXP(owner); });
        // Another module, to switch to.
        modules.Register(ModuleName::Adressen, [](QWidget* owner) { return new Form(owner, FormStyle::MDIChild); });
        frame = testsupport::StartMainWindow(world, dialogs, modules, "Anna");
        ASSERT_TRUE(testsupport::ShowAndActivate(frame.get()));
    }
    ~DBaseExportTest() override {
        // Destroys the main window by hand so that the events this leaves behind are handled while
        // the dialogs and the world still exist.
        frame.reset();
        QApplication::processEvents();
    }

    void OpenFromMenu() {
        // Finds the entry by its caption, including the "&" of the shortcut, and triggers its
        // action. If nothing matches, no window opens and the count below fails. A failed ASSERT
        // leaves only this helper, not the calling test.
        for (int i = 0; i < frame->Daten1->Count(); ++i) {
            MenuItem* entry = frame->Daten1->Items(i);
            if (entry->Caption() == "&dBase-Export der Adressen") entry->Action()->trigger();
        }
        ASSERT_EQ(frame->MDIChildCount(), 1);
        window = qobject_cast<TDBASEEXP*>(frame->MDIChildren().first());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(testsupport::ShowAndActivate(window->Host()));
    }
    // Release and Close take effect once control is back in the event loop.
    bool Gone() {
        QApplication::processEvents();
        // Outside a running event loop, processEvents can leave deferred deletions waiting, so
        // they are sent explicitly; otherwise the guarded pointer might still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull() && frame->MDIChildCount() == 0;
    }

    ListBox* List(const char* name) const { return testsupport::FindControl<ListBox>(window, name); }
    QStringList Lines(const char* name) const { return testsupport::ListLines(window, name); }
    void Click(const char* button) const { testsupport::ClickButton(window, button); }
    // Ctrl and a click on each line adds it to the selection, as a user picks several lines.
    void Select(const char* list, const QStringList& lines) const {
        ListBox* box = List(list);
        for (const QString& line : lines) {
            const int row = box->Items().IndexOf(line);
            ASSERT_GE(row, 0) << line.toStdString();
            // Scrolls the line into view first, because a click only reaches a row whose rectangle
            // lies inside the viewport.
            box->SetTopIndex(row);
            const QRect rect = box->visualRect(box->model()->index(row, 0));
            QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
        }
    }
    // Chooses the fields and exports them; the window is then gone.
    void Export(const QStringList& fields) {
        OpenFromMenu();
        Select("ListBox1", fields);
        // Button1 moves the selected lines to ListBox2 and Button5 starts the export. The check
        // that follows holds only for a successful export, as a failed one keeps the window open.
        Click("Button1");
        Click("Button5");
        EXPECT_TRUE(Gone());
    }

    QString Dbf() const { return world.dataFolder() + "EXPORT.DBF"; }
    QString Mdx() const { return world.dataFolder() + "EXPORT.MDX"; }
    QByteArray Bytes(const QString& path) const {
        QFile file(path);
        // A file that cannot be opened looks the same as an empty one, so a caller comparing
        // contents must first make sure it got any.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void AddAddresses() {
        // The addresses are added as 70001, 70002, 10001 but come back in order of Adressnr, with
        // 10001 first. Two share a contact person, to give the index equal values, and the memo
        // text must not turn up in an export.
        world.AddRecord("ADRESSEN.DB", {{"Adressnr", "70001"}, {"Name1", "Müller"}, {"Ansprechpartner", "Jürgen Weiß"},
                                        {"Preisgruppe", "A"}, {"KtoStand", "-12,5"}, {"Letztebew", "03.04.2024"},
                                        {"Memo", "nie exportiert"}});
        world.AddRecord("ADRESSEN.DB", {{"Adressnr", "70002"}, {"Name1", "Huber"}, {"Ansprechpartner", "Jürgen Weiß"},
                                        {"KtoStand", "1000"}});
        world.AddRecord("ADRESSEN.DB", {{"Adressnr", "10001"}, {"Name1", "Schulz"}, {"Ansprechpartner", "Anna"}});
    }

    // Members are destroyed from the bottom up, so the world and the dialogs outlive the main
    // window started with them.
    testsupport::TestWorld world;
    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<TKantorex> frame;
    QPointer<TDBASEEXP> window;
};

TEST_F(DBaseExportTest, TheWindowOffersEveryAddressFieldButTheMemosSortedAndMovesChosenLines) {
    OpenFromMenu();
    EXPECT_EQ(window->Name(), "DBASEExport");
    EXPECT_EQ(window->Caption(), "DBASEEXP");
    EXPECT_EQ(window->GetWindowState(), WindowState::Normal);
    // Sorting ignores case: "LKZ" follows "Limit", although by character code it would stand
    // before "Letztebew".
    const QStringList all = {"Adressnr", "Anrede", "Ansprechpartner", "Art", "Bildname", "Fax", "Index", "KtoStand",
                             "Letztebew", "Lieferart", "Limit", "LKZ", "Name1", "Name2", "Ort", "PLZ", "Preisgruppe",
                             "Strasse", "Tel1", "Tel2", "Titel", "Umsatz", "Vorwahl", "ZArt"};
    EXPECT_EQ(Lines("ListBox1"), all);
    EXPECT_TRUE(Lines("ListBox2").isEmpty());

    // Chosen out of order on purpose of the check below: the target list sorts its lines as well.
    Select("ListBox1", {"Strasse", "Adressnr", "Ort"});
    Click("Button1");   // ">"
    EXPECT_EQ(Lines("ListBox2"), QStringList({"Adressnr", "Ort", "Strasse"}));
    EXPECT_FALSE(Lines("ListBox1").contains("Ort"));
    EXPECT_EQ(Lines("ListBox1").size(), all.size() - 3);

    Select("ListBox2", {"Ort"});
    Click("Button3");   // "<"
    EXPECT_EQ(Lines("ListBox2"), QStringList({"Adressnr", "Strasse"}));
    Click("Button2");   // ">>"
    EXPECT_TRUE(Lines("ListBox1").isEmpty());
    EXPECT_EQ(Lines("ListBox2"), all);
    Click("Button4");   // "<<"
    EXPECT_EQ(Lines("ListBox1"), all);
    EXPECT_TRUE(Lines("ListBox2").isEmpty());

    Click("Button6");   // "Abbrechen"
    EXPECT_TRUE(Gone());
    EXPECT_FALSE(QFile::exists(Dbf()));
}

TEST_F(DBaseExportTest, ExportingChosenFieldsWritesEveryAddressWithTheIndexOnTheFirst) {
    AddAddresses();
    // The order of picking does not matter. The fields are written in sorted order, so
    // Ansprechpartner comes first and carries the index, although Preisgruppe is named first here.
    Export({"Preisgruppe", "Name1", "KtoStand", "Letztebew", "Ansprechpartner"});

    const QJsonObject table = ReadTable(Dbf());
    EXPECT_EQ(table["codepage"].toString(), "cp1252");
    // Each entry holds name, type, length and decimals. Names above ten characters appear in their
    // shortened form.
    EXPECT_EQ(Compact(table["fields"]),
              R"([["ansprech","C",40,0],["ktostand","N",19,2],["letztebew","D",8,0],["name1","C",40,0],["preisgru","C",15,0]])");
    const QJsonArray records = table["records"].toArray();
    ASSERT_EQ(records.size(), 3);
    // Empty numbers and dates come back as null, an empty text as "".
    EXPECT_EQ(Compact(records[0]), R"(["Anna",null,null,"Schulz",""])");
    // The input used a decimal comma and the day first: "-12,5" becomes -12.5 and "03.04.2024"
    // becomes 2024-04-03.
    EXPECT_EQ(Compact(records[1]), R"(["Jürgen Weiß",-12.5,"2024-04-03","Müller","A"])");
    EXPECT_EQ(Compact(records[2]), R"(["Jürgen Weiß",1000,null,"Huber",""])");
    // Index_1 lies on the first chosen field and takes equal values.
    EXPECT_EQ(ReadIndex(Dbf(), Mdx(), "Index_1", "Ansprech", {"Jürgen Weiß", "Anna", "Zoe"}),
              QStringList({"Jürgen Weiß:2 3", "Anna:1", "Zoe:"}));
}

TEST_F(DBaseExportTest, ExportingEveryFieldTakesTheWholeAddress) {
    AddAddresses();
    OpenFromMenu();
    Click("Button2");
    Click("Button5");
    EXPECT_TRUE(Gone());
    const QJsonObject table = ReadTable(Dbf());
    QStringList names;
    for (const QJsonValue& field : table["fields"].toArray()) names.append(field.toArray()[0].toString());
    // These are the 24 fields the window offers; the memo fields are missing from the table as
    // they are from the list.
    EXPECT_EQ(names.size(), 24);
    EXPECT_EQ(names.first(), "adressnr");
    EXPECT_TRUE(names.contains("ansprech"));
    EXPECT_TRUE(names.contains("preisgru"));
    EXPECT_FALSE(names.contains("memo"));
    EXPECT_FALSE(names.contains("objekte"));
    ASSERT_EQ(table["records"].toArray().size(), 3);
    EXPECT_EQ(table["records"].toArray()[1].toArray()[0].toString(), "70001");
    // Without search values the result lists record numbers in index order. The records were
    // already written by Adressnr, so the numbers simply rise.
    EXPECT_EQ(ReadIndex(Dbf(), Mdx(), "Index_1", "Adressnr"), QStringList({"1", "2", "3"}));
}

TEST_F(DBaseExportTest, AnEmptyAddressTableGivesAnEmptyTableWithItsFieldsAndIndex) {
    Export({"Ansprechpartner", "Ort"});
    const QJsonObject table = ReadTable(Dbf());
    EXPECT_EQ(Compact(table["fields"]), R"([["ansprech","C",40,0],["ort","C",40,0]])");
    EXPECT_TRUE(table["records"].toArray().isEmpty());
    // The index file has to exist even though there is no record to put into it.
    EXPECT_TRUE(QFile::exists(Mdx()));
    EXPECT_TRUE(ReadIndex(Dbf(), Mdx(), "Index_1", "Ansprech").isEmpty());
}

TEST_F(DBaseExportTest, ASecondExportReplacesTheFirstCompletely) {
    AddAddresses();
    Export({"Name1", "Ort"});
    Export({"Preisgruppe"});
    const QJsonObject table = ReadTable(Dbf());
    EXPECT_EQ(Compact(table["fields"]), R"([["preisgru","C",15,0]])");
    EXPECT_EQ(table["records"].toArray().size(), 3);
    // Only the address 70001 has a price group, and it is the second record after 10001, hence
    // "A:2".
    EXPECT_EQ(ReadIndex(Dbf(), Mdx(), "Index_1", "Preisgru", {"A"}), QStringList({"A:2"}));
    // The second pattern together with QDir::Hidden also catches names with a leading dot, so
    // leftover working files of that form would fail the check.
    EXPECT_EQ(QDir(world.dataFolder()).entryList({"EXPORT*", ".EXPORT*"}, QDir::Files | QDir::Hidden),
              QStringList({"EXPORT.DBF", "EXPORT.MDX"}));
}

TEST_F(DBaseExportTest, ExportingWithNothingChosenAsksForFieldsAndClosesTheWindow) {
    OpenFromMenu();
    // Announced before the click, because the message appears while the click is still being
    // handled.
    dialogs.Expect("Bitte zuerst Datenfelder auswählen!");
    Click("Button5");
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(Gone());
    EXPECT_FALSE(QFile::exists(Dbf()));
}

TEST_F(DBaseExportTest, TheCloseBoxClosesTheWindow) {
    OpenFromMenu();
    window->SubWindow()->close();
    EXPECT_TRUE(Gone());
}

TEST_F(DBaseExportTest, OpeningAnotherModuleFreesTheWindow) {
    OpenFromMenu();
    Select("ListBox1", {"Ort"});
    Click("Button1");
    frame->AdressenClick(nullptr);
    QApplication::processEvents();
    // Gone() would not fit here: it asks for no child window at all, while the newly opened module
    // now counts as one.
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(frame->MDIChildCount(), 1);
    EXPECT_FALSE(QFile::exists(Dbf()));
}

// Two names that agree in their first 8 characters would give the table one name twice.
TEST_F(DBaseExportTest, AFailedExportShowsTheErrorKeepsTheWindowOpenAndTheOldExportWhole) {
    // Gives the address table a layout in which two names shorten to "Ansprech". It has to happen
    // before the window opens and reads the field list.
    CreateTable(world.dataFolder(), {"ADRESSEN.DB",
                                     {{"Adressnr", FieldType::String, 5, 0},
                                      {"Ansprechpartner", FieldType::String, 40, 0},
                                      {"Ansprechperson", FieldType::String, 40, 0}},
                                     {"Adressnr"},
                                     {}});
    world.AddRecord("ADRESSEN.DB", {{"Adressnr", "70001"}, {"Ansprechpartner", "Weiß"}});
    Export({"Adressnr"});
    const QByteArray oldTable = Bytes(Dbf());
    const QByteArray oldIndex = Bytes(Mdx());
    // Guards the comparison at the end, which would also hold if both reads had returned nothing.
    ASSERT_FALSE(oldTable.isEmpty());

    OpenFromMenu();
    Select("ListBox1", {"Ansprechpartner", "Ansprechperson"});
    Click("Button1");
    dialogs.ExpectError("Der Feldname Ansprech kommt in der dBase-Tabelle zweimal vor.");
    Click("Button5");
    EXPECT_TRUE(dialogs.Done());
    // Gone() runs the pending events before it looks, so a close that was merely queued would show
    // up here.
    EXPECT_FALSE(Gone());
    EXPECT_EQ(Lines("ListBox2"), QStringList({"Ansprechpartner", "Ansprechperson"}));

    // An index that cannot take its place: the table stays as it was too.
    ASSERT_TRUE(QFile::remove(Mdx()));
    // A folder under the name of the index file cannot be replaced by a file, which makes the
    // export fail at the index with EISDIR.
    ASSERT_TRUE(QDir().mkdir(Mdx()));
    // Empties the choice so that only one of the two clashing names is picked next. The export
    // then gets past the name check, and only the blocked index can stop it.
    Click("Button4");
    Select("ListBox1", {"Ansprechpartner"});
    Click("Button1");
    dialogs.ExpectError(QStringLiteral("Keine Datei: %1 (%2)").arg(Mdx(), SystemErrorText(EISDIR)));
    Click("Button5");
    EXPECT_TRUE(dialogs.Done());
    EXPECT_FALSE(Gone());
    EXPECT_EQ(Bytes(Dbf()), oldTable);
    EXPECT_NE(oldIndex, QByteArray());
    // QDir::Files skips the folder named EXPORT.MDX, so the old table is the one entry expected
    // and no working file may remain beside it.
    EXPECT_EQ(QDir(world.dataFolder()).entryList({"EXPORT*", ".EXPORT*"}, QDir::Files | QDir::Hidden),
              QStringList({"EXPORT.DBF"}));
    // Removing works only on an empty folder, so this also shows that nothing was written into it.
    ASSERT_TRUE(QDir().rmdir(Mdx()));
}

} // namespace
