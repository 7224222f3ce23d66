#pragma once

#include "frame/globals.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace installation {

// A section of ORBEL.INI with its choices, in the order the choice lists show them.
struct ChoiceSection {
    QString name;
    QStringList choices;
};
// Every choice list of the address, article and object windows.
const std::vector<ChoiceSection>& ChoiceSections();
QStringList OrbelIniLines();

// MENUE.IND: the five groups of the main menu, empty lines between them.
QStringList MenuFileLines();

// A slot list names the ten print forms of one table; all ten are free at first.
inline const QStringList SlotListFiles{"ADRESSEN.PRF", "OBJEKT.PRF", "DRUCKEN.PRF"};
QStringList FreeSlotListLines();

// The settings of a new installation: no user name yet, so the first start asks for one.
TSettingsRecord DefaultSettings(const QString& dataFolder, const QString& pictureFolder);

} // namespace installation
