/*
 * Gives a QWidget the behaviour of a form's control: bounds, tab order, focus and event handlers.
 * Each Control leaves its address in a property of its widget and of adopted inner parts, so Of
 * can lead from any of them back to it. HandleEvent receives the events, those of parts through
 * PartFilter, and answers true to keep Qt from processing them further. Key presses go on to
 * HandleKeyPress, which tries accelerators and navigation before the form's and the control's
 * handlers. A handler may destroy the widget, so a QPointer is checked before the control is used
 * again.
 */
#include "platform/ui/control.h"

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/internal.h"
#include "platform/ui/menus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QVariant>

namespace platform {

namespace {

const char* const kControlProperty = "_platform_control";
quint64 nextSequence = 0;

MouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Left;
    }
}

// A menu, a popup or another window takes the focus only for a while: it comes back to the same
// control, which has not been left.
bool FocusInterrupted(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

ShiftState MouseShift(const QMouseEvent* event) {
    ShiftState shift = detail::KeyShift(event->modifiers());
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) shift |= ssLeft;
    if (buttons & Qt::RightButton) shift |= ssRight;
    if (buttons & Qt::MiddleButton) shift |= ssMiddle;
    return shift;
}

} // namespace

namespace detail {

// Returns 0 for a key without a code here; callers then skip the key-down and key-up handlers.
// Characters that share a key on the German layout share a code, so plus and asterisk both give
// 187.
Word VirtualKey(const QKeyEvent* event) {
    const int key = event->key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    // The German keyboard's OEM keys.
    case Qt::Key_Udiaeresis: return 186;
    case Qt::Key_Plus:
    case Qt::Key_Asterisk: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Semicolon: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Colon: return 190;
    case Qt::Key_NumberSign:
    case Qt::Key_Apostrophe: return 191;
    case Qt::Key_Odiaeresis: return 192;
    case Qt::Key_ssharp:
    case Qt::Key_Question: return 219;
    case Qt::Key_Adiaeresis: return 222;
    case Qt::Key_Less:
    case Qt::Key_Greater: return 226;
    default: break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<Word>(VK_F1 + (key - Qt::Key_F1));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Keypad digits have codes of their own: 7 gives 96 + 7 = 103 there, but its character
        // code 55 on the main row.
        if (event->modifiers() & Qt::KeypadModifier) return static_cast<Word>(96 + (key - Qt::Key_0));
        return static_cast<Word>(key);
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<Word>(key);
    return 0;
}

ShiftState KeyShift(Qt::KeyboardModifiers modifiers) {
    ShiftState shift;
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    return shift;
}

// "S&peichern" gives p. A doubled ampersand stands for a literal one and is skipped as a pair, so
// "A && B" has no mnemonic and gives the null character.
QChar Mnemonic(const QString& caption) {
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) { ++i; continue; }
        return caption[i + 1].toLower();
    }
    return QChar();
}

QString StripMnemonic(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        // Dropping the first ampersand and copying whatever follows also turns a double one into
        // one. An ampersand at the very end has nothing to mark and stays in the text.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

// Qt offers a key event that the focused widget ignored to its parents in turn. True here means
// the receiver is such a parent, and the event must not run its handlers a second time.
bool PropagatedFromChild(const QWidget* receiver) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus != receiver && receiver->isAncestorOf(focus);
}

} // namespace detail

// Routes the events of an inner widget to the control that adopted it. It is a child of the part
// and goes with it, but holds a plain pointer to the control, so the control must outlive the
// part's last event.
class PartFilter : public QObject {
public:
    PartFilter(Control* control, QObject* parent) : QObject(parent), control_(control) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (forwarding) return false;
        return control_->HandleEvent(event, static_cast<QWidget*>(watched));
    }
    // Set while HandleKeyPress sends a rewritten key to the part; without it that key would come
    // back here and run the handlers again.
    bool forwarding = false;

private:
    Control* control_;
};

Control::Control(QWidget* widget)
    : widget_(widget), color_(clBtnFace), tabOrder_(0), sequence_(nextSequence++) {
    // The address is stored from a Control pointer, the very type Of casts back to. Storing a
    // derived class's pointer could give another address when there are several base classes.
    widget_->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    if (QWidget* parent = widget_->parentWidget()) {
        int siblings = 0;
        for (QObject* child : parent->children())
            if (child != widget_ && Of(child)) ++siblings;
        // The default order is last among the siblings: with two controls already in the parent,
        // the new one gets 2.
        tabOrder_ = siblings;
        // Children added to a shown parent must be shown explicitly.
        if (parent->isVisible()) widget_->show();
    }
}

