/*
 * Runs the window in which a print layout for one table is arranged on a grid of character cells.
 * FormCreate lets the user pick the table, makes an element for each field the catalogue knows and
 * adds one spare text, formula, result and line; Test_tfe_panels supplies a new spare when one is
 * placed. PaintGrid and EraseGrid merely record state and ask for a repaint, and FormPaint draws
 * from it. CurrentForm gathers the layout for saving, and Button5Click puts a loaded one back in
 * the order layout, fields, texts. Dialogs answer through variables such as SlotChosen, which are
 * reset before the dialog opens.
 */
#include "printing/databaseprint.h"

#include "frame/globals.h"
#include "frame/scaleform.h"
#include "platform/core/errors.h"
#include "platform/ui/builder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/listbox.h"
#include "platform/ui/menus.h"
#include "printing/druckausw.h"
#include "printing/opt.h"
#include "printing/printstate.h"
#include "printing/showdialog.h"
#include "printing/spausw.h"

#include <QFontMetrics>
#include <algorithm>

using namespace platform;

namespace {

const QString CannotOpenMessage = QStringLiteral("Kann Datei nicht öffnen");
const QString TextHint = QStringLiteral("Mit rechter Maustaste text eingeben");
const QString FormulaHint = QStringLiteral("Mit rechter Maustaste Formel eingeben");
const QString MenuHint = QStringLiteral("Mit rechter Maustaste Popup-Menü öffnen");
const QString ResultCaption = QStringLiteral("Zwischenergebnis");
const QString FormulaCaptions[] = {"+", "-", "*", ":", "%", "="};
constexpr int FieldNameMax = 100;
constexpr int TableNameMax = 15;
// Elements that are not on the page wait below it in two columns, one at cell 0 and the other at
// this cell.
constexpr int RightParkingColumn = 45;
constexpr QChar EnterKey(13);
constexpr QChar EscKey(27);

MenuItem* AddItem(PopupMenu* menu, const QString& name, const QString& caption, const QString& hint = {}) {
    auto* item = new MenuItem(menu);
    item->SetName(name);
    item->SetCaption(caption);
    item->Hint = hint;
    menu->Add(item);
    return item;
}

// Walks from the end so that a deletion does not shift the lines still to be visited. Prepending
// gives the moved lines their old order again before they are added to the other list.
void MoveLines(ListBox* from, ListBox* to, bool selectedOnly) {
    QStringList moved;
    for (int i = from->Items().Count() - 1; i >= 0; --i) {
        if (selectedOnly && !from->Selected(i)) continue;
        moved.prepend(from->Items()[i]);
        from->Items().Delete(i);
    }
    for (const QString& line : moved) to->Items().Add(line);
}

// Gives null for a null cell and also for an element of another type, so one test covers both in
// the handlers.
template <class T>
T* ElementOf(ElementCell* cell) {
    return cell ? dynamic_cast<T*>(cell->element) : nullptr;
}

} // namespace

// FormCreate works with ListBox1, ListBox2 and the other controls, so BuildControls has to come
// first, and the handlers are set before RunCreate.
TDatabasePrint::TDatabasePrint(QWidget* owner) : Form(owner, FormStyle::MDIChild) {
    SetName(QStringLiteral("Druckbild"));
    SetCaption(QStringLiteral("Druckbild"));
    SetClientSize(770, 520);
    BuildControls();
    OnCreate = Handler(this, &TDatabasePrint::FormCreate);
    OnClose = Handler(this, &TDatabasePrint::FormClose);
    OnPaint = Handler(this, &TDatabasePrint::FormPaint);
    RunCreate();
}

TDatabasePrint::~TDatabasePrint() {
    // The pointer is cleared just where it still names this window; an entry for another designer
    // window stays.
    if (DesignerWindow == this) DesignerWindow = nullptr;
}

