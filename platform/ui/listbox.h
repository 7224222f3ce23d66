#pragma once

#include "platform/ui/control.h"
#include "platform/ui/strings.h"

#include <QListView>
#include <memory>
#include <optional>

namespace platform {

// A list of lines with a fixed item height. Filling it with Items().Assign or AddStrings is one
// change (100,000 lines without a stall). Sorted lists keep their lines in order, ignoring letter
// case, and Add returns the index a line got. With MultiSelect the user selects several lines
// (Ctrl and Shift with the mouse, Shift and Space with the keys).
class ListBox : public ControlOf<QListView> {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent);
    ~ListBox() override;

    Strings& Items();
    void Clear();

    // The current line (the caret line in a multiple-selection list); -1 when there is none.
    // Setting it selects the line in a single-selection list and only moves the caret otherwise.
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool multiSelect);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    void ClearSelection();
    int TopIndex() const;
    void SetTopIndex(int index);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);         // sorts the present lines
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    // Whole lines only: the height shrinks to a multiple of the item height.
    bool IntegralHeight() const { return integralHeight_; }
    void SetIntegralHeight(bool integral);

    // Runs whenever the current line changes, by the user or by code (index -1: none).
    std::function<void(QObject* sender, int index)> OnCurrentLine;

    // OnClick runs when the user selects a line with the mouse or the keys. A double click whose
    // handlers put other lines in ends there: the new lines stay without a current line.
    // ScaleBy leaves the item height to the caller.
    void ChangeScale(int m, int d) override;

protected:
    unsigned DialogCode() const override { return dlgcWantArrows | dlgcWantChars; }
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;

private:
    class Model;
    class ItemsImpl;
    friend class ItemsImpl;
    void ApplyIntegralHeight();
    void CurrentMoved(int row);
    std::unique_ptr<Model> model_;
    std::unique_ptr<ItemsImpl> items_;
    bool multiSelect_ = false;
    bool sorted_ = false;
    int itemHeight_ = 16;
    bool integralHeight_ = false;
    bool adjustingHeight_ = false;
    bool byCode_ = false;
    int lastCurrent_ = -1;
    quint64 linesVersion_ = 0;        // counts the changes that move or drop lines
    std::optional<quint64> linesAtDoubleClick_;
};

} // namespace platform
