#pragma once

#include "platform/ui/form.h"

namespace platform {
class Label;
}

// The progress window of list printing: "Datensatz" n "von" m, and "Seite" p while a page goes
// to the printer. It has no code of its own; list printing sets its labels.
class TFortschritt final : public platform::Form {
    Q_OBJECT

public:
    explicit TFortschritt(QWidget* owner = nullptr);

    platform::Label* Label1 = nullptr;   // "Datensatz"
    platform::Label* Label2 = nullptr;   // the record number
    platform::Label* Label3 = nullptr;   // "von"
    platform::Label* Label4 = nullptr;   // the record count
    platform::Label* Label5 = nullptr;   // "Seite" while a page is printed
    platform::Label* Label6 = nullptr;   // the page number
};
