/*
 * Runs the life of a form: creation, showing, modal loops, closing, scaling, focus moves and key
 * handling. Window operations go through Host(), the widget that carries the form on screen: an
 * MDI sub-window, a frame's main window or the form itself. RunCreate has to run after
 * construction, because created_ gates activation and the show, hide and resize handlers until
 * then. Focus reports from controls meet in RunFocusChange, which turns them into ordered OnExit
 * and OnEnter calls. User handlers may free the form they run in, so the longer sequences hold a
 * QPointer to it and stop when it becomes null. Destructors set destroying_ first, which silences
 * the event handlers during the teardown.
 */
#include "platform/ui/form.h"

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/internal.h"
#include "platform/ui/menus.h"
#include "platform/ui/printer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <algorithm>

namespace platform {

namespace {

// Empty until SetFormPrintHandler is called; while it is empty, Form::Print goes to
// PrintFormImage.
std::function<void(Form&)> printHandler;

// Walks up from the owner to the nearest frame. An MDI child met on the way answers with its own
// frame, so a child owned by another child joins the same MDI area. With null as the result the
// constructor makes an ordinary window, even for the MDIChild style.
MDIFrame* FrameOf(QWidget* owner) {
    for (QWidget* w = owner; w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<MDIFrame*>(w)) return frame;
        if (auto* form = qobject_cast<Form*>(w))
            if (MDIFrame* frame = form->Frame()) return frame;
    }
    return nullptr;
}

// Equal tab orders compare as equal, so the stable sort leaves such controls in the order in which
// they were collected.
bool ByTabOrder(const Control* a, const Control* b) {
    if (a->TabOrder() != b->TabOrder()) return a->TabOrder() < b->TabOrder();
    return false;
}

} // namespace

// Qt's sub-window hides itself while it changes between normal and maximised, and hiding moves
// the focus on to the next widget in it: that would run the form's OnExit and OnEnter and leave
// the focus elsewhere. The focused control keeps the focus through the change instead.
class FormSubWindow final : public QMdiSubWindow {
public:
    FormSubWindow() = default;
    // Freed or released, the sub-window takes its form with it: nothing of the form runs on the way.
    ~FormSubWindow() override {
        // Child widgets are deleted by the QWidget base destructor, after this body, so the flag
        // is set before the form's own teardown begins.
        if (auto* form = qobject_cast<Form*>(widget())) form->destroying_ = true;
    }

protected:
    void changeEvent(QEvent* event) override {
        // windowState() already holds the new state when this event arrives. A change to minimised
        // is left out, so there the focus moves as Qt wants.
        const bool resizing = event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized);
        // The old value is restored rather than false, so a state change nested in another does
        // not end the outer one's protection.
        const bool wasChanging = changingState_;
        if (resizing) changingState_ = true;
        QMdiSubWindow::changeEvent(event);
        changingState_ = wasChanging;
    }
    bool focusNextPrevChild(bool next) override {
        // True tells Qt that the focus move has been dealt with, and the focus widget stays as it
        // is.
        if (changingState_) return true;
        return QMdiSubWindow::focusNextPrevChild(next);
    }

private:
    bool changingState_ = false;
};

// Watches the frame's main window: its close box and its activation belong to the frame form.
// Watches the MDI area's viewport too: a maximised child that has not been shown yet keeps its size.
class FrameHostFilter : public QObject {
public:
    // The parent passed in owns the filter; the frame is only referred to.
    FrameHostFilter(MDIFrame* frame, QObject* parent) : QObject(parent), frame_(frame) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MDIFrame* frame_;
};

// ---------------------------------------------------------------------------------------------
// Creation and destruction

Form::Form(QWidget* owner, FormStyle style) : owner_(owner), style_(style), color_(clBtnFace) {
    Application::InstallFontSubstitutes();
    // Tab and clicks do not focus the form itself. setFocus ignores the policy, so
    // focusNextPrevChild can still park the focus here.
    setFocusPolicy(Qt::NoFocus);
    // Without this a form inside another widget would not paint the Window colour that SetColor
    // puts in its palette.
    setAutoFillBackground(true);
    setFont(MakeFont(QStringLiteral("Arial"), 13));
    SetColor(color_);
    MDIFrame* frame = style == FormStyle::MDIChild ? FrameOf(owner) : nullptr;
    if (frame) {
        frame_ = frame;
        subWindow_ = new FormSubWindow();
        // Closing must not delete the sub-window behind the form's back; Release and Free do that.
        subWindow_->setAttribute(Qt::WA_DeleteOnClose, false);
        subWindow_->setWidget(this);
        frame->MdiArea()->addSubWindow(subWindow_);
        // An MDI child starts maximised. It is not shown yet, so it gets the geometry of the area
        // by hand and OnCreate already sees that size.
        windowState_ = WindowState::Maximized;
        PlaceMaximised();
    } else if (owner) {
        // With the Window flag the form is a window of its own although it has a parent, and it is
        // deleted together with its owner.
        setParent(owner, Qt::Window);
    } else {
        setWindowFlags(Qt::Window);
    }
}

Form::~Form() {
    destroying_ = true;
    setProperty(detail::kFormDestroyedProperty, true);
    // When the sub-window is itself being destroyed and deletes the form as its child, it is no
    // longer a QMdiSubWindow by then: the cast gives null and it is not deleted a second time.
    if (subWindow_ && qobject_cast<QMdiSubWindow*>(subWindow_)) {
        // Deleted directly rather than through its frame: take the frame with it.
        QMdiSubWindow* sub = subWindow_;
        subWindow_ = nullptr;
        // The form is detached first; otherwise deleting the sub-window would delete this form
        // again.
        setParent(nullptr);
        delete sub;
    }
}

