/*
 * Gives window tests a fixture that clears the application's terminated state around each test,
 * and a form that records what its handlers see. The form's constructor builds the controls,
 * connects the same key, enter and exit handlers to each edit and then runs the create handler, so
 * the log has entries before a test first touches it. Public switches make handlers throw or move
 * the focus on.
 */
#pragma once

#include "platform/core/errors.h"
#include "platform/ui/ui.h"
#include "tests/support/keys.h"

#include <QApplication>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace uitest {

// Every window test starts with a running application that has not been asked to end.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Application::ResetTerminated(); }
    void TearDown() override {
        platform::Application::ResetTerminated();
        // Delivers what is still queued now, so that events posted by one test do not run in the
        // next.
        QApplication::processEvents();
    }
};

// A small window in the style of the system's windows: three edits whose tab order differs from
// their creation order, a hidden edit, a button, and handlers that log what they see.
class EditsForm final : public platform::Form {
public:
    explicit EditsForm(QWidget* owner = nullptr, platform::FormStyle style = platform::FormStyle::Normal)
        : Form(owner, style) {
        SetName("EditsForm");
        SetCaption("Eingabe");
        SetClientSize(300, 200);
        // Edits are created in the order Edit3, Edit1, Hidden, Edit2, so moving by creation order
        // instead of tab order would start at Edit3 and be noticed.
        Edit3 = MakeEdit("Edit3", 8, 72, 2);
        Edit1 = MakeEdit("Edit1", 8, 8, 0);
        Hidden = MakeEdit("Hidden", 8, 104, 1);
        Hidden->Hide();
        Edit2 = MakeEdit("Edit2", 8, 40, 1);
        Button1 = new platform::Button(this);
        Button1->SetName("Button1");
        Button1->SetCaption("S&peichern");
        Button1->SetBounds(8, 140, 90, 27);
        Button1->SetTabOrder(3);
        Button1->OnClick = [this](QObject*) { log.append("click Button1"); };
        OnCreate = platform::Handler(this, &EditsForm::FormCreate);
        // Comes last because the create handler runs inside this call: it must already be
        // connected, and the controls must exist.
        RunCreate();
    }

    void FormCreate(QObject*) {
        log.append("create");
        if (failCreate) throw platform::InOutError("Datei nicht gefunden");
        log.append("create done");
    }

    void KeyDown(QObject* sender, platform::Word& key, platform::ShiftState shift) {
        // Shift, Ctrl and Alt reach the handler as keys of their own; the test counts only the others.
        if (key == platform::VK_SHIFT || key == platform::VK_CONTROL || key == platform::VK_MENU) return;
        // Logged before anything below changes the key or throws, so the lists hold each key as it
        // arrived. The key is a reference, so the 0 set for 'X' goes back to the caller.
        keys.append(key);
        shifts.append(shift);
        if (key == platform::VK_RETURN) SelectNext(platform::Control::Of(sender), true, true);
        if (key == 'X') key = 0;
        if (key == platform::VK_NEXT && convertErrorOnPgDn) throw platform::ConvertError("'abc' ist kein gültiger Integerwert");
    }

    void DBEnter(QObject* sender) {
        // Expects an edit as sender, since the result of the cast is used directly.
        auto* edit = dynamic_cast<platform::Edit*>(platform::Control::Of(sender));
        log.append("enter " + edit->Name());
        edit->SetColor(platform::clAqua);
    }

    void DBExit(QObject* sender) {
        auto* edit = dynamic_cast<platform::Edit*>(platform::Control::Of(sender));
        log.append("exit " + edit->Name());
        for (platform::Edit* e : {Edit1, Edit2, Edit3, Hidden}) e->SetColor(platform::clWindow);
        // Moving the focus can run enter and exit handlers at once, so it follows the colour
        // reset; otherwise the loop would wipe the colour of the newly entered edit.
        if (exitRedirect && edit == exitFrom) exitRedirect->SetFocus();
    }

    platform::Edit* Edit1;
    platform::Edit* Edit2;
    platform::Edit* Edit3;
    platform::Edit* Hidden;
    platform::Button* Button1;
    QStringList log;
    QList<platform::Word> keys;
    QList<platform::ShiftState> shifts;
    // Static because the create handler runs during construction, before a test could set a
    // member. It keeps its value between forms, so a test that sets it must clear it again.
    static inline bool failCreate = false;
    bool convertErrorOnPgDn = false;
    // Works only together with exitRedirect: leaving this edit sends the focus there. While
    // exitRedirect is null, nothing is redirected.
    platform::Edit* exitFrom = nullptr;
    platform::Control* exitRedirect = nullptr;

private:
    platform::Edit* MakeEdit(const QString& name, int left, int top, int tabOrder) {
        auto* edit = new platform::Edit(this);
        edit->SetName(name);
        edit->SetBounds(left, top, 120, 24);
        edit->SetTabOrder(tabOrder);
        edit->OnKeyDown = platform::Handler(this, &EditsForm::KeyDown);
        edit->OnEnter = platform::Handler(this, &EditsForm::DBEnter);
        edit->OnExit = platform::Handler(this, &EditsForm::DBExit);
        return edit;
    }
};

inline QColor Base(QWidget* widget) { return widget->palette().color(QPalette::Base); }

} // namespace uitest
