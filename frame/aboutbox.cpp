/*
 * Builds a dialog with a large label and up to two pictures, and closes it through its button. The
 * constructor places the controls and connects the handlers, then RunCreate leads to FormCreate,
 * which loads the picture files and fixes their places along the panel's lower edge. A picture
 * whose file is absent stays hidden, so the box works with both, one or none.
 */
#include "frame/aboutbox.h"

#include "platform/core/files.h"
#include "platform/ui/builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture.h"

using namespace platform;

namespace {

const QString LogoFile = QStringLiteral("ZOLM.BMP");
const QString CompanyPictureFile = QStringLiteral("FIRMA.BMP");

// A picture of the current folder, or none when the file is missing.
QImage PictureOfCurrentFolder(const QString& name) {
    // An empty path means not found; the null image returned then is what FormCreate tests with
    // isNull.
    const QString path = FindFile(CurrentFolder(), name);
    if (path.isEmpty()) return {};
    return LoadPicture(path);
}

} // namespace

TAboutBox::TAboutBox(QWidget* owner) : Form(owner) {
    SetName(QStringLiteral("AboutBox"));
    SetCaption(QStringLiteral("Info"));
    SetBorderStyle(BorderStyle::Dialog);
    SetClientSize(641, 445);
    SetWindowState(WindowState::Maximized);

    const FormBuilder form(this);
    Panel1 = form.Place<Panel>(QStringLiteral("Panel1"), 8, 8, 625, 393);
    Panel1->SetBevelInner(BevelCut::Raised);
    Panel1->SetBevelOuter(BevelCut::Lowered);

    // The pictures take their own size once FormCreate finds them.
    const FormBuilder panel(Panel1);
    Image1 = panel.Place<Image>(QStringLiteral("Image1"), 8, 152, 105, 105);
    Image1->SetAutoSize(true);
    Image1->Hide();
    Image2 = panel.Place<Image>(QStringLiteral("Image2"), 312, 144, 105, 105);
    Image2->SetAutoSize(true);
    Image2->Hide();
    Label1 = panel.Place<Label>(QStringLiteral("Label1"), 56, 8, 537, 73);
    Label1->SetAlignment(Alignment::Center);
    Label1->SetFont(MakeFont(QStringLiteral("Times New Roman"), 75, fsBold | fsItalic));
    Label1->SetFontColor(clRed);

    OKButton = form.Place<Button>(QStringLiteral("OKButton"), QStringLiteral("OK"), 279, 410, 77, 27, 0);
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);
    OKButton->OnClick = Handler(this, &TAboutBox::OKButtonClick);

    OnCreate = Handler(this, &TAboutBox::FormCreate);
    OnActivate = Handler(this, &TAboutBox::FormActivate);
    // Must come last: FormCreate uses Panel1, Image1 and Image2, which are null until placed
    // above.
    RunCreate();
}

void TAboutBox::FormCreate(QObject*) {
    const QImage logo = PictureOfCurrentFolder(LogoFile);
    if (!logo.isNull()) {
        Image1->SetPicture(logo);
        // The picture is set first because AutoSize changes the height used here. In the panel of
        // height 393, a picture 100 high gets top 393 - 100 - 10 = 283.
        Image1->SetTop(Panel1->Height() - Image1->Height() - 10);
        Image1->Show();
    }
    const QImage company = PictureOfCurrentFolder(CompanyPictureFile);
    if (!company.isNull()) {
        Image2->SetPicture(company);
        Image2->SetTop(Panel1->Height() - Image2->Height() - 10);
        // Right-aligned with a gap of 5: a picture 200 wide in the panel of 625 starts at 420.
        Image2->SetLeft(Panel1->Width() - Image2->Width() - 5);
        Image2->Show();
    }
}

void TAboutBox::FormActivate(QObject*) { OKButton->SetFocus(); }

void TAboutBox::OKButtonClick(QObject*) { Release(); }
