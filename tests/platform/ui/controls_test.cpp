/*
 * Drives the basic controls of the platform layer with simulated keys, clicks and calls from code,
 * then checks the resulting text, selection, handler calls and painted pixels. The fixture builds
 * a fresh form before each test; a test creates its controls on that form, sets them up and, where
 * it needs focus, input or layout, calls Activate first. Handlers are lambdas that count or
 * record, so a test can tell a change made by code from one made by the user. Tables with umlauts
 * go through QString::fromUtf8 so that the comparison is made on characters, not bytes.
 */
#include "tests/platform/ui/uitest.h"

#include <QFontInfo>
#include <QRadioButton>
#include <QScrollBar>

using namespace platform;
using testsupport::PressKey;
using testsupport::TypeText;

namespace {

class ControlTest : public uitest::WindowTest {
protected:
    // The base class sets up first, then the form is built but not shown, so a test can prepare
    // its controls before the window appears.
    void SetUp() override {
        WindowTest::SetUp();
        form = std::make_unique<Form>();
        form->SetClientSize(400, 300);
    }
    // The assertion leaves just this helper when it fails: the test is marked as failed, but its
    // body goes on.
    void Activate() { ASSERT_TRUE(testsupport::ShowAndActivate(form.get())); }
    std::unique_ptr<Form> form;
};

TEST_F(ControlTest, MaskedEditTextHasTheMasksFullLengthWithBlanks) {
    // The text column shows the rule: a mask fixes the length and unfilled places read as blanks.
    // "99999" has five places, so "12" gives "12" and three blanks. In "9>aa<999" the marks > and
    // < take no place; they switch upper case on and off, which leaves six places and turns
    // "1ab234" into "1AB234".
    struct Case { const char* mask; const char* typed; const char* text; };
    const Case cases[] = {
        {"99999", "", "     "},
        {"99999", "12", "12   "},
        {"99999", "1a2", "12   "},            // letters do not fit a digit place
        {"999999", "1234567", "123456"},      // no seventh place
        {"9>aa<999", "", "      "},
        {"9>aa<999", "1ab234", "1AB234"},
        {"9>aa<", "7xy", "7XY"},
        {"9>aa<", "7ü", "7Ü "},
    };
    auto* edit = new Edit(form.get());
    edit->SetBounds(8, 8, 120, 24);
    Activate();
    for (const Case& c : cases) {
        // The old mask goes before the text is cleared, and the new one is set on an empty edit.
        // In another order the text of the previous case could be fitted into the next mask.
        edit->SetEditMask(QString());
        edit->SetText(QString());
        edit->SetEditMask(c.mask);
        edit->SetFocus();
        // With everything selected the typing starts at the first place, wherever the previous
        // case left the caret.
        edit->SelectAll();
        TypeText(QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->Text(), QString::fromUtf8(c.text)) << c.mask << " typed " << c.typed;
    }
}

TEST_F(ControlTest, EditMaskCanChangeWhileEditing) {
    auto* edit = new Edit(form.get());
    edit->SetEditMask("9>aa<");
    Activate();
    edit->SetFocus();
    TypeText("7xy");
    // The wider mask keeps "7XY" and adds three blank places for the digits.
    edit->SetEditMask("9>aa<999");
    EXPECT_EQ(edit->Text(), "7XY   ");
    TypeText("001");   // the caret stays where the typing was
    EXPECT_EQ(edit->Text(), "7XY001");
    // Narrowing the mask cuts the text to the places that remain, so "7XY001" becomes "7XY" again.
    edit->SetEditMask("9>aa<");
    EXPECT_EQ(edit->Text(), "7XY");
}

TEST_F(ControlTest, AClickIntoAMaskedEditPutsTheCaretNoFurtherThanItsText) {
    // atRightEnd chooses where the click lands: three pixels from the right edge, or two pixels
    // from the left. Behind the filled places the caret is pulled back to the first free one, so
    // "12" clicked at the end and typed "3" gives "123" and two blanks. A click at the left of
    // "12345" stays there and "9" replaces the first digit.
    struct Case { const char* mask; const char* text; bool atRightEnd; const char* typed; const char* result; };
    const Case cases[] = {
        {"99999", "", true, "123", "123  "},
        {"999999", "", true, "4711", "4711  "},
        {"99999", "12", true, "3", "123  "},
        {"9>aa<999", "", true, "1ab2", "1AB2  "},
        {"99.99", "", true, "1234", "12.34"},            // a literal place is no filled place
        {"99999", "12345", false, "9", "92345"},          // a click into the text stays where it is
    };
    auto* other = new Edit(form.get());
    other->SetBounds(8, 40, 120, 24);
    auto* edit = new Edit(form.get());
    edit->SetBounds(8, 8, 120, 24);
    Activate();
    for (const Case& c : cases) {
        // The focus is moved away in each round so that the click itself brings it into the masked
        // edit. From the second case on the edit would otherwise already have it.
        other->SetFocus();
        edit->SetEditMask(QString());
        edit->SetText(c.text);
        edit->SetEditMask(c.mask);
        const QPoint at(c.atRightEnd ? edit->width() - 3 : 2, edit->height() / 2);
        testsupport::Click(edit, at);
        ASSERT_EQ(testsupport::Focused(), edit);
        TypeText(c.typed);
        EXPECT_EQ(edit->Text(), c.result) << c.mask << " holding '" << c.text << "' typed " << c.typed;
        // A second click at the end, once typed into, lands after what was typed.
        testsupport::Click(edit, QPoint(edit->width() - 3, edit->height() / 2));
        // Trimming removes the blank places: for "123" with two blanks the caret may stand at 3 at
        // most, although the text is five characters long.
        EXPECT_LE(edit->SelStart(), static_cast<int>(QString(c.result).trimmed().size())) << c.mask;
    }
}

TEST_F(ControlTest, EditLimitsCaseAndReadOnlyApplyToTyping) {
    auto* edit = new Edit(form.get());
    Activate();
    edit->SetFocus();
    edit->SetMaxLength(5);
    TypeText("1234567");
    EXPECT_EQ(edit->Text(), "12345");
    // A maximum length of 0 means no limit. The 34 characters typed next join the five already
    // there, which makes 39.
    edit->SetMaxLength(0);
    TypeText("6789012345678901234567890123456789");
    EXPECT_EQ(edit->Text().size(), 39);

    edit->SetText("");
    edit->SetCharCase(CharCase::UpperCase);
    // The sharp s has no single capital letter in the usual conversion, so it stays as it is and
    // the text keeps its five characters.
    TypeText("grüße");
    EXPECT_EQ(edit->Text(), "GRÜßE");
    EXPECT_TRUE(edit->Modified());
    // Text set by code clears Modified, which typing had set. The upper-case rule applies to it as
    // well, which is why the last check reads "X".
    edit->SetText("x");
    EXPECT_FALSE(edit->Modified());

    edit->SetReadOnly(true);
    TypeText("abc");
    EXPECT_EQ(edit->Text(), "X");
}

TEST_F(ControlTest, PasswordCharHidesTheTextButNotItsValue) {
    auto* edit = new Edit(form.get());
    edit->SetPasswordChar('*');
    Activate();
    edit->SetFocus();
    TypeText("geheim");
    EXPECT_EQ(edit->Text(), "geheim");
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    // A null character switches the hiding off; the value was readable through Text() all along.
    edit->SetPasswordChar(QChar());
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
}

TEST_F(ControlTest, SortedListBoxAddReturnsTheIndexALineGot) {
    auto* list = new ListBox(form.get());
    list->SetSorted(true);
    // Add returns the place the new line got in the sorted order, not the end of the list. "adler"
    // goes in front of "Müller" and gets 0, "Zander" follows both with 2, "Bauer" falls between
    // with 1.
    EXPECT_EQ(list->Items().Add("Müller"), 0);
    EXPECT_EQ(list->Items().Add("adler"), 0);
    EXPECT_EQ(list->Items().Add("Zander"), 2);
    EXPECT_EQ(list->Items().Add("Bauer"), 1);
    // Sorting ignores case, otherwise "adler" would come after the capitals. IndexOf ignores it
    // too.
    EXPECT_EQ(list->Items().ToStringList(), QStringList({"adler", "Bauer", "Müller", "Zander"}));
    EXPECT_EQ(list->Items().IndexOf("BAUER"), 1);
    list->Items().AddStrings({"Cäsar", "Anton"});
    EXPECT_EQ(list->Items().ToStringList(), QStringList({"adler", "Anton", "Bauer", "Cäsar", "Müller", "Zander"}));
}

TEST_F(ControlTest, ListBoxSelectionAndCurrentLine) {
    auto* list = new ListBox(form.get());
    list->SetBounds(8, 8, 200, 150);
    list->SetMultiSelect(true);
    list->Items().Assign({"a", "b", "c", "d"});
    QList<int> current;
    int clicks = 0;
    // The two handlers separate two events: OnCurrentLine reports moves of the current line by
    // code as well, OnClick here answers the key but not the calls from code.
    list->OnCurrentLine = [&](QObject*, int index) { current.append(index); };
    list->OnClick = [&](QObject*) { ++clicks; };
    EXPECT_EQ(list->ItemIndex(), -1);

    list->SetItemIndex(0);
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(list->SelCount(), 0);   // in a multiple-selection list the caret moves alone
    list->SetSelected(0, true);
    list->SetSelected(2, true);
    EXPECT_TRUE(list->Selected(0));
    EXPECT_FALSE(list->Selected(1));
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_EQ(clicks, 0);

    Activate();
    list->SetFocus();
    PressKey(Qt::Key_Down);
    EXPECT_EQ(list->ItemIndex(), 1);
    // The 0 comes from SetItemIndex and the 1 from the Down key; the SetSelected calls between
    // them reported nothing.
    EXPECT_EQ(current, QList<int>({0, 1}));
    EXPECT_EQ(clicks, 1);
    list->Clear();
    EXPECT_EQ(list->ItemIndex(), -1);
    // Emptying the list is also reported as a move, to -1, so a listener can drop what it shows
    // for the old line.
    EXPECT_EQ(current.last(), -1);
}

TEST_F(ControlTest, DoubleClickOnAListLineReachesItsHandlerOnThatLine) {
    auto* list = new ListBox(form.get());
    list->SetBounds(8, 8, 200, 150);
    list->SetItemHeight(16);
    list->Items().Assign({"a", "b", "c"});
    QList<int> taken;
    // Reading ItemIndex inside the handler proves that the current line is already set when
    // OnDblClick runs.
    list->OnDblClick = [&](QObject*) { taken.append(list->ItemIndex()); };
    Activate();
    // visualRect answers in coordinates of the viewport, while the click is addressed to the list
    // itself, hence the mapping.
    const QPoint line2 = list->viewport()->mapTo(list, list->visualRect(list->model()->index(2, 0)).center());
    testsupport::Click(list, line2);
    testsupport::DoubleClick(list, line2);
    EXPECT_EQ(taken, QList<int>({2}));
}

// A handler that lists other lines leaves them without a current line: the double click is spent,
// it does not land as a fresh press on the new line under the mouse.
TEST_F(ControlTest, LinesReplacedByTheDoubleClickHandlerStayUnselected) {
    for (const bool multiSelect : {false, true}) {
        SCOPED_TRACE(multiSelect ? "multiple selection" : "single selection");
        auto* list = new ListBox(form.get());
        list->SetBounds(8, 8, 200, 150);
        list->SetItemHeight(16);
        list->SetMultiSelect(multiSelect);
        list->Items().Assign({"Huber", "Maier", "Schulz"});
        QList<int> current;
        int clicks = 0;
        bool replaced = false;
        list->OnDblClick = [&](QObject*) {
            list->Items().Assign({"1AB001 Haus", "1AB002 Hof", "1AB003 Garage"});
            replaced = true;
        };
        list->OnCurrentLine = [&](QObject*, int index) {
            if (replaced) current.append(index);
        };
        list->OnClick = [&](QObject*) {
            if (replaced) ++clicks;
        };
        Activate();
        const QPoint line0 = list->viewport()->mapTo(list, list->visualRect(list->model()->index(0, 0)).center());
        testsupport::Click(list, line0);
        ASSERT_EQ(list->ItemIndex(), 0);
        testsupport::DoubleClick(list, line0);
        ASSERT_TRUE(replaced);
        EXPECT_EQ(list->Items()[0], "1AB001 Haus");
        EXPECT_EQ(list->ItemIndex(), -1);
        EXPECT_EQ(list->SelCount(), 0);
        // Reports of -1 are allowed here; a report of any real line would mean that the double
        // click had selected one of the new lines.
        EXPECT_TRUE(std::none_of(current.begin(), current.end(), [](int i) { return i >= 0; })) << current.size();
        EXPECT_EQ(clicks, 0);
        // The next click is an ordinary one again.
        testsupport::Click(list, line0);
        EXPECT_EQ(list->ItemIndex(), 0);
        EXPECT_TRUE(list->Selected(0));
        // Each round needs its own list at the same place, and the handlers refer to variables of
        // this round, so the list must go before the round ends.
        delete list;
    }
}

TEST_F(ControlTest, SingleSelectionListSelectsItsCurrentLine) {
    auto* list = new ListBox(form.get());
    list->Items().Assign({"a", "b", "c"});
    // Unlike in a multiple-selection list, setting the current line selects it here, and -1 takes
    // the selection away.
    list->SetItemIndex(2);
    EXPECT_TRUE(list->Selected(2));
    EXPECT_EQ(list->SelCount(), 1);
    list->SetItemIndex(-1);
    EXPECT_EQ(list->SelCount(), 0);
}

TEST_F(ControlTest, ListBoxTakesAHundredThousandLinesAtOnce) {
    auto* list = new ListBox(form.get());
    list->SetBounds(8, 8, 200, 150);
    list->SetItemHeight(15);
    Activate();
    QStringList lines;
    // The number is padded with zeros to six digits, so the last line reads "099999 Zeile".
    for (int i = 0; i < 100000; ++i) lines.append(QStringLiteral("%1 Zeile").arg(i, 6, 10, QLatin1Char('0')));
    int repaints = 0;
    // This counts reports of the current line. Filling the list must cause none, so the single one
    // expected at the end belongs to SetItemIndex.
    list->OnCurrentLine = [&](QObject*, int) { ++repaints; };
    list->Items().Assign(lines);
    EXPECT_EQ(list->Items().Count(), 100000);
    EXPECT_EQ(list->Items()[99999], "099999 Zeile");
    // Pending events are handled first so that the layout is done and the scroll bar has its
    // range.
    QCoreApplication::processEvents();
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
    list->SetItemIndex(99999);
    EXPECT_EQ(list->ItemIndex(), 99999);
    EXPECT_EQ(repaints, 1);
}

TEST_F(ControlTest, IntegralHeightShowsWholeLinesOnly) {
    auto* list = new ListBox(form.get());
    list->SetItemHeight(15);
    list->SetBounds(8, 8, 145, 122);
    // The height is rounded down, never up: within 122 pixels at most eight lines of 15 fit, which
    // is 120.
    list->SetIntegralHeight(true);
    EXPECT_LE(list->height(), 122);
    Activate();
    EXPECT_EQ(list->viewport()->height() % 15, 0);
    // Needed beside the remainder check, because a height of 0 would pass that one too.
    EXPECT_GT(list->viewport()->height(), 0);
}

TEST_F(ControlTest, RadioGroupClicksAlsoWhenItsItemIsSetByCode) {
    auto* group = new RadioGroup(form.get());
    group->SetName("RadioGroup1");
    group->SetCaption("&Ausdruckart");
    group->SetBounds(8, 8, 129, 57);
    group->Items().Assign({"mit Briefkopf", "ohneBriefkopf"});
    QList<int> clicks;
    group->OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, group);
        clicks.append(group->ItemIndex());
    };
    EXPECT_EQ(group->ItemIndex(), -1);
    group->SetItemIndex(1);
    // Setting the same item again is no change and fires no click, so the list holds one entry,
    // not two.
    group->SetItemIndex(1);
    EXPECT_EQ(clicks, QList<int>({1}));
    Activate();
    testsupport::Click(group->ItemButton(0));
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_EQ(clicks, QList<int>({1, 0}));
    // Its buttons lie inside it, one under the other.
    EXPECT_LT(group->ItemButton(0)->y(), group->ItemButton(1)->y());
    EXPECT_TRUE(group->rect().contains(group->ItemButton(1)->geometry()));
}

