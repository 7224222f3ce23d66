#pragma once

// Building a window's controls in its constructor, one line per control with its design values:
//
//     const FormBuilder form(this, DataSource1);
//     form.Caption(QStringLiteral("Art.-Nr"), 8, 11);
//     DBEdit1 = form.Bound<DBEdit>(QStringLiteral("DBEdit1"), QStringLiteral("ARTNR"), 88, 8, 96, 21, 0);
//     Label25 = form.Place<Label>(QStringLiteral("Label25"), 256, 6, 104, 21);
//     Button1 = form.Place<Button>(QStringLiteral("Button1"), QStringLiteral("S&peichern"), 464, 202, 78, 21, 23);
//
// The builder's parent, the form or a container in it, owns what it places. Without a tab order
// a control keeps its place after the siblings created before it.

#include "platform/ui/controls.h"

#include <QString>
#include <QtGlobal>
#include <type_traits>

class QWidget;

namespace platform {

class DataSource;

inline constexpr int NoTabOrder = -1;

class FormBuilder {
public:
    explicit FormBuilder(QWidget* parent) : parent_(parent) {}
    // source: what the Bound controls show.
    FormBuilder(QWidget* parent, DataSource& source) : parent_(parent), source_(&source) {}

    // A control of kind T with its component name at its design bounds. A label placed so keeps
    // its bounds instead of fitting its text.
    template <class T>
    T* Place(const QString& name, int left, int top, int width, int height, int tabOrder = NoTabOrder) const {
        auto* control = new T(parent_);
        control->SetName(name);
        if constexpr (std::is_base_of_v<Label, T>) control->SetAutoSize(false);
        control->SetBounds(left, top, width, height);
        if (tabOrder != NoTabOrder) control->SetTabOrder(tabOrder);
        return control;
    }

    // The same with a caption: a button, group box, panel or fixed label.
    template <class T>
    T* Place(const QString& name, const QString& caption, int left, int top, int width, int height,
             int tabOrder = NoTabOrder) const {
        T* control = Place<T>(name, left, top, width, height, tabOrder);
        control->SetCaption(caption);
        return control;
    }

    // A data-aware control showing field of the builder's data source.
    template <class T>
    T* Bound(const QString& name, const QString& field, int left, int top, int width, int height,
             int tabOrder = NoTabOrder) const {
        Q_ASSERT(source_);
        T* control = Place<T>(name, left, top, width, height, tabOrder);
        control->SetDataSource(source_);
        control->SetDataField(field);
        return control;
    }

    // A label at its design position that fits its text, unnamed or with its component name.
    Label* Caption(const QString& text, int left, int top) const;
    Label* Caption(const QString& name, const QString& text, int left, int top) const;

private:
    QWidget* parent_;
    DataSource* source_ = nullptr;
};

} // namespace platform
