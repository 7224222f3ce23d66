/*
 * Takes one print run from the choice of a table to its last printed page. PrintList settles and
 * opens the table, asks for a stored form and has ReadChosenForm copy it into PrintLayout,
 * FieldItems and TextItems; RecordPrinter then sets the records into a CharacterPage and sends it
 * off when the next record no longer fits. The layout and lists are shared by the whole file, so
 * one run at a time may use them. The form must be read before a RecordPrinter is built, because
 * that takes the page width from the layout.
 */
#include "printing/listprinting.h"

#include "frame/globals.h"
#include "frame/kantorex.h"
#include "platform/core/convert.h"
#include "platform/core/errors.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/printdialog.h"
#include "platform/ui/printer.h"
#include "printing/druckausw.h"
#include "printing/fortschritt.h"
#include "printing/printstate.h"
#include "printing/showdialog.h"
#include "printing/spausw.h"

#include <QCoreApplication>
#include <array>
#include <memory>
#include <vector>

using namespace platform;

namespace {

constexpr int PageLines = 72;
constexpr int PageColumns = 120;
constexpr int Margin = 5;
const QString HeaderPlaceholder = QStringLiteral("Das wäre ihr HEADER gewesen...");
const QString FooterPlaceholder = QStringLiteral("Das wäre ihr FOOTER gewesen...");

// List printing's own copy of the chosen form's layout values.
struct TPrintLayout {
    // 0 draws a frame and placeholder texts, 2 reserves no lines for the letterhead; with other
    // values its height is reserved and left blank.
    std::int16_t mode = 0;
    std::int16_t height = 0;
    std::int16_t columns = 96;
    // Rows 1 to headerRow are set once per page; rows headerRow + 1 to footerRow form the band
    // repeated for each record.
    std::int16_t headerRow = 0;
    std::int16_t footerRow = 0;
};

// A text item as printing holds it: an empty text is one blank, and the width is its length.
struct PrintedText {
    QString text;
    int column = 0;
    int row = 0;
    int width = 0;
};

TPrintLayout PrintLayout;
std::vector<TFieldItem> FieldItems;
std::vector<PrintedText> TextItems;
bool Running = false;

void FreeItems() {
    FieldItems.clear();
    TextItems.clear();
}

// Empties the item lists however the run ends.
struct ItemsOfOneRun {
    ItemsOfOneRun() { FreeItems(); }
    ~ItemsOfOneRun() { FreeItems(); }
};

// Appends to TextItems, so that list must be empty on entry, which ItemsOfOneRun sees to. The
// width is checked before anything is stored: it later divides the page width and is the length
// read from a line of PageColumns characters, so neither 0 nor 121 may pass.
void ReadChosenForm() {
    const QString path = ChosenPrintFormFile();
    const PrintFormRead read = ReadPrintForm(path);
    if (read.error) throw InOutError(read.error->toStdString());
    const PrintForm& form = read.form;
    // Every line of the page is cut to the print width; a width the page cannot hold is damage.
    if (form.columns < 1 || form.columns > PageColumns)
        throw InOutError(QStringLiteral("Ungültige Druckbreite %1 in %2").arg(form.columns).arg(path).toStdString());
    PrintLayout = {form.letterheadMode, form.letterheadHeight, form.columns, form.headerRow, form.footerRow};
    FieldItems = form.fields;
    for (const TTextItem& item : form.texts) {
        const QString text = item.text.isEmpty() ? QStringLiteral(" ") : item.text;
        TextItems.push_back({text, item.column, item.row, static_cast<int>(text.size())});
    }
}

// One page of characters, 72 lines of 120 columns; every copy stays inside the lines and the
// print width.
class CharacterPage {
public:
    explicit CharacterPage(int width) : width_(width) {}

    void Clear() {
        for (auto& line : lines_) line.fill(u' ');
    }

    // A line outside the page drops the whole text, while columns are cut character by character:
    // at width 96, four characters from column 95 leave two.
    void Put(int line, int column, const QString& text) {
        if (line < 1 || line > PageLines) return;
        for (int k = 0; k < text.size(); ++k) {
            const int c = column + k;
            if (c >= 1 && c <= width_) lines_[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(c - 1)] = text[k];
        }
    }

