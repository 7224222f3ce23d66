/*
 * Turns a print form into a flat list of lines and back; the lines carry no labels, so position
 * alone says what a value means. ReadPrintForm pulls the values one by one through a LineReader,
 * whose failures are thrown as InOutError and end up as text in the result. PrintFormLines emits
 * the same sequence, and SavePrintForm writes it together with the table's slot list. A change to
 * the order or number of values must therefore be made in the reader and the writer alike.
 */
#include "formats/printformfile.h"

#include "platform/core/convert.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"

#include <algorithm>
#include <limits>

using namespace platform;

namespace {

const QString TrueText = QStringLiteral("TRUE");
const QString FalseText = QStringLiteral("FALSE");

[[noreturn]] void Fail(const QString& message) { throw InOutError(message.toStdString()); }

// The lines of one file read in order; every failure names the file and the line.
class LineReader {
public:
    explicit LineReader(const QString& path) : path_(path), file_(path) {}

    QString Text() {
        // line_ counts the lines already taken, so the missing one is line_ + 1: a file of 8 lines
        // fails on the ninth read with "Zeile 9".
        if (file_.Eof()) Fail(QStringLiteral("Lesen über das Dateiende hinaus: %1, Zeile %2").arg(path_).arg(line_ + 1));
        ++line_;
        return file_.ReadLine();
    }

    std::int16_t Integer() {
        const QString text = Text();
        int value = 0;
        try {
            value = StrToInt(text);
        } catch (const ConvertError&) {
            // Text() has already raised line_, so here it is the number of the line being parsed
            // and needs no + 1.
            Fail(QStringLiteral("Ungültige Zahl \"%1\" in %2, Zeile %3").arg(text, path_).arg(line_));
        }
        // Tested while still an int: after the cast 40000 would have wrapped to -25536 and passed
        // for a real position.
        if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
            Fail(QStringLiteral("Zahl außerhalb des Bereichs \"%1\" in %2, Zeile %3").arg(text, path_).arg(line_));
        return static_cast<std::int16_t>(value);
    }

    bool Boolean() { return Text() == TrueText; }

    // A count of records that follow; a negative count reads as none.
    int Count() { return std::max<int>(0, Integer()); }

private:
    QString path_;
    TextFileReader file_;
    int line_ = 0;
};

QString Number(int value) { return IntToStr(value); }
QString BoolText(bool value) { return value ? TrueText : FalseText; }

} // namespace

PrintFormRead ReadPrintForm(const QString& path) {
    PrintFormRead read;
    // A reference into the result, so values stored before a failure reach the caller, including
    // those of a part that was cut short; reached tells which parts are complete.
    PrintForm& form = read.form;
    try {
        // Built inside the try, so a file that cannot be opened also ends in read.error, with
        // reached still at Nothing.
        LineReader file(path);
        form.tableName = file.Text();
        read.reached = PrintFormPart::TableName;

        form.letterheadMode = file.Integer();
        form.letterheadHeight = file.Integer();
        form.columns = file.Integer();
        form.headerRow = file.Integer();
        form.headerHomeTop = file.Integer();
        form.footerRow = file.Integer();
        form.footerHomeTop = file.Integer();
        read.reached = PrintFormPart::Layout;

        // This one count governs two blocks: a count of 2 means two name lines, then two records
        // of seven lines each.
        const int fieldCount = file.Count();
        for (int i = 0; i < fieldCount; ++i) form.names.append(file.Text());
        read.reached = PrintFormPart::Names;

        for (int i = 0; i < fieldCount; ++i) {
            TFieldItem item;
            item.name = file.Text();
            item.column = file.Integer();
            item.row = file.Integer();
            item.width = file.Integer();
            item.homeLeft = file.Integer();
            item.homeTop = file.Integer();
            item.used = file.Boolean();
            // Appended only after all seven values were read, so a half-read record never enters
            // the form.
            form.fields.push_back(item);
        }
        read.reached = PrintFormPart::Fields;

        // The texts have a count of their own, independent of the fields, and again seven lines
        // per record. Lines after the last text are not looked at.
        const int textCount = file.Count();
        for (int i = 0; i < textCount; ++i) {
            TTextItem item;
            item.text = file.Text();
            item.column = file.Integer();
            item.row = file.Integer();
            item.homeLeft = file.Integer();
            item.homeTop = file.Integer();
            item.placed = file.Boolean();
            item.wasPlaced = file.Boolean();
            form.texts.push_back(item);
        }
        read.reached = PrintFormPart::Texts;
    } catch (const InOutError& error) {
        read.error = QString::fromStdString(error.what());
    }
    return read;
}

QStringList PrintFormLines(const PrintForm& form) {
    QStringList lines{form.tableName,
                      Number(form.letterheadMode),
                      Number(form.letterheadHeight),
                      Number(form.columns),
                      Number(form.headerRow),
                      Number(form.headerHomeTop),
                      Number(form.footerRow),
                      Number(form.footerHomeTop),
                      Number(static_cast<int>(form.fields.size()))};
    // The name block is written from fields, not from form.names, so its length agrees with the
    // single count that the reader uses for both blocks. A form with 2 fields and 1 text gives 9 +
    // 2 + 14 + 1 + 7 = 33 lines.
    for (const TFieldItem& item : form.fields) lines.append(item.name);
    for (const TFieldItem& item : form.fields)
        lines << item.name << Number(item.column) << Number(item.row) << Number(item.width) << Number(item.homeLeft)
              << Number(item.homeTop) << BoolText(item.used);
    lines.append(Number(static_cast<int>(form.texts.size())));
    for (const TTextItem& item : form.texts)
        lines << item.text << Number(item.column) << Number(item.row) << Number(item.homeLeft) << Number(item.homeTop)
              << BoolText(item.placed) << BoolText(item.wasPlaced);
    return lines;
}

void SavePrintForm(const QString& folder, const QString& tableName, int slot, const QStringList& slotNames,
                   const QString& description, const PrintForm& form) {
    // Looked up first, so an unknown table raises InOutError before any file is touched.
    const PrintFormNames names = PrintFormNamesOf(tableName);
    if (slot < 0 || slot >= PrintFormSlotCount) Fail(QStringLiteral("Kein Druckformular-Platz %1").arg(slot));
    // The slot list is read before it is written, so a missing one stops the save here.
    TextFileReader check(ResolveFile(folder, names.slotList));
    // Cut or padded to exactly ten entries, which keeps lines[slot] in range for slots 0 to 9.
    // With three names and slot 7, entries 3 to 9 become "frei" and entry 7 then takes the
    // description.
    QStringList lines = slotNames.mid(0, PrintFormSlotCount);
    while (lines.size() < PrintFormSlotCount) lines.append(FreeSlotName);
    lines[slot] = description;
    // The form goes first: if this write throws, the slot list is not reached and keeps its old
    // description.
    WriteTextFile(PrintFormFile(folder, tableName, slot), PrintFormLines(form));
    WriteSlotList(folder, names.slotList, lines);
}
