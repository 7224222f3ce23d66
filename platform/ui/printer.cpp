/*
 * Prints through one shared TPrinter, whose canvas draws on the page of the running job. BeginDoc
 * opens the job on one of three targets: the page image of an installed PrintRecorder, the chosen
 * system printer, or a numbered PDF file. Drawing follows, with NewPage between pages, and EndDoc
 * completes the job or Abort drops it. The canvas borrows the job's painter from Attach to Detach,
 * and drawing outside that span raises an error, while font, pen and brush can be set at other
 * times too. On a recorder the drawing calls are also noted as text.
 */
#include "platform/ui/printer.h"

#include "platform/core/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

const QString kPrintFileBase = QStringLiteral("Ausdruck");
const QString kPrintFolderName = QStringLiteral("Ausdrucke");
constexpr int kNumberDigits = 3;
constexpr double kMetresPerInch = 0.0254;

[[noreturn]] void Fail(const QString& message) { throw PlatformError(message.toStdString()); }
[[noreturn]] void FailFile(const QString& message) { throw InOutError(message.toStdString()); }

// Held inside the function, so that it exists on first use whatever the order in which static
// objects are built.
std::function<QString()>& FolderSource() {
    static std::function<QString()> source;
    return source;
}

QString Size(const QImage& picture) { return QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height()); }

// The next free "<base>-NNN.pdf" in folder: one past the highest number there.
QString NextPrintFile(const QString& folder, const QString& base) {
    // The base is escaped because it can come from a file name the user chose, where a dot or
    // bracket must match itself.
    const QRegularExpression pattern(QStringLiteral("^%1-(\\d+)\\.pdf$").arg(QRegularExpression::escape(base)),
                                     QRegularExpression::CaseInsensitiveOption);
    // Gaps are not filled: with 002 and 010 present the next number is 011. An empty or missing
    // folder starts at 001.
    int highest = 0;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (match.hasMatch()) highest = std::max(highest, match.captured(1).toInt());
    }
    // Three digits are the least, not the limit; 999 is followed by 1000.
    return QDir(folder).filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(highest + 1, kNumberDigits, 10, QLatin1Char('0')));
}

} // namespace

// The setters store the value before calling Changed, which builds the whole font again from the
// fields.
void PrinterFont::SetName(const QString& name) { name_ = name; Changed(QStringLiteral("Name=") + name); }
void PrinterFont::SetSize(int points) { size_ = points; Changed(QStringLiteral("Size=%1").arg(points)); }
void PrinterFont::SetPitch(FontPitch pitch) {
    pitch_ = pitch;
    // Indexed by the value of the pitch, so the order has to follow the FontPitch enumeration.
    const char* names[] = {"Default", "Fixed", "Variable"};
    Changed(QStringLiteral("Pitch=") + QLatin1String(names[static_cast<int>(pitch)]));
}
void PrinterFont::SetStyle(unsigned style) { style_ = style; Changed(QStringLiteral("Style=%1").arg(style)); }
// Recorded as six hexadecimal digits: 255 becomes "0000ff".
void PrinterFont::SetColor(TColor color) { color_ = color; Changed(QStringLiteral("Color=%1").arg(color, 6, 16, QLatin1Char('0'))); }

QFont PrinterFont::ToQFont() const {
    QFont font(name_);
    // Qt takes only point sizes above 0.
    font.setPointSize(std::max(1, size_));
    if (pitch_ == FontPitch::Fixed) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    font.setBold((style_ & fsBold) != 0);
    font.setItalic((style_ & fsItalic) != 0);
    font.setUnderline((style_ & fsUnderline) != 0);
    font.setStrikeOut((style_ & fsStrikeOut) != 0);
    return font;
}

// While a job runs, the new font reaches the painter at once. Between jobs it waits in the fields
// until Attach sets it.
void PrinterFont::Changed(const QString& what) {
    if (canvas_->painter_) canvas_->painter_->setFont(ToQFont());
    canvas_->Record(QStringLiteral("Font.") + what);
}

PrinterCanvas::PrinterCanvas() : font_(this) {}

