/*
 * Drives the article window as a user would, with keys, mouse clicks and answered dialogs, and
 * checks the controls on screen as well as the records left in ARTIKEL.DB. A test puts its records
 * or files into the test world, calls Open(), and from then on acts on controls found by their
 * object names. An expected dialog has to be registered before the key or click that raises it.
 * SettingsRecord is global state shared with the window, which reads the length settings while
 * handling keys, so a test may change them after Open(). The mode label tells which state the
 * window is in, and that state decides what the same key or button does.
 */
#include "masterdata/artikelstamm.h"

#include "frame/globals.h"
#include "platform/core/files.h"
#include "platform/ui/opendialog.h"
#include "platform/ui/ui.h"
#include "tests/support/keys.h"
#include "tests/support/windowtests.h"
#include "tests/support/world.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListView>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;
using testsupport::PressKey;
using testsupport::TypeInto;
using testsupport::TypeText;

namespace {

class ArticleWindowTest : public testsupport::WindowTest<TArtikelstamm> {
protected:
    // googletest builds a new fixture for each test, so these lengths are set again before every
    // test body. A test that changes SettingsRecord therefore does not affect the next one in this
    // fixture.
    ArticleWindowTest() {
        SettingsRecord.articleNumberLength = "5";
        SettingsRecord.descriptionLength = "40";
    }

    // A few articles, out of key order on purpose: the list follows the key.
    void AddArticles() {
        // The only record with a price. It is given with one decimal, so that the edit has to
        // format it to show "2,50".
        world.AddRecord("ARTIKEL.DB", {{"ARTNR", "12"}, {"BEZ1", "Kabel 3x1,5"}, {"BEZ2", "grau"}, {"VKPREIS", "2,5"}});
        // "kabel" occurs here only in BEZ2, so a search for it finds this article only if the
        // second description line is searched too.
        world.AddRecord("ARTIKEL.DB", {{"ARTNR", "105"}, {"BEZ1", "Schalter"}, {"BEZ2", "mit Netzkabel"}});
        world.AddRecord("ARTIKEL.DB", {{"ARTNR", "31"}, {"BEZ1", "Dübel"}, {"BEZ2", ""}});
        world.AddRecord("ARTIKEL.DB", {{"ARTNR", "50"}, {"BEZ1", "Käse"}, {"BEZ2", ""}});
        // Keys compare as text, not as numbers: "105" < "12" < "31" < "50" < "7". The shortest
        // number therefore comes last, and the tests that address a line by its row rely on this
        // order.
        world.AddRecord("ARTIKEL.DB", {{"ARTNR", "7"}, {"BEZ1", "Lampe"}, {"BEZ2", ""}});
    }

    // Many articles in one transaction, numbered 0001, 0002, ...
    void AddNumberedArticles(int count) {
        testsupport::AddRecordsAtOnce(world, "ARTIKEL.DB", count, [](int i) -> testsupport::FieldValues {
            return {{"ARTNR", QString::number(i).rightJustified(4, '0')}, {"BEZ1", QStringLiteral("Artikel %1").arg(i)}};
        });
    }

    // Captions used by the tests: "Suchen" is key entry, "Listen" an open result list, "Ändern" an
    // existing article being edited, "Einfügen" a new one.
    QString Mode() const { return Find<Label>("Label25")->Caption(); }

    // Opens an existing article as a user does: its number in key entry, then Enter.
    void OpenArticle(const QString& number) {
        // Needs the window in key entry, because the number is read-only while an article is being
        // edited. Tests that open several articles save or abort in between.
        TypeInto(Edit("DBEdit1"), number);
        PressKey(Qt::Key_Return);
    }

    QString Stored(const QString& number, const QString& field) const {
        return testsupport::StoredValue(world, "ARTIKEL.DB", "ARTNR", number, field);
    }