void TDatabasePrint::BuildControls() {
    const FormBuilder form(this);
    Button1 = form.Place<Button>(QStringLiteral("Button1"), QStringLiteral("Liste"), 10, 480, 101, 31, 0);
    BitBtn1 = form.Place<BitBtn>(QStringLiteral("BitBtn1"), 120, 480, 121, 31, 1);
    BitBtn1->SetKind(BitBtnKind::Close);
    Button4 = form.Place<Button>(QStringLiteral("Button4"), QStringLiteral("Drucken"), 250, 480, 101, 31, 2);
    Button4->SetEnabled(false);
    Button5 = form.Place<Button>(QStringLiteral("Button5"), QStringLiteral("Laden"), 360, 480, 101, 31, 3);
    Button6 = form.Place<Button>(QStringLiteral("Button6"), QStringLiteral("Speichern"), 470, 480, 101, 31, 4);
    Button7 = form.Place<Button>(QStringLiteral("Button7"), QStringLiteral("Optionen"), 580, 480, 81, 31, 5);

    GroupBox1 = form.Place<GroupBox>(QStringLiteral("GroupBox1"), QStringLiteral(" Auswahl der Datenfelder "), 30, 70,
                                     731, 381);
    GroupBox1->Hide();
    GroupBox1->setAutoFillBackground(true);   // the chooser covers the page while it is open
    // The chooser's controls are placed in GroupBox1, so their positions count from its corner and
    // they show and hide together with it.
    const FormBuilder chooser(GroupBox1);
    Label1 = chooser.Place<Label>(QStringLiteral("Label1"), QStringLiteral("Vorhandene Datenfelder"), 20, 36, 271, 20);
    ListBox1 = chooser.Place<ListBox>(QStringLiteral("ListBox1"), 20, 60, 271, 302, 0);
    Label2 = chooser.Place<Label>(QStringLiteral("Label2"), QStringLiteral("Verwendete Datenfelder"), 472, 36, 240, 20);
    ListBox2 = chooser.Place<ListBox>(QStringLiteral("ListBox2"), 472, 60, 240, 302, 1);
    for (ListBox* list : {ListBox1, ListBox2}) {
        list->SetSorted(true);
        list->SetMultiSelect(true);
        list->SetItemHeight(20);
    }
    BitBtn4 = chooser.Place<BitBtn>(QStringLiteral("BitBtn4"), QStringLiteral(">"), 336, 80, 97, 31, 2);
    BitBtn4->Hint = QStringLiteral("Markierte Felder nach rechts");
    BitBtn5 = chooser.Place<BitBtn>(QStringLiteral("BitBtn5"), QStringLiteral("<"), 336, 128, 97, 31, 3);
    BitBtn5->Hint = QStringLiteral("Markierte felder nach links");
    Button2 = chooser.Place<Button>(QStringLiteral("Button2"), QStringLiteral(">>"), 336, 176, 97, 31, 4);
    Button2->Hint = QStringLiteral("Alle felder nach recths");
    Button3 = chooser.Place<Button>(QStringLiteral("Button3"), QStringLiteral("<<"), 336, 224, 97, 31, 5);
    Button3->Hint = QStringLiteral("Alle Felder nach links");
    BitBtn2 = chooser.Place<BitBtn>(QStringLiteral("BitBtn2"), 336, 280, 97, 31, 6);
    BitBtn2->SetKind(BitBtnKind::OK);
    BitBtn3 = chooser.Place<BitBtn>(QStringLiteral("BitBtn3"), 336, 328, 97, 31, 7);
    BitBtn3->SetKind(BitBtnKind::Cancel);

    Edit1 = form.Place<Edit>(QStringLiteral("Edit1"), 190, 20, 151, 30, 6);
    Edit1->SetColor(clWhite);
    Edit1->Hide();
    Edit2 = form.Place<Edit>(QStringLiteral("Edit2"), 30, 20, 151, 30, 7);
    Edit2->Hide();

    PopupMenu1 = new PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    sichtbar = AddItem(PopupMenu1, QStringLiteral("sichtbar"), QStringLiteral("sichtbar"),
                       QStringLiteral("Objekt sichtbar machen"));
    unsichtbar = AddItem(PopupMenu1, QStringLiteral("unsichtbar"), QStringLiteral("unsichtbar"),
                         QStringLiteral("Objekt unsichtbar machen"));
    AddItem(PopupMenu1, QString(), QStringLiteral("-"));
    linksbuendig = AddItem(PopupMenu1, QStringLiteral("linksbuendig"), QStringLiteral("linksbündig"),
                           QStringLiteral("Ergebnis linksbündig einführen"));
    rechtsbuendig = AddItem(PopupMenu1, QStringLiteral("rechtsbuendig"), QStringLiteral("rechtsbündig"),
                            QStringLiteral("Ergebnist rechtsbündig einfügen"));
    PopupMenu2 = new PopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    HorinzontaleLinie1 = AddItem(PopupMenu2, QStringLiteral("HorinzontaleLinie1"), QStringLiteral("horizontale Linie"));
    vertikaleLinie1 = AddItem(PopupMenu2, QStringLiteral("vertikaleLinie1"), QStringLiteral("vertikale Linie"));

    Button1->OnClick = Handler(this, &TDatabasePrint::Button1Click);
    BitBtn1->OnClick = Handler(this, &TDatabasePrint::BitBtn1Click);
    Button5->OnClick = Handler(this, &TDatabasePrint::Button5Click);
    Button6->OnClick = Handler(this, &TDatabasePrint::Button6Click);
    Button7->OnClick = Handler(this, &TDatabasePrint::Button7Click);
    BitBtn2->OnClick = Handler(this, &TDatabasePrint::BitBtn2Click);
    BitBtn3->OnClick = Handler(this, &TDatabasePrint::BitBtn3Click);
    BitBtn4->OnClick = Handler(this, &TDatabasePrint::BitBtn4Click);
    BitBtn5->OnClick = Handler(this, &TDatabasePrint::BitBtn5Click);
    Button2->OnClick = Handler(this, &TDatabasePrint::Button2Click);
    Button3->OnClick = Handler(this, &TDatabasePrint::Button3Click);
    Edit1->OnKeyPress = Handler(this, &TDatabasePrint::Edit1KeyPress);
    Edit2->OnKeyPress = Handler(this, &TDatabasePrint::Edit2KeyPress);
    sichtbar->OnClick = Handler(this, &TDatabasePrint::sichtbarClick);
    unsichtbar->OnClick = Handler(this, &TDatabasePrint::unsichtbarClick);
    linksbuendig->OnClick = Handler(this, &TDatabasePrint::linksbuendigClick);
    rechtsbuendig->OnClick = Handler(this, &TDatabasePrint::rechtsbuendigClick);
    HorinzontaleLinie1->OnClick = Handler(this, &TDatabasePrint::HorinzontaleLinie1Click);
    vertikaleLinie1->OnClick = Handler(this, &TDatabasePrint::vertikaleLinie1Click);
}