void PrinterCanvas::Attach(QPainter* painter, QStringList* record) {
    painter_ = painter;
    record_ = record;
    // A painter that has just begun has its device's default font, so the canvas font is set on it
    // here.
    painter_->setFont(font_.ToQFont());
}

void PrinterCanvas::Detach() {
    painter_ = nullptr;
    record_ = nullptr;
}

// The check that a job is running; the drawing and measuring methods get their painter through it.
QPainter& PrinterCanvas::Page() {
    if (!painter_) Fail(QStringLiteral("Der Drucker druckt gerade nicht."));
    return *painter_;
}

void PrinterCanvas::Record(const QString& call) {
    if (record_) record_->append(call);
}

// Pen and brush are just stored; LineTo, Rectangle and the text methods apply them when they draw.
void PrinterCanvas::SetPenColor(TColor color) { penColor_ = color; }
void PrinterCanvas::SetPenWidth(int width) { penWidth_ = width; }
// Choosing a colour also ends a clear brush.
void PrinterCanvas::SetBrushColor(TColor color) { brushColor_ = color; brushClear_ = false; }
void PrinterCanvas::SetBrushClear(bool clear) { brushClear_ = clear; }

void PrinterCanvas::MoveTo(int x, int y) {
    // Called for its check alone, so that moving without a job fails as drawing does.
    Page();
    pos_ = QPoint(x, y);
    Record(QStringLiteral("MoveTo(%1,%2)").arg(x).arg(y));
}

void PrinterCanvas::LineTo(int x, int y) {
    QPainter& painter = Page();
    const QPoint end(x, y);
    if (end != pos_) {
        // Stop one pixel short of the end point along the major axis.
        const QPoint d = end - pos_;
        // The longer side counts the pixels of the line. From (0,0) to (10,5) there are 10 steps,
        // and the line is drawn to (9, 4.5).
        const int steps = std::max(std::abs(d.x()), std::abs(d.y()));
        QPen pen(ToQColor(penColor_));
        pen.setWidth(penWidth_);
        painter.setPen(pen);
        // One step, shortened by one, would leave a line of no length, so the start pixel is drawn
        // as a point.
        if (steps == 1) {
            painter.drawPoint(pos_);
        } else {
            const QPointF last(pos_.x() + d.x() * double(steps - 1) / steps, pos_.y() + d.y() * double(steps - 1) / steps);
            painter.drawLine(QPointF(pos_), last);
        }
    }
    // The position is the full end point, so the next LineTo starts with the pixel left out here
    // and a chain of lines has no gap.
    pos_ = end;
    Record(QStringLiteral("LineTo(%1,%2)").arg(x).arg(y));
}

void PrinterCanvas::TextOut(int x, int y, const QString& text) {
    QPainter& painter = Page();
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    if (!brushClear_) painter.fillRect(box, ToQColor(brushColor_));
    painter.setPen(ToQColor(font_.Color()));
    // y is the top of the text but drawText wants the baseline: with an ascent of 12, y = 100 is
    // drawn at 112.
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    // The position moves to the right end of the text, where a following LineTo would start.
    pos_ = QPoint(x + box.width(), y);
    Record(QStringLiteral("TextOut(%1,%2,%3)").arg(x).arg(y).arg(text));
}

int PrinterCanvas::TextWidth(const QString& text) { return Page().fontMetrics().horizontalAdvance(text); }
// The height is that of the font's line and does not depend on the text.
int PrinterCanvas::TextHeight(const QString&) { return Page().fontMetrics().height(); }

void PrinterCanvas::Rectangle(int left, int top, int right, int bottom) {
    QPainter& painter = Page();
    const QRect rect(left, top, right - left, bottom - top);
    if (!brushClear_) painter.fillRect(rect, ToQColor(brushColor_));
    QPen pen(ToQColor(penColor_));
    pen.setWidth(penWidth_);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // right and bottom lie outside the rectangle. Qt draws the far edges one pixel beyond the
    // given width and height, hence the -1: from 0 to 10 the last column is 9.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    Record(QStringLiteral("Rectangle(%1,%2,%3,%4)").arg(left).arg(top).arg(right).arg(bottom));
}

