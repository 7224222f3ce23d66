/*
 * Finds controls by component name, reads and fills tables, and starts the main window for window
 * tests. Lookups go through Qt's object names, and a missing control is reported under the name
 * asked for. The table helpers work on the data folder of the test's world, and StartMainWindow()
 * prepares settings and dialog script before it builds the frame.
 */
#include "tests/support/windowtests.h"

#include "frame/globals.h"
#include "frame/kantorex.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace testsupport {

platform::Control* ControlNamed(const QWidget* window, const char* name) {
    platform::Control* control = platform::Control::Of(window->findChild<QWidget*>(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

bool HasFocus(const QWidget* window, const char* name) {
    QWidget* focus = Focused();
    return focus && platform::Control::Of(focus) == dynamic_cast<platform::Control*>(window->findChild<QWidget*>(name));
}

void ClickButton(const QWidget* window, const char* name) { Click(FindControl<platform::Button>(window, name)); }

QStringList ListLines(const QWidget* window, const char* name) {
    return FindControl<platform::ListBox>(window, name)->Items().ToStringList();
}

QString StoredValue(const TestWorld& world, const QString& table, const QString& keyField, const QString& key,
                    const QString& field) {
    // The key is compared as text and must match exactly; the first hit wins if several records
    // share it.
    for (const auto& record : world.Records(table))
        if (record.value(keyField) == key) return record.value(field);
    return QStringLiteral("<none>");
}

void AddRecordsAtOnce(const TestWorld& world, const QString& table, int count,
                      const std::function<FieldValues(int i)>& values) {
    platform::Table t;
    t.SetDatabaseName(world.dataFolder());
    t.SetTableName(table);
    t.Open();
    // Begun after the table is open and committed after the last Post(), on the database of the
    // same folder that the table was given.
    platform::Database::ForFolder(world.dataFolder()).StartTransaction();
    for (int i = 1; i <= count; ++i) {
        t.Append();
        for (const auto& [name, value] : values(i)) t.FieldByName(name)->SetAsString(value);
        t.Post();
    }
    platform::Database::ForFolder(world.dataFolder()).Commit();
}

std::unique_ptr<TKantorex> StartMainWindow(TestWorld& world, ScriptedDialogs& dialogs, const ModuleTable& modules,
                                           const QString& userName) {
    UserName = userName;
    // The name must be in the saved settings before the globals are reset and the frame is built.
    world.SaveSettings();
    // The answer has to be in the script before the frame exists, since the box may come up while
    // the frame is being built.
    dialogs.ExpectModal("AboutBox", [](platform::Form&) { PressKey(Qt::Key_Return); });
    ResetFrameGlobals();
    auto frame = std::make_unique<TKantorex>(modules, world.programFolder() + "tradomo");
    QApplication::processEvents();
    // processEvents() outside a running event loop does not carry out deleteLater(), so objects
    // waiting for deletion are removed here explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return frame;
}

} // namespace testsupport
