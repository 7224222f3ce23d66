#pragma once

// A window of the system is a Form. Its constructor builds the controls at their design positions
// (absolute geometry, no layouts) through a FormBuilder (builder.h), binds the handlers, and runs
// OnCreate last:
//
//     class TArtikelstamm final : public platform::Form {
//     public:
//         explicit TArtikelstamm(QWidget* owner)
//             : Form(owner, platform::FormStyle::MDIChild) {   // MDI child: maximised size, hidden
//             SetCaption("Artikelstamm");
//             SetClientSize(632, 394);                         // design client size
//             SetFont(platform::MakeFont("Times New Roman", 12, platform::fsBold));
//             DataSource1.SetDataSet(&Table1);
//             const platform::FormBuilder form(this, DataSource1);   // parent: the form or a container
//             form.Caption("Art.-Nr", 8, 11);
//             DBEdit1 = form.Bound<platform::DBEdit>("DBEdit1", "ARTNR", 88, 8, 96, 21, 0);  // tab order 0
//             Button1 = form.Place<platform::Button>("Button1", "S&peichern", 464, 202, 78, 21, 23);
//             DBEdit1->OnKeyDown = platform::Handler(this, &TArtikelstamm::KeyDown);
//             DBEdit1->OnExit = platform::Handler(this, &TArtikelstamm::DBExit);
//             Button1->OnClick = platform::Handler(this, &TArtikelstamm::Button1Click);
//             OnCreate = platform::Handler(this, &TArtikelstamm::FormCreate);
//             OnClose = platform::Handler(this, &TArtikelstamm::FormClose);
//             RunCreate();   // FormCreate inside the handler guard: an error shows the error box and
//         }                  // the window exists with the steps done so far; then it shows
//     private:
//         void FormCreate(QObject* sender);
//         void FormClose(QObject* sender, platform::CloseAction& action);
//         void KeyDown(QObject* sender, platform::Word& key, platform::ShiftState shift);
//         void DBExit(QObject* sender);
//         void Button1Click(QObject* sender);
//         platform::Table Table1;
//         platform::DataSource DataSource1;
//         platform::DBEdit* DBEdit1;
//         platform::Button* Button1;
//     };
//
// Controls are owned by their Qt parent; tables and data sources are plain members declared
// before the control pointers. The window is created with `new TArtikelstamm(MainWindow)` and
// destroyed with its owner, by Release() (once control is back in the event loop) or Free() (now).
// A window's own destructor does its clean-up; there is no separate destroy handler.
//
// Focus: a control's OnExit runs when the focus moves to another control of its form, then the
// other's OnEnter. A menu opened or another window activated (a message box, a modal form) runs
// neither, as the focus comes back to the same control; nor does the window's closing. An OnExit
// that sets the focus back on its own control keeps it there, and that control's OnEnter runs again.

#include "platform/ui/uitypes.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;
class QMenuBar;
class QMainWindow;

namespace platform {

class Control;
class Canvas;
class MDIFrame;
class MainMenu;

class Form : public QWidget {
    Q_OBJECT

public:
    // owner: the window that destroys this one with itself (nullptr: none). An MDIChild form whose
    // owner is an MDIFrame (or a form inside one) lives in the frame's MDI area; it is placed
    // there with the maximised geometry before the derived constructor runs, so ClientWidth and
    // ClientHeight are the maximised client size during OnCreate, but stays hidden until RunCreate
    // shows it (maximised, unless OnCreate chose another state) once OnCreate is done: what
    // OnCreate asks for first, such as a password, is asked before anything of the window shows.
    // Released during OnCreate, it never shows. Any other form is a top-level window.
    explicit Form(QWidget* owner = nullptr, FormStyle style = FormStyle::Normal);
    ~Form() override;

    // Runs OnCreate inside the handler guard; the derived constructor calls it as its last step.
    // An MDI child is then shown and activated: OnShow, then OnActivate and its first focus.
    void RunCreate();

    NotifyEvent OnCreate;
    NotifyEvent OnShow;       // each time the form becomes visible
    NotifyEvent OnHide;
    NotifyEvent OnActivate;   // the form becomes the active window (or active MDI child)
    NotifyEvent OnDeactivate;
    NotifyEvent OnResize;     // the client area changed size
    NotifyEvent OnClick;
    CloseEvent OnClose;
    CloseQueryEvent OnCloseQuery;
    // Keys that reach the form itself, or every key first while KeyPreview is set.
    KeyEvent OnKeyDown;
    KeyEvent OnKeyUp;
    KeyPressEvent OnKeyPress;
    bool KeyPreview = false;
    std::function<void(QObject* sender, Canvas& canvas)> OnPaint;

    // Life cycle.
    void Show();             // makes the form visible and brings it to the front
    void Hide();
    bool Visible() const;
    void SetVisible(bool visible);
    void BringToFront();
    void Close();            // OnCloseQuery, OnClose, then what the close action says
    void Release();          // destroyed once control returns to the event loop
    void Free();             // destroyed at once, without OnClose
    // Shows the form modally through the dialog service; returns the modal result.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result); // ends a modal showing when not mrNone
    bool Modal() const { return modal_; }

