#pragma once

#include "platform/ui/form.h"

#include <array>

namespace platform {
class BitBtn;
class Button;
} // namespace platform

// Chooses one of the ten print-form slots of a table, named from SlotNames. In load mode the free
// slots ("frei", exactly) cannot be chosen. A slot button sets SlotChosen and SlotIndex; every
// other way out leaves SlotChosen false.
class Tspausw final : public platform::Form {
    Q_OBJECT

public:
    explicit Tspausw(QWidget* owner = nullptr);

    std::array<platform::Button*, 10> Buttons{};   // Button1 to Button10: slots 0 to 9
    platform::BitBtn* BitBtn1 = nullptr;

private:
    void FormCreate(QObject* sender);
    void SlotButtonClick(int slot);
    void BitBtn1Click(QObject* sender);
};