TEST_F(ControlTest, CheckBoxAndRadioButtonClickWhenSetByCode) {
    auto* check = new CheckBox(form.get());
    auto* radio1 = new RadioButton(form.get());
    auto* radio2 = new RadioButton(form.get());
    int checkClicks = 0, radioClicks = 0;
    check->OnClick = [&](QObject*) { ++checkClicks; };
    radio2->OnClick = [&](QObject*) { ++radioClicks; };
    check->SetChecked(true);
    // The repeated call changes nothing and therefore does not click again.
    check->SetChecked(true);
    radio1->SetChecked(true);
    // Both radio buttons sit on the same form and exclude each other, so checking the second one
    // unchecks the first.
    radio2->SetChecked(true);
    EXPECT_EQ(checkClicks, 1);
    EXPECT_EQ(radioClicks, 1);
    EXPECT_FALSE(radio1->Checked());
}

TEST_F(ControlTest, ComboBoxTakesFreeTextAndChoices) {
    auto* combo = new ComboBox(form.get());
    combo->SetBounds(8, 8, 120, 24);
    combo->Items().AddStrings({"19", "7"});
    Activate();
    combo->SetFocus();
    TypeText("16");
    EXPECT_EQ(combo->Text(), "16");
    EXPECT_TRUE(combo->Modified());
    EXPECT_EQ(combo->Items().Count(), 2);   // typed text is no new choice
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), "7");
    // A new choice must leave the shown text alone.
    combo->Items().Add("0");
    EXPECT_EQ(combo->Text(), "7");
}

