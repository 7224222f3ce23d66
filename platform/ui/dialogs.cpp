/*
 * Answers the program's prompts from one of three sources: a default once the application is
 * ending, the installed script, or a real window. The public functions pass their arguments to
 * DialogService, whose three methods check in the same order: termination, script, platform.
 * Installed scripts form a stack, with current at the newest and previous_ leading to the one
 * below. A scripted prompt is compared with the first step alone: a match removes the step, a
 * mismatch is reported and leaves it in place. Either way the prompt is recorded in shown_.
 */
#include "platform/ui/dialogs.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/internal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtGlobal>

namespace platform {

// One expected prompt. The kind decides which callback applies: meanwhile for message boxes,
// operate for modal forms, dialogAnswer for common dialogs.
struct DialogScript::Step {
    PromptKind kind = PromptKind::Message;
    // Narrows a Message step to the error box; without it the step matches a plain, typed or error
    // box alike.
    bool errorOnly = false;
    QString text;
    TModalResult answer = mrOk;
    std::function<void(Form&)> operate;
    std::function<bool(QObject*)> dialogAnswer;
    std::function<void()> meanwhile;

    QString Describe() const {
        switch (kind) {
        case PromptKind::Modal: return QStringLiteral("modal form \"%1\"").arg(text);
        case PromptKind::Dialog: return QStringLiteral("dialog \"%1\"").arg(text);
        default: return QStringLiteral("%1 \"%2\"").arg(errorOnly ? QStringLiteral("error box") : QStringLiteral("message"), text);
        }
    }
};

namespace {

DialogScript* current = nullptr;
// Serves two cases: a script built without a handler of its own, and a prompt that finds no script
// installed.
DialogScript::FailureHandler defaultFailure;

// On the offscreen platform no user can see or click a box, so a real one would wait in exec() for
// an answer that does not come.
bool ScriptRequired() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// With no default handler qFatal ends the program here, while a mismatch inside a script falls
// back to qCritical and goes on. When a handler returns, the caller continues with a default
// answer.
void ReportWithoutScript(const QString& message) {
    if (defaultFailure) defaultFailure(message);
    else qFatal("%s", qPrintable(message));
}

QString DescribePrompt(PromptKind kind, const QString& text) {
    switch (kind) {
    case PromptKind::Modal: return QStringLiteral("modal form \"%1\"").arg(text);
    case PromptKind::Dialog: return QStringLiteral("dialog \"%1\"").arg(text);
    case PromptKind::Error: return QStringLiteral("error box \"%1\"").arg(text);
    default: return QStringLiteral("message \"%1\"").arg(text);
    }
}

// The order of the tests is the order of preference. mbYesNoCancel gives mrCancel, mbYesNo gives
// mrNo, and Abort, Retry and Ignore together give mrAbort. A mask with none of the tested buttons,
// such as mbYes alone, ends at mrOk.
TModalResult DefaultAnswer(MsgDlgButtons buttons) {
    if (buttons & mbCancel) return mrCancel;
    if (buttons & mbNo) return mrNo;
    if (buttons & mbOK) return mrOk;
    if (buttons & mbAbort) return mrAbort;
    if (buttons & mbIgnore) return mrIgnore;
    return mrOk;
}

// Turns a result into its button bit, so that a scripted answer can be tested against a box's
// mask. A result without a button gives 0, which fails that test for every mask.
MsgDlgButtons ButtonOf(TModalResult result) {
    switch (result) {
    case mrOk: return mbOK;
    case mrCancel: return mbCancel;
    case mrAbort: return mbAbort;
    case mrRetry: return mbRetry;
    case mrIgnore: return mbIgnore;
    case mrYes: return mbYes;
    case mrNo: return mbNo;
    case mrAll: return mbAll;
    default: return 0;
    }
}

// A plain message takes the application's title whatever its type, and so does a Custom box.
QString TitleOf(PromptKind kind, MsgDlgType type) {
    if (kind == PromptKind::Message) return Application::Title();
    switch (type) {
    case MsgDlgType::Warning: return QStringLiteral("Warnung");
    case MsgDlgType::Error: return QStringLiteral("Fehler");
    case MsgDlgType::Information: return QStringLiteral("Information");
    case MsgDlgType::Confirmation: return QStringLiteral("Bestätigen");
    case MsgDlgType::Custom: break;
    }
    return Application::Title();
}

TModalResult ShowRealBox(PromptKind kind, const QString& text, MsgDlgType type, MsgDlgButtons buttons) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(TitleOf(kind, type));
    box.setText(text);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    if (kind != PromptKind::Message) {
        switch (type) {
        case MsgDlgType::Warning: icon = QMessageBox::Warning; break;
        case MsgDlgType::Error: icon = QMessageBox::Critical; break;
        case MsgDlgType::Information: icon = QMessageBox::Information; break;
        case MsgDlgType::Confirmation: icon = QMessageBox::Question; break;
        case MsgDlgType::Custom: break;
        }
    }
    box.setIcon(icon);
    struct Choice { MsgDlgButtons flag; TModalResult result; const char* caption; QMessageBox::ButtonRole role; };
    // The table's order matters: the first entry present in the mask becomes the default button.
    // For mbYesNoCancel that is Yes, while Esc gives Cancel.
    static const Choice choices[] = {
        {mbYes, mrYes, "&Ja", QMessageBox::YesRole},
        {mbNo, mrNo, "&Nein", QMessageBox::NoRole},
        {mbOK, mrOk, "OK", QMessageBox::AcceptRole},
        {mbCancel, mrCancel, "Abbruch", QMessageBox::RejectRole},
        {mbAbort, mrAbort, "&Abbrechen", QMessageBox::RejectRole},
        {mbRetry, mrRetry, "&Wiederholen", QMessageBox::AcceptRole},
        {mbIgnore, mrIgnore, "&Ignorieren", QMessageBox::AcceptRole},
        {mbAll, mrAll, "&Alle", QMessageBox::AcceptRole},
    };
    QList<QPair<QAbstractButton*, TModalResult>> made;
    for (const Choice& choice : choices) {
        if (!(buttons & choice.flag)) continue;
        QPushButton* button = box.addButton(QString::fromUtf8(choice.caption), choice.role);
        if (made.isEmpty()) box.setDefaultButton(button);
        made.append({button, choice.result});
    }
    // A mask without a known bit would leave the box with no button from the table, so it gets an
    // OK button.
    if (made.isEmpty()) made.append({box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole), mrOk});
    // Esc gives the same answer as a box that is closed because the application is ending.
    const TModalResult escape = DefaultAnswer(buttons);
    for (const auto& [button, result] : made)
        if (result == escape) box.setEscapeButton(button);
    box.exec();
    // The result is found by comparing button pointers, because exec() does not return a
    // TModalResult for custom buttons. If none matches, the escape answer stands.
    for (const auto& [button, result] : made)
        if (box.clickedButton() == button) return result;
    return escape;
}

} // namespace

