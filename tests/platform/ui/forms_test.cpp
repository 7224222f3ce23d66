/*
 * Drives forms, MDI windows and menus with synthetic keys and clicks and checks focus, handler
 * order, sizes and lifetime. The windows append what their handlers see to a log, and tests
 * compare it with an exact sequence, often after clearing it or skipping the start-up entries. A
 * message box or modal form is scripted before the step that opens it, because that step returns
 * only once the window is closed. Release and the closing of an MDI child destroy later, so such
 * tests flush the deferred deletes before they expect a QPointer to be null.
 */
#include "tests/platform/ui/uitest.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <functional>

using namespace platform;
using testsupport::PressKey;
using testsupport::TypeText;
using uitest::EditsForm;

namespace {

// The form is already shown and active when a test body starts, so its log is not empty by then:
// creation and the first enter are in it.
class FormTest : public uitest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        form = std::make_unique<EditsForm>();
        ASSERT_TRUE(testsupport::ShowAndActivate(form.get()));
    }
    std::unique_ptr<EditsForm> form;
};

TEST_F(FormTest, ShownFormFocusesTheFirstControlInTabOrder) {
    EXPECT_EQ(testsupport::Focused(), form->Edit1);
    // These three entries are the starting state of the fixture. Later tests skip them with
    // log.mid(2) or log.mid(3), so a further start-up entry would shift those comparisons too.
    EXPECT_EQ(form->log, QStringList({"create", "create done", "enter Edit1"}));
}

TEST_F(FormTest, EnterMovesToTheNextControlInTabOrderSkippingHiddenOnes) {
    PressKey(Qt::Key_Return);
    EXPECT_EQ(testsupport::Focused(), form->Edit2);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(testsupport::Focused(), form->Edit3);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(testsupport::Focused(), form->Button1);
    // Enter moves the focus and still reaches the key handler: one entry for each of the three
    // edits that was left.
    EXPECT_EQ(form->keys, QList<Word>({VK_RETURN, VK_RETURN, VK_RETURN}));
}

TEST_F(FormTest, TabAndShiftTabFollowTheTabOrderAndWrapAround) {
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(testsupport::Focused(), form->Edit2);
    // Qt reports Shift+Tab as Key_Backtab with the shift modifier. The first press goes from Edit2
    // back to Edit1, the second wraps from the first control to the last, Button1.
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(testsupport::Focused(), form->Button1);
    // Tab is the form's key: the edits' key handler never sees it.
    EXPECT_TRUE(form->keys.isEmpty());
}

TEST_F(FormTest, EnteringPaintsAquaAndLeavingRestoresTheWindowColour) {
    EXPECT_EQ(uitest::Base(form->Edit1), QColor(0, 255, 255));
    PressKey(Qt::Key_Return);
    EXPECT_EQ(form->Edit1->Color(), clWindow);
    EXPECT_EQ(uitest::Base(form->Edit1), ToQColor(clWindow));
    EXPECT_EQ(form->Edit2->Color(), clAqua);
    // The exit of the old control comes before the enter of the new one, so the old one has its
    // window colour back before the next turns aqua.
    EXPECT_EQ(form->log.mid(2), QStringList({"enter Edit1", "exit Edit1", "enter Edit2"}));
}

