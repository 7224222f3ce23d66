#pragma once

#include "frame/attachments.h"
#include "frame/recordwindow.h"
#include "platform/db/table.h"
#include "platform/ui/form.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>

namespace platform {
class Button;
class DBEdit;
class DBMemo;
class Edit;
class GroupBox;
class Image;
class Label;
class ListBox;
class OpenDialog;
class Panel;
} // namespace platform

// The lowest sheet under prefix that no object of the table (walked in key order) uses; -1 when
// all 1000 are.
// Only numbers of the prefix (in its case) and at most three further characters count; a rest that
// is no whole number raises ConvertError.
int LowestFreeSheet(platform::Table& objects, const QString& prefix);

class TArchiv;
class TOrdner;
class TThemen;

// The records of one table that the entry in progress created, so that cancelling the entry
// removes those and no other record; one renumbered while it is edited is followed by its new key.
class CreatedRecords {
public:
    CreatedRecords(platform::Table& table, QString keyField) : table_(table), keyField_(std::move(keyField)) {}
    // Called from the table's state change, before and after each of its posts.
    void StateChanged();
    void BeforePost();
    void AfterPost(bool entering);
    void DeleteAll();
    void Forget() { keys_.clear(); }

private:
    QString Key() const;
    platform::Table& table_;
    QString keyField_;
    QSet<QString> keys_;
    QString keyAtEdit_;
    bool inserting_ = false;
};

// The archive window: objects of OBJEKT.DB filed under archive numbers, each with its owner
// address, long text, keywords (STWORT.DB) and one attachment. Number entry runs through the
// archive, folder and topic selectors, which the window holds hidden as its child windows.
class TArchivierung final : public platform::Form {
    Q_OBJECT

public:
    // What the search list holds.
    enum ListKind {
        NoList = 0,
        ObjectsByNumber = 1,
        ObjectsByDescription = 2,
        AddressesToAssign = 3,
        AddressesByName = 4,
        ObjectsOfAddress = 5,
        AddressesByContact = 6,
        AddressesByNumber = 7,
        AddressesByTown = 8,
        AddressesByStreet = 9,
        AddressesByPhone = 10,
        AddressesByFax = 11,
        ObjectsByLongText = 12,
        ObjectsByKeyword = 13,
        EveryKeyword = 14,
        ObjectsByPrefix = 16,
    };

    explicit TArchivierung(QWidget* owner);
    ~TArchivierung() override;

    // Number entry.
    void ParseArchiveNumber();
    void CompleteArchiveNumber();
    void ListObjectsByPrefix();
    // Opens the object with that number and its owner.
    void FindArchiveObject(const QString& number);
    void ShowAttachment();

    // The selectors reach the window's object and address tables.
    platform::Table& ObjectTable() { return Table1; }
    platform::Table& AddressTable() { return Table2; }

    TArchiv* ArchiveSelector() const { return archiv_; }
    TOrdner* FolderSelector() const { return ordner_; }
    TThemen* TopicSelector() const { return themen_; }

private:
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void KeyDown(QObject* sender, platform::Word& key, platform::ShiftState shift);
    void NumberKeyPress(QObject* sender, QChar& key);
    void DBExit(QObject* sender);
    void DataSource1StateChange();
    void Table1BeforePost(platform::Table& table);
    void Table2BeforePost(platform::Table& table);
    void ListBox1KeyDown(QObject* sender, platform::Word& key, platform::ShiftState shift);
    void ListBox1DblClick(QObject* sender);
    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
    void Button3Click(QObject* sender);
    void Button4Click(QObject* sender);
    void Button5Click(QObject* sender);
    void Button6Click(QObject* sender);
    void Button7Click(QObject* sender);
    void Button8Click(QObject* sender);
    void Button9Click(QObject* sender);
    void Button10Click(QObject* sender);
    void BildClick(QObject* sender);
    void Panel1Click(QObject* sender);

    void CancelEntry();
    void AddObjectToAddress();
    void StichwortAkt();
    void LoeschenStichwort();
    void GiveFreeSheet();
    bool ListObjectsOfAddress();
    void LookUpAddress();
    void SearchFocusedField();
    bool TakesEmptyPrefixList();
    void StartObjectUnderListedPrefix();
    void AfterLeavingList();

