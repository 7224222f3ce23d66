#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QImage>

// The splash picture: 64 bands from dark to full blue in a black frame, at its natural size.
QImage SplashPicture();

// The full-screen splash window behind the prompt window, with the program logo at the lower left
// and the company picture at the lower right when their files are in the current folder.
class TForm1 final : public platform::Form {
    Q_OBJECT

public:
    explicit TForm1(QWidget* owner);
    ~TForm1() override;

    platform::Image* Image1;
    platform::Label* Label1;
    platform::Label* Label2;
    platform::Image* Image2;
    platform::Image* Image3;

private:
    void FormActivate(QObject* sender);
    void FormResize(QObject* sender);
};
