#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// MENUE.IND in the program folder: lines "code,number,caption"; an empty line moves on to the next
// top item of the main menu. The main window turns the entries into menu items.

inline constexpr const char* MenuFileName = "MENUE.IND";
inline constexpr int MenuGroupCount = 5;

struct MenuGroup {
    const char* componentName;
    const char* caption;
};
// The top items of the main menu, group 1 first.
inline constexpr std::array<MenuGroup, MenuGroupCount> MenuGroups{{
    {"Programme1", "&Programme"},
    {"Daten1", "&Daten"},
    {"Ausdrucke1", "&Ausdrucke"},
    {"Optionen1", "&Optionen"},
    {"Hilfe1", "&Hilfe"},
}};

struct MenuEntry {
    int group = 0;            // 1 to 5
    int position = 0;         // place in its top item, from 0
    std::int16_t code = 0;    // command code; chooses the handler
    QString caption;          // "-" is a separator line
};

// The main window's handlers that command codes choose.
enum class MenuCommand {
    AuftragClick,
    ArchivierungClick,
    LagerClick,
    StueckClick,
    RechnungClick,
    WarenClick,
    InitClick,
    ArtikelstammClick,
    ObjektstammClick,
    AdressenClick,
    FirmenstammClick,
    DruckbildClick,
    DruckenClick,
    KonvertClick,
    BilderCDClick,
    DBASEClick,
    HilfedruckClick,
    Beenden,
};

struct MenuCommandCode {
    std::int16_t code;
    MenuCommand command;
    const char* handler;
};

inline constexpr std::array<MenuCommandCode, 18> MenuCommandCodes{{
    {101, MenuCommand::AuftragClick, "AuftragClick"},
    {102, MenuCommand::ArchivierungClick, "ArchivierungClick"},
    {103, MenuCommand::LagerClick, "LagerClick"},
    {104, MenuCommand::StueckClick, "StueckClick"},
    {105, MenuCommand::RechnungClick, "RechnungClick"},
    {106, MenuCommand::WarenClick, "WarenClick"},
    {107, MenuCommand::InitClick, "InitClick"},
    {108, MenuCommand::ArtikelstammClick, "ArtikelstammClick"},
    {109, MenuCommand::ObjektstammClick, "ObjektstammClick"},
    {110, MenuCommand::AdressenClick, "AdressenClick"},
    {111, MenuCommand::FirmenstammClick, "FirmenstammClick"},
    {112, MenuCommand::DruckbildClick, "DruckbildClick"},
    {113, MenuCommand::DruckenClick, "DruckenClick"},
    {118, MenuCommand::KonvertClick, "KonvertClick"},
    {119, MenuCommand::BilderCDClick, "BilderCDClick"},
    {120, MenuCommand::DBASEClick, "DBASEClick"},
    {200, MenuCommand::HilfedruckClick, "HilfedruckClick"},
    {999, MenuCommand::Beenden, "Beenden"},
}};
// The command that ends the program also answers Ctrl+E.
inline constexpr std::int16_t MenuCodeBeenden = 999;

// The handler of a code; none for codes outside the table (the entry is shown and does nothing).
std::optional<MenuCommand> CommandForCode(std::int16_t code);
const char* HandlerName(MenuCommand command);

// The entries of a menu file's lines, in line order.
std::vector<MenuEntry> ParseMenuLines(const std::vector<QString>& lines);

// Reads programFolder's MENUE.IND (any letter case) and hands over each entry as soon as its line is
// read, so that entries before an input/output error stay in the menu; the error (InOutError) then
// propagates. Returns every entry read.
std::vector<MenuEntry> ReadMenuFile(const QString& programFolder,
                                    const std::function<void(const MenuEntry&)>& onEntry = {});
// Writes programFolder's MENUE.IND with these lines (Windows-1252, CR LF). Raises InOutError; a
// failed write leaves the old file whole.
void WriteMenuFile(const QString& programFolder, const QStringList& lines);
