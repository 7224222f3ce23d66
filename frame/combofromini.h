#pragma once

#include "formats/choicelists.h"

#include <QString>

namespace platform {
class ComboBox;
}

// Appends the non-empty values of a section of ORBEL.INI in DataFolder to the combo box's
// choices, in file order; items already there stay. A missing file or section adds nothing.
void FillComboFromIni(const QString& section, platform::ComboBox& combo);
