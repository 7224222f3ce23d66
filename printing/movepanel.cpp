/*
 * Gives the designer's elements their mouse behaviour and keeps them in lists. A press stores the
 * grab point, moves snap the element to the character cells, and the release settles its column
 * and row, or sends it home first if it left the page. Placed kinds then update placed and
 * wasPlaced and end with the window's check, which comes last because it may delete the element.
 * ElementList owns nodes, cells and elements; cellRef leads from an element back to its cell,
 * which the window keeps as the one being edited.
 */
#include "printing/movepanel.h"

#include "platform/ui/menus.h"
#include "printing/databaseprint.h"
#include "printing/printstate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <algorithm>

using namespace platform;

namespace {

bool NoAltNoCtrl(ShiftState shift) { return !shift.Contains(ssAlt) && !shift.Contains(ssCtrl); }

std::int16_t Short(int v) { return static_cast<std::int16_t>(v); }

// A font whose lines, ascent and descent together, are as high as a cell less one pixel, so the
// element's caption fills its cell without spilling over.
QFont ElementFont() {
    const int height = CellHeight - 1;
    int pixels = height;
    QFont font = MakeFont(QStringLiteral("Times New Roman"), pixels);
    while (pixels > 1 && QFontMetrics(font).height() > height) font = MakeFont(QStringLiteral("Times New Roman"), --pixels);
    return font;
}

// Opens an in-place editor over the element with the element's text, all of it selected.
void OpenEditor(Edit* editor, const Tmove_panel& element, const QString& text) {
    editor->SetLeft(element.Left());
    editor->SetTop(element.Top());
    editor->SetText(text);
    editor->Show();
    editor->BringToFront();
    editor->SetFocus();
    editor->SelectAll();
}

void PopupAt(PopupMenu* menu, const Tmove_panel& element) {
    const QPoint screen = element.mapToGlobal(QPoint(0, 0));
    menu->Popup(screen.x(), screen.y());
}

// What every release of a text, formula, result or line element ends with. The element may be
// deleted by the check, so only the window is used after it.
void CheckAndPaint(TDatabasePrint* window) {
    window->Test_tfe_panels();
    window->PaintGrid();
}

} // namespace

// With cells of 8, 29 gives 26, 5 gives 10 and 2 stays 2, one cell before the page, where OffPage
// notices it.
int Snap(int v, int s) { return ((v - 10) / s) * s + 10; }

Tmove_panel::Tmove_panel(TDatabasePrint* window) : Panel(window), window_(window) {}

Tmove_panel::~Tmove_panel() = default;

// The element is one pixel smaller than its cells: with cells 8 wide, c = 2 and w = 3 give column
// 3, left 26 and width 23.
void Tmove_panel::PlaceAtCell(int c, int r, int w, int h) {
    Hide();
    column = Short(c + 1);
    row = Short(r + 1);
    widthCells = Short(w);
    SetBounds(c * CellWidth + 10, r * CellHeight + 10, w * CellWidth - 1, h * CellHeight - 1);
    homeLeft = Short(Left());
    homeTop = Short(Top());
}

void Tmove_panel::ShowAtHome() {
    SetLeft(homeLeft);
    SetTop(homeTop);
    ColumnAndRowFromPosition();
    Show();
    BringToFront();
}

void Tmove_panel::SetHomeCell(int c, int r) {
    homeLeft = Short(c * CellWidth + 10);
    homeTop = Short(r * CellHeight + 10);
}

void Tmove_panel::SetWidthCells(int n) {
    widthCells = Short(n);
    SetWidth(n * CellWidth - 1);
}

// The caption is kept here and drawn by paintEvent. The font is fitted once, at the first call,
// and shared by all elements.
void Tmove_panel::SetElementCaption(const QString& text) {
    caption_ = text;
    static const QFont font = ElementFont();
    SetFont(font);
    SetAlignment(Alignment::LeftJustify);
    update();
}

