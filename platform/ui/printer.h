#pragma once

// The printer: one global Printer() with BeginDoc, EndDoc, the page
// size in printer pixels and a canvas. Jobs go through Qt to the printer chosen in the set-up
// dialog; where there is none (or printing to a file was chosen), each job becomes a PDF file of
// its own, numbered on from the highest number in its folder:
//     <PrintFileFolder()>/Ausdruck-001.pdf, Ausdruck-002.pdf, …
// A test installs a PrintRecorder, which takes every job instead and keeps its canvas calls and
// the drawn pages:
//
//     platform::PrintRecorder recorder;          // pages of 767×1097 pixels at 96 dpi
//     ... press Alt+F10 ...
//     ASSERT_EQ(recorder.Jobs().size(), 1);
//     EXPECT_EQ(recorder.Jobs()[0].pages[0].calls, QStringList{"StretchDraw(10,10,757,1087,64x32)"});

#include "platform/ui/uitypes.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace platform {

class Form;
class PrinterCanvas;

enum class FontPitch { Default, Fixed, Variable };

// The canvas font: Name, Size in points, Pitch and Style, as the print routines set them.
class PrinterFont {
public:
    QString Name() const { return name_; }
    void SetName(const QString& name);
    int Size() const { return size_; }
    void SetSize(int points);
    FontPitch Pitch() const { return pitch_; }
    void SetPitch(FontPitch pitch);
    unsigned Style() const { return style_; }   // fsBold | fsItalic | …
    void SetStyle(unsigned style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    QFont ToQFont() const;

private:
    friend class PrinterCanvas;
    explicit PrinterFont(PrinterCanvas* canvas) : canvas_(canvas) {}
    void Changed(const QString& what);
    PrinterCanvas* canvas_;
    QString name_ = QStringLiteral("Arial");
    int size_ = 10;
    FontPitch pitch_ = FontPitch::Default;
    unsigned style_ = 0;
    TColor color_ = clBlack;
};

// Drawing on the page of the running job, in printer pixels. Outside a job every drawing call
// raises PlatformError, since there is no page to draw on.
class PrinterCanvas {
public:
    PrinterCanvas(const PrinterCanvas&) = delete;
    PrinterCanvas& operator=(const PrinterCanvas&) = delete;

    PrinterFont& Font() { return font_; }
    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor color);
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int width);
    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor color);
    bool BrushClear() const { return brushClear_; }
    void SetBrushClear(bool clear);

    void MoveTo(int x, int y);
    void LineTo(int x, int y);            // leaves out the end point
    QPoint PenPos() const { return pos_; }
    void TextOut(int x, int y, const QString& text);   // the top of the text at y
    // A TextOut of its own for every character of text that is not a blank, the k-th at
    // x + k × cellWidth: the same page and the same recorded calls as those TextOuts, but the
    // characters are not laid out one by one (a page of characters prints several times faster).
    void TextOutCells(int x, int y, int cellWidth, const QString& text);
    int TextWidth(const QString& text);
    int TextHeight(const QString& text);
    void Rectangle(int left, int top, int right, int bottom);
    void Draw(int x, int y, const QImage& picture);
    // The picture stretched over the area from (left, top) to (right, bottom), right and bottom
    // not included.
    void StretchDraw(int left, int top, int right, int bottom, const QImage& picture);

private:
    friend class TPrinter;
    friend class PrinterFont;
    PrinterCanvas();
    void Attach(QPainter* painter, QStringList* record);
    void Detach();
    QPainter& Page();
    void Record(const QString& call);

    PrinterFont font_;
    TColor penColor_ = clBlack;
    int penWidth_ = 1;
    TColor brushColor_ = clWhite;
    bool brushClear_ = false;
    QPoint pos_;
    QPainter* painter_ = nullptr;
    QStringList* record_ = nullptr;
};

class TPrinter {
public:
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;
    ~TPrinter();

    // Begins a job on the chosen printer (PlatformError when it cannot start; InOutError when
    // its file cannot be written). EndDoc ends it; Abort drops it (a file job leaves no file).
    void BeginDoc();
    void EndDoc();
    void Abort();
    void NewPage();
    bool Printing() const;
    int PageNumber() const { return pageNumber_; }
    // The printable page in printer pixels, also outside a job.
    int PageWidth() const;
    int PageHeight() const;
    int PixelsPerInch() const;
    PrinterCanvas& Canvas() { return canvas_; }
    QString Title;

    // The printer and page that the set-up dialog chose; every later job uses them.
    QPrinter& Settings();
    // The file the last job on a file was written to; empty before any.
    QString LastFile() const { return lastFile_; }

private:
    friend TPrinter& Printer();
    friend class PrintRecorder;
    TPrinter();
    struct Job;
    std::unique_ptr<QPrinter> settings_;
    std::unique_ptr<Job> job_;
    PrinterCanvas canvas_;
    int pageNumber_ = 0;
    QString lastFile_;
    class PrintRecorder* recorder_ = nullptr;
};

TPrinter& Printer();

// The folder of the PDF files of jobs without a printer; by default "Ausdrucke" beside the
// program. The frame points it at its program folder; asked anew for every job.
void SetPrintFileFolder(std::function<QString()> folder);
QString PrintFileFolder();

// The printer set-up dialog (dialog name "PrinterSetupDialog", subject the QPrintDialog); its
// choice applies to all later printing in the run. Returns whether it was confirmed.
bool PrinterSetup();

// Prints a window's image (F2): the form's client area, at its size on the screen, made smaller
// to fit the page where it is larger.
void PrintFormImage(Form& form);

struct RecordedPage {
    QStringList calls;   // "MoveTo(5,5)", "TextOut(10,20,Text)", "StretchDraw(10,10,757,1087,64x32)", …
    QImage image;        // the page as drawn
};

struct RecordedJob {
    QString title;
    QList<RecordedPage> pages;
};

// Takes every print job while it lives, in place of the printer.
class PrintRecorder {
public:
    explicit PrintRecorder(QSize page = QSize(767, 1097), int dpi = 96);
    ~PrintRecorder();
    PrintRecorder(const PrintRecorder&) = delete;
    PrintRecorder& operator=(const PrintRecorder&) = delete;

    const QList<RecordedJob>& Jobs() const { return jobs_; }
    QSize PageSize() const { return page_; }
    int Dpi() const { return dpi_; }

private:
    friend class TPrinter;
    QSize page_;
    int dpi_;
    QList<RecordedJob> jobs_;
    PrintRecorder* previous_;
};

} // namespace platform
