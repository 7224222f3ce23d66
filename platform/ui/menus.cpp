/*
 * Wraps each menu entry around a QAction and, once it needs sub-entries, a QMenu. The insert
 * functions give an entry its QObject parent, put it into an items_ list and attach its action to
 * the widget at the same index, so the list and the shown order agree. A triggered action runs
 * Click and thus OnClick. IsMenuShortCut and Find search the QObject tree rather than the lists,
 * so they depend on that parenting.
 */
#include "platform/ui/menus.h"

#include "platform/ui/guard.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace platform {

MenuItem::MenuItem(QObject* owner) : QObject(owner), action_(new QAction(this)) {
    connect(action_, &QAction::triggered, this, [this] { Click(); });
}

// Sub-entries go first, while the menu holding their actions still exists. menu_ has no QObject
// parent, so it is deleted here; action_ goes as a child.
MenuItem::~MenuItem() {
    Clear();
    Detach();
    delete menu_;
}

void MenuItem::SetCaption(const QString& caption) {
    caption_ = caption;
    const bool separator = caption == QLatin1String("-");
    action_->setSeparator(separator);
    action_->setText(separator ? QString() : caption);
    if (menu_) menu_->setTitle(caption);
}

QKeySequence MenuItem::ShortCut() const { return action_->shortcut(); }

void MenuItem::SetShortCut(const QKeySequence& shortcut) {
    action_->setShortcut(shortcut);
    action_->setShortcutContext(Qt::WindowShortcut);
}

bool MenuItem::Enabled() const { return action_->isEnabled(); }
void MenuItem::SetEnabled(bool enabled) { action_->setEnabled(enabled); }
bool MenuItem::Visible() const { return action_->isVisible(); }
void MenuItem::SetVisible(bool visible) { action_->setVisible(visible); }
bool MenuItem::Checked() const { return action_->isChecked(); }

void MenuItem::SetChecked(bool checked) {
    // Qt ignores setChecked on an action that is not checkable. Even SetChecked(false) therefore
    // makes the entry one that toggles when clicked.
    action_->setCheckable(true);
    action_->setChecked(checked);
}

void MenuItem::Add(MenuItem* item) { Insert(Count(), item); }

void MenuItem::Insert(int index, MenuItem* item) {
    if (item->parent_) item->parent_->Remove(item);
    EnsureSubMenu();
    // Setting the same parent again searches the whole list of children: slow for long menus.
    if (item->parent() != this) item->setParent(this);
    item->parent_ = this;
    // Clamped only after a possible Remove above: moving A to 3 within A, B, C leaves two entries,
    // so the index becomes 2 and the order B, C, A.
    index = std::clamp(index, 0, Count());
    items_.insert(index, item);
    item->Attach(menu_, index);
}

void MenuItem::Remove(MenuItem* item) {
    if (!items_.removeOne(item)) return;
    item->Detach();
    item->parent_ = nullptr;
    item->setParent(nullptr);
}

void MenuItem::Clear() {
    // From the front: a child leaves its parent's list quickest from there, which counts in long menus.
    while (!items_.isEmpty()) delete items_.takeFirst();
}

int MenuItem::IndexOf(const MenuItem* item) const { return static_cast<int>(items_.indexOf(const_cast<MenuItem*>(item))); }

// Leaves the parent's items_ first, because the destructor detaches the action but does not touch
// that list.
void MenuItem::Free() {
    if (parent_) parent_->Remove(this);
    delete this;
}

void MenuItem::Click() { Fire(OnClick, this); }

void MenuItem::Attach(QWidget* container, int index) {
    Detach();
    container_ = container;
    QAction* before = nullptr;
    {
        // Let go of the copy before inserting, or the insertion copies the whole list once more.
        const QList<QAction*> actions = container->actions();
        // An index at or past the end leaves before null, which appends the action.
        if (index >= 0 && index < actions.size()) before = actions.at(index);
    }
    container->insertAction(before, action_);
}

void MenuItem::Detach() {
    // container_ is a QPointer, so it is null if the widget was destroyed first.
    if (container_) container_->removeAction(action_);
    container_ = nullptr;
}

void MenuItem::EnsureSubMenu() {
    if (menu_) return;
    menu_ = new QMenu();
    menu_->setTitle(caption_);
    action_->setMenu(menu_);
    if (container_) {
        // Put the action back at its place so the container shows it as a sub-menu.
        QWidget* container = container_;
        // Taken before Attach removes the action: at 1 in x, this, y, it goes back in before y.
        const int index = static_cast<int>(container->actions().indexOf(action_));
        Attach(container, index);
    }
}

MainMenu::MainMenu(QMenuBar* bar, QObject* owner) : QObject(owner), bar_(bar) {}

MainMenu::~MainMenu() {
    while (!items_.isEmpty()) delete items_.takeLast();
}

void MainMenu::Add(MenuItem* item) { Insert(Count(), item); }

void MainMenu::Insert(int index, MenuItem* item) {
    item->setParent(this);
    // Made before attaching, so even an empty top entry appears as a menu. parent_ stays null for
    // top entries.
    item->EnsureSubMenu();
    index = std::clamp(index, 0, Count());
    items_.insert(index, item);
    item->Attach(bar_, index);
}

MenuItem* MainMenu::Find(const QString& name) const {
    for (MenuItem* item : items_) {
        if (item->Name() == name) return item;
        if (auto* found = item->findChild<MenuItem*>(name)) return found;
    }
    return nullptr;
}

PopupMenu::PopupMenu(QWidget* owner) : QObject(owner), menu_(new QMenu(owner)) {}

PopupMenu::~PopupMenu() {
    while (!items_.isEmpty()) delete items_.takeLast();
}

void PopupMenu::Add(MenuItem* item) {
    item->setParent(this);
    items_.append(item);
    item->Attach(menu_, static_cast<int>(items_.size()) - 1);
}

void PopupMenu::Popup(int screenX, int screenY) { menu_->popup(QPoint(screenX, screenY)); }

QKeySequence ShortCut(Word key, ShiftState shift) {
    int code = key;
    // Maps F1 to F24 by offset: VK_F1 + 4 gives Key_F5. Letters and digits have equal codes in
    // both sets and pass through unchanged.
    if (key >= VK_F1 && key <= VK_F1 + 23) code = Qt::Key_F1 + (key - VK_F1);
    else if (key == VK_RETURN) code = Qt::Key_Return;
    else if (key == VK_ESCAPE) code = Qt::Key_Escape;
    else if (key == VK_DELETE) code = Qt::Key_Delete;
    else if (key == VK_INSERT) code = Qt::Key_Insert;
    int modifiers = 0;
    if (shift.Contains(ssCtrl)) modifiers |= Qt::CTRL;
    if (shift.Contains(ssShift)) modifiers |= Qt::SHIFT;
    if (shift.Contains(ssAlt)) modifiers |= Qt::ALT;
    return QKeySequence(code | modifiers);
}

bool IsMenuShortCut(const QWidget* window, const QKeyEvent* key) {
    // Keys without a modifier, or with Shift alone, never count, so a plain F5 yields false even
    // if an entry uses it.
    if (!window || key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::ShiftModifier) return false;
    const QKeySequence pressed(key->keyCombination());
    for (const MenuItem* item : window->findChildren<MenuItem*>()) {
        if (item->ShortCut() != pressed || !item->Enabled() || !item->Visible()) continue;
        return true;
    }
    return false;
}

} // namespace platform
