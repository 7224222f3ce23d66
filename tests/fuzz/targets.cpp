/*
 * Turns arbitrary bytes into calls of the program's file readers. Most targets write the input to
 * a scratch folder under a fixed name and then run the reader inside Guarded, which accepts the
 * platform's own errors and lets everything else through to stop the run. The table export instead
 * uses the input as field values for a writer. Targets() lists the entries by name for both the
 * fuzzer program and the stored cases.
 */
#include "tests/fuzz/targets.h"

#include "formats/choicelists.h"
#include "formats/menufile.h"
#include "formats/orderfile.h"
#include "formats/printformfile.h"
#include "formats/printforms.h"
#include "formats/settingsfile.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/lzcopy.h"
#include "platform/core/profile.h"
#include "platform/db/dbasetable.h"
#include "platform/ui/picture.h"
#include "setup/diskscript.h"
#include "setup/installstate.h"

#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace fuzz {
namespace {

// One folder for the whole run: the inputs become files, since the readers read files.
const QString& Scratch() {
    // Static, so the folder lasts until the process ends. The path carries a trailing slash
    // because callers append file names directly.
    static QTemporaryDir dir;
    static const QString path = dir.path() + QStringLiteral("/");
    return path;
}

// Each input replaces the previous file of the same name. A file that cannot be opened aborts the
// run, so that no reader works on an older input. The file is closed on return, which puts all
// bytes on disk before the reader opens it.
QString WriteInput(const char* name, const std::uint8_t* data, std::size_t size) {
    const QString path = Scratch() + QString::fromLatin1(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}

// Runs a reader; the platform's own refusals are what a user would see, so they count as handled.
template <class F>
int Guarded(F&& read) {
    // Only PlatformError is caught; any other exception leaves the target and is reported as a
    // failure.
    try {
        read();
    } catch (const platform::PlatformError&) {
    }
    return 0;
}

// Reads the same file twice, once as a whole and once line by line. If the first reading is
// refused, the second is skipped.
int TextFile(const std::uint8_t* data, std::size_t size) {
    const QString path = WriteInput("TEXT.TXT", data, size);
    return Guarded([&] {
        platform::ReadTextLines(path);
        platform::TextFileReader reader(path);
        while (!reader.Eof()) reader.ReadLine();
    });
}

int Profile(const std::uint8_t* data, std::size_t size) {
    const QString path = WriteInput("ORBEL.INI", data, size);
    return Guarded([&] {
        const platform::IniFile file(path);
        // The section names are fixed, so an input reaches the key loop only if it contains one of
        // them; the keys come from the input itself.
        for (const QString& section : {QStringLiteral("ADRB1"), QStringLiteral("Borland Language Drivers")})
            for (const QString& key : file.ReadSection(section)) file.ReadString(section, key, QString());
    });
}

int SzddCopy(const std::uint8_t* data, std::size_t size) {
    const QString source = WriteInput("BILD.BM_", data, size);
    return Guarded([&] { platform::LzCopy(source, Scratch() + QStringLiteral("BILD.BMP")); });
}

int SettingsFile(const std::uint8_t* data, std::size_t size) {
    // The reader is given only the folder, so the input has to carry the file name it looks for
    // there. The same holds for the menu, choice list and order targets.
    WriteInput("INIT.IND", data, size);
    return Guarded([&] {
        TSettingsRecord record;
        TSettingsImage image{};
        std::vector<int> corrupt;
        ReadSettings(Scratch(), record, image, &corrupt);
    });
}

int MenuFile(const std::uint8_t* data, std::size_t size) {
    WriteInput("MENUE.IND", data, size);
    return Guarded([&] { ReadMenuFile(Scratch()); });
}

int ChoiceLists(const std::uint8_t* data, std::size_t size) {
    WriteInput("ORBEL.INI", data, size);
    return Guarded([&] {
        for (const char* section : {"ADRB1", "ADRB2", "ARTB1", "OBJB1"}) ReadChoiceList(Scratch(), QString::fromLatin1(section));
    });
}

int OrderFile(const std::uint8_t* data, std::size_t size) {
    WriteInput("AUFTRG.IDX", data, size);
    return Guarded([&] { ReadLastOrderNumber(Scratch()); });
}

int SlotList(const std::uint8_t* data, std::size_t size) {
    WriteInput("ADRESSEN.PRF", data, size);
    return Guarded([&] { ReadSlotList(Scratch(), QStringLiteral("ADRESSEN.PRF")); });
}

int FieldCatalogue(const std::uint8_t* data, std::size_t size) {
    // The input is the .ptn file, but the reader is asked by the table's name, ADRESSEN.DB.
    WriteInput("ADRESSEN.ptn", data, size);
    return Guarded([&] { ReadFieldCatalogue(Scratch(), QStringLiteral("ADRESSEN.DB")); });
}

int PrintForms(const std::uint8_t* data, std::size_t size) {
    return Guarded([&] { ReadPrintForm(WriteInput("ADR0.drf", data, size)); });
}

// The disk description's words, line by line, as the installer takes them apart.
int DiskIni(const std::uint8_t* data, std::size_t size) {
    const QString path = WriteInput("DISK.INI", data, size);
    return Guarded([&] {
        // FindSetting receives only a name, so the lines must be in the shared DiskLines before it
        // is called.
        DiskLines = platform::ReadTextLines(path);
        FindSetting(QStringLiteral("path"));
        FindSetting(QStringLiteral("[FILES]"));
        for (const QString& line : DiskLines) {
            EntryLine = line;
            // NextToken works on the shared EntryLine and an empty token ends the line. A
            // tokenizer that stopped advancing would show up here as a hang.
            while (!NextToken().isEmpty()) {
            }
        }
    });
}

// Odd table values into an export of one field of each kind: every line is a value, given in
// turn to the character, number, date and logical field of a record.
int DBaseValues(const std::uint8_t* data, std::size_t size) {
    // Empty parts are kept, so even an empty input gives one value and thus one record.
    const QStringList values = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
                                   .split(u'\n');
    return Guarded([&] {
        using platform::DBaseType;
        platform::DBaseTableWriter writer(Scratch() + QStringLiteral("EXPORT.DBF"),
                                          {{QStringLiteral("Name1"), DBaseType::Character, 20, 0},
                                           {QStringLiteral("KtoStand"), DBaseType::Numeric, 19, 2},
                                           {QStringLiteral("Datum"), DBaseType::Date, 8, 0},
                                           {QStringLiteral("Aktiv"), DBaseType::Logical, 1, 0}},
                                          platform::DBaseIndexDef{QStringLiteral("Index_1"), 0});
        for (qsizetype i = 0; i < values.size(); ++i) {
            // Four values make a record, matching the four columns above. With five values, the
            // fifth (i = 4) starts a second record and sets only its Name1.
            if (i % 4 == 0) writer.Append();
            writer.SetAsString(static_cast<int>(i % 4), values[i]);
        }
        writer.Commit();
    });
}

// Pictures need a GUI application for their fonts and painting; the offscreen platform does.
int Picture(const std::uint8_t* data, std::size_t size, const char* name) {
    // The application keeps references to argc and argv, so they must live as long as it does. It
    // is created once, on the first picture, and never deleted.
    static int argc = 1;
    static char program[] = "fuzz";
    static char* argv[] = {program, nullptr};
    static QGuiApplication* app = [] {
        // Must be set before the application is constructed, which is when Qt chooses its platform
        // plugin.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    const QString path = WriteInput(name, data, size);
    return Guarded([&] { platform::LoadPicture(path); });
}
int Bitmap(const std::uint8_t* data, std::size_t size) { return Picture(data, size, "BILD.BMP"); }
int Metafile(const std::uint8_t* data, std::size_t size) { return Picture(data, size, "BILD.WMF"); }

} // namespace

// The list is built on the first call, so it is also ready when the test suite asks for it during
// static initialization. A target's name must match both its FUZZ_TARGET value and its folder of
// stored cases.
const std::vector<Target>& Targets() {
    static const std::vector<Target> targets{
        {"textfile", TextFile},
        {"profile", Profile},
        {"szdd", SzddCopy},
        {"settingsfile", SettingsFile},
        {"menufile", MenuFile},
        {"choicelists", ChoiceLists},
        {"orderfile", OrderFile},
        {"slotlist", SlotList},
        {"catalogue", FieldCatalogue},
        {"printform", PrintForms},
        {"diskini", DiskIni},
        {"dbase", DBaseValues},
        {"bitmap", Bitmap},
        {"metafile", Metafile},
    };
    return targets;
}

} // namespace fuzz
