/*
 * Draws the blue splash background and builds the window that shows it behind the title and two
 * optional pictures. The background image always spans the client area, and FormActivate measures
 * the positions of the other pictures from it. The window therefore needs its final size before it
 * is first activated. Form1 points to the window from the start of construction until its
 * destruction.
 */
#include "setup/form1.h"

#include "platform/core/files.h"
#include "platform/ui/builder.h"
#include "platform/ui/picture.h"
#include "setup/installstate.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

using namespace platform;

namespace {

const QString LogoFile = QStringLiteral("ZOLM.BMP");
const QString CompanyPictureFile = QStringLiteral("FIRMA.BMP");
const QString NoticeText = QStringLiteral("Version 1.0");

// The picture in logical units, 1024 to the inch.
constexpr int PictureWidth = 13158;
constexpr int PictureHeight = 10176;
constexpr int UnitsPerInch = 1024;
constexpr int ScreenDpi = 96;
constexpr int Inset = 8;
constexpr int Bands = 64;

// Pictures sit this far above the bottom edge.
constexpr int BottomMargin = 10;
constexpr int RightMargin = 5;

// Italic Times New Roman whose lines are 64 pixels high, as the title was designed; narrower
// where this platform's face would not fit the title into its label.
QFont TitleFont(const QString& title, int width) {
    constexpr int LineHeight = 64;
    int size = LineHeight;
    QFont font = MakeFont(QStringLiteral("Times New Roman"), size, fsItalic);
    // Shrinks the font a pixel at a time until both height and title width fit; the lower bound of
    // 1 ends the loop even when nothing fits.
    while (size > 1 && (QFontMetrics(font).height() > LineHeight || QFontMetrics(font).horizontalAdvance(title) > width))
        font = MakeFont(QStringLiteral("Times New Roman"), --size, fsItalic);
    return font;
}

} // namespace

QImage SplashPicture() {
    // Adding half a divisor rounds to the nearest pixel: 13158 units are 1233.56 pixels and become
    // 1234, where plain division would give 1233. The height comes to exactly 954.
    const int width = (PictureWidth * ScreenDpi + UnitsPerInch / 2) / UnitsPerInch;
    const int height = (PictureHeight * ScreenDpi + UnitsPerInch / 2) / UnitsPerInch;
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // From here on drawing is in logical units. The factors use the rounded pixel size, so the
    // units span the image exactly.
    painter.scale(double(width) / PictureWidth, double(height) / PictureHeight);
    painter.setPen(Qt::NoPen);
    const int bandsHeight = PictureHeight - 2 * Inset;
    for (int k = 0; k < Bands; ++k) {
        // Multiplying before dividing spreads the remainder of 10160 / 64 over the bands: the
        // first runs from 8 to 166, the second from 166 to 325. Each band starts where the one
        // before ended, so no white gap shows.
        const int top = Inset + k * bandsHeight / Bands;
        const int bottom = Inset + (k + 1) * bandsHeight / Bands;
        // Blue rises by 2 from 128 to 252 in band 62; the last band is set to the full 255, which
        // the formula would miss by one.
        painter.setBrush(QColor(0, 0, k < Bands - 1 ? 128 + 2 * k : 255));
        painter.drawRect(QRectF(Inset, top, PictureWidth - 2 * Inset, bottom - top));
    }
    // A pen of width 0 stays one pixel wide whatever the scale. The frame comes after the bands
    // and without a brush, so it neither gets covered nor covers them.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(Inset, Inset, PictureWidth - 2 * Inset, PictureHeight - 2 * Inset));
    return picture;
}

TForm1::TForm1(QWidget* owner) : Form(owner) {
    Form1 = this;
    SetName(QStringLiteral("Form1"));
    SetCaption(QStringLiteral("Installation"));
    SetBorderStyle(BorderStyle::None);
    SetWindowState(WindowState::Maximized);

    const FormBuilder form(this);
    Image1 = form.Place<Image>(QStringLiteral("Image1"), 0, 0, ClientWidth(), ClientHeight());
    Image1->SetCenter(true);
    Image1->SetPicture(SplashPicture());
    Label1 = form.Place<Label>(QStringLiteral("Label1"), QStringLiteral("Tradomo Installation"), 65, 56, 494, 73);
    Label1->SetAlignment(Alignment::Center);
    Label1->SetFont(TitleFont(Label1->Caption(), Label1->Width()));
    Label2 = form.Place<Label>(QStringLiteral("Label2"), NoticeText, 468, 130, 91, 16);
    Label2->SetFont(MakeFont(QStringLiteral("System"), 13, fsBold));
    for (Label* label : {Label1, Label2}) {
        label->SetTransparent(true);
        label->SetFontColor(clWhite);
    }
    // Starts without a size; AutoSize gives it that of the picture loaded in FormActivate.
    Image2 = form.Place<Image>(QStringLiteral("Image2"), 8, 192, 0, 0);
    Image2->SetAutoSize(true);
    Image2->Hide();
    Image3 = form.Place<Image>(QStringLiteral("Image3"), 432, 312, 0, 0);
    Image3->SetAutoSize(true);

    OnActivate = Handler(this, &TForm1::FormActivate);
    OnResize = Handler(this, &TForm1::FormResize);
    RunCreate();
    // The pictures are placed from the window's size when it is first activated: give it the
    // maximised size before the window system does.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    Show();
}

TForm1::~TForm1() {
    // Another window that has registered itself in Form1 since then keeps its entry.
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormResize(QObject*) { Image1->SetBounds(0, 0, ClientWidth(), ClientHeight()); }

void TForm1::FormActivate(QObject*) {
    if (FileExists(LogoFile)) {
        // The picture must be set before the position is worked out, because Height is that of the
        // loaded picture.
        Image2->SetPicture(LoadPicture(LogoFile));
        Image2->SetTop(Image1->Height() - Image2->Height() - BottomMargin);
        Image2->Show();
    }
    if (FileExists(CompanyPictureFile)) {
        Image3->SetPicture(LoadPicture(CompanyPictureFile));
        Image3->SetTop(Image1->Height() - Image3->Height() - BottomMargin);
        // Image2's left margin of 8 is repeated on the right, plus 5: in a window 1024 wide, a
        // picture of 200 starts at 1024 - 200 - 8 - 5 = 811. The margin is set in the constructor,
        // so this works without a logo file too.
        Image3->SetLeft(Image1->Width() - Image3->Width() - Image2->Left() - RightMargin);
        Image3->Show();
    }
}