void PrinterCanvas::Draw(int x, int y, const QImage& picture) {
    Page().drawImage(QPoint(x, y), picture);
    Record(QStringLiteral("Draw(%1,%2,%3)").arg(x).arg(y).arg(Size(picture)));
}

void PrinterCanvas::StretchDraw(int left, int top, int right, int bottom, const QImage& picture) {
    Page().drawImage(QRect(left, top, right - left, bottom - top), picture);
    Record(QStringLiteral("StretchDraw(%1,%2,%3,%4,%5)").arg(left).arg(top).arg(right).arg(bottom).arg(Size(picture)));
}

// One running job: on the recorder's page image, on a PDF file, or on the chosen printer.
struct TPrinter::Job {
    // Has to be ended before file is released, as EndDoc and Abort do, because it draws on that
    // printer.
    QPainter painter;
    std::unique_ptr<QPrinter> file;   // a job on a PDF file of its own
    QString partial;                  // written here, renamed to target at the end
    QString target;
    // Points into the recorder's job list, so no job may be added there while this one runs.
    RecordedJob* recorded = nullptr;
};

TPrinter::TPrinter() : settings_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // Without a printer Qt falls back to PDF with the locale's paper; the office's paper is A4.
    if (settings_->printerName().isEmpty()) settings_->setPageSize(QPageSize(QPageSize::A4));
}

TPrinter::~TPrinter() = default;

TPrinter& Printer() {
    static TPrinter printer;
    return printer;
}

QPrinter& TPrinter::Settings() { return *settings_; }
bool TPrinter::Printing() const { return job_ != nullptr; }

// With a recorder installed, the page size and resolution are the recorder's, so that a layout
// worked out from them fits the page it is drawn on.
int TPrinter::PageWidth() const {
    if (recorder_) return recorder_->page_.width();
    return settings_->width();
}

int TPrinter::PageHeight() const {
    if (recorder_) return recorder_->page_.height();
    return settings_->height();
}

int TPrinter::PixelsPerInch() const { return recorder_ ? recorder_->dpi_ : settings_->resolution(); }

// The job is built in a local variable and stored at the end, so a target that can't be opened
// leaves the printer without a running job.
void TPrinter::BeginDoc() {
    if (job_) Fail(QStringLiteral("Der Drucker druckt bereits."));
    Application::InstallFontSubstitutes();
    auto job = std::make_unique<Job>();
    if (recorder_) {
        recorder_->jobs_.append(RecordedJob{Title, {RecordedPage{}}});
        job->recorded = &recorder_->jobs_.last();
        QImage& page = job->recorded->pages.last().image;
        page = QImage(recorder_->page_, QImage::Format_RGB32);
        page.fill(Qt::white);
        // Gives the image the recorder's resolution, from which Qt works out the pixel size of
        // fonts set in points: 300 dpi are 11811 dots per metre.
        page.setDotsPerMeterX(qRound(recorder_->dpi_ / kMetresPerInch));
        page.setDotsPerMeterY(qRound(recorder_->dpi_ / kMetresPerInch));
        job->painter.begin(&page);
        canvas_.Attach(&job->painter, &job->recorded->pages.last().calls);
    } else if (settings_->outputFormat() == QPrinter::NativeFormat && !settings_->printerName().isEmpty()) {
        settings_->setDocName(Title);
        if (!job->painter.begin(settings_.get()))
            Fail(QStringLiteral("Der Drucker %1 kann nicht drucken.").arg(settings_->printerName()));
        canvas_.Attach(&job->painter, nullptr);
    } else {
        // No printer: a PDF file per job, beside the file chosen in the set-up dialog if any.
        const QString chosen = settings_->outputFileName();
        const QString folder = chosen.isEmpty() ? PrintFileFolder() : QFileInfo(chosen).absolutePath();
        const QString base = chosen.isEmpty() ? kPrintFileBase : QFileInfo(chosen).completeBaseName();
        if (!QDir().mkpath(folder))
            FailFile(QStringLiteral("Der Ordner %1 für die Ausdrucke kann nicht angelegt werden.").arg(folder));
        job->target = NextPrintFile(folder, base);
        // Written under another name, so that an unfinished printout doesn't appear under its
        // final one. NextPrintFile doesn't count names ending in ".part".
        job->partial = job->target + QStringLiteral(".part");
        job->file = std::make_unique<QPrinter>(QPrinter::HighResolution);
        job->file->setOutputFormat(QPrinter::PdfFormat);
        // Resolution and page layout come from the settings, which PageWidth, PageHeight and
        // PixelsPerInch answer from.
        job->file->setResolution(settings_->resolution());
        job->file->setPageLayout(settings_->pageLayout());
        job->file->setDocName(Title);
        job->file->setOutputFileName(job->partial);
        if (!job->painter.begin(job->file.get())) {
            QFile::remove(job->partial);
            FailFile(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(job->target));
        }
        canvas_.Attach(&job->painter, nullptr);
    }
    // The job itself stays where it is on the heap, so the painter address given to Attach remains
    // valid.
    job_ = std::move(job);
    pageNumber_ = 1;
}

