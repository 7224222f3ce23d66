#pragma once

#include "formats/choicelists.h"
#include "formats/printforms.h"
#include "formats/settingsfile.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace installation {

// Every choice list of the address, article and object windows, in the order they show them.
const std::vector<ChoiceSection>& ChoiceSections();

// MENUE.IND: the five groups of the main menu, empty lines between them.
QStringList MenuFileLines();

// The settings of a new installation: no user name yet, so the first start asks for one.
TSettingsRecord DefaultSettings(const QString& dataFolder, const QString& pictureFolder);

} // namespace installation
