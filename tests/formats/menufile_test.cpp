/*
 * Checks how the lines of MENUE.IND become menu entries and how an entry's code leads to a command
 * and its handler name. Each reading test writes the file into a fresh folder and compares the
 * result of ReadMenuFile as text made by Describe. A comma line holds code, entry number and
 * caption; group and position come from where the line stands in the file.
 */
#include "formats/menufile.h"
#include "platform/core/errors.h"
#include "platform/core/text.h"
#include "tests/support/tempfolders.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TempFolder;
using testsupport::WriteFileBytes;

// Encodes as the menu file is stored, in Windows-1252 with CR LF, so an umlaut is one byte.
void WriteMenuFile(const std::filesystem::path& file, const std::vector<QString>& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += platform::ToCp1252(line) + "\r\n";
    WriteFileBytes(file, bytes.toStdString());
}

// Turns entries into one line of text each, so that two lists are compared in one step, order
// included, and a mismatch can be read in the test output.
std::string Describe(const std::vector<MenuEntry>& entries) {
    std::string text;
    for (const MenuEntry& e : entries)
        text += std::to_string(e.group) + "/" + std::to_string(e.position) + " " + std::to_string(e.code) + " ["
                + e.caption.toStdString() + "]\n";
    return text;
}

// The entry number only decides whether a line counts: 0, empty or unreadable drops it, while 9 or
// -1 keeps it. Both numbers are cut to 16 bits, so 65536 becomes 0 and drops the line, and code
// 65637 becomes 65637 - 65536 = 101. A code beyond 32 bits is 0 and is not wrapped, and an
// unreadable code is 0 too, but the entry stays. $6C is hexadecimal, 6 * 16 + 12 = 108.
TEST(MenuFile, ReadsEntriesAsTheLinesSay) {
    // Longer than a line may be: of the 255 characters read, 110,1, takes 6, so 249 of the caption
    // remain.
    const QString longCaption(300, u'c');
    // Each row: the file's lines and the entries they give as "group/position code [caption]".
    const struct {
        const char* name;
        // Each empty line moves on one group, even at the start, so three of them put the first
        // entry into group 4. Blanks or a line without a comma do not. Reading stops counting
        // after group 5.
        std::vector<QString> lines;
        // Groups count from 1, positions within a group from 0. A dropped line uses up no
        // position.
        std::vector<MenuEntry> entries;
    } cases[] = {
        {"code, number and caption give an entry", {"113,1,&Listen drucken"}, {{1, 0, 113, "&Listen drucken"}}},
        {"entry number 0 drops the line", {"113,0,Drucken"}, {}},
        {"empty entry number drops the line", {"113,,Drucken"}, {}},
        {"line with one comma gives no entry", {"113,1"}, {}},
        {"caption holds commas and blanks whole", {"110,2, Adressen, Kunden ,"}, {{1, 0, 110, " Adressen, Kunden ,"}}},
        {"empty caption", {"110,2,"}, {{1, 0, 110, ""}}},
        {"minus caption is a separator", {"0,3,-"}, {{1, 0, 0, "-"}}},
        {"leading blanks before numbers", {"  108,  4,Artikel"}, {{1, 0, 108, "Artikel"}}},
        {"trailing blank in code gives no action", {"108 ,1,Artikel"}, {{1, 0, 0, "Artikel"}}},
        {"trailing blank in number drops the line", {"108,1 ,Artikel"}, {}},
        {"hexadecimal code", {"$6C,1,Artikel"}, {{1, 0, 108, "Artikel"}}},
        {"signs", {"+110,-1,Adressen"}, {{1, 0, 110, "Adressen"}}},
        {"other characters give code 0", {"1O1,1,Auftrag"}, {{1, 0, 0, "Auftrag"}}},
        {"number 65536 is 0 in 16 bits", {"110,65536,Adressen"}, {}},
        {"code wraps to 16 bits", {"65637,1,Auftrag"}, {{1, 0, 101, "Auftrag"}}},
        {"code beyond 32 bits is 0", {"4294967397,1,Auftrag"}, {{1, 0, 0, "Auftrag"}}},
        {"unknown code is kept", {"555,1,Nichts"}, {{1, 0, 555, "Nichts"}}},
        {"empty line starts the next group",
         {"101,1,Auftrag", "102,2,Archiv", "", "110,1,Adressen"},
         {{1, 0, 101, "Auftrag"}, {1, 1, 102, "Archiv"}, {2, 0, 110, "Adressen"}}},
        {"two empty lines leave a group empty",
         {"101,1,Auftrag", "", "", "113,1,Drucken"},
         {{1, 0, 101, "Auftrag"}, {3, 0, 113, "Drucken"}}},
        {"empty lines at the start", {"", "", "", "107,1,Initialisierung"}, {{4, 0, 107, "Initialisierung"}}},
        {"line of blanks is skipped and starts no group",
         {"101,1,Auftrag", "   ", "102,2,Archiv"},
         {{1, 0, 101, "Auftrag"}, {1, 1, 102, "Archiv"}}},
        {"line without comma is skipped and starts no group",
         {"101,1,Auftrag", "Kommentar", "102,2,Archiv"},
         {{1, 0, 101, "Auftrag"}, {1, 1, 102, "Archiv"}}},
        {"positions follow the lines, not the numbers",
         {"101,9,Auftrag", "113,0,weg", "102,1,Archiv"},
         {{1, 0, 101, "Auftrag"}, {1, 1, 102, "Archiv"}}},
        {"lines after the fifth group are ignored",
         {"101,1,Eins", "", "101,1,Zwei", "", "101,1,Drei", "", "101,1,Vier", "", "200,1,Hilfe", "", "999,1,Sechs"},
         {{1, 0, 101, "Eins"}, {2, 0, 101, "Zwei"}, {3, 0, 101, "Drei"}, {4, 0, 101, "Vier"}, {5, 0, 200, "Hilfe"}}},
        {"a line is read up to 255 characters", {"110,1," + longCaption}, {{1, 0, 110, longCaption.left(249)}}},
        {"umlauts in captions", {"104,1,&Stückliste"}, {{1, 0, 104, "&Stückliste"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case, so no file of the case before can be read.
        TempFolder folder;
        WriteMenuFile(folder / "MENUE.IND", c.lines);
        EXPECT_EQ(Describe(ReadMenuFile(QString::fromStdString(folder.slashed()))), Describe(c.entries));
    }
}

TEST(MenuFile, HandsOverEachEntryAndFindsTheFileInAnyCase) {
    TempFolder folder;
    WriteMenuFile(folder / "menue.ind", {"101,1,Auftrag", "", "110,1,Adressen"});
    std::vector<MenuEntry> handed;
    // The callback gets the entries in the same order as the returned list.
    const auto read = ReadMenuFile(QString::fromStdString(folder.slashed()),
                                   [&](const MenuEntry& entry) { handed.push_back(entry); });
    EXPECT_EQ(Describe(handed), Describe(read));
    // Guards against two empty lists, which would also compare equal.
    EXPECT_EQ(handed.size(), 2u);
}

TEST(MenuFile, MissingFileRaisesInOutError) {
    TempFolder folder;
    EXPECT_THROW(ReadMenuFile(QString::fromStdString(folder.slashed())), platform::InOutError);
}

// Codes without a handler, among them 0, 114 to 117 and negative ones, must give no command. The
// menu file may hold such codes, since reading keeps them.
TEST(MenuFile, CodesChooseTheirHandlers) {
    const struct {
        std::int16_t code;
        const char* handler;
    } cases[] = {
        {101, "AuftragClick"}, {102, "ArchivierungClick"}, {103, "LagerClick"}, {104, "StueckClick"},
        {105, "RechnungClick"}, {106, "WarenClick"}, {107, "InitClick"}, {108, "ArtikelstammClick"},
        {109, "ObjektstammClick"}, {110, "AdressenClick"}, {111, "FirmenstammClick"}, {112, "DruckbildClick"},
        {113, "DruckenClick"}, {118, "KonvertClick"}, {119, "BilderCDClick"}, {120, "DBASEClick"},
        {200, "HilfedruckClick"}, {999, "Beenden"},
        {0, nullptr}, {114, nullptr}, {115, nullptr}, {116, nullptr}, {117, nullptr}, {121, nullptr}, {-1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto command = CommandForCode(c.code);
        if (!c.handler) {
            EXPECT_FALSE(command.has_value());
            // There is no command to ask for a handler name, so the case ends here.
            continue;
        }
        ASSERT_TRUE(command.has_value());
        // Compares the characters of the two names; EXPECT_EQ would compare the pointers.
        EXPECT_STREQ(HandlerName(*command), c.handler);
    }
}

} // namespace
