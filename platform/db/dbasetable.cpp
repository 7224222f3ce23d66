/*
 * Writes a new dBase table through shapelib and puts it in place of the old one only when it is
 * complete. A DBaseNumberLayout can first take a column's values so that DBaseFieldFor can choose
 * the decimals. The writer's constructor checks the fields and creates a temporary file beside the
 * target; Append starts a record, the setters convert values to field text, and Put writes them
 * and collects the index keys. Commit closes the file, builds the index from those keys and
 * renames both into place. Without a Commit the destructor removes the temporary file and the
 * target stays untouched.
 */
#include "platform/db/dbasetable.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/db/dbaseindex.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <shapefil.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int MaxNameLength = 10;
constexpr int MaxTextWidth = 254;
// Room for "-2147483648", as 6 is for "-32768".
constexpr int IntegerWidth = 11;
constexpr int SmallintWidth = 6;
constexpr int DateWidth = 8;
constexpr int CurrencyDecimals = 2;
constexpr int HeaderFlagsOffset = 28;   // production index present
constexpr int FieldDescriptorsOffset = 32;
constexpr int FieldDescriptorSize = 32;
constexpr int FieldIndexFlagOffset = 31;
const char* const Windows1252Driver = "LDID/87";

[[noreturn]] void Fail(const QString& message) { throw DatabaseError(message.toStdString()); }
// Reads errno, so no other system call may come between the failure and this call.
[[noreturn]] void FailFile(const QString& message, const QString& path) {
    throw InOutError(QStringLiteral("%1: %2 (%3)").arg(message, path, SystemErrorText(errno))
                         .toStdString());
}

// ---- the library's file access, so that a short write is not lost in it

thread_local bool WriteFailed = false;

struct HookedFile {
    FILE* file;
    // -1 means unknown, which makes the next seek a real one.
    long position = -1;   // where the stream stands, while known
};
FILE* Stream(SAFile file) { return reinterpret_cast<HookedFile*>(file)->file; }

SAFile HookOpen(const char* name, const char* access) {
    FILE* file = std::fopen(name, access);
    if (!file) return nullptr;
    return reinterpret_cast<SAFile>(new HookedFile{file});
}
// A read leaves the position unknown on purpose: C demands a seek between reading and writing on
// the same stream, and HookSeek must then not leave it out.
SAOffset HookRead(void* p, SAOffset size, SAOffset count, SAFile file) {
    reinterpret_cast<HookedFile*>(file)->position = -1;
    return std::fread(p, size, count, Stream(file));
}
SAOffset HookWrite(void* p, SAOffset size, SAOffset count, SAFile file) {
    auto* hooked = reinterpret_cast<HookedFile*>(file);
    const SAOffset written = std::fwrite(p, size, count, hooked->file);
    if (written != count) WriteFailed = true;
    // Advances a known position only after a full write. An unknown one stays unknown until the
    // next absolute seek succeeds.
    hooked->position = written == count && hooked->position >= 0 ? hooked->position + static_cast<long>(size * count) : -1;
    return written;
}
// The library seeks to each record before writing it; a seek to where the stream already stands
// is left out, as it would flush the stream's buffer once per record.
SAOffset HookSeek(SAFile file, SAOffset offset, int whence) {
    auto* hooked = reinterpret_cast<HookedFile*>(file);
    if (whence == SEEK_SET && hooked->position == static_cast<long>(offset)) return 0;
    const bool ok = std::fseek(hooked->file, static_cast<long>(offset), whence) == 0;
    // Only an absolute seek tells where the stream stands; after SEEK_CUR or SEEK_END the position
    // counts as unknown.
    hooked->position = ok && whence == SEEK_SET ? static_cast<long>(offset) : -1;
    return ok ? 0 : static_cast<SAOffset>(-1);
}
SAOffset HookTell(SAFile file) { return static_cast<SAOffset>(std::ftell(Stream(file))); }
int HookFlush(SAFile file) {
    const int result = std::fflush(Stream(file));
    if (result != 0) WriteFailed = true;
    return result;
}
// Durable before it is renamed into place.
int HookClose(SAFile file) {
    auto* hooked = reinterpret_cast<HookedFile*>(file);
    bool ok = std::fflush(hooked->file) == 0;
    // The call stands before "&& ok" here and in the next step, so the file is synced and closed
    // even when an earlier step failed.
    ok = ::fsync(fileno(hooked->file)) == 0 && ok;
    ok = std::fclose(hooked->file) == 0 && ok;
    delete hooked;
    if (!ok) WriteFailed = true;
    return ok ? 0 : EOF;
}
int HookRemove(const char* name) { return std::remove(name); }
void HookError(const char*) { WriteFailed = true; }
double HookAtof(const char* text) { return std::atof(text); }