// Ends the creation: OnCreate, the first showing of a sub-window, OnShow, then activation.
// OnCreate may free, release or show the form, so the state is tested again after it.
void Form::RunCreate() {
    QPointer<Form> self(this);
    RunGuarded([this] { Fire(OnCreate, this); });
    if (!self) return;
    // A Show from inside OnCreate has already done this, and a form released there is not shown at
    // all.
    if (subWindow_ && !subWindowShown_ && !releasePending_) ShowSubWindowFirst();
    // Set only after the sub-window is shown: showEvent stays silent until now, and OnShow runs
    // once, from the call below.
    created_ = true;
    if (releasePending_ || !isVisible()) return;
    Fire(OnShow, this);
    if (!self) return;
    // Another child is active, so changing the active sub-window raises the area's signal, and the
    // frame's handler for it calls HostActivated.
    if (subWindow_ && frame_ && frame_->MdiArea()->activeSubWindow() != subWindow_) {
        frame_->MdiArea()->setActiveSubWindow(subWindow_);   // OnActivate through the area's activation
        return;
    }
    // Already active: that activation came while created_ was false and HostActivated dropped it,
    // so it is made up for here.
    const bool active = subWindow_ ? (frame_ && frame_->MdiArea()->activeSubWindow() == subWindow_)
                                   : window()->isActiveWindow();
    if (active) HostActivated(true);
}

// A sub-window shown activates itself, and Qt then focuses the first control in creation order
// before the form's OnActivate could choose; disabled while it shows, it is activated afterwards.
void Form::ShowSubWindowFirst() {
    subWindowShown_ = true;
    // WA_ForceDisabled tells a sub-window disabled on purpose from one that is disabled through
    // its parent; only the former stays disabled afterwards.
    const bool disabled = subWindow_->testAttribute(Qt::WA_ForceDisabled);
    subWindow_->setEnabled(false);
    switch (windowState_) {
    case WindowState::Maximized: subWindow_->showMaximized(); break;
    case WindowState::Minimized: subWindow_->showMinimized(); break;
    case WindowState::Normal: subWindow_->show(); break;
    }
    subWindow_->setEnabled(!disabled);
}

// The geometry of a maximised child while its sub-window has not been shown yet.
void Form::PlaceMaximised() {
    // The form is resized as well as its sub-window, because a sub-window not shown yet does not
    // pass its size on.
    const QSize area = frame_->MdiArea()->viewport()->size();
    subWindow_->setGeometry(QRect(QPoint(0, 0), area));
    resize(area);
}

bool Form::SubWindowNormal() const {
    // Before the first showing the Qt state says nothing about the wanted one, which is held in
    // windowState_.
    if (!subWindowShown_) return windowState_ == WindowState::Normal;
    return !subWindow_->isMaximized() && !subWindow_->isMinimized();
}

// A form without a layout keeps its design client size only when told; a sub-window not shown yet
// does not lay out its form.
void Form::FitSubWindowToDesign() {
    // The size hint of the sub-window adds its title bar and borders to the form's own hint, which
    // is the design client size once that is set.
    subWindow_->resize(subWindow_->sizeHint());
    if (!subWindowShown_) resize(designClient_.isValid() ? designClient_ : size());
}

// ---------------------------------------------------------------------------------------------
// Showing, closing, modal showing

QWidget* Form::Host() const {
    // The widget to show, move, close or delete in place of the form. Calling show() or hide() on
    // the form itself would leave its sub-window or main window as it was.
    if (subWindow_) return subWindow_;
    if (auto* frame = qobject_cast<const MDIFrame*>(this)) return frame->host_;
    return const_cast<Form*>(this);
}

MDIFrame* Form::Frame() const { return frame_; }

void Form::Show() {
    QWidget* host = Host();
    if (subWindow_) {
        if (!subWindowShown_) ShowSubWindowFirst();
        else subWindow_->show();
        subWindow_->raise();
        // Shown from its own OnCreate: RunCreate activates it once creation is done.
        if (frame_ && created_) frame_->MdiArea()->setActiveSubWindow(subWindow_);
        return;
    }
    // A form embedded with SetParent is a plain child widget: position, window state and
    // activation do not apply to it.
    if (!host->isWindow()) {
        show();
        raise();
        return;
    }
    // Centring happens once, at the first showing as a window that is not maximised; later
    // showings keep the place the user gave it.
    if (position_ == FormPosition::ScreenCenter && !centred_ && windowState_ != WindowState::Maximized) {
        centred_ = true;
        if (QScreen* screen = host->screen() ? host->screen() : QGuiApplication::primaryScreen()) {
            // The outer frame is centred, not the client area. An 800x600 frame on a 1920x1040
            // available area at 0,0 goes to 560,220.
            QRect frame = host->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            host->move(frame.topLeft());
        }
    }
    switch (windowState_) {
    case WindowState::Maximized: host->showMaximized(); break;
    case WindowState::Minimized: host->showMinimized(); break;
    case WindowState::Normal: host->show(); break;
    }
    host->raise();
    host->activateWindow();
}

void Form::Hide() { Host()->hide(); }
bool Form::Visible() const { return Host()->isVisible(); }
void Form::SetVisible(bool visible) {
    if (visible) Show();
    else Hide();
}

