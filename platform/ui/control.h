#pragma once

#include "platform/ui/uitypes.h"

#include <QEvent>
#include <QWidget>

class QKeyEvent;
class QMouseEvent;

namespace platform {

class Form;

// Keys a control takes for itself; the others (Tab, Enter, Esc, arrows) go to its form first,
// which moves the focus or presses its default or cancel button.
enum DialogCodeFlag : unsigned { dlgcWantArrows = 1, dlgcWantTab = 2, dlgcWantAllKeys = 4, dlgcWantChars = 8 };

// The part every control shares: position and size in its parent's client pixels, visibility,
// colour and font, tab order, focus, and the bindable events. Every event runs inside the handler
// guard. A control's Qt object name is its component name.
class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QWidget* Widget() const { return widget_; }
    // The innermost form that holds the control; nullptr while it has none.
    Form* ParentForm() const;
    // The control that a widget or one of its inner parts belongs to; nullptr for other widgets.
    static Control* Of(const QObject* object);

    QString Name() const;
    void SetName(const QString& name);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);

    bool Visible() const;          // the control's own flag, whether or not its parent is shown
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Showing() const;          // visible on screen: it and all its parents shown
    bool Enabled() const;
    void SetEnabled(bool enabled);
    void BringToFront();
    void SendToBack();

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    QFont Font() const;
    void SetFont(const QFont& font);
    bool ParentFont() const;       // true while the font is inherited from the parent
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);

    // Tab order within the parent; SelectNext and Tab/Enter navigation follow it.
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
    bool CanFocus() const;         // focusable kind, shown (within its form) and enabled
    bool Focused() const;
    // Moves the focus here. Inside OnEnter/OnExit handlers the move is made once the running
    // focus change has finished, in call order (the last call wins).
    void SetFocus();

    int Tag = 0;
    QString Hint;

    // The focus moving from one control of the form to another: OnExit of the one, OnEnter of the other.
    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    KeyEvent OnKeyDown;
    KeyEvent OnKeyUp;
    KeyPressEvent OnKeyPress;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;
    MouseMoveEvent OnMouseMove;

    // Does what the user's click does (a button's OnClick after setting the form's ModalResult).
    virtual void Click();

    // ScaleBy: position and size by m/d, measured on the edges; an own font's pixel height too.
    virtual void ChangeScale(int m, int d);

    // Focusable kinds (edits, lists, buttons) are true; labels, panels, group boxes are false.
    virtual bool IsFocusable() const { return true; }

protected:
    explicit Control(QWidget* widget);

    static bool IsMouseButtonEvent(const QEvent* event);

    // Routes an inner part's focus, key and mouse events to this control.
    void AdoptPart(QWidget* part);

    virtual unsigned DialogCode() const { return dlgcWantArrows | dlgcWantChars; }
    virtual QWidget* FocusTarget() const { return widget_; }
    virtual bool ClickOnMouseUp() const { return false; }

    virtual void DoEnter();
    virtual void DoExit();
    // Default behaviour between the handlers and the widget's own handling; true consumes the key.
    virtual bool KeyDownDefault(Word& key, ShiftState shift);
    virtual bool KeyPressDefault(QChar& key);

    // The control's mouse operations; the base runs the bound handlers. x, y relative to the control.
    virtual void MouseDown(MouseButton button, ShiftState shift, int x, int y);
    virtual void MouseMove(ShiftState shift, int x, int y);
    virtual void MouseUp(MouseButton button, ShiftState shift, int x, int y);

    virtual void ApplyColor();     // paints Color and FontColor into the widget's palette
    bool ColorSet() const { return colorSet_; }   // false while the control shows its parent's colour

    // Called first by the widget's event(); true when the event is consumed.
    bool HandleEvent(QEvent* event, QWidget* receiver);
    virtual bool BaseEvent(QEvent* event) = 0;

private:
    friend class Form;
    friend class PartFilter;
    bool HandleKeyPress(QKeyEvent* event, QWidget* receiver);
    bool DialogKey(Word key, ShiftState shift);
    bool Accelerator(QKeyEvent* event);
    void SendMouse(QMouseEvent* event, QWidget* receiver);

    QWidget* widget_;
    TColor color_;
    TColor fontColor_ = clWindowText;
    int tabOrder_;
    bool tabStop_ = true;
    quint64 sequence_;
    bool mouseDownInside_ = false;
    bool colorSet_ = false;
};

// A control on a Qt widget class: `class Edit : public ControlOf<QLineEdit>`.
template <class QtBase>
class ControlOf : public QtBase, public Control {
public:
    explicit ControlOf(QWidget* parent) : QtBase(parent), Control(this) {}

protected:
    bool event(QEvent* e) override {
        if (HandleEvent(e, this)) return true;
        const bool handled = QtBase::event(e);
        // The control under the mouse takes its clicks; they do not reach the control around it.
        if (IsMouseButtonEvent(e)) e->accept();
        return handled;
    }
    bool BaseEvent(QEvent* e) override { return QtBase::event(e); }
};

} // namespace platform
