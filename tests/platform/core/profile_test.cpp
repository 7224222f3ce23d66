/*
 * Tests how IniFile reads and writes profile files, with writes compared byte for byte on disk.
 * Reads ignore the case of section and key names, trim blanks and decode the bytes to text; writes
 * change one entry and must leave the other lines in their order and spelling. The OrbelIni tests
 * share the sample text kOrbel, while the others write small files of their own for a single rule.
 * Reads that follow a write through the same object must already see it.
 */
#include "platform/core/errors.h"
#include "platform/core/profile.h"

#include "tests/platform/core/printers.h"
#include "tests/support/tempfolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using platform::IniFile;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

QString Q(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The choice lists of the article window as a profile file in Windows-1252.
const std::string kOrbel = "; Auswahllisten\r\n"
                           "[ARTB1]\r\n"
                           "1=19\r\n"
                           "2=\r\n"
                           "3=7\r\n"
                           "\r\n"
                           "[artb2]\r\n"
                           "  Stk = St\xFC"
                           "ck \r\n"
                           "; nur ein Kommentar=kein Eintrag\r\n"
                           "b=\" mit Blanks \"\r\n"
                           "ohne Gleichheitszeichen\r\n"
                           "Kg=kg\r\n"
                           "[ARTB3]\r\n";

// The folder and the sample file are made afresh for each test, so a write in one test cannot
// reach another.
class OrbelIni : public ::testing::Test {
protected:
    void SetUp() override { WriteFileBytes(dir / "ORBEL.INI", kOrbel); }
    QString path() const { return Q(dir / "ORBEL.INI"); }
    TempFolder dir;
};

TEST_F(OrbelIni, ReadSectionGivesTheKeyNamesInFileOrder) {
    const IniFile ini(path());
    // Comment lines and the line without an equals sign give no key. A section without entries and
    // a missing section both give an empty list.
    const struct {
        const char* section;
        QStringList keys;
    } rows[] = {
        {"ARTB1", {"1", "2", "3"}},
        {"ARTB2", {"Stk", "b", "Kg"}}, // the section is written in lower case
        {"Artb1", {"1", "2", "3"}},
        {"ARTB3", {}},
        {"ARTB4", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.section);
        EXPECT_EQ(ini.ReadSection(row.section), row.keys);
    }
}

TEST_F(OrbelIni, ReadStringGivesTheValueOrTheDefault) {
    const IniFile ini(path());
    const struct {
        const char* name;
        const char* section;
        const char* key;
        QString value;
    } rows[] = {
        {"value", "ARTB1", "1", "19"},
        {"empty value", "ARTB1", "2", ""},
        {"key and section in other case", "artb2", "STK", "Stück"},
        {"blanks around key and value dropped", "ARTB2", "Stk", "Stück"},
        {"quotes dropped, blanks inside kept", "ARTB2", "b", " mit Blanks "},
        {"missing key", "ARTB1", "4", "vorgabe"},
        {"missing section", "ADR1", "1", "vorgabe"},
        {"a comment is no key", "ARTB2", "; nur ein Kommentar", "vorgabe"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The default comes back only when the key or its section is missing. "2=" is present with
        // an empty value, so that row expects "" and not "vorgabe".
        EXPECT_EQ(ini.ReadString(row.section, row.key, "vorgabe"), row.value);
    }
}

TEST_F(OrbelIni, TheNonEmptyValuesOfASectionAreTheChoicesInOrder) {
    const IniFile ini(path());
    QStringList choices;
    // Key 2 is listed but has an empty value, so it drops out and leaves 19 and 7.
    for (const QString& key : ini.ReadSection("ARTB1")) {
        const QString value = ini.ReadString("ARTB1", key, "");
        if (!value.isEmpty()) choices.append(value);
    }
    EXPECT_EQ(choices, QStringList({"19", "7"}));
}

TEST(IniFile, ReadSectionValuesGivesEachKeysValueAsReadingItByName) {
    TempFolder dir;
    WriteFileBytes(dir / "ORBEL.INI", "[ADR1]\r\na=Kunde\r\nb=\r\nA=doppelt\r\nc=Lieferant\r\n"
                                      "[ADR2]\r\n1=Herr\r\n[adr1]\r\nd=spaeter\r\n");
    const IniFile ini(Q(dir / "ORBEL.INI"));
    QStringList byName;
    // The keys listed are a, b, A and c. Reading A by name ignores case and finds a first, hence
    // Kunde twice. The key d is left out because it stands under a second [adr1], and only the
    // first section of a name counts.
    for (const QString& key : ini.ReadSection("ADR1")) byName << ini.ReadString("ADR1", key, "?");
    EXPECT_EQ(byName, QStringList({"Kunde", "", "Kunde", "Lieferant"})) << "a repeated key gives its first value";
    EXPECT_EQ(ini.ReadSectionValues("adr1"), byName);
    EXPECT_EQ(ini.ReadSectionValues("ADR3"), QStringList());
}

TEST(IniFile, AFileChangedInPlaceIsReadAgainEvenWithItsOldTimeAndSize) {
    TempFolder dir;
    const fs::path file = dir / "ORBEL.INI";
    // An hour back is clearly different from the time a fresh write would leave, and setting it
    // again after the change hides that change from a check of the time stamp.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    WriteFileBytes(file, "[ADR1]\r\n1=Kunde\r\n");
    fs::last_write_time(file, old);
    // Each read makes a new IniFile, so anything kept from one object to the next must still
    // notice the change.
    EXPECT_EQ(IniFile(Q(file)).ReadSectionValues("ADR1"), QStringList{"Kunde"});
    EXPECT_EQ(IniFile(Q(file)).ReadSectionValues("ADR1"), QStringList{"Kunde"});
    {
        // Overwrites seven bytes within the existing file, so its size stays the same. "[ADR1]"
        // and its line end take 8 bytes, which makes offset 8 the start of "1=Kunde". The stream
        // has to close before the old time is set, or its late flush would renew the time.
        std::fstream same(file, std::ios::in | std::ios::out | std::ios::binary);
        same.seekp(8);
        same << "1=Kundx";
    }
    fs::last_write_time(file, old);
    EXPECT_EQ(IniFile(Q(file)).ReadSectionValues("ADR1"), QStringList{"Kundx"});
    WriteFileBytes(file, "[ADR1]\r\n1=Liefer\r\n");
    EXPECT_EQ(IniFile(Q(file)).ReadSectionValues("ADR1"), QStringList{"Liefer"});
}

TEST(IniFile, AMissingFileReadsAsEmpty) {
    TempFolder dir;
    const IniFile ini(Q(dir / "ORBEL.INI"));
    EXPECT_TRUE(ini.ReadSection("ARTB1").isEmpty());
    EXPECT_EQ(ini.ReadString("ARTB1", "1", "x"), "x");
}

TEST(IniFile, TheFileIsFoundWhateverTheCaseOfItsName) {
    TempFolder dir;
    WriteFileBytes(dir / "orbel.ini", "[ARTB1]\r\n1=16\r\n");
    // Where the file system tells upper from lower case, no file has exactly this name, so the
    // lookup has to find orbel.ini by ignoring case.
    EXPECT_EQ(IniFile(Q(dir / "ORBEL.INI")).ReadString("ARTB1", "1", ""), "16");
}

TEST_F(OrbelIni, WriteStringReplacesAValueAndKeepsEveryOtherLine) {
    IniFile ini(path());
    ini.WriteString("artb1", "3", "16");
    std::string expected = kOrbel;
    expected.replace(expected.find("3=7"), 3, "3=16");
    EXPECT_EQ(ReadFileBytes(dir / "ORBEL.INI"), expected);

    // The value equals the one already read, yet the line is written anew: the indent and the
    // blanks around the equals sign go, and the key keeps the file's spelling Stk instead of the
    // stk passed in.
    ini.WriteString("ARTB2", "stk", "Stück");
    const std::string padded = "  Stk = St\xFC"
                               "ck ";
    expected.replace(expected.find(padded), padded.size(),
                     "Stk=St\xFC"
                     "ck");
    EXPECT_EQ(ReadFileBytes(dir / "ORBEL.INI"), expected);
}

TEST_F(OrbelIni, WriteStringAddsANewKeyAfterTheLastEntryOfItsSection) {
    IniFile ini(path());
    ini.WriteString("ARTB1", "4", "0");
    std::string expected = kOrbel;
    // "3=7" and its line end take 5 bytes, so the new entry lands before the blank line that
    // separates the sections, not after it.
    expected.insert(expected.find("3=7\r\n") + 5, "4=0\r\n");
    EXPECT_EQ(ReadFileBytes(dir / "ORBEL.INI"), expected);

    // ARTB3 has no entry to follow, so the key goes directly below its header, which is here the
    // end of the file.
    ini.WriteString("ARTB3", "1", "Monat");
    EXPECT_EQ(ReadFileBytes(dir / "ORBEL.INI"), expected + "1=Monat\r\n");
    EXPECT_EQ(ini.ReadSection("ARTB3"), QStringList({"1"}));
}

TEST_F(OrbelIni, WriteStringAppendsAMissingSection) {
    IniFile ini(path());
    ini.WriteString("Borland Language Drivers", "LDPath", "/opt/tradomo/");
    EXPECT_EQ(ReadFileBytes(dir / "ORBEL.INI"),
              kOrbel + "\r\n[Borland Language Drivers]\r\nLDPath=/opt/tradomo/\r\n");
    EXPECT_EQ(ini.ReadString("borland language drivers", "ldpath", ""), "/opt/tradomo/");
}

TEST(IniFile, WriteStringCreatesAMissingFile) {
    TempFolder dir;
    IniFile ini(Q(dir / "win.ini"));
    ini.WriteString("Borland Language Drivers", "LDPath", "/opt/tradomo/");
    // In a new file the section starts at the first byte; the blank line put before an appended
    // section is left out.
    EXPECT_EQ(ReadFileBytes(dir / "win.ini"), "[Borland Language Drivers]\r\nLDPath=/opt/tradomo/\r\n");
}

TEST(IniFile, WriteStringRewritesAUtf8FileInCp1252WithCrLf) {
    TempFolder dir;
    // The text is valid UTF-8 with bare line feeds. Writing one key converts the old lines too: C3
    // BC becomes FC, and each line feed becomes CR LF.
    WriteFileBytes(dir / "ORBEL.INI", "[ARTB2]\n1=St\xC3\xBC"
                                      "ck\n");
    IniFile ini(Q(dir / "ORBEL.INI"));
    ini.WriteString("ARTB2", "2", "m\xC2\xB2");
    EXPECT_EQ(ReadFileBytes(dir / "ORBEL.INI"), "[ARTB2]\r\n1=St\xFC"
                                                "ck\r\n2=m\xB2\r\n");
}

TEST(IniFile, WriteStringKeepsLinesLongerThanATextLine) {
    TempFolder dir;
    // The line has 405 characters and must come back neither cut nor split when another key is
    // written.
    const std::string longLine = "lang=" + std::string(400, 'x');
    WriteFileBytes(dir / "WIN.INI", "[A]\r\n" + longLine + "\r\n");
    IniFile(Q(dir / "WIN.INI")).WriteString("A", "k", "v");
    EXPECT_EQ(ReadFileBytes(dir / "WIN.INI"), "[A]\r\n" + longLine + "\r\nk=v\r\n");
}

TEST(IniFile, WriteStringIntoAMissingFolderRaisesAnInOutError) {
    TempFolder dir;
    // The folder fehlt does not exist. A missing file is created on writing, a missing folder is
    // not.
    IniFile ini(Q(dir / "fehlt" / "win.ini"));
    EXPECT_THROW(ini.WriteString("A", "k", "v"), platform::InOutError);
}

} // namespace
