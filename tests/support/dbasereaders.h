#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testsupport {

// Debian's readers of dBase files, independent of the writer: python3-dbf reads tables, the
// XBase Perl modules walk and search an index. Both come with scripts/setup.
inline const QString Python = QStringLiteral("/usr/bin/python3");
inline const QString Perl = QStringLiteral("/usr/bin/perl");

// Every field as (name, type, width, decimals), the code page, and each record's values
// (text without its trailing blanks, numbers, ISO dates, true/false, null).
inline const char* const ReadTableScript = R"(
import dbf, json, sys
t = dbf.Table(sys.argv[1])
t.open()
def value(v):
    if v is None: return None
    if isinstance(v, str): return v.rstrip()
    if isinstance(v, bool): return v
    if hasattr(v, 'isoformat'): return v.isoformat()
    return float(v)
out = {'codepage': t.codepage.name,
       'fields': [[n, chr(t.field_info(n)[0]), t.field_info(n)[1], t.field_info(n)[2]] for n in t.field_names],
       'records': [[value(r[i]) for i in range(len(t.field_names))] for r in t]}
print(json.dumps(out))
)";

// Without keys: the record numbers in index order. With keys: per key, the record numbers
// that the index finds with that value of field.
inline const char* const ReadIndexScript = R"(
use strict; use XBase; use Encode;
my ($dbf, $mdx, $tag, $field, @keys) = @ARGV;
my $t = XBase->new($dbf) or die XBase->errstr;
my $cur = $t->prepare_select_with_index([$mdx, $tag], $field) or die $t->errstr;
if (!@keys) { while (my @r = $cur->fetch) { print $cur->last_fetched + 1, "\n"; } exit 0; }
for my $given (@keys) {
    my $k = encode('cp1252', decode('UTF-8', $given));
    $cur->find_eq($k);
    my @found;
    while (my @r = $cur->fetch) { (my $v = $r[0]) =~ s/\s+$//; last if $v ne $k; push @found, $cur->last_fetched + 1; }
    print "$given:@found\n";
}
)";

inline QString RunReader(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 0) << errors.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QJsonObject ReadTable(const QString& path) {
    return QJsonDocument::fromJson(RunReader(Python, {"-c", ReadTableScript, path}).toUtf8()).object();
}

inline QStringList ReadIndex(const QString& dbf, const QString& mdx, const QString& tag, const QString& field,
                             const QStringList& keys = {}) {
    return RunReader(Perl, QStringList{"-e", ReadIndexScript, dbf, mdx, tag, field} + keys).split('\n', Qt::SkipEmptyParts);
}

} // namespace testsupport
