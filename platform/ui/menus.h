#pragma once

#include "platform/ui/uitypes.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QWidget;

namespace platform {

// One menu entry: a caption with "&" for its accelerator, or "-" for a separator; a click
// handler; an optional shortcut (Ctrl+E); sub-entries make it a sub-menu. Owned by its parent
// entry (or menu); Free() removes it.
class MenuItem : public QObject {
    Q_OBJECT

public:
    explicit MenuItem(QObject* owner = nullptr);
    ~MenuItem() override;

    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QKeySequence ShortCut() const;
    void SetShortCut(const QKeySequence& shortcut);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    bool Checked() const;
    void SetChecked(bool checked);
    QString Hint;
    int Tag = 0;

    int Count() const { return static_cast<int>(items_.size()); }
    MenuItem* Items(int index) const { return items_.at(index); }
    MenuItem* Parent() const { return parent_; }
    void Add(MenuItem* item);                 // takes ownership
    void Insert(int index, MenuItem* item);   // takes ownership
    void Remove(MenuItem* item);              // gives ownership back to the caller
    void Clear();                             // frees all sub-entries
    int IndexOf(const MenuItem* item) const;
    void Free();

    NotifyEvent OnClick;
    void Click();                             // runs OnClick inside the handler guard

    QAction* Action() const { return action_; }
    QMenu* SubMenu() const { return menu_; }  // nullptr while it has no sub-entries

private:
    friend class MainMenu;
    friend class PopupMenu;
    void Attach(QWidget* container, int index);
    void Detach();
    void EnsureSubMenu();

    QString caption_;
    QAction* action_;
    QMenu* menu_ = nullptr;
    QPointer<QWidget> container_;
    MenuItem* parent_ = nullptr;
    QList<MenuItem*> items_;
};

// The menu bar of a form: its top entries show as the bar's menus, even while they are empty.
class MainMenu : public QObject {
    Q_OBJECT

public:
    MainMenu(QMenuBar* bar, QObject* owner);
    ~MainMenu() override;

    int Count() const { return static_cast<int>(items_.size()); }
    MenuItem* Items(int index) const { return items_.at(index); }
    void Add(MenuItem* item);
    void Insert(int index, MenuItem* item);
    MenuItem* Find(const QString& name) const;   // by component name, at any depth
    QMenuBar* Bar() const { return bar_; }

private:
    QMenuBar* bar_;
    QList<MenuItem*> items_;
};

// A context menu opened by code at a screen position; it does not block.
class PopupMenu : public QObject {
    Q_OBJECT

public:
    explicit PopupMenu(QWidget* owner);
    ~PopupMenu() override;

    int Count() const { return static_cast<int>(items_.size()); }
    MenuItem* Items(int index) const { return items_.at(index); }
    void Add(MenuItem* item);
    void Popup(int screenX, int screenY);
    QMenu* Menu() const { return menu_; }

private:
    QMenu* menu_;
    QList<MenuItem*> items_;
};

// A menu entry's shortcut from a key and its shift state: ShortCut('E', ssCtrl).
QKeySequence ShortCut(Word key, ShiftState shift);

// True when an enabled, shown menu entry of window has the key as its shortcut. Such a key goes
// to the menu wherever the focus is: no control takes it for itself.
bool IsMenuShortCut(const QWidget* window, const QKeyEvent* key);

} // namespace platform