void TPrinter::NewPage() {
    if (!job_) Fail(QStringLiteral("Der Drucker druckt gerade nicht."));
    if (job_->recorded) {
        // Ended before the list grows, since appending can move the page image that the painter
        // draws on.
        job_->painter.end();
        job_->recorded->pages.append(RecordedPage{});
        QImage& page = job_->recorded->pages.last().image;
        page = QImage(recorder_->page_, QImage::Format_RGB32);
        page.fill(Qt::white);
        page.setDotsPerMeterX(qRound(recorder_->dpi_ / kMetresPerInch));
        page.setDotsPerMeterY(qRound(recorder_->dpi_ / kMetresPerInch));
        job_->painter.begin(&page);
        // The new page has its own list of calls, and beginning again has reset the painter's
        // font.
        canvas_.Attach(&job_->painter, &job_->recorded->pages.last().calls);
    } else {
        QPrinter* device = job_->file ? job_->file.get() : settings_.get();
        device->newPage();
    }
    ++pageNumber_;
}

void TPrinter::EndDoc() {
    if (!job_) Fail(QStringLiteral("Der Drucker druckt gerade nicht."));
    // Taken out of job_ first, so that an error below still leaves the printer ready for the next
    // job.
    std::unique_ptr<Job> job = std::move(job_);
    canvas_.Detach();
    const bool ended = job->painter.end();
    if (!job->file) return;
    // Releasing the printer lets go of the file before it is renamed.
    job->file.reset();
    // rename does not overwrite: a file that has taken the target name in the meantime makes the
    // job fail, and the partial file is removed.
    if (!ended || !QFile::rename(job->partial, job->target)) {
        QFile::remove(job->partial);
        FailFile(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(job->target));
    }
    lastFile_ = job->target;
}

// Does nothing without a job, so error handling can call it freely.
void TPrinter::Abort() {
    if (!job_) return;
    std::unique_ptr<Job> job = std::move(job_);
    canvas_.Detach();
    if (job->file) job->file->abort();
    job->painter.end();
    if (job->file) {
        job->file.reset();
        QFile::remove(job->partial);
    }
    // A dropped job leaves no trace in the record. The running job is the last in the list.
    if (job->recorded && recorder_) recorder_->jobs_.removeLast();
}

