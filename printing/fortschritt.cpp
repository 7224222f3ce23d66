/*
 * Lays out the fixed-size dialog shown while a list prints: Label1 and Label3 carry constant
 * words, and the other four are placed without text for list printing to fill during the run.
 */
#include "printing/fortschritt.h"

#include "platform/ui/builder.h"

using namespace platform;

TFortschritt::TFortschritt(QWidget* owner) : Form(owner) {
    SetName(QStringLiteral("Fortschritt"));
    SetCaption(QStringLiteral("Drucken"));
    SetBorderStyle(BorderStyle::Dialog);
    SetPosition(FormPosition::ScreenCenter);
    SetClientSize(281, 89);
    SetFont(MakeFont(QStringLiteral("System"), 16));

    const FormBuilder form(this);
    Label1 = form.Place<Label>(QStringLiteral("Label1"), QStringLiteral("Datensatz"), 16, 16, 81, 20);
    Label2 = form.Place<Label>(QStringLiteral("Label2"), 104, 16, 57, 20);
    Label3 = form.Place<Label>(QStringLiteral("Label3"), QStringLiteral("von"), 168, 16, 33, 20);
    Label4 = form.Place<Label>(QStringLiteral("Label4"), 208, 16, 65, 20);
    Label5 = form.Place<Label>(QStringLiteral("Label5"), 16, 52, 81, 20);
    Label6 = form.Place<Label>(QStringLiteral("Label6"), 104, 52, 57, 20);
    // Right-aligned numbers keep their last digit in place as they grow, say from 9 to 10.
    for (Label* number : {Label2, Label4, Label6}) number->SetAlignment(Alignment::RightJustify);
    RunCreate();
}
