#pragma once

#include "platform/db/table.h"
#include "platform/ui/form.h"

#include <array>

namespace platform {
class Button;
class DBEdit;
class Panel;
} // namespace platform

// The topic selector: the 36 topics of the chosen folder as overlapping index cards with their
// captions (THEMEN.DB, one record per archive and folder), edited in place; choosing one sets
// ChosenTopic, and "OK" hands on to the next step of the number.
//
// An index card ("TabbedNotebookK", a notebook of one page) is a panel holding its tab, a small
// raised panel with the topic character, and its page, a raised panel with the caption edit.
class TThemen final : public platform::Form {
    Q_OBJECT

public:
    static constexpr int Topics = 36;

    explicit TThemen(QWidget* owner);
    ~TThemen() override;

private:
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void Button1Click(QObject* sender);
    void Button3Click(QObject* sender);

    platform::Table Table1;   // THEMEN.DB
    platform::DataSource DataSource1;

    std::array<platform::Panel*, Topics> TabbedNotebook{};   // by component number, down the columns
    std::array<platform::DBEdit*, Topics> DBEdit{};          // by topic number
    platform::Button* Button1 = nullptr;   // "Abbruch"
    platform::Button* Button3 = nullptr;   // "OK"
};