TEST_F(ControlTest, SpinEditSpinsWithinItsRangeButRefusesTyping) {
    auto* spin = new SpinEdit(form.get());
    spin->SetMinValue(0);
    spin->SetMaxValue(72);
    spin->SetIncrement(4);
    spin->SetValue(24);
    // This locks the typing only. The Up key still adds the increment, 24 + 4 = 28, while the
    // typed "5" is refused.
    spin->SetEditorEnabled(false);
    int changes = 0;
    spin->OnChange = [&](QObject*) { ++changes; };
    Activate();
    spin->SetFocus();
    PressKey(Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 28);
    TypeText("5");
    EXPECT_EQ(spin->Value(), 28);
    // A value beyond the range is cut to the maximum of 72. That is the second change counted; the
    // first was the key, and the starting value was set before the handler was attached.
    spin->SetValue(100);
    EXPECT_EQ(spin->Value(), 72);
    EXPECT_EQ(changes, 2);
}

TEST_F(ControlTest, MemoLinesAndModified) {
    auto* memo = new Memo(form.get());
    EXPECT_EQ(memo->Lines().Count(), 0);
    memo->Lines().Add("A-100");
    memo->Lines().Add("B-200");
    EXPECT_EQ(memo->Lines().Count(), 2);
    // Lines are joined by CR LF with none after the last line, and an empty memo counts no line at
    // all.
    EXPECT_EQ(memo->Text(), "A-100\r\nB-200");
    EXPECT_TRUE(memo->Modified());
    memo->Lines().Delete(0);
    EXPECT_EQ(memo->Lines().ToStringList(), QStringList({"B-200"}));
    // Assign replaces the whole content and clears Modified, whereas Add on single lines sets it.
    memo->Lines().Assign({"x", "y"});
    EXPECT_FALSE(memo->Modified());
    memo->Clear();
    EXPECT_EQ(memo->Lines().Count(), 0);
}