void TDatabasePrint::FormCreate(QObject*) {
    ScaleForm(*this);
    // The chooser's lists keep their item height, unless their scaled font needs more.
    for (ListBox* list : {ListBox1, ListBox2})
        list->SetItemHeight(std::max(list->ItemHeight(), QFontMetrics(list->Font()).height() + 2));
    LetterheadMode = 0;
    LetterheadHeight = 10;

    // The designer offers the order table too; a dialog closed without a choice means addresses.
    PrintTableName = AddressTable;
    // Set for the length of the dialog alone. PrintTableName already holds the address table, so
    // leaving the dialog without a choice still gives Table1 a table to open.
    PrintFromOrder = true;
    ShowDialogOnce<Tdruckausw>(this);
    PrintFromOrder = false;

    FormDescription.clear();
    // The grid measures and the header and footer counts must be set before any element is made,
    // because the cells of the spares and markers below are reckoned from GridColumns, GridRows,
    // HeaderLines and FooterLines.
    SetColumns(96);
    GridOrigin = QPoint(10, 10);
    HeaderLines = 2;
    FooterLines = 3;
    DrawnHeaderLines = 0;
    DrawnFooterLines = 0;
    EditedText = nullptr;
    GridPainted = false;
    FieldElements.Clear();

    Table1.SetDatabaseName(DataFolder);
    Table1.SetTableName(PrintTableName);
    Table1.Open();

    const std::vector<CatalogueEntry> catalogue =
        ReadFieldCatalogue(Table1.DatabaseName(), Table1.TableName());
    for (int i = 0; i < Table1.FieldCount(); ++i) {
        Field* field = Table1.Fields(i);
        const std::optional<CatalogueEntry> entry = CatalogueEntryFor(catalogue, field->FieldName());
        // A field without a catalogue entry gets no element, so it is not offered in the chooser
        // and is not part of a saved form.
        if (!entry) continue;
        auto* element = new Tmove_panel(this);
        FieldElements.Append(element);
        element->used = false;
        // The name is cut to 100 characters. ApplyLoadedFields finds elements by this cut name,
        // and CurrentForm saves it in the same shape.
        element->fieldName = entry->name.left(FieldNameMax);
        element->SetElementCaption(entry->label);
        element->tableName = Table1.TableName().left(TableNameMax);
        element->SetElementHint(entry->label);
        // Cell (0, 0) is a provisional place that serves to set the width. A field gets its
        // waiting cell in BitBtn2Click, once it is chosen.
        element->PlaceAtCell(0, 0, field->DisplayWidth(), 1);
    }

    TextElements.Clear();
    newtext();
    FormulaElements.Clear();
    newformula();
    ResultElements.Clear();
    newresult();
    HeaderMarker = NewMarker(true);
    FooterMarker = NewMarker(false);
    BringToFront();
    LineElements.Clear();
    newline();
}

// The marker stands just right of the last column. Cells count from 0 here but a marker's row
// counts from 1: with HeaderLines 2 the header marker goes to cell row 1, which is row 2.
// ApplyLoadedLayout relies on the same relation when it sets HeaderLines from the row.
Tkf_panel* TDatabasePrint::NewMarker(bool header) {
    auto* marker = new Tkf_panel(this, header);
    marker->SetName(header ? QStringLiteral("HeaderMarker") : QStringLiteral("FooterMarker"));
    marker->SetElementCaption(QStringLiteral("<"));
    marker->SetElementHint(header ? QStringLiteral("Kopfzeilen") : QStringLiteral("Fußzeilen"));
    marker->PlaceAtCell(GridColumns + 1, header ? HeaderLines - 1 : GridRows - FooterLines - 1, 3, 2);
    marker->ShowAtHome();
    return marker;
}

