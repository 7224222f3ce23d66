/*
 * Checks the print form files and the slot lists that name them, from saving and reading to
 * damaged files and a write that fails. SampleForm and SampleFormBytes describe the same form,
 * once as a structure and once as its 40 file lines, so writing and reading are tested separately
 * against fixed bytes. The reader reports how far it got as a PrintFormPart, and a save changes
 * the form file and the slot list together or not at all.
 */
#include "formats/printformfile.h"

#include "platform/core/errors.h"
#include "tests/support/tempfolders.h"

#include <QString>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// A folder with the three free slot lists, as an installation leaves them.
class PrintFormFileTest : public ::testing::Test {
protected:
    // Saving needs the slot list of the table to exist, so each test starts with all of them
    // written and their slots free.
    void SetUp() override {
        for (const QString& slotList : SlotListFiles) WriteSlotList(Folder(), slotList, {});
    }

    QString Folder() const { return QString::fromStdString(folder.slashed()); }
    std::filesystem::path File(const char* name) const { return folder / name; }
    QStringList FreeSlots() const { return ReadSlotList(Folder(), "ADRESSEN.PRF"); }

    testsupport::TempFolder folder;
};

// Must stay in step with SampleFormBytes. The names and fields agree in number, the flags cover
// both values, and one text is empty to show that its line is kept.
PrintForm SampleForm() {
    PrintForm form;
    form.tableName = "ADRESSEN.DB";
    form.letterheadMode = 1;
    form.letterheadHeight = 12;
    form.columns = 112;
    form.headerRow = 3;
    form.headerHomeTop = 34;
    form.footerRow = 9;
    form.footerHomeTop = 118;
    form.names = {"Name1", "Straße"};
    form.fields = {{"Name1", 4, 3, 40, 10, 190, true}, {"Straße", 1, 16, 40, 235, 202, false}};
    form.texts = {{"Kunde: Müller", 1, 3, 10, 166, true, true}, {"", 1, 14, 10, 166, false, false}};
    return form;
}

// The file the sample form makes, line by line as the format lists them, in Windows-1252 with CR LF.
std::string SampleFormBytes() {
    const char* lines[] = {
        "ADRESSEN.DB", "1", "12", "112", "3", "34", "9", "118",   // table, letterhead, columns, markers
        "2", "Name1", "Stra\xdf" "e",                               // N and the name block
        "Name1", "4", "3", "40", "10", "190", "TRUE",               // field records
        "Stra\xdf" "e", "1", "16", "40", "235", "202", "FALSE",
        "2",                                                        // M and the text records
        "Kunde: M\xfcller", "1", "3", "10", "166", "TRUE", "TRUE",
        "", "1", "14", "10", "166", "FALSE", "FALSE",
    };
    std::string bytes;
    for (const char* line : lines) bytes += std::string(line) + "\r\n";
    return bytes;
}

TEST_F(PrintFormFileTest, SavedFormAndSlotListAreTheFormatByteForByte) {
    QStringList names = FreeSlots();
    // The list handed in already differs from the one on disk. The save must store this change
    // along with the new name in slot 4, the fifth line, as slots count from 0.
    names[2] = "Etiketten";
    SavePrintForm(Folder(), "ADRESSEN.DB", 4, names, "Kundenliste Süd", SampleForm());

    EXPECT_EQ(ReadFileBytes(File("ADR4.drf")), SampleFormBytes());
    EXPECT_EQ(ReadFileBytes(File("ADRESSEN.PRF")),
              "frei\r\nfrei\r\nEtiketten\r\nfrei\r\nKundenliste S\xfc" "d\r\nfrei\r\nfrei\r\nfrei\r\nfrei\r\nfrei\r\n");
}

TEST_F(PrintFormFileTest, ReadingTheWrittenFormGivesItBack) {
    WriteFileBytes(File("OBJ7.drf"), SampleFormBytes());
    const PrintFormRead read = ReadPrintForm(PrintFormFile(Folder(), "OBJEKT.DB", 7));
    ASSERT_FALSE(read.error) << read.error->toStdString();
    EXPECT_EQ(read.reached, PrintFormPart::Texts);
    // The forms are compared through the lines they would be written as.
    EXPECT_EQ(PrintFormLines(read.form), PrintFormLines(SampleForm()));
}

// A form file is named after the first three letters of the table and the slot digit. The table
// name must match exactly, so small letters are refused.
TEST_F(PrintFormFileTest, FileNamesFollowTheTableAndTheSlot) {
    EXPECT_EQ(PrintFormNamesOf("DRUCKEN.DB").slotList, "DRUCKEN.PRF");
    EXPECT_TRUE(PrintFormFile(Folder(), "DRUCKEN.DB", 0).endsWith("DRU0.drf"));
    EXPECT_TRUE(PrintFormFile(Folder(), "OBJEKT.DB", 9).endsWith("OBJ9.drf"));
    EXPECT_THROW(PrintFormNamesOf("adressen.db"), platform::InOutError);
}