    // Line 1 to 72, as wide as the print width.
    QString Line(int line) const { return QString(lines_[static_cast<std::size_t>(line - 1)].data(), width_); }

private:
    int width_;
    std::array<std::array<QChar, PageColumns>, PageLines> lines_{};
};

// An item that would run past the print width is left out whole: with 96 columns, ten characters
// fit from column 87 but not from 88.
bool FitsWidth(int column, int width) { return column >= 1 && column + width - 1 <= PrintLayout.columns; }

// The value of a field as printed: currency fixed with two decimals; currency, integer and
// float values right-aligned in the item's width.
QString ValueText(Field& field, int width) {
    const FieldType type = field.DataType();
    QString text = type == FieldType::Currency ? FloatToStrF(field.AsFloat(), FloatFormat::Fixed, 10, 2) : field.AsString();
    const bool numeric = type == FieldType::Currency || type == FieldType::Integer || type == FieldType::Float;
    // Only short numbers are padded: 12.5 as currency in a width of 8 gets three blanks before its
    // five characters. A longer value is not cut here and runs on past its item.
    if (numeric && text.size() < width) text = QString(width - text.size(), u' ') + text;
    return text;
}

class RecordPrinter {
public:
    RecordPrinter(Table& table, QWidget* owner) : table_(table), owner_(owner), page_(PrintLayout.columns) {}

    void PrintRecords();

private:
    void ClearPage() { page_.Clear(); }
    void PlaceHeaderItems();
    void ShowProgress(int recordNumber, int recordCount, const QString& pageText);
    void PrintPage(int pageNumber);
    void PlaceBody();

