#pragma once

#include "platform/ui/form.h"

namespace platform {
class BitBtn;
class Edit;
class GroupBox;
class Label;
class PaintBox;
class RadioGroup;
class SpinEdit;
} // namespace platform

// The options of the designed print form: page width, description, letterhead kind and height
// with a preview of the letterhead's share of the page. Only OK changes anything: it sets
// OptionsConfirmed, OptionsColumns, FormDescription, LetterheadMode and LetterheadHeight.
class TOpt final : public platform::Form {
    Q_OBJECT

public:
    explicit TOpt(QWidget* owner = nullptr);

    platform::RadioGroup* RadioGroup1 = nullptr;
    platform::Label* Label1 = nullptr;
    platform::Edit* Edit1 = nullptr;
    platform::RadioGroup* RadioGroup2 = nullptr;
    platform::Label* Label2 = nullptr;
    platform::SpinEdit* SpinEdit1 = nullptr;
    platform::GroupBox* GroupBox1 = nullptr;
    platform::PaintBox* PaintBox1 = nullptr;
    platform::BitBtn* BitBtn1 = nullptr;
    platform::BitBtn* BitBtn2 = nullptr;

private:
    void FormCreate(QObject* sender);
    void FormActivate(QObject* sender);
    void SpinEdit1Change(QObject* sender);
    void RadioGroup2dspl(QObject* sender);
    void BitBtn1Click(QObject* sender);
    void BitBtn2Click(QObject* sender);
    void PaintPreview();
};