    // The highlight and take of the list kinds.
    void ShowObjectAndOwner(const QString& key);
    void ShowOwnerOfObject();
    void OpenTakenObject(const QString& key);
    void AssignAddress(const QString& key);

    // Key entry on both tables, the number mask back to full length, the number read-only.
    void BackToKeyEntry();
    void SetNumberMask(const QString& mask);
    void ForgetCreatedRecords();

    void CreateControls();
    void CreateAddressGroup();
    void SetSearchParameters();

    platform::Table Table1;   // OBJEKT.DB, the object
    platform::DataSource DataSource1;
    platform::Table Table2;   // ADRESSEN.DB, the owner
    platform::DataSource DataSource2;
    platform::Table Table3;   // OBJEKT.DB: free sheets, the last object
    platform::Table Table4;   // ADRESSEN.DB: free address numbers
    platform::Table Table5;   // STWORT.DB, the keywords
    platform::DataSource DataSource3;

    platform::DBEdit* DBEdit1 = nullptr;     // ARTNR, the archive number
    platform::DBEdit* DBEdit2 = nullptr;     // BEZ1
    platform::DBEdit* DBEdit17 = nullptr;    // BEZ2
    platform::DBMemo* DBMemo1 = nullptr;     // LANGTEXT
    platform::Edit* Edit1 = nullptr;         // "Memosuchfeld"
    platform::Edit* Edit2 = nullptr;         // "Stichwortsuche"
    platform::GroupBox* Groupbox1 = nullptr; // " Anschrift "
    platform::DBEdit* DBEdit5 = nullptr;     // Adressnr
    platform::DBEdit* DBEdit6 = nullptr;     // Name1
    platform::DBEdit* DBEdit18 = nullptr;    // Name2
    platform::DBEdit* DBEdit7 = nullptr;     // LKZ
    platform::DBEdit* DBEdit8 = nullptr;     // PLZ
    platform::DBEdit* DBEdit15 = nullptr;    // Ort
    platform::DBEdit* DBEdit9 = nullptr;     // Strasse
    platform::DBEdit* DBEdit14 = nullptr;    // Ansprechpartner
    platform::DBEdit* DBEdit12 = nullptr;    // Vorwahl
    platform::DBEdit* DBEdit11 = nullptr;    // Tel1
    platform::DBEdit* DBEdit10 = nullptr;    // Fax
    platform::DBMemo* DBMemo2 = nullptr;     // Objekte of the address, hidden
    platform::ListBox* ListBox1 = nullptr;   // the search list
    platform::Panel* Panel1 = nullptr;
    platform::Image* Bild = nullptr;
    platform::Label* Label25 = nullptr;      // mode
    platform::OpenDialog* OpenDialog1 = nullptr;
    platform::Button* Button1 = nullptr;     // "Ar&chiv"
    platform::Button* Button2 = nullptr;     // "Neues &Objekt"
    platform::Button* Button3 = nullptr;     // "A&bbruch"
    platform::Button* Button4 = nullptr;     // "Bild &entfernen"
    platform::Button* Button5 = nullptr;     // "L&öschen"
    platform::Button* Button6 = nullptr;     // "A&dresse zuweisen"
    platform::Button* Button7 = nullptr;     // "Bild &auswählen"
    platform::Button* Button8 = nullptr;     // "S&peichern"
    platform::Button* Button9 = nullptr;     // "&Neue Adresse" / "&Letztes Objekt"
    platform::Button* Button10 = nullptr;    // "Stichwort"

    TArchiv* archiv_ = nullptr;
    TOrdner* ordner_ = nullptr;
    TThemen* themen_ = nullptr;

    RecordWindowScheme scheme;
    AttachmentControls Attachment;

    CreatedRecords createdObjects_{Table1, QStringLiteral("ARTNR")};
    CreatedRecords createdAddresses_{Table2, QStringLiteral("Adressnr")};
    QString listPrefix_;
};