    // Ctrl adds the line to the selection and leaves the other selected lines alone. The row
    // counts from 0 in key order and has to be in view, since the click goes to the centre of its
    // rectangle in the viewport.
    void CtrlClickLine(int row) const {
        QListView* view = List();
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
    }
};

TEST_F(ArticleWindowTest, OpensInKeyEntryWithTheRecordCountAndTheChoiceLists) {
    AddArticles();
    Open();
    EXPECT_EQ(Mode(), "Suchen");
    EXPECT_EQ(Find<Label>("Label7")->Caption(), "5");
    EXPECT_EQ(window->Caption(), "Artikelstamm");
    EXPECT_TRUE(Find<ListBox>("ListBox1")->isHidden());
    // These are the entries when the test writes no ORBEL.INI of its own.
    EXPECT_EQ(Find<DBComboBox>("DBComboBox1")->Items().ToStringList(), QStringList({"19", "7", "0"}));
    // The small b in "DBCombobox4" is part of the object name. Qt compares object names with
    // regard to case, so the spelling has to stay.
    EXPECT_GT(Find<DBComboBox>("DBCombobox4")->Items().Count(), 0);
    EXPECT_EQ(Find<DBComboBox>("DBComboBox5")->Items().Count(), 0);
}

TEST_F(ArticleWindowTest, ChoiceListsTakeOnlyNonEmptyValuesInFileOrder) {
    // Written before Open(), as the lists are checked right after it. "2=" has no value and gives
    // no entry; "b" stands before "a" to show that entries are not sorted by key; there is no
    // [ARTB3], which leaves the third list empty.
    WriteTextFile(platform::ResolveFile(world.dataFolder(), "ORBEL.INI"),
                  {"[ARTB1]", "1=19", "2=", "3=7", "[ARTB2]", "b=Stück", "a=kg"});
    Open();
    EXPECT_EQ(Find<DBComboBox>("DBComboBox1")->Items().ToStringList(), QStringList({"19", "7"}));
    EXPECT_EQ(Find<DBComboBox>("DBComboBox2")->Items().ToStringList(), QStringList({"Stück", "kg"}));
    EXPECT_EQ(Find<DBComboBox>("DBComboBox3")->Items().Count(), 0);
}

// Which control has the focus decides what PgDn searches; the text is upper-cased, not trimmed.
TEST_F(ArticleWindowTest, PageDownSearchesByTheFocusedControl) {
    struct Case {
        const char* name;
        const char* control;
        QString text;
        QStringList numbers;   // the listed numbers, in key order
    };
    // Traced with AddArticles(): "5" is contained in 105 and 50, and "kabel" matches "mit
    // Netzkabel" of 105 and "Kabel 3x1,5" of 12.
    const Case cases[] = {
        {"button lists every article", "Button2", "", {"105", "12", "31", "50", "7"}},
        {"another field lists every article", "DBEdit5", "", {"105", "12", "31", "50", "7"}},
        {"key edit finds the digit anywhere", "DBEdit1", "5", {"105", "50"}},
        {"description searches both lines in any case", "DBEdit2", "kabel", {"105", "12"}},
        {"umlauts fold their case too", "DBEdit2", "KÄSE", {"50"}},
        {"leading blank is kept", "DBEdit2", " 3x", {"12"}},
    };
    AddArticles();
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.text.isEmpty()) {
            TypeInto(window->findChild<QWidget*>(c.control), c.text);
        } else {
            // Sets the focus without a click, because a click on Button2 would start a new article
            // instead of leaving the window in key entry.
            Ctl(c.control)->SetFocus();
        }
        PressKey(Qt::Key_PageDown);
        QStringList numbers;
        // The number is the text before the first blank, whatever the padding behind it.
        for (const QString& line : Lines()) numbers << line.section(' ', 0, 0);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_TRUE(List()->isVisible());
        EXPECT_TRUE(Focused("ListBox1"));
        // Closes the list, so the next case starts from key entry again.
        PressKey(Qt::Key_Escape);
        EXPECT_EQ(Mode(), "Suchen");
    }
}

