#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace platform {
class Form;
}

// The module names: each is the component name of its window in the main window's MDI area.
namespace ModuleName {
inline const QString Adressen = QStringLiteral("Adressen");
inline const QString Auftrag = QStringLiteral("Auftrag");
inline const QString Firmenstamm = QStringLiteral("Firmenstamm");
inline const QString Artikelstamm = QStringLiteral("Artikelstamm");
inline const QString Archivierung = QStringLiteral("Archivierung");
inline const QString Objektstamm = QStringLiteral("Objektstamm");
inline const QString Druckbild = QStringLiteral("Druckbild");
inline const QString Initialisierung = QStringLiteral("Initialisierung");
inline const QString DBASEExport = QStringLiteral("DBASEExport");
} // namespace ModuleName

// What the main window can open without knowing the modules: the program registers a window
// factory per module name, and the list-printing command. A factory creates the module's window
// with the given owner, sets the module's own window reference if it keeps one, and returns the
// window. A name without a factory, or an empty print command, does nothing.
//
//     ModuleTable modules;
//     modules.Register(ModuleName::Artikelstamm, [](QWidget* owner) { return new TArtikelstamm(owner); });
//     modules.Register(ModuleName::Druckbild, [](QWidget* owner) { return DesignerWindow = new TDatabasePrint(owner); });
//     modules.PrintList = [] { PrintList(); };
class ModuleTable {
public:
    using WindowFactory = std::function<platform::Form*(QWidget* owner)>;

    // A second registration of a name replaces the first.
    void Register(const QString& moduleName, WindowFactory create) { factories_.insert(moduleName, std::move(create)); }
    bool Has(const QString& moduleName) const { return factories_.contains(moduleName); }
    WindowFactory Factory(const QString& moduleName) const { return factories_.value(moduleName); }

    // List printing; runs with no module window freed.
    std::function<void()> PrintList;

private:
    QHash<QString, WindowFactory> factories_;
};