// Stands outside the unnamed namespace because DialogScript names platform::DialogService as its
// friend; that gives these methods access to steps_, shown_ and Fail.
struct DialogService {
    static TModalResult Box(PromptKind kind, const QString& text, MsgDlgType type, MsgDlgButtons buttons) {
        if (Application::Terminated()) return DefaultAnswer(buttons);
        // An installed script takes precedence on every platform; the platform is asked about only
        // when there is none.
        DialogScript* script = current;
        if (!script) {
            if (!ScriptRequired()) return ShowRealBox(kind, text, type, buttons);
            ReportWithoutScript(QStringLiteral("A %1 appeared with no dialog script").arg(DescribePrompt(kind, text)));
            return DefaultAnswer(buttons);
        }
        // The record starts with the default answer, which is what the caller gets if the step
        // does not match or its answer is not a button of this box.
        PromptRecord record{kind, text, type, buttons, DefaultAnswer(buttons)};
        // Copying the shared_ptr keeps the step alive after removeFirst() below, while its
        // callback and answer are still needed.
        std::shared_ptr<DialogScript::Step> step = script->steps_.isEmpty() ? nullptr : script->steps_.first();
        const bool kindMatches = step && step->kind == PromptKind::Message && (!step->errorOnly || kind == PromptKind::Error);
        if (!kindMatches || step->text != text) {
            script->Fail(step ? QStringLiteral("Expected %1, but a %2 appeared").arg(step->Describe(), DescribePrompt(kind, text))
                              : QStringLiteral("Unexpected %1").arg(DescribePrompt(kind, text)));
            script->shown_.append(record);
            return record.answer;
        }
        // The step goes before meanwhile runs, so a prompt raised in there is compared with the
        // next step. Such a prompt is also recorded ahead of this one, whose record is appended
        // last.
        script->steps_.removeFirst();
        if (step->meanwhile) step->meanwhile();
        // Example: mrYes scripted for a box with just OK gives 1 & 4 = 0, so the failure is
        // reported and the caller gets mrOk.
        if (!(ButtonOf(step->answer) & buttons))
            script->Fail(QStringLiteral("The answer %1 is no button of the %2").arg(step->answer).arg(DescribePrompt(kind, text)));
        else
            record.answer = step->answer;
        script->shown_.append(record);
        return record.answer;
    }

