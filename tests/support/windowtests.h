#pragma once

#include "frame/modules.h"
#include "tests/support/keys.h"
#include "tests/support/world.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class TKantorex;

namespace platform {
class Control;
class DBEdit;
class ListBox;
} // namespace platform

namespace testsupport {

// The control of window with this component name; nullptr, and a failure of the running test,
// when there is none.
template <class T>
T* FindControl(const QWidget* window, const char* name) {
    T* control = window->findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
}
platform::Control* ControlNamed(const QWidget* window, const char* name);
// True while the focused widget belongs to the named control of window.
bool HasFocus(const QWidget* window, const char* name);
void ClickButton(const QWidget* window, const char* name);
QStringList ListLines(const QWidget* window, const char* name);

// The fixture of a window test: a fresh world, the dialog script, and the window of type W, which
// Open() creates with no owner and shows active; the window goes before the script and the world.
template <class W>
class WindowTest : public ::testing::Test {
protected:
    ~WindowTest() override {
        delete window;
        QApplication::processEvents();
    }

    void Open() {
        window = new W(nullptr);
        ASSERT_TRUE(ShowAndActivate(window));
    }

    template <class T>
    T* Find(const char* name) const {
        return FindControl<T>(window, name);
    }
    platform::Control* Ctl(const char* name) const { return ControlNamed(window, name); }
    platform::DBEdit* Edit(const char* name) const { return Find<platform::DBEdit>(name); }
    platform::ListBox* List(const char* name = "ListBox1") const { return Find<platform::ListBox>(name); }
    QStringList Lines(const char* name = "ListBox1") const { return ListLines(window, name); }
    bool Focused(const char* name) const { return HasFocus(window, name); }
    void ClickButton(const char* name) const { testsupport::ClickButton(window, name); }

    TestWorld world;
    ScriptedDialogs dialogs;
    QPointer<W> window;
};

// The field of the first record of table whose keyField holds key; "<none>" without such a record.
QString StoredValue(const TestWorld& world, const QString& table, const QString& keyField, const QString& key,
                    const QString& field);

// Appends records 1 to count to table in one transaction, record i with values(i): many records
// without one commit each.
void AddRecordsAtOnce(const TestWorld& world, const QString& table, int count,
                      const std::function<FieldValues(int i)>& values);

// The main window as the program starts it in world, with only the modules given: the user name
// is stored first so that none is asked for, and the script answers the About box with Enter.
// Not shown yet.
std::unique_ptr<TKantorex> StartMainWindow(TestWorld& world, ScriptedDialogs& dialogs, const ModuleTable& modules,
                                           const QString& userName);

// The same with one module, whose window is a W.
template <class W>
std::unique_ptr<TKantorex> StartMainWindowWith(TestWorld& world, ScriptedDialogs& dialogs, const QString& moduleName,
                                               const QString& userName) {
    ModuleTable modules;
    modules.Register(moduleName, [](QWidget* owner) { return new W(owner); });
    return StartMainWindow(world, dialogs, modules, userName);
}

} // namespace testsupport