// The spare waits at the left in row GridRows + 1. The last row of the page is GridRows - 1, so
// one row stays free between the page and the spares.
void TDatabasePrint::newtext() {
    auto* element = new TText_panel(this);
    TextElements.Append(element);
    element->SetElementCaption(QStringLiteral("Textbaustein"));
    element->SetElementHint(TextHint);
    element->PlaceAtCell(0, GridRows + 1, 12, 1);
    element->ClearPlacement();
    element->TextLook();
    element->ShowAtHome();
}

// Shares the waiting row of the spare text but starts at the right parking column. One cell is
// enough, since the caption is a single character whatever the formula.
void TDatabasePrint::newformula() {
    auto* element = new Tformula_panel(this);
    FormulaElements.Append(element);
    element->SetElementCaption(QStringLiteral("!"));
    element->SetElementHint(FormulaHint);
    element->PlaceAtCell(RightParkingColumn, GridRows + 1, 1, 1);
    element->ClearPlacement();
    element->PlainLook();
    element->ShowAtHome();
}

// The width of 10 cells is repeated in ChangeColumns, so the two must be changed together. A
// result starts visible and right-aligned until PopupMenu1 says otherwise.
void TDatabasePrint::newresult() {
    auto* element = new Tresult_panel(this);
    ResultElements.Append(element);
    element->SetElementCaption(ResultCaption);
    element->SetElementHint(MenuHint);
    element->PlaceAtCell(0, GridRows + 2, 10, 1);
    element->ClearPlacement();
    element->leftAligned = false;
    element->shown = true;
    element->PlainLook();
    element->ShowAtHome();
}

// Takes the fourth waiting place, right of the spare result. The four spares fill rows GridRows +
// 1 and GridRows + 2, and BitBtn2Click starts the fields in the row after them.
void TDatabasePrint::newline() {
    auto* element = new Tline_panel(this);
    LineElements.Append(element);
    element->SetElementCaption(ResultCaption);
    element->SetElementHint(MenuHint);
    element->PlaceAtCell(RightParkingColumn, GridRows + 2, 1, 1);
    element->ClearPlacement();
    element->heightCells = 1;
    element->horizontal = true;
    element->PlainLook();
    element->ShowAtHome();
}

// Clears each Edited pointer that names this cell before the list destroys it, since the key and
// menu handlers would otherwise reach a deleted element. Returns the node to go on with, null at
// the end of the list, so callers can delete while walking.
TElementNode* TDatabasePrint::DeleteElement(ElementList& list, TElementNode* node) {
    ElementCell* cell = node->cell.get();
    // The element goes: an editor still open for it closes without writing to it.
    if (EditedText == cell) {
        Edit1->Hide();
        EditedText = nullptr;
        GridPainted = false;
    }
    if (EditedFormula == cell) {
        Edit2->Hide();
        EditedFormula = nullptr;
        GridPainted = false;
    }
    if (EditedResult == cell) EditedResult = nullptr;
    if (EditedLine == cell) EditedLine = nullptr;
    return list.Delete(node);
}

// Compares placed with wasPlaced, the state at the last check. An element placed since then has
// used up the spare, so a new one is made; an element taken off the page since then is deleted.
// Where both flags agree nothing happens, so repeated calls do no harm.
void TDatabasePrint::Test_tfe_panels() {
    const std::pair<ElementList*, void (TDatabasePrint::*)()> kinds[] = {
        {&TextElements, &TDatabasePrint::newtext},
        {&FormulaElements, &TDatabasePrint::newformula},
        {&ResultElements, &TDatabasePrint::newresult},
        {&LineElements, &TDatabasePrint::newline},
    };
    for (const auto& [list, makeSpare] : kinds) {
        TElementNode* node = list->Head();
        while (node) {
            auto* element = dynamic_cast<PlacedElement*>(node->cell->element);
            if (element && element->placed && !element->wasPlaced) {
                // Without this the next check would take the same element for newly placed and
                // make another spare.
                element->wasPlaced = true;
                (this->*makeSpare)();
                PaintGrid();
            } else if (element && element->wasPlaced && !element->placed) {
                element->wasPlaced = false;
                node = DeleteElement(*list, node);
                // DeleteElement has already given the following node. Running on to the step at
                // the end of the loop would skip an element, or follow a null pointer after the
                // last one.
                continue;
            }
            node = node->next.get();
        }
    }
}

// Button1Click adds to the lists without emptying them, so both ways of closing the chooser have
// to call this.
void TDatabasePrint::dellists() {
    ListBox1->Items().Clear();
    ListBox2->Items().Clear();
}

