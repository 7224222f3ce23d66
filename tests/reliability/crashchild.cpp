// Writes without end into the folder given, for the crash test to kill at random moments: posts
// numbered records through the table layer and now and then rewrites a whole file, INIT.IND and a
// print form through their writers, printing the number of each record whose post has returned.
#include "formats/printformfile.h"
#include "formats/printforms.h"
#include "formats/settingsfile.h"
#include "platform/core/files.h"
#include "platform/db/table.h"
#include "tests/reliability/crashversions.h"

#include <QByteArray>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    platform::Table table;
    table.SetDatabaseName(folder);
    table.SetTableName(QStringLiteral("KILL.DB"));
    table.Open();
    int number = table.RecordCount();
    for (;;) {
        ++number;
        table.Append();
        table.FieldByName(QStringLiteral("Nr"))->SetAsInteger(number);
        table.FieldByName(QStringLiteral("Text"))->SetAsString(QStringLiteral("Datensatz %1").arg(number));
        table.Post();
        std::printf("%d\n", number);
        std::fflush(stdout);
        if (number % 5 == 0) {
            // Each version of the file is one byte value throughout; a mixture would show a torn write.
            const char fill = static_cast<char>('A' + (number / 5) % 26);
            platform::WriteFileAtomically(folder + QStringLiteral("STATE.BIN"), QByteArray(256 * 1024, fill));
            const int version = (number / 5) % 2;
            TSettingsImage image{};
            WriteSettings(folder, crash::SettingsVersion(version), image);
            SavePrintForm(folder, QStringLiteral("ADRESSEN.DB"), 0, QStringList(PrintFormSlotCount, FreeSlotName),
                          crash::FormName(version), crash::FormVersion(version));
        }
    }
}
