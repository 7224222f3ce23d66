#pragma once

#include "setup/form1.h"
#include "setup/form2.h"

#include <memory>

inline const QString InstallerTitle = QStringLiteral("Tradomo Installation 1.0");

// The prompt window goes first, before the splash window that owns it.
struct Installer {
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
};

// The program block before the message loop: the title, the splash window (the main form), then
// the prompt window, which reads DISK.INI from the current folder.
Installer CreateInstaller();