TEST_F(ControlTest, LabelShowsItsCaptionWithoutTheAcceleratorMark) {
    auto* label = new Label(form.get());
    label->SetCaption("&Länge Artikelnummer");
    EXPECT_EQ(label->text(), "Länge Artikelnummer");
    // The caption keeps the mark as it was given; just the displayed text drops it.
    EXPECT_EQ(label->Caption(), "&Länge Artikelnummer");
    label->SetColor(clAqua);
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 255, 255));
}

TEST_F(ControlTest, PanelDrawsItsBevelsAndCaption) {
    auto* panel = new Panel(form.get());
    panel->SetBounds(0, 0, 120, 40);
    panel->SetColor(clWhite);
    panel->SetFontColor(clRed);
    panel->SetFont(MakeFont("Arial", 20, fsBold));
    panel->SetCaption("KANTOREX");
    const QPalette palette = panel->palette();
    QImage image = panel->grab().toImage();
    // A raised bevel is light at the top left and dark at the bottom right. The pixels tested are
    // the outermost corners of the 120 by 40 panel, and (3, 3) lies inside the bevel on the
    // background.
    EXPECT_EQ(image.pixel(0, 0), palette.color(QPalette::Light).rgb());
    EXPECT_EQ(image.pixel(119, 39), palette.color(QPalette::Dark).rgb());
    EXPECT_EQ(image.pixel(3, 3), QColor(Qt::white).rgb());
    // Counts pixels that are strongly red and hardly green. White fails the green test, and the
    // tolerance lets smoothed letter edges count.
    int red = 0;
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 40; ++y) red += image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 80;
    EXPECT_GT(red, 20) << "the caption in the font colour";
    // Lowering the bevel swaps the colours, so the same corner turns dark.
    panel->SetBevelOuter(BevelCut::Lowered);
    image = panel->grab().toImage();
    EXPECT_EQ(image.pixel(0, 0), palette.color(QPalette::Dark).rgb());
}

