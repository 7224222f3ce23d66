/*
 * Writes dBase tables with DBaseTableWriter and reads them back with ReadTable and ReadIndex, so
 * values, header bytes and index order are judged from the files on disk. The fixture's tests
 * share one pair of names, EXPORT.DBF and EXPORT.MDX, in a temporary folder of their own. A write
 * runs from the constructor through Append and SetAsString for each record to Commit; a writer
 * dropped before Commit must leave the previous pair as it was. Other tests pin down the numeric
 * index key and the mapping of the system's own table fields to dBase fields, where
 * DBaseNumberLayout first collects the values.
 */
#include "platform/db/dbaseindex.h"
#include "platform/db/dbasetable.h"

#include "platform/core/errors.h"
#include "platform/db/table.h"
#include "tests/support/dbasereaders.h"
#include "tests/support/tempfolders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

using testsupport::ReadIndex;
using testsupport::ReadTable;

class DBaseTableTest : public ::testing::Test {
protected:
    // The name is appended directly, so this relies on slashed() ending in a separator.
    QString Path(const QString& name) const { return QString::fromStdString(folder.slashed()) + name; }
    QString Dbf() const { return Path("EXPORT.DBF"); }
    QString Mdx() const { return Path("EXPORT.MDX"); }
    // EXPECT, because an ASSERT cannot stand in a method that returns a value. If the file does
    // not open, the test is marked as failed and the result is empty.
    QByteArray Bytes(const QString& path) const {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }
    // Hidden files count too, so a working file left behind under a dot name would show up.
    // Folders do not count, and the commit test below depends on that. QDir sorts by name, which
    // lets the tests compare with fixed lists.
    QStringList Files() const { return QDir(QString::fromStdString(folder.path().string())).entryList(QDir::Files | QDir::Hidden); }

    // A table of name, number and date with one record per row; the index on field.
    void WriteRows(const std::vector<std::vector<QString>>& rows, int indexField = 0) {
        // Every call builds the same three fields, so a second call in a test replaces the table
        // and index of the first.
        DBaseTableWriter out(Dbf(),
                             {{"Name", DBaseType::Character, 12, 0},
                              {"Betrag", DBaseType::Numeric, 12, 2},
                              {"Datum", DBaseType::Date, 8, 0}},
                             DBaseIndexDef{"Index_1", indexField});
        for (const auto& row : rows) {
            out.Append();
            // A row may be shorter than the field list; the fields it leaves out stay null, as
            // Append made them.
            for (size_t i = 0; i < row.size(); ++i) out.SetAsString(static_cast<int>(i), row[i]);
        }
        out.Commit();
    }

    testsupport::TempFolder folder;
};

TEST_F(DBaseTableTest, AReaderSeesEveryFieldAndValueUmlautsIncluded) {
    {
        // The inner block ends the writer's life before the files are read.
        DBaseTableWriter out(Dbf(),
                             {{"Name", DBaseType::Character, 20, 0},
                              {"Ansprech", DBaseType::Numeric, 19, 3},
                              {"Anzahl", DBaseType::Numeric, 11, 0},
                              {"Letztebew", DBaseType::Date, 8, 0},
                              {"Aktiv", DBaseType::Logical, 1, 0}},
                             DBaseIndexDef{"Index_1", 0});
        out.Append();
        // Numbers go in with a decimal comma and dates as day.month.year, here a leap day. The
        // euro sign exists in cp1252 but not in Latin-1, so it would expose a mix-up of the two.
        const QStringList first{"Müller & Söhne ÄÖÜß€", "-1234,5", "42", "29.02.2024", "True"};
        for (int i = 0; i < first.size(); ++i) out.SetAsString(i, first[i]);
        out.Append();   // every field null
        out.Append();
        const QStringList third{"Zoë", "0,125", "-7", "01.01.1999", "False"};
        for (int i = 0; i < third.size(); ++i) out.SetAsString(i, third[i]);
        EXPECT_EQ(out.RecordCount(), 3);
        out.Commit();
    }
    const QJsonObject table = ReadTable(Dbf());
    EXPECT_EQ(table["codepage"].toString(), "cp1252");
    EXPECT_EQ(QJsonDocument(table["fields"].toArray()).toJson(QJsonDocument::Compact),
              R"([["name","C",20,0],["ansprech","N",19,3],["anzahl","N",11,0],["letztebew","D",8,0],["aktiv","L",1,0]])");
    const QJsonArray records = table["records"].toArray();
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(QJsonDocument(records[0].toArray()).toJson(QJsonDocument::Compact),
              R"(["Müller & Söhne ÄÖÜß€",-1234.5,42,"2024-02-29",true])");
    // An untouched text field reads as an empty text, while number, date and logical value read as
    // null.
    EXPECT_EQ(QJsonDocument(records[1].toArray()).toJson(QJsonDocument::Compact), R"(["",null,null,null,null])");
    EXPECT_EQ(QJsonDocument(records[2].toArray()).toJson(QJsonDocument::Compact), R"(["Zoë",0.125,-7,"1999-01-01",false])");

    // The table header takes 32 bytes and each field description another 32, so the last byte of
    // the first field is at 32 + 31 and that of the second at 64 + 31. The record count starts
    // with its lowest byte at 4, which is enough for 3.
    const QByteArray header = Bytes(Dbf());
    EXPECT_EQ(header[0], 3);        // dBase III/IV without memo
    EXPECT_EQ(header[4], 3);        // record count
    EXPECT_EQ(header[28], 1);       // a production index belongs to the table
    EXPECT_EQ(header[29], 0x57);    // language driver: Windows ANSI (1252)
    EXPECT_EQ(header[32 + 31], 1);  // the first field carries an index tag
    EXPECT_EQ(header[64 + 31], 0);
    EXPECT_EQ(header.back(), 0x1A);   // the end-of-file mark
    EXPECT_EQ(Files(), QStringList({"EXPORT.DBF", "EXPORT.MDX"}));
}