void Form::BringToFront() {
    if (!Host()->isVisible()) Show();
    Host()->raise();
    if (subWindow_ && frame_) frame_->MdiArea()->setActiveSubWindow(subWindow_);
    else if (Host()->isWindow()) Host()->activateWindow();
}

// Asks OnCloseQuery, then lets OnClose change the action, which starts as Free for an MDI child
// and Hide for other forms. Returns false when either handler refuses, with the form left as it
// was.
bool Form::CloseRequested() {
    bool canClose = true;
    Fire(OnCloseQuery, this, canClose);
    if (!canClose) return false;
    CloseAction action = subWindow_ ? CloseAction::Free : CloseAction::Hide;
    Fire(OnClose, this, action);
    switch (action) {
    case CloseAction::None: return false;
    case CloseAction::Hide: Hide(); break;
    case CloseAction::Minimize: SetWindowState(WindowState::Minimized); break;
    case CloseAction::Free: Release(); break;
    }
    // Closing the frame ends the application with any action but None, even if the frame was
    // merely minimised.
    if (qobject_cast<MDIFrame*>(this)) Application::Terminate();
    return true;
}

void Form::Close() {
    // A modal form closes through its result: CheckModalEnd asks the same handlers, and
    // RunModalLoop then does the hiding.
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    CloseRequested();
}

void Form::Release() {
    releasePending_ = true;
    // A modal form is still in use by RunModalLoop, which deletes the host itself after the loop.
    // Otherwise the deletion waits for the event loop, so a form may release itself from its own
    // handler.
    if (!modal_) Host()->deleteLater();
}

void Form::Free() {
    // Deletes at once, unlike Release. A separate host owns the form as its child and takes it
    // along.
    QWidget* host = Host();
    if (host != this) delete host;
    else delete this;
}

void Form::SetModalResult(TModalResult result) {
    modalResult_ = result;
    CheckModalEnd();
}

void Form::CheckModalEnd() {
    // mrNone means stay open. closingModal_ keeps a result set inside OnCloseQuery or OnClose from
    // asking the handlers again: it is only recorded, and becomes the result if the close goes
    // through. While modalHold_ is above zero the result waits.
    if (!modal_ || modalResult_ == mrNone || closingModal_ || modalHold_ > 0) return;
    closingModal_ = true;
    bool canClose = true;
    Fire(OnCloseQuery, this, canClose);
    // Hide is the default for modal forms, MDI children included, so the caller can still read the
    // controls after ShowModal returns.
    CloseAction action = CloseAction::Hide;
    if (canClose) Fire(OnClose, this, action);
    closingModal_ = false;
    // A refused close clears the result, so the loop goes on and the next result assigned is a
    // fresh attempt.
    if (!canClose || action == CloseAction::None) {
        modalResult_ = mrNone;
        return;
    }
    // Only noted here; the host is deleted once RunModalLoop has finished with it.
    if (action == CloseAction::Free) releasePending_ = true;
    if (endModal_) endModal_();
}

TModalResult Form::ShowModal() {
    if (Application::Terminated()) return mrCancel;
    // A form already in a modal loop cannot start a second one; endModal_ and the result belong to
    // the running loop.
    if (modal_) return mrCancel;
    return detail::RunModalForm(*this);
}

TModalResult RunModalFormLoop(Form& form, const std::function<void(Form&)>* operate) {
    return form.RunModalLoop(operate);
}

