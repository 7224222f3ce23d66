#pragma once

// The two versions of INIT.IND and of a print form that the writing child alternates between; after
// a kill each file must be one of them whole.

#include "formats/printformfile.h"
#include "formats/settingsfile.h"

#include <QString>

namespace crash {

inline TSettingsRecord SettingsVersion(int version) {
    TSettingsRecord record;
    record.userName = version ? QStringLiteral("Bert") : QStringLiteral("Anna");
    record.statusText = version ? QStringLiteral("Mehrplatz") : QStringLiteral("Einzelplatz");
    record.programName = QStringLiteral("Tradomo");
    record.password1 = version ? QStringLiteral("zwei") : QStringLiteral("eins");
    record.printStyle = static_cast<std::int16_t>(version);
    return record;
}

inline QString FormName(int version) { return version ? QStringLiteral("Liste B") : QStringLiteral("Liste A"); }

inline PrintForm FormVersion(int version) {
    PrintForm form;
    form.tableName = QStringLiteral("ADRESSEN.DB");
    form.letterheadMode = static_cast<std::int16_t>(version);
    form.letterheadHeight = 10;
    form.headerRow = 2;
    form.footerRow = static_cast<std::int16_t>(10 + version);
    form.names = {QStringLiteral("Name1"), QStringLiteral("Ort")};
    form.fields = {{QStringLiteral("Name1"), 1, 3, 40, 10, 190, true}, {QStringLiteral("Ort"), 42, 3, 30, 10, 210, true}};
    form.texts = {{version ? QStringLiteral("Kunden") : QStringLiteral("Adressen"), 1, 1, 10, 166, true, true}};
    return form;
}

} // namespace crash
