#pragma once

#include "platform/core/real48.h"
#include "platform/db/table.h"
#include "platform/ui/form.h"

#include <QString>
#include <QStringList>
#include <array>
#include <list>

namespace platform {
class Button;
class DBEdit;
class Edit;
class GroupBox;
class Image;
class ListBox;
} // namespace platform

// One position of the order in the window; the window keeps them in memory until the order is
// confirmed.
struct TPosition {
    QString POS;
    QString ARTNR;
    QString BEZ1;
    QString BEZ2;
    platform::Real48 MENGE;
    QString EHT;
    platform::Real48 RABATT;
    platform::Real48 EINZELPREIS;
    platform::Real48 GESPREIS;
};

// The order window: an order header in AUFTRAG.DB and its positions in POS.DB, numbered per day
// from AUFTRG.IDX, entered through a grid of six rows over the positions in memory.
class TAuftrag final : public platform::Form {
    Q_OBJECT

public:
    explicit TAuftrag(QWidget* owner);
    ~TAuftrag() override;

    static constexpr int GridRows = 6;
    static constexpr int GridColumns = 7;

private:
    using PositionIt = std::list<TPosition>::iterator;

    void FormCreate(QObject* sender);
    void FormClose(QObject* sender, platform::CloseAction& action);
    void Button2Click(QObject* sender);
    void Button3Click(QObject* sender);
    void Button6Click(QObject* sender);
    void Button7Click(QObject* sender);
    void DBKeyDown(QObject* sender, platform::Word& key, platform::ShiftState shift);
    void DBKeyUp(QObject* sender, platform::Word& key, platform::ShiftState shift);
    void DBEnter(QObject* sender);
    void DBExit(QObject* sender);
    void ListBox1CurrentLine(QObject* sender, int index);
    void ListBox1KeyDown(QObject* sender, platform::Word& key, platform::ShiftState shift);
    void ListBox1DblClick(QObject* sender);
    void ListBox1Exit(QObject* sender);

    // Order data, numbering and saving
    QString NextOrderNumber();
    void AppendPosition();
    void LoadPositions();
    void ResetOrder();
    void Confirm();
    void AbandonOrder();
    void StorePosition(const TPosition& position, bool changed);
    void WritePositionFields(platform::Table& table, const TPosition& position);

    // The grid
    void ShowRow(int r);
    void ClearRow(int r);
    void ClearGrid();
    void ShowRowsFrom(int r);
    void ScrollDown();
    void ScrollUp();
    int ColumnOfFocus() const;
    int RowOfFocus() const;
    int RowOf(const QObject* control) const;
    int ColumnOf(const QObject* control) const;
    void FocusCell(int r, int c);
    void ComputeRow(int r);
    void TakeArticle(int r);
    void OpenGridForEntry();
    void CloseGridForEntry();
    bool HasPosition(int r) const;
    PositionIt PositionOfRow(int r);
    platform::Edit* Cell(int r, int c) const { return grid_[r - 1][c - 1]; }

    // Look-ups
    void LookUp(QObject* sender);
    void FillCustomerList();
    void FillOrderList();
    void FillArticleList();
    void FillList(platform::Table& table, QStringList& keys, const QStringList& matchFields,
                  const QString& keyField, const QString& secondField, bool padded);
    void TakeLookup();
    void CloseList();
    void ShowInfoBoxes(bool customer, bool article);

    void CreateControls();
    void SetHeaderReadOnly(bool readOnly);
    void KeyEntryOnAll();

    platform::Table Table1;   // AUFTRAG.DB
    platform::Table Table2;   // POS.DB
    platform::Table Table3;   // ADRESSEN.DB
    platform::Table Table4;   // ARTIKEL.DB
    platform::Table Table5;   // DRUCKEN.DB
    platform::DataSource DataSource1;
    platform::DataSource DataSource2;
    platform::DataSource DataSource3;
    platform::DataSource DataSource4;

    platform::DBEdit* DBEdit4 = nullptr;    // AUFTRNR
    platform::DBEdit* DBEdit1 = nullptr;    // KDNR
    platform::DBEdit* DBEdit2 = nullptr;    // KDNAME
    platform::DBEdit* DBEdit3 = nullptr;    // GESPREIS
    platform::DBEdit* DBEdit10 = nullptr;   // MARGE
    platform::GroupBox* GroupBox1 = nullptr;   // "Position": the grid
    platform::GroupBox* GroupBox2 = nullptr;   // an image nothing fills
    platform::GroupBox* GroupBox3 = nullptr;   // "Kundeninformationen"
    platform::GroupBox* GroupBox4 = nullptr;   // "Artikelinformationen"
    platform::Image* Image1 = nullptr;
    platform::DBEdit* DBEdit5 = nullptr;    // Name1 of the customer
    platform::DBEdit* DBEdit6 = nullptr;    // Name2
    platform::DBEdit* DBEdit7 = nullptr;    // Strasse
    platform::DBEdit* DBEdit8 = nullptr;    // PLZ
    platform::DBEdit* DBEdit9 = nullptr;    // Ort
    platform::ListBox* ListBox1 = nullptr;  // the search list
    platform::Button* Button1 = nullptr;    // "Zusatzinformationnen", no action
    platform::Button* Button2 = nullptr;    // "&Neuer Auftrag" / "Auftrag bestätigen"
    platform::Button* Button3 = nullptr;    // "&Sammelrechnung" / "Auftrag annulieren"
    platform::Button* Button4 = nullptr;    // "Löschen", no action
    platform::Button* Button5 = nullptr;    // "Ablage", no action
    platform::Button* Button6 = nullptr;    // "Ausdruck"
    platform::Button* Button7 = nullptr;    // "Än&dern"
    std::array<std::array<platform::Edit*, GridColumns>, GridRows> grid_{};   // Edit8 to Edit49

    std::list<TPosition> PositionList;
    std::list<TPosition> RemovedPositions;   // newest first
    int PositionCount = 0;
    int TopPosition = 1;
    int CurrentRow = 1;
    int LastPositionNumber = 0;
    bool EntryMode = false;
    bool ChangeMode = false;
    QString LastOrderNumber;
    QStringList KeyList;
    QStringList ArticleKeyList;
    int LookupKind = 0;
    QString SearchText;
    bool ListMode = false;
};
