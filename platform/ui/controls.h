#pragma once

#include "platform/ui/control.h"
#include "platform/ui/strings.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <memory>

namespace platform {

// A one-line edit. With an edit mask ("99999", "999999", "9>aa<999", "9>aa<": 9 a digit, a a
// letter or digit, > shows the following places in capitals, < ends that) the text always has the
// mask's full length, an unfilled place reading as a blank; the mask can change while editing.
class Edit : public ControlOf<QLineEdit> {
    Q_OBJECT

public:
    explicit Edit(QWidget* parent);

    QString Text() const;
    void SetText(const QString& text);   // clears Modified
    void Clear() { SetText(QString()); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);       // 0: no limit
    QChar PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(QChar c);       // QChar(): plain text
    CharCase GetCharCase() const { return charCase_; }
    void SetCharCase(CharCase charCase);
    QString EditMask() const { return mask_; }
    void SetEditMask(const QString& mask);  // "": no mask
    // True when the user changed the text since it was last set by code.
    bool Modified() const;
    void SetModified(bool modified);
    void SelectAll();
    QString SelText() const;
    void SetSelText(const QString& text);
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    bool AutoSelect = true;              // entering by Tab or Enter selects the whole text

    NotifyEvent OnChange;                // the text changed, by the user or by code

protected:
    // Data edits say here whether they may change now; a plain edit always may.
    virtual bool CanChangeText() const { return true; }
    void UpdateReadOnly();
    bool KeyPressDefault(QChar& key) override;
    void DoEnter() override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void SetTextSilently(const QString& text);
    bool filling_ = false;

private:
    void KeepCaretInFilledText();
    QString mask_;
    bool readOnly_ = false;
    int maxLength_ = 0;
    QChar passwordChar_;
    CharCase charCase_ = CharCase::Normal;
};

// A multi-line edit.
class Memo : public ControlOf<QPlainTextEdit> {
    Q_OBJECT

public:
    explicit Memo(QWidget* parent);
    ~Memo() override;

    Strings& Lines();
    QString Text() const;                // lines joined by CR LF
    void SetText(const QString& text);   // clears Modified
    void Clear() { SetText(QString()); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);       // 0: no limit
    bool Modified() const;
    void SetModified(bool modified);
    QString SelText() const;
    void SetSelText(const QString& text);
    void SelectAll();
    void SetScrollBars(ScrollStyle style);
    void SetWordWrap(bool wrap);
    bool WantReturns = true;             // Enter makes a new line instead of pressing a default button
    bool WantTabs = false;

    NotifyEvent OnChange;

protected:
    virtual bool CanChangeText() const { return true; }
    void UpdateReadOnly();
    unsigned DialogCode() const override;
    bool KeyPressDefault(QChar& key) override;
    void SetTextSilently(const QString& text);
    bool filling_ = false;

private:
    class LinesImpl;
    std::unique_ptr<LinesImpl> lines_;
    bool readOnly_ = false;
    int maxLength_ = 0;
};

class Label : public ControlOf<QLabel> {
    Q_OBJECT

public:
    explicit Label(QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);   // "&" marks an accelerator unless ShowAccelChar is off
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    void SetWordWrap(bool wrap);
    void SetTransparent(bool transparent);
    void SetShowAccelChar(bool show);
    Control* FocusControl = nullptr;           // what its accelerator focuses
    bool IsFocusable() const override { return false; }
    // An AutoSize label fits its caption again in the scaled font.
    void ChangeScale(int m, int d) override;

protected:
    bool ClickOnMouseUp() const override { return true; }
    void ApplyColor() override;

private:
    void Refresh();
    QString caption_;
    Alignment alignment_ = Alignment::LeftJustify;
    bool autoSize_ = true;
    bool transparent_ = false;
    bool showAccelChar_ = true;
};

// A push button; "&" in the caption marks its Alt accelerator. Clicking sets the form's
// ModalResult to the button's before OnClick runs. Enter presses the form's Default button (or
// the focused button), Esc its Cancel button.
class Button : public ControlOf<QPushButton> {
    Q_OBJECT

public:
    explicit Button(QWidget* parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel) { cancel_ = isCancel; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    void Click() override;

protected:
    unsigned DialogCode() const override { return 0; }

private:
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};

enum class BitBtnKind { Custom, OK, Cancel, Help, Yes, No, Close, Abort, Retry, Ignore, All };

// A button with a kind: OK (ModalResult mrOk, Default), Cancel (mrCancel, Cancel), Yes, No, ...
class BitBtn : public Button {
    Q_OBJECT

public:
    explicit BitBtn(QWidget* parent);
    BitBtnKind Kind() const { return kind_; }
    void SetKind(BitBtnKind kind);   // also gives the kind's caption when the caption is empty

private:
    BitBtnKind kind_ = BitBtnKind::Custom;
};

// OnClick runs when the user toggles it and when Checked is set by code to a new value.
class CheckBox : public ControlOf<QCheckBox> {
    Q_OBJECT

public:
    explicit CheckBox(QWidget* parent);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);

protected:
    unsigned DialogCode() const override { return 0; }
};

// OnClick runs when it becomes checked, by the user or by code.
class RadioButton : public ControlOf<QRadioButton> {
    Q_OBJECT

public:
    explicit RadioButton(QWidget* parent);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);

protected:
    unsigned DialogCode() const override { return dlgcWantArrows; }
};

