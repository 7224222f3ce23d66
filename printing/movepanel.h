#pragma once

// The designer's elements: panels on the page of character cells that snap to the cells while
// they are dragged and go back to their home when dropped partly off the page.
//   Tmove_panel      field elements, and the base of the others
//   TText_panel      text blocks           Tformula_panel  formula cells
//   Tresult_panel    intermediate results  Tline_panel     lines
//   Tkf_panel        the header and footer markers
// The designer window keeps them in element lists (TElementNode) that own them.

#include "platform/ui/controls.h"

#include <QString>
#include <cstdint>
#include <memory>

class TDatabasePrint;
class Tmove_panel;
class PlacedElement;

// The cell that holds the reference to one element; the window's "edited" references hold cells.
struct ElementCell {
    Tmove_panel* element = nullptr;
};

class Tmove_panel : public platform::Panel {
    Q_OBJECT

public:
    explicit Tmove_panel(TDatabasePrint* window);
    ~Tmove_panel() override;

    bool moving = false;
    bool resizing = false;
    bool resizeFromStart = false;
    std::int16_t homeLeft = 0;
    std::int16_t homeTop = 0;
    std::int16_t column = 0;
    std::int16_t row = 0;
    std::int16_t widthCells = 0;
    std::int16_t heightCells = 0;
    std::int16_t downX = 0;
    std::int16_t downY = 0;
    std::int16_t dragLeft = 0;
    std::int16_t dragTop = 0;
    QString tableName;   // field elements: the table whose field it shows
    QString fieldName;   // field elements: the name as the field catalogue writes it
    bool used = false;   // field elements: chosen and shown

    // Cells counted from 0; the cell becomes the element's home.
    void PlaceAtCell(int c, int r, int w, int h);
    void ShowAtHome();
    void SetHomeCell(int c, int r);
    void SetWidthCells(int n);
    // The caption stands over the whole element, bevels included, so that it stays legible in
    // the small cells of the page.
    QString Caption() const { return caption_; }
    void SetElementCaption(const QString& text);
    void SetElementHint(const QString& text);
    void TextLook();
    void PlainLook();
    // Left and top of the cell given by column and row.
    void PlaceAtColumnAndRow();
    // Some part of it lies outside the page.
    bool OffPage() const;
    bool AtHome() const { return Left() == homeLeft && Top() == homeTop; }

protected:
    void MouseDown(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
    void MouseMove(platform::ShiftState shift, int x, int y) override;
    void MouseUp(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;

    // The base behaviour: drag start, snapped drag, drop.
    void BaseMouseDown(platform::MouseButton button, platform::ShiftState shift, int x, int y);
    void BaseMouseMove(platform::ShiftState shift, int x, int y);
    void BaseMouseUp(platform::MouseButton button);
    void ColumnAndRowFromPosition();
    void PlacedMouseUp(PlacedElement& placement, platform::MouseButton button);
    void paintEvent(QPaintEvent* event) override;

    TDatabasePrint* window_;

private:
    QString caption_;
};

// The part that text, formula, result and line elements share: a spare in the palette becomes
// placed when it is dropped on the page.
class PlacedElement {
public:
    virtual ~PlacedElement() = default;
    bool placed = false;
    bool wasPlaced = false;
    ElementCell* cellRef = nullptr;
    void ClearPlacement() { placed = wasPlaced = false; }
};

class TText_panel final : public Tmove_panel, public PlacedElement {
    Q_OBJECT

public:
    using Tmove_panel::Tmove_panel;

protected:
    void MouseDown(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
    void MouseUp(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
};

class Tformula_panel final : public Tmove_panel, public PlacedElement {
    Q_OBJECT

public:
    using Tmove_panel::Tmove_panel;
    QString formula;

protected:
    void MouseDown(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
    void MouseUp(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
};

class Tresult_panel final : public Tmove_panel, public PlacedElement {
    Q_OBJECT

public:
    using Tmove_panel::Tmove_panel;
    bool leftAligned = false;
    bool shown = true;

protected:
    void MouseDown(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
    void MouseUp(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
};

class Tkf_panel final : public Tmove_panel {
    Q_OBJECT

public:
    Tkf_panel(TDatabasePrint* window, bool header) : Tmove_panel(window), isHeader(header) {}
    bool isHeader;

protected:
    void MouseMove(platform::ShiftState shift, int x, int y) override;
    void MouseUp(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
};

class Tline_panel final : public Tmove_panel, public PlacedElement {
    Q_OBJECT

public:
    using Tmove_panel::Tmove_panel;
    bool horizontal = true;

protected:
    void MouseDown(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
    void MouseMove(platform::ShiftState shift, int x, int y) override;
    void MouseUp(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;

private:
    void ResizeFromEnd(int x, int y);
    void ResizeFromStart(int x, int y);
};

// A node of an element list; it owns its cell and, through it, the element.
struct TElementNode {
    std::unique_ptr<ElementCell> cell;
    std::unique_ptr<TElementNode> next;
    TElementNode* prev = nullptr;
};

// A doubly linked list of element nodes, appended at the tail. Deleting a node unlinks it, frees
// the element, then the cell, then the node. The element is freed once control returns to the
// event loop, so an element may be deleted from inside its own mouse handling.
class ElementList {
public:
    ElementList() = default;
    ~ElementList();
    ElementList(const ElementList&) = delete;
    ElementList& operator=(const ElementList&) = delete;

    TElementNode* Head() const { return head_.get(); }
    TElementNode* Append(Tmove_panel* element);
    // Returns the node that followed the deleted one.
    TElementNode* Delete(TElementNode* node);
    void Clear();
    int Count() const;

    // The elements in list order, as T (elements of another kind are passed over).
    template <class T, class F>
    void ForEach(F&& f) const {
        for (TElementNode* node = head_.get(); node; node = node->next.get())
            if (auto* element = dynamic_cast<T*>(node->cell->element)) f(*element);
    }

private:
    std::unique_ptr<TElementNode> head_;
    TElementNode* tail_ = nullptr;
};

// ((v − 10) div s) × s + 10, truncated toward zero: a value up to one cell before the page's
// first column or row snaps onto it.
int Snap(int v, int s);
