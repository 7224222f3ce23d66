#pragma once

#include "platform/ui/form.h"

#include <QImage>

namespace platform {
class Button;
class Image;
class Panel;
} // namespace platform

// The picture window: shows ViewerFile at its natural size in a maximised window without caption;
// a click or Esc closes it, Alt+F10 prints the picture over the whole page. Frees itself when closed.
class TVollbild final : public platform::Form {
    Q_OBJECT

public:
    explicit TVollbild(QWidget* owner);

    platform::Image* Bild = nullptr;
    platform::Panel* Panel1 = nullptr;
    platform::Button* Button1 = nullptr;

private:
    void FormCreate(QObject* sender);
    void FormResize(QObject* sender);
    void FormClick(QObject* sender);
    void FormClose(QObject* sender, platform::CloseAction& action);
    void OKBtnClick(QObject* sender);
    void Button1Click(QObject* sender);
    void Button1KeyDown(QObject* sender, platform::Word& key, platform::ShiftState shift);
    void PrintPicture();

    QImage picture_;
};
