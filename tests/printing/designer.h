#pragma once

#include "frame/kantorex.h"
#include "printing/databaseprint.h"
#include "tests/support/windowtests.h"

#include <QPoint>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

// A main window in a fresh world with the designer as its module, shown and active.
class DesignerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the designer through the menu; the table dialog is left by the named button, or by
    // its close box when none is named.
    TDatabasePrint* OpenDesigner(const char* tableButton = "Button1");
    // Scripts the slot chooser to be left by slot button slot + 1 (-1: by "Abbruch").
    void ExpectSlotChoice(int slot);
    void ClickLoad() { ClickButton(designer, "Button5"); }
    void ClickSave() { ClickButton(designer, "Button6"); }

    // Presses on the element at grab, moves the mouse by (dx, dy) in a few steps and releases it
    // there, with QTest's mouse events, as a user drags it.
    void Drag(QWidget* element, int dx, int dy, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              QPoint grab = QPoint(2, 2));
    void RightClick(QWidget* element);
    // Chooses fields in the field chooser by their labels and confirms it.
    void ChooseFields(const QStringList& labels);

    Tmove_panel* FieldElement(const QString& fieldName) const;
    TText_panel* TextSpare() const;   // the last text element
    int CountOf(const ElementList& list) const { return list.Count(); }

    TestWorld world;
    ScriptedDialogs dialogs;
    std::unique_ptr<TKantorex> main;
    QPointer<TDatabasePrint> designer;
};

} // namespace testsupport