// Qt paints on demand: the grid is drawn by every paint of the window from the state that the
// last PaintGrid recorded, so it stays right whenever the window is exposed or resized.
void TDatabasePrint::PaintGrid() {
    // The counts are copied because DrawGrid uses the copies: a change to HeaderLines or
    // FooterLines shows on the window after the next PaintGrid and not before.
    DrawnHeaderLines = HeaderLines;
    DrawnFooterLines = FooterLines;
    gridErased_ = false;
    update();
}

// The grid stays away through later paints as well, until PaintGrid clears the flag.
void TDatabasePrint::EraseGrid() {
    gridErased_ = true;
    update();
}

// A false GridPainted asks for the grid state to be recorded afresh at the next paint, which also
// brings back an erased grid. PaintGrid calls update, so the flag must be set to true here, or
// each paint would call for another without end.
void TDatabasePrint::FormPaint(QObject*, Canvas& canvas) {
    if (!GridPainted) {
        PaintGrid();
        GridPainted = true;
    }
    if (!gridErased_) DrawGrid(canvas);
}

void TDatabasePrint::DrawGrid(Canvas& canvas) const {
    const int right = GridColumns * CellWidth + 10;
    canvas.SetPenColor(clBlack);
    // The line lies one pixel above the grid points of its row, which are at + 10. With a
    // CellHeight of 16 and 2 header lines it is drawn at y = 41 and the points at 42.
    const int headerY = DrawnHeaderLines * CellHeight + 9;
    canvas.MoveTo(10, headerY);
    canvas.LineTo(right, headerY);
    const int footerY = (GridRows - DrawnFooterLines) * CellHeight + 9;
    canvas.MoveTo(10, footerY);
    canvas.LineTo(right, footerY);
    // Both loops include their upper bound because the marks stand at the corners of the cells: 96
    // columns have 97 corners.
    for (int i = 0; i <= GridColumns; ++i) {
        for (int j = 0; j <= GridRows; ++j) {
            const int x = i * CellWidth + 10;
            const int y = j * CellHeight + 10;
            canvas.MoveTo(x - 1, y);
            canvas.LineTo(x + 1, y);
            canvas.MoveTo(x, y - 1);
            canvas.LineTo(x, y + 1);
        }
    }
}

void TDatabasePrint::Button1Click(QObject*) {
    // A second click while the chooser is open would add each field to the lists again.
    if (GroupBox1->Visible()) return;
    // The lists show the hints, while BitBtn2Click looks for the captions. That fits because
    // FormCreate gives both the same label, so they have to stay equal.
    FieldElements.ForEach<Tmove_panel>([this](Tmove_panel& element) {
        (element.used ? ListBox2 : ListBox1)->Items().Add(element.Hint);
    });
    GroupBox1->Show();
    GroupBox1->BringToFront();
}

void TDatabasePrint::BitBtn4Click(QObject*) { MoveLines(ListBox1, ListBox2, true); }
void TDatabasePrint::BitBtn5Click(QObject*) { MoveLines(ListBox2, ListBox1, true); }
void TDatabasePrint::Button2Click(QObject*) { MoveLines(ListBox1, ListBox2, false); }
void TDatabasePrint::Button3Click(QObject*) { MoveLines(ListBox2, ListBox1, false); }

// Applies the chooser: fields left in ListBox1 are hidden and marked unused, and the others are
// numbered in list order for their waiting cells. Fields already placed on the page keep their
// place.
void TDatabasePrint::BitBtn2Click(QObject*) {
    GroupBox1->Hide();
    // The first four waiting places belong to the spares, so the fields count from 5. For k = 5
    // the cell is column 0, row GridRows + 3; for k = 6 it is column 45 in the same row; k = 7
    // starts row GridRows + 4.
    int k = 4;
    const QStringList notChosen = ListBox1->Items().ToStringList();
    FieldElements.ForEach<Tmove_panel>([&](Tmove_panel& element) {
        if (notChosen.contains(element.Caption())) {
            element.used = false;
            element.Hide();
            return;
        }
        ++k;
        element.PlaceAtColumnAndRow();
        element.SetHomeCell(((k + 1) % 2) * RightParkingColumn, (k + 1) / 2 + GridRows);
        // A newly chosen field appears in its waiting cell. One that was in use moves there if it
        // is off the page, since its waiting cell may have changed when other fields were added or
        // dropped.
        if (!element.used) {
            element.used = true;
            element.ShowAtHome();
        } else if (element.OffPage()) {
            element.ShowAtHome();
        }
    });
    dellists();
    repaint();
    PaintGrid();
}

// Moving lines between the lists changes no element, so emptying the lists is enough to undo the
// choice.
void TDatabasePrint::BitBtn3Click(QObject*) {
    dellists();
    GroupBox1->Hide();
    PaintGrid();
}

void TDatabasePrint::BitBtn1Click(QObject*) { Close(); }

