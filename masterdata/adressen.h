#pragma once

#include "frame/attachments.h"
#include "frame/recordwindow.h"
#include "platform/db/table.h"
#include "platform/ui/form.h"

#include <QChar>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace platform {
class Button;
class DBComboBox;
class DBEdit;
class DBMemo;
class DBText;
class GroupBox;
class Image;
class Label;
class ListBox;
class OpenDialog;
class Panel;
} // namespace platform

// The first digit of a new address number by the kind of address (the text of Art): "7" for
// customers, "1" for suppliers, "0" for every other kind.
QChar KindDigit(const QString& kind);

// The lowest free address number of a kind digit: the digit and four digits after it, for the
// lowest rest 0000 to 9999 that no stored address of that digit has. Walks addresses from its
// first record; empty when all 10000 are taken. A stored rest that is no whole number raises
// ConvertError; rests outside 0 to 9999 are passed over.
QString NextFreeAddressNumber(platform::Table& addresses, QChar kindDigit);

// The address window: keeps ADRESSEN.DB, a record window of the shared scheme that numbers new
// addresses by their kind, searches seven fields without a line cap, assigns objects of
// OBJEKT.DB to the address and attaches documents and videos.
class TAdressen final : public platform::Form {
    Q_OBJECT

public:
    explicit TAdressen(QWidget* owner);
    ~TAdressen() override;

private:
    void FormCreate(QObject* sender);
    void FormActivate(QObject* sender);
    void DBExit(QObject* sender);
    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
    void Button3Click(QObject* sender);
    void Button5Click(QObject* sender);
    void Button6Click(QObject* sender);
    void Button9Click(QObject* sender);
    void Button10Click(QObject* sender);
    void Button11Click(QObject* sender);
    void Button12Click(QObject* sender);
    void Button13Click(QObject* sender);
    void Button14Click(QObject* sender);
    void Button15Click(QObject* sender);
    void Image1Click(QObject* sender);
    void Image2Click(QObject* sender);
    void Panel1Click(QObject* sender);
    void BildClick(QObject* sender);

    // The automatic number of a new address while AutoNumberMode is set.
    void NextAddressNumber();
    bool NumberIncomplete() const;   // the key edit shows a blank: no full number yet
    // The number of the address being edited, as it is stored.
    QString AddressNumber() const;
    // Moves chooser lines with their object numbers; each takes its sorted place.
    void MoveObjects(platform::ListBox& from, QStringList& fromKeys, platform::ListBox& to, QStringList& toKeys,
                     bool selectedOnly);
    void ClearChooser();
    void HideChooser();

    void CreateControls();
    void CreateChooser();

    platform::Table Table1;
    platform::DataSource DataSource1;
    platform::Table Table2;     // OBJEKT.DB, for the object chooser
    platform::Table Table3;     // a second cursor on ADRESSEN.DB for the automatic number

    platform::DBComboBox* Art = nullptr;
    platform::DBEdit* Adressnr = nullptr;
    platform::DBComboBox* Anrede = nullptr;
    platform::DBEdit* Titel = nullptr;
    platform::DBEdit* Index = nullptr;
    platform::DBEdit* Name1 = nullptr;
    platform::DBEdit* Name2 = nullptr;
    platform::DBEdit* Strasse = nullptr;
    platform::DBEdit* Ort = nullptr;
    platform::DBEdit* LKZ = nullptr;
    platform::DBEdit* PLZ = nullptr;
    platform::DBEdit* Vorwahl = nullptr;
    platform::DBEdit* Tel1 = nullptr;
    platform::DBEdit* Tel2 = nullptr;
    platform::DBEdit* Fax = nullptr;
    platform::DBEdit* Ansprechpartner = nullptr;
    platform::DBComboBox* Zahlungsmodi = nullptr;
    platform::DBComboBox* Liefermodi = nullptr;
    platform::DBComboBox* Preisgruppe = nullptr;
    platform::DBEdit* Ktostand = nullptr;
    platform::DBEdit* Umsatz = nullptr;
    platform::DBEdit* Limit = nullptr;
    platform::DBEdit* Letztebew = nullptr;
    platform::DBMemo* DBMemo1 = nullptr;        // Memo
    platform::DBMemo* DBMemo2 = nullptr;        // Objekte, behind DBMemo1
    platform::DBText* DBText1 = nullptr;        // Bildname
    platform::Panel* Panel1 = nullptr;
    platform::Image* Bild = nullptr;
    platform::ListBox* ListBox1 = nullptr;      // the search list
    platform::Label* Label28 = nullptr;         // mode
    platform::Button* Button1 = nullptr;        // "A&bbruch"
    platform::Button* Button2 = nullptr;        // "S&peichern"
    platform::Button* Button3 = nullptr;        // "&Neu"
    platform::Button* Button4 = nullptr;        // "L&öschen"
    platform::Button* Button5 = nullptr;        // "Bild &auswählen"
    platform::Button* Button6 = nullptr;        // "Bild &entfernen"
    platform::Button* Button7 = nullptr;        // "2. Adres&se", never enabled
    platform::Button* Button8 = nullptr;        // "Ban&ken", never enabled
    platform::Button* Button9 = nullptr;        // "Objek&te"
    platform::OpenDialog* OpenDialog1 = nullptr;

    // The object chooser.
    platform::GroupBox* GroupBox2 = nullptr;
    platform::Label* Label8 = nullptr;
    platform::Label* Label12 = nullptr;
    platform::ListBox* ListBox2 = nullptr;      // "vorhandene Objekte:"
    platform::ListBox* ListBox3 = nullptr;      // "verwendete Objekte:"
    platform::Button* Button10 = nullptr;       // "OK"
    platform::Button* Button11 = nullptr;       // "Abbruch"
    platform::Button* Button12 = nullptr;       // ">"
    platform::Button* Button13 = nullptr;       // "<"
    platform::Button* Button14 = nullptr;       // ">>"
    platform::Button* Button15 = nullptr;       // "<<"
    // The object number of each chooser line, at the line's index: a number may hold blanks.
    QStringList AvailableKeys;
    QStringList UsedKeys;
    QPointer<QWidget> ChooserCaller;   // where the focus was when the chooser opened

    bool AutoNumberMode = false;
    bool NoRoomReported = false;        // the last automatic number found none free and said so

    RecordWindowScheme scheme;
    AttachmentControls Attachment;
};
