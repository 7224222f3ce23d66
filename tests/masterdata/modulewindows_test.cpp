// The master-data windows as the main window opens and ends them: from its menu, by real keys,
// and released by Esc, by the close box and by opening another module in their place. Run in the
// sanitizer build as well, where a control that outlives its data source shows.

#include "frame/kantorex.h"
#include "frame/modules.h"
#include "masterdata/adressen.h"
#include "masterdata/artikelstamm.h"
#include "masterdata/firmenstamm.h"
#include "masterdata/objektstamm.h"
#include "platform/ui/ui.h"
#include "tests/support/keys.h"
#include "tests/support/windowtests.h"
#include "tests/support/world.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>
#include <iterator>
#include <string>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;
using testsupport::PressKey;
using testsupport::TypeText;

namespace {

ModuleTable MasterDataModules() {
    ModuleTable modules;
    modules.Register(ModuleName::Adressen, [](QWidget* owner) { return new TAdressen(owner); });
    modules.Register(ModuleName::Artikelstamm, [](QWidget* owner) { return new TArtikelstamm(owner); });
    modules.Register(ModuleName::Firmenstamm, [](QWidget* owner) { return new TFirmenstamm(owner); });
    modules.Register(ModuleName::Objektstamm, [](QWidget* owner) { return new TObjektstamm(owner); });
    return modules;
}

void SettleDeletes() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// A module of the "&Daten" menu: its name, its entry's letter and a field that holds text.
struct Module {
    const char* name;
    Qt::Key letter;
    const char* field;
};

const Module Modules[] = {
    {"Firmenstamm", Qt::Key_F, "DBEdit1"},
    {"Adressen", Qt::Key_A, "Name1"},
    {"Artikelstamm", Qt::Key_R, "DBEdit2"},
    {"Objektstamm", Qt::Key_O, "DBEdit2"},
};

enum class Ending { Esc, CloseBox, ModuleSwitch };

class ModuleWindowTest : public ::testing::Test {
protected:
    ModuleWindowTest() {
        world.AddRecord("FIRMA.DB", {{"Name1", "Muster GmbH"}});
        world.AddRecord("ADRESSEN.DB", {{"Adressnr", "70001"}, {"Name1", "Huber"}});
        world.AddRecord("ARTIKEL.DB", {{"ARTNR", "12"}, {"BEZ1", "Kabel"}});
        world.AddRecord("OBJEKT.DB", {{"ARTNR", "1"}, {"BEZ1", "Haus"}, {"ADRESSNR", "70001"}});
        frame = testsupport::StartMainWindow(world, dialogs, MasterDataModules(), "Anna");
    }

    ~ModuleWindowTest() override {
        frame.reset();
        SettleDeletes();
        Application::ResetTerminated();
    }

    void SetUp() override { ASSERT_TRUE(testsupport::ShowAndActivate(frame.get())); }

    // The module's window, opened from "&Daten" by its letter; nullptr when none opened.
    Form* OpenFromMenu(const Module& module) {
        EXPECT_TRUE(testsupport::ChooseFromMenu(Qt::Key_D, module.letter)) << module.name;
        SettleDeletes();
        Form* window = frame->ActiveMDIChild();
        EXPECT_NE(window, nullptr) << module.name;
        if (window) {
            EXPECT_EQ(window->Name(), module.name);
        }
        return window;
    }

    testsupport::TestWorld world;
    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<TKantorex> frame;
};

class ModuleWindowEnding : public ModuleWindowTest, public ::testing::WithParamInterface<Ending> {};

// Every window goes with its data sources and its controls, in whatever order they are destroyed,
// and the main window opens the next one as before.
TEST_P(ModuleWindowEnding, EveryModuleWindowOpensFromTheMenuAndIsReleased) {
    for (const Module& module : Modules) {
        SCOPED_TRACE(module.name);
        QPointer<Form> window = OpenFromMenu(module);
        ASSERT_TRUE(window);
        QWidget* field = window->findChild<QWidget*>(module.field);
        ASSERT_NE(field, nullptr);
        testsupport::TypeInto(field, "x");
        switch (GetParam()) {
        case Ending::Esc:
            PressKey(Qt::Key_Escape);
            break;
        case Ending::CloseBox:
            window->SubWindow()->close();
            break;
        case Ending::ModuleSwitch: {
            const Module& other = &module == &Modules[0] ? Modules[1] : Modules[0];
            Form* next = OpenFromMenu(other);
            EXPECT_EQ(frame->MDIChildCount(), 1);
            ASSERT_NE(next, nullptr);
            next->Free();
            break;
        }
        }
        SettleDeletes();
        EXPECT_FALSE(window);
        EXPECT_EQ(frame->MDIChildCount(), 0);
    }
    EXPECT_TRUE(dialogs.Done()) << dialogs.Remaining().join("; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(ByEachWay, ModuleWindowEnding,
                         ::testing::Values(Ending::Esc, Ending::CloseBox, Ending::ModuleSwitch),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             switch (info.param) {
                             case Ending::Esc: return "Esc";
                             case Ending::CloseBox: return "CloseBox";
                             case Ending::ModuleSwitch: return "ModuleSwitch";
                             }
                             return "";
                         });

// "&Beenden" (Ctrl+E) ends the program wherever the focus is, also in an edit or a combo box that
// would take the key as end-of-line.
TEST_F(ModuleWindowTest, CtrlEEndsTheProgramFromEveryKindOfField) {
    struct Case {
        const char* module;
        const char* field;
    };
    const Case cases[] = {{"Adressen", "Name1"}, {"Adressen", "Art"}, {"Adressen", "DBMemo1"},
                          {"Artikelstamm", "DBEdit1"}, {"Firmenstamm", "DBEdit1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.module) + " " + c.field);
        const Module& module = *std::find_if(std::begin(Modules), std::end(Modules),
                                             [&](const Module& m) { return QLatin1String(m.name) == c.module; });
        Form* window = OpenFromMenu(module);
        ASSERT_NE(window, nullptr);
        testsupport::TypeInto(window->findChild<QWidget*>(c.field), "ab");
        PressKey(Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(Application::Terminated());
        EXPECT_FALSE(frame->Host()->isVisible());
        // The next case starts the program afresh.
        frame.reset();
        SettleDeletes();
        Application::ResetTerminated();
        frame = testsupport::StartMainWindow(world, dialogs, MasterDataModules(), "Anna");
        ASSERT_TRUE(testsupport::ShowAndActivate(frame.get()));
    }
}

} // namespace