// Sets the characters on a fixed grid, whatever their own widths: with x = 100 and cellWidth = 12
// the character at index 3 starts at 136.
void PrinterCanvas::TextOutCells(int x, int y, int cellWidth, const QString& text) {
    QPainter& painter = Page();
    // The glyphs of a font are looked up once per character instead of laying out every TextOut.
    struct Glyph {
        quint32 index;
        int advance;
    };
    struct FontGlyphs {
        QRawFont raw;
        int height = 0;
        QHash<char16_t, Glyph> glyphs;
    };
    static QHash<QString, FontGlyphs> cache;
    // Kept for the life of the program, one entry per font key; a new entry has no valid raw font
    // yet and is filled below.
    FontGlyphs& font = cache[painter.font().key()];
    if (!font.raw.isValid()) {
        font.raw = QRawFont::fromFont(painter.font());
        font.height = QFontMetrics(painter.font()).height();
    }
    QGlyphRun run;
    run.setRawFont(font.raw);
    // The run holds one glyph at its own origin and is reused, with just the glyph index changed;
    // the place on the page is given when drawing.
    run.setPositions({QPointF(0, 0)});
    painter.setPen(ToQColor(font_.Color()));
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        // A space takes up its cell but draws no background, isn't recorded and leaves the
        // position alone.
        if (c == u' ') continue;
        auto glyph = font.glyphs.find(c.unicode());
        if (glyph == font.glyphs.end()) {
            const quint32 index = font.raw.glyphIndexesForString(QString(c)).value(0);
            const int advance = qRound(font.raw.advancesForGlyphIndexes(QList<quint32>{index}).value(0).x());
            glyph = font.glyphs.insert(c.unicode(), {index, advance});
        }
        const int left = x + static_cast<int>(k) * cellWidth;
        // The background is as wide as the glyph, not the cell, so part of a wide cell stays as it
        // was.
        if (!brushClear_) painter.fillRect(QRect(left, y, glyph->advance, font.height), ToQColor(brushColor_));
        run.setGlyphIndexes({glyph->index});
        painter.drawGlyphRun(QPointF(left, y + font.raw.ascent()), run);
        pos_ = QPoint(left + glyph->advance, y);
        Record(QStringLiteral("TextOut(%1,%2,%3)").arg(left).arg(y).arg(c));
    }
}

void SetPrintFileFolder(std::function<QString()> folder) { FolderSource() = std::move(folder); }

QString PrintFileFolder() {
    // Asked again on each call, so the folder can change while the program runs. Without a source
    // it is a folder beside the program.
    if (FolderSource()) return FolderSource()();
    return QDir(QCoreApplication::applicationDirPath()).filePath(kPrintFolderName);
}

bool PrinterSetup() {
    QPrintDialog dialog(&Printer().Settings());
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return RunDialog(QStringLiteral("PrinterSetupDialog"), &dialog, [&dialog] { return dialog.exec() == QDialog::Accepted; });
}

void PrintFormImage(Form& form) {
    const QImage image = form.grab().toImage();
    if (image.isNull()) return;
    TPrinter& printer = Printer();
    // As large on paper as on the screen, made smaller where the page is smaller.
    const double scale = double(printer.PixelsPerInch()) / std::max(1, form.logicalDpiX());
    double width = image.width() * scale;
    double height = image.height() * scale;
    // One factor for both sides keeps the proportions, and 1.0 prevents enlarging. An image of
    // 5000 dots on a page 4800 wide gives 0.96, if the height fits.
    const double fit = std::min({1.0, printer.PageWidth() / width, printer.PageHeight() / height});
    width *= fit;
    height *= fit;
    // Set before BeginDoc, which copies it into the job.
    printer.Title = form.Caption();
    printer.BeginDoc();
    try {
        printer.Canvas().StretchDraw(0, 0, int(std::lround(width)), int(std::lround(height)), image);
    } catch (...) {
        // Without this the failed job would stay open and the next BeginDoc would refuse to start.
        printer.Abort();
        throw;
    }
    printer.EndDoc();
}

// Recorders can be nested: the one installed before is kept and put back at the end, so they have
// to be destroyed in reverse order.
PrintRecorder::PrintRecorder(QSize page, int dpi) : page_(page), dpi_(dpi), previous_(Printer().recorder_) {
    Printer().recorder_ = this;
}

PrintRecorder::~PrintRecorder() {
    TPrinter& printer = Printer();
    // Done while this recorder is still installed, because Abort removes the unfinished job
    // through it.
    if (printer.Printing()) printer.Abort();
    printer.recorder_ = previous_;
}

} // namespace platform