TEST_F(FormTest, KeyHandlerGetsVirtualKeyCodesWithTheShiftState) {
    struct Case { Qt::Key key; Qt::KeyboardModifiers modifiers; Word code; ShiftState shift; };
    // Letters and digits have their upper-case character as code, so the A key without shift gives
    // 'A'. The shift state is reported apart from the code and does not change it.
    const Case cases[] = {
        {Qt::Key_PageDown, Qt::NoModifier, VK_NEXT, {}},
        {Qt::Key_PageUp, Qt::NoModifier, VK_PRIOR, {}},
        {Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE, {}},
        {Qt::Key_F2, Qt::NoModifier, VK_F2, {}},
        {Qt::Key_F10, Qt::AltModifier, VK_F10, ssAlt},
        {Qt::Key_Up, Qt::NoModifier, VK_UP, {}},
        {Qt::Key_Down, Qt::ShiftModifier, VK_DOWN, ssShift},
        {Qt::Key_Insert, Qt::NoModifier, VK_INSERT, {}},
        {Qt::Key_Delete, Qt::ControlModifier, VK_DELETE, ssCtrl},
        {Qt::Key_A, Qt::NoModifier, 'A', {}},
        {Qt::Key_5, Qt::NoModifier, '5', {}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that exactly one entry means exactly one handler call; the
        // size is asserted before element 0 is read.
        form->keys.clear();
        form->shifts.clear();
        PressKey(c.key, c.modifiers);
        ASSERT_EQ(form->keys.size(), 1) << c.code;
        EXPECT_EQ(form->keys[0], c.code);
        EXPECT_EQ(form->shifts[0], c.shift) << c.code;
    }
}

TEST_F(FormTest, KeyHandlerSettingZeroSwallowsTheKey) {
    // The test installs no handler of its own: the one that drops the X comes with EditsForm. The
    // letters on either side must still arrive.
    TypeText("aXb");
    EXPECT_EQ(form->Edit1->Text(), "ab");
}

TEST_F(FormTest, KeyPressHandlersSeeTypedCharactersFormFirstWithKeyPreview) {
    QStringList seen;
    form->Edit1->OnKeyPress = [&](QObject*, QChar& key) {
        // Noted before the key is changed, so the log shows the typed ä while the edit receives Ä.
        seen.append("edit " + QString(key));
        if (key == QLatin1Char('-')) key = QChar();          // swallowed
        if (key == QChar(0xE4)) key = QChar(0xC4);           // ä typed as Ä
    };
    form->OnKeyPress = [&](QObject* sender, QChar& key) {
        EXPECT_EQ(sender, form.get());
        seen.append("form " + QString(key));
    };
    // KeyPreview is still off here, so the form's handler must stay silent although it is set.
    TypeText("a-ä");
    EXPECT_EQ(form->Edit1->Text(), "aÄ");
    EXPECT_EQ(seen, QStringList({"edit a", "edit -", "edit ä"}));
    seen.clear();
    form->KeyPreview = true;
    TypeText("b");
    EXPECT_EQ(seen, QStringList({"form b", "edit b"}));
    int ups = 0;
    // Key up carries a key code, not a character: the typed lower-case c arrives as 'C'. The
    // comparison adds 1 for that key and 0 for others.
    form->Edit1->OnKeyUp = [&](QObject*, Word& key, ShiftState) { ups += key == 'C'; };
    TypeText("c");
    EXPECT_EQ(ups, 1);
}

TEST_F(FormTest, ErrorInAHandlerShowsTheErrorBoxAndLeavesTheFormUsable) {
    testsupport::ScriptedDialogs script;
    script.ExpectError("'abc' ist kein gültiger Integerwert");
    form->convertErrorOnPgDn = true;
    TypeText("12");
    PressKey(Qt::Key_PageDown);
    EXPECT_TRUE(script.Done());
    // The error box had the activation, so the form is activated again before more keys are typed.
    ASSERT_TRUE(testsupport::ShowAndActivate(form.get()));
    TypeText("3");
    PressKey(Qt::Key_Return);
    // The 3 is added to the 12 from before the error: neither the text nor the caret position was
    // lost.
    EXPECT_EQ(form->Edit1->Text(), "123");
    EXPECT_EQ(testsupport::Focused(), form->Edit2);
}

TEST_F(FormTest, SetFocusFromOnExitMovesTheFocusThereInsteadOfTheTabTarget) {
    form->exitFrom = form->Edit1;
    form->exitRedirect = form->Edit3;
    form->log.clear();
    // Enter would go to Edit2. The log below has no entry for Edit2, so the redirected focus must
    // not pass through it on the way.
    PressKey(Qt::Key_Return);
    EXPECT_EQ(testsupport::Focused(), form->Edit3);
    EXPECT_EQ(form->ActiveControl(), form->Edit3);
    EXPECT_EQ(form->log, QStringList({"exit Edit1", "enter Edit3"}));
}

TEST_F(FormTest, SetFocusBackOnTheLeftControlKeepsItThereAndEntersItAgain) {
    form->exitFrom = form->Edit1;
    form->exitRedirect = form->Edit1;
    form->log.clear();
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(testsupport::Focused(), form->Edit1);
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    // Although the focus ends where it began, the edit gets a full exit and enter pair, and the
    // enter is what paints it aqua again.
    EXPECT_EQ(form->log, QStringList({"exit Edit1", "enter Edit1"}));
    EXPECT_EQ(uitest::Base(form->Edit1), ToQColor(clAqua));   // painted white by its OnExit, aqua again
    // The next move leaves it again as usual.
    form->exitRedirect = nullptr;
    // With the redirect gone, Tab has to work at once; a leftover from the refused move would hold
    // the focus in Edit1.
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(testsupport::Focused(), form->Edit2);
}

TEST_F(FormTest, SetFocusBackAfterAWindowShownFromOnExitEntersTheLeftControlAgain) {
    // What OnExit shows before it keeps the focus: a message box, or a modal form the user works in.
    struct Case { const char* name; std::function<void()> show; std::function<void(testsupport::ScriptedDialogs&)> expect; };
    const Case cases[] = {
        {"message box", [] { MessageDlg("Eintrag nicht gefunden! ", mtInformation, mbOK); },
         [](testsupport::ScriptedDialogs& script) { script.Expect("Eintrag nicht gefunden! "); }},
        {"modal form", [] { EditsForm box; box.ShowModal(); },
         [](testsupport::ScriptedDialogs& script) {
             script.ExpectModal("EditsForm", [](Form& box) {
                 EXPECT_TRUE(box.isActiveWindow());
                 // Moves the focus inside the modal form, so that focus changes in another window
                 // happen while the exit of Edit1 is still running.
                 PressKey(Qt::Key_Tab);
             });
         }},
    };
    form->exitFrom = form->Edit1;
    form->exitRedirect = form->Edit1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wraps the form's own exit handler: the window is shown first and takes the activation,
        // and only then does DBExit put the focus back. The plain redirect test above lacks this
        // loss of activation.
        form->Edit1->OnExit = [&](QObject* sender) {
            c.show();
            form->DBExit(sender);
        };
        testsupport::ScriptedDialogs script;
        c.expect(script);
        form->log.clear();
        PressKey(Qt::Key_Return);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(form->isActiveWindow());
        EXPECT_EQ(testsupport::Focused(), form->Edit1);
        EXPECT_EQ(form->ActiveControl(), form->Edit1);
        // One exit and one enter, as without a window in between: losing and regaining the
        // activation must add no entries of its own.
        EXPECT_EQ(form->log, QStringList({"exit Edit1", "enter Edit1"}));
        EXPECT_EQ(uitest::Base(form->Edit1), ToQColor(clAqua));
        // Edit2 was the target of the Enter key; the aqua colour would show that it had been
        // entered for a moment.
        EXPECT_NE(uitest::Base(form->Edit2), ToQColor(clAqua));
    }
    // Once it lets the focus go, the next move leaves it as usual.
    form->exitRedirect = nullptr;
    // Puts the plain handler back. The wrapper from the last case would otherwise open its modal
    // form again, with no script to answer it.
    form->Edit1->OnExit = Handler(form.get(), &EditsForm::DBExit);
    form->log.clear();
    PressKey(Qt::Key_Return);
    EXPECT_EQ(testsupport::Focused(), form->Edit2);
    EXPECT_EQ(form->log, QStringList({"exit Edit1", "enter Edit2"}));
}