TEST_F(ArticleWindowTest, LinesPadTheNumberToTheLengthSetting) {
    world.AddRecord("ARTIKEL.DB", {{"ARTNR", "12"}, {"BEZ1", "Kabel"}});
    world.AddRecord("ARTIKEL.DB", {{"ARTNR", "1234567"}, {"BEZ1", "Lang"}});
    struct Case {
        QString setting;
        QStringList lines;
    };
    // The number is filled up to the setting and one more blank follows: with 5, "12" gets three
    // blanks plus one. A longer number is never cut. Zero, empty and negative settings mean no
    // padding. A huge setting is held to 255 characters, hence 2 + 253 and 7 + 248.
    const Case cases[] = {
        {"5", {"12    Kabel", "1234567 Lang"}},
        {"0", {"12 Kabel", "1234567 Lang"}},
        {"", {"12 Kabel", "1234567 Lang"}},
        {"-3", {"12 Kabel", "1234567 Lang"}},
        {"2000000000", {"12" + QString(253, ' ') + " Kabel", "1234567" + QString(248, ' ') + " Lang"}},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        // Changed while the window is open: the setting is read anew for each search, so one
        // window serves all cases.
        SettingsRecord.articleNumberLength = c.setting;
        Ctl("Button2")->SetFocus();
        PressKey(Qt::Key_PageDown);
        EXPECT_EQ(Lines(), c.lines);
        PressKey(Qt::Key_Escape);
    }
}

TEST_F(ArticleWindowTest, ALengthSettingThatIsNoNumberStopsEveryKeyWithTheConversionError) {
    AddArticles();
    Open();
    // Set after Open(), so the error can come only from the key press below. The conversion fails
    // before any search runs, which is why the list stays hidden although there are articles to
    // show.
    SettingsRecord.articleNumberLength = "%";
    dialogs.ExpectError("'%' ist kein gültiger Integerwert");
    Ctl("Button2")->SetFocus();
    PressKey(Qt::Key_PageDown);
    EXPECT_TRUE(List()->isHidden());
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(ArticleWindowTest, ASearchStopsAfter1001LinesInKeyOrder) {
    // Well above the limit of 1001, so the list really is cut off.
    AddNumberedArticles(1500);
    Open();
    Ctl("Button1")->SetFocus();
    PressKey(Qt::Key_PageDown);
    const QStringList lines = Lines();
    // An assertion that ends the test, because first() and last() must not be called on an empty
    // list.
    ASSERT_EQ(lines.size(), 1001);
    // Four digits padded to a length of 5, plus the separating blank, make two blanks.
    EXPECT_EQ(lines.first(), "0001  Artikel 1");
    EXPECT_EQ(lines.last(), "1001  Artikel 1001");
}

TEST_F(ArticleWindowTest, ASearchWithoutHitsSaysSoAndReturnsToKeyEntry) {
    AddArticles();
    Open();
    dialogs.Expect("Keine Einträge gefunden !");
    TypeInto(Edit("DBEdit2"), "nichts");
    PressKey(Qt::Key_PageDown);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(List()->isHidden());
    EXPECT_EQ(Mode(), "Suchen");
}

TEST_F(ArticleWindowTest, TheFieldsFollowTheCurrentLineAndEnterOpensIt) {
    AddArticles();
    Open();
    TypeInto(Edit("DBEdit2"), "kabel");
    PressKey(Qt::Key_PageDown);
    // The edit held the search text "kabel" a moment ago. Opening the list puts its first line,
    // article 105, into the fields and so replaces that text.
    EXPECT_EQ(Edit("DBEdit2")->Text(), "Schalter");
    EXPECT_EQ(Mode(), "Listen");
    PressKey(Qt::Key_Down);
    EXPECT_EQ(Edit("DBEdit2")->Text(), "Kabel 3x1,5");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Mode(), "Ändern");
    EXPECT_TRUE(Focused("DBEdit2"));
    EXPECT_TRUE(List()->isHidden());
    EXPECT_TRUE(Edit("DBEdit1")->ReadOnly());
    EXPECT_EQ(Edit("DBEdit1")->Text(), "12");
    EXPECT_EQ(Edit("DBEdit4")->Text(), "2,50") << "a price shows two decimals";
}