// Enter takes the text over and Esc drops it; both close the editor and have the grid recorded
// again. Other keys go on to the edit unchanged.
void TDatabasePrint::Edit1KeyPress(QObject*, QChar& key) {
    if (key != EnterKey && key != EscKey) return;
    if (key == EnterKey) {
        if (auto* element = ElementOf<TText_panel>(EditedText)) {
            element->SetElementCaption(Edit1->Text());
            // One cell per character, so "Summe" takes 5 cells. An empty text keeps one cell, as a
            // width of 0 would leave nothing to grasp.
            element->SetWidthCells(std::max<int>(1, static_cast<int>(Edit1->Text().size())));
        }
    }
    Edit1->Hide();
    GridPainted = false;
    update();
    key = QChar();
}

// Works like Edit1KeyPress, but the text goes to the element's formula and the caption is just a
// sign for it.
void TDatabasePrint::Edit2KeyPress(QObject*, QChar& key) {
    if (key != EnterKey && key != EscKey) return;
    if (key == EnterKey) {
        if (auto* element = ElementOf<Tformula_panel>(EditedFormula)) {
            const QString text = Edit2->Text();
            element->formula = text;
            // The element is one cell wide, so it can show its formula only when that is a lone
            // operator: "+" appears as "+", while "+ 3" appears as "!". The whole text is kept in
            // formula in either case.
            const bool operatorOnly = std::find(std::begin(FormulaCaptions), std::end(FormulaCaptions), text)
                                      != std::end(FormulaCaptions);
            element->SetElementCaption(operatorOnly ? text : QStringLiteral("!"));
        }
    }
    Edit2->Hide();
    GridPainted = false;
    update();
    key = QChar();
}

// The four handlers of PopupMenu1 act on the element in EditedResult. They change its flags and do
// nothing when no result is being edited.
void TDatabasePrint::sichtbarClick(QObject*) {
    if (auto* element = ElementOf<Tresult_panel>(EditedResult)) element->shown = true;
}
void TDatabasePrint::unsichtbarClick(QObject*) {
    if (auto* element = ElementOf<Tresult_panel>(EditedResult)) element->shown = false;
}
void TDatabasePrint::linksbuendigClick(QObject*) {
    if (auto* element = ElementOf<Tresult_panel>(EditedResult)) element->leftAligned = true;
}
void TDatabasePrint::rechtsbuendigClick(QObject*) {
    if (auto* element = ElementOf<Tresult_panel>(EditedResult)) element->leftAligned = false;
}

// Cuts the line back to one cell, because a length drawn in one direction does not carry over to
// the other. The cell counts and the pixel size must change together.
void TDatabasePrint::MakeLineSquare(Tline_panel& line) {
    line.widthCells = 1;
    line.heightCells = 1;
    line.SetWidth(CellWidth);
    line.SetHeight(CellHeight);
}

void TDatabasePrint::HorinzontaleLinie1Click(QObject*) {
    auto* line = ElementOf<Tline_panel>(EditedLine);
    if (!line) return;
    // A line that is horizontal already keeps its length when the item is chosen again.
    if (!line->horizontal) MakeLineSquare(*line);
    line->horizontal = true;
}

void TDatabasePrint::vertikaleLinie1Click(QObject*) {
    auto* line = ElementOf<Tline_panel>(EditedLine);
    if (!line) return;
    if (line->horizontal) MakeLineSquare(*line);
    line->horizontal = false;
}

void TDatabasePrint::Button7Click(QObject*) {
    // Reset first, so that an answer from an earlier run of the dialog is not taken for a new one.
    OptionsConfirmed = false;
    ShowDialogOnce<TOpt>(this);
    if (OptionsConfirmed && OptionsColumns != GridColumns) ChangeColumns(OptionsColumns);
    PaintGrid();
}

