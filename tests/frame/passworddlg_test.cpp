/*
 * Opens the password prompt with a scripted user and checks what the caller gets from it: the text
 * left in the edit, the global PromptConfirmed and the modal result. The script is queued before
 * ShowModal, which does not return until the scripted user has left the dialog. The dialog object
 * outlives its closing, so the text can be read afterwards. Closing by the window's close box
 * gives the same result as Cancel but leaves text and flag alone, so the result alone does not
 * tell the two apart.
 */
#include "frame/passworddlg.h"

#include "frame/globals.h"
#include "platform/ui/ui.h"
#include "tests/support/keys.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;
using testsupport::PressKey;
using testsupport::TypeText;

namespace {

enum class Leave { EnterKey, EscKey, CancelClick, OkClick, CloseBox };

struct PromptCase {
    const char* name;
    // Where a button sets the flag, it starts with the opposite of the expected value, so a flag
    // that was never written fails the case. The close box is tried with both values, because it
    // must keep either.
    bool confirmedBefore;
    Leave leave;
    QString text;
    bool confirmedAfter;
    TModalResult result;
};

// How the user leaves the prompt after typing "geheim".
const PromptCase kCases[] = {
    {"EnterPressesOk", false, Leave::EnterKey, "geheim", true, mrOk},
    {"OkClickConfirms", false, Leave::OkClick, "geheim", true, mrOk},
    {"EscPressesCancelAndEmptiesTheEdit", true, Leave::EscKey, "", false, mrCancel},
    {"CancelClickEmptiesTheEdit", true, Leave::CancelClick, "", false, mrCancel},
    {"CloseBoxKeepsTextAndAClearedFlag", false, Leave::CloseBox, "geheim", false, mrCancel},
    {"CloseBoxKeepsTextAndASetFlag", true, Leave::CloseBox, "geheim", true, mrCancel},
};

class PromptDialogTest : public ::testing::TestWithParam<PromptCase> {
protected:
    void SetUp() override { Application::ResetTerminated(); }
    void TearDown() override {
        // The flag is global, so a confirmed case would otherwise reach the tests that follow.
        PromptConfirmed = false;
        QApplication::processEvents();
    }
};

TEST_P(PromptDialogTest, LeavingThePromptSetsTextAndConfirmation) {
    const PromptCase& c = GetParam();
    PromptConfirmed = c.confirmedBefore;
    const auto dialog = std::make_unique<TPasswordDlg>(nullptr);
    dialog->Label1->SetCaption("Bitte Passwort eingeben");

    testsupport::ScriptedDialogs script;
    script.ExpectModal("PasswordDlg", [&c](Form& form) {
        auto& dlg = static_cast<TPasswordDlg&>(form);
        // The edit has the focus as the dialog opens.
        EXPECT_EQ(testsupport::Focused(), dlg.Password);
        TypeText("geheim");
        switch (c.leave) {
        case Leave::EnterKey: PressKey(Qt::Key_Return); break;
        case Leave::EscKey: PressKey(Qt::Key_Escape); break;
        case Leave::OkClick: testsupport::Click(dlg.OKBtn); break;
        case Leave::CancelClick: testsupport::Click(dlg.CancelBtn); break;
        // Closes the host window itself, so neither button's click handler is involved.
        case Leave::CloseBox: dlg.Host()->close(); break;
        }
    });
    const TModalResult result = dialog->ShowModal();

    EXPECT_TRUE(script.Done());
    EXPECT_EQ(dialog->Password->Text(), c.text);
    EXPECT_EQ(PromptConfirmed, c.confirmedAfter);
    EXPECT_EQ(result, c.result);
    EXPECT_FALSE(dialog->Visible());
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Leave, PromptDialogTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PromptCase>& info) { return info.param.name; });

TEST(PromptDialogLook, ShowsTheQuestionAboveAMaskedEdit) {
    Application::ResetTerminated();
    const auto dialog = std::make_unique<TPasswordDlg>(nullptr);
    dialog->Label1->SetCaption("Bitte Passwort eingeben");
    testsupport::ScriptedDialogs script;
    script.ExpectModal("PasswordDlg", [](Form& form) {
        auto& dlg = static_cast<TPasswordDlg&>(form);
        EXPECT_EQ(dlg.Caption(), QString("Paßwort-Dialog"));
        EXPECT_EQ(dlg.ClientWidth(), 236);
        EXPECT_EQ(dlg.ClientHeight(), 93);
        EXPECT_TRUE(dlg.Label1->isVisible());
        EXPECT_EQ(dlg.Label1->Caption(), QString("Bitte Passwort eingeben"));
        TypeText("abc");
        EXPECT_EQ(dlg.Password->echoMode(), QLineEdit::Password);
        // Only the display is masked: the text read after closing is still "abc".
        EXPECT_EQ(dlg.Password->displayText(), QString("***"))
            << dlg.Password->displayText().toStdString();
        PressKey(Qt::Key_Return);
    });
    dialog->ShowModal();
    EXPECT_EQ(dialog->Password->Text(), QString("abc"));
}

} // namespace
