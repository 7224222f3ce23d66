#pragma once

#include "platform/ui/form.h"

namespace platform {
class Button;
class Edit;
class Label;
} // namespace platform

// The prompt dialog: one question, one line of text. The caller sets Label1 (and, for plain
// text, Password's password character to none), shows it modally, then reads Password's text and
// PromptConfirmed. OK sets PromptConfirmed; Cancel empties the edit and clears it; the close box
// changes neither.
class TPasswordDlg final : public platform::Form {
    Q_OBJECT

public:
    explicit TPasswordDlg(QWidget* owner = nullptr);

    platform::Label* Label1 = nullptr;
    platform::Edit* Password = nullptr;
    platform::Button* OKBtn = nullptr;
    platform::Button* CancelBtn = nullptr;

private:
    void OKBtnClick(QObject* sender);
    void CancelBtnClick(QObject* sender);
};