SAHooks Hooks() {
    SAHooks hooks{};
    hooks.FOpen = HookOpen;
    hooks.FRead = HookRead;
    hooks.FWrite = HookWrite;
    hooks.FSeek = HookSeek;
    hooks.FTell = HookTell;
    hooks.FFlush = HookFlush;
    hooks.FClose = HookClose;
    hooks.Remove = HookRemove;
    hooks.Error = HookError;
    hooks.Atof = HookAtof;
    return hooks;
}

// ---- numbers as AsString writes them: "-1234,5", "1,5E20"

struct Decimal {
    // Zero is not negative, so "-0" and "0" come out alike.
    bool negative = false;
    QByteArray whole;      // without leading zeros
    QByteArray fraction;   // without trailing zeros
};

// Reads the text as digits and a place for the point, then moves the point by the exponent.
// "1,5E20" has the digits 15 and point 1; the point moves to 21 and 19 zeros are appended. Expects
// a fresh Decimal, since the sign is set only where the text has one.
bool ReadDecimal(QByteArrayView bytes, Decimal& out) {
    bytes = bytes.trimmed();
    qsizetype i = 0;
    if (i < bytes.size() && (bytes[i] == '-' || bytes[i] == '+')) out.negative = bytes[i++] == '-';
    QByteArray digits;
    qsizetype point = -1;
    for (; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c >= '0' && c <= '9') digits += c;
        else if ((c == ',' || c == '.') && point < 0) point = digits.size();
        else break;
    }
    if (digits.isEmpty()) return false;
    if (point < 0) point = digits.size();
    if (i < bytes.size()) {
        // Anything but an exponent after the digits makes the text invalid. A second separator
        // ends up here too, so "1.234,5" is refused and not read as 1.234.
        if (bytes[i] != 'E' && bytes[i] != 'e') return false;
        bool ok = false;
        const int exponent = bytes.sliced(i + 1).toByteArray().toInt(&ok);
        // The limit also bounds how many zeros are added below.
        if (!ok || exponent > 400 || exponent < -400) return false;
        point += exponent;
        // A point left of the digits is filled up with zeros: "5E-3" has point 1 - 3 = -2, so the
        // digits become 005 with the point at 0, which is 0.005.
        if (point < 0) {
            digits.prepend(QByteArray(-point, '0'));
            point = 0;
        }
        if (point > digits.size()) digits.append(QByteArray(point - digits.size(), '0'));
    }
    out.whole = digits.left(point);
    out.fraction = digits.mid(point);
    while (out.whole.startsWith('0')) out.whole.remove(0, 1);
    while (out.fraction.endsWith('0')) out.fraction.chop(1);
    if (out.whole.isEmpty() && out.fraction.isEmpty()) out.negative = false;
    return true;
}

// Empty text has no digits and throws; SetAsString and Take leave it out before they come here.
Decimal DecimalOf(const QString& text) {
    Decimal d;
    if (!ReadDecimal(text.toLatin1(), d)) throw ConvertError(QStringLiteral("'%1' ist keine gültige Zahl.").arg(text).toStdString());
    return d;
}

