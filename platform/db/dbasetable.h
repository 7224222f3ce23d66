#pragma once

// Writing a dBase table (.DBF) that other programs read, with an optional production index
// (.MDX beside it, one tag on one field):
//
//     DBaseTableWriter out(folder + "EXPORT.DBF",
//                          {DBaseFieldFor("Name1", *names), DBaseFieldFor("KtoStand", *balances, &balanceLayout)},
//                          DBaseIndexDef{"Index_1", 0});
//     out.Append();
//     out.SetAsString(0, QStringLiteral("Müller"));   // values as Field::AsString gives them
//     out.SetAsString(1, QStringLiteral("12,5"));
//     out.Commit();   // the old EXPORT.DBF and EXPORT.MDX are replaced only now, together
//
// The table is dBase III/IV layout: version byte 3, the record count and field descriptors in the
// header, the language-driver byte of Windows-1252 (values are written in that code page), and,
// with an index, the header's production-index flag and the indexed field's flag set.

#include "platform/db/table.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace platform {

enum class DBaseType : char { Character = 'C', Numeric = 'N', Date = 'D', Logical = 'L' };

struct DBaseField {
    QString name;       // at most 10 characters; names compare without letter case
    DBaseType type = DBaseType::Character;
    int width = 0;      // C: 1 to 254; N: 1 to 19; D: 8; L: 1
    int decimals = 0;   // N only
};

// The widest number field that dBase III readers take; wider values cannot be exported.
inline constexpr int DBaseNumberWidth = 19;

// What the Float and Currency values of one field need, taken as AsString gives them ("-12,5"):
// the N field then holds every value taken at full precision.
class DBaseNumberLayout {
public:
    void Take(const QString& text);   // "" (null) needs nothing; raises ConvertError for no number
    void Take(long double value);     // the value with the 15 digits that AsString shows
    int Decimals() const { return decimals_; }
    int IntegerWidth() const { return integerWidth_; }   // sign and digits before the point
private:
    int decimals_ = 0;
    int integerWidth_ = 1;
};

// The dBase field for a table field: String → C (its display width, widened to its size so that
// no stored text is cut), Integer → N(11), Smallint → N(6), Float and Currency → N(19) with the
// decimals that numbers gives (DatabaseError when the values do not fit 19 places), Date → D,
// Boolean → L. A Memo, or a text wider than 254, raises DatabaseError. Currency keeps at least two
// decimals.
DBaseField DBaseFieldFor(const QString& name, const Field& field, const DBaseNumberLayout* numbers = nullptr);

struct DBaseIndexDef {
    QString tag;   // at most 10 characters
    int field = 0; // the indexed field; equal values are allowed
};

class DBaseTableWriter {
public:
    // Starts the table under a temporary name beside path (".DBF"); the index goes to the same
    // name with ".MDX". Raises DatabaseError for a bad layout (no field, a name empty, too long or
    // given twice, a width out of range, a logical index field) and InOutError when the folder
    // cannot be written. Nothing at path changes before Commit.
    DBaseTableWriter(const QString& path, const QList<DBaseField>& fields, std::optional<DBaseIndexDef> index);
    // Without Commit the temporary files go and the old table stays as it was.
    ~DBaseTableWriter();
    DBaseTableWriter(const DBaseTableWriter&) = delete;
    DBaseTableWriter& operator=(const DBaseTableWriter&) = delete;

    // A new record, every field blank (null).
    void Append();
    // A value as Field::AsString gives it: text; a number with the decimal comma; a date as
    // "dd.mm.yyyy"; "True"/"False". "" leaves the field blank. A text wider than the field or a
    // number that needs more places raises DatabaseError, a text that does not read as the
    // field's kind ConvertError: nothing is cut or rounded without a word.
    void SetAsString(int field, const QString& text);
    // A number field's value, with the 15 significant digits that AsString shows; the same as
    // SetAsString with its text, without the text.
    void SetAsFloat(int field, long double value);
    int RecordCount() const;

    // Completes the table and its index, then puts both in place of the old ones at once; on any
    // failure (InOutError) the old table and index stay byte for byte.
    void Commit();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
