/*
 * Checks the small text files of the data folder byte for byte and line by line: choice lists,
 * slot lists, field catalogues and the order number file. Each test writes raw bytes and reads
 * them through the format functions, or writes through those functions and looks at the raw bytes.
 * The files are Windows-1252 with CR LF, and what a missing file means differs from format to
 * format.
 */
#include "formats/choicelists.h"
#include "formats/orderfile.h"
#include "formats/printforms.h"
#include "platform/core/errors.h"
#include "tests/support/tempfolders.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

class FormatFilesTest : public ::testing::Test {
protected:
    // The path ends in a slash, so a file or folder name can be appended directly.
    QString Folder() const { return QString::fromStdString(folder.slashed()); }
    TempFolder folder;
};

TEST_F(FormatFilesTest, ChoiceListsRoundTripAndSkipEmptyValues) {
    WriteChoiceLists(Folder(), {{"ADR1", {"Kunde", "Behörde"}}, {"ARTB3", {"1", "10"}}});
    // Values are numbered from 1 within each section, a blank line parts the sections, and ö is
    // the single byte F6.
    EXPECT_EQ(ReadFileBytes(folder / "ORBEL.INI"), "[ADR1]\r\n1=Kunde\r\n2=Beh\xF6rde\r\n\r\n[ARTB3]\r\n1=1\r\n2=10\r\n");
    EXPECT_EQ(ReadChoiceList(Folder(), "adr1"), (QStringList{"Kunde", "Behörde"})) << "sections ignore case";

    // Number 2 has no value and is left out, so Frau moves up to second place.
    WriteFileBytes(folder / "ORBEL.INI", "[ADR2]\r\n1=Herr\r\n2=\r\n3=Frau\r\n");
    EXPECT_EQ(ReadChoiceList(Folder(), "ADR2"), (QStringList{"Herr", "Frau"}));
    EXPECT_TRUE(ReadChoiceList(Folder(), "OBJB1").isEmpty());
    EXPECT_TRUE(ReadChoiceList(Folder() + "fehlt/", "ADR2").isEmpty()) << "a missing file gives no choices";
}

TEST_F(FormatFilesTest, SlotListsReadFreeSlotsForEmptyAndMissingLines) {
    // The file name is in small letters and is asked for in capitals. Three lines give three
    // slots, the blank one reads as frei, and seven more fill the list up to ten.
    WriteFileBytes(folder / "adressen.prf", "Kundenliste\r\n\r\nEtiketten\r\n");
    EXPECT_EQ(ReadSlotList(Folder(), "ADRESSEN.PRF"),
              (QStringList{"Kundenliste", "frei", "Etiketten", "frei", "frei", "frei", "frei", "frei", "frei", "frei"}));

    // The last line ends in LF alone and must read the same.
    WriteFileBytes(folder / "OBJEKT.PRF", "Liste A\r\n\r\nListe C\n");
    EXPECT_EQ(ReadSlotList(Folder(), "OBJEKT.PRF"),
              (QStringList{"Liste A", "frei", "Liste C", "frei", "frei", "frei", "frei", "frei", "frei", "frei"}));

    // An empty name is a form saved without a description: its line stays empty and reads as free.
    WriteSlotList(Folder(), "OBJEKT.PRF", {"Objekte", "", "Miete"});
    EXPECT_EQ(ReadFileBytes(folder / "OBJEKT.PRF"),
              "Objekte\r\n\r\nMiete\r\nfrei\r\nfrei\r\nfrei\r\nfrei\r\nfrei\r\nfrei\r\nfrei\r\n");
    // Unlike a choice list, a missing slot list is an error.
    EXPECT_THROW(ReadSlotList(Folder(), "DRUCKEN.PRF"), platform::InOutError);
}