// Changes the number of columns while the elements keep their cells: everything is hidden,
// SetColumns sets the new measures, and the pixel positions and widths are worked out again from
// them. The hiding keeps the elements from being seen at old and new places at once. Rows and
// heights are left alone.
void TDatabasePrint::ChangeColumns(int n) {
    HeaderMarker->Hide();
    FooterMarker->Hide();
    FieldElements.ForEach<Tmove_panel>([](Tmove_panel& e) { e.Hide(); });
    TextElements.ForEach<Tmove_panel>([](Tmove_panel& e) { e.Hide(); });
    FormulaElements.ForEach<Tmove_panel>([](Tmove_panel& e) { e.Hide(); });
    ResultElements.ForEach<Tmove_panel>([](Tmove_panel& e) { e.Hide(); });
    EraseGrid();
    // The steps below use the new GridColumns and CellWidth, so none of them may move above this
    // call.
    SetColumns(n);
    for (Tkf_panel* marker : {HeaderMarker, FooterMarker}) {
        marker->SetLeft((GridColumns + 1) * CellWidth + 10);
        marker->homeLeft = static_cast<std::int16_t>(marker->Left());
    }
    FieldElements.ForEach<Tmove_panel>([](Tmove_panel& e) {
        e.SetWidth(e.widthCells * CellWidth);
        // A homeLeft of 10 is the left waiting column, which is 0 * CellWidth + 10 at any cell
        // width. Another value means the right one, whose pixel position changes with the cell
        // width.
        if (e.homeLeft != 10) e.homeLeft = static_cast<std::int16_t>(RightParkingColumn * CellWidth + 10);
        // A field whose top differs from its home top is on the page and goes to its column;
        // otherwise it is waiting and follows its home. Columns count from 1: with a CellWidth of
        // 8, column 1 lies at 10 and column 3 at 26.
        if (e.Top() != e.homeTop) e.SetLeft((e.column - 1) * CellWidth + 10);
        else if (e.Left() != 10) e.SetLeft(e.homeLeft);
    });
    TextElements.ForEach<Tmove_panel>([](Tmove_panel& e) {
        e.SetWidth(e.widthCells * CellWidth);
        e.SetLeft((e.column - 1) * CellWidth + 10);
    });
    FormulaElements.ForEach<Tmove_panel>([](Tmove_panel& e) {
        e.SetWidth(CellWidth);
        e.SetLeft((e.column - 1) * CellWidth + 10);
    });
    ResultElements.ForEach<Tmove_panel>([](Tmove_panel& e) {
        e.SetWidth(10 * CellWidth);
        e.SetLeft((e.column - 1) * CellWidth + 10);
    });
    HeaderMarker->Show();
    FooterMarker->Show();
    FieldElements.ForEach<Tmove_panel>([](Tmove_panel& e) {
        // Unused fields were hidden before the change and must stay so; showing all of them would
        // put fields on the window that were not chosen.
        if (!e.used) return;
        e.Show();
        e.BringToFront();
    });
    for (ElementList* list : {&TextElements, &FormulaElements, &ResultElements})
        list->ForEach<Tmove_panel>([](Tmove_panel& e) { e.Show(); });
    PaintGrid();
}

void TDatabasePrint::FormClose(QObject*, CloseAction& action) {
    Edit1->Hide();
    Edit2->Hide();
    // The pointers go before the lists are cleared, since they name cells that the lists own.
    EditedText = EditedFormula = EditedResult = EditedLine = nullptr;
    for (ElementList* list : {&FieldElements, &TextElements, &FormulaElements, &ResultElements, &LineElements})
        list->Clear();
    HeaderMarker->deleteLater();
    FooterMarker->deleteLater();
    // CurrentForm, ChangeColumns and ApplyLoadedLayout use the markers without a test for null, so
    // none of them may run after this.
    HeaderMarker = FooterMarker = nullptr;
    action = CloseAction::Free;
}

// Collects the layout as it stands. Unused fields are included with their flag, so that loading
// can restore the choice as well as the places.
PrintForm TDatabasePrint::CurrentForm() const {
    PrintForm form;
    form.tableName = Table1.TableName();
    form.letterheadMode = LetterheadMode;
    form.letterheadHeight = LetterheadHeight;
    form.columns = GridColumns;
    form.headerRow = HeaderMarker->row;
    form.headerHomeTop = HeaderMarker->homeTop;
    form.footerRow = FooterMarker->row;
    form.footerHomeTop = FooterMarker->homeTop;
    FieldElements.ForEach<Tmove_panel>([&form](const Tmove_panel& e) {
        form.names.append(e.fieldName);
        form.fields.push_back({e.fieldName, e.column, e.row, e.widthCells, e.homeLeft, e.homeTop, e.used});
    });
    // The spare text is saved too, with its flags. ApplyLoadedTexts deletes all texts and makes
    // none but those in the form, so the spare comes back this way.
    TextElements.ForEach<TText_panel>([&form](const TText_panel& e) {
        form.texts.push_back({e.Caption(), e.column, e.row, e.homeLeft, e.homeTop, e.placed, e.wasPlaced});
    });
    return form;
}

void TDatabasePrint::Button6Click(QObject*) {
    // The slot names are read before the dialog opens, and SlotLoadMode tells it that this call is
    // for saving. Nothing is written unless a slot was chosen.
    ReadSlotList(PrintTableName);
    SlotLoadMode = false;
    SlotChosen = false;
    ShowDialogOnce<Tspausw>(this);
    if (SlotChosen) SavePrintForm(PrintTableName, SlotIndex, FormDescription, CurrentForm());
    PaintGrid();
}

