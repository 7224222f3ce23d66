/*
 * Defines the table layouts that the database tests share, the helpers that create, open, fill and
 * walk such tables in the test's folder, and a control that records what a DataSource reports to
 * it. FakeControl joins the source's links when built and leaves them when destroyed, so the
 * source must outlive it. Typed text waits in the control until UpdateRecord writes it to the
 * field; a RecordChanged before that discards it.
 */
#include "tests/platform/db/dbtestsupport.h"

#include "tests/support/integrity.h"

#include <filesystem>
#include <sqlite3.h>

namespace dbtest {

using namespace platform;

TableDef AddressDef() {
    TableDef def;
    def.name = QStringLiteral("ADRESSEN.DB");
    def.fields = {
        {QStringLiteral("Adressnr"), FieldType::String, 5, 0},
        {QStringLiteral("Name1"), FieldType::String, 30, 0},
        {QStringLiteral("Ort"), FieldType::String, 30, 0},
        {QStringLiteral("KtoStand"), FieldType::Currency, 0, 0},
        {QStringLiteral("Umsatz"), FieldType::Float, 0, 12},
        {QStringLiteral("Anzahl"), FieldType::Integer, 0, 0},
        {QStringLiteral("Stufe"), FieldType::Smallint, 0, 0},
        {QStringLiteral("Letztebew"), FieldType::Date, 0, 0},
        {QStringLiteral("Aktiv"), FieldType::Boolean, 0, 0},
        {QStringLiteral("Memo"), FieldType::Memo, 0, 0},
    };
    def.primaryKey = {QStringLiteral("Adressnr")};
    def.indexes = {{QStringLiteral("NameIndex"), {QStringLiteral("Name1")}}};
    return def;
}

TableDef KeywordDef() {
    TableDef def;
    def.name = QStringLiteral("STWORT.DB");
    def.fields = {
        {QStringLiteral("Archivnr"), FieldType::String, 6, 0},
        {QStringLiteral("Stichwort"), FieldType::String, 255, 0},
    };
    def.primaryKey = {QStringLiteral("Archivnr"), QStringLiteral("Stichwort")};
    return def;
}

TableDef BufferDef() {
    TableDef def;
    def.name = QStringLiteral("DRUCKEN.DB");
    def.fields = {
        {QStringLiteral("POS"), FieldType::String, 20, 0},
        {QStringLiteral("MENGE"), FieldType::Float, 0, 0},
    };
    return def;
}

// GoogleTest calls this before the fixture's members are destroyed, so tables held there are still
// open during the check.
void DbTest::TearDown() {
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
        const std::string name = entry.path().filename().string();
        // The length test keeps substr from starting before the beginning of a short name.
        if (name.size() > 3 && name.substr(name.size() - 3) == ".DB") {
            EXPECT_EQ(IntegrityCheck(entry.path().string()), "ok") << name;
        }
    }
}

void DbTest::Create(const TableDef& def) {
    CreateTable(Folder(), def);
}

std::unique_ptr<Table> DbTest::Open(const QString& name, const QString& index) {
    auto table = std::make_unique<Table>();
    table->SetDatabaseName(Folder());
    table->SetTableName(name);
    // Set before Open, so a list of fields without an index makes Open fail.
    table->SetIndexFieldNames(index);
    table->Open();
    return table;
}

void DbTest::Add(Table& table, const std::vector<std::pair<QString, QString>>& values) {
    table.Append();
    for (const auto& [field, text] : values) table.FieldByName(field)->SetAsString(text);
    table.Post();
}

void DbTest::AddAddresses(Table& table, const QStringList& keys) {
    for (const QString& key : keys)
        Add(table, {{QStringLiteral("Adressnr"), key}, {QStringLiteral("Name1"), QStringLiteral("Name ") + key}});
}

QStringList DbTest::Column(Table& table, const QString& field) {
    QStringList values;
    // Moves the caller's cursor and leaves it at the end of the table.
    for (table.First(); !table.Eof(); table.Next()) values << table.FieldByName(field)->AsString();
    return values;
}

QString DbTest::Text(Table& table, const QString& field) {
    return table.FieldByName(field)->AsString();
}

std::string DbTest::IntegrityCheck(const std::string& path) {
    return testsupport::IntegrityCheck(path);
}

FakeControl::FakeControl(DataSource& source, QString field) : source_(source), field_(std::move(field)) {
    source_.AddLink(this);
    // Loads the text of the current record at once; the counter then goes back to 0, so tests
    // count just what follows.
    RecordChanged();
    recordChanges = 0;
}

FakeControl::~FakeControl() {
    source_.RemoveLink(this);
}

void FakeControl::Type(const QString& text) {
    // Must come before the text is stored: starting an edit reports a record change, which would
    // overwrite shown. If the table refuses, ASSERT leaves the method and nothing is pending.
    ASSERT_TRUE(source_.BeginEditing()) << "the table does not let the control edit";
    shown = text;
    pending = true;
}

void FakeControl::UpdateRecord() {
    if (!pending) return;
    // Cleared before the write, because SetAsString reports back to this control through
    // FieldChanged.
    pending = false;
    source_.DataSet()->FieldByName(field_)->SetAsString(shown);
}

void FakeControl::RecordChanged() {
    ++recordChanges;
    Table* table = source_.DataSet();
    pending = false;
    // Without a table, or with a closed one, the control is empty.
    shown = table && table->Active() ? table->FieldByName(field_)->AsString() : QString();
}

void FakeControl::FieldChanged(Field* field) {
    ++fieldChanges;
    // Leaving here keeps the pending text. Otherwise a change to any field reloads the control,
    // drops that text and counts in recordChanges too.
    if (ignoreOtherFields && field->FieldName().compare(field_, Qt::CaseInsensitive) != 0) return;
    RecordChanged();
}

} // namespace dbtest
