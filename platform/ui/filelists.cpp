/*
 * Fills three linked lists for choosing a file: mounted drives, a folder tree and the files of one
 * folder. A choice travels downwards: DriveComboBox sets the folder of its DirectoryListBox, which
 * passes it on to its FileListBox. A change of folder travels back up through DirectoryChanged, so
 * the drive box shows the drive that holds it. following_ marks the times when the drive box
 * changes its own selection, so that this is not taken for a choice. Paths are cleaned on entry,
 * which lets them be compared as plain strings.
 */
#include "platform/ui/filelists.h"

#include "platform/ui/guard.h"

#include <QDir>
#include <QAbstractItemView>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace platform {

namespace {

// Each line of the directory list carries its full path and its depth, since its text is just the
// folder's own name.
constexpr int PathRole = Qt::UserRole;
constexpr int LevelRole = Qt::UserRole + 1;

// Full path, cleaned, without a trailing "/" (the root stays "/").
QString CleanFolder(const QString& folder) {
    // An empty folder means the current directory, and a relative one is resolved against it.
    // "/usr/lib/../share/" becomes "/usr/share"; whether it exists is not checked here.
    return QDir::cleanPath(QDir(folder.isEmpty() ? QDir::currentPath() : folder).absolutePath());
}

// Climbs one level at a time by appending "/.." and cleaning. If "/data/old/x" and "/data/old" are
// gone but "/data" exists, the result is "/data". The test for "/" ends the loop at the root,
// whose parent is itself.
QString NearestExistingFolder(const QString& folder) {
    QString path = CleanFolder(folder);
    while (!QFileInfo(path).isDir() && path != QLatin1String("/")) path = CleanFolder(path + QLatin1String("/.."));
    return path;
}

// The root already ends in a slash: "/" and "usr" give "/usr", not "//usr".
QString Join(const QString& folder, const QString& name) {
    return folder == QLatin1String("/") ? folder + name : folder + QLatin1Char('/') + name;
}

// Whether folder is the mount point itself or lies below it.
bool Holds(const QString& mountPoint, const QString& folder) {
    if (mountPoint == QLatin1String("/")) return true;
    // The added slash keeps "/mnt/disk" from holding "/mnt/disk2", which a bare prefix test would
    // accept.
    return folder == mountPoint || folder.startsWith(mountPoint + QLatin1Char('/'));
}

// Indents each line of the directory list by its level in the tree.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem shifted = option;
        // Only the left edge moves, on a copy of the option, so the line still ends at the right
        // edge of the view.
        shifted.rect.adjust(Indent(option, index), 0, 0, 0);
        QStyledItemDelegate::paint(painter, shifted, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The width grows by the same indent that paint() uses; otherwise a deep line would be
        // measured too narrow.
        return {size.width() + Indent(option, index), size.height()};
    }

private:
    // Half the font height per level, but at least 4 pixels. With a font height of 16, level 2 is
    // indented by 2 * 8 = 16 pixels.
    static int Indent(const QStyleOptionViewItem& option, const QModelIndex& index) {
        return index.data(LevelRole).toInt() * std::max(4, option.fontMetrics.height() / 2);
    }
};

} // namespace

QStringList MountedDrives() {
    QStringList others;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        const QString path = CleanFolder(volume.rootPath());
        if (!QFileInfo(path).isDir()) continue;   // a single file bound into the tree
        // Skips a mount point reported twice, and the root, which is put in front below.
        if (path != QLatin1String("/") && !others.contains(path)) others.append(path);
    }
    std::sort(others.begin(), others.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // The root is always there to choose, also where it is not reported as mounted.
    QStringList drives{QStringLiteral("/")};
    drives.append(others);
    return drives;
}

FileListBox::FileListBox(QWidget* parent) : ControlOf<QListWidget>(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    SetColor(clWindow);
}

void FileListBox::SetDirectory(const QString& folder) {
    // The empty string must not reach CleanFolder, which would turn it into the current directory.
    // Here it means no folder, and Update leaves the list empty.
    directory_ = folder.isEmpty() ? QString() : CleanFolder(folder);
    Update();
}

void FileListBox::SetMask(const QString& mask) {
    mask_ = mask;
    Update();
}