namespace {

// Not every platform activates another window when a modal one is hidden (offscreen does not): the
// window that was active before it is activated again, which gives its focused control the focus back.
void ReactivateAfterModal(QWidget* before, const QWidget* modalHost) {
    // The caller holds this window in a QPointer, so it arrives as null if it was destroyed while
    // the modal form was open.
    if (!before || before == modalHost || !before->isVisible() || QApplication::activeWindow() == before) return;
    before->activateWindow();
    // Deliver the activation now, so the next key goes to that control; keys typed ahead wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// Shows the form and returns when it has a result that its close handlers accept. With operate,
// that callback works the form in place of the user's event loop. A form destroyed on the way, or
// a loop left without an end, gives mrCancel.
TModalResult Form::RunModalLoop(const std::function<void(Form&)>* operate) {
    QPointer<Form> self(this);
    QPointer<QWidget> host(Host());
    QPointer<QWidget> before = QApplication::activeWindow();
    // With no active window, the owner's window is the one to return to.
    if (!before && owner_) before = owner_->window();
    modal_ = true;
    modalResult_ = mrNone;
    bool ended = false;
    QEventLoop loop;
    // Captures two locals by reference, so endModal_ is cleared before this method returns. The
    // flag is needed besides quit(): a result set while the form is being shown comes before
    // exec(), where quit() has no effect.
    endModal_ = [&ended, &loop] {
        ended = true;
        loop.quit();
    };
    const Qt::WindowModality modality = host->windowModality();
    // Only a real window can block the others; the host of an MDI child keeps its modality.
    if (host->isWindow()) host->setWindowModality(Qt::ApplicationModal);
    Show();
    if (operate) {
        detail::ActivateAndWait(host);
        (*operate)(*this);
        // Goes through the close handlers with mrCancel. The form is hidden below even if they
        // refuse.
        if (self && !ended) Close();   // still open: as by its close box
    } else {
        while (self && !ended && !Application::Terminated()) {
            // exec() can return for other reasons than endModal_. A form still visible and without
            // an end then goes back into the loop.
            loop.exec(QEventLoop::DialogExec);
            if (self && !ended && host && !host->isVisible()) break;
        }
    }
    if (!self) {
        ReactivateAfterModal(before, nullptr);
        return mrCancel;
    }
    const TModalResult result = ended ? modalResult_ : mrCancel;
    // Cleared before the hide below, so that hideEvent does not take it for a modal form hidden
    // from outside; OnHide still runs.
    endModal_ = nullptr;
    modal_ = false;
    if (host) {
        host->hide();
        host->setWindowModality(modality);
        if (releasePending_) host->deleteLater();
    }
    ReactivateAfterModal(before, host);
    return result;
}

// ---------------------------------------------------------------------------------------------
// Appearance and geometry

QString Form::Caption() const { return windowTitle(); }

void Form::SetCaption(const QString& caption) {
    setWindowTitle(caption);
    // The title bar the user sees belongs to the host, so it needs the text too.
    if (Host() != this) Host()->setWindowTitle(caption);
}

void Form::SetClientWidth(int w) { SetClientSize(w, designClient_.isValid() ? designClient_.height() : height()); }
void Form::SetClientHeight(int h) { SetClientSize(designClient_.isValid() ? designClient_.width() : width(), h); }

// Records the wanted client size, then resizes what surrounds it. A sub-window that is maximised
// or minimised keeps its size, and the new one applies when it returns to normal.
void Form::SetClientSize(int w, int h) {
    designClient_ = QSize(w, h);
    updateGeometry();
    if (subWindow_) {
        if (SubWindowNormal()) FitSubWindowToDesign();
        return;
    }
    if (auto* frame = qobject_cast<MDIFrame*>(this)) {
        // What the main window has besides the form, such as its menu bar. With a host of 800x622
        // and a form of 800x600, the extra is 0x22, and asking for 1000x700 makes the host
        // 1000x722.
        const QSize extra = frame->host_->size() - size();
        frame->host_->resize(QSize(w, h) + extra);
        return;
    }
    resize(w, h);
}

QSize Form::sizeHint() const { return designClient_.isValid() ? designClient_ : QWidget::sizeHint(); }

// For a window the position and size include title bar and borders; for an MDI child or embedded
// form they are those of the host within its parent.
int Form::Left() const { return Host()->isWindow() ? Host()->frameGeometry().x() : Host()->x(); }
int Form::Top() const { return Host()->isWindow() ? Host()->frameGeometry().y() : Host()->y(); }
int Form::Width() const { return Host()->isWindow() ? Host()->frameGeometry().width() : Host()->width(); }
int Form::Height() const { return Host()->isWindow() ? Host()->frameGeometry().height() : Host()->height(); }

void Form::SetBounds(int left, int top, int w, int h) {
    QWidget* host = Host();
    if (host->isWindow()) {
        // The size asked for is the outer one, while resize() takes the inner one. A frame of
        // 816x639 around 800x600 gives 16x39, so bounds of 500x400 leave 484x361 inside.
        const QSize extra = host->frameGeometry().size() - host->size();
        host->move(left, top);
        host->resize(QSize(w, h) - extra);
    } else {
        host->setGeometry(left, top, w, h);
    }
    // Only where the form is its own host is its new size the design client size.
    if (host == this) designClient_ = size();
}

WindowState Form::GetWindowState() const {
    const QWidget* host = Host();
    if (host->isMinimized()) return WindowState::Minimized;
    if (host->isMaximized()) return WindowState::Maximized;
    // A hidden host may not carry the wanted state yet, so the recorded one is given.
    if (!host->isVisible()) return windowState_;
    return WindowState::Normal;
}

void Form::SetWindowState(WindowState state) {
    windowState_ = state;
    if (subWindow_ && !subWindowShown_) {
        // Shown in this state once created.
        if (state == WindowState::Maximized) PlaceMaximised();
        else if (state == WindowState::Normal) FitSubWindowToDesign();
        return;
    }
    QWidget* host = Host();
    // A hidden window only records the state and Show applies it; calling showMaximized() here
    // would make it appear.
    if (!host->isVisible() && !subWindow_) return;
    switch (state) {
    case WindowState::Maximized: host->showMaximized(); break;
    case WindowState::Minimized: host->showMinimized(); break;
    case WindowState::Normal:
        host->showNormal();
        // A form without a layout keeps its design client size only when told.
        if (subWindow_) FitSubWindowToDesign();
        else if (designClient_.isValid() && host == this) resize(designClient_);
        break;
    }
}

void Form::ApplyHostFlags() {
    QWidget* host = Host();
    if (host != this || !isWindow()) return;
    const bool wasVisible = isVisible();
    Qt::WindowFlags flags = borderStyle_ == BorderStyle::Dialog ? Qt::Dialog : Qt::Window;
    if (borderStyle_ == BorderStyle::None) flags |= Qt::FramelessWindowHint;
    setWindowFlags(flags);
    // Changing the window flags hides a visible window in Qt, so it has to be shown again.
    if (wasVisible) show();
}

void Form::SetBorderStyle(BorderStyle style) {
    borderStyle_ = style;
    ApplyHostFlags();
}

void Form::SetPosition(FormPosition position) { position_ = position; }

void Form::SetColor(TColor color) {
    color_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(color));
    setPalette(p);
}

// Embeds the form in a widget, or makes it a window again with null. Qt hides a widget that
// changes parent, so the form must be shown afterwards.
void Form::SetParent(QWidget* parent) {
    if (parent) {
        QWidget::setParent(parent);
        setWindowFlags(Qt::Widget);
    } else {
        QWidget::setParent(nullptr);
        setWindowFlags(Qt::Window);
    }
}

// Scales design size, font and children by m/d: with 5/4 a design of 400x300 becomes 500x375. A
// divisor of zero changes nothing.
void Form::ScaleBy(int m, int d) {
    if (d == 0) return;
    // A form without a design size takes its present size as one, so there is a size to scale and
    // to return to.
    if (!designClient_.isValid()) designClient_ = size();
    designClient_ = QSize(MulDiv(designClient_.width(), m, d), MulDiv(designClient_.height(), m, d));
    QFont f = font();
    // A pixel size of zero is invalid for QFont, so strong shrinking stops at 1. Fonts set in
    // points have no pixel size and take the other branch.
    if (f.pixelSize() > 0) f.setPixelSize(std::max(1, MulDiv(f.pixelSize(), m, d)));
    else f.setPointSizeF(f.pointSizeF() * m / d);
    setFont(f);
    ScaleChildren(this, m, d);
    // A maximised or minimised form keeps its window size; only the design size has changed, for
    // its return to normal.
    if (subWindow_ ? SubWindowNormal() : GetWindowState() == WindowState::Normal) {
        if (subWindow_) FitSubWindowToDesign();
        else if (Host() == this) resize(designClient_);
    }
    updateGeometry();
}

void Form::ScaleChildren(QWidget* parent, int m, int d) {
    for (QObject* object : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow()) continue;
        if (auto* form = qobject_cast<Form*>(widget)) {
            // Read before ScaleBy, which resizes the embedded form itself.
            const QRect g = form->geometry();
            const int x = MulDiv(g.x(), m, d), y = MulDiv(g.y(), m, d);
            form->ScaleBy(m, d);
            // The edges are scaled, not the sizes, so two neighbours sharing an edge still share
            // it after rounding. right() is one less than left plus width, hence the + 1. With
            // 3/2, x 20 and width 40 give x 30 and right edge 90, so width 60.
            form->setGeometry(x, y, MulDiv(g.right() + 1, m, d) - x, MulDiv(g.bottom() + 1, m, d) - y);
            continue;
        }
        Control* control = Control::Of(widget);
        // Plain widgets and the inner parts of a control are passed over; the recursion goes on
        // only below a control's main widget.
        if (!control || control->Widget() != widget) continue;
        control->ChangeScale(m, d);
        ScaleChildren(widget, m, d);
    }
}

