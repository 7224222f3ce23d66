/*
 * Shows lines of text in a Qt list view, with one string-list model behind it and a Strings
 * adapter through which code edits them. Edits that add, remove or replace lines pass through
 * Quiet, which raises byCode_ and counts up linesVersion_. While byCode_ is up, the view's signals
 * do not run OnClick; OnCurrentLine still runs, as CurrentMoved reports a changed row whoever
 * moved it. The line version also decides whether a double click still reaches the view.
 */
#include "platform/ui/listbox.h"

#include "platform/ui/guard.h"
#include "platform/ui/linesmodel.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>

namespace platform {

namespace {

bool LessIgnoringCase(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

// Reads the height through a pointer to the list's itemHeight_, so a new value applies at the next
// measurement without replacing the delegate.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(const int* height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(*height_);
        return size;
    }

private:
    const int* height_;
};

} // namespace

class ListBox::Model : public LinesModel {};

class ListBox::ItemsImpl : public Strings {
public:
    explicit ItemsImpl(ListBox* list) : list_(list) {}
    int Count() const override { return static_cast<int>(list_->model_->lines.size()); }
    QString Get(int index) const override { return list_->model_->lines.value(index); }
    // Keeps the line at its row, also in a sorted list, so the current line cannot move and Quiet
    // is not needed.
    void Put(int index, const QString& text) override {
        if (index < 0 || index >= Count()) return;
        list_->model_->Change(index, text);
    }
    void Insert(int index, const QString& text) override {
        // An index out of range is pulled to the nearest end: -1 inserts at 0, and 9 in a list of
        // three lines appends at 3.
        Quiet([&] { list_->model_->InsertAt(std::clamp(index, 0, Count()), text); });
    }
    void Delete(int index) override {
        if (index < 0 || index >= Count()) return;
        Quiet([&] { list_->model_->RemoveAt(index); });
    }
    void Clear() override {
        Quiet([&] { list_->model_->Reset({}); });
    }
    int Add(const QString& text) override {
        int index = Count();
        if (list_->sorted_) {
            const QStringList& lines = list_->model_->lines;
            // The binary search relies on lines already being in this order. Equal texts go behind
            // the ones present: adding "apfel" to "Apfel", "Birne" gives index 1.
            index = static_cast<int>(std::upper_bound(lines.begin(), lines.end(), text, LessIgnoringCase) - lines.begin());
        }
        Quiet([&] { list_->model_->InsertAt(index, text); });
        return index;
    }
    void AddStrings(const QStringList& more) override {
        if (list_->sorted_) {
            // Sorted as a whole and put in with one reset; the stable sort keeps old lines ahead
            // of new ones that differ only in case.
            QStringList all = list_->model_->lines + more;
            std::stable_sort(all.begin(), all.end(), LessIgnoringCase);
            Quiet([&] { list_->model_->Reset(all); });
            return;
        }
        Quiet([&] { list_->model_->Append(more); });
    }
    void Assign(const QStringList& lines) override {
        QStringList all = lines;
        if (list_->sorted_) std::stable_sort(all.begin(), all.end(), LessIgnoringCase);
        Quiet([&] { list_->model_->Reset(all); });
    }
    QStringList ToStringList() const override { return list_->model_->lines; }

private:
    // Changes by code are no clicks of the user.
    template <class F>
    void Quiet(F change) {
        // The former value is restored at the end rather than false, so a change made inside
        // another change by code stays quiet until the outer one is done.
        const bool was = list_->byCode_;
        list_->byCode_ = true;
        change();
        ++list_->linesVersion_;
        list_->byCode_ = was;
        // Qt sends no currentChanged when a reset drops the current line or an insertion above
        // shifts it, say from row 3 to 4, so the row is compared here.
        list_->CurrentMoved(list_->ItemIndex());
    }
    ListBox* list_;
};

ListBox::ListBox(QWidget* parent)
    : ControlOf<QListView>(parent), model_(std::make_unique<Model>()), items_(std::make_unique<ItemsImpl>(this)) {
    SetColor(clWindow);
    setModel(model_.get());
    setUniformItemSizes(true);
    setItemDelegate(new FixedHeightDelegate(&itemHeight_, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AdoptPart(viewport());
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        const int row = current.isValid() ? current.row() : -1;
        // With the left button down, the clicked signal below runs OnClick; firing here too would
        // run it twice for one click. The state is read before CurrentMoved, whose handler may
        // take long enough for the button to come up.
        const bool byUser = !byCode_ && !(QApplication::mouseButtons() & Qt::LeftButton);
        CurrentMoved(row);
        if (byUser) Fire(OnClick, this);
    });
    connect(this, &QListView::clicked, this, [this] {
        if (!byCode_) Fire(OnClick, this);
    });
}

ListBox::~ListBox() {
    // The model is a member and is destroyed before the view's base class, so the view lets go of
    // it first.
    setModel(nullptr);
}

