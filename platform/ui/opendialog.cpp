/*
 * Execute fills a new QFileDialog from the stored filter, folder and name, and hands the showing
 * of it to RunDialog as a function. The chosen path and filter number are stored after a confirmed
 * choice, so cancelling the dialog leaves both as they were.
 */
#include "platform/ui/opendialog.h"

#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace platform {

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            patterns << pattern;
            if (pattern.toLower() != pattern) patterns << pattern.toLower();
        }
        result << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return result;
}

OpenDialog::OpenDialog(QObject* owner) : QObject(owner) {}

bool OpenDialog::Execute() {
    const bool confirmed = RunDialog(Name(), this, [this] {
        QFileDialog dialog(QApplication::activeWindow(), Title);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFilter((dialog.filter() | QDir::AllDirs) & ~QDir::CaseSensitive);
        const QStringList filters = QtNameFilters(filter_);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            // filterIndex_ counts from 1 and the list from 0; an index outside the list selects
            // the first entry.
            dialog.selectNameFilter(filters.value(filterIndex_ - 1, filters.first()));
        }
        if (!initialDir_.isEmpty()) dialog.setDirectory(initialDir_);
        if (!fileName_.isEmpty()) dialog.selectFile(fileName_);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
        fileName_ = QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
        filterIndex_ = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
        return true;
    });
    return confirmed;
}

} // namespace platform