TEST_F(ControlTest, AnAutoSizeLabelFitsItsCaptionInTheScaledFont) {
    form->SetFont(MakeFont("Times New Roman", 12, fsBold));
    auto* label = new Label(form.get());
    label->SetCaption("Name, Vorname (Branche)");
    label->SetBounds(8, 8, 0, 16);
    // The scalings run one after another on the same form, so an error in the width could add up
    // and show in a later round.
    for (const auto& [m, d] : {std::pair{3, 2}, std::pair{7, 5}, std::pair{2, 1}}) {
        form->ScaleBy(m, d);
        EXPECT_GE(label->Width(), label->sizeHint().width()) << m << "/" << d;
    }
}

TEST_F(ControlTest, APanelCaptionWiderThanThePanelBreaksAtItsBlanks) {
    auto* panel = new Panel(form.get());
    panel->SetBounds(0, 0, 70, 90);
    panel->SetColor(clWhite);
    panel->SetFontColor(clRed);
    panel->SetFont(MakeFont("Arial", 12, fsBold));
    panel->SetCaption("Kann WRI-Datei nicht finden!");
    const QImage image = panel->grab().toImage();
    // Start values outside the picture make the difference negative if no red pixel is found, so a
    // missing caption fails too. With a 12 pixel font, rows more than 24 apart need at least two
    // lines.
    int top = 90, bottom = -1;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 70; ++x)
            if (image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 80) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GT(bottom - top, 24) << "more than one line of the caption";
}

