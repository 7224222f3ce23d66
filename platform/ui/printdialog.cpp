#include "platform/ui/printdialog.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/printer.h"

#include <QPrintDialog>

namespace platform {

bool PrintDialog::Execute() {
    QPrintDialog dialog(&Printer().Settings());
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    return RunDialog(QStringLiteral("PrintDialog"), &dialog, [&dialog] { return dialog.exec() == QDialog::Accepted; });
}

} // namespace platform
