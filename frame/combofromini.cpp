#include "frame/combofromini.h"

#include "formats/choicelists.h"
#include "frame/globals.h"
#include "platform/ui/controls.h"

void FillComboFromIni(const QString& section, platform::ComboBox& combo) {
    // In one change, so a long list is not laid out again for every choice.
    combo.Items().AddStrings(ReadChoiceList(DataFolder, section));
}