// As FloatToStr shows a value: rounded to 15 significant digits.
Decimal DecimalOf(long double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::general, 15);
    Decimal d;
    if (result.ec != std::errc() || !ReadDecimal(QByteArrayView(buffer, result.ptr - buffer), d))
        throw ConvertError("Der Wert ist keine gültige Zahl.");
    return d;
}

// Latin-1 characters are their own Windows-1252 bytes; only other texts take the full table.
void EncodeCp1252(const QString& text, QByteArray& out) {
    out.resize(text.size());
    char* bytes = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // From 0x80 to 0x9F the two character sets differ, and from 0x100 up Latin-1 has no byte
        // at all.
        if (c >= 0x100 || (c >= 0x80 && c < 0xA0)) {
            out = ToCp1252(text);
            return;
        }
        bytes[i] = static_cast<char>(c);
    }
}

// The sign takes a place, and so does the 0 before the point: 0.5 needs 1, -0.5 needs 2, -123
// needs 4.
int IntegerPlaces(const Decimal& d) { return (d.negative ? 1 : 0) + std::max<int>(1, static_cast<int>(d.whole.size())); }

// The point is counted only where there are decimals: 4 integer places and 2 decimals need 7, as
// in "-123.45".
int NeededWidth(int integerWidth, int decimals) { return integerWidth + (decimals > 0 ? decimals + 1 : 0); }

// The two maxima may come from different values: 12345 and 0.125 together ask for 5 + 1 + 3 = 9
// places, since one layout has to hold both.
void Widen(int& decimals, int& integerWidth, const Decimal& d) {
    decimals = std::max(decimals, static_cast<int>(d.fraction.size()));
    integerWidth = std::max(integerWidth, IntegerPlaces(d));
}

} // namespace

// Empty values are skipped, as they are written as blanks and need no places.
void DBaseNumberLayout::Take(const QString& text) {
    if (!text.isEmpty()) Widen(decimals_, integerWidth_, DecimalOf(text));
}

void DBaseNumberLayout::Take(long double value) { Widen(decimals_, integerWidth_, DecimalOf(value)); }

// Without numbers a Float field gets no decimals and a Currency field gets two, and NumberText
// will later refuse values with more. Pass a layout that has taken the values to be written.
DBaseField DBaseFieldFor(const QString& name, const Field& field, const DBaseNumberLayout* numbers) {
    DBaseField out;
    out.name = name;
    switch (field.DataType()) {
    case FieldType::String:
        out.type = DBaseType::Character;
        // The greater of the two widths counts, so that neither the shown nor the stored length is
        // cut.
        out.width = std::max(field.DisplayWidth(), field.Size());
        if (out.width < 1 || out.width > MaxTextWidth)
            Fail(QStringLiteral("Das Feld %1 ist für eine dBase-Tabelle zu breit (höchstens %2 Zeichen).")
                     .arg(field.FieldName())
                     .arg(MaxTextWidth));
        break;
    case FieldType::Integer:
        out.type = DBaseType::Numeric;
        out.width = IntegerWidth;
        break;
    case FieldType::Smallint:
        out.type = DBaseType::Numeric;
        out.width = SmallintWidth;
        break;
    case FieldType::Float:
    case FieldType::Currency: {
        out.type = DBaseType::Numeric;
        out.width = DBaseNumberWidth;
        // Currency keeps two decimals even if its values are all whole.
        const int minimum = field.DataType() == FieldType::Currency ? CurrencyDecimals : 0;
        out.decimals = std::max(minimum, numbers ? numbers->Decimals() : 0);
        const int integerWidth = numbers ? numbers->IntegerWidth() : 1;
        if (NeededWidth(integerWidth, out.decimals) > DBaseNumberWidth)
            Fail(QStringLiteral("Die Zahlen des Feldes %1 passen in kein dBase-Zahlenfeld (höchstens %2 Stellen).")
                     .arg(field.FieldName())
                     .arg(DBaseNumberWidth));
        break;
    }
    case FieldType::Date:
        out.type = DBaseType::Date;
        out.width = DateWidth;
        break;
    case FieldType::Boolean:
        out.type = DBaseType::Logical;
        out.width = 1;
        break;
    case FieldType::Memo:
        Fail(QStringLiteral("Das Memofeld %1 kann nicht in eine dBase-Tabelle übernommen werden.").arg(field.FieldName()));
    }
    return out;
}