// The widget must still exist at this point, because ParentForm walks up from it.
Control::~Control() {
    if (Form* form = ParentForm()) form->Forget(this);
}

// The nearest enclosing form, or null. The walk starts at the parent, so a control that is itself
// a form finds the one around it, not itself.
Form* Control::ParentForm() const {
    for (QWidget* p = widget_->parentWidget(); p; p = p->parentWidget()) {
        if (auto* form = dynamic_cast<Form*>(p)) return form;
        // Controls of a form being destroyed (an MDI child closed) have no form: the MDI frame
        // around it is not theirs, and its data sources are gone already.
        if (p->property(detail::kFormDestroyedProperty).isValid()) return nullptr;
    }
    return nullptr;
}

Control* Control::Of(const QObject* object) {
    if (!object) return nullptr;
    const QVariant value = object->property(kControlProperty);
    return value.isValid() ? static_cast<Control*>(value.value<void*>()) : nullptr;
}

QString Control::Name() const { return widget_->objectName(); }
void Control::SetName(const QString& name) { widget_->setObjectName(name); }

int Control::Left() const { return widget_->x(); }
int Control::Top() const { return widget_->y(); }
int Control::Width() const { return widget_->width(); }
int Control::Height() const { return widget_->height(); }
void Control::SetLeft(int left) { widget_->move(left, widget_->y()); }
void Control::SetTop(int top) { widget_->move(widget_->x(), top); }
void Control::SetWidth(int width) { widget_->resize(width, widget_->height()); }
void Control::SetHeight(int height) { widget_->resize(widget_->width(), height); }
void Control::SetBounds(int left, int top, int width, int height) { widget_->setGeometry(left, top, width, height); }

// The control's own setting: it stays true while a parent is hidden. Showing also takes the
// parents into account.
bool Control::Visible() const { return !widget_->isHidden(); }
void Control::SetVisible(bool visible) { widget_->setVisible(visible); }
bool Control::Showing() const { return widget_->isVisible(); }
bool Control::Enabled() const { return widget_->isEnabled(); }
void Control::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }
void Control::BringToFront() { widget_->raise(); }
void Control::SendToBack() { widget_->lower(); }

void Control::SetColor(TColor color) {
    color_ = color;
    colorSet_ = true;
    ApplyColor();
}

QFont Control::Font() const { return widget_->font(); }
void Control::SetFont(const QFont& font) { widget_->setFont(font); }
bool Control::ParentFont() const { return !widget_->testAttribute(Qt::WA_SetFont); }

void Control::SetFontColor(TColor color) {
    fontColor_ = color;
    ApplyColor();
}

void Control::ApplyColor() {
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Base, ToQColor(color_));
    palette.setColor(QPalette::Text, ToQColor(fontColor_));
    palette.setColor(QPalette::WindowText, ToQColor(fontColor_));
    widget_->setPalette(palette);
}

void Control::SetTabOrder(int order) { tabOrder_ = order; }

bool Control::CanFocus() const {
    if (!IsFocusable() || !widget_->isEnabled()) return false;
    // Visibility is judged relative to the form, so a control can qualify before the form itself
    // is shown.
    if (Form* form = ParentForm()) return widget_->isVisibleTo(form);
    return widget_->isVisible();
}

bool Control::Focused() const {
    const QWidget* focus = QApplication::focusWidget();
    // The focus may sit in an adopted part; Of leads from there to this control, which then counts
    // as focused.
    return focus && Of(focus) == this;
}

void Control::SetFocus() {
    if (Form* form = ParentForm()) form->RequestFocus(this);
    else FocusTarget()->setFocus(Qt::OtherFocusReason);
}

void Control::Click() { Fire(OnClick, widget_); }

void Control::ChangeScale(int m, int d) {
    const QRect g = widget_->geometry();
    const int x = MulDiv(g.x(), m, d);
    const int y = MulDiv(g.y(), m, d);
    // The right and bottom edges are scaled and the size derived from them, so that neighbours
    // still meet. At 4/3 with rounding to nearest, left 2 and width 2 become 3 and 5 - 3 = 2, and
    // a neighbour at 4 moves to 5. Scaling the width by itself would give 3 and an overlap.
    const int w = MulDiv(g.x() + g.width(), m, d) - x;
    const int h = MulDiv(g.y() + g.height(), m, d) - y;
    widget_->setGeometry(x, y, w, h);
    // An inherited font is left alone, since setting it here would cut the control off from its
    // parent's font. A font given in points reports a pixel size of -1 and is scaled in points.
    if (widget_->testAttribute(Qt::WA_SetFont)) {
        QFont font = widget_->font();
        if (font.pixelSize() > 0) font.setPixelSize(std::max(1, MulDiv(font.pixelSize(), m, d)));
        else font.setPointSizeF(font.pointSizeF() * m / d);
        widget_->setFont(font);
    }
}