void Form::Print() {
    if (printHandler) printHandler(*this);
    else PrintFormImage(*this);
}

void SetFormPrintHandler(std::function<void(Form& form)> handler) { printHandler = std::move(handler); }

// ---------------------------------------------------------------------------------------------
// Focus: the form's own record of the control that has the focus (ActiveControl), so that OnExit
// and OnEnter run once per move and in order. A SetFocus from inside OnEnter or OnExit is held
// and made when that handler returns; setting the focus back to the control being left from its
// OnExit keeps it there and runs its OnEnter again, and the control the focus was going to is
// neither entered nor left.

void Form::FocusArrived(Control* control) {
    // During a focus change the moves come from RunFocusChange, which keeps the record itself. A
    // control of an embedded form belongs to that form's record.
    if (destroying_ || inFocusChange_ || control->ParentForm() != this) return;
    RunFocusChange(control);
}

void Form::FocusLeft(Control* control) {
    if (destroying_ || inFocusChange_ || control != active_) return;
    // The focus gone to another window or to none (a window deactivated or destroyed) has not
    // left the control: it comes back to it, or the next move within the form leaves it.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != this && !isAncestorOf(focus))) return;
    // The arrival at the next control runs OnExit and OnEnter in one go; leaving here too would
    // split the move.
    if (Control* next = Control::Of(focus); next && next->ParentForm() == this) return;  // FocusArrived follows
    // The focus is on something in the form that is not one of its controls: the old control is
    // left and none is entered.
    RunFocusChange(nullptr);
}

void Form::RequestFocus(Control* control) {
    // Inside OnEnter or OnExit the request is only stored, and the last one made by the handler
    // wins.
    if (inFocusChange_) {
        pendingFocus_ = control;
        pendingSet_ = true;
        return;
    }
    control->FocusTarget()->setFocus(Qt::OtherFocusReason);
}

// Drops the control from the record without running OnExit. A pending request whose control is
// forgotten counts as no request.
void Form::Forget(Control* control) {
    if (active_ == control) active_ = nullptr;
    if (pendingFocus_ == control) pendingFocus_ = nullptr;
}

// Moves the record to target; null leaves the form with no active control. Going from A to B runs
// A's OnExit, then B's OnEnter. If A's OnExit asks for C, the next round enters C and B sees
// nothing. If B's OnEnter asks for C, the next round leaves B and enters C.
void Form::RunFocusChange(Control* target) {
    inFocusChange_ = true;
    QPointer<Form> self(this);
    // The limit ends a chain of handlers that keep sending the focus to one another.
    for (int round = 0; round < 32 && self; ++round) {
        if (active_ == target) break;
        if (active_) {
            Control* old = active_;
            pendingSet_ = false;
            pendingFocus_ = nullptr;
            old->DoExit();
            if (!self) return;
            // Cleared before the request is looked at, so a request for the control just left does
            // not count as already there and enters it again.
            active_ = nullptr;
            if (pendingSet_) {
                pendingSet_ = false;
                // Back to the control being left is a new entry into it: its OnEnter runs again.
                Control* wanted = pendingFocus_;
                if (wanted) {
                    target = wanted;
                    // Moves the real focus to match. The arrival this causes is ignored, since
                    // inFocusChange_ is set, and the next round calls OnEnter.
                    target->FocusTarget()->setFocus(Qt::OtherFocusReason);
                    continue;
                }
            }
        }
        if (!target) break;
        active_ = target;
        pendingSet_ = false;
        pendingFocus_ = nullptr;
        target->DoEnter();
        if (!self) return;
        if (pendingSet_) {
            pendingSet_ = false;
            Control* wanted = pendingFocus_;
            // A control asking for the focus in its own OnEnter already has it.
            if (wanted && wanted != active_) {
                target = wanted;
                target->FocusTarget()->setFocus(Qt::OtherFocusReason);
                continue;
            }
        }
        break;
    }
    if (self) inFocusChange_ = false;
}