void Tmove_panel::paintEvent(QPaintEvent* event) {
    Panel::paintEvent(event);
    if (caption_.isEmpty()) return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(ToQColor(FontColor()));
    painter.drawText(rect().adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
}

void Tmove_panel::SetElementHint(const QString& text) {
    Hint = text;
    setToolTip(text);
}

void Tmove_panel::TextLook() {
    SetBevelInner(BevelCut::Lowered);
    SetBevelOuter(BevelCut::Raised);
    SetBorderWidth(1);
    SetBevelWidth(1);
    SetColor(clWhite);
}

void Tmove_panel::PlainLook() {
    SetBevelInner(BevelCut::None);
    SetBevelOuter(BevelCut::None);
    SetBorderWidth(0);
    SetBevelWidth(1);
    SetColor(clWhite);
}

void Tmove_panel::PlaceAtColumnAndRow() {
    SetLeft((column - 1) * CellWidth + 10);
    SetTop((row - 1) * CellHeight + 10);
}

// A right or lower edge exactly on the page limit still counts as inside, which lets a resized
// line, as wide as its full cells, reach the last one.
bool Tmove_panel::OffPage() const {
    return Left() < 10 || Left() + Width() > GridColumns * CellWidth + 10 || Top() < 10
           || Top() + Height() > GridRows * CellHeight + 10;
}

// Reverses PlaceAtColumnAndRow for snapped positions. One cell above the page gives row 0, which
// the header marker uses for no header lines.
void Tmove_panel::ColumnAndRowFromPosition() {
    column = Short((Left() - 10) / CellWidth + 1);
    row = Short((Top() - 10) / CellHeight + 1);
}

void Tmove_panel::BaseMouseDown(MouseButton button, ShiftState shift, int x, int y) {
    if (button != MouseButton::Left || !NoAltNoCtrl(shift)) return;
    moving = true;
    downX = Short(x);
    downY = Short(y);
    dragLeft = Short(Left());
    dragTop = Short(Top());
    BringToFront();
}

void Tmove_panel::BaseMouseMove(ShiftState shift, int x, int y) {
    if (!moving || !NoAltNoCtrl(shift)) return;
    // x is relative to the element, so what snapping held back shows up again in the next move:
    // with cells of 8, left 26 and a grab at 3, x = 9 asks for 32 and stays at 26, while x = 11
    // asks for 34 and moves there.
    dragLeft = Short(Left() + x - downX);
    dragTop = Short(Top() + y - downY);
    SetLeft(Snap(dragLeft, CellWidth));
    SetTop(Snap(dragTop, CellHeight));
}

void Tmove_panel::BaseMouseUp(MouseButton button) {
    if (button != MouseButton::Left) return;
    moving = false;
    // Going home comes before the cell numbers are taken, so they describe where the element
    // really lies.
    if (OffPage()) {
        SetLeft(homeLeft);
        SetTop(homeTop);
    }
    ColumnAndRowFromPosition();
}

void Tmove_panel::MouseDown(MouseButton button, ShiftState shift, int x, int y) { BaseMouseDown(button, shift, x, y); }
void Tmove_panel::MouseMove(ShiftState shift, int x, int y) { BaseMouseMove(shift, x, y); }

void Tmove_panel::MouseUp(MouseButton button, ShiftState, int, int) {
    BaseMouseUp(button);
    window_->PaintGrid();
}

// Text, formula and result elements: a left release records whether the element now lies away
// from its home, and the window's check makes a spare or deletes it.
void Tmove_panel::PlacedMouseUp(PlacedElement& placement, MouseButton button) {
    BaseMouseUp(button);
    if (button == MouseButton::Left) {
        // The old state has to be saved first: the pair tells a first drop on the page (false,
        // true) from a return home (true, false). Other buttons leave both as they were.
        placement.wasPlaced = placement.placed;
        placement.placed = !AtHome();
    }
    CheckAndPaint(window_);
}

void TText_panel::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
    BaseMouseDown(button, shift, x, y);
    if (button != MouseButton::Right || !placed) return;
    window_->EditedText = cellRef;
    OpenEditor(window_->Edit1, *this, Caption());
}

