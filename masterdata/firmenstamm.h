#pragma once

#include "frame/attachments.h"
#include "frame/recordwindow.h"
#include "platform/db/table.h"
#include "platform/ui/form.h"

#include <QList>
#include <QString>

namespace platform {
class Button;
class DBEdit;
class DBGrid;
class DBText;
class GroupBox;
class Image;
class Label;
class OpenDialog;
} // namespace platform

// The firm's own master record in FIRMA.DB: names, address, contact, three bank connections and
// the logo. No key entry and no search list: the table's records are shown directly, the hidden
// grid is the list, and "S&peichern" saves and closes in one step.
class TFirmenstamm final : public platform::Form {
    Q_OBJECT

public:
    explicit TFirmenstamm(QWidget* owner);

    // The Bildname whose picture Bild shows now; empty while it shows none.
    const QString& ShownPictureName() const { return shownPictureName; }

private:
    void FormCreate(QObject* sender);
    void FormClose(QObject* sender, platform::CloseAction& action);
    void KeyDown(QObject* sender, platform::Word& key, platform::ShiftState shift);
    void DBEditEnter(QObject* sender);
    void DBEditExit(QObject* sender);
    void DataSource1DataChange(platform::Field* field);
    void DBGrid1KeyDown(QObject* sender, platform::Word& key, platform::ShiftState shift);
    void DBGrid1DblClick(QObject* sender);
    void DBGrid1Enter(QObject* sender);
    void DBGrid1Exit(QObject* sender);
    void Button6Click(QObject* sender);
    void Button2Click(QObject* sender);
    void Button3Click(QObject* sender);
    void Button5Click(QObject* sender);
    void Button7Click(QObject* sender);
    void Button8Click(QObject* sender);
    void BildClick(QObject* sender);

    void BuildControls();
    platform::GroupBox* AddBankBox(int number, int top, int tabOrder);
    void ShowGrid();
    void RefreshPicture();
    void HideLogo();
    bool EditsModified() const;

    platform::Table Table1;
    platform::DataSource DataSource1;
    RecordWindowScheme scheme;
    AttachmentControls Attachment;
    QString shownPictureName;

    QList<platform::DBEdit*> dataEdits;   // every data edit, those in the bank boxes included
    platform::DBEdit* DBEdit1 = nullptr;
    platform::GroupBox* GroupBox1 = nullptr;
    platform::GroupBox* GroupBox2 = nullptr;
    platform::GroupBox* GroupBox3 = nullptr;
    platform::GroupBox* GroupBox4 = nullptr;
    platform::Image* Bild = nullptr;
    platform::DBText* DBText1 = nullptr;
    platform::Button* Button1 = nullptr;
    platform::Button* Button2 = nullptr;
    platform::Button* Button3 = nullptr;
    platform::Button* Button4 = nullptr;
    platform::Button* Button5 = nullptr;
    platform::Button* Button6 = nullptr;
    platform::Button* Button7 = nullptr;
    platform::Button* Button8 = nullptr;
    platform::DBGrid* DBGrid1 = nullptr;
    platform::OpenDialog* OpenDialog1 = nullptr;
};