void Form::SetActiveControl(Control* control) {
    if (control) control->SetFocus();
}

bool Form::FocusInside() const {
    // The form itself holding the focus does not count, so HostActivated still looks for a control
    // to give it to.
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus != this && isAncestorOf(focus);
}

namespace {

// Lists controls depth first: a control, then those inside it, then its next sibling. A panel of
// order 0 with two edits and a button of order 1 give panel, edits, button. Controls inside plain
// widgets come last at their level; separate windows and embedded forms are left out.
void CollectTabOrder(const QWidget* parent, QList<Control*>& out) {
    QList<Control*> controls;
    QList<const QWidget*> plain;
    for (QObject* object : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow() || qobject_cast<Form*>(widget)) continue;
        Control* control = Control::Of(widget);
        // An inner part of a compound control has a Control that is not its own: it is neither
        // listed nor searched.
        if (control && control->Widget() == widget) controls.append(control);
        else if (!control) plain.append(widget);
    }
    std::stable_sort(controls.begin(), controls.end(), ByTabOrder);
    for (Control* control : controls) {
        out.append(control);
        CollectTabOrder(control->Widget(), out);
    }
    for (const QWidget* widget : plain) CollectTabOrder(widget, out);
}

} // namespace

QList<Control*> Form::TabOrderList() const {
    QList<Control*> list;
    CollectTabOrder(this, list);
    return list;
}

QList<Control*> Form::Controls() const {
    QList<Control*> list;
    for (QObject* object : children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow()) continue;
        Control* control = Control::Of(widget);
        if (control && control->Widget() == widget) list.append(control);
    }
    // The order of children() changes when widgets are raised or lowered, so the sequence number
    // decides.
    std::stable_sort(list.begin(), list.end(), [](const Control* a, const Control* b) { return a->sequence_ < b->sequence_; });
    return list;
}

Control* Form::FindControl(const QString& name) const {
    for (QWidget* widget : findChildren<QWidget*>(name)) {
        // Inner parts may carry the name too; only a control's main widget counts.
        Control* control = Control::Of(widget);
        if (control && control->Widget() == widget) return control;
    }
    return nullptr;
}

// Goes round the tab order once from current and focuses the first control that will take it. If
// there is none, the focus stays where it is.
void Form::SelectNext(Control* current, bool forward, bool checkTabStop) {
    const QList<Control*> list = TabOrderList();
    const int n = static_cast<int>(list.size());
    if (n == 0) return;
    int start = current ? static_cast<int>(list.indexOf(current)) : -1;
    // Without a known start, forward begins at index 0 and backward at n - 1.
    if (start < 0) start = forward ? -1 : n;
    for (int i = 1; i <= n; ++i) {
        // The remainder of a negative number is negative in C++, hence the added n. With four
        // controls, backward from 0 gives -1, then 3; forward from 3 gives 0.
        const int index = forward ? (start + i) % n : ((start - i) % n + n) % n;
        Control* candidate = list[index];
        if (candidate == current) break;
        if (candidate->CanFocus() && (!checkTabStop || candidate->TabStop())) {
            candidate->SetFocus();
            return;
        }
    }
}

// Qt calls this for Tab and also when the focused widget is hidden. It returns true on both paths,
// so Qt does not pick a widget by its own order.
bool Form::focusNextPrevChild(bool next) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus) && !focus->isVisible()) {
        // The focused control was hidden: the focus stays with the form, so no other control takes keys unasked.
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    Control* current = focus ? Control::Of(focus) : nullptr;
    // A control of an embedded form is not in this form's tab order, so the search starts from
    // this form's active control instead.
    if (current && current->ParentForm() != this) current = nullptr;
    SelectNext(current ? current : active_, next, true);
    return true;
}

void Form::HostActivated(bool active) {
    // An activation before the end of creation is dropped; RunCreate makes up for it.
    if (!created_ || destroying_) return;
    if (!active) {
        Fire(OnDeactivate, this);
        return;
    }
    QPointer<Form> self(this);
    Fire(OnActivate, this);
    // OnActivate may have chosen a control, or the focus was already inside: either is left alone.
    if (!self || FocusInside()) return;
    // Gives the focus back to the control that had it. It is still the active one in the record,
    // so its OnEnter does not run again.
    if (active_ && active_->CanFocus()) active_->FocusTarget()->setFocus(Qt::ActiveWindowFocusReason);
    else SelectNext(nullptr, true, true);
}

// ---------------------------------------------------------------------------------------------
// Qt events

bool Form::event(QEvent* event) {
    // For forms that are windows themselves. MDI children are activated through the area's signal
    // and the frame through its host's filter.
    if (!destroying_ && isWindow()) {
        if (event->type() == QEvent::WindowActivate) HostActivated(true);
        else if (event->type() == QEvent::WindowDeactivate) HostActivated(false);
    }
    return QWidget::event(event);
}