TEST_F(PrintFormFileTest, MissingSlotListStopsWithAnInputOutputError) {
    std::filesystem::remove(File("OBJEKT.PRF"));
    EXPECT_THROW(SavePrintForm(Folder(), "OBJEKT.DB", 0, FreeSlots(), "x", SampleForm()), platform::InOutError);
    // The save has to notice the missing list before it leaves a form file without a slot name.
    EXPECT_FALSE(std::filesystem::exists(File("OBJ0.drf")));
}

// Where a damaged file stops, and which parts were read whole before it.
struct DamageCase {
    const char* name;
    int keepLines;             // lines of the sample kept (0: all)
    int badLine;               // 1-based line replaced by a non-number (0: none)
    PrintFormPart reached;
};

const DamageCase kDamage[] = {
    {"EmptyFile", -1, 0, PrintFormPart::Nothing},
    {"EndsAfterTheTableName", 1, 0, PrintFormPart::TableName},
    {"LetterHeightIsNoNumber", 0, 3, PrintFormPart::TableName},
    {"EndsInTheNameBlock", 10, 0, PrintFormPart::Layout},
    {"FieldColumnIsNoNumber", 0, 13, PrintFormPart::Names},
    {"EndsInTheTextRecords", 30, 0, PrintFormPart::Fields},
    {"TextCountIsNoNumber", 0, 26, PrintFormPart::Fields},
};

TEST_F(PrintFormFileTest, DamagedFormsStopWhereTheyBreakAndNameTheFile) {
    for (const DamageCase& c : kDamage) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        const std::string all = SampleFormBytes();
        // Cuts the sample at each CR LF and keeps empty lines, since the second text is one. The
        // sample ends in CR LF, so the search finds an end each time.
        for (std::size_t at = 0; at < all.size();) {
            const std::size_t end = all.find("\r\n", at);
            lines.push_back(all.substr(at, end - at));
            at = end + 2;
        }
        if (c.badLine > 0) lines[static_cast<std::size_t>(c.badLine - 1)] = "12a";
        // Here 0 keeps all lines, so a file with no lines at all needs the negative value.
        if (c.keepLines != 0) lines.resize(c.keepLines < 0 ? 0 : static_cast<std::size_t>(c.keepLines));
        std::string bytes;
        for (const std::string& line : lines) bytes += line + "\r\n";
        WriteFileBytes(File("ADR1.drf"), bytes);

        const PrintFormRead read = ReadPrintForm(PrintFormFile(Folder(), "ADRESSEN.DB", 1));
        ASSERT_TRUE(read.error);
        EXPECT_TRUE(read.error->contains("ADR1.drf")) << read.error->toStdString();
        EXPECT_EQ(read.reached, c.reached);
    }
}

TEST_F(PrintFormFileTest, IntegersMayHaveLeadingBlanksAndBooleansAreTrueOnlyWhenExactlyTrue) {
    std::string bytes = SampleFormBytes();
    bytes.replace(bytes.find("\r\n112\r\n"), 7, "\r\n  112\r\n");
    // Hits the first field record, whose flag follows the 190. In small letters the word is no
    // error but reads as false.
    bytes.replace(bytes.find("190\r\nTRUE"), 9, "190\r\ntrue");
    WriteFileBytes(File("ADR2.drf"), bytes);
    const PrintFormRead read = ReadPrintForm(PrintFormFile(Folder(), "ADRESSEN.DB", 2));
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.form.columns, 112);
    EXPECT_FALSE(read.form.fields[0].used);
}

TEST_F(PrintFormFileTest, FailedSaveLeavesTheOldFormAndSlotListByteForByte) {
    SavePrintForm(Folder(), "ADRESSEN.DB", 3, FreeSlots(), "Alt", SampleForm());
    const std::string oldForm = ReadFileBytes(File("ADR3.drf"));
    const std::string oldSlots = ReadFileBytes(File("ADRESSEN.PRF"));

    PrintForm bigger = SampleForm();
    // Fifty texts of 200 characters come to more than 10000 bytes, far above the limit of 2048 set
    // below.
    for (int i = 0; i < 50; ++i) bigger.texts.push_back({QString(200, u'x'), 1, 4, 10, 166, true, true});
    const QStringList names = ReadSlotList(Folder(), "ADRESSEN.PRF");
    // A file-size limit below the new form's size: the write comes up short.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    limit.rlim_cur = 2048;
    setrlimit(RLIMIT_FSIZE, &limit);
    // EXPECT and not ASSERT, so that the limit and the handler below are put back even if nothing
    // is thrown.
    EXPECT_THROW(SavePrintForm(Folder(), "ADRESSEN.DB", 3, names, "Neu", bigger), platform::InOutError);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(ReadFileBytes(File("ADR3.drf")), oldForm);
    EXPECT_EQ(ReadFileBytes(File("ADRESSEN.PRF")), oldSlots);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        // A temporary file beside the target would carry the target's name with a further ending.
        EXPECT_FALSE(name.starts_with("ADR3.drf.") || name.starts_with("ADRESSEN.PRF.")) << name << " stayed behind";
    }
}

} // namespace