Strings& ListBox::Items() { return *items_; }
void ListBox::Clear() { items_->Clear(); }

int ListBox::ItemIndex() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

// An index out of range leaves no current line. With multiple selection only the current line
// moves and the selected lines stay as they are.
void ListBox::SetItemIndex(int index) {
    const bool was = byCode_;
    byCode_ = true;
    if (index < 0 || index >= model_->rowCount({})) {
        if (!multiSelect_) selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        const QModelIndex target = model_->index(index);
        selectionModel()->setCurrentIndex(target, multiSelect_ ? QItemSelectionModel::NoUpdate
                                                               : QItemSelectionModel::ClearAndSelect);
        scrollTo(target);
    }
    byCode_ = was;
}

// Reached from both the view's signal and Quiet, so the last row is remembered to report a move
// once. It is stored before the handler runs, so a handler that moves the line again compares
// against the right row.
void ListBox::CurrentMoved(int row) {
    if (row == lastCurrent_) return;
    lastCurrent_ = row;
    if (OnCurrentLine) Fire(OnCurrentLine, this, row);
}

void ListBox::SetMultiSelect(bool multiSelect) {
    multiSelect_ = multiSelect;
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool ListBox::Selected(int index) const {
    if (index < 0 || index >= model_->rowCount({})) return false;
    return selectionModel()->isSelected(model_->index(index));
}

void ListBox::SetSelected(int index, bool selected) {
    if (index < 0 || index >= model_->rowCount({})) return;
    const bool was = byCode_;
    byCode_ = true;
    const QModelIndex target = model_->index(index);
    if (!multiSelect_) {
        // In a single-selection list, selecting a line also makes it current, while deselecting
        // leaves the current line where it is.
        if (selected) selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        else selectionModel()->select(target, QItemSelectionModel::Deselect);
    } else {
        selectionModel()->select(target, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    }
    byCode_ = was;
}

int ListBox::SelCount() const { return static_cast<int>(selectionModel()->selectedRows().size()); }

void ListBox::ClearSelection() {
    const bool was = byCode_;
    byCode_ = true;
    selectionModel()->clearSelection();
    byCode_ = was;
}

int ListBox::TopIndex() const {
    // Probes just inside the viewport's corner; an empty list has no line there and gives 0.
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void ListBox::SetTopIndex(int index) {
    if (index < 0 || index >= model_->rowCount({})) return;
    scrollTo(model_->index(index), QAbstractItemView::PositionAtTop);
}

void ListBox::SetSorted(bool sorted) {
    sorted_ = sorted;
    // Sorting an existing list replaces all its lines, so the current line is lost; switching
    // sorting off keeps the present order.
    if (sorted) items_->Assign(model_->lines);
}

void ListBox::SetItemHeight(int height) {
    // At least 1, because ApplyIntegralHeight divides by it.
    itemHeight_ = std::max(1, height);
    // Uniform item sizes are measured once: make the view measure again.
    setUniformItemSizes(false);
    setUniformItemSizes(true);
    doItemsLayout();
    ApplyIntegralHeight();
}

void ListBox::SetIntegralHeight(bool integral) {
    integralHeight_ = integral;
    ApplyIntegralHeight();
}

// Cuts the height down to whole lines, but never below one. With a frame width of 1, items of 16
// and a height of 100, 98 pixels inside hold 6 lines, so the height becomes 98. The resize comes
// back through resizeEvent, where adjustingHeight_ stops a second round.
void ListBox::ApplyIntegralHeight() {
    if (!integralHeight_ || adjustingHeight_) return;
    const int frame = 2 * frameWidth();
    const int inner = height() - frame;
    const int lines = std::max(1, inner / itemHeight_);
    const int wanted = lines * itemHeight_ + frame;
    if (wanted == height()) return;
    adjustingHeight_ = true;
    resize(width(), wanted);
    adjustingHeight_ = false;
}

void ListBox::ChangeScale(int m, int d) { Control::ChangeScale(m, d); }

void ListBox::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    ApplyIntegralHeight();
}

void ListBox::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
    // Noted before the handlers run, so that mouseDoubleClickEvent can tell whether they changed
    // the lines.
    if (shift.Contains(ssDouble)) linesAtDoubleClick_ = linesVersion_;
    Control::MouseDown(button, shift, x, y);
}

// The handlers of a double click (OnMouseDown, OnDblClick) have run by now. When they put other
// lines in, the double click is spent: passed on, the view would take it for a fresh press on the
// new line under the mouse and make that line current and selected.
void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Taking the note also empties it, so that it cannot be compared at a later double click;
    // without a note the event goes to the view.
    const std::optional<quint64> before = std::exchange(linesAtDoubleClick_, std::nullopt);
    if (before && *before != linesVersion_) {
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

} // namespace platform
