/*
 * Checks message boxes, modal forms and common dialogs by letting a script answer them, so no
 * prompt waits for a user. A test lists the expected steps first and then triggers the prompts;
 * the script compares each with the next step, answers it and records it. Mismatches go to a
 * failure handler, and steps left over are reported when the script is destroyed, so the lifetime
 * of a script matters. Other tests cover what follows a modal form: its result, its closing, the
 * focus it gives back and its release.
 */
#include "tests/platform/ui/uitest.h"

using namespace platform;
using testsupport::PressKey;
using testsupport::TypeText;

namespace {

class DialogTest : public uitest::WindowTest {};

// A script whose failures are collected instead of failing the test, to check the failures.
struct CollectingScript {
    // Must stay declared before the script. Members are destroyed in reverse order, and the script
    // may still report leftover steps into this list from its destructor.
    QStringList failures;
    DialogScript script{[this](const QString& message) { failures.append(message); }};
};

TEST_F(DialogTest, ScriptAnswersTheExpectedPromptsInOrder) {
    testsupport::ScriptedDialogs script;
    // The steps form a queue in the order of the calls. The last one names no answer, as a plain
    // message has nothing to choose.
    script.Expect("Eintrag löschen ?", mrYes).Expect("Eintrag nicht gefunden! ", mrOk).Expect("Datenpfad nicht korrekt eingegeben!");
    EXPECT_EQ(MessageDlg("Eintrag löschen ?", mtWarning, mbYesNo), mrYes);
    EXPECT_EQ(MessageDlg("Eintrag nicht gefunden! ", mtInformation, mbOK), mrOk);
    ShowMessage("Datenpfad nicht korrekt eingegeben!");
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(script.Shown().size(), 3);
    EXPECT_EQ(script.Shown()[0].type, MsgDlgType::Warning);
    EXPECT_EQ(script.Shown()[0].buttons, mbYesNo);
    EXPECT_EQ(script.Shown()[2].kind, PromptKind::Message);
}

TEST_F(DialogTest, MismatchesAreReportedThroughTheFailureHandler) {
    struct Case {
        const char* name;
        std::function<void(DialogScript&)> steps;
        std::function<void()> prompts;
        const char* failure;   // part of the first failure
        int count;             // failures in all; a mismatched step stays expected
    };
    // The counts follow from whether a step is used up. With another text or kind the step stays
    // expected, so it fails once at the prompt and again as never shown: 2. With the right text
    // but an answer the box does not offer, the step is spent: 1.
    const Case cases[] = {
        {"unexpected message", [](DialogScript&) {}, [] { ShowMessage("Falsches Passwort !"); }, "Unexpected message \"Falsches Passwort !\"", 1},
        {"other text", [](DialogScript& s) { s.Expect("Eintrag löschen ?", mrYes); },
         [] { MessageDlg("Alle selektierten Einträge löschen ?", mtWarning, mbYesNo); }, "Expected message \"Eintrag löschen ?\"", 2},
        {"answer no button of the box", [](DialogScript& s) { s.Expect("Keine Einträge gefunden !", mrYes); },
         [] { MessageDlg("Keine Einträge gefunden !", mtInformation, mbOK); }, "is no button", 1},
        {"message where an error box was expected", [](DialogScript& s) { s.ExpectError("Datei nicht gefunden"); },
         [] { ShowMessage("Datei nicht gefunden"); }, "Expected error box", 2},
        {"step never shown", [](DialogScript& s) { s.Expect("Passwort wurde geändert."); }, [] {}, "never shown: message \"Passwort wurde geändert.\"", 1},
    };
    for (const Case& c : cases) {
        QStringList failures;
        {
            // The inner block ends the script before the failures are counted, since steps never
            // shown are reported at its destruction.
            DialogScript script([&](const QString& message) { failures.append(message); });
            c.steps(script);
            c.prompts();
        }
        // Stops the test when the count is wrong, which also guards the access to the first
        // failure below.
        ASSERT_EQ(failures.size(), c.count) << c.name << ": " << failures.join(" | ").toStdString();
        EXPECT_TRUE(failures[0].contains(QString::fromUtf8(c.failure))) << c.name << ": " << failures[0].toStdString();
    }
}

TEST_F(DialogTest, UnexpectedYesNoPromptGetsTheSafeAnswer) {
    CollectingScript collect;
    // An unscripted question gets the declining answer, No or Cancel, so a forgotten step does not
    // confirm a deletion. It is still reported, hence the two failures.
    EXPECT_EQ(MessageDlg("Eintrag löschen ?", mtWarning, mbYesNo), mrNo);
    EXPECT_EQ(MessageDlg("Weiter ?", mtInformation, mbOKCancel), mrCancel);
    EXPECT_EQ(collect.failures.size(), 2);
}

TEST_F(DialogTest, AfterTerminatePromptsCloseAtOnceWithoutTheScript) {
    CollectingScript collect;
    // The step below is left unused on purpose; without this switch the script would report it at
    // the end.
    collect.script.FailOnRemaining = false;
    collect.script.Expect("Eintrag löschen ?", mrYes);
    // From here on prompts return the declining answer and modal forms return mrCancel, without
    // asking the script or being recorded by it.
    Application::Terminate();
    EXPECT_EQ(MessageDlg("Eintrag löschen ?", mtWarning, mbYesNo), mrNo);
    ShowMessage("Bitte Benutzernamen eingeben!");
    uitest::EditsForm form;
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_TRUE(collect.failures.isEmpty());
    EXPECT_TRUE(collect.script.Shown().isEmpty());
    EXPECT_FALSE(collect.script.Done());
}

TEST_F(DialogTest, ScriptedCommonDialogFillsItsSubject) {
    testsupport::ScriptedDialogs script;
    QObject subject;
    // The function plays the dialog's part: it changes the subject and returns whether the user
    // confirmed.
    script.ExpectDialog("open", [](QObject* s) {
        s->setObjectName("/bilder/firma.bmp");
        return true;
    });
    bool ran = false;
    // The last argument would open the real dialog. With a matching step it is never called, which
    // the flag proves.
    EXPECT_TRUE(RunDialog("open", &subject, [&] { return ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(subject.objectName(), "/bilder/firma.bmp");
}

// The prompt dialog's pattern: an edit, an OK button (Default) and a Cancel button (Cancel).
class Prompt final : public Form {
public:
    // The button kinds supply the modal results and the reaction to Enter and Esc; the click
    // handlers set just the flag and the text.
    Prompt() : Form(nullptr) {
        SetName("PasswordDlg");
        SetBorderStyle(BorderStyle::Dialog);
        SetPosition(FormPosition::ScreenCenter);
        SetClientSize(236, 93);
        Password = new Edit(this);
        Password->SetName("Password");
        Password->SetBounds(8, 27, 220, 20);
        Password->SetPasswordChar('*');
        OKBtn = new BitBtn(this);
        OKBtn->SetName("OKBtn");
        OKBtn->SetKind(BitBtnKind::OK);
        OKBtn->SetBounds(27, 59, 77, 27);
        OKBtn->OnClick = [this](QObject*) { confirmed = true; };
        CancelBtn = new BitBtn(this);
        CancelBtn->SetName("CancelBtn");
        CancelBtn->SetKind(BitBtnKind::Cancel);
        CancelBtn->SetCaption("Abbrechen");
        CancelBtn->SetBounds(132, 59, 78, 27);
        CancelBtn->OnClick = [this](QObject*) {
            Password->SetText("");
            confirmed = false;
        };
        // Keeps a copy of the flag as it was on closing, which lets a test see whether the
        // button's handler had already run.
        OnClose = [this](QObject*, CloseAction&) { closedWithConfirmed = confirmed; };
        RunCreate();
    }
    Edit* Password;
    BitBtn* OKBtn;
    BitBtn* CancelBtn;
    bool confirmed = false;
    bool closedWithConfirmed = false;
};

TEST_F(DialogTest, ModalFormOperatedByTheScriptReturnsItsModalResult) {
    // Key_unknown stands for pressing nothing: the script returns while the form is still open,
    // and the form is closed as if by its close box. The result is mrCancel as with Esc, but the
    // cancel handler does not run, so "Grün" remains.
    struct Case { const char* name; Qt::Key key; TModalResult result; const char* text; bool confirmed; };
    const Case cases[] = {
        {"Enter presses the default button", Qt::Key_Return, mrOk, "Grün", true},
        {"Esc presses the cancel button", Qt::Key_Escape, mrCancel, "", false},
        {"closed by its close box", Qt::Key_unknown, mrCancel, "Grün", false},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedDialogs script;
        Prompt prompt;
        // Runs while ShowModal is waiting, once the form is active and its edit has the focus.
        script.ExpectModal("PasswordDlg", [&](Form& form) {
            EXPECT_TRUE(form.isActiveWindow());
            EXPECT_EQ(testsupport::Focused(), prompt.Password);
            TypeText("Grün");
            if (c.key != Qt::Key_unknown) PressKey(c.key);
        });
        EXPECT_EQ(prompt.ShowModal(), c.result) << c.name;
        EXPECT_EQ(prompt.Password->Text(), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(prompt.confirmed, c.confirmed) << c.name;
        // OnClose runs after the button's handler.
        EXPECT_EQ(prompt.closedWithConfirmed, c.confirmed) << c.name;
        EXPECT_FALSE(prompt.Visible()) << c.name;
        EXPECT_TRUE(script.Done()) << c.name;
    }
}

TEST_F(DialogTest, AfterAModalFormTheWindowBeforeItIsActiveWithItsFocusedControl) {
    for (const bool mdiChild : {false, true}) {
        SCOPED_TRACE(mdiChild ? "child of a frame" : "window of its own");
        // The child window is created with the frame and not held here, while a window of its own
        // needs its own owner; the plain pointer serves both cases.
        std::unique_ptr<MDIFrame> frame;
        std::unique_ptr<uitest::EditsForm> own;
        uitest::EditsForm* window = nullptr;
        if (mdiChild) {
            frame = std::make_unique<MDIFrame>();
            frame->SetClientSize(800, 600);
            ASSERT_TRUE(testsupport::ShowAndActivate(frame.get()));
            window = new uitest::EditsForm(frame.get(), FormStyle::MDIChild);
        } else {
            own = std::make_unique<uitest::EditsForm>();
            window = own.get();
        }
        ASSERT_TRUE(testsupport::ShowAndActivate(window));
        window->Edit2->SetFocus();
        TypeText("12");
        Prompt prompt;
        window->Button1->OnClick = [&](QObject*) { prompt.ShowModal(); };
        testsupport::ScriptedDialogs script;
        script.ExpectModal("PasswordDlg", [](Form&) {
            TypeText("geheim");
            PressKey(Qt::Key_Return);
        });
        PressKey(Qt::Key_P, Qt::AltModifier);   // the button's accelerator: the focus stays in the edit
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(prompt.confirmed);
        // Host() gives the widget that shows the form; for a child the active window is the frame
        // around it.
        EXPECT_TRUE(window->Host()->window()->isActiveWindow());
        EXPECT_EQ(testsupport::Focused(), window->Edit2);
        // Typing on proves more than the focus: the caret still stands behind "12" and the text is
        // not selected, otherwise "34" would replace it.
        TypeText("34");
        EXPECT_EQ(window->Edit2->Text(), "1234");
        EXPECT_EQ(prompt.Password->Text(), "geheim");
    }
}

TEST_F(DialogTest, PromptsInsideAModalFormAreScriptedInTheirOrder) {
    testsupport::ScriptedDialogs script;
    Prompt prompt;
    // Replaces the handler set by the form. The message appears while the form is still modal, so
    // its step comes after the form's own.
    prompt.OKBtn->OnClick = [](QObject*) { ShowMessage("Passwort wurde geändert."); };
    script.ExpectModal("PasswordDlg", [](Form&) { PressKey(Qt::Key_Return); }).Expect("Passwort wurde geändert.");
    EXPECT_EQ(prompt.ShowModal(), mrOk);
    EXPECT_EQ(script.ShownTexts(), QStringList({"PasswordDlg", "Passwort wurde geändert."}));
    // For a modal form the recorded answer is its modal result.
    EXPECT_EQ(script.Shown()[0].answer, mrOk);
}

TEST_F(DialogTest, ReleaseDuringAModalShowingDestroysTheFormAfterIt) {
    testsupport::ScriptedDialogs script;
    // A QPointer becomes null when its object is destroyed, which makes the moment of deletion
    // visible.
    QPointer<Prompt> prompt = new Prompt();
    prompt->OKBtn->OnClick = [&](QObject*) { prompt->Release(); };
    script.ExpectModal("PasswordDlg", [](Form&) { PressKey(Qt::Key_Return); });
    EXPECT_EQ(prompt->ShowModal(), mrOk);
    // Release merely schedules the deletion; the form has to outlive ShowModal, which is still
    // running when the button is handled.
    ASSERT_FALSE(prompt.isNull());
    // No event loop runs here, so the deferred deletion is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(prompt.isNull());
}

TEST_F(DialogTest, HourglassGuardRestoresThePreviousCursor) {
    EXPECT_EQ(Screen::GetCursor(), Cursor::Default);
    {
        // The guard sets the cursor for the life of this block and puts the earlier one back in
        // its destructor, also when the block is left early.
        HourglassCursor hourglass;
        EXPECT_EQ(Screen::GetCursor(), Cursor::HourGlass);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(Screen::GetCursor(), Cursor::Default);
    // Qt stacks override cursors; none may be left, or the wait cursor would stay on.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