// Reads the folder anew and drops the selection. The mask is a list separated by semicolons:
// "*.txt; *.dat;" gives the patterns "*.txt" and "*.dat".
void FileListBox::Update() {
    clear();
    if (directory_.isEmpty()) return;
    QStringList patterns;
    for (const QString& part : mask_.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        // A part of blanks alone survives SkipEmptyParts and is caught here after trimming.
        if (pattern.isEmpty()) continue;
        // "*.*" meant every file, also one without an extension.
        patterns.append(pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    // A mask that is empty or holds nothing but separators shows all files.
    if (patterns.isEmpty()) patterns.append(QStringLiteral("*"));
    // Name filters of QDir ignore letter case unless told otherwise.
    const QStringList names =
        QDir(directory_).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
    addItems(names);
}

QStringList FileListBox::Items() const {
    QStringList names;
    for (int i = 0; i < count(); ++i) names.append(item(i)->text());
    return names;
}

int FileListBox::ItemIndex() const { return currentRow(); }
void FileListBox::SetItemIndex(int index) { setCurrentRow(index); }

QString FileListBox::FileName() const {
    const int row = currentRow();
    if (row < 0 || directory_.isEmpty()) return QString();
    return Join(directory_, item(row)->text());
}

DirectoryListBox::DirectoryListBox(QWidget* parent) : ControlOf<QListWidget>(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A view does not take ownership of its delegate; the parent passed here deletes it.
    setItemDelegate(new IndentDelegate(this));
    SetColor(clWindow);
}

void DirectoryListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    const QListWidgetItem* line = itemAt(event->position().toPoint());
    // The path is copied out now because a refill deletes the item. A double click below the last
    // line finds no item, and the empty path then opens nothing.
    const QString path = line ? line->data(PathRole).toString() : QString();
    // Opening refills the list: let Qt finish with the line first.
    QListWidget::mouseDoubleClickEvent(event);
    if (!path.isEmpty()) RunGuarded([&] { SetDirectory(path); });
}

// The list is refilled even for the same folder, which picks up changes on disk, but listeners
// hear only of a real change. They are told last, when this list and the file list already show
// the new folder.
void DirectoryListBox::SetDirectory(const QString& folder) {
    const QString target = NearestExistingFolder(folder);
    const bool changed = target != directory_;
    directory_ = target;
    Fill();
    if (fileList_) fileList_->SetDirectory(directory_);
    if (!changed) return;
    Q_EMIT DirectoryChanged(directory_);
    Fire(OnChange, static_cast<QObject*>(this));
}

void DirectoryListBox::SetFileList(FileListBox* list) {
    fileList_ = list;
    // A list attached later catches up at once with the folder already open.
    if (fileList_ && !directory_.isEmpty()) fileList_->SetDirectory(directory_);
}

// Shows the root, each folder on the way to the open one, then its subfolders. For "/usr/share"
// the levels are "/" 0, "usr" 1, "share" 2, and the subfolders 3.
void DirectoryListBox::Fill() {
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [this](const QIcon& icon, const QString& text, const QString& path, int level) {
        // The item adds itself to the list given as its parent, which then owns it; clear()
        // deletes it.
        auto* line = new QListWidgetItem(icon, text, this);
        line->setData(PathRole, path);
        line->setData(LevelRole, level);
    };

    QString path = QStringLiteral("/");
    add(open, path, path, 0);
    const QStringList parts = directory_.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        path = Join(path, parts[i]);
        add(open, parts[i], path, i + 1);
    }
    // Taken before the subfolders are added, while the last line is still the open folder; that
    // line is selected at the end.
    const int current = count() - 1;
    const QStringList subfolders =
        QDir(directory_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders) add(closed, name, Join(directory_, name), parts.size() + 1);
    setCurrentRow(current);
}

QStringList DirectoryListBox::Items() const {
    QStringList names;
    for (int i = 0; i < count(); ++i) names.append(item(i)->text());
    return names;
}

int DirectoryListBox::ItemIndex() const { return currentRow(); }
void DirectoryListBox::SetItemIndex(int index) { setCurrentRow(index); }

