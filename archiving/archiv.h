#pragma once

#include "platform/db/table.h"
#include "platform/ui/form.h"

#include <array>

namespace platform {
class Button;
class DBEdit;
class Label;
class Panel;
} // namespace platform

// The archive selector: the names of the ten archives (ARCHIV.DB, one record), edited in place;
// choosing one sets ChosenArchive and hands on to the next step of the number.
class TArchiv final : public platform::Form {
    Q_OBJECT

public:
    static constexpr int Archives = 10;

    explicit TArchiv(QWidget* owner);
    ~TArchiv() override;

    void Showordner();
    void DelColors();

private:
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void Choose(int archive);       // PanelNClick, DBEditNEnter
    void HandOn(int archive);       // PanelNDblClick
    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
    void Button3Click(QObject* sender);

    platform::Table Table1;   // ARCHIV.DB
    platform::DataSource DataSource1;

    platform::Panel* Panel11 = nullptr;
    std::array<platform::Panel*, Archives> Panel{};   // Panel1 to Panel10
    std::array<platform::Label*, Archives> Label{};   // Label1 to Label10, the archive characters
    std::array<platform::DBEdit*, Archives> DBEdit{}; // DBEdit1 to DBEdit10, the names
    platform::Button* Button1 = nullptr;   // "&Abbruch"
    platform::Button* Button2 = nullptr;   // "&OK"
    platform::Button* Button3 = nullptr;   // "&Letztes Objekt"
    platform::Label* Label11 = nullptr;    // the last object's line
};
