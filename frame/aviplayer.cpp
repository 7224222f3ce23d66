/*
 * Opens the video named by ViewerFile while the window is being constructed and shapes the panel
 * to the video's size. FormCreate makes the video's folder current and opens the bare file name
 * there; Button1Click returns to the program folder. FitPanelToVideo runs after opening and again
 * on each notification, so a size that arrives late is still applied.
 */
#include "frame/aviplayer.h"

#include "frame/globals.h"
#include "platform/core/files.h"
#include "platform/ui/builder.h"
#include "platform/ui/mediaplayer.h"
#include "platform/ui/ui.h"

using namespace platform;

TAVIPlayer::TAVIPlayer(QWidget* owner) : Form(owner) {
    SetName(QStringLiteral("AVIPlayer"));
    SetCaption(QStringLiteral("AVIPlayer"));
    SetFont(MakeFont(QStringLiteral("System"), 16, fsBold));
    SetBounds(0, 0, 439, 379);
    SetPosition(FormPosition::ScreenCenter);

    const FormBuilder form(this);
    Panel1 = form.Place<Panel>(QStringLiteral("Panel1"), 0, 0, 431, 300);
    Panel1->SetBevelOuter(BevelCut::None);
    Panel1->SetColor(clBlack);
    MediaPlayer1 = form.Place<MediaPlayer>(QStringLiteral("MediaPlayer1"), 8, 312, 170, 30, 0);
    MediaPlayer1->SetDeviceType(MPDeviceType::AVIVideo);
    MediaPlayer1->SetDisplay(Panel1);
    MediaPlayer1->OnNotify = Handler(this, &TAVIPlayer::MediaPlayer1Notify);
    Button1 = form.Place<Button>(QStringLiteral("Button1"), QStringLiteral("Ende"), 344, 312, 75, 30, 1);
    Button1->OnClick = Handler(this, &TAVIPlayer::Button1Click);

    OnShow = Handler(this, &TAVIPlayer::FormShow);
    OnCreate = Handler(this, &TAVIPlayer::FormCreate);
    // Last, because FormCreate opens the file and needs the player with its display panel in
    // place.
    RunCreate();
}

void TAVIPlayer::FormCreate(QObject*) {
    rememberedFolder_ = ProgramFolder;
    QString fileName = ViewerFile;
    // For "/videos/halle.avi" slash is 7: the folder is "/videos" and the file "halle.avi". A name
    // without "/" is opened from the folder that is already current.
    const int slash = static_cast<int>(ViewerFile.lastIndexOf(QLatin1Char('/')));
    if (slash >= 0) {
        // A video directly in the root has the root as its folder.
        SetCurrentFolder(slash == 0 ? QStringLiteral("/") : ViewerFile.left(slash));
        fileName = ViewerFile.mid(slash + 1);
    }
    MediaPlayer1->SetFileName(fileName);
    MediaPlayer1->Open();
    MediaPlayer1->SetDisplayRect(QRect(0, 0, 0, 0));
    FitPanelToVideo();
}

void TAVIPlayer::FormShow(QObject*) { Screen::SetCursor(Cursor::Default); }

void TAVIPlayer::Button1Click(QObject*) {
    QString folder = rememberedFolder_;
    // Turns "/prog/" into "/prog" but leaves the root "/" whole, as chopping it would give an
    // empty path.
    if (folder.endsWith(QLatin1Char('/')) && folder.size() > 1) folder.chop(1);
    SetCurrentFolder(folder);
    Close();
}

// Backends that learn the video's size only later report it here.
void TAVIPlayer::MediaPlayer1Notify(QObject*) { FitPanelToVideo(); }

void TAVIPlayer::FitPanelToVideo() {
    const QRect video = MediaPlayer1->DisplayRect();
    // No size known yet: the panel keeps its size until a later notification brings one.
    if (video.width() <= 0 || video.height() <= 0) return;
    // Includes the video's offset: at x 10 with width 320 the panel becomes 330 wide, so the right
    // edge is not cut off.
    Panel1->SetWidth(video.x() + video.width());
    Panel1->SetHeight(video.y() + video.height());
    Panel1->update();
}
