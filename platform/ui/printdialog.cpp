#include "platform/ui/printdialog.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/printer.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

bool PrintDialog::Execute() {
    QPrinter& settings = Printer().Settings();
    // Printing to a file proposes the folder of the printouts rather than the home folder; kept
    // as proposed, every job goes on to get a numbered file of its own there.
    const QString proposal = QDir(PrintFileFolder()).filePath(QStringLiteral("Ausdruck.pdf"));
    const bool propose = settings.outputFileName().isEmpty();
    if (propose) settings.setOutputFileName(proposal);
    QPrintDialog dialog(&settings);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    const bool accepted = RunDialog(QStringLiteral("PrintDialog"), &dialog, [&dialog, propose] {
        if (propose) QDir().mkpath(PrintFileFolder());   // the dialog accepts only a writable folder
        return dialog.exec() == QDialog::Accepted;
    });
    if (propose && settings.outputFileName() == proposal) settings.setOutputFileName(QString());
    return accepted;
}

} // namespace platform
