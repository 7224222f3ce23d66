/*
 * Reads and writes the choices of the combo boxes in one profile file: reading takes one section's
 * values, writing replaces the file with the sections given, so a section left out is lost.
 */
#include "formats/choicelists.h"

#include "platform/core/files.h"
#include "platform/core/profile.h"

QStringList ReadChoiceList(const QString& dataFolder, const QString& section) {
    const platform::IniFile ini(platform::ResolveFile(dataFolder, ChoiceListFileName));
    QStringList values;
    for (const QString& key : ini.ReadSection(section)) {
        // The key numbers are dropped: 1=Kunde and an empty 2= give the one value Kunde.
        const QString value = ini.ReadString(section, key, QString());
        if (!value.isEmpty()) values.append(value);
    }
    return values;
}

void WriteChoiceLists(const QString& dataFolder, const std::vector<ChoiceSection>& sections) {
    QStringList lines;
    for (const ChoiceSection& section : sections) {
        if (!lines.isEmpty()) lines.append(QString());
        lines.append(u'[' + section.name + u']');
        for (qsizetype i = 0; i < section.choices.size(); ++i)
            lines.append(QString::number(i + 1) + u'=' + section.choices[i]);
    }
    platform::WriteTextFile(platform::ResolveFile(dataFolder, ChoiceListFileName), lines);
}
