#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// ORBEL.INI in the data folder: a profile file whose sections hold the choices of the data combo
// boxes, each under a numbered key ("1=Kunde").
inline const QString ChoiceListFileName = QStringLiteral("ORBEL.INI");

struct ChoiceSection {
    QString name;
    QStringList choices;
};

// The non-empty values of a section, in file order; a missing file or section gives none.
QStringList ReadChoiceList(const QString& dataFolder, const QString& section);
// Writes the file whole: each section as "[name]" with its choices numbered from 1, an empty line
// between sections. Raises InOutError; a failed write leaves the old file whole.
void WriteChoiceLists(const QString& dataFolder, const std::vector<ChoiceSection>& sections);
