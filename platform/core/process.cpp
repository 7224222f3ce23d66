/*
 * Starts programs detached from this one and opens documents with a chosen program or the
 * desktop's opener. Both go through StartProgram, which hands over to the replaceable function in
 * Starter when one is set.
 */
#include "platform/core/process.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {

// The desktop's opener for a document whose program is not installed.
const QString kDesktopOpener = QStringLiteral("xdg-open");

// Created at first use, so it is ready even for calls during static initialisation.
ProgramStarter& Starter() {
    static ProgramStarter starter;
    return starter;
}

} // namespace

QString FindProgramOnPath(const QString& name) {
    if (name.isEmpty()) return {};
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo info(name);
        return info.isFile() && info.isExecutable() ? name : QString();
    }
    return QStandardPaths::findExecutable(name);
}

bool StartProgram(const QString& program, const QStringList& arguments) {
    // A replaced starter gets the name as given, without the search on PATH.
    if (Starter()) return Starter()(program, arguments);
    const QString path = FindProgramOnPath(program);
    if (path.isEmpty()) return false;
    return QProcess::startDetached(path, arguments);
}

bool OpenDocument(const QString& program, const QString& document) {
    // The search on PATH decides here even when the starter is replaced.
    if (!program.isEmpty() && !FindProgramOnPath(program).isEmpty()) return StartProgram(program, {document});
    return StartProgram(kDesktopOpener, {document});
}

void SetProgramStarter(ProgramStarter starter) {
    Starter() = std::move(starter);
}

} // namespace platform