TEST_F(ArticleWindowTest, ADoubleClickOpensTheLine) {
    AddArticles();
    Open();
    Ctl("Button2")->SetFocus();
    PressKey(Qt::Key_PageDown);
    QListView* view = List();
    // Row 2 is article 31, after 105 and 12.
    const QPoint line2 = view->visualRect(view->model()->index(2, 0)).center();
    testsupport::Click(view->viewport(), line2);   // a double click begins with a click
    testsupport::DoubleClick(view->viewport(), line2);
    EXPECT_EQ(Mode(), "Ändern");
    EXPECT_EQ(Edit("DBEdit1")->Text(), "31");
    EXPECT_TRUE(Focused("DBEdit2"));
}

TEST_F(ArticleWindowTest, TheListKeepsTheFocusUntilEscOrALineIsTaken) {
    AddArticles();
    Open();
    Ctl("Button2")->SetFocus();
    PressKey(Qt::Key_PageDown);
    // Neither Tab nor a click into another field may take the focus from the open list. Otherwise
    // the fields, which show the current line, could be entered while the list is still up.
    PressKey(Qt::Key_Tab);
    EXPECT_TRUE(Focused("ListBox1"));
    testsupport::Click(Edit("DBEdit3"));
    EXPECT_TRUE(Focused("ListBox1"));
    EXPECT_TRUE(List()->isVisible());
    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(Focused("DBEdit1"));
    EXPECT_TRUE(List()->isHidden());
    EXPECT_EQ(Mode(), "Suchen");
    EXPECT_FALSE(Edit("DBEdit1")->ReadOnly());
    EXPECT_TRUE(window);   // Esc in the list does not close the window
}

TEST_F(ArticleWindowTest, AnExistingNumberTypedAfterNewOpensThatArticle) {
    AddArticles();
    Open();
    ClickButton("Button2");
    EXPECT_EQ(Mode(), "Einfügen");
    EXPECT_TRUE(Focused("DBEdit1"));
    TypeText("12");
    // After "Neu" the number is looked up first. A hit turns the insert into an edit of the
    // existing article, so no second record with the same key arises and the count stays at 5.
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Mode(), "Ändern");
    EXPECT_TRUE(Edit("DBEdit1")->ReadOnly());
    EXPECT_EQ(Edit("DBEdit2")->Text(), "Kabel 3x1,5");
    EXPECT_EQ(world.RecordCount("ARTIKEL.DB"), 5);
}

TEST_F(ArticleWindowTest, AnUnknownNumberInKeyEntryIsNotFound) {
    AddArticles();
    Open();
    dialogs.Expect("Eintrag nicht gefunden! ");
    // Key entry reports a number it cannot find and stays where it is. The same Enter after "Neu"
    // accepts the number, as the next test shows.
    OpenArticle("99");
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Mode(), "Suchen");
    EXPECT_TRUE(Focused("DBEdit1"));
    EXPECT_EQ(world.RecordCount("ARTIKEL.DB"), 5);
}

TEST_F(ArticleWindowTest, AnUnknownNumberAfterNewStartsANewArticleThatSaveStores) {
    AddArticles();
    Open();
    ClickButton("Button2");
    // Typed without choosing a field, because "Neu" has already put the focus into the number.
    TypeText("99");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Mode(), "Einfügen");
    EXPECT_TRUE(Focused("DBEdit2"));
    TypeText("Neuer Artikel");
    ClickButton("Button1");
    EXPECT_EQ(Mode(), "Suchen");
    EXPECT_TRUE(Focused("DBEdit1"));
    EXPECT_EQ(Stored("99", "BEZ1"), "Neuer Artikel");
}

