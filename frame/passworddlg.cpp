#include "frame/passworddlg.h"

#include "frame/globals.h"
#include "platform/ui/controls.h"

using namespace platform;

TPasswordDlg::TPasswordDlg(QWidget* owner) : Form(owner) {
    SetName(QStringLiteral("PasswordDlg"));
    SetCaption(QStringLiteral("Paßwort-Dialog"));
    SetBorderStyle(BorderStyle::Dialog);
    SetPosition(FormPosition::ScreenCenter);
    SetClientSize(236, 93);

    Label1 = new Label(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetAutoSize(false);
    Label1->SetBounds(8, 7, 220, 19);

    Password = new Edit(this);
    Password->SetName(QStringLiteral("Password"));
    Password->SetBounds(8, 27, 220, 20);
    Password->SetPasswordChar(QLatin1Char('*'));
    Password->SetTabOrder(0);

    OKBtn = new Button(this);
    OKBtn->SetName(QStringLiteral("OKBtn"));
    OKBtn->SetCaption(QStringLiteral("OK"));
    OKBtn->SetBounds(27, 59, 77, 27);
    OKBtn->SetDefault(true);
    OKBtn->SetModalResult(mrOk);
    OKBtn->SetTabOrder(1);
    OKBtn->OnClick = Handler(this, &TPasswordDlg::OKBtnClick);

    CancelBtn = new Button(this);
    CancelBtn->SetName(QStringLiteral("CancelBtn"));
    CancelBtn->SetCaption(QStringLiteral("Abbrechen"));
    CancelBtn->SetBounds(132, 59, 78, 27);
    CancelBtn->SetCancel(true);
    CancelBtn->SetModalResult(mrCancel);
    CancelBtn->SetTabOrder(2);
    CancelBtn->OnClick = Handler(this, &TPasswordDlg::CancelBtnClick);

    SetActiveControl(Password);
    RunCreate();
}

void TPasswordDlg::OKBtnClick(QObject*) { PromptConfirmed = true; }

void TPasswordDlg::CancelBtnClick(QObject*) {
    Password->SetText(QString());
    PromptConfirmed = false;
}