void Control::AdoptPart(QWidget* part) {
    part->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    part->installEventFilter(new PartFilter(this, part));
}

void Control::DoEnter() { Fire(OnEnter, widget_); }
void Control::DoExit() { Fire(OnExit, widget_); }
// In the defaults true means the key is used up; the base class leaves it to Qt.
bool Control::KeyDownDefault(Word&, ShiftState) { return false; }
bool Control::KeyPressDefault(QChar&) { return false; }
void Control::MouseDown(MouseButton button, ShiftState shift, int x, int y) { Fire(OnMouseDown, widget_, button, shift, x, y); }
void Control::MouseMove(ShiftState shift, int x, int y) { Fire(OnMouseMove, widget_, shift, x, y); }
void Control::MouseUp(MouseButton button, ShiftState shift, int x, int y) { Fire(OnMouseUp, widget_, button, shift, x, y); }

bool Control::IsMouseButtonEvent(const QEvent* event) {
    const QEvent::Type type = event->type();
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
}

void Control::SendMouse(QMouseEvent* event, QWidget* receiver) {
    const QPoint local = event->position().toPoint();
    // Handlers get positions relative to the control, even when the mouse is over a part of it.
    const QPoint p = receiver == widget_ ? local : receiver->mapTo(widget_, local);
    const ShiftState shift = MouseShift(event);
    const MouseButton button = ButtonOf(event->button());
    QPointer<QWidget> alive(widget_);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        mouseDownInside_ = true;
        MouseDown(button, shift, p.x(), p.y());
        break;
    case QEvent::MouseMove:
        MouseMove(shift, p.x(), p.y());
        break;
    case QEvent::MouseButtonRelease: {
        const bool wasDown = mouseDownInside_;
        // Cleared before the handler runs, as that may destroy the control and this field with it.
        mouseDownInside_ = false;
        MouseUp(button, shift, p.x(), p.y());
        // A click needs a press seen here and a left-button release inside the control; dragging
        // out before releasing gives none. A double click does not set the flag, so its second
        // release brings no further Click.
        if (alive && wasDown && ClickOnMouseUp() && event->button() == Qt::LeftButton && widget_->rect().contains(p))
            Click();
        break;
    }
    case QEvent::MouseButtonDblClick:
        MouseDown(button, shift | ssDouble, p.x(), p.y());
        if (alive) Fire(OnDblClick, widget_);
        break;
    default:
        break;
    }
}

