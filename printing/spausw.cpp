/*
 * Shows the print-form slots as two columns of buttons and turns a click into SlotChosen and
 * SlotIndex. The captions are taken from SlotNames during construction, so the slot list must have
 * been read before the dialog is created.
 */
#include "printing/spausw.h"

#include "platform/ui/builder.h"
#include "printing/printstate.h"

using namespace platform;

namespace {

constexpr int ColumnLeft[] = {16, 240};
constexpr int RowTop[] = {8, 48, 88, 128, 168};
constexpr int SlotButtonWidth = 209;
constexpr int SlotButtonHeight = 25;

} // namespace

Tspausw::Tspausw(QWidget* owner) : Form(owner) {
    SetName(QStringLiteral("spausw"));
    SetCaption(QStringLiteral("Formular speichern"));
    SetBorderStyle(BorderStyle::Dialog);
    SetPosition(FormPosition::ScreenCenter);
    SetClientSize(468, 285);
    SetFont(MakeFont(QStringLiteral("System"), 13));

    const FormBuilder form(this);
    for (int k = 0; k < SlotCount; ++k) {
        // Slots run down the left column first: k = 7 gives column 7 / 5 = 1 and row 7 % 5 = 2, so
        // Button8 stands at 240, 88.
        Button* button = form.Place<Button>(QStringLiteral("Button%1").arg(k + 1), ColumnLeft[k / 5], RowTop[k % 5],
                                            SlotButtonWidth, SlotButtonHeight, k);
        button->OnClick = [this, k](QObject*) { SlotButtonClick(k); };
        Buttons[static_cast<std::size_t>(k)] = button;
    }
    BitBtn1 = form.Place<BitBtn>(QStringLiteral("BitBtn1"), QStringLiteral("Abbruch"), 176, 216, 113, 25, SlotCount);
    BitBtn1->SetKind(BitBtnKind::Cancel);
    BitBtn1->OnClick = Handler(this, &Tspausw::BitBtn1Click);
    OnCreate = Handler(this, &Tspausw::FormCreate);
    RunCreate();
}

void Tspausw::FormCreate(QObject*) {
    // Cleared before any click, so leaving without a slot button counts as no choice. SlotIndex
    // keeps its old value then and means nothing until SlotChosen is true.
    SlotChosen = false;
    for (int k = 0; k < SlotCount; ++k) {
        Button* button = Buttons[static_cast<std::size_t>(k)];
        button->SetCaption(SlotNames[static_cast<std::size_t>(k)]);
        button->SetEnabled(!(SlotLoadMode && button->Caption() == FreeSlotName));
    }
}

void Tspausw::SlotButtonClick(int slot) {
    SlotChosen = true;
    SlotIndex = static_cast<std::int16_t>(slot);
    Close();
}

void Tspausw::BitBtn1Click(QObject*) { SlotChosen = false; }
