#pragma once

#include "platform/db/table.h"
#include "platform/ui/form.h"

#include <array>

namespace platform {
class Button;
class DBEdit;
class Label;
class Panel;
class RadioButton;
} // namespace platform

// The folder selector: the 36 folders of the chosen archive as spines with their captions
// (ORDNER.DB, one record per archive), edited in place; choosing one sets ChosenFolder and hands
// on to the topic selector or to the next step of the number.
class TOrdner final : public platform::Form {
    Q_OBJECT

public:
    static constexpr int Folders = 36;
    static constexpr int NormalWidth = 30;
    static constexpr int EnlargedWidth = 120;

    explicit TOrdner(QWidget* owner);
    ~TOrdner() override;

    void normalwidth();
    void del_radio();
    // Posts a caption being edited.
    void PostCaptions();

private:
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void PanelClick(int folder);      // Panel1Click to Panel36Click
    void DBEditEnter(int folder);     // DBEdit1Enter to DBEdit36Enter
    void Button2Click(QObject* sender);
    void V(QObject* sender);          // "Abbruch"

    platform::Table Table1;   // ORDNER.DB
    platform::DataSource DataSource1;

    std::array<platform::Panel*, Folders> Panel{};
    std::array<platform::DBEdit*, Folders> DBEdit{};
    std::array<platform::RadioButton*, Folders> RadioButton{};
    platform::Button* Button1 = nullptr;   // "Abbruch"
    platform::Button* Button2 = nullptr;   // "OK"
};

// Hides the folder selector and shows the topic selector (posting a changed folder caption first).
void OpenTopicSelector();
