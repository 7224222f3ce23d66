// Every stored case of every fuzz target runs through its reader: inputs that once crashed or hung
// a reader stay here, with the seeds each target starts from.
#include "tests/fuzz/targets.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class FuzzCases : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzCases, EveryStoredInputIsReadOrRefusedWithAMessage) {
    const QDir folder(QStringLiteral(FUZZ_CASES "/") + QString::fromLatin1(GetParam().name));
    const QStringList files = folder.entryList(QDir::Files);
    // Nothing at all also goes through.
    EXPECT_EQ(GetParam().entry(nullptr, 0), 0);
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(GetParam().entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size())),
                  0)
            << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzCases, ::testing::ValuesIn(fuzz::Targets()),
                         [](const ::testing::TestParamInfo<fuzz::Target>& info) { return std::string(info.param.name); });

} // namespace