void TText_panel::MouseUp(MouseButton button, ShiftState, int, int) { PlacedMouseUp(*this, button); }

void Tformula_panel::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
    BaseMouseDown(button, shift, x, y);
    if (button != MouseButton::Right || !placed) return;
    window_->EditedFormula = cellRef;
    OpenEditor(window_->Edit2, *this, formula);
}

void Tformula_panel::MouseUp(MouseButton button, ShiftState, int, int) { PlacedMouseUp(*this, button); }

void Tresult_panel::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
    BaseMouseDown(button, shift, x, y);
    if (button != MouseButton::Right || !placed) return;
    window_->EditedResult = cellRef;
    window_->linksbuendig->SetChecked(leftAligned);
    window_->rechtsbuendig->SetChecked(!leftAligned);
    window_->sichtbar->SetChecked(shown);
    window_->unsichtbar->SetChecked(!shown);
    PopupAt(window_->PopupMenu1, *this);
}

void Tresult_panel::MouseUp(MouseButton button, ShiftState, int, int) { PlacedMouseUp(*this, button); }

void Tkf_panel::MouseMove(ShiftState, int, int y) {
    if (!moving) return;
    dragTop = Short(Top() + y - downY);
    SetTop(Snap(dragTop, CellHeight));
}

void Tkf_panel::MouseUp(MouseButton button, ShiftState, int, int) {
    if (button == MouseButton::Left) {
        moving = false;
        // The markers may meet but not cross. With 60 rows and 4 footer lines the header marker
        // can go from row 0 to row 56; the footer marker goes from row HeaderLines to row 60,
        // which means no footer lines.
        const bool valid = isHeader ? 10 - CellHeight <= Top() && Top() <= (GridRows - FooterLines - 1) * CellHeight + 10
                                    : (HeaderLines - 1) * CellHeight + 10 <= Top()
                                          && Top() <= (GridRows - 1) * CellHeight + 10;
        if (!valid) {
            SetLeft(homeLeft);
            SetTop(homeTop);
        }
        ColumnAndRowFromPosition();
        if (isHeader) HeaderLines = row;
        else FooterLines = Short(GridRows - row);
    }
    window_->PaintGrid();
}

void Tline_panel::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
    BaseMouseDown(button, shift, x, y);
    // BaseMouseDown refuses Alt and Ctrl, so one press starts either a move or a resize. Ctrl
    // takes the start edge, even with Alt held too.
    const bool alt = shift.Contains(ssAlt);
    const bool ctrl = shift.Contains(ssCtrl);
    if ((button == MouseButton::Left && alt) || ctrl) {
        resizing = true;
        resizeFromStart = ctrl;
        downX = Short(x);
        downY = Short(y);
        dragLeft = Short(Left());
        dragTop = Short(Top());
        BringToFront();
    }
    if (button != MouseButton::Right || !placed) return;
    window_->EditedLine = cellRef;
    window_->HorinzontaleLinie1->SetChecked(horizontal);
    window_->vertikaleLinie1->SetChecked(!horizontal);
    PopupAt(window_->PopupMenu2, *this);
}

void Tline_panel::MouseMove(ShiftState, int x, int y) {
    if (moving) {
        // The drag of a line does not look at Alt and Ctrl.
        BaseMouseMove(ShiftState(), x, y);
    } else if (resizing) {
        if (resizeFromStart) ResizeFromStart(x, y);
        else ResizeFromEnd(x, y);
    }
}

