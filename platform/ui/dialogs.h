#pragma once

// Every message box, modal form and common dialog goes through this one service. In the program
// it shows the real window; a test installs a DialogScript that answers each expected prompt in
// order, and any prompt the script does not expect is reported through the failure handler.
//
//     platform::DialogScript script;                 // testsupport::ScriptedDialogs in gtest tests
//     script.Expect("Eintrag löschen ?", platform::mrYes)
//           .ExpectModal("PasswordDlg", [](platform::Form& dlg) {
//               testsupport::TypeText(dlg.findChild<QWidget*>("Password"), "geheim");
//               testsupport::PressKey(Qt::Key_Return);   // presses OK
//           });
//     ... drive the window ...
//     EXPECT_TRUE(script.Done());
//
// Once the application has been asked to end, every further prompt closes at once with its
// default (Cancel, else No, else OK) and a modal form returns mrCancel without showing.

#include "platform/ui/uitypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QObject;

namespace platform {

class Form;

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };
constexpr MsgDlgType mtWarning = MsgDlgType::Warning;
constexpr MsgDlgType mtError = MsgDlgType::Error;
constexpr MsgDlgType mtInformation = MsgDlgType::Information;
constexpr MsgDlgType mtConfirmation = MsgDlgType::Confirmation;
constexpr MsgDlgType mtCustom = MsgDlgType::Custom;

using MsgDlgButtons = unsigned;
constexpr MsgDlgButtons mbYes = 1;
constexpr MsgDlgButtons mbNo = 2;
constexpr MsgDlgButtons mbOK = 4;
constexpr MsgDlgButtons mbCancel = 8;
constexpr MsgDlgButtons mbAbort = 16;
constexpr MsgDlgButtons mbRetry = 32;
constexpr MsgDlgButtons mbIgnore = 64;
constexpr MsgDlgButtons mbAll = 128;
constexpr MsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr MsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr MsgDlgButtons mbOKCancel = mbOK | mbCancel;

// A plain message box: the text, one OK button, no icon.
void ShowMessage(const QString& text);
// A message box of a type with buttons; returns mrOk, mrYes, mrNo, mrCancel, ...
TModalResult MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons, int helpContext = 0);
// The run-time error box that the handler guard shows.
void ShowErrorBox(const QString& text);
// A common dialog (open, print, printer set-up) by name; in the program run() shows it and says
// whether it was confirmed. subject is the dialog object a script may fill in.
bool RunDialog(const QString& name, QObject* subject, const std::function<bool()>& run);

enum class PromptKind { Message, MessageDlg, Error, Modal, Dialog };

struct PromptRecord {
    PromptKind kind = PromptKind::Message;
    QString text;             // the message, the modal form's name, or the dialog's name
    MsgDlgType type = MsgDlgType::Information;
    MsgDlgButtons buttons = mbOK;
    TModalResult answer = mrNone;
};

// What a test does instead of the user. Installing it (construction) replaces the previous
// script until it is destroyed. Steps are consumed in order.
class DialogScript {
public:
    using FailureHandler = std::function<void(const QString& message)>;

    // failure: where mismatches go; empty: the handler set by SetDefaultFailureHandler.
    explicit DialogScript(FailureHandler failure = {});
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // A message box (plain, typed or error) with exactly this text, answered with answer; the
    // answer must be one of its buttons.
    DialogScript& Expect(const QString& text, TModalResult answer = mrOk);
    // The same, with what the user does before answering (such as changing the disk in a drive).
    DialogScript& Expect(const QString& text, TModalResult answer, std::function<void()> meanwhile);
    // Only the error box with this text.
    DialogScript& ExpectError(const QString& text);
    // A modal form (name: its component name; empty: any). operate runs while the form is shown
    // and active, and works its controls; if the form is still open afterwards it is closed as by
    // its close box.
    DialogScript& ExpectModal(const QString& formName, std::function<void(Form& form)> operate);
    // A common dialog by name; answer fills in subject and returns whether it was confirmed.
    DialogScript& ExpectDialog(const QString& name, std::function<bool(QObject* subject)> answer);

    bool Done() const;                 // every step consumed
    QStringList Remaining() const;     // descriptions of the steps not yet consumed
    const QList<PromptRecord>& Shown() const { return shown_; }
    QStringList ShownTexts() const;

    // Steps left at destruction are reported as failures unless this is off.
    bool FailOnRemaining = true;

    static void SetDefaultFailureHandler(FailureHandler handler);
    static DialogScript* Current();

private:
    friend struct DialogService;
    struct Step;
    void Fail(const QString& message) const;
    QList<std::shared_ptr<Step>> steps_;
    QList<PromptRecord> shown_;
    FailureHandler failure_;
    DialogScript* previous_;
};

} // namespace platform
