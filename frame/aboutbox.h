#pragma once

#include "platform/ui/form.h"

namespace platform {
class Button;
class Image;
class Label;
class Panel;
} // namespace platform

// The info box of the start-up: the program name in large letters, with the pictures ZOLM.BMP and
// FIRMA.BMP of the current folder where they exist. OK releases it.
class TAboutBox final : public platform::Form {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* owner);

    platform::Panel* Panel1 = nullptr;
    platform::Image* Image1 = nullptr;
    platform::Image* Image2 = nullptr;
    platform::Label* Label1 = nullptr;   // the program name; set by the caller
    platform::Button* OKButton = nullptr;

private:
    void FormCreate(QObject* sender);
    void FormActivate(QObject* sender);
    void OKButtonClick(QObject* sender);
};