    static TModalResult Modal(Form& form) {
        if (Application::Terminated()) return mrCancel;
        DialogScript* script = current;
        if (!script) {
            if (!ScriptRequired()) return RunModalFormLoop(form, nullptr);
            ReportWithoutScript(QStringLiteral("A %1 was shown modally with no dialog script").arg(DescribePrompt(PromptKind::Modal, form.Name())));
            return mrCancel;
        }
        std::shared_ptr<DialogScript::Step> step = script->steps_.isEmpty() ? nullptr : script->steps_.first();
        // The record is added before the form runs, so prompts raised from the form follow it in
        // shown_. The index is kept, not a reference, because those appends can move the list's
        // elements.
        const qsizetype index = script->shown_.size();
        script->shown_.append(PromptRecord{PromptKind::Modal, form.Name(), MsgDlgType::Custom, 0, mrCancel});
        // An empty step text accepts any form; otherwise the name must be equal.
        if (!step || step->kind != PromptKind::Modal || (!step->text.isEmpty() && step->text != form.Name())) {
            script->Fail(step ? QStringLiteral("Expected %1, but the %2 was shown").arg(step->Describe(), DescribePrompt(PromptKind::Modal, form.Name()))
                              : QStringLiteral("Unexpected %1").arg(DescribePrompt(PromptKind::Modal, form.Name())));
            return mrCancel;
        }
        // Removed before the loop starts, so that a message or second form opened by this one
        // meets the following step.
        script->steps_.removeFirst();
        // An empty callback becomes one that does nothing, so a scripted form still passes a
        // non-null pointer; nullptr is what the unscripted call above passes.
        const std::function<void(Form&)> operate = step->operate ? step->operate : [](Form&) {};
        const TModalResult result = RunModalFormLoop(form, &operate);
        // The script may have been destroyed or replaced while the loop ran. Testing current first
        // avoids touching script->shown_ in that case.
        if (current == script && index < script->shown_.size()) script->shown_[index].answer = result;
        return result;
    }

    // Under a script run() is never called: the step's callback works on subject and its return
    // value takes the place of the user's confirmation. A step without a callback counts as
    // cancelled. Unlike a modal form's, the name must match even when the step's is empty.
    static bool Dialog(const QString& name, QObject* subject, const std::function<bool()>& run) {
        if (Application::Terminated()) return false;
        DialogScript* script = current;
        if (!script) {
            if (!ScriptRequired()) return run();
            ReportWithoutScript(QStringLiteral("A %1 appeared with no dialog script").arg(DescribePrompt(PromptKind::Dialog, name)));
            return false;
        }
        std::shared_ptr<DialogScript::Step> step = script->steps_.isEmpty() ? nullptr : script->steps_.first();
        PromptRecord record{PromptKind::Dialog, name, MsgDlgType::Custom, 0, mrCancel};
        if (!step || step->kind != PromptKind::Dialog || step->text != name) {
            script->Fail(step ? QStringLiteral("Expected %1, but the %2 appeared").arg(step->Describe(), DescribePrompt(PromptKind::Dialog, name))
                              : QStringLiteral("Unexpected %1").arg(DescribePrompt(PromptKind::Dialog, name)));
            script->shown_.append(record);
            return false;
        }
        script->steps_.removeFirst();
        const bool confirmed = step->dialogAnswer ? step->dialogAnswer(subject) : false;
        record.answer = confirmed ? mrOk : mrCancel;
        script->shown_.append(record);
        return confirmed;
    }
};