TEST_F(DBaseTableTest, TheIndexFindsEveryRecordOfAValueAndWalksInKeyOrder) {
    // Enough records for leaves under two levels of inner nodes; many share a value.
    std::vector<std::vector<QString>> rows;
    // 7919 has no factor in common with 3000, so the keys K00000 to K02999 come up four times
    // each, in scattered order. For i = 1 it is 7919 % 3000 = 1919, hence K01919, and i = 3001
    // gives the same key again.
    for (int i = 0; i < 12000; ++i) rows.push_back({QStringLiteral("K%1").arg((i * 7919) % 3000, 5, 10, QLatin1Char('0'))});
    rows.push_back({QStringLiteral("Ärger")});
    rows.push_back({QString()});
    WriteRows(rows);

    // K99999 is in no record; the search must answer with the key and an empty list, not with a
    // neighbouring key.
    const QStringList found = ReadIndex(Dbf(), Mdx(), "Index_1", "Name", {"K00000", "K02999", "K01234", "Ärger", "K99999"});
    // Builds the expected answer by a plain search through the rows. Record numbers start at 1, so
    // K00000, at i = 0, 3000, 6000 and 9000, gives "K00000:1 3001 6001 9001".
    auto recordsOf = [&](const QString& key) {
        QStringList numbers;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i][0] == key) numbers.append(QString::number(i + 1));
        return key + ":" + numbers.join(' ');
    };
    EXPECT_EQ(found, QStringList({recordsOf("K00000"), recordsOf("K02999"), recordsOf("K01234"), recordsOf("Ärger"),
                                  "K99999:"}));

    QStringList expected;
    std::vector<int> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // The sort must be stable, since records with equal keys are expected in record order. Keys
    // compare as bytes: the empty one (record 12002) comes first, and Ärger (record 12001) comes
    // last because Ä is 0xC4, above every plain letter.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return rows[static_cast<size_t>(a)][0].toLatin1() < rows[static_cast<size_t>(b)][0].toLatin1();
    });
    for (int i : order) expected.append(QString::number(i + 1));
    EXPECT_EQ(ReadIndex(Dbf(), Mdx(), "Index_1", "Name"), expected);
}

TEST_F(DBaseTableTest, NumberAndDateIndexesWalkInTheOrderOfTheirValues) {
    const std::vector<std::vector<QString>> rows = {
        {"a", "12,5", "01.02.2003"}, {"b", "-3", "31.12.1999"}, {"c", "", ""},
        {"d", "0,75", "01.02.2003"}, {"e", "-100,25", "15.06.2030"}, {"f", "1000", "02.01.2000"}};
    WriteRows(rows, 1);
    // -100,25  -3  (blank as 0)  0,75  12,5  1000
    EXPECT_EQ(ReadIndex(Dbf(), Mdx(), "Index_1", "Betrag"), QStringList({"5", "2", "3", "4", "1", "6"}));
    // Same rows again, this time indexed on the date; the new index replaces the one on Betrag.
    WriteRows(rows, 2);
    // blank, 1999, 2000, 2003 twice in record order, 2030
    EXPECT_EQ(ReadIndex(Dbf(), Mdx(), "Index_1", "Datum"), QStringList({"3", "2", "6", "1", "4", "5"}));
}

