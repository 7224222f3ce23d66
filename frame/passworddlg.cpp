#include "frame/passworddlg.h"

#include "frame/globals.h"
#include "platform/ui/builder.h"
#include "platform/ui/controls.h"

using namespace platform;

TPasswordDlg::TPasswordDlg(QWidget* owner) : Form(owner) {
    SetName(QStringLiteral("PasswordDlg"));
    SetCaption(QStringLiteral("Paßwort-Dialog"));
    SetBorderStyle(BorderStyle::Dialog);
    SetPosition(FormPosition::ScreenCenter);
    SetClientSize(236, 93);

    const FormBuilder form(this);
    Label1 = form.Place<Label>(QStringLiteral("Label1"), 8, 7, 220, 19);
    Password = form.Place<Edit>(QStringLiteral("Password"), 8, 27, 220, 20, 0);
    Password->SetPasswordChar(QLatin1Char('*'));
    OKBtn = form.Place<Button>(QStringLiteral("OKBtn"), QStringLiteral("OK"), 27, 59, 77, 27, 1);
    OKBtn->SetDefault(true);
    OKBtn->SetModalResult(mrOk);
    OKBtn->OnClick = Handler(this, &TPasswordDlg::OKBtnClick);
    CancelBtn = form.Place<Button>(QStringLiteral("CancelBtn"), QStringLiteral("Abbrechen"), 132, 59, 78, 27, 2);
    CancelBtn->SetCancel(true);
    CancelBtn->SetModalResult(mrCancel);
    CancelBtn->OnClick = Handler(this, &TPasswordDlg::CancelBtnClick);

    SetActiveControl(Password);
    RunCreate();
}

void TPasswordDlg::OKBtnClick(QObject*) { PromptConfirmed = true; }

void TPasswordDlg::CancelBtnClick(QObject*) {
    Password->SetText(QString());
    PromptConfirmed = false;
}