TEST_F(ArticleWindowTest, SaveStoresTheChangesAndAbortDropsThem) {
    AddArticles();
    Open();
    OpenArticle("12");
    testsupport::Click(Edit("DBEdit3"));
    // The click may leave the cursor anywhere in the text. End makes sure that " neu" is appended
    // to "grau".
    PressKey(Qt::Key_End);
    TypeText(" neu");
    TypeInto(Find<QWidget>("DBMemo1"), "Langer Text");
    ClickButton("Button1");
    EXPECT_EQ(Stored("12", "BEZ2"), "grau neu");
    EXPECT_EQ(Stored("12", "LANGTEXT"), "Langer Text");
    EXPECT_FALSE(Edit("DBEdit1")->ReadOnly());

    // Works in the same window because saving has returned it to key entry with the number
    // editable again.
    OpenArticle("31");
    TypeInto(Edit("DBEdit2"), "X");
    ClickButton("Button3");
    EXPECT_EQ(Mode(), "Suchen");
    EXPECT_EQ(Stored("31", "BEZ1"), "Dübel");
    EXPECT_TRUE(Focused("DBEdit1"));
}

TEST_F(ArticleWindowTest, SaveByItsAcceleratorStoresTheTextStillBeingTyped) {
    AddArticles();
    Open();
    OpenArticle("31");
    PressKey(Qt::Key_End);
    TypeText(" 8 mm");
    // A click on the button could move the focus and thereby hand over the typed text. The
    // accelerator does not, so saving itself has to take over what the edit still holds.
    PressKey(Qt::Key_P, Qt::AltModifier);   // the focus stays in the description
    EXPECT_EQ(Mode(), "Suchen");
    EXPECT_EQ(Stored("31", "BEZ1"), "Dübel 8 mm");
}

TEST_F(ArticleWindowTest, TheModeLabelFollowsARecordsLife) {
    AddArticles();
    Open();
    // Expected course: open 7, save with Button1, new with Button2, abort with Button3, list with
    // PgDn, back with Esc. Everything but the steps into a record or the list ends in "Suchen".
    QStringList modes{Mode()};
    OpenArticle("7");
    modes << Mode();
    ClickButton("Button1");
    modes << Mode();
    ClickButton("Button2");
    modes << Mode();
    ClickButton("Button3");
    modes << Mode();
    Ctl("Button2")->SetFocus();
    PressKey(Qt::Key_PageDown);
    modes << Mode();
    PressKey(Qt::Key_Escape);
    modes << Mode();
    EXPECT_EQ(modes, QStringList({"Suchen", "Ändern", "Suchen", "Einfügen", "Suchen", "Listen", "Suchen"}));
}

TEST_F(ArticleWindowTest, DeleteAsksOnlyWhileARecordIsEdited) {
    AddArticles();
    Open();
    ClickButton("Button5");              // key entry: nothing, no question
    ClickButton("Button2");
    ClickButton("Button5");              // insert with the list hidden: nothing
    ClickButton("Button3");
    OpenArticle("31");
    // Answering No leaves both the record and the edit mode untouched, so the same button can ask
    // again below.
    dialogs.Expect("Eintrag löschen ?", mrNo);
    ClickButton("Button5");
    EXPECT_EQ(world.RecordCount("ARTIKEL.DB"), 5);
    EXPECT_EQ(Mode(), "Ändern");
    dialogs.Expect("Eintrag löschen ?", mrYes);
    ClickButton("Button5");
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Stored("31", "BEZ1"), "<none>");
    EXPECT_EQ(world.RecordCount("ARTIKEL.DB"), 4);
    EXPECT_EQ(Mode(), "Suchen");
    // The count in the label has to be refreshed after the deletion, not just read when the window
    // opens.
    EXPECT_EQ(Find<Label>("Label7")->Caption(), "4");
    EXPECT_TRUE(Focused("DBEdit1"));
}

