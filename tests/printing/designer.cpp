/*
 * Sets up a running main window for the designer tests and drives it with synthetic mouse input.
 * The factory registered in SetUp leaves the newest designer in the global DesignerWindow;
 * OpenDesigner copies it into the guarded pointer that the choosing and finding helpers use, so a
 * test calls it first. Answers to modal dialogs are queued before the click that raises them.
 * Print state is global and is reset before and after a test.
 */
#include "tests/printing/designer.h"

#include "platform/ui/builder.h"
#include "platform/ui/listbox.h"
#include "platform/ui/menus.h"
#include "printing/printstate.h"

#include <QApplication>
#include <QTest>

namespace testsupport {

void DesignerTest::SetUp() {
    ResetPrintState();
    ModuleTable modules;
    modules.Register(ModuleName::Druckbild, [](QWidget* owner) { return DesignerWindow = new TDatabasePrint(owner); });
    main = StartMainWindow(world, dialogs, modules, "Anna");
    main->resize(1024, 768);
    ASSERT_TRUE(ShowAndActivate(main.get()));
}

void DesignerTest::TearDown() {
    main.reset();
    QApplication::processEvents();
    // processEvents leaves deferred deletions waiting when no event loop is running, so they are
    // sent by hand before the print state is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetPrintState();
}

TDatabasePrint* DesignerTest::OpenDesigner(const char* tableButton) {
    const QString button = tableButton ? QString::fromLatin1(tableButton) : QString();
    dialogs.ExpectModal("druckausw", [button](platform::Form& form) {
        if (!button.isEmpty()) ClickButton(&form, qPrintable(button));
    });
    platform::MenuItem* entry = nullptr;
    for (int i = 0; i < main->Ausdrucke1->Count(); ++i)
        if (main->Ausdrucke1->Items(i)->Caption() == "&Druckbild gestalten") entry = main->Ausdrucke1->Items(i);
    // EXPECT and not ASSERT, since gtest's fatal checks return without a value and this method has
    // one to return.
    EXPECT_NE(entry, nullptr);
    if (entry) entry->Click();
    QApplication::processEvents();
    designer = DesignerWindow;
    EXPECT_NE(designer, nullptr);
    return designer;
}

void DesignerTest::ExpectSlotChoice(int slot) {
    dialogs.ExpectModal("spausw", [slot](platform::Form& form) {
        // Slot 4 clicks "Button5".
        ClickButton(&form, slot < 0 ? "BitBtn1" : qPrintable(QStringLiteral("Button%1").arg(slot + 1)));
    });
}

// The element holds the mouse while its button is down, so the moves and the release go to it,
// at the window point given, in the element's coordinates as they are at that moment.
void DesignerTest::Drag(QWidget* element, int dx, int dy, Qt::KeyboardModifiers modifiers, QPoint grab) {
    // The handlers may delete the element during the drag; the guarded pointer then ends the moves
    // and skips the release.
    QPointer<QWidget> alive(element);
    QWidget* window = element->parentWidget();
    const QPoint start = element->mapTo(window, grab);
    QTest::mousePress(element, Qt::LeftButton, modifiers, grab);
    constexpr int steps = 4;
    // Integer steps still end on the exact target: dx 30 gives 7, 15, 22 and 30.
    for (int i = 1; i <= steps && alive; ++i)
        QTest::mouseMove(element, element->mapFrom(window, start + QPoint(dx * i / steps, dy * i / steps)));
    if (alive) QTest::mouseRelease(element, Qt::LeftButton, modifiers, element->mapFrom(window, start + QPoint(dx, dy)));
    QApplication::processEvents();
}

void DesignerTest::RightClick(QWidget* element) {
    QTest::mouseClick(element, Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    QApplication::processEvents();
}

void DesignerTest::ChooseFields(const QStringList& labels) {
    ClickButton(designer, "Button1");
    platform::ListBox* available = designer->ListBox1;
    // Entries not asked for are deselected, so an earlier selection does not stay.
    for (int i = 0; i < available->Items().Count(); ++i)
        available->SetSelected(i, labels.contains(available->Items()[i]));
    ClickButton(designer, "BitBtn4");
    ClickButton(designer, "BitBtn2");
}

Tmove_panel* DesignerTest::FieldElement(const QString& fieldName) const {
    Tmove_panel* found = nullptr;
    // The comparison is case-sensitive; no match fails the test and yields null.
    designer->FieldElements.ForEach<Tmove_panel>([&](Tmove_panel& e) {
        if (e.fieldName == fieldName) found = &e;
    });
    EXPECT_NE(found, nullptr) << fieldName.toStdString();
    return found;
}

TText_panel* DesignerTest::TextSpare() const {
    TText_panel* last = nullptr;
    designer->TextElements.ForEach<TText_panel>([&](TText_panel& e) { last = &e; });
    return last;
}

} // namespace testsupport
