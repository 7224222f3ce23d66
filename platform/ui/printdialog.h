#pragma once

namespace platform {

// The print dialog: Execute shows it (dialog name "PrintDialog", subject
// the QPrintDialog on the printer's settings) and says whether the user chose to print; the
// printer chosen there serves every later job.
class PrintDialog {
public:
    bool Execute();
};

} // namespace platform
