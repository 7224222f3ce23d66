#pragma once

// Data-aware controls: bound to a DataSource and a field name, they show the current record (or
// the key buffer in SetKey) and edit only while the table is in Edit, Insert or SetKey, or on
// typing when the data source's AutoEdit puts it into Edit. They hand their text to the field on
// post (DataLink::UpdateRecord) and when the focus leaves them, and follow the field's edit mask.
//
// Lifetime: controls and their data source may die in either order. A control unlinks itself
// from a living data source; a data source that dies first tells its controls, which forget it.
// A table outlives the data sources on it: declare it first.

#include "platform/db/table.h"
#include "platform/ui/controls.h"

#include <QTableView>
#include <memory>

namespace platform {

// The link between one control and one field; the controls below hold one each.
class FieldDataLink : public DataLink {
public:
    FieldDataLink(Control* control, std::function<void()> onRecordChanged, std::function<void()> onUpdateRecord);
    ~FieldDataLink() override;

    void SetDataSource(DataSource* source);
    DataSource* GetDataSource() const { return source_; }
    void SetFieldName(const QString& name);
    QString FieldName() const { return fieldName_; }
    Field* GetField() const;     // nullptr without an active table or with an unknown field
    bool Active() const;         // bound to an open table
    bool Editing() const;        // the table is in Edit, Insert or SetKey
    bool Edit();                 // DataSource::BeginEditing; true when the control may change now
    bool Modified = false;       // hand the text over on the next post even if it looks unchanged

    // What the control showed when it was last filled, to tell a change not yet handed over.
    void Filled(const QString& value, const QString& shown);
    bool Pending(const QString& shown) const;
    // The field refused the control's text (too long, no number): the text stays in the control,
    // to be corrected, while the table stays in the state it had; a refill leaves it alone.
    void Refused();
    bool KeepsRefused() const;

    void UpdateRecord() override;
    void RecordChanged() override;
    void FieldChanged(Field* field) override;   // another field's change leaves this control alone
    void DataSourceDestroyed() override;

private:
    Control* control_;
    std::function<void()> onRecordChanged_;
    std::function<void()> onUpdateRecord_;
    DataSource* source_ = nullptr;
    QString fieldName_;
    QString lastShown_;
    bool filled_ = false;
    bool refused_ = false;
    DataSetState refusedIn_ = DataSetState::Inactive;
};

// What a data-aware text control adds to its plain control (Edit, ComboBox, Memo): the binding,
// showing the field's value, handing a changed text over, and the edit that a change starts.
template <class Base>
class FieldControl : public Base {
public:
    void SetDataSource(DataSource* source) { link_.SetDataSource(source); }
    DataSource* GetDataSource() const { return link_.GetDataSource(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    QString DataField() const { return link_.FieldName(); }
    Field* GetField() const { return link_.GetField(); }
    // Modified() (from the plain control): the user changed the text since it was last filled.

protected:
    explicit FieldControl(QWidget* parent);
    bool CanChangeText() const override { return link_.Editing(); }
    // A text the field refuses keeps the focus in the control.
    void DoExit() override;
    // Deleting, pasting and cutting start the edit first.
    bool KeyDownDefault(Word& key, ShiftState shift) override;
    virtual void Fill();
    virtual void HandOver();
    bool BeginEdit();            // true when the control may change now
    QString FieldValue() const;  // empty without a field
    void TakeBack();             // Esc: the field's value again, nothing to hand over
    FieldDataLink link_;
};

extern template class FieldControl<Edit>;
extern template class FieldControl<ComboBox>;
extern template class FieldControl<Memo>;

class DBEdit : public FieldControl<Edit> {
    Q_OBJECT

public:
    explicit DBEdit(QWidget* parent);
    ~DBEdit() override;

    // The text as shown, under the field's present edit mask.
    QString Text() const;

protected:
    bool KeyDownDefault(Word& key, ShiftState shift) override;
    bool KeyPressDefault(QChar& key) override;
    void Fill() override;
    void HandOver() override;

private:
    void SyncMask();
};

class DBComboBox : public FieldControl<ComboBox> {
    Q_OBJECT

public:
    explicit DBComboBox(QWidget* parent);
    ~DBComboBox() override;

protected:
    // The arrows and page keys choose another item: they start the edit too.
    bool KeyDownDefault(Word& key, ShiftState shift) override;
    bool KeyPressDefault(QChar& key) override;
};

class DBMemo : public FieldControl<Memo> {
    Q_OBJECT

public:
    explicit DBMemo(QWidget* parent);
    ~DBMemo() override;

protected:
    bool KeyPressDefault(QChar& key) override;
};

// A label that shows a field.
class DBText : public Label {
    Q_OBJECT

public:
    explicit DBText(QWidget* parent);
    ~DBText() override;

    void SetDataSource(DataSource* source) { link_.SetDataSource(source); }
    DataSource* GetDataSource() const { return link_.GetDataSource(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    QString DataField() const { return link_.FieldName(); }

private:
    void Fill();
    FieldDataLink link_;
};

// A grid over all fields of the table as columns, one row per record in the table's order.
// Moving in it moves the table; the table's moves move its cursor. Enter, Esc and a double click
// reach OnKeyDown and OnDblClick.
class DBGrid : public ControlOf<QTableView> {
    Q_OBJECT

public:
    explicit DBGrid(QWidget* parent);
    ~DBGrid() override;

    void SetDataSource(DataSource* source);
    DataSource* GetDataSource() const;
    QFont TitleFont() const;
    void SetTitleFont(const QFont& font);
    int RowCount() const;           // the records shown
    int CurrentRow() const;         // -1 when the table is empty
    QString CellText(int row, int column) const;
    // Re-reads all rows (after changes that the grid's own cursor did not see).
    void Reload();
    // ScaleBy: the titles' own font, the row height and the column width follow the scale too.
    void ChangeScale(int m, int d) override;

protected:
    unsigned DialogCode() const override { return dlgcWantArrows | dlgcWantChars; }
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class Model;
    class Link;
    void RowChosen(int row);
    void FollowTable();
    std::unique_ptr<Model> model_;
    std::unique_ptr<Link> link_;
    bool moving_ = false;
};

} // namespace platform