struct DBaseTableWriter::Impl {
    QList<DBaseField> fields;
    std::optional<DBaseIndexDef> index;
    QString target;       // the table as it will be named
    QString indexTarget;  // its production index
    // Not empty exactly while a temporary file exists that this writer has to remove.
    QString temporary;
    DBFHandle handle = nullptr;
    SAHooks hooks = Hooks();
    // Record numbers in the library start at 0, so the current record is records - 1.
    int records = 0;
    // One slot of the field's width per record, blank until the field is set.
    QByteArray keys;      // the index field's text, record after record

    void Validate() const;
    void Reserve();
    void Create();
    void Close();
    void MarkIndexed() const;
    void Put(int field, const QByteArray& bytes);
    QByteArray Convert(const DBaseField& field, const QString& text);
    QByteArray buffer;    // the text of the value being set
};

namespace {

QByteArray NumberText(const DBaseField& field, const Decimal& d) {
    if (d.fraction.size() > field.decimals || NeededWidth(IntegerPlaces(d), field.decimals) > field.width) {
        QByteArray shown = (d.negative ? "-" : "") + (d.whole.isEmpty() ? QByteArray("0") : d.whole);
        if (!d.fraction.isEmpty()) shown += ',' + d.fraction;
        Fail(QStringLiteral("Die Zahl %1 passt nicht in das dBase-Feld %2.").arg(QString::fromLatin1(shown), field.name));
    }
    QByteArray number = d.negative ? "-" : "";
    number += d.whole.isEmpty() ? QByteArray("0") : d.whole;
    if (field.decimals > 0) number += '.' + d.fraction.leftJustified(field.decimals, '0');
    return number.rightJustified(field.width, ' ');
}

} // namespace

// Runs before any file is created, so a wrong definition leaves nothing on disk.
void DBaseTableWriter::Impl::Validate() const {
    if (fields.isEmpty()) Fail(QStringLiteral("Eine dBase-Tabelle braucht mindestens ein Feld."));
    QSet<QString> names;
    // Starts at 1 for the deletion mark in front of each record.
    int recordLength = 1;
    for (const DBaseField& f : fields) {
        // The limit applies to the encoded bytes, as these are what the field descriptor stores.
        const QByteArray name = ToCp1252(f.name);
        if (name.isEmpty() || name.size() > MaxNameLength)
            Fail(QStringLiteral("Ungültiger dBase-Feldname '%1' (1 bis %2 Zeichen).").arg(f.name).arg(MaxNameLength));
        // Compared in upper case, so "Name" and "NAME" count as the same field.
        const QString key = AnsiUpperCase(f.name);
        if (names.contains(key)) Fail(QStringLiteral("Der Feldname %1 kommt in der dBase-Tabelle zweimal vor.").arg(f.name));
        names.insert(key);
        bool widthOk = false;
        switch (f.type) {
        case DBaseType::Character: widthOk = f.width >= 1 && f.width <= MaxTextWidth; break;
        case DBaseType::Numeric:
            // The width must hold at least one digit before the decimals: 2 decimals need a width
            // of 4, as in "0.00".
            widthOk = f.width >= 1 && f.width <= DBaseNumberWidth && f.decimals >= 0 && NeededWidth(1, f.decimals) <= f.width;
            break;
        case DBaseType::Date: widthOk = f.width == DateWidth; break;
        case DBaseType::Logical: widthOk = f.width == 1; break;
        }
        if (!widthOk) Fail(QStringLiteral("Ungültige Breite des dBase-Feldes %1.").arg(f.name));
        recordLength += f.width;
    }
    // The header keeps the record length in 16 bits.
    if (recordLength > 65535) Fail(QStringLiteral("Die Datensätze der dBase-Tabelle sind zu lang."));
    if (index) {
        // Must come before the field is looked up for the type check below.
        if (index->field < 0 || index->field >= fields.size()) Fail(QStringLiteral("Ungültiges Indexfeld."));
        const QByteArray tag = ToCp1252(index->tag);
        if (tag.isEmpty() || tag.size() > MaxNameLength) Fail(QStringLiteral("Ungültiger Indexname '%1'.").arg(index->tag));
        if (fields[index->field].type == DBaseType::Logical)
            Fail(QStringLiteral("Über das logische Feld %1 gibt es keinen Index.").arg(fields[index->field].name));
    }
}

