#pragma once

#include "platform/db/table.h"
#include "tests/support/tempfolders.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace dbtest {

// An address-like table with a field of every type, keyed on Adressnr, with an index on Name1.
platform::TableDef AddressDef();
// Keywords: two-field key Archivnr;Stichwort.
platform::TableDef KeywordDef();
// No key at all, like a print buffer.
platform::TableDef BufferDef();

// A fresh data folder per test; at the end every table file in it must pass the integrity check.
class DbTest : public ::testing::Test {
protected:
    void TearDown() override;

    QString Folder() const { return QString::fromStdString(folder_.slashed()); }
    std::string FilePath(const QString& name) const { return (folder_ / name.toStdString()).string(); }

    void Create(const platform::TableDef& def);
    std::unique_ptr<platform::Table> Open(const QString& name, const QString& index = QString());
    // Appends and posts one record: pairs of field name and text.
    void Add(platform::Table& table, const std::vector<std::pair<QString, QString>>& values);
    // Keys Adressnr with Name1 = "Name <key>".
    void AddAddresses(platform::Table& table, const QStringList& keys);
    // Walks from First to Eof and lists one field.
    static QStringList Column(platform::Table& table, const QString& field);
    static QString Text(platform::Table& table, const QString& field);
    // A second connection on a file, as another process would hold it.
    static std::string IntegrityCheck(const std::string& path);

private:
    testsupport::TempFolder folder_;
};

// A control bound to a field: it keeps typed text until UpdateRecord hands it over.
class FakeControl : public platform::DataLink {
public:
    FakeControl(platform::DataSource& source, QString field);
    ~FakeControl() override;

    void Type(const QString& text);   // as a user types: the table must let it edit
    QString shown;                    // the text the control shows
    bool pending = false;
    bool ignoreOtherFields = false;   // reacts to FieldChanged only for its own field
    int recordChanges = 0;
    int fieldChanges = 0;

    void UpdateRecord() override;
    void RecordChanged() override;
    void FieldChanged(platform::Field* field) override;

private:
    platform::DataSource& source_;
    QString field_;
};

} // namespace dbtest
