/*
 * Copies the shared print state into the dialog's controls and copies it back when OK is clicked.
 * FormCreate does the loading and BitBtn1Click the storing; between them the choices live in the
 * controls alone, so Abbruch has nothing to undo. The letterhead height is held in two units,
 * lines in LetterheadHeight and four times as much in SpinEdit1. PaintPreview reads the spin edit,
 * not the stored height, and runs on activation, on a change of the height and when the preview
 * comes back into view.
 */
#include "printing/opt.h"

#include "platform/ui/builder.h"
#include "platform/ui/paintbox.h"
#include "printing/printstate.h"

#include <cmath>

using namespace platform;

namespace {

constexpr int PageLines = 72;
constexpr int SpinPerLine = 4;   // the spin edit shows four times the letterhead lines

// A rectangle without its right and bottom edges; nothing when it is empty.
void FillRectangle(Canvas& canvas, int left, int top, int right, int bottom) {
    if (right > left && bottom > top) canvas.FillRect(QRect(left, top, right - left, bottom - top));
}

} // namespace

TOpt::TOpt(QWidget* owner) : Form(owner) {
    SetName(QStringLiteral("Opt"));
    SetCaption(QStringLiteral("Optionen"));
    SetBorderStyle(BorderStyle::Dialog);
    SetPosition(FormPosition::ScreenCenter);
    SetClientSize(602, 345);
    SetFont(MakeFont(QStringLiteral("System"), 16));

    const FormBuilder form(this);
    RadioGroup1 = form.Place<RadioGroup>(QStringLiteral("RadioGroup1"), QStringLiteral("Breite"), 16, 8, 211, 97, 0);
    RadioGroup1->Items().Add(QStringLiteral("96  Zeichen"));
    RadioGroup1->Items().Add(QStringLiteral("112 Zeichen"));
    Label1 = form.Place<Label>(QStringLiteral("Label1"), QStringLiteral("Beschreibung"), 16, 120, 211, 20);
    Edit1 = form.Place<Edit>(QStringLiteral("Edit1"), 16, 140, 211, 31, 1);
    RadioGroup2 = form.Place<RadioGroup>(QStringLiteral("RadioGroup2"), QStringLiteral("Briefkopf"), 240, 8, 209, 97, 2);
    RadioGroup2->Items().Add(QStringLiteral("mit"));
    RadioGroup2->Items().Add(QStringLiteral("Platz freihalten"));
    RadioGroup2->Items().Add(QStringLiteral("ohne"));
    Label2 = form.Place<Label>(QStringLiteral("Label2"), QStringLiteral("Höhe des Briefkopfs"), 24, 184, 200, 20);
    SpinEdit1 = form.Place<SpinEdit>(QStringLiteral("SpinEdit1"), 24, 208, 121, 31, 3);
    SpinEdit1->SetMinValue(0);
    // The limit counts in spin units: 72 stands for 72 / 4 = 18 letterhead lines, a quarter of the
    // page.
    SpinEdit1->SetMaxValue(PageLines);
    SpinEdit1->SetIncrement(SpinPerLine);
    // With typing off, the value moves in steps of 4 from a multiple of 4, so the division in
    // BitBtn1Click loses nothing.
    SpinEdit1->SetEditorEnabled(false);
    GroupBox1 = form.Place<GroupBox>(QStringLiteral("GroupBox1"), 256, 120, 113, 129);
    // The paint box is built on GroupBox1, not on the form, so RadioGroup2dspl hides and shows the
    // preview together with the box.
    PaintBox1 = FormBuilder(GroupBox1).Place<PaintBox>(QStringLiteral("PaintBox1"), 8, 16, 97, 105);
    BitBtn1 = form.Place<BitBtn>(QStringLiteral("BitBtn1"), 80, 260, 111, 31, 4);
    BitBtn1->SetKind(BitBtnKind::OK);
    BitBtn2 = form.Place<BitBtn>(QStringLiteral("BitBtn2"), QStringLiteral("Abbruch"), 210, 260, 111, 31, 5);
    BitBtn2->SetKind(BitBtnKind::Cancel);

    RadioGroup2->OnClick = Handler(this, &TOpt::RadioGroup2dspl);
    SpinEdit1->OnChange = Handler(this, &TOpt::SpinEdit1Change);
    BitBtn1->OnClick = Handler(this, &TOpt::BitBtn1Click);
    BitBtn2->OnClick = Handler(this, &TOpt::BitBtn2Click);
    OnCreate = Handler(this, &TOpt::FormCreate);
    OnActivate = Handler(this, &TOpt::FormActivate);
    RunCreate();
}

void TOpt::FormCreate(QObject*) {
    RadioGroup1->SetItemIndex(GridColumns == 96 ? 0 : 1);
    Edit1->SetText(FormDescription);
    RadioGroup2->SetItemIndex(LetterheadMode);
    // Ten letterhead lines appear as 40; BitBtn1Click divides by the same constant.
    SpinEdit1->SetValue(LetterheadHeight * SpinPerLine);
}

void TOpt::FormActivate(QObject*) { PaintPreview(); }
void TOpt::SpinEdit1Change(QObject*) { PaintPreview(); }

// Acts when the height controls have to appear or vanish; a change between "mit" and "Platz
// freihalten" leaves them as they are.
void TOpt::RadioGroup2dspl(QObject*) {
    const bool withHeight = RadioGroup2->ItemIndex() == 0 || RadioGroup2->ItemIndex() == 1;
    if (withHeight && !GroupBox1->Visible()) {
        GroupBox1->Show();
        SpinEdit1->Show();
        Label2->Show();
        // Showing the box does not change the spin value, so SpinEdit1Change would not draw the
        // preview here.
        PaintPreview();
    } else if (RadioGroup2->ItemIndex() == 2 && GroupBox1->Visible()) {
        GroupBox1->Hide();
        SpinEdit1->Hide();
        Label2->Hide();
    }
}

void TOpt::BitBtn1Click(QObject*) {
    OptionsConfirmed = true;
    // The width goes to OptionsColumns; GridColumns and the cell width that belongs to it stay
    // unchanged here.
    OptionsColumns = RadioGroup1->ItemIndex() == 0 ? 96 : 112;
    FormDescription = Edit1->Text();
    LetterheadMode = static_cast<std::int16_t>(RadioGroup2->ItemIndex());
    LetterheadHeight = static_cast<std::int16_t>(SpinEdit1->Value() / SpinPerLine);
}

void TOpt::BitBtn2Click(QObject*) { OptionsConfirmed = false; }

// The black part is the letterhead's share of the page's 72 lines.
void TOpt::PaintPreview() {
    const double value = SpinEdit1->Value();
    const int w = PaintBox1->Width();
    const int h = PaintBox1->Height();
    // For 10 lines the value is 40, and a box 105 pixels high gives 40 / 4 / 72 * 105 = 14.58.
    // Black then fills rows 1 to 12 and white rows 14 to 103. At 0 the black rectangle would end
    // at -1, and FillRectangle draws nothing.
    const double share = value * 1.0 / 4.0 / 72.0 * h;
    PaintBox1->Paint([&](Canvas& canvas) {
        canvas.SetBrushColor(clBlack);
        FillRectangle(canvas, 1, 1, w - 1, static_cast<int>(std::trunc(share - 1.0)));
        canvas.SetBrushColor(clWhite);
        FillRectangle(canvas, 1, static_cast<int>(std::trunc(share)), w - 1, h - 1);
    });
}
