#include "frame/vollbild.h"

#include "frame/globals.h"
#include "platform/core/files.h"
#include "platform/ui/builder.h"
#include "platform/ui/ui.h"

#include <QGuiApplication>
#include <QScreen>

using namespace platform;

namespace {

constexpr int kPanelHeight = 30;
constexpr int kPrintMargin = 10;   // printer pixels on every side of the printed picture

} // namespace

TVollbild::TVollbild(QWidget* owner) : Form(owner) {
    SetName(QStringLiteral("Vollbild"));
    SetCaption(QString());
    SetFont(MakeFont(QStringLiteral("System"), 16, fsBold));
    // The whole screen also where no window manager maximises the window.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    SetClientSize(screen.width(), screen.height());

    const FormBuilder form(this);
    Bild = form.Place<Image>(QStringLiteral("Bild"), 0, 0, 105, 105);
    Bild->SetStretch(true);
    Bild->OnClick = Handler(this, &TVollbild::OKBtnClick);
    Panel1 = form.Place<Panel>(QStringLiteral("Panel1"), 0, ClientHeight() - kPanelHeight, ClientWidth(), kPanelHeight);
    Button1 = FormBuilder(Panel1).Place<Button>(QStringLiteral("Button1"), QStringLiteral("ESC"), 8, 3, 75, 24, 0);
    Button1->OnClick = Handler(this, &TVollbild::Button1Click);
    Button1->OnKeyDown = Handler(this, &TVollbild::Button1KeyDown);

    OnClick = Handler(this, &TVollbild::FormClick);
    OnResize = Handler(this, &TVollbild::FormResize);
    OnClose = Handler(this, &TVollbild::FormClose);
    OnCreate = Handler(this, &TVollbild::FormCreate);
    SetWindowState(WindowState::Maximized);
    SetActiveControl(Button1);
    RunCreate();
}

void TVollbild::FormCreate(QObject*) {
    if (FileExists(ViewerFile)) {
        picture_ = LoadPicture(ViewerFile);
        Bild->SetPicture(picture_);
    }
    // Natural size: a picture larger than the window is cut off by it.
    Bild->SetBounds(0, 0, picture_.width(), picture_.height());
    Bild->Show();
}

// The panel lies along the bottom edge at every size of the window.
void TVollbild::FormResize(QObject*) { Panel1->SetBounds(0, ClientHeight() - kPanelHeight, ClientWidth(), kPanelHeight); }

void TVollbild::FormClick(QObject*) { Close(); }
void TVollbild::OKBtnClick(QObject*) { Close(); }
void TVollbild::Button1Click(QObject*) { Close(); }

void TVollbild::FormClose(QObject*, CloseAction& action) { action = CloseAction::Free; }

void TVollbild::Button1KeyDown(QObject*, Word& key, ShiftState shift) {
    if (key == VK_ESCAPE) Close();
    else if (key == VK_F10 && shift == ShiftState(ssAlt)) PrintPicture();
}

// The picture stretched over the page less the margin, its aspect ratio not kept.
void TVollbild::PrintPicture() {
    HourglassCursor hourglass;
    TPrinter& printer = Printer();
    printer.BeginDoc();
    if (!picture_.isNull())
        printer.Canvas().StretchDraw(kPrintMargin, kPrintMargin, printer.PageWidth() - kPrintMargin,
                                     printer.PageHeight() - kPrintMargin, picture_);
    printer.EndDoc();
}
