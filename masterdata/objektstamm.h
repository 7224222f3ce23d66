#pragma once

#include "frame/attachments.h"
#include "frame/recordwindow.h"
#include "platform/db/table.h"
#include "platform/ui/form.h"

#include <QString>
#include <QStringList>

namespace platform {
class Button;
class DBComboBox;
class DBEdit;
class DBMemo;
class DBText;
class Image;
class Label;
class ListBox;
class OpenDialog;
class Panel;
} // namespace platform

// The lines of an address's Objekte memo, one object number each, as written (no trimming).
QStringList ObjectNumberLines(const QString& memo);
// The memo with number appended as its last line.
QString WithObjectNumberLine(const QString& memo, const QString& number);

// The object window: keeps OBJEKT.DB, a record window of the shared scheme. Below the object it
// shows the owner's address from ADRESSEN.DB in a block that follows the search list; picking an
// address lists its objects, and "&Adresse zuweisen" gives the open object an owner. Objects
// carry pictures, documents or videos.
class TObjektstamm final : public platform::Form {
    Q_OBJECT

public:
    // What the search list holds: the kinds of its lines.
    enum ListKind {
        NothingToTake = 0,
        ObjectsByNumber = 1,
        ObjectsByDescription = 2,
        AddressesByNumber = 3,
        AddressesByContact = 4,
        AddressesToAssign = 5,
        AddressesByName = 6,
        ObjectsOfAddress = 7,
    };

    explicit TObjektstamm(QWidget* owner);
    ~TObjektstamm() override;

private:
    void FormCreate(QObject* sender);
    void ListBox1KeyDown(QObject* sender, platform::Word& key, platform::ShiftState shift);
    void Button1Click(QObject* sender);
    void Button3Click(QObject* sender);
    void Button7Click(QObject* sender);
    void Button4Click(QObject* sender);
    void Button6Click(QObject* sender);
    void Panel1Click(QObject* sender);
    void BildClick(QObject* sender);

    // The highlighted object and, in the owner block, its owner (empty when it has none).
    void ShowObjectAndOwner(const QString& key);
    void ShowAddress(const QString& key);
    void ListObjectsOfAddress(const QString& key);
    void AssignAddress(const QString& key);
    void OwnerBlockToKeyEntry();

    void CreateControls();
    void CreateOwnerBlock();

    platform::Table Table1;
    platform::DataSource DataSource1;
    platform::Table Table2;
    platform::DataSource DataSource2;

    platform::DBEdit* DBEdit1 = nullptr;        // ARTNR, the key
    platform::DBEdit* DBEdit2 = nullptr;        // BEZ1
    platform::DBEdit* DBEdit3 = nullptr;        // BEZ2
    platform::DBEdit* DBEdit4 = nullptr;        // VKPREIS
    platform::DBEdit* DBEdit11 = nullptr;       // MIETE
    platform::DBEdit* DBEdit17 = nullptr;       // INTERVTAGE
    platform::DBComboBox* DBComboBox1 = nullptr;   // MWST
    platform::DBComboBox* DBComboBox2 = nullptr;   // EINHEIT
    platform::DBComboBox* DBComboBox3 = nullptr;   // INTERVALL
    platform::DBMemo* DBMemo1 = nullptr;        // LANGTEXT
    platform::DBText* DBText1 = nullptr;        // BILDNAME

    // The owner block on Table2.
    platform::DBEdit* DBEdit5 = nullptr;        // Adressnr
    platform::DBEdit* DBEdit6 = nullptr;        // Name1
    platform::DBEdit* DBEdit18 = nullptr;       // Name2
    platform::DBEdit* DBEdit7 = nullptr;        // LKZ
    platform::DBEdit* DBEdit8 = nullptr;        // PLZ
    platform::DBEdit* DBEdit9 = nullptr;        // Ort
    platform::DBEdit* DBEdit12 = nullptr;       // Strasse
    platform::DBEdit* DBEdit10 = nullptr;       // Ansprechpartner
    platform::DBEdit* DBEdit13 = nullptr;       // Vorwahl
    platform::DBEdit* DBEdit14 = nullptr;       // Tel1
    platform::DBEdit* DBEdit15 = nullptr;       // Fax
    platform::DBEdit* DBEdit16 = nullptr;       // "Termin", bound to no field
    platform::DBMemo* DBMemo2 = nullptr;        // Objekte, hidden

    platform::Panel* Panel1 = nullptr;
    platform::Image* Bild = nullptr;
    platform::ListBox* ListBox1 = nullptr;      // the search list
    platform::Label* Label25 = nullptr;         // mode
    platform::Button* Button1 = nullptr;        // "S&peichern"
    platform::Button* Button2 = nullptr;        // "&Neu"
    platform::Button* Button3 = nullptr;        // "A&bbruch"
    platform::Button* Button5 = nullptr;        // "L&öschen"
    platform::Button* Button7 = nullptr;        // "Bild &auswählen"
    platform::Button* Button4 = nullptr;        // "Bild &entfernen"
    platform::Button* Button6 = nullptr;        // "&Adresse zuweisen"
    platform::OpenDialog* OpenDialog1 = nullptr;

    RecordWindowScheme scheme;
    AttachmentControls Attachment;
};