void Form::closeEvent(QCloseEvent* event) {
    // Ignored in any case, so Qt does not hide the form; Close asks the handlers and decides.
    event->ignore();
    if (destroying_) return;
    Close();
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (created_ && !destroying_) Fire(OnResize, this);
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance on restoring a minimised
    // window, and are not a Show of the program.
    if (created_ && !destroying_ && !event->spontaneous()) Fire(OnShow, this);
}

void Form::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (destroying_) return;
    // Hiding a modal form directly has to end its loop, or ShowModal would go on waiting for a
    // form nobody can see.
    if (modal_ && endModal_ && !event->spontaneous() && !Host()->isVisible()) endModal_();
    if (created_ && !event->spontaneous()) Fire(OnHide, this);
}

void Form::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!OnPaint || destroying_) return;
    QPainter painter(this);
    Canvas canvas(painter);
    Fire(OnPaint, this, canvas);
}

void Form::keyPressEvent(QKeyEvent* event) {
    // Qt passes a key that a child did not accept up to its parents; such a key is not the form's
    // own and runs no handler here.
    if (destroying_ || detail::PropagatedFromChild(this)) {
        event->ignore();
        return;
    }
    Word key = detail::VirtualKey(event);
    const ShiftState shift = detail::KeyShift(event->modifiers());
    // Ctrl with Alt is left out because Windows reports AltGr that way, for typing characters. Qt
    // numbers function and other special keys from 0x1000000, and the limit keeps them out of
    // QChar.
    if (shift.Contains(ssAlt) && !shift.Contains(ssCtrl) && event->key() < 0x10000
        && detail::FormAccelerator(this, QChar(event->key()).toLower(), true))
        return;
    if (key == VK_TAB && !shift.Contains(ssCtrl)) {
        // The form itself has the focus, so there is no current control: Tab goes to the first tab
        // stop and Shift+Tab to the last.
        SelectNext(nullptr, !shift.Contains(ssShift), true);
        return;
    }
    if ((key == VK_RETURN || key == VK_ESCAPE) && detail::FormDialogKey(this, nullptr, key, shift)) return;
    QPointer<Form> self(this);
    if (key != 0) {
        Fire(OnKeyDown, this, key, shift);
        // OnKeyDown swallows the key by setting it to 0, and then OnKeyPress does not run.
        if (!self || key == 0) return;
    }
    if (event->text().size() == 1) {
        QChar ch = event->text()[0];
        Fire(OnKeyPress, this, ch);
    }
}

void Form::keyReleaseEvent(QKeyEvent* event) {
    if (destroying_ || detail::PropagatedFromChild(this)) {
        event->ignore();
        return;
    }
    Word key = detail::VirtualKey(event);
    if (key != 0) Fire(OnKeyUp, this, key, detail::KeyShift(event->modifiers()));
}

void Form::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // Letting go of the button outside the form cancels the click.
    if (!destroying_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Fire(OnClick, this);
}

// ---------------------------------------------------------------------------------------------
// The frame

bool FrameHostFilter::eventFilter(QObject* watched, QEvent* event) {
    // Two objects are watched, so anything but the host is the viewport of the MDI area.
    if (watched != frame_->host_) {
        if (event->type() == QEvent::Resize && !frame_->destroying_) frame_->PlaceChildrenNotShown();
        return false;
    }
    switch (event->type()) {
    case QEvent::Close:
        // Taken away from the main window altogether: the frame's Close asks the handlers and
        // decides what becomes of the window.
        static_cast<QCloseEvent*>(event)->ignore();
        frame_->Close();
        return true;
    case QEvent::WindowActivate:
        frame_->HostActivated(true);
        return false;
    case QEvent::WindowDeactivate:
        frame_->HostActivated(false);
        return false;
    default:
        return false;
    }
}

// The owner goes to the main window, not to the form, which becomes its central widget. The main
// window thereby owns the form, and Host() returns it for window operations.
MDIFrame::MDIFrame(QWidget* owner) : Form(nullptr, FormStyle::Normal) {
    host_ = new QMainWindow(owner);
    host_->setAttribute(Qt::WA_DeleteOnClose, false);
    host_->setCentralWidget(this);
    hostFilter_ = new FrameHostFilter(this, host_);
    host_->installEventFilter(hostFilter_);
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MdiArea"));
    mdiArea_->setGeometry(rect());
    // Keeps the area behind the controls placed on the frame.
    mdiArea_->lower();
    mdiArea_->viewport()->installEventFilter(hostFilter_);
    menu_ = new MainMenu(host_->menuBar(), this);
    // Remembers the last active child between signals. It is a QPointer because that child may be
    // freed before the next signal.
    auto activeChild = std::make_shared<QPointer<Form>>();
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [activeChild](QMdiSubWindow* sub) {
        Form* next = sub ? qobject_cast<Form*>(sub->widget()) : nullptr;
        // The area can report the same child again; its handlers run only on a real change. A null
        // sub-window means that no child is active.
        if (activeChild->data() == next) return;
        QPointer<Form> previous = *activeChild;
        *activeChild = next;
        // The old child is deactivated before the new one is activated. Both are held or tested
        // after the record was updated, so an activation from inside a handler compares with the
        // new child.
        if (previous) previous->HostActivated(false);
        if (next) next->HostActivated(true);
    });
}