class GroupBox : public ControlOf<QGroupBox> {
    Q_OBJECT

public:
    explicit GroupBox(QWidget* parent);
    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }
    bool IsFocusable() const override { return false; }

protected:
    void ApplyColor() override;
};

// A group of radio buttons built from Items; OnClick runs whenever ItemIndex changes, also when
// it is set by code.
class RadioGroup : public ControlOf<QGroupBox> {
    Q_OBJECT

public:
    explicit RadioGroup(QWidget* parent);
    ~RadioGroup() override;

    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }
    Strings& Items();
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);        // -1: none
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    QRadioButton* ItemButton(int index) const;

protected:
    unsigned DialogCode() const override { return dlgcWantArrows; }
    QWidget* FocusTarget() const override;
    void resizeEvent(QResizeEvent* event) override;
    void ApplyColor() override;

private:
    class ItemsImpl;
    friend class ItemsImpl;
    void Rebuild();
    void ArrangeButtons();
    std::unique_ptr<ItemsImpl> items_;
    QList<QRadioButton*> buttons_;
    int itemIndex_ = -1;
    int columns_ = 1;
};

// A panel with a caption and inner and outer bevels.
class Panel : public ControlOf<QFrame> {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);
    BevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(BevelCut cut);
    BevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(BevelCut cut);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    bool IsFocusable() const override { return false; }

protected:
    bool ClickOnMouseUp() const override { return true; }
    void paintEvent(QPaintEvent* event) override;
    void ApplyColor() override;

private:
    QString caption_;
    Alignment alignment_ = Alignment::Center;
    BevelCut bevelInner_ = BevelCut::None;
    BevelCut bevelOuter_ = BevelCut::Raised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
};

// A picture, stretched to the control or at its natural size (AutoSize resizes the control to it).
class Image : public ControlOf<QWidget> {
    Q_OBJECT

public:
    explicit Image(QWidget* parent);

    void SetPicture(const QPixmap& picture);
    void SetPicture(const QImage& picture);
    void ClearPicture();
    bool HasPicture() const { return !picture_.isNull(); }
    QPixmap Picture() const { return picture_; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Center() const { return center_; }
    void SetCenter(bool center);
    bool IsFocusable() const override { return false; }

protected:
    bool ClickOnMouseUp() const override { return true; }
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    bool stretch_ = false;
    bool autoSize_ = false;
    bool center_ = false;
};

// A number in a range, changed by the arrows or the keys Up and Down; typing is refused while
// EditorEnabled is off.
class SpinEdit : public ControlOf<QSpinBox> {
    Q_OBJECT

public:
    explicit SpinEdit(QWidget* parent);

    int Value() const { return value(); }
    void SetValue(int v) { setValue(v); }
    int MinValue() const { return minimum(); }
    void SetMinValue(int v) { setMinimum(v); }
    int MaxValue() const { return maximum(); }
    void SetMaxValue(int v) { setMaximum(v); }
    int Increment() const { return singleStep(); }
    void SetIncrement(int step) { setSingleStep(step); }
    bool EditorEnabled() const { return editorEnabled_; }
    void SetEditorEnabled(bool enabled);

    NotifyEvent OnChange;

private:
    bool editorEnabled_ = true;
};

enum class ComboStyle { DropDown, DropDownList };

// A combo box: free text with a list of choices (DropDown), or a choice only (DropDownList).
class ComboBox : public ControlOf<QComboBox> {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent);
    ~ComboBox() override;

    ComboStyle Style() const { return style_; }
    void SetStyle(ComboStyle style);
    QString Text() const;
    void SetText(const QString& text);
    Strings& Items();
    int ItemIndex() const;
    void SetItemIndex(int index);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);       // 0: no limit
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    void SetDropDownCount(int count) { setMaxVisibleItems(count); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // True when the user changed the text since it was last set by code.
    bool Modified() const { return userChanged_; }
    void SetModified(bool modified) { userChanged_ = modified; }

    NotifyEvent OnChange;

protected:
    virtual bool CanChangeText() const { return true; }
    void UpdateReadOnly();
    bool KeyDownDefault(Word& key, ShiftState shift) override;
    bool KeyPressDefault(QChar& key) override;
    void SetTextSilently(const QString& text);
    bool filling_ = false;
    bool userChanged_ = false;

private:
    class ItemsImpl;
    friend class ItemsImpl;
    std::unique_ptr<ItemsImpl> items_;
    ComboStyle style_ = ComboStyle::DropDown;
    int maxLength_ = 0;
    bool sorted_ = false;
    bool readOnly_ = false;
};

} // namespace platform