TEST_F(FormatFilesTest, FieldCataloguesSplitAtTheFirstEqualsSignAndSkipOtherLines) {
    EXPECT_EQ(CatalogueFileName("ADRESSEN.DB"), QStringLiteral("ADRESSEN.ptn"));
    // The second line has no equals sign and is dropped. The last one has an empty name but still
    // counts, so four lines give three entries.
    WriteFileBytes(folder / "ADRESSEN.ptn", "Name1=Name\r\nohne Zeichen\r\n PLZ = Post=leitzahl\r\n=leer\r\n");
    const std::vector<CatalogueEntry> entries = ReadFieldCatalogue(Folder(), "ADRESSEN.DB");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, QStringLiteral("Name1"));
    EXPECT_EQ(entries[1].name, QStringLiteral(" PLZ ")) << "nothing is trimmed";
    EXPECT_EQ(entries[1].label, QStringLiteral(" Post=leitzahl"));
    EXPECT_EQ(entries[2].name, QString());

    WriteFieldCatalogue(Folder(), "OBJEKT.DB", {{"ARTNR", "Nummer"}, {"BEZ1", "Straße"}});
    // The literal is split after DF because the e that follows would otherwise be read as another
    // hexadecimal digit.
    EXPECT_EQ(ReadFileBytes(folder / "OBJEKT.ptn"), "ARTNR=Nummer\r\nBEZ1=Stra\xDF" "e\r\n");
}

TEST_F(FormatFilesTest, CatalogueMatchIgnoresCaseAndTheLaterLineWins) {
    WriteFileBytes(folder / "t.PTN", "Strasse=Straße\r\nohne Gleichheitszeichen\r\nNAME1=Name\r\nname1=Kunde = Name\r\n"
                                     "Ümlaut=Ü\r\nFehlt=nichts\r\n");
    // The data folder may be given without its closing "/".
    const auto catalogue = ReadFieldCatalogue(QString::fromStdString(folder.path().string()), "T.DB");
    // Six lines, one without an equals sign. Both spellings of name1 stay in the list; only the
    // lookup decides between them.
    ASSERT_EQ(catalogue.size(), 5u);
    const auto name = CatalogueEntryFor(catalogue, "Name1");
    ASSERT_TRUE(name);
    // The entry comes back in the spelling of the file, not in that of the request.
    EXPECT_EQ(name->name, "name1");
    EXPECT_EQ(name->label, "Kunde = Name");
    const auto umlaut = CatalogueEntryFor(catalogue, "ümlaut");
    ASSERT_TRUE(umlaut);
    EXPECT_EQ(umlaut->label, "Ü");
    // Case is ignored but blanks are not, so the trailing one prevents a match.
    EXPECT_FALSE(CatalogueEntryFor(catalogue, "Strasse "));

    // A line longer than a text line of the system keeps its first 255 characters.
    WriteFileBytes(folder / "LANG.ptn", "LANG=" + std::string(300, 'x') + "\r\n");
    // LANG= takes 5 of the 255 characters, which leaves 250 for the label.
    EXPECT_EQ(ReadFieldCatalogue(Folder(), "LANG.DB").at(0).label, QString(250, u'x'));
}

TEST_F(FormatFilesTest, OrderNumberFileHoldsOneLine) {
    // A missing file is an error, while an existing empty one gives an empty number.
    EXPECT_THROW(ReadLastOrderNumber(Folder()), platform::InOutError);
    WriteEmptyOrderNumberFile(Folder());
    EXPECT_EQ(ReadFileBytes(folder / "AUFTRG.IDX"), "");
    EXPECT_EQ(ReadLastOrderNumber(Folder()), QString());

    WriteLastOrderNumber(Folder(), "27010109");
    EXPECT_EQ(ReadFileBytes(folder / "AUFTRG.IDX"), "27010109\r\n");
    WriteFileBytes(folder / "AUFTRG.IDX", "27010105\r\n27010199\r\n");
    EXPECT_EQ(ReadLastOrderNumber(Folder()), QStringLiteral("27010105")) << "only the first line counts";
}

} // namespace