MDIFrame::~MDIFrame() {
    destroying_ = true;
    // If the main window is being destroyed and deletes the form as its child, the cast gives null
    // and it is not deleted again.
    if (host_ && qobject_cast<QMainWindow*>(host_)) {
        QMainWindow* host = host_;
        host_ = nullptr;
        // Events sent while the main window is torn down must not reach a frame that is half
        // destroyed.
        host->removeEventFilter(hostFilter_);
        QWidget::setParent(nullptr);
        delete host;
    }
}

QMenuBar* MDIFrame::MenuBar() const { return host_->menuBar(); }

// A child waiting for its creation to end is hidden, so the area does not resize it with itself.
void MDIFrame::PlaceChildrenNotShown() {
    for (Form* child : MDIChildren())
        if (!child->subWindowShown_ && child->windowState_ == WindowState::Maximized) child->PlaceMaximised();
}

QList<Form*> MDIFrame::MDIChildren() const {
    QList<Form*> children;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (auto* form = qobject_cast<Form*>(sub->widget())) children.append(form);
    return children;
}

int MDIFrame::MDIChildCount() const { return static_cast<int>(MDIChildren().size()); }

Form* MDIFrame::ActiveMDIChild() const {
    QMdiSubWindow* sub = mdiArea_->activeSubWindow();
    return sub ? qobject_cast<Form*>(sub->widget()) : nullptr;
}

void MDIFrame::resizeEvent(QResizeEvent* event) {
    // The area is fitted first, so OnResize sees it at its new size.
    mdiArea_->setGeometry(rect());
    Form::resizeEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Dialog keys and accelerators

namespace detail {

// Return clicks the focused button or else the form's default one, Escape the cancel button. False
// leaves the key to the caller, as with any modifier held or no usable button.
bool FormDialogKey(Form* form, Control* focused, Word key, ShiftState shift) {
    if (!form || !shift.Empty()) return false;
    const QList<Button*> buttons = form->findChildren<Button*>();
    // findChildren also reaches into embedded forms, whose buttons answer to their own form.
    auto usable = [form](Button* b) { return b->ParentForm() == form && b->isVisible() && b->isEnabled(); };
    if (key == VK_RETURN) {
        if (auto* button = dynamic_cast<Button*>(focused); button && usable(button)) {
            button->Click();
            return true;
        }
        for (Button* button : buttons)
            if (button->Default() && usable(button)) {
                button->Click();
                return true;
            }
    }
    if (key == VK_ESCAPE) {
        for (Button* button : buttons)
            if (button->Cancel() && usable(button)) {
                button->Click();
                return true;
            }
    }
    return false;
}

namespace {

QString AcceleratorCaption(Control* control) {
    if (auto* b = dynamic_cast<QAbstractButton*>(control->Widget())) return b->text();
    // A label without a control to focus has no accelerator.
    if (auto* label = dynamic_cast<Label*>(control)) return label->FocusControl ? label->Caption() : QString();
    if (auto* group = dynamic_cast<QGroupBox*>(control->Widget())) return group->title();
    return QString();
}

} // namespace

// Finds the first visible and enabled control of the form with this letter. With execute false it
// only tells whether there is one; true does not promise that the control could take the focus.
bool FormAccelerator(Form* form, QChar letter, bool execute) {
    if (!form || letter.isNull()) return false;
    letter = letter.toLower();
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        Control* control = Control::Of(widget);
        if (!control || control->Widget() != widget || control->ParentForm() != form) continue;
        if (!widget->isVisible() || !widget->isEnabled()) continue;
        if (Mnemonic(AcceleratorCaption(control)) != letter) continue;
        if (execute) RunAccelerator(control);
        return true;
    }
    return false;
}

// A check box toggles, a radio button is set, a label or group passes the focus on, and other
// controls are clicked.
void RunAccelerator(Control* control) {
    if (auto* check = dynamic_cast<CheckBox*>(control)) {
        check->SetFocus();
        check->SetChecked(!check->Checked());
    } else if (auto* radio = dynamic_cast<RadioButton*>(control)) {
        radio->SetFocus();
        radio->SetChecked(true);
    } else if (auto* label = dynamic_cast<Label*>(control)) {
        if (label->FocusControl && label->FocusControl->CanFocus()) label->FocusControl->SetFocus();
    } else if (dynamic_cast<RadioGroup*>(control)) {
        control->SetFocus();
    } else if (dynamic_cast<GroupBox*>(control)) {
        // The first tab stop inside the group, in tab order, gets the focus.
        if (Form* form = control->ParentForm())
            for (Control* c : form->TabOrderList())
                if (control->Widget()->isAncestorOf(c->Widget()) && c->CanFocus() && c->TabStop()) {
                    c->SetFocus();
                    break;
                }
    } else {
        control->Click();
    }
}

// Activation is granted by the window system some time after the request, so events are processed
// until it arrives or five seconds pass. The result tells whether the window is active at the end.
bool ActivateAndWait(QWidget* window) {
    if (!window) return false;
    window = window->window();
    if (!window->isVisible()) window->show();
    window->raise();
    window->activateWindow();
    QElapsedTimer timer;
    timer.start();
    while (!window->isActiveWindow() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents returns at once when nothing is pending; the short sleep keeps the wait
        // from using a whole processor.
        if (!window->isActiveWindow()) QThread::msleep(2);
    }
    // Delivers what the activation has queued, such as focus events, before the caller goes on.
    QCoreApplication::processEvents();
    return window->isActiveWindow();
}

} // namespace detail
} // namespace platform
