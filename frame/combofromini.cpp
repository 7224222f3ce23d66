#include "frame/combofromini.h"

#include "frame/globals.h"
#include "platform/core/files.h"
#include "platform/core/profile.h"
#include "platform/ui/controls.h"

void FillComboFromIni(const QString& section, platform::ComboBox& combo) {
    QString folder = DataFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    const platform::IniFile ini(platform::ResolveFile(folder, ChoiceListFileName));
    QStringList values = ini.ReadSectionValues(section);
    values.removeAll(QString());
    // In one change, so a long list is not laid out again for every choice.
    combo.Items().AddStrings(values);
}