TEST_F(ArticleWindowTest, SelectedLinesAreDeletedAfterOneQuestion) {
    AddArticles();
    Open();
    Ctl("Button2")->SetFocus();
    PressKey(Qt::Key_PageDown);          // 105, 12, 31, 50, 7; line 0 selected
    CtrlClickLine(2);
    CtrlClickLine(4);
    // Stops before anything is deleted if the selection is not the intended one.
    ASSERT_EQ(List()->SelCount(), 3);
    dialogs.Expect("Alle selektierten Einträge löschen ?", mrYes);
    ClickButton("Button5");
    EXPECT_TRUE(dialogs.Done());
    QStringList left;
    for (const auto& record : world.Records("ARTIKEL.DB")) left << record.value("ARTNR");
    EXPECT_EQ(left, QStringList({"12", "50"}));
    EXPECT_EQ(Mode(), "Suchen");
}

TEST_F(ArticleWindowTest, LengthLimitsComeFromTheSettingsBeforeEveryKey) {
    Open();
    // The limits are changed after Open() to show that they are not fixed when the window is
    // created.
    SettingsRecord.articleNumberLength = "3";
    SettingsRecord.descriptionLength = "4";
    TypeInto(Edit("DBEdit2"), "abcdefg");
    EXPECT_EQ(Edit("DBEdit2")->Text(), "abcd");
    // Zero means no limit: the 4 letters kept so far and the 12 typed now are all there, 16 in
    // total.
    SettingsRecord.descriptionLength = "0";
    TypeText("efghijklmnop");
    EXPECT_EQ(Edit("DBEdit2")->Text(), "abcdefghijklmnop");
    TypeInto(Edit("DBEdit1"), "123456");
    EXPECT_EQ(Edit("DBEdit1")->Text(), "123");
}

TEST_F(ArticleWindowTest, EnterMovesOnAndTheFocusedFieldIsPainted) {
    Open();
    const QColor focus(FocusColor);
    Edit("DBEdit2")->SetFocus();
    EXPECT_EQ(Edit("DBEdit2")->palette().color(QPalette::Base), focus);
    // Enter acts like a move to the next field. The colour has to go with the focus: the old field
    // gets its normal background back and the new one is painted.
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(Focused("DBComboBox1"));
    EXPECT_NE(Edit("DBEdit2")->palette().color(QPalette::Base), focus);
    EXPECT_EQ(Find<QWidget>("DBComboBox1")->palette().color(QPalette::Base), focus);
}

TEST_F(ArticleWindowTest, SupplierNumberAndKindTakePartInNoRule) {
    AddArticles();
    Open();
    const QColor focus(FocusColor);
    // These two controls are left out of the window's key and colour handling. Articles exist, and
    // PgDn on a field such as DBEdit5 would list them all, so a hidden list here means that the
    // key was ignored.
    for (const char* name : {"DBEdit14", "DBCombobox4"}) {
        SCOPED_TRACE(name);
        Ctl(name)->SetFocus();
        EXPECT_NE(Find<QWidget>(name)->palette().color(QPalette::Base), focus);
        PressKey(Qt::Key_PageDown);
        EXPECT_TRUE(List()->isHidden());
        PressKey(Qt::Key_Return);
        EXPECT_TRUE(Focused(name));
    }
}

TEST_F(ArticleWindowTest, EscClosesTheWindowWithoutSaving) {
    AddArticles();
    Open();
    OpenArticle("12");
    TypeInto(Edit("DBEdit2"), "X");
    PressKey(Qt::Key_Escape);
    QApplication::processEvents();
    // A closed window is only marked for deletion. Outside a running event loop, processEvents()
    // does not carry out deferred deletes, so they are sent explicitly; after that the guarded
    // pointer is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_EQ(Stored("12", "BEZ1"), "Kabel 3x1,5");
}