TEST_F(FormTest, AltAcceleratorClicksTheButtonWithoutMovingTheFocus) {
    PressKey(Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(form->log.contains("click Button1"));
    EXPECT_EQ(testsupport::Focused(), form->Edit1);
}

TEST_F(FormTest, ClickingAControlLeavesTheFocusedOneFirst) {
    // The click lands on the last edit, past Edit2, and the log must name only the edit left and
    // the edit clicked.
    testsupport::Click(form->Edit3);
    EXPECT_EQ(testsupport::Focused(), form->Edit3);
    EXPECT_EQ(form->log.mid(3), QStringList({"exit Edit1", "enter Edit3"}));
}

class CreationTest : public uitest::WindowTest {};

TEST_F(CreationTest, AnErrorInOnCreateIsShownAndTheWindowExistsWithTheStepsDone) {
    testsupport::ScriptedDialogs script;
    script.ExpectError("Datei nicht gefunden");
    EditsForm::failCreate = true;
    auto form = std::make_unique<EditsForm>();
    // The flag is static and would make later forms fail as well, so it is reset as soon as this
    // one is constructed.
    EditsForm::failCreate = false;
    EXPECT_TRUE(script.Done());
    // The first step is logged but "create done" is not: the error ended OnCreate halfway, yet the
    // constructor returned a form.
    EXPECT_EQ(form->log, QStringList({"create"}));
    EXPECT_TRUE(testsupport::ShowAndActivate(form.get()));
    EXPECT_EQ(testsupport::Focused(), form->Edit1);
}

TEST_F(CreationTest, FormOwnedByAnotherIsDestroyedWithIt) {
    auto owner = std::make_unique<EditsForm>();
    // The owner decides the lifetime only: the owned form is still a window of its own. QPointer
    // turns null when its object is destroyed, which makes the deletion visible.
    QPointer<EditsForm> owned = new EditsForm(owner.get());
    EXPECT_TRUE(owned->isWindow());
    owner.reset();
    EXPECT_TRUE(owned.isNull());
}

TEST_F(CreationTest, ReleaseDestroysOnceBackInTheEventLoopAndFreeAtOnce) {
    QPointer<EditsForm> released = new EditsForm();
    released->Release();
    EXPECT_FALSE(released.isNull());
    // Delivers the pending deferred deletes, for all objects as the receiver is null. Until then
    // the released form is still a valid object, which lets a handler release its own form and
    // return.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(released.isNull());

    QPointer<EditsForm> freed = new EditsForm();
    bool closed = false;
    freed->OnClose = [&](QObject*, CloseAction&) { closed = true; };
    // Free destroys the form before it returns and goes past OnClose, unlike Close.
    freed->Free();
    EXPECT_TRUE(freed.isNull());
    EXPECT_FALSE(closed);
}

TEST_F(CreationTest, CloseRunsOnCloseWhoseActionDecides) {
    auto form = std::make_unique<EditsForm>();
    ASSERT_TRUE(testsupport::ShowAndActivate(form.get()));
    CloseAction chosen = CloseAction::None;
    // chosen is captured by reference, so the same handler answers None on the first Close and
    // Hide on the second. Both leave the object alive, and the unique_ptr stays its owner.
    form->OnClose = [&](QObject*, CloseAction& action) { action = chosen; };
    form->Close();
    EXPECT_TRUE(form->Visible());
    chosen = CloseAction::Hide;
    form->Close();
    EXPECT_FALSE(form->Visible());
}

// A module window as the main window opens it.
class ModuleWindow final : public Form {
public:
    explicit ModuleWindow(QWidget* owner, const QString& name) : Form(owner, FormStyle::MDIChild) {
        SetName(name);
        SetCaption(name);
        SetClientSize(400, 300);
        Inner = new Panel(this);
        Inner->SetBounds(10, 10, 200, 100);
        // Runs from RunCreate, the last step of the constructor, when the panel and both handlers
        // are in place. The design size is 400 by 300; a maximised child already reports the size
        // of the MDI area here.
        OnCreate = [this](QObject*) { clientAtCreate = QSize(ClientWidth(), ClientHeight()); };
        OnClose = [this](QObject*, CloseAction&) { ++closes; };
        RunCreate();
    }
    // Open to the tests so that they can put controls deeper than the form itself.
    Panel* Inner;
    QSize clientAtCreate;
    int closes = 0;
};

// A module window whose handlers note what they see; its edits' tab order differs from their
// creation order.
class WatchedWindow final : public Form {
public:
    explicit WatchedWindow(QWidget* owner, std::function<void(WatchedWindow&)> create = {})
        : Form(owner, FormStyle::MDIChild) {
        SetCaption("Adressen");
        SetClientSize(400, 300);
        // Edit2 is made first but has tab order 1, so a window that focuses by creation order
        // would enter the wrong edit.
        Edit2 = MakeEdit("Edit2", 40, 1);
        Edit1 = MakeEdit("Edit1", 8, 0);
        OnCreate = [this, create](QObject*) {
            log.append("create");
            // Looks at the form and at the MDI subwindow around it, as either of them showing
            // early would be seen on screen.
            visibleAtCreate = isVisible() || SubWindow()->isVisible();
            clientAtCreate = QSize(ClientWidth(), ClientHeight());
            // Runs after the values above are noted, so a test's callback can overwrite them with
            // what it sees after its own change. An empty function, the default, is skipped.
            if (create) create(*this);
        };
        OnShow = [this](QObject*) {
            log.append("show");
            clientAtShow = QSize(ClientWidth(), ClientHeight());
        };
        OnActivate = [this](QObject*) { log.append("activate"); };
        OnDeactivate = [this](QObject*) { log.append("deactivate"); };
        OnResize = [this](QObject*) { log.append("resize"); };
        RunCreate();
    }
    Edit* Edit1;
    Edit* Edit2;
    QStringList log;
    // Starts as true so that an OnCreate that never ran fails the check for false.
    bool visibleAtCreate = true;
    QSize clientAtCreate;
    QSize clientAtShow;

private:
    Edit* MakeEdit(const QString& name, int top, int tabOrder) {
        auto* edit = new Edit(this);
        edit->SetName(name);
        edit->SetBounds(8, top, 120, 24);
        edit->SetTabOrder(tabOrder);
        // name is captured by copy, since the parameter is a reference that ends with this call
        // while the handler lives on.
        edit->OnEnter = [this, name](QObject*) { log.append("enter " + name); };
        return edit;
    }
};

class MdiTest : public uitest::WindowTest {
protected:
    // The frame is shown and active before a child is made, so children open into an MDI area that
    // already has its size.
    void SetUp() override {
        WindowTest::SetUp();
        frame = std::make_unique<MDIFrame>();
        frame->SetCaption("KANTOREX");
        frame->SetClientSize(800, 600);
        ASSERT_TRUE(testsupport::ShowAndActivate(frame.get()));
    }
    // The main window's menu bar holds its entries before any module window opens.
    void AddMenuEntry() {
        auto* top = new MenuItem();
        top->SetCaption("&Programme");
        frame->Menu()->Add(top);
        // Lets the pending work of the new menu entry finish, so that the area has settled before
        // a child takes its size from it.
        QCoreApplication::processEvents();
    }
    std::unique_ptr<MDIFrame> frame;
};

TEST_F(MdiTest, ChildIsMaximisedInTheMdiAreaBeforeItsOnCreateRuns) {
    AddMenuEntry();
    auto* child = new ModuleWindow(frame.get(), "Artikelstamm");
    // The size noted inside OnCreate is the area's, not the 400 by 300 from the constructor. The
    // next check shows that it has not changed since, so a layout computed in OnCreate stays
    // right.
    EXPECT_EQ(child->clientAtCreate, frame->MdiArea()->viewport()->size());
    EXPECT_EQ(child->clientAtCreate, QSize(child->ClientWidth(), child->ClientHeight()));
    EXPECT_EQ(child->GetWindowState(), WindowState::Maximized);
    EXPECT_EQ(frame->MDIChildren(), QList<Form*>({child}));
    EXPECT_EQ(frame->findChild<QWidget*>("Artikelstamm"), child);
}

TEST_F(MdiTest, ChildShowsOnlyOnceCreatedThenActivatesWithTheFirstControlInTabOrder) {
    AddMenuEntry();
    auto* child = new WatchedWindow(frame.get());
    EXPECT_FALSE(child->visibleAtCreate);
    EXPECT_TRUE(child->Visible());
    EXPECT_TRUE(child->SubWindow()->isMaximized());
    EXPECT_EQ(child->clientAtShow, child->clientAtCreate);
    EXPECT_EQ(QSize(child->ClientWidth(), child->ClientHeight()), child->clientAtCreate);
    EXPECT_EQ(frame->ActiveMDIChild(), child);
    // OnResize logs too, so the missing "resize" matters: the child has its final size before
    // OnCreate and is not resized while it is shown.
    EXPECT_EQ(child->log, QStringList({"create", "show", "activate", "enter Edit1"}));
    EXPECT_EQ(testsupport::Focused(), child->Edit1);
    TypeText("7");
    EXPECT_EQ(child->Edit1->Text(), "7");
}

TEST_F(MdiTest, ChildReleasedInItsOnCreateNeverShowsNorTakesTheActivation) {
    auto* first = new WatchedWindow(frame.get());
    first->log.clear();
    // Release only marks the window for later deletion, so the constructor can finish and the
    // pointer can still be read below.
    QPointer<WatchedWindow> refused = new WatchedWindow(frame.get(), [](WatchedWindow& w) { w.Release(); });
    EXPECT_FALSE(refused->visibleAtCreate);
    EXPECT_FALSE(refused->Visible());
    EXPECT_FALSE(refused->SubWindow()->isVisible());
    EXPECT_EQ(refused->log, QStringList({"create"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(refused.isNull());
    EXPECT_EQ(frame->MDIChildren(), QList<Form*>({first}));
    EXPECT_EQ(frame->ActiveMDIChild(), first);
    // The log was cleared after the first child had opened. Even a short change of activation
    // would have left a deactivate and an activate in it.
    EXPECT_EQ(first->log, QStringList());
    EXPECT_EQ(testsupport::Focused(), first->Edit1);
}

TEST_F(MdiTest, ChildFollowsTheAreaThatChangesSizeWhileItsOnCreateRuns) {
    AddMenuEntry();
    auto* child = new WatchedWindow(frame.get(), [this](WatchedWindow& w) {
        frame->SetClientSize(700, 500);   // the main window resized while a prompt is up
        QCoreApplication::processEvents();
        // Measured again, because the value noted before the callback is still that of the old
        // area.
        w.clientAtCreate = QSize(w.ClientWidth(), w.ClientHeight());
    });
    EXPECT_EQ(frame->MdiArea()->viewport()->size(), QSize(700, 500));
    EXPECT_EQ(child->clientAtCreate, QSize(700, 500));
    EXPECT_EQ(QSize(child->ClientWidth(), child->ClientHeight()), QSize(700, 500));
}

TEST_F(MdiTest, StateChosenInOnCreateIsTheStateTheChildShowsIn) {
    auto* child = new WatchedWindow(frame.get(), [](WatchedWindow& w) {
        w.SetWindowState(WindowState::Normal);
        w.clientAtCreate = QSize(w.ClientWidth(), w.ClientHeight());
        // Read after the state change, because changing the state must not show the window early.
        // OnCreate is still running at this point.
        w.visibleAtCreate = w.Visible();
    });
    EXPECT_FALSE(child->visibleAtCreate);
    EXPECT_EQ(child->clientAtCreate, QSize(400, 300));
    EXPECT_EQ(child->GetWindowState(), WindowState::Normal);
    EXPECT_EQ(QSize(child->ClientWidth(), child->ClientHeight()), QSize(400, 300));
    EXPECT_EQ(child->log, QStringList({"create", "show", "activate", "enter Edit1"}));
}

TEST_F(MdiTest, NormalChildKeepsItsDesignClientSize) {
    auto* child = new ModuleWindow(frame.get(), "Firmenstamm");
    child->SetWindowState(WindowState::Normal);
    EXPECT_EQ(child->GetWindowState(), WindowState::Normal);
    // The child opened maximised, so its 400 by 300 has to be remembered through that state and
    // come back with Normal.
    EXPECT_EQ(QSize(child->ClientWidth(), child->ClientHeight()), QSize(400, 300));
    child->SetWindowState(WindowState::Maximized);
    EXPECT_EQ(QSize(child->ClientWidth(), child->ClientHeight()), frame->MdiArea()->viewport()->size());
}

TEST_F(MdiTest, RestoringAndMaximisingAChildKeepsItsFocusedControl) {
    auto* child = new EditsForm(frame.get(), FormStyle::MDIChild);
    child->Show();
    QCoreApplication::processEvents();
    // Not the first control in tab order, so a child that falls back to the first one after the
    // state change is caught.
    child->Edit2->SetFocus();
    child->log.clear();
    child->SetWindowState(WindowState::Normal);
    EXPECT_EQ(testsupport::Focused(), child->Edit2);
    child->SetWindowState(WindowState::Maximized);
    QCoreApplication::processEvents();
    EXPECT_EQ(child->GetWindowState(), WindowState::Maximized);
    EXPECT_EQ(testsupport::Focused(), child->Edit2);
    EXPECT_EQ(child->log, QStringList());   // no exit and enter on the way
    TypeText("7");
    EXPECT_EQ(child->Edit2->Text(), "7");
}

TEST_F(MdiTest, ChildrenCanBeFreedWhileWalkingASnapshotWithoutTheirCloseHandler) {
    QPointer<ModuleWindow> first = new ModuleWindow(frame.get(), "Adressen");
    QPointer<ModuleWindow> second = new ModuleWindow(frame.get(), "Objektstamm");
    bool found = false;
    // Adressen is freed in the middle of the walk and Objektstamm must still be reached, so the
    // loop must not run over a list that shrinks as children go.
    for (Form* child : frame->MDIChildren()) {
        if (child->Name() == "Objektstamm") {
            child->SetWindowState(WindowState::Normal);
            found = true;
        } else {
            child->Free();
        }
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second->closes, 0);
    EXPECT_EQ(frame->MDIChildCount(), 1);
    // The subwindow around the freed child has to go with it; an empty frame left in the area
    // would make this 2.
    EXPECT_TRUE(frame->MdiArea()->subWindowList().size() == 1);
}

TEST_F(MdiTest, ChildIsDestroyedWithTheFrame) {
    QPointer<ModuleWindow> child = new ModuleWindow(frame.get(), "Auftrag");
    // The child was made with a plain new and is deleted nowhere here: the frame owns it.
    frame.reset();
    EXPECT_TRUE(child.isNull());
}

TEST_F(MdiTest, CloseBoxOfAChildRunsOnCloseAndFreesIt) {
    QPointer<ModuleWindow> child = new ModuleWindow(frame.get(), "Druckbild");
    // The handler only counts and leaves the action as it came, so what follows is the default for
    // an MDI child, which is to free it. The count can be read first because the deletion is
    // deferred.
    child->SubWindow()->close();
    EXPECT_EQ(child->closes, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(child.isNull());
}

TEST_F(MdiTest, MenuShortcutReachesItsHandler) {
    auto* top = new MenuItem();
    top->SetCaption("&Programme");
    frame->Menu()->Add(top);
    auto* end = new MenuItem();
    end->SetCaption("&Beenden");
    end->SetShortCut(ShortCut('E', ssCtrl));
    int clicks = 0;
    end->OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, end);
        ++clicks;
    };
    top->Add(end);
    auto* separator = new MenuItem();
    separator->SetCaption("-");
    // Added after the other entry but inserted at position 0; the caption "-" makes it a
    // separator.
    top->Insert(0, separator);
    // With a child open the focus is inside that child, and Ctrl+E must still reach the main menu.
    new ModuleWindow(frame.get(), "Adressen");
    QCoreApplication::processEvents();
    PressKey(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(top->SubMenu()->actions().size(), 2);
    EXPECT_TRUE(top->SubMenu()->actions()[0]->isSeparator());
    // The open child is maximised, and the bar must still begin with the program's own entry.
    EXPECT_EQ(frame->MenuBar()->actions().first()->text(), "&Programme");
}

TEST_F(MdiTest, FormParentedInsideAnotherCanBeShownAndBroughtToFront) {
    auto* window = new ModuleWindow(frame.get(), "Archivierung");
    auto* selector = new EditsForm(window);
    selector->SetParent(window);
    selector->SetBounds(20, 20, 200, 150);
    EXPECT_FALSE(selector->Visible());
    selector->Show();
    selector->BringToFront();
    EXPECT_TRUE(selector->Visible());
    EXPECT_EQ(selector->parentWidget(), window);
    // Qt keeps sibling widgets in stacking order, and raising one moves it to the end of the
    // parent's child list.
    EXPECT_EQ(window->children().last(), selector);
    selector->Edit2->SetFocus();
    EXPECT_EQ(testsupport::Focused(), selector->Edit2);
}

// A module window whose first edit holds a typed key, under a main window whose menu has an
// entry; keys go to the main window's screen window, so they take the way a user's keys take,
// to an open menu first.
class InterruptionTest : public MdiTest {
protected:
    void SetUp() override {
        MdiTest::SetUp();
        daten = new MenuItem();
        daten->SetCaption("&Daten");
        frame->Menu()->Add(daten);
        adressen = new MenuItem();
        adressen->SetCaption("&Adressen");
        daten->Add(adressen);
        child = new EditsForm(frame.get(), FormStyle::MDIChild);
        QCoreApplication::processEvents();
        ASSERT_EQ(testsupport::Focused(), child->Edit1);
        // The typed text has to survive the interruption, and the log is cleared after it so that
        // it holds only what the interruption causes.
        TypeText("999");
        child->log.clear();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(frame->MainWindowWidget()->windowHandle(), key, modifiers);
    }
    // Offscreen activates a menu's window a moment after it shows: that happens before the next key.
    bool MenuOpen() const {
        QCoreApplication::processEvents();
        // Compares with this one menu, so a different popup does not count as open.
        return QApplication::activePopupWidget() == daten->SubMenu();
    }
    // The interrupted edit has the focus and its text; the next move leaves it, once.
    void ExpectEdit1KeptThenTabLeavesItOnce() {
        // Checked before Tab is pressed, because Tab adds the two entries compared at the end. A
        // late exit caused by the interruption would show up there as a third.
        EXPECT_EQ(child->log, QStringList());
        EXPECT_EQ(testsupport::Focused(), child->Edit1);
        EXPECT_EQ(child->Edit1->Text(), "999");
        Key(Qt::Key_Tab);
        EXPECT_EQ(testsupport::Focused(), child->Edit2);
        EXPECT_EQ(child->log, QStringList({"exit Edit1", "enter Edit2"}));
    }
    MenuItem* daten = nullptr;
    MenuItem* adressen = nullptr;
    EditsForm* child = nullptr;
};

TEST_F(InterruptionTest, MenuOpenedWithItsAltLetterAndClosedWithEscLeavesTheFocusedEditAlone) {
    Key(Qt::Key_D, Qt::AltModifier);
    ASSERT_TRUE(MenuOpen());
    EXPECT_EQ(child->log, QStringList());
    Key(Qt::Key_Escape);   // closes the menu; the bar keeps the keys
    EXPECT_FALSE(MenuOpen());
    // The focus really is on the menu bar now, yet the edit must not have been told that it was
    // left; the helper below checks its log.
    EXPECT_EQ(testsupport::Focused(), frame->MenuBar());
    Key(Qt::Key_Escape);   // gives them back
    ExpectEdit1KeptThenTabLeavesItOnce();
}

TEST_F(InterruptionTest, MenuOpenedWithAClickOnItsTitleLeavesTheFocusedEditAlone) {
    QMenuBar* bar = frame->MenuBar();
    // The title's rectangle is in the bar's own coordinates, which is what mouseClick expects for
    // that widget.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(daten->Action()).center());
    ASSERT_TRUE(MenuOpen());
    EXPECT_EQ(child->log, QStringList());
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(MenuOpen());
    ExpectEdit1KeptThenTabLeavesItOnce();
}

TEST_F(InterruptionTest, ModalWindowShownFromAHandlerLeavesTheFocusedEditAlone) {
    child->Edit1->OnKeyDown = [](QObject*, Word& key, ShiftState) {
        // Other keys pass through, so the Tab sent at the end does not open the box again.
        if (key != VK_F12) return;
        EditsForm box;
        box.ShowModal();
    };
    testsupport::ScriptedDialogs script;
    script.ExpectModal("EditsForm", [](Form& box) {
        EXPECT_TRUE(box.isActiveWindow());
        PressKey(Qt::Key_Tab);
    });
    Key(Qt::Key_F12);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(frame->MainWindowWidget()->isActiveWindow());
    ExpectEdit1KeptThenTabLeavesItOnce();
}

TEST_F(InterruptionTest, ModuleWindowClosedFromTheMenuRunsNoExitOfItsFocusedEdit) {
    // The main window frees the open module window before it opens another one.
    struct Case { const char* name; std::function<void(Form&)> close; };
    // Free destroys the window while the menu's click handler is still running; Release leaves it
    // alive until the deferred deletes are sent.
    const Case cases[] = {
        {"freed", [](Form& window) { window.Free(); }},
        {"released", [](Form& window) { window.Release(); }},
    };
    for (const Case& c : cases) {
        // The first case uses the child from SetUp; the second needs a new one because the first
        // has been destroyed.
        if (!child) {
            child = new EditsForm(frame.get(), FormStyle::MDIChild);
            QCoreApplication::processEvents();
        }
        QPointer<EditsForm> window = child;
        QStringList exits;
        // Noted in a list outside the window, as the window's own log is destroyed along with it.
        child->Edit1->OnExit = [&exits](QObject*) { exits.append("exit Edit1"); };
        adressen->OnClick = [&](QObject*) { c.close(*window); };
        Key(Qt::Key_D, Qt::AltModifier);
        ASSERT_TRUE(MenuOpen()) << c.name;
        // The letter picks Adressen from the open menu, so the window is closed by a real menu
        // choice while its edit was the last to have the focus.
        Key(Qt::Key_A);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << c.name;
        EXPECT_EQ(exits, QStringList()) << c.name;
        // The window is gone, so the pointer is cleared; the next round takes that as the sign to
        // open another.
        child = nullptr;
    }
}

class ScaleTest : public uitest::WindowTest {};

TEST_F(ScaleTest, ScaleByScalesPositionsSizesAndFontsAtAllLevels) {
    Form form;
    form.SetClientSize(400, 300);
    form.SetFont(MakeFont("Times New Roman", 12, fsBold));
    auto* panel = new Panel(&form);
    panel->SetBounds(10, 20, 201, 101);
    auto* inner = new Label(panel);
    // Keeps the label at its set bounds; a size taken from the text would hide the scaling.
    inner->SetAutoSize(false);
    inner->SetBounds(7, 9, 50, 15);
    inner->SetFont(MakeFont("Arial", 10));
    auto* list = new ListBox(&form);
    list->SetBounds(0, 130, 100, 60);
    list->SetItemHeight(15);

    // A factor of 1.25, which gives fractions and exact halves for the odd values above.
    form.ScaleBy(1250, 1000);

    EXPECT_EQ(QSize(form.ClientWidth(), form.ClientHeight()), QSize(500, 375));
    EXPECT_EQ(form.Font().pixelSize(), 15);
    EXPECT_EQ(panel->Widget()->geometry(), QRect(13, 25, 251, 126));   // right 211 -> 264, bottom 121 -> 151
    // Edges are rounded and the size is their difference. The label spans 7 to 57, which becomes 9
    // to 71 and so 62 wide; scaling the width alone would give 62.5 and round to 63.
    EXPECT_EQ(inner->Widget()->geometry(), QRect(9, 11, 62, 19));      // 8.75 -> 9, 11.25 -> 11, right 71, bottom 30
    EXPECT_EQ(inner->Font().pixelSize(), 13);                          // 12.5 rounds up
    // 12 scaled once gives 15. An inherited font that was scaled again at the panel would come out
    // near 19.
    EXPECT_EQ(panel->Font().pixelSize(), 15);                          // inherited from the form
    // The list's bounds are scaled but its item height is not, or it would be 19.
    EXPECT_EQ(list->ItemHeight(), 15);
}

TEST(MulDivTest, RoundsToNearestWithHalvesAwayFromZero) {
    struct Case { int a, b, c, expected; };
    // 2 * 1250 / 1000 is 2.5 and gives 3, and -2 gives -3, so halves go away from zero on both
    // sides. 7 gives 8.75 and so 9, while 9 gives 11.25 and so 11.
    const Case cases[] = {{7, 1250, 1000, 9}, {9, 1250, 1000, 11}, {2, 1250, 1000, 3}, {-2, 1250, 1000, -3},
                          {10, 843, 1000, 8}, {100, 1, 3, 33}, {5, 1, 2, 3}};
    for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

} // namespace

// An edit that notes which form it belongs to as it goes.
class FarewellEdit final : public Edit {
public:
    FarewellEdit(QWidget* parent, Form** seen) : Edit(parent), seen_(seen) {}
    // Writes through a pointer to a variable of the test, since the edit itself cannot be asked
    // afterwards. That variable must outlive the edit.
    ~FarewellEdit() override { *seen_ = ParentForm(); }

private:
    Form** seen_;
};

TEST_F(MdiTest, ControlsOfAClosedChildTakeNotTheFrameForTheirForm) {
    // Their data sources, members of the child, are gone by then: the frame's form is not theirs.
    Form* seen = frame.get();
    auto* child = new ModuleWindow(frame.get(), "Adressen");
    // Placed in the panel, so the search for its form has to go up through a parent that is not a
    // form.
    new FarewellEdit(child->Inner, &seen);
    child->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // seen started out as the frame, so null proves two things: the destructor ran, and it found
    // no form, not even the frame further up.
    EXPECT_EQ(seen, nullptr);
}