    // Appearance.
    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }
    QString Caption() const;
    void SetCaption(const QString& caption);
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    void SetClientSize(int width, int height);
    // Position and outer size of the window frame (in the MDI area for an MDI child).
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);
    WindowState GetWindowState() const;
    void SetWindowState(WindowState state);
    BorderStyle GetBorderStyle() const { return borderStyle_; }
    void SetBorderStyle(BorderStyle style);
    FormPosition Position() const { return position_; }
    void SetPosition(FormPosition position);
    FormStyle Style() const { return style_; }
    QFont Font() const { return font(); }
    void SetFont(const QFont& f) { setFont(f); }
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool Scaled = false;

    // Scales the form's size and every control inside it (positions, sizes, own fonts; the form's
    // font) by m/d with MulDiv rounding. List boxes keep their item heights.
    void ScaleBy(int m, int d);

    // Focus and tab order.
    Control* ActiveControl() const { return active_; }
    void SetActiveControl(Control* control);
    // Moves the focus to the next (or previous) control in tab order after current, among the
    // focusable, shown, enabled controls (tab stops only when checkTabStop); wraps around.
    void SelectNext(Control* current, bool forward, bool checkTabStop = true);
    // The controls in tab order, containers followed by their children.
    QList<Control*> TabOrderList() const;
    // The controls whose parent is the form itself, in creation order.
    QList<Control*> Controls() const;
    Control* FindControl(const QString& name) const;

    // F2: prints the window's image through the installed print handler, by default PrintFormImage.
    virtual void Print();

    // Parent inside another form's client area (a selector in its window); nullptr: own window.
    void SetParent(QWidget* parent);

    QWidget* Owner() const { return owner_; }
    // The widget that frames the form: its QMdiSubWindow, the frame's main window, or itself.
    QWidget* Host() const;
    QMdiSubWindow* SubWindow() const { return subWindow_; }
    MDIFrame* Frame() const;   // the MDI frame an MDI child lives in

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class Control;
    friend class MDIFrame;
    friend class FrameHostFilter;
    friend class FormSubWindow;
    friend class Button;
    void CheckModalEnd();
    void FocusArrived(Control* control);
    void FocusLeft(Control* control);
    void RequestFocus(Control* control);
    void Forget(Control* control);
    void RunFocusChange(Control* target);
    bool CloseRequested();
    void HostActivated(bool active);
    void ApplyHostFlags();
    void ScaleChildren(QWidget* parent, int m, int d);
    void ShowSubWindowFirst();
    bool SubWindowNormal() const;
    void FitSubWindowToDesign();
    void PlaceMaximised();
    bool FocusInside() const;
    TModalResult RunModalLoop(const std::function<void(Form&)>* operate);
    friend TModalResult RunModalFormLoop(Form& form, const std::function<void(Form&)>* operate);

    QPointer<QWidget> owner_;
    FormStyle style_;
    BorderStyle borderStyle_ = BorderStyle::Sizeable;
    FormPosition position_ = FormPosition::Designed;
    TColor color_;
    QMdiSubWindow* subWindow_ = nullptr;
    QSize designClient_;
    WindowState windowState_ = WindowState::Normal;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool releasePending_ = false;
    bool created_ = false;
    bool subWindowShown_ = false;   // an MDI child's sub-window was shown once
    bool centred_ = false;
    bool destroying_ = false;
    bool closingModal_ = false;
    int modalHold_ = 0;
    Control* active_ = nullptr;
    Control* pendingFocus_ = nullptr;
    bool pendingSet_ = false;
    bool inFocusChange_ = false;
    std::function<void()> endModal_;
    QPointer<MDIFrame> frame_;
};

// The main window of the program: an MDI frame with a menu bar. Its client area holds the MDI
// area; controls placed on the frame (status panels) lie above the MDI area.
class MDIFrame : public Form {
    Q_OBJECT

public:
    explicit MDIFrame(QWidget* owner = nullptr);
    ~MDIFrame() override;

    QMdiArea* MdiArea() const { return mdiArea_; }
    QMenuBar* MenuBar() const;
    MainMenu* Menu() const { return menu_; }
    QMainWindow* MainWindowWidget() const { return host_; }

    // A snapshot of the MDI children, in creation order; freeing one while walking it is safe.
    QList<Form*> MDIChildren() const;
    int MDIChildCount() const;
    Form* ActiveMDIChild() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class Form;
    friend class FrameHostFilter;
    void PlaceChildrenNotShown();
    QMainWindow* host_;
    QObject* hostFilter_;
    QMdiArea* mdiArea_;
    MainMenu* menu_;
};

// Whoever prints a window's image installs the handler that Form::Print calls.
void SetFormPrintHandler(std::function<void(Form& form)> handler);

} // namespace platform