bool Control::HandleEvent(QEvent* event, QWidget* receiver) {
    switch (event->type()) {
    case QEvent::FocusIn:
        if (Form* form = ParentForm()) form->FocusArrived(this);
        return false;
    case QEvent::FocusOut:
        if (!FocusInterrupted(static_cast<QFocusEvent*>(event)->reason()))
            if (Form* form = ParentForm()) form->FocusLeft(this);
        return false;
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Neither the control nor the part it passes the key on to takes a menu's shortcut.
        if (IsMenuShortCut(widget_->window(), key)) {
            // Qt asks with this event whether the widget wants the key for itself. Ignoring it
            // lets the menu's shortcut fire, and true keeps the widget from claiming it.
            event->ignore();
            return true;
        }
        if (detail::PropagatedFromChild(receiver)) return false;
        // Ctrl together with Alt is left out because AltGr can arrive that way, and it types
        // characters such as @ on a German keyboard.
        const bool alt = (key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier);
        // Keys from 0x10000 up are no single QChar. Accepting makes Qt deliver the key as an
        // ordinary KeyPress, where HandleKeyPress runs the accelerator.
        if (alt && key->key() < 0x10000 && detail::FormAccelerator(ParentForm(), QChar(key->key()).toLower(), false)) {
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::Shortcut:
        // Qt's own mnemonic of a button: click at once rather than animated later.
        if (receiver == widget_ && qobject_cast<QAbstractButton*>(widget_)) {
            // When several widgets share the mnemonic, none is clicked; the focus just moves to
            // this one.
            if (static_cast<QShortcutEvent*>(event)->isAmbiguous()) SetFocus();
            else detail::RunAccelerator(this);
            return true;
        }
        return false;
    case QEvent::KeyPress:
        if (detail::PropagatedFromChild(receiver)) return false;
        return HandleKeyPress(static_cast<QKeyEvent*>(event), receiver);
    case QEvent::KeyRelease: {
        if (detail::PropagatedFromChild(receiver)) return false;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        Word key = detail::VirtualKey(keyEvent);
        if (key == 0) return false;
        const ShiftState shift = detail::KeyShift(keyEvent->modifiers());
        QPointer<QWidget> alive(widget_);
        Form* form = ParentForm();
        if (form && form->KeyPreview) Fire(form->OnKeyUp, form, key, shift);
        if (!alive) return true;
        // The form's handler comes first and may change the key for the control or set it to 0 to
        // swallow it.
        if (key != 0) Fire(OnKeyUp, widget_, key, shift);
        return !alive || key == 0;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        SendMouse(static_cast<QMouseEvent*>(event), receiver);
        return false;
    default:
        return false;
    }
}

bool Control::DialogKey(Word key, ShiftState shift) {
    return detail::FormDialogKey(ParentForm(), this, key, shift);
}

bool Control::Accelerator(QKeyEvent* event) {
    if (event->key() >= 0x10000) return false;
    return detail::FormAccelerator(ParentForm(), QChar(event->key()).toLower(), true);
}

// True means the key is used up. The order matters: accelerators, Tab, Return and Escape, and
// arrows are taken before any OnKeyDown handler unless DialogCode claims them, then come the key
// handlers and last the character handlers.
bool Control::HandleKeyPress(QKeyEvent* event, QWidget* receiver) {
    Form* form = ParentForm();
    Word key = detail::VirtualKey(event);
    const ShiftState shift = detail::KeyShift(event->modifiers());
    const unsigned wants = DialogCode();
    const bool ctrl = shift.Contains(ssCtrl);
    const bool alt = shift.Contains(ssAlt);

    if (alt && !ctrl && Accelerator(event)) return true;
    // On a control that does not take typed characters, a letter or digit works as an accelerator
    // without Alt. The dlgcWantChars test keeps this from swallowing text typed into the others.
    if (!alt && !ctrl && !(wants & dlgcWantChars) && !event->text().isEmpty() && event->text()[0].isLetterOrNumber()
        && Accelerator(event))
        return true;

    // Shift+Tab arrives as Backtab, which VirtualKey also maps to VK_TAB; the direction comes from
    // the Shift state.
    if (key == VK_TAB && !ctrl && !(wants & dlgcWantTab)) {
        if (form) form->SelectNext(this, !shift.Contains(ssShift), true);
        return true;
    }
    if ((key == VK_RETURN || key == VK_ESCAPE) && !(wants & dlgcWantAllKeys) && !ctrl && !alt && DialogKey(key, shift))
        return true;
    // The four arrow codes are consecutive: left, up, right, down. Right and down go forward, the
    // other two back.
    if (key >= VK_LEFT && key <= VK_DOWN && !(wants & dlgcWantArrows)) {
        if (form) form->SelectNext(this, key == VK_RIGHT || key == VK_DOWN, false);
        return true;
    }

    QPointer<QWidget> alive(widget_);
    if (key != 0) {
        if (form && form->KeyPreview) Fire(form->OnKeyDown, form, key, shift);
        if (!alive) return true;
        if (key != 0) Fire(OnKeyDown, widget_, key, shift);
        // A key set to 0 by a handler ends here, so its character never reaches the OnKeyPress
        // handlers.
        if (!alive || key == 0) return true;
        if (KeyDownDefault(key, shift)) return true;
        if (!alive) return true;
    }

    const QString text = event->text();
    // Keys that produce no text, such as function keys, have no character stage and go to Qt.
    if (text.size() != 1) return false;
    QChar ch = text[0];
    if (form && form->KeyPreview) Fire(form->OnKeyPress, form, ch);
    if (!alive) return true;
    if (!ch.isNull()) Fire(OnKeyPress, widget_, ch);
    if (!alive || ch.isNull()) return true;
    if (KeyPressDefault(ch)) return true;
    // Nothing was replaced, so Qt processes the original event.
    if (ch == text[0]) return false;

    // A handler put another character in place, for instance a point for a comma. A copy of the
    // event carries the new text, while the key code stays that of the key pressed; the original
    // is stopped by the true below.
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(ch), event->isAutoRepeat(),
                      static_cast<quint16>(event->count()));
    if (receiver == widget_) {
        // Goes straight to the widget's own processing, past HandleEvent, so the handlers do not
        // see the replaced character again.
        BaseEvent(&changed);
    } else {
        PartFilter* filter = receiver->findChild<PartFilter*>(QString(), Qt::FindDirectChildrenOnly);
        if (filter) filter->forwarding = true;
        QCoreApplication::sendEvent(receiver, &changed);
        if (filter) filter->forwarding = false;
    }
    return true;
}

} // namespace platform