TEST_F(ControlTest, ImageStretchesOrTakesThePicturesSize) {
    auto* image = new Image(form.get());
    image->SetBounds(8, 8, 160, 160);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    image->SetStretch(true);
    image->SetPicture(picture);
    EXPECT_EQ(image->Width(), 160);
    // The picture is 40 by 30, so red at (150, 150) can come only from stretching it over the
    // whole control.
    EXPECT_EQ(image->grab().toImage().pixelColor(150, 150), QColor(Qt::red));
    image->SetStretch(false);
    image->SetAutoSize(true);
    EXPECT_EQ(QSize(image->Width(), image->Height()), QSize(40, 30));
    image->ClearPicture();
    EXPECT_FALSE(image->HasPicture());
}

TEST_F(ControlTest, FontsOfTheWindowsMapToInstalledMetricCompatibleFonts) {
    struct Case { const char* face; const char* installed; };
    const Case cases[] = {{"Times New Roman", "Liberation Serif"}, {"Courier", "Liberation Mono"},
                          {"Arial", "Liberation Sans"}, {"System", "DejaVu Sans"}};
    for (const Case& c : cases) {
        const QFont font = MakeFont(c.face, 12, fsBold);
        EXPECT_EQ(font.pixelSize(), 12);
        // QFontInfo tells which font is really used, while QFont would just repeat the requested
        // name. The test therefore needs these fonts on the machine.
        EXPECT_EQ(QFontInfo(font).family(), c.installed) << c.face;
    }
}

} // namespace
