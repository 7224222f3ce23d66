#pragma once

#include <memory>

class QWidget;

// Creates a dialog with its owner, shows it modally and frees it; the dialogs of the print forms
// hand their results back through the print state.
template <class Dialog>
void ShowDialogOnce(QWidget* owner) {
    const auto dialog = std::make_unique<Dialog>(owner);
    dialog->ShowModal();
}
