#pragma once

// The file-open dialog as a component of its window: set Filter, InitialDir and FileName, run
// Execute, read FileName. It runs through the dialog service under its component name, with
// itself as the subject a test script fills in:
//
//     script.ExpectDialog("OpenDialog1", [&](QObject* subject) {
//         qobject_cast<platform::OpenDialog*>(subject)->SetFileName(path);
//         return true;
//     });

#include <QObject>
#include <QString>
#include <QStringList>

namespace platform {

// A filter as the windows write it, "BMP-Files|*.BMP|Windows-Metafiles|*.WMF", as Qt name
// filters ("BMP-Files (*.BMP *.bmp)", …): one per entry, its patterns also in lower case.
QStringList QtNameFilters(const QString& filter);

class OpenDialog : public QObject {
    Q_OBJECT

public:
    explicit OpenDialog(QObject* owner);

    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }
    QString FileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }
    QString InitialDir() const { return initialDir_; }
    void SetInitialDir(const QString& folder) { initialDir_ = folder; }
    QString Filter() const { return filter_; }
    void SetFilter(const QString& filter) { filter_ = filter; }
    int FilterIndex() const { return filterIndex_; }     // 1-based: 1 is the filter's first entry
    void SetFilterIndex(int index) { filterIndex_ = index; }
    QString Title;

    // Shows the dialog; true and FileName set to the chosen file's full path when confirmed.
    // Names match the filter in any letter case.
    bool Execute();

private:
    QString fileName_;
    QString initialDir_;
    QString filter_;
    int filterIndex_ = 1;
};

} // namespace platform
