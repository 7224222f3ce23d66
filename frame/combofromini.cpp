/*
 * Copies the values ReadChoiceList finds under DataFolder one by one into a combo box.
 */
#include "frame/combofromini.h"

#include "formats/choicelists.h"
#include "frame/globals.h"
#include "platform/ui/controls.h"

void FillComboFromIni(const QString& section, platform::ComboBox& combo) {
    for (const QString& value : ReadChoiceList(DataFolder, section)) combo.Items().Add(value);
}