    Table& table_;
    QWidget* owner_;
    CharacterPage page_;
    std::unique_ptr<TFortschritt> progress_;
    std::vector<Field*> fields_;   // the table's field of each field item, found at the first record
    int cw_ = 0;
    int lh_ = 0;
    int letterheadLines_ = 0;
    int capacity_ = 0;
    int currentLine_ = 1;
};

void RecordPrinter::PrintRecords() {
    PrintDialog printDialog;
    if (!printDialog.Execute()) return;
    const HourglassCursor hourglass;

    TPrinter& printer = Printer();
    // Whole units per cell; the remainder of the division stays unused. A page width of 2410 with
    // 96 columns gives cells of 25.
    cw_ = (printer.PageWidth() - 2 * Margin) / PrintLayout.columns;
    lh_ = (printer.PageHeight() - 2 * Margin) / PageLines;
    letterheadLines_ = PrintLayout.mode == 2 ? 0 : PrintLayout.height;
    capacity_ = PageLines - letterheadLines_;
    int pageNumber = 1;

    ClearPage();
    currentLine_ = 1;
    PlaceHeaderItems();

    table_.First();
    int recordNumber = 0;
    const int recordCount = table_.RecordCount();
    progress_ = std::make_unique<TFortschritt>(owner_);
    progress_->Show();

    const int band = PrintLayout.footerRow - PrintLayout.headerRow;
    while (!table_.Eof()) {
        ++recordNumber;
        ShowProgress(recordNumber, recordCount, QString());
        // Tested before the record is placed, so that its band moves whole to a new page instead
        // of being split.
        if (currentLine_ + band > capacity_) {
            ShowProgress(recordNumber, recordCount, IntToStr(pageNumber));
            PrintPage(pageNumber);
            ++pageNumber;
            currentLine_ = 1;
            ClearPage();
            PlaceHeaderItems();
        }
        PlaceBody();
        currentLine_ += band;
        table_.Next();
    }
    // The last page is still waiting when the loop ends. An empty table also gets here and prints
    // one page with the header texts alone.
    ShowProgress(recordNumber, recordCount, IntToStr(pageNumber));
    PrintPage(pageNumber);
}

void RecordPrinter::PlaceHeaderItems() {
    for (const PrintedText& item : TextItems)
        if (FitsWidth(item.column, item.width) && item.row >= 1 && item.row <= PrintLayout.headerRow)
            page_.Put(item.row, item.column, item.text);
    currentLine_ += PrintLayout.headerRow;
}

// The body band's items of the current record; fields after texts, so a value covers a text.
void RecordPrinter::PlaceBody() {
    const int h = PrintLayout.headerRow;
    const int f = PrintLayout.footerRow;
    auto inBody = [h, f](int row) { return h < row && row <= f; };
    // Row headerRow + 1 falls on currentLine_ itself: with a headerRow of 5, an item in row 7 goes
    // one line below it.
    for (const PrintedText& item : TextItems)
        if (FitsWidth(item.column, item.width) && inBody(item.row))
            page_.Put(currentLine_ + item.row - 1 - h, item.column, item.text);
    // The lookup by name happens once. Items not to be printed get a null entry, so that fields_
    // and FieldItems keep the same index.
    if (fields_.empty()) {
        for (const TFieldItem& item : FieldItems)
            fields_.push_back(item.used && FitsWidth(item.column, item.width) && inBody(item.row)
                                  ? table_.FieldByName(item.name)
                                  : nullptr);
    }
    for (std::size_t i = 0; i < FieldItems.size(); ++i) {
        const TFieldItem& item = FieldItems[i];
        if (fields_[i]) page_.Put(currentLine_ + item.row - 1 - h, item.column, ValueText(*fields_[i], item.width));
    }
}

void RecordPrinter::ShowProgress(int recordNumber, int recordCount, const QString& pageText) {
    progress_->Label2->SetCaption(IntToStr(recordNumber));
    progress_->Label4->SetCaption(IntToStr(recordCount));
    progress_->Label5->SetCaption(pageText.isEmpty() ? QString() : QStringLiteral("Seite"));
    progress_->Label6->SetCaption(pageText);
    progress_->repaint();
}

void RecordPrinter::PrintPage(int pageNumber) {
    TPrinter& printer = Printer();
    printer.Title = QStringLiteral("Liste %1, Seite %2").arg(PrintTableName).arg(pageNumber);
    printer.BeginDoc();
    try {
        PrinterCanvas& canvas = printer.Canvas();
        const int columns = PrintLayout.columns;
        const int right = columns * cw_ + Margin;
        if (PrintLayout.mode == 0) {
            const int bottom = letterheadLines_ * lh_ + Margin;
            canvas.MoveTo(Margin, Margin);
            canvas.LineTo(right, Margin);
            canvas.LineTo(right, bottom);
            canvas.LineTo(Margin, bottom);
            canvas.LineTo(Margin, Margin);
            canvas.TextOut((columns / 3) * cw_, (letterheadLines_ / 2) * lh_, HeaderPlaceholder);
            canvas.MoveTo(Margin, PageLines * lh_ + Margin);
            canvas.LineTo(right, PageLines * lh_ + Margin);
            canvas.TextOut((columns / 3) * cw_, PageLines * lh_, FooterPlaceholder);
        }
        canvas.Font().SetName(QStringLiteral("Times New Roman"));
        canvas.Font().SetPitch(FontPitch::Fixed);
        canvas.Font().SetSize(columns == 96 ? 9 : 8);
        // The paper is white: the characters need no background of their own.
        canvas.SetBrushClear(true);
        // A negative letterhead height would raise capacity_ above PageLines; the limit keeps Line
        // inside its array.
        const int lines = std::min(capacity_, PageLines);
        for (int i = 1; i <= lines; ++i)
            canvas.TextOutCells(Margin, (letterheadLines_ + i - 1) * lh_ + Margin, cw_, page_.Line(i));
    } catch (...) {
        printer.Canvas().SetBrushClear(false);
        printer.Abort();
        throw;
    }
    printer.Canvas().SetBrushClear(false);
    printer.EndDoc();
    // The progress window repaints between pages; user input waits until the run is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void PrintList() {
    if (MainWindow) PrintList(MainWindow->Table1, MainWindow);
}

void PrintList(Table& table, QWidget* owner) {
    if (Running) return;
    Running = true;
    // Clears the flag on every way out, early returns and exceptions included. Being declared
    // before items, it is destroyed after it, so the lists are empty before another run can start.
    struct EndOfRun {
        ~EndOfRun() { Running = false; }
    } endOfRun;
    const ItemsOfOneRun items;

    if (PrintFromOrder) {
        PrintTableName = OrderPrintTable;
    } else {
        // Emptied first, so that a dialog left without a choice shows as an empty name.
        PrintTableName.clear();
        ShowDialogOnce<Tdruckausw>(owner);
        if (PrintTableName.isEmpty()) return;
    }
    ReadSlotList(PrintTableName);

    // The names are changed while the table is closed. From here on it stays on the chosen table,
    // even if no form is picked afterwards.
    table.Close();
    table.SetDatabaseName(DataFolder);
    table.SetTableName(PrintTableName);
    table.Open();

    SlotLoadMode = true;
    ShowDialogOnce<Tspausw>(owner);
    if (!SlotChosen) return;
    ReadChosenForm();
    RecordPrinter(table, owner).PrintRecords();
}