void Tline_panel::ResizeFromEnd(int x, int y) {
    if (horizontal) {
        // Counted from the element's own left edge: with cells of 8, x = 30 gives 20 / 8 + 1 = 3
        // cells. At least one cell remains.
        const int w = std::max(0, (x - 10) / CellWidth) + 1;
        if (w != widthCells) {
            widthCells = Short(w);
            SetWidth(w * CellWidth);
        }
    } else {
        const int h = std::max(0, (y - 10) / CellHeight) + 1;
        if (h != heightCells) {
            heightCells = Short(h);
            SetHeight(h * CellHeight);
        }
    }
}

// The end edge stays; the start edge goes to the cell under the mouse, at least one cell before
// the end.
void Tline_panel::ResizeFromStart(int x, int y) {
    if (horizontal) {
        // Taken from widthCells because the width in pixels may be one short. With cells of 8,
        // left 26 and 4 cells the end is 58; x = -10 snaps the start to 10 and gives 6 cells.
        const int end = Left() + widthCells * CellWidth;
        const int start = std::min(Snap(Left() + x, CellWidth), end - CellWidth);
        const int cells = (end - start) / CellWidth;
        if (cells != widthCells || start != Left()) {
            widthCells = Short(cells);
            SetBounds(start, Top(), cells * CellWidth, Height());
        }
    } else {
        const int end = Top() + heightCells * CellHeight;
        const int start = std::min(Snap(Top() + y, CellHeight), end - CellHeight);
        const int cells = (end - start) / CellHeight;
        if (cells != heightCells || start != Top()) {
            heightCells = Short(cells);
            SetBounds(Left(), start, Width(), cells * CellHeight);
        }
    }
}

void Tline_panel::MouseUp(MouseButton button, ShiftState shift, int, int) {
    BaseMouseUp(button);
    // PlacedMouseUp is not used here: a resize from the start moves the left or top edge, and its
    // release with Ctrl held must not count as a drop on the page.
    if (button == MouseButton::Left && NoAltNoCtrl(shift)) {
        wasPlaced = placed;
        placed = !AtHome();
    }
    moving = false;
    resizing = false;
    resizeFromStart = false;
    CheckAndPaint(window_);
}

ElementList::~ElementList() { Clear(); }

// Takes ownership of element. link is the empty pointer at the end, head_ in an empty list. Field
// elements and markers are no PlacedElement and get no cellRef.
TElementNode* ElementList::Append(Tmove_panel* element) {
    auto node = std::make_unique<TElementNode>();
    node->cell = std::make_unique<ElementCell>();
    node->cell->element = element;
    if (auto* placedElement = dynamic_cast<PlacedElement*>(element)) placedElement->cellRef = node->cell.get();
    node->prev = tail_;
    std::unique_ptr<TElementNode>& link = tail_ ? tail_->next : head_;
    link = std::move(node);
    tail_ = link.get();
    return tail_;
}

// node must belong to this list. Deleting B from A, B, C joins A and C and returns C; deleting C
// instead makes B the tail and returns null.
TElementNode* ElementList::Delete(TElementNode* node) {
    std::unique_ptr<TElementNode>& link = node->prev ? node->prev->next : head_;
    std::unique_ptr<TElementNode> owned = std::move(link);
    link = std::move(owned->next);
    if (link) link->prev = owned->prev;
    else tail_ = owned->prev;
    if (Tmove_panel* element = owned->cell->element) {
        // The cell is freed below but the element lives on until the event loop, so its reference
        // is cleared and it is hidden now.
        if (auto* placedElement = dynamic_cast<PlacedElement*>(element)) placedElement->cellRef = nullptr;
        element->Hide();
        element->deleteLater();
    }
    owned->cell.reset();
    return link.get();
}

// A node's own destruction would free its cell but not the element, so each one goes through
// Delete.
void ElementList::Clear() {
    while (head_) Delete(head_.get());
}

int ElementList::Count() const {
    int count = 0;
    for (TElementNode* node = head_.get(); node; node = node->next.get()) ++count;
    return count;
}