// The library names the file itself (its name ends in ".dbf"), so the name is reserved first;
// the new table keeps the old one's access rights.
void DBaseTableWriter::Impl::Reserve() {
    for (int attempt = 0; attempt < 100 && temporary.isEmpty(); ++attempt) {
        const QString name = target + QStringLiteral(".%1.dbf").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        // O_EXCL makes the call fail if the name is taken, so an existing file is not overwritten.
        // The file lies beside the target, which keeps the later rename within one directory.
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            struct stat existing {};
            // fchmod is not subject to the umask, so the old mode carries over exactly. Without an
            // old table the mode is 0666 less the umask.
            if (::stat(QFile::encodeName(target).constData(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
            ::close(fd);
            temporary = name;
        } else if (errno != EEXIST) {
            break;
        }
    }
    if (temporary.isEmpty()) FailFile(QStringLiteral("Die dBase-Tabelle kann nicht angelegt werden"), target);
}

void DBaseTableWriter::Impl::Create() {
    WriteFailed = false;
    handle = DBFCreateLL(QFile::encodeName(temporary).constData(), Windows1252Driver, &hooks);
    if (!handle) FailFile(QStringLiteral("Die dBase-Tabelle kann nicht angelegt werden"), target);
    const QDate today = QDate::currentDate();
    DBFSetLastModifiedDate(handle, today.year() - 1900, today.month(), today.day());
    // The end-of-file mark after each record written would move every record's write away from
    // where the stream stands; it is written once, when the table is closed.
    DBFSetWriteEndOfFileChar(handle, 0);
    for (const DBaseField& f : fields) {
        if (DBFAddNativeFieldType(handle, ToCp1252(f.name).constData(), static_cast<char>(f.type), f.width, f.decimals) < 0)
            Fail(QStringLiteral("Das dBase-Feld %1 kann nicht angelegt werden.").arg(f.name));
    }
}

// May be called again: after the first time the handle is null and nothing happens. Errors while
// closing show only in WriteFailed.
void DBaseTableWriter::Impl::Close() {
    if (!handle) return;
    DBFSetWriteEndOfFileChar(handle, 1);
    DBFClose(handle);
    handle = nullptr;
}

// Runs after Close, when the library no longer holds the file, and before the rename, so the flags
// come with the table. For field 2 the second flag is at 32 + 2 * 32 + 31 = 127.
void DBaseTableWriter::Impl::MarkIndexed() const {
    const int fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) FailFile(QStringLiteral("Fehler beim Schreiben der dBase-Tabelle"), target);
    const char flag = 1;
    bool ok = ::pwrite(fd, &flag, 1, HeaderFlagsOffset) == 1;
    ok = ok && ::pwrite(fd, &flag, 1, FieldDescriptorsOffset + index->field * FieldDescriptorSize + FieldIndexFlagOffset) == 1;
    // These bytes went past the library's stream, so the sync done by HookClose does not cover
    // them.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) FailFile(QStringLiteral("Fehler beim Schreiben der dBase-Tabelle"), target);
}

// Returns the bytes as they stand in the record. C text may be shorter than its field; numbers
// come padded to the full width.
QByteArray DBaseTableWriter::Impl::Convert(const DBaseField& field, const QString& text) {
    switch (field.type) {
    case DBaseType::Character: {
        EncodeCp1252(text, buffer);
        const QByteArray& bytes = buffer;
        if (bytes.size() > field.width)
            Fail(QStringLiteral("Der Text ist zu lang für das dBase-Feld %1 (höchstens %2 Zeichen): %3")
                     .arg(field.name)
                     .arg(field.width)
                     .arg(text));
        return bytes;
    }
    case DBaseType::Numeric: return NumberText(field, DecimalOf(text));
    case DBaseType::Date: {
        // "dd.mm.yyyy" as AsString gives it becomes "yyyymmdd".
        const QString day = text.trimmed();
        // The dots are checked first because the parts are cut out by position: "05.03.2024"
        // becomes "20240305". Parts that are not numbers read as 0 and make the date invalid.
        const bool shaped = day.size() == 10 && day[2] == QLatin1Char('.') && day[5] == QLatin1Char('.');
        const QDate date = shaped ? QDate(day.mid(6, 4).toInt(), day.mid(3, 2).toInt(), day.left(2).toInt()) : QDate();
        if (!date.isValid()) throw ConvertError(QStringLiteral("'%1' ist kein gültiges Datum.").arg(text).toStdString());
        buffer = (day.mid(6, 4) + day.mid(3, 2) + day.left(2)).toLatin1();
        return buffer;
    }
    case DBaseType::Logical: {
        const QString upper = text.trimmed().toUpper();
        // Only the first letter decides, so "True", "true" and "T" are alike.
        if (upper.startsWith(QLatin1Char('T'))) return "T";
        if (upper.startsWith(QLatin1Char('F'))) return "F";
        throw ConvertError(QStringLiteral("'%1' ist kein gültiger Wahrheitswert.").arg(text).toStdString());
    }
    }
    return {};
}

// Needs a record started by Append. The flag is checked as well as the result, since the library
// may be writing out an earlier record at this moment.
void DBaseTableWriter::Impl::Put(int field, const QByteArray& bytes) {
    if (!DBFWriteAttributeDirectly(handle, records - 1, field, const_cast<char*>(bytes.constData())) || WriteFailed)
        FailFile(QStringLiteral("Fehler beim Schreiben der dBase-Tabelle"), target);
    if (index && index->field == field) {
        const qsizetype width = fields[field].width;
        // The slot was filled with blanks by Append, so a shorter text is padded there just as in
        // the table.
        std::memcpy(keys.data() + (records - 1) * width, bytes.constData(), static_cast<size_t>(std::min(width, bytes.size())));
    }
}

DBaseTableWriter::DBaseTableWriter(const QString& path, const QList<DBaseField>& fields, std::optional<DBaseIndexDef> index)
    : d(std::make_unique<Impl>()) {
    d->fields = fields;
    d->index = std::move(index);
    d->Validate();
    d->target = ResolvePath(path);
    const QFileInfo info(d->target);
    d->indexTarget = ResolveFile(info.path(), info.completeBaseName() + QStringLiteral(".MDX"));
    d->Reserve();
    try {
        d->Create();
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the file is closed
        // and removed here.
        d->Close();
        ::unlink(QFile::encodeName(d->temporary).constData());
        throw;
    }
}

DBaseTableWriter::~DBaseTableWriter() {
    // Close comes first, as the library still has the file open. After a successful Commit both
    // steps find nothing left to do.
    d->Close();
    if (!d->temporary.isEmpty()) ::unlink(QFile::encodeName(d->temporary).constData());
}

void DBaseTableWriter::Append() {
    ++d->records;
    // The key slot must exist before Put, which copies into it when field 0 is the indexed one.
    if (d->index) d->keys.append(QByteArray(d->fields[d->index->field].width, ' '));
    // Writing an empty value to the record after the last makes the library add it, filled with
    // blanks. A record without further values therefore still counts.
    d->Put(0, QByteArray());
}

void DBaseTableWriter::SetAsString(int field, const QString& text) {
    if (d->records == 0) Fail(QStringLiteral("Die dBase-Tabelle hat keinen Datensatz zum Schreiben."));
    if (field < 0 || field >= d->fields.size()) Fail(QStringLiteral("Ungültiges dBase-Feld %1.").arg(field));
    // Nothing is written, so a field not yet set stays blank, which is how dBase shows a missing
    // value.
    if (text.isEmpty()) return;
    d->Put(field, d->Convert(d->fields[field], text));
}

void DBaseTableWriter::SetAsFloat(int field, long double value) {
    if (d->records == 0) Fail(QStringLiteral("Die dBase-Tabelle hat keinen Datensatz zum Schreiben."));
    if (field < 0 || field >= d->fields.size() || d->fields[field].type != DBaseType::Numeric)
        Fail(QStringLiteral("Ungültiges dBase-Zahlenfeld %1.").arg(field));
    d->Put(field, NumberText(d->fields[field], DecimalOf(value)));
}

int DBaseTableWriter::RecordCount() const { return d->records; }

// Everything that can fail without touching the old table is done first: closing, marking and
// building the index. Then the table is renamed and the index follows. The writer takes no more
// records afterwards, as its handle is gone.
void DBaseTableWriter::Commit() {
    d->Close();
    // Checked only after Close, because buffered data may fail as late as the flush, sync or
    // close.
    if (WriteFailed) FailFile(QStringLiteral("Fehler beim Schreiben der dBase-Tabelle"), d->target);

    std::optional<AtomicFileWriter> indexFile;
    if (d->index) {
        d->MarkIndexed();
        const DBaseField& f = d->fields[d->index->field];
        // d->keys holds one slot per appended record, so the index covers each record, including
        // those whose field was left blank.
        const QByteArray bytes = dbase::BuildProductionIndex(QFileInfo(d->target).completeBaseName(), d->index->tag,
                                                             {f.name, f.type, f.width}, d->keys, QDate::currentDate());
        indexFile.emplace(d->indexTarget);
        indexFile->Write(bytes);
    }

    // The old table stays reachable under a second name until its new index is in place too.
    const QByteArray target = QFile::encodeName(d->target);
    QByteArray backup;
    if (::access(target.constData(), F_OK) == 0) {
        backup = target + QByteArray(".old") + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        // A hard link, not a rename, so the old table also keeps its own name until the new one
        // replaces it in one step.
        if (::link(target.constData(), backup.constData()) != 0) backup.clear();
    }
    if (::rename(QFile::encodeName(d->temporary).constData(), target.constData()) != 0) {
        // unlink may change errno, which FailFile needs for its message.
        const int error = errno;
        if (!backup.isEmpty()) ::unlink(backup.constData());
        errno = error;
        FailFile(QStringLiteral("Die dBase-Tabelle kann nicht ersetzt werden"), d->target);
    }
    // The temporary name is gone now; clearing it keeps the destructor from trying to remove it.
    d->temporary.clear();
    try {
        if (indexFile) indexFile->Commit();
    } catch (...) {
        // Table and index belong together, so the table is taken back when its index cannot be put
        // in place. Renaming the backup over the target removes the new table in the same step.
        if (!backup.isEmpty()) ::rename(backup.constData(), target.constData());
        else ::unlink(target.constData());
        throw;
    }
    if (!backup.isEmpty()) ::unlink(backup.constData());
}

} // namespace platform
