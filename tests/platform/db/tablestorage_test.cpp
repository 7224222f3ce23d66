#include "platform/core/errors.h"
#include "tests/platform/db/dbtestsupport.h"

#include <filesystem>
#include <sqlite3.h>

using namespace platform;

namespace dbtest {
namespace {

// What a column of records holds in the file, read past the table layer.
std::string StoredColumn(const std::string& path, const std::string& column, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT quote(" + column + ") FROM records WHERE f1 = ?1";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string result = "(no record)";
    if (sqlite3_step(statement) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

class StorageTest : public DbTest {
protected:
    void SetUp() override { Create(AddressDef()); }
};

TEST_F(StorageTest, TableDescribesItselfAsDefined) {
    auto table = Open("ADRESSEN.DB");
    const TableDef def = AddressDef();
    ASSERT_EQ(table->FieldCount(), def.fields.size());
    for (int i = 0; i < table->FieldCount(); ++i) {
        EXPECT_EQ(table->Fields(i)->FieldName(), def.fields[i].name);
        EXPECT_EQ(table->Fields(i)->DataType(), def.fields[i].type);
        EXPECT_EQ(table->Fields(i)->Index(), i);
    }
    EXPECT_EQ(table->Definition().primaryKey, def.primaryKey);
    ASSERT_EQ(table->Definition().indexes.size(), 1);
    EXPECT_EQ(table->Definition().indexes[0].name, "NameIndex");
    EXPECT_EQ(table->Definition().indexes[0].fields, QStringList{"Name1"});

    struct Width { const char* field; int width; };
    for (const Width& w : {Width{"Adressnr", 5}, Width{"Name1", 30}, Width{"KtoStand", 10}, Width{"Umsatz", 12},
                           Width{"Anzahl", 11}, Width{"Stufe", 6}, Width{"Letztebew", 10}, Width{"Aktiv", 5}}) {
        EXPECT_EQ(table->FieldByName(w.field)->DisplayWidth(), w.width) << w.field;
    }
    EXPECT_EQ(table->FieldByName("ADRESSNR"), table->FieldByName("adressnr"));
    EXPECT_EQ(table->FindField("Telefon"), nullptr);
    EXPECT_THROW(table->FieldByName("Telefon"), DatabaseError);
    EXPECT_THROW(table->Fields(10), DatabaseError);
}

struct ValueCase {
    const char* name;
    const char* field;
    QString input;
    QString shown;          // AsString, before and after the post
    bool null;
    long double number;     // AsFloat
};

TEST_F(StorageTest, ValuesReadBackAsTheirTextAfterPostAndReopen) {
    const std::vector<ValueCase> cases = {
        {"string loses trailing blanks", "Name1", "Anna   ", "Anna", false, 0},
        {"string keeps leading blanks", "Name1", "  Anna", "  Anna", false, 0},
        {"string of blanks is null", "Name1", "   ", "", true, 0},
        {"empty string is null", "Name1", "", "", true, 0},
        {"umlauts", "Ort", "Großröhrsdorf", "Großröhrsdorf", false, 0},
        {"currency shows two decimals", "KtoStand", "12,5", "12,50", false, 12.5L},
        {"negative currency", "KtoStand", "-1234,56", "-1234,56", false, -1234.56L},
        {"float with blanks around", "Umsatz", " 3,25 ", "3,25", false, 3.25L},
        {"float zero is not null", "Umsatz", "0", "0", false, 0},
        {"empty float is null", "Umsatz", "", "", true, 0},
        {"integer", "Anzahl", "42", "42", false, 42},
        {"empty integer is null", "Anzahl", "", "", true, 0},
        {"smallint", "Stufe", "-32768", "-32768", false, -32768},
        {"date with short day and month", "Letztebew", "1.2.2024", "01.02.2024", false, 45323},
        {"date with two-digit year", "Letztebew", "31.12.99", "31.12.2099", false, 73050},
        {"boolean true in small letters", "Aktiv", "true", "True", false, 1},
        {"boolean by its first letter", "Aktiv", "F", "False", false, 0},
        {"memo line ends become CR LF", "Memo", "eins\nzwei\r\ndrei\rvier", "eins\r\nzwei\r\ndrei\r\nvier", false, 0},
        {"memo keeps trailing blanks", "Memo", "eins  ", "eins  ", false, 0},
        {"whole currency shows two decimals", "KtoStand", "12", "12,00", false, 12},
        {"currency rounds to cents", "KtoStand", "0,125", "0,13", false, 0.125L},
        {"float keeps the shortest form", "Umsatz", "12,50", "12,5", false, 12.5L},
    };
    auto table = Open("ADRESSEN.DB");
    int key = 20000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString nr = QString::number(++key);
        table->Append();
        table->FieldByName("Adressnr")->SetAsString(nr);
        Field* field = table->FieldByName(c.field);
        field->SetAsString(c.input);
        EXPECT_EQ(field->AsString(), c.shown);
        table->Post();

        auto reopened = Open("ADRESSEN.DB");
        ASSERT_TRUE(reopened->FindKey({nr}));
        Field* stored = reopened->FieldByName(c.field);
        EXPECT_EQ(stored->AsString(), c.shown);
        EXPECT_EQ(stored->IsNull(), c.null);
        if (c.number != 0 || c.null) {
            EXPECT_NEAR(static_cast<double>(stored->AsFloat()), static_cast<double>(c.number), 1e-9);
        }
    }
    EXPECT_EQ(StoredColumn(FilePath("ADRESSEN.DB"), "f2", "20001"), "'Anna'");
    EXPECT_EQ(StoredColumn(FilePath("ADRESSEN.DB"), "f2", "20003"), "NULL");
    EXPECT_EQ(StoredColumn(FilePath("ADRESSEN.DB"), "f5", "20010"), "NULL");
}

struct BadValueCase {
    const char* name;
    const char* field;
    QString input;
    bool conversion;   // ConvertError, else DatabaseError
};

TEST_F(StorageTest, TextsThatDoNotFitTheFieldRaiseAndChangeNothing) {
    const std::vector<BadValueCase> cases = {
        {"decimal point instead of comma", "KtoStand", "1.5", true},
        {"letters in a float", "Umsatz", "zwölf", true},
        {"fraction in an integer", "Anzahl", "4,2", true},
        {"integer beyond 32 bits", "Anzahl", "3000000000", true},
        {"smallint beyond 16 bits", "Stufe", "40000", true},
        {"day that does not exist", "Letztebew", "31.02.2024", true},
        {"date in another form", "Letztebew", "2024-02-01", true},
        {"boolean in German", "Aktiv", "Ja", true},
        {"string longer than the field", "Adressnr", "123456", false},
    };
    auto table = Open("ADRESSEN.DB");
    table->Append();
    table->FieldByName("Adressnr")->SetAsString("30000");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Field* field = table->FieldByName(c.field);
        const QString before = field->AsString();
        if (c.conversion) {
            EXPECT_THROW(field->SetAsString(c.input), ConvertError);
        } else {
            EXPECT_THROW(field->SetAsString(c.input), DatabaseError);
        }
        EXPECT_EQ(field->AsString(), before);
    }
    EXPECT_NO_THROW(table->FieldByName("Adressnr")->SetAsString("12345   "));
}

TEST_F(StorageTest, NumbersSetAsNumbersReadBackAsText) {
    auto table = Open("ADRESSEN.DB");
    table->Append();
    table->FieldByName("Adressnr")->SetAsInteger(7);
    table->FieldByName("Umsatz")->SetAsFloat(27.0L);
    table->FieldByName("KtoStand")->SetAsFloat(0.1L);
    table->FieldByName("Anzahl")->SetAsFloat(2.5L);
    table->FieldByName("Letztebew")->SetAsFloat(45323);
    table->Post();
    EXPECT_EQ(Text(*table, "Adressnr"), "7");
    EXPECT_EQ(Text(*table, "Umsatz"), "27");
    EXPECT_EQ(Text(*table, "KtoStand"), "0,10");
    EXPECT_EQ(Text(*table, "Anzahl"), "2");
    EXPECT_EQ(Text(*table, "Letztebew"), "01.02.2024");
    EXPECT_EQ(table->FieldByName("Adressnr")->AsInteger(), 7);
    EXPECT_EQ(table->FieldByName("Name1")->AsInteger(), 0);
    table->Edit();
    table->FieldByName("Umsatz")->Clear();
    EXPECT_TRUE(table->FieldByName("Umsatz")->IsNull());
    table->Post();
    EXPECT_EQ(Text(*table, "Umsatz"), "");
}

TEST_F(StorageTest, EditMaskBelongsToTheTableObjectsField) {
    auto table = Open("ADRESSEN.DB");
    auto other = Open("ADRESSEN.DB");
    table->FieldByName("Adressnr")->SetEditMask("99999");
    EXPECT_EQ(table->FieldByName("ADRESSNR")->EditMask(), "99999");
    EXPECT_EQ(other->FieldByName("Adressnr")->EditMask(), "");
}

TEST_F(StorageTest, TableNamesAreFoundWhateverTheirLetterCase) {
    {
        auto table = Open("ADRESSEN.DB");
        AddAddresses(*table, {"10001"});
    }
    for (const char* name : {"adressen.db", "Adressen.Db", "ADRESSEN", "adressen"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(TableExists(Folder(), name));
        auto table = Open(name);
        EXPECT_EQ(table->RecordCount(), 1);
    }
    EXPECT_FALSE(TableExists(Folder(), "OBJEKT.DB"));
}

TEST_F(StorageTest, CreateReplacesAndDeleteRemovesATable) {
    {
        auto table = Open("ADRESSEN.DB");
        AddAddresses(*table, {"10001", "10002"});
        EXPECT_THROW(CreateTable(Folder(), AddressDef()), DatabaseError);
        EXPECT_THROW(DeleteTable(Folder(), "ADRESSEN.DB"), DatabaseError);
        EXPECT_EQ(table->RecordCount(), 2);
    }
    CreateTable(Folder(), AddressDef());
    EXPECT_EQ(Open("ADRESSEN.DB")->RecordCount(), 0);

    DeleteTable(Folder(), "adressen.db");
    EXPECT_FALSE(TableExists(Folder(), "ADRESSEN.DB"));
    EXPECT_THROW(DeleteTable(Folder(), "ADRESSEN.DB"), DatabaseError);
    EXPECT_THROW(Open("ADRESSEN.DB"), DatabaseError);
}

TEST_F(StorageTest, CreatingUnderAnotherSpellingReplacesTheOldFile) {
    TableDef def = AddressDef();
    def.name = "Adressen.db";
    CreateTable(Folder(), def);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FilePath(""))) {
        ++files;
        EXPECT_EQ(entry.path().filename().string(), "Adressen.db");
    }
    EXPECT_EQ(files, 1);
}

TEST_F(StorageTest, InvalidDefinitionsAreRefusedWithoutAFile) {
    struct Case { const char* name; std::function<void(TableDef&)> spoil; };
    const std::vector<Case> cases = {
        {"no fields", [](TableDef& d) { d.fields.clear(); d.primaryKey.clear(); d.indexes.clear(); }},
        {"two fields of one name in other letter case", [](TableDef& d) { d.fields.append({"NAME1", FieldType::String, 5, 0}); }},
        {"key on an unknown field", [](TableDef& d) { d.primaryKey = {"Kundennr"}; }},
        {"key on a memo", [](TableDef& d) { d.primaryKey = {"Memo"}; }},
        {"index on an unknown field", [](TableDef& d) { d.indexes[0].fields = {"PLZ"}; }},
        {"string without size", [](TableDef& d) { d.fields[1].size = 0; }},
        {"name with a folder", [](TableDef& d) { d.name = "../ADRESSEN.DB"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableDef def = AddressDef();
        def.name = "NEU.DB";
        c.spoil(def);
        EXPECT_THROW(CreateTable(Folder(), def), DatabaseError);
        EXPECT_FALSE(TableExists(Folder(), "NEU.DB"));
    }
}

TEST_F(StorageTest, AFileThatIsNoTableIsRefusedAndLeavesTheOthersOpenable) {
    testsupport::WriteFileBytes(FilePath("KAPUTT.DB"), std::string(4096, 'x'));
    {
        sqlite3* db = nullptr;
        sqlite3_open(FilePath("FREMD.DB").c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE t(a)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    for (const char* name : {"KAPUTT.DB", "FREMD.DB", "FEHLT.DB"}) {
        SCOPED_TRACE(name);
        Table table;
        table.SetDatabaseName(Folder());
        table.SetTableName(name);
        EXPECT_THROW(table.Open(), DatabaseError);
        EXPECT_FALSE(table.Active());
    }
    std::filesystem::remove(FilePath("KAPUTT.DB"));
    std::filesystem::remove(FilePath("FREMD.DB"));
    EXPECT_NO_THROW(Open("ADRESSEN.DB"));
}

TEST_F(StorageTest, AFileWhoseColumnsDoNotMatchItsDefinitionIsRefusedAtOpen) {
    const struct {
        const char* name;
        const char* change;
    } cases[] = {
        {"a column missing", "ALTER TABLE records DROP COLUMN f4"},
        {"a column too many", "ALTER TABLE records ADD COLUMN f11"},
        {"a column renamed", "ALTER TABLE records RENAME COLUMN f5 TO umsatz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Create(AddressDef());
        sqlite3* db = nullptr;
        sqlite3_open(FilePath("ADRESSEN.DB").c_str(), &db);
        ASSERT_EQ(sqlite3_exec(db, c.change, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        Table table;
        table.SetDatabaseName(Folder());
        table.SetTableName("ADRESSEN.DB");
        try {
            table.Open();
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError& error) {
            EXPECT_STREQ(error.what(), "Die Datei ADRESSEN.DB ist keine Tabelle dieses Programms.");
        }
        EXPECT_FALSE(table.Active());
    }
    Create(AddressDef());
    EXPECT_NO_THROW(Open("ADRESSEN.DB"));
}

} // namespace
} // namespace dbtest