QString DirectoryListBox::ItemPath(int index) const {
    // item() returns null for an index out of range, which gives an empty path.
    const QListWidgetItem* line = item(index);
    return line ? line->data(PathRole).toString() : QString();
}

void DirectoryListBox::OpenCurrent() {
    const int row = currentRow();
    // Without the row test an empty path would open the current directory. On the line of the
    // folder already open this just reads it again.
    if (row >= 0) SetDirectory(ItemPath(row));
}

bool DirectoryListBox::KeyDownDefault(Word& key, ShiftState shift) {
    // Enter together with a modifier key is not handled here.
    if (key == VK_RETURN && shift.Empty()) {
        OpenCurrent();
        return true;
    }
    return false;
}

DriveComboBox::DriveComboBox(QWidget* parent) : ControlOf<QComboBox>(parent) {
    setEditable(false);
    SetColor(clWindow);
    // activated comes from the user's choice, not from setCurrentIndex, which is why SetDrive
    // calls Chosen itself.
    connect(this, &QComboBox::activated, this, [this](int index) { Chosen(index); });
    SetDrives(MountedDrives());
}

// drives_ and the box's entries must stay parallel, because an entry's index is used to look up
// its path.
void DriveComboBox::SetDrives(const QStringList& mountPoints) {
    drives_.clear();
    for (const QString& point : mountPoints) drives_.append(CleanFolder(point));
    // clear() and the first addItem() change the current index; the flag keeps Chosen from acting
    // meanwhile.
    following_ = true;
    clear();
    for (const QString& point : drives_) {
        const QStorageInfo volume(point);
        // For a folder that is no mount point QStorageInfo describes the volume around it. Its
        // name is shown only if the volume's root is this very entry.
        const bool own = volume.isValid() && CleanFolder(volume.rootPath()) == point;
        const QString label = own ? volume.name() : QString();
        addItem(label.isEmpty() ? point : point + QStringLiteral(" [") + label + QLatin1Char(']'));
    }
    following_ = false;
    if (dirList_) Follow(dirList_->Directory());
}

// The popup may be wider than the box: it fits the longest entry plus about four characters.
void DriveComboBox::showPopup() {
    const QFontMetrics metrics(view()->font());
    int widest = 0;
    for (int i = 0; i < count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    view()->setMinimumWidth(widest + 4 * metrics.averageCharWidth());
    QComboBox::showPopup();
}

QString DriveComboBox::Drive() const {
    const int index = currentIndex();
    return index >= 0 && index < drives_.size() ? drives_[index] : QString();
}

void DriveComboBox::SetDrive(const QString& mountPoint) {
    const int index = static_cast<int>(drives_.indexOf(CleanFolder(mountPoint)));
    // A path that is not itself an entry is ignored, even if it lies on a listed drive.
    if (index < 0) return;
    setCurrentIndex(index);
    Chosen(index);
}

void DriveComboBox::SetDirList(DirectoryListBox* list) {
    // The null arguments drop every connection from the old list to this box, so it no longer
    // follows that list.
    if (dirList_) disconnect(dirList_, nullptr, this, nullptr);
    dirList_ = list;
    if (!dirList_) return;
    connect(dirList_, &DirectoryListBox::DirectoryChanged, this, [this](const QString& dir) { Follow(dir); });
    if (!dirList_->Directory().isEmpty()) Follow(dirList_->Directory());
}

void DriveComboBox::Chosen(int index) {
    if (following_ || index < 0 || index >= drives_.size()) return;
    // OnChange fires before the directory list moves, so its handler still finds the old folder
    // there.
    Fire(OnChange, static_cast<QObject*>(this));
    if (dirList_) dirList_->SetDirectory(drives_[index]);
}

// The longest mount point holding the folder wins: with "/" and "/home" listed, "/home/docs"
// selects "/home". If none holds it, the selection stays.
void DriveComboBox::Follow(const QString& directory) {
    int best = -1;
    for (int i = 0; i < drives_.size(); ++i)
        if (Holds(drives_[i], directory) && (best < 0 || drives_[i].size() > drives_[best].size())) best = i;
    if (best < 0 || best == currentIndex()) return;
    following_ = true;
    setCurrentIndex(best);
    following_ = false;
}

} // namespace platform
