/*
 * Works the three print dialogs through scripted modal runs and checks what each leaves behind in
 * the print globals. A test sets globals such as PrintFromOrder or SlotNames, Run shows the dialog
 * while the operate callback presses its controls, and the expectations after Run read the globals
 * back, because the dialog object is freed by then. These globals outlive a dialog and a test, so
 * the fixture resets them before and after each test.
 */
#include "platform/ui/controls.h"
#include "platform/ui/paintbox.h"
#include "printing/druckausw.h"
#include "printing/opt.h"
#include "printing/printstate.h"
#include "printing/spausw.h"
#include "tests/support/keys.h"
#include "tests/support/windowtests.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;
using testsupport::ClickButton;

namespace {

class PrintDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPrintState(); }
    void TearDown() override {
        ResetPrintState();
        QApplication::processEvents();
    }

    // Shows the dialog modally, lets operate work it, and frees it, as the callers do.
    template <class Dialog>
    void Run(const char* name, std::function<void(Dialog&)> operate) {
        // The script must stand before ShowModal, which returns once the dialog is closed.
        // Capturing operate by reference holds because the callback runs inside ShowModal, while
        // Run's parameter is still alive.
        dialogs.ExpectModal(name, [&operate](Form& form) { operate(static_cast<Dialog&>(form)); });
        const auto dialog = std::make_unique<Dialog>(nullptr);
        dialog->ShowModal();
        EXPECT_TRUE(dialogs.Done());
    }

    testsupport::ScriptedDialogs dialogs;
};

TEST_F(PrintDialogsTest, TableChoiceOffersTheOrderTableOnlyWhilePrintingFromAnOrder) {
    for (const bool fromOrder : {false, true}) {
        PrintFromOrder = fromOrder;
        PrintTableName.clear();
        Run<Tdruckausw>("druckausw", [fromOrder](Tdruckausw& dlg) {
            EXPECT_EQ(dlg.Caption(), "Auswahl");
            EXPECT_TRUE(dlg.Button1->Enabled());
            EXPECT_TRUE(dlg.Button2->Enabled());
            EXPECT_EQ(dlg.Button3->Enabled(), fromOrder);
            ClickButton(&dlg, fromOrder ? "Button3" : "Button2");
        });
        EXPECT_EQ(PrintTableName, fromOrder ? "DRUCKEN.DB" : "OBJEKT.DB");
    }
    // A name preset here and found unchanged afterwards shows that closing writes nothing, not
    // even an empty name.
    PrintTableName = "ADRESSEN.DB";
    Run<Tdruckausw>("druckausw", [](Tdruckausw&) {});   // the close box
    EXPECT_EQ(PrintTableName, "ADRESSEN.DB");
}