TEST_F(ArticleWindowTest, EscWithATypedKeyClosesWithoutLookingItUp) {
    AddArticles();
    Open();
    // No article has this number, so a lookup on leaving the field would bring up the message.
    TypeInto(Edit("DBEdit1"), "99");
    PressKey(Qt::Key_Escape);             // no "Eintrag nicht gefunden! " on the way out
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

TEST_F(ArticleWindowTest, AMissingArticleTableIsReportedAndNothingBreaksAfterwards) {
    // Removed before Open(), so the window meets the missing table from its very first access.
    ASSERT_TRUE(QFile::remove(ResolveFile(world.dataFolder(), "ARTIKEL.DB")));
    QStringList unexpected;
    DialogScript script([&](const QString& message) { unexpected << message; });
    Open();
    Ctl("Button2")->SetFocus();
    PressKey(Qt::Key_PageDown);
    ClickButton("Button2");
    ClickButton("Button1");
    int errors = 0;
    // The comparison counts as 1 or 0, so other kinds of dialog are not added. The four errors are
    // the total for opening, listing, "Neu" and saving.
    for (const PromptRecord& shown : script.Shown()) errors += shown.kind == PromptKind::Error;
    EXPECT_EQ(errors, 4) << script.ShownTexts().join(" | ").toStdString();
    EXPECT_TRUE(window);
    // The failed accesses must not create an empty table in place of the missing one.
    EXPECT_FALSE(QFile::exists(world.dataFolder() + "ARTIKEL.DB"));
}

TEST_F(ArticleWindowTest, ClosingTheWindowFreesIt) {
    Open();
    window->Close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

TEST_F(ArticleWindowTest, F2PrintsTheWindowsImage) {
    Form* printed = nullptr;
    // Catches the print request and notes which form was to be printed.
    SetFormPrintHandler([&](Form& form) { printed = &form; });
    Open();
    Edit("DBEdit2")->SetFocus();
    PressKey(Qt::Key_F2);
    // The handler refers to a local variable of this test, so it has to be removed before the test
    // ends.
    SetFormPrintHandler({});
    EXPECT_EQ(printed, window.data());
}

// A small picture file; returns its path.
QString MakePicture(const QString& folder, const QString& name) {
    QDir().mkpath(folder);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = folder + "/" + name;
    // EXPECT and not ASSERT, since googletest's ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
}

TEST_F(ArticleWindowTest, ThePictureFollowsTheOpenedArticle) {
    MakePicture(world.pictureFolder(), "kabel.bmp");
    // BILDNAME holds a bare file name, which is looked for in the picture folder. The three
    // articles cover a picture that exists, a name without a file, and no name at all.
    world.AddRecord("ARTIKEL.DB", {{"ARTNR", "1"}, {"BEZ1", "mit Bild"}, {"BILDNAME", "kabel.bmp"}});
    world.AddRecord("ARTIKEL.DB", {{"ARTNR", "2"}, {"BEZ1", "Bild fehlt"}, {"BILDNAME", "fehlt.bmp"}});
    world.AddRecord("ARTIKEL.DB", {{"ARTNR", "3"}, {"BEZ1", "ohne Bild"}});
    Open();
    auto* bild = Find<Image>("Bild");
    OpenArticle("1");
    EXPECT_TRUE(bild->isVisible());
    ClickButton("Button1");
    OpenArticle("2");
    EXPECT_FALSE(bild->isVisible());
    ClickButton("Button1");
    Ctl("Button2")->SetFocus();
    PressKey(Qt::Key_PageDown);          // line 0 is article 1
    EXPECT_TRUE(bild->isVisible());
    // Goes to the last line, article 3. The picture of article 1 must not stay on screen for an
    // article that has none.
    PressKey(Qt::Key_End);
    EXPECT_FALSE(bild->isVisible());
}

// "Bild &auswählen" copies a picture from elsewhere into the picture folder on Yes, uses it where
// it lies on No, and takes one from the picture folder without asking.
TEST_F(ArticleWindowTest, ChoosingAPictureCopiesItIntoThePictureFolderOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool outside;
        TModalResult answer;      // mrNone: no question
        bool copied;
    };
    const Case cases[] = {
        {"outside, Yes", true, mrYes, true},
        {"outside, No", true, mrNo, false},
        {"in the picture folder", false, mrNone, false},
    };
    world.AddRecord("ARTIKEL.DB", {{"ARTNR", "12"}, {"BEZ1", "Kabel"}});
    Open();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own name, bild1 to bild3, so a copy made by an earlier case cannot
        // satisfy the check of a later one.
        const QString file = QStringLiteral("bild%1.bmp").arg(++n);
        const QString chosen = MakePicture(c.outside ? world.programFolder() + "Fotos" : world.pictureFolder(), file);
        OpenArticle("12");
        // Stands in for the user in the file dialog by entering the chosen path. The lambda holds
        // references to local variables, so the click has to happen within this pass of the loop.
        dialogs.ExpectDialog("OpenDialog1", [&](QObject* subject) {
            qobject_cast<OpenDialog*>(subject)->SetFileName(chosen);
            return true;
        });
        if (c.answer != mrNone) dialogs.Expect("Bild in Bildverzeichnis kopieren?", c.answer);
        ClickButton("Button7");
        EXPECT_TRUE(dialogs.Done());
        // The name is already in the table although the article has not been saved: the mode is
        // still "Ändern", and Button3 below aborts the edit. The folder is not stored, even for a
        // picture left outside.
        EXPECT_EQ(Stored("12", "BILDNAME"), file);
        // Outside with Yes the copy is there, outside with No it is not, and in the last case the
        // chosen file itself already lies in the folder.
        EXPECT_EQ(QFile::exists(world.pictureFolder() + "/" + file), c.copied || !c.outside);
        // The picture is copied, not moved, so the source remains in all cases.
        EXPECT_TRUE(QFile::exists(chosen));
        EXPECT_TRUE(Find<Image>("Bild")->isVisible());
        EXPECT_EQ(Mode(), "Ändern");
        ClickButton("Button3");
    }
}