void TDatabasePrint::ApplyLoadedLayout(const PrintForm& form) {
    LetterheadMode = form.letterheadMode;
    LetterheadHeight = form.letterheadHeight;
    // The columns come first because fields and texts are placed afterwards with the cell width
    // that results. ChangeColumns moves the markers sideways; their rows are set below.
    if (form.columns != GridColumns) ChangeColumns(form.columns);
    HeaderMarker->row = form.headerRow;
    HeaderMarker->homeTop = form.headerHomeTop;
    HeaderMarker->SetTop((form.headerRow - 1) * CellHeight + 10);
    HeaderLines = form.headerRow;
    FooterMarker->row = form.footerRow;
    FooterMarker->homeTop = form.footerHomeTop;
    FooterMarker->SetTop((form.footerRow - 1) * CellHeight + 10);
    // The footer line lies below the marker's row, so the rows after it are the footer: with 60
    // rows and the marker in row 57, 3 lines remain. The caller's PaintGrid brings the new counts
    // to the window.
    FooterLines = static_cast<std::int16_t>(GridRows - form.footerRow);
}

// False when the name block names a field that has no element; the elements then stay as they are.
bool TDatabasePrint::ApplyLoadedFields(const PrintForm& form) {
    auto elementNamed = [this](const QString& name) {
        Tmove_panel* found = nullptr;
        FieldElements.ForEach<Tmove_panel>([&](Tmove_panel& e) {
            if (!found && e.fieldName == name) found = &e;
        });
        return found;
    };
    // All names are checked before the first element is changed, which is why a refusal leaves no
    // field half loaded.
    for (const QString& name : form.names)
        if (!elementNamed(name)) return false;
    for (const TFieldItem& item : form.fields) {
        Tmove_panel* element = elementNamed(item.name);
        // The names checked above and the field items are separate lists in the form, so an item
        // can still lack an element; it is passed over.
        if (!element) continue;
        element->column = item.column;
        element->row = item.row;
        element->widthCells = item.width;
        element->homeLeft = item.homeLeft;
        element->homeTop = item.homeTop;
        // Needs the column, row and width set above, as the element is placed from them.
        element->PlaceAtColumnAndRow();
        element->used = item.used;
        element->SetVisible(item.used);
        if (item.used) element->BringToFront();
    }
    return true;
}

void TDatabasePrint::ApplyLoadedTexts(const PrintForm& form) {
    // Deletes through DeleteElement rather than by clearing the list, so that an open text editor
    // closes and EditedText does not outlive its cell.
    for (TElementNode* node = TextElements.Head(); node;) node = DeleteElement(TextElements, node);
    for (const TTextItem& item : form.texts) {
        auto* element = new TText_panel(this);
        TextElements.Append(element);
        element->SetElementCaption(item.text);
        element->widthCells = static_cast<std::int16_t>(item.text.size());
        // One pixel less than the cells in width and height: with a CellWidth of 8, five
        // characters give 39 pixels.
        element->SetWidth(element->widthCells * CellWidth - 1);
        element->SetHeight(CellHeight - 1);
        element->column = item.column;
        element->row = item.row;
        element->homeLeft = item.homeLeft;
        element->homeTop = item.homeTop;
        element->PlaceAtColumnAndRow();
        element->SetElementHint(TextHint);
        element->TextLook();
        element->Show();
        element->BringToFront();
        // Both flags are restored as saved. With equal values Test_tfe_panels sees no change, and
        // so a loaded text neither calls for a new spare nor gets deleted.
        element->placed = item.placed;
        element->wasPlaced = item.wasPlaced;
    }
}

void TDatabasePrint::Button5Click(QObject*) {
    ReadSlotList(PrintTableName);
    SlotLoadMode = true;
    SlotChosen = false;
    ShowDialogOnce<Tspausw>(this);
    if (!SlotChosen) {
        PaintGrid();
        return;
    }
    FormDescription = SlotNames[static_cast<std::size_t>(SlotIndex)];
    const PrintFormRead read = ReadPrintForm(ChosenPrintFormFile());
    // A damaged file stops the load with the error box once the parts read whole are applied.
    auto requireRead = [&read](PrintFormPart part) {
        if (read.reached < part) throw InOutError(read.error.value_or(QString()).toStdString());
    };
    requireRead(PrintFormPart::TableName);
    // A form made for another table is turned away before any marker or element changes.
    if (read.form.tableName != Table1.TableName()) {
        ShowMessage(CannotOpenMessage);
        PaintGrid();
        return;
    }
    requireRead(PrintFormPart::Layout);
    ApplyLoadedLayout(read.form);
    requireRead(PrintFormPart::Fields);
    // An unknown field name does not stop the load: the fields stay as they were, the layout and
    // texts are still taken over, and the message comes at the end.
    const bool namesKnown = ApplyLoadedFields(read.form);
    requireRead(PrintFormPart::Texts);
    ApplyLoadedTexts(read.form);
    if (!namesKnown) ShowMessage(CannotOpenMessage);
    PaintGrid();
}
