#pragma once

#include "platform/db/table.h"
#include "platform/ui/form.h"
#include "printing/movepanel.h"

struct PrintForm;

namespace platform {
class BitBtn;
class Button;
class Canvas;
class Edit;
class GroupBox;
class Label;
class ListBox;
class MenuItem;
class PopupMenu;
} // namespace platform

// The print-layout designer: a page of GridColumns × 12 character cells with a header and a
// footer band, the catalogued fields of one table as field elements, a palette of spare text,
// formula, result and line elements below the page and the two band markers right of it. The
// layout is stored in and loaded from the table's slots; the window itself does not print.
class TDatabasePrint final : public platform::Form {
    Q_OBJECT

public:
    explicit TDatabasePrint(QWidget* owner);
    ~TDatabasePrint() override;

    // Spares of each kind, appended to their list and shown in the palette.
    void newtext();
    void newformula();
    void newresult();
    void newline();
    // Makes a spare for every newly placed element and deletes every element come back home.
    void Test_tfe_panels();
    void dellists();
    // The band lines and corner marks at the present layout; EraseGrid wipes them.
    void PaintGrid();
    void EraseGrid();
    void ChangeColumns(int n);

    platform::Table Table1;

    platform::Button* Button1 = nullptr;   // "Liste"
    platform::BitBtn* BitBtn1 = nullptr;   // close
    platform::Button* Button4 = nullptr;   // "Drucken", disabled
    platform::Button* Button5 = nullptr;   // "Laden"
    platform::Button* Button6 = nullptr;   // "Speichern"
    platform::Button* Button7 = nullptr;   // "Optionen"
    platform::GroupBox* GroupBox1 = nullptr;
    platform::Label* Label1 = nullptr;
    platform::ListBox* ListBox1 = nullptr;
    platform::Label* Label2 = nullptr;
    platform::ListBox* ListBox2 = nullptr;
    platform::BitBtn* BitBtn4 = nullptr;
    platform::BitBtn* BitBtn5 = nullptr;
    platform::Button* Button2 = nullptr;
    platform::Button* Button3 = nullptr;
    platform::BitBtn* BitBtn2 = nullptr;
    platform::BitBtn* BitBtn3 = nullptr;
    platform::Edit* Edit1 = nullptr;
    platform::Edit* Edit2 = nullptr;
    platform::PopupMenu* PopupMenu1 = nullptr;
    platform::MenuItem* sichtbar = nullptr;
    platform::MenuItem* unsichtbar = nullptr;
    platform::MenuItem* linksbuendig = nullptr;
    platform::MenuItem* rechtsbuendig = nullptr;
    platform::PopupMenu* PopupMenu2 = nullptr;
    platform::MenuItem* HorinzontaleLinie1 = nullptr;
    platform::MenuItem* vertikaleLinie1 = nullptr;

    ElementList FieldElements;
    ElementList TextElements;
    ElementList FormulaElements;
    ElementList ResultElements;
    ElementList LineElements;
    Tkf_panel* HeaderMarker = nullptr;
    Tkf_panel* FooterMarker = nullptr;
    ElementCell* EditedText = nullptr;
    ElementCell* EditedFormula = nullptr;
    ElementCell* EditedResult = nullptr;
    ElementCell* EditedLine = nullptr;
    std::int16_t DrawnHeaderLines = 0;
    std::int16_t DrawnFooterLines = 0;
    bool GridPainted = false;

private:
    void BuildControls();
    void FormCreate(QObject* sender);
    void FormClose(QObject* sender, platform::CloseAction& action);
    void FormPaint(QObject* sender, platform::Canvas& canvas);
    void Button1Click(QObject* sender);
    void BitBtn1Click(QObject* sender);
    void BitBtn2Click(QObject* sender);
    void BitBtn3Click(QObject* sender);
    void BitBtn4Click(QObject* sender);
    void BitBtn5Click(QObject* sender);
    void Button2Click(QObject* sender);
    void Button3Click(QObject* sender);
    void Button5Click(QObject* sender);
    void Button6Click(QObject* sender);
    void Button7Click(QObject* sender);
    void Edit1KeyPress(QObject* sender, QChar& key);
    void Edit2KeyPress(QObject* sender, QChar& key);
    void sichtbarClick(QObject* sender);
    void unsichtbarClick(QObject* sender);
    void linksbuendigClick(QObject* sender);
    void rechtsbuendigClick(QObject* sender);
    void HorinzontaleLinie1Click(QObject* sender);
    void vertikaleLinie1Click(QObject* sender);

    Tkf_panel* NewMarker(bool header);
    void MakeLineSquare(Tline_panel& line);
    // Deletes an element with its node; an editor or menu open for it is closed first.
    TElementNode* DeleteElement(ElementList& list, TElementNode* node);
    void DrawGrid(platform::Canvas& canvas) const;
    void ApplyLoadedLayout(const PrintForm& form);
    bool ApplyLoadedFields(const PrintForm& form);
    void ApplyLoadedTexts(const PrintForm& form);
    PrintForm CurrentForm() const;

    bool gridErased_ = false;
};
