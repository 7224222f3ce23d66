#pragma once

#include <QString>

namespace platform {
class ComboBox;
}

// The choice lists of the data combo boxes live in this file in the data folder.
inline const QString ChoiceListFileName = QStringLiteral("ORBEL.INI");

// Appends the non-empty values of a section of ORBEL.INI in DataFolder to the combo box's
// choices, in file order; items already there stay. A missing file or section adds nothing.
void FillComboFromIni(const QString& section, platform::ComboBox& combo);