TEST_F(PrintDialogsTest, OptionsShowTheHeightFourTimesWithItsShareOfThePageBlack) {
    LetterheadHeight = 10;
    FormDescription = "Liste";
    Run<TOpt>("Opt", [](TOpt& dlg) {
        // The spin box counts in quarter lines: a height of 10 shows as 40, and OK brings it back
        // to 10.
        EXPECT_EQ(dlg.SpinEdit1->Value(), 40);
        EXPECT_EQ(dlg.RadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(dlg.Edit1->Text(), "Liste");
        EXPECT_TRUE(dlg.GroupBox1->Visible());
        // 10 of 72 lines of the 105 pixels: rows 1 to 12 black, from row 14 white.
        const QImage preview = dlg.PaintBox1->Picture();
        EXPECT_EQ(preview.pixelColor(5, 1), QColor(Qt::black));
        EXPECT_EQ(preview.pixelColor(5, 12), QColor(Qt::black));
        EXPECT_EQ(preview.pixelColor(5, 14), QColor(Qt::white));
        ClickButton(&dlg, "BitBtn1");
    });
    EXPECT_TRUE(OptionsConfirmed);
    // Item 0 of RadioGroup1 goes with 96 columns; the next test finds item 1 for 112.
    EXPECT_EQ(OptionsColumns, 96);
    EXPECT_EQ(LetterheadHeight, 10);
    EXPECT_EQ(LetterheadMode, 0);
}

TEST_F(PrintDialogsTest, OptionsWithoutLetterheadHideTheHeightUntilOneIsChosen) {
    LetterheadMode = 2;
    SetColumns(112);
    Run<TOpt>("Opt", [](TOpt& dlg) {
        EXPECT_EQ(dlg.RadioGroup1->ItemIndex(), 1);
        EXPECT_FALSE(dlg.GroupBox1->Visible());
        EXPECT_FALSE(dlg.SpinEdit1->Visible());
        EXPECT_FALSE(dlg.Label2->Visible());
        QWidget* mit = dlg.RadioGroup2->ItemButton(0);
        testsupport::Click(mit, QPoint(6, mit->height() / 2));
        EXPECT_TRUE(dlg.GroupBox1->Visible());
        EXPECT_TRUE(dlg.SpinEdit1->Visible());
        ClickButton(&dlg, "BitBtn1");
    });
    EXPECT_EQ(LetterheadMode, 0);
    EXPECT_EQ(OptionsColumns, 112);
}

TEST_F(PrintDialogsTest, OptionsLeftByCancelOrTheCloseBoxChangeNothing) {
    for (const bool cancel : {true, false}) {
        // Set anew in each pass, and to values unlike those entered below, so that anything taken
        // over by either way out would show.
        LetterheadMode = 1;
        LetterheadHeight = 5;
        FormDescription = "alt";
        OptionsConfirmed = false;
        Run<TOpt>("Opt", [cancel](TOpt& dlg) {
            dlg.Edit1->SetText("neu");
            dlg.RadioGroup2->SetItemIndex(2);
            dlg.SpinEdit1->SetValue(72);
            if (cancel) ClickButton(&dlg, "BitBtn2");
        });
        EXPECT_FALSE(OptionsConfirmed);
        EXPECT_EQ(LetterheadMode, 1);
        EXPECT_EQ(LetterheadHeight, 5);
        EXPECT_EQ(FormDescription, "alt");
    }
}

TEST_F(PrintDialogsTest, SlotChooserDisablesFreeSlotsOnlyWhenLoading) {
    SlotNames.fill("frei");
    // Differs from the free mark "frei" in its capital letter alone and must count as a used name:
    // the comparison heeds case.
    SlotNames[3] = "Frei";
    SlotNames[7] = "Kundenliste";
    for (const bool loading : {true, false}) {
        SlotLoadMode = loading;
        Run<Tspausw>("spausw", [loading](Tspausw& dlg) {
            EXPECT_EQ(dlg.Caption(), "Formular speichern");
            for (int k = 0; k < SlotCount; ++k) {
                const bool named = k == 3 || k == 7;
                EXPECT_EQ(dlg.Buttons[static_cast<std::size_t>(k)]->Enabled(), named || !loading) << k;
            }
            EXPECT_EQ(dlg.Buttons[7]->Caption(), "Kundenliste");
            // Buttons are named from 1 and slots numbered from 0, so Button8 gives slot 7.
            ClickButton(&dlg, "Button8");
        });
        EXPECT_TRUE(SlotChosen);
        EXPECT_EQ(SlotIndex, 7);
    }
}

TEST_F(PrintDialogsTest, SlotChooserLeftWithoutASlotButtonReportsNoSlot) {
    SlotNames.fill("frei");
    // Starting from true, a false afterwards must come from the dialog itself.
    SlotChosen = true;   // an earlier choice
    Run<Tspausw>("spausw", [](Tspausw&) {});
    EXPECT_FALSE(SlotChosen);
    SlotChosen = true;
    Run<Tspausw>("spausw", [](Tspausw& dlg) { ClickButton(&dlg, "BitBtn1"); });
    EXPECT_FALSE(SlotChosen);
}

} // namespace
