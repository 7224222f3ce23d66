#pragma once

#include "frame/attachments.h"
#include "frame/recordwindow.h"
#include "platform/db/table.h"
#include "platform/ui/form.h"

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

// The article window: keeps ARTIKEL.DB, a record window of the shared scheme whose attachments
// are pictures only.
class TArtikelstamm final : public platform::Form {
    Q_OBJECT

public:
    explicit TArtikelstamm(QWidget* owner);
    ~TArtikelstamm() override;

private:
    void FormCreate(QObject* sender);
    void Button7Click(QObject* sender);
    void Button4Click(QObject* sender);
    void BildClick(QObject* sender);

    void CreateControls();

    platform::Table Table1;
    platform::DataSource DataSource1;

    platform::DBEdit* DBEdit1 = nullptr;        // ARTNR, the key
    platform::DBEdit* DBEdit2 = nullptr;        // BEZ1
    platform::DBEdit* DBEdit3 = nullptr;        // BEZ2
    platform::DBEdit* DBEdit4 = nullptr;        // VKPREIS
    platform::DBEdit* DBEdit5 = nullptr;        // EKPREIS
    platform::DBEdit* DBEdit6 = nullptr;        // EKMISCH
    platform::DBEdit* DBEdit7 = nullptr;        // SOLLMENGE
    platform::DBEdit* DBEdit8 = nullptr;        // ISTMENGE
    platform::DBEdit* DBEdit9 = nullptr;        // WARENBEST
    platform::DBEdit* DBEdit10 = nullptr;       // LIEFERANT
    platform::DBEdit* DBEdit14 = nullptr;       // LIEFNR
    platform::DBEdit* DBEdit15 = nullptr;       // EANCODE
    platform::DBComboBox* DBComboBox1 = nullptr;   // MWST
    platform::DBComboBox* DBComboBox2 = nullptr;   // EINHEIT
    platform::DBComboBox* DBComboBox3 = nullptr;   // PREISPER
    platform::DBComboBox* DBCombobox4 = nullptr;   // MIETE
    platform::DBComboBox* DBComboBox5 = nullptr;   // MENGE
    platform::DBComboBox* DBComboBox6 = nullptr;   // LAGERORT
    platform::DBComboBox* DBComboBox7 = nullptr;   // ERLKTO
    platform::DBComboBox* DBComboBox8 = nullptr;   // WARENGR
    platform::DBComboBox* DBComboBox9 = nullptr;   // KOSTSTELLE
    platform::DBComboBox* DBComboBox10 = nullptr;  // KOSTART
    platform::DBMemo* DBMemo1 = nullptr;        // LANGTEXT
    platform::DBText* DBText1 = nullptr;        // BILDNAME
    platform::Panel* Panel1 = nullptr;
    platform::Image* Bild = nullptr;
    platform::ListBox* ListBox1 = nullptr;      // the search list
    platform::Label* Label25 = nullptr;         // mode
    platform::Label* Label7 = nullptr;          // record count
    platform::Button* Button1 = nullptr;        // "S&peichern"
    platform::Button* Button2 = nullptr;        // "&Neu"
    platform::Button* Button3 = nullptr;        // "A&bbruch"
    platform::Button* Button5 = nullptr;        // "L&öschen"
    platform::Button* Button7 = nullptr;        // "Bild &auswählen"
    platform::Button* Button4 = nullptr;        // "Bild &entfernen"
    platform::OpenDialog* OpenDialog1 = nullptr;

    RecordWindowScheme scheme;
    AttachmentControls Attachment;
};
