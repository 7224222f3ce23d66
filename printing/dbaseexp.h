#pragma once

#include "platform/db/table.h"
#include "platform/ui/form.h"

#include <QString>

namespace platform {
class Button;
class GroupBox;
class Label;
class ListBox;
} // namespace platform

// The name a field gets in the dBase table: the first 8 characters of a name longer than
// maxLength (10), else the name unchanged. Two long names that agree in their first 8
// characters give the same name, which the export refuses.
QString DBaseFieldName(const QString& name, int maxLength);

// The dBase export: the user moves field names of ADRESSEN.DB from "Vorhanden:" to "Verwendet:"
// and "Exportieren" writes every address with those fields to EXPORT.DBF in the data folder,
// with the index Index_1 on the first chosen field; then the window closes.
class TDBASEEXP final : public platform::Form {
    Q_OBJECT

public:
    explicit TDBASEEXP(QWidget* owner);
    ~TDBASEEXP() override;

private:
    void FormCreate(QObject* sender);
    void FormClose(QObject* sender, platform::CloseAction& action);
    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
    void Button3Click(QObject* sender);
    void Button4Click(QObject* sender);
    void Button5Click(QObject* sender);
    void Button6Click(QObject* sender);

    platform::Table Table1;
    platform::GroupBox* GroupBox1;
    platform::Label* Label1;
    platform::Label* Label2;
    platform::ListBox* ListBox1;
    platform::ListBox* ListBox2;
    platform::Button* Button1;
    platform::Button* Button2;
    platform::Button* Button3;
    platform::Button* Button4;
    platform::Button* Button5;
    platform::Button* Button6;
};