// Values as a table holds them: their 15 significant digits, as their text shows them, are kept.
TEST_F(DBaseTableTest, NumbersTakenFromTheirValuesKeepTheDigitsTheirTextShows) {
    const long double values[] = {0.1L + 0.2L, -1234.5L, 0.00001L, 123456789012.345L, 0};
    DBaseNumberLayout layout;
    for (long double v : values) layout.Take(v);
    // The two maxima come from different values: five decimals from 0.00001 and twelve integer
    // digits from 123456789012.345. With the decimal point that makes 18 places, so a field of 19
    // holds them all.
    EXPECT_EQ(layout.Decimals(), 5);
    EXPECT_EQ(layout.IntegerWidth(), 12);
    {
        DBaseTableWriter out(Dbf(), {{"Zahl", DBaseType::Numeric, 19, layout.Decimals()}}, std::nullopt);
        for (long double v : values) {
            out.Append();
            out.SetAsFloat(0, v);
        }
        out.Commit();
    }
    QStringList read;
    for (const QJsonValue& record : ReadTable(Dbf())["records"].toArray())
        read.append(QString::number(record.toArray()[0].toDouble(), 'g', 17));
    // Seventeen digits show which double was read. 0.29999999999999999 is the double nearest to
    // 0.3, so the table held 0.3; a sum of 0.1 and 0.2 done in double would show
    // 0.30000000000000004.
    EXPECT_EQ(read, QStringList({"0.29999999999999999", "-1234.5", "1.0000000000000001e-05", "123456789012.345",
                                 "0"}));
    // Without an index definition no MDX file may appear.
    EXPECT_EQ(Files(), QStringList({"EXPORT.DBF"}));
}

// Blank text and 0 must give the same key; that is why the record without an amount takes the
// place of a zero in the index on Betrag.
TEST(DBaseNumericKeyTest, NumbersGetTheTwelveByteDecimalForm) {
    struct Case {
        const char* text;
        QByteArray key;
    };
    const Case cases[] = {
        {"0", QByteArray::fromHex("340100000000000000000000")},
        {"   ", QByteArray::fromHex("340100000000000000000000")},
        {"1", QByteArray::fromHex("350510000000000000000000")},
        {"100.00", QByteArray::fromHex("370d10000000000000000000")},
        {"-12.50", QByteArray::fromHex("368d12500000000000000000")},
        {"0.05", QByteArray::fromHex("330550000000000000000000")},
        {"123456789.123", QByteArray::fromHex("3d3112345678912300000000")},
    };
    // Comparing the hex texts keeps a mismatch readable in the failure message.
    for (const Case& c : cases) EXPECT_EQ(dbase::NumericKey(c.text).toHex(), c.key.toHex()) << c.text;
}

TEST_F(DBaseTableTest, AnEmptyTableHasItsFieldsAndAnEmptyIndex) {
    // Commit runs here without a single Append, and must still produce both files.
    WriteRows({});
    const QJsonObject table = ReadTable(Dbf());
    EXPECT_EQ(table["fields"].toArray().size(), 3);
    EXPECT_TRUE(table["records"].toArray().isEmpty());
    EXPECT_EQ(Bytes(Dbf()).back(), 0x1A);
    EXPECT_TRUE(ReadIndex(Dbf(), Mdx(), "Index_1", "Name").isEmpty());
}

TEST_F(DBaseTableTest, ASecondTableReplacesTheFirstWithItsIndex) {
    // Two records first, then one: anything left of the old pair would show as a second record or
    // as a "2" in the index.
    WriteRows({{"alt"}, {"älter"}});
    ::chmod(QFile::encodeName(Dbf()).constData(), 0640);
    WriteRows({{"neu"}});
    struct stat replaced {};
    ASSERT_EQ(::stat(QFile::encodeName(Dbf()).constData(), &replaced), 0);
    // The mask drops the file type bits, which st_mode carries as well.
    EXPECT_EQ(replaced.st_mode & 0777, 0640u);   // the new table keeps the old one's rights
    const QJsonArray records = ReadTable(Dbf())["records"].toArray();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].toArray()[0].toString(), "neu");
    EXPECT_EQ(ReadIndex(Dbf(), Mdx(), "Index_1", "Name"), QStringList({"1"}));
    EXPECT_EQ(Files(), QStringList({"EXPORT.DBF", "EXPORT.MDX"}));
}