void ShowMessage(const QString& text) {
    DialogService::Box(PromptKind::Message, text, MsgDlgType::Custom, mbOK);
}

// An empty mask becomes mbOK here, so that a script's answer mrOk counts as one of the buttons.
// The help context is not used.
TModalResult MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons, int) {
    return DialogService::Box(PromptKind::MessageDlg, text, type, buttons ? buttons : mbOK);
}

void ShowErrorBox(const QString& text) {
    DialogService::Box(PromptKind::Error, text, MsgDlgType::Error, mbOK);
}

bool RunDialog(const QString& name, QObject* subject, const std::function<bool()>& run) {
    return DialogService::Dialog(name, subject, run);
}

namespace detail {
TModalResult RunModalForm(Form& form) { return DialogService::Modal(form); }
} // namespace detail

// previous_ takes the old value of current in the initializer list, before the body overwrites it.
DialogScript::DialogScript(FailureHandler failure) : failure_(std::move(failure)), previous_(current) {
    current = this;
}

// Leftover steps are reported while this script is still current, then the one below returns.
// Scripts must therefore be destroyed in the reverse order of their construction.
DialogScript::~DialogScript() {
    if (FailOnRemaining && !steps_.isEmpty())
        Fail(QStringLiteral("Expected but never shown: %1").arg(Remaining().join(QStringLiteral(", "))));
    current = previous_;
}

DialogScript& DialogScript::Expect(const QString& text, TModalResult answer) {
    auto step = std::make_shared<Step>();
    step->text = text;
    step->answer = answer;
    steps_.append(step);
    return *this;
}

// The shorter overload appends the step, so steps_.last() is the one just made.
DialogScript& DialogScript::Expect(const QString& text, TModalResult answer, std::function<void()> meanwhile) {
    Expect(text, answer);
    steps_.last()->meanwhile = std::move(meanwhile);
    return *this;
}

// The kind stays Message, since Box accepts no other; errorOnly does the narrowing.
DialogScript& DialogScript::ExpectError(const QString& text) {
    auto step = std::make_shared<Step>();
    step->text = text;
    step->errorOnly = true;
    step->answer = mrOk;
    steps_.append(step);
    return *this;
}

DialogScript& DialogScript::ExpectModal(const QString& formName, std::function<void(Form& form)> operate) {
    auto step = std::make_shared<Step>();
    step->kind = PromptKind::Modal;
    step->text = formName;
    step->operate = std::move(operate);
    steps_.append(step);
    return *this;
}

DialogScript& DialogScript::ExpectDialog(const QString& name, std::function<bool(QObject* subject)> answer) {
    auto step = std::make_shared<Step>();
    step->kind = PromptKind::Dialog;
    step->text = name;
    step->dialogAnswer = std::move(answer);
    steps_.append(step);
    return *this;
}

bool DialogScript::Done() const { return steps_.isEmpty(); }

QStringList DialogScript::Remaining() const {
    QStringList list;
    for (const auto& step : steps_) list.append(step->Describe());
    return list;
}

// Includes unexpected prompts, and for modal forms and common dialogs their names.
QStringList DialogScript::ShownTexts() const {
    QStringList list;
    for (const PromptRecord& record : shown_) list.append(record.text);
    return list;
}

// Passing an empty handler restores the fallbacks: qCritical for a script's mismatch, qFatal for a
// prompt without a script.
void DialogScript::SetDefaultFailureHandler(FailureHandler handler) { defaultFailure = std::move(handler); }
DialogScript* DialogScript::Current() { return current; }

// Tries the script's own handler, then the default one, then the log. The handler of a script
// below on the stack is not asked.
void DialogScript::Fail(const QString& message) const {
    if (failure_) failure_(message);
    else if (defaultFailure) defaultFailure(message);
    else qCritical("%s", qPrintable(message));
}

} // namespace platform
