#pragma once

#include "platform/ui/form.h"

namespace platform {
class Button;
}

// Chooses the table whose print form is designed or printed: each button sets PrintTableName and
// closes; "Auftrag" only while PrintFromOrder is set. Any other way out leaves PrintTableName.
class Tdruckausw final : public platform::Form {
    Q_OBJECT

public:
    explicit Tdruckausw(QWidget* owner = nullptr);

    platform::Button* Button1 = nullptr;
    platform::Button* Button2 = nullptr;
    platform::Button* Button3 = nullptr;

private:
    void FormCreate(QObject* sender);
    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
    void Button3Click(QObject* sender);
};