TEST_F(DBaseTableTest, WhatCannotBeWrittenWhollyIsRefusedAndTheOldTableStays) {
    WriteRows({{"alt", "1", "01.01.2000"}});
    // Full copies of both files, since the checks at the end compare byte for byte.
    const QByteArray oldTable = Bytes(Dbf());
    const QByteArray oldIndex = Bytes(Mdx());

    // The names differ in letter case alone, which is enough to make them duplicates.
    const QList<DBaseField> twice = {{"Ansprech", DBaseType::Character, 5, 0}, {"ANSPRECH", DBaseType::Character, 5, 0}};
    // These four are refused by the constructor, before any record: a double name, an index on a
    // logical field, a name of eleven characters where dBase has room for ten, and a number 20
    // places wide, one more than the widest used above.
    EXPECT_THROW(DBaseTableWriter(Dbf(), twice, DBaseIndexDef{"Index_1", 0}), DatabaseError);
    EXPECT_THROW(DBaseTableWriter(Dbf(), {{"Aktiv", DBaseType::Logical, 1, 0}}, DBaseIndexDef{"Index_1", 0}), DatabaseError);
    EXPECT_THROW(DBaseTableWriter(Dbf(), {{"Elfzeichen1", DBaseType::Character, 5, 0}}, std::nullopt), DatabaseError);
    EXPECT_THROW(DBaseTableWriter(Dbf(), {{"Breit", DBaseType::Numeric, 20, 0}}, std::nullopt), DatabaseError);

    struct Case {
        const char* name;
        int field;
        QString value;
        bool conversion;   // ConvertError, else DatabaseError
    };
    // A value that is readable but does not fit gives DatabaseError, a text that is no number or
    // date ConvertError. With width 12 and 2 decimals, 12 - 1 - 2 = 9 places remain before the
    // decimal point, so twelve digits are too many.
    const Case cases[] = {
        {"text longer than the field", 0, "dreizehn Zeichen", false},
        {"umlauts count as one byte each, so 13 are too many", 0, "ÄÖÜäöüßÄÖÜäöü", false},
        {"more decimals than the field", 1, "1,005", false},
        {"more places than the field", 1, "123456789012", false},
        {"no number", 1, "zwölf", true},
        {"no date", 2, "31.02.2024", true},
    };
    for (const Case& c : cases) {
        // Each case gets a writer of its own, so several abandoned writers in a row must leave the
        // folder unchanged.
        DBaseTableWriter out(Dbf(),
                             {{"Name", DBaseType::Character, 12, 0},
                              {"Betrag", DBaseType::Numeric, 12, 2},
                              {"Datum", DBaseType::Date, 8, 0}},
                             DBaseIndexDef{"Index_1", 0});
        out.Append();
        // The error has to come from SetAsString itself, not later from Commit.
        if (c.conversion) EXPECT_THROW(out.SetAsString(c.field, c.value), ConvertError) << c.name;
        else EXPECT_THROW(out.SetAsString(c.field, c.value), DatabaseError) << c.name;
        // Dropped without Commit, as an export stopped by the error.
    }
    EXPECT_EQ(Bytes(Dbf()), oldTable);
    EXPECT_EQ(Bytes(Mdx()), oldIndex);
    EXPECT_EQ(Files(), QStringList({"EXPORT.DBF", "EXPORT.MDX"}));
}