TEST_F(ArticleWindowTest, AnUnknownNumberKeepsTheFocusOnThePaintedKeyEdit) {
    AddArticles();
    Open();
    const QColor focus(FocusColor);
    dialogs.Expect("Eintrag nicht gefunden! ");
    OpenArticle("99");
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(Focused("DBEdit1"));
    // Enter normally moves the focus on and repaints. A failed lookup has to leave focus and
    // colour together on the number, with no other field painted.
    EXPECT_EQ(Edit("DBEdit1")->palette().color(QPalette::Base), focus);
    EXPECT_NE(Edit("DBEdit2")->palette().color(QPalette::Base), focus);
}

// "&Neu" and "S&peichern" without a number store nothing; the article stays in the window.
TEST_F(ArticleWindowTest, ANewArticleWithoutNumberIsRefusedAndKept) {
    AddArticles();
    Open();
    ClickButton("Button2");
    TypeInto(Edit("DBEdit2"), "Ohne Nummer");
    dialogs.ExpectError("Ohne Nummer kann der Eintrag nicht gespeichert werden!");
    ClickButton("Button1");
    EXPECT_TRUE(dialogs.Done()) << dialogs.Remaining().join("; ").toStdString();
    EXPECT_EQ(Mode(), "Einfügen");
    EXPECT_EQ(Edit("DBEdit2")->Text(), "Ohne Nummer");
    // The refusal sends the focus to the missing number, so the text typed next lands there.
    EXPECT_TRUE(Focused("DBEdit1"));
    EXPECT_EQ(world.RecordCount("ARTIKEL.DB"), 5);
    TypeText("77");
    // Saves while the number is still being typed. It has to store both the fresh number and the
    // description kept from before the refusal.
    PressKey(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(testsupport::StoredValue(world, "ARTIKEL.DB", "ARTNR", "77", "BEZ1"), "Ohne Nummer");
    EXPECT_EQ(Mode(), "Suchen");
}

} // namespace