TEST_F(DBaseTableTest, AFailureWhileCommittingKeepsTheOldTableByteForByte) {
    WriteRows({{"alt"}});
    const QByteArray oldTable = Bytes(Dbf());
    // An index that cannot take its place.
    ASSERT_TRUE(QFile::remove(Mdx()));
    // A file cannot take the place of a folder with the same name, so the commit fails at the
    // index. The table must not be exchanged in that case, or table and index would no longer
    // belong together.
    ASSERT_TRUE(QDir().mkdir(Mdx()));
    EXPECT_THROW(WriteRows({{"neu"}}), InOutError);
    EXPECT_EQ(Bytes(Dbf()), oldTable);
    // The folder EXPORT.MDX is not listed, so this also shows that the failed commit left no
    // working file.
    EXPECT_EQ(Files(), QStringList({"EXPORT.DBF"}));
    ASSERT_TRUE(QDir().rmdir(Mdx()));

    if (::geteuid() == 0) return;   // root writes into read-only folders
    ::chmod(folder.path().c_str(), 0555);
    // No file can be created in a folder without write permission. The rights are given back right
    // after, because nothing in the folder could be deleted without them either.
    EXPECT_THROW(WriteRows({{"neu"}}), InOutError);
    ::chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(Bytes(Dbf()), oldTable);
}

// The fields of a table of this system, as the export takes them.
TEST_F(DBaseTableTest, TableFieldsMapToDBaseFieldsThatHoldTheirValues) {
    const QString data = QString::fromStdString(folder.slashed());
    // Schmal has 40 and 20 as its numbers but must become 40 wide: the first one sets the width,
    // and the second must not cut values off.
    CreateTable(data, {"ALLES.DB",
                       {{"Text", FieldType::String, 40, 0},
                        {"Schmal", FieldType::String, 40, 20},
                        {"Ganz", FieldType::Integer, 0, 0},
                        {"Klein", FieldType::Smallint, 0, 0},
                        {"Zahl", FieldType::Float, 0, 12},
                        {"Geld", FieldType::Currency, 0, 12},
                        {"Tag", FieldType::Date, 0, 0},
                        {"Ja", FieldType::Boolean, 0, 0},
                        {"Notiz", FieldType::Memo, 0, 0}},
                       {},
                       {}});
    Table table;
    table.SetDatabaseName(data);
    table.SetTableName("ALLES.DB");
    table.Open();
    struct Case {
        const char* field;
        DBaseType type;
        int width;
        int decimals;
    };
    // One layout serves all the fields below. "-12,125" brings three decimals, which Zahl and Geld
    // take over, while the whole-number fields must stay at 0.
    DBaseNumberLayout numbers;
    numbers.Take("-12,125");
    numbers.Take("1000000");
    // Width 11 holds -2147483648 and width 6 holds -32768, each with its minus sign.
    const Case cases[] = {
        {"Text", DBaseType::Character, 40, 0},   {"Schmal", DBaseType::Character, 40, 0},
        {"Ganz", DBaseType::Numeric, 11, 0},     {"Klein", DBaseType::Numeric, 6, 0},
        {"Zahl", DBaseType::Numeric, 19, 3},     {"Geld", DBaseType::Numeric, 19, 3},
        {"Tag", DBaseType::Date, 8, 0},          {"Ja", DBaseType::Logical, 1, 0},
    };
    for (const Case& c : cases) {
        const DBaseField f = DBaseFieldFor(c.field, *table.FieldByName(c.field), &numbers);
        EXPECT_EQ(f.type, c.type) << c.field;
        EXPECT_EQ(f.width, c.width) << c.field;
        EXPECT_EQ(f.decimals, c.decimals) << c.field;
    }
    EXPECT_EQ(DBaseFieldFor("Geld", *table.FieldByName("Geld")).decimals, 2);   // money keeps its cents
    // Without collected values a float field gets no decimals at all, so the values must go
    // through Take first if their fractions are to be kept.
    EXPECT_EQ(DBaseFieldFor("Zahl", *table.FieldByName("Zahl")).decimals, 0);
    // A memo has no dBase field here and is refused rather than dropped silently.
    EXPECT_THROW(DBaseFieldFor("Notiz", *table.FieldByName("Notiz")), DatabaseError);

    DBaseNumberLayout huge;
    // 1,5E20 has 21 digits before the decimal point, more than the 19 places of a number field.
    huge.Take("1,5E20");
    EXPECT_THROW(DBaseFieldFor("Zahl", *table.FieldByName("Zahl"), &huge), DatabaseError);
    DBaseNumberLayout tiny;
    // The exponent counts: 1E-5 has a single digit but needs five decimals, as 0.00001.
    tiny.Take("1E-5");
    EXPECT_EQ(DBaseFieldFor("Zahl", *table.FieldByName("Zahl"), &tiny).decimals, 5);
}

} // namespace
