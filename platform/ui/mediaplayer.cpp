#include "platform/ui/mediaplayer.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace platform {

namespace {

[[noreturn]] void Fail(const QString& message) { throw PlatformError(message.toStdString()); }

// Qt's FFmpeg backend plays the AVI codecs with no further package and, unlike its GStreamer
// backend here, without now and then stopping a raw video with a stream error. It must be chosen
// before the first media object exists; a backend named in QT_MEDIA_BACKEND stays in force.
QMediaPlayer* NewPlayer(QObject* parent) {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    return new QMediaPlayer(parent);
}

// How long Open waits for the backend to load a video and show its first frame.
constexpr int kOpenTimeoutMs = 5000;

// The video area: paints the current frame over its whole rectangle, black before the first one.
// Painted like any widget, so it shows on every platform and in a grab of the window.
class VideoSurface final : public QWidget {
public:
    explicit VideoSurface(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Video"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void SetFrame(const QImage& frame) {
        frame_ = frame;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (frame_.isNull()) painter.fillRect(rect(), Qt::black);
        else painter.drawImage(rect(), frame_);
    }

private:
    QImage frame_;
};

// Videos have no transparency: a 32-bit frame's fourth byte is unused and often 0, which some
// backends hand on as alpha, and such a frame would paint as nothing.
QImage OpaqueImage(const QVideoFrame& frame) {
    QImage image = frame.toImage();
    switch (image.format()) {
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: image.reinterpretAsFormat(QImage::Format_RGB32); break;
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied: image.reinterpretAsFormat(QImage::Format_RGBX8888); break;
    default: break;
    }
    return image;
}

} // namespace

MediaPlayer::MediaPlayer(QWidget* parent)
    : ControlOf<QWidget>(parent), player_(NewPlayer(this)), sink_(new QVideoSink(this)) {
    AddButton(QStringLiteral("Play"), QStyle::SP_MediaPlay, QStringLiteral("Abspielen"), &MediaPlayer::Play);
    AddButton(QStringLiteral("Pause"), QStyle::SP_MediaPause, QStringLiteral("Pause"), &MediaPlayer::Pause);
    AddButton(QStringLiteral("Stop"), QStyle::SP_MediaStop, QStringLiteral("Stopp"), &MediaPlayer::Stop);
    AddButton(QStringLiteral("Prev"), QStyle::SP_MediaSkipBackward, QStringLiteral("Zum Anfang"), &MediaPlayer::Previous);
    AddButton(QStringLiteral("Next"), QStyle::SP_MediaSkipForward, QStringLiteral("Zum Ende"), &MediaPlayer::Next);
    UpdateButtons();

    // Frames come from the backend's threads; with this as context they arrive queued.
    player_->setVideoOutput(sink_);
    connect(sink_, &QVideoSink::videoFrameChanged, this, &MediaPlayer::FrameArrived);
    connect(player_, &QMediaPlayer::tracksChanged, this, [this] {
        const QList<QMediaMetaData> tracks = player_->videoTracks();
        if (!tracks.isEmpty()) VideoSizeKnown(tracks.first().value(QMediaMetaData::Resolution).toSize());
    });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        UpdateButtons();
        if (status == QMediaPlayer::EndOfMedia) Fire(OnNotify, static_cast<QObject*>(this));
    });
    connect(player_, &QMediaPlayer::playbackStateChanged, this, [this] { UpdateButtons(); });
    // Errors found while the video plays come after Open has returned.
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
        if (open_) ShowErrorBox(QStringLiteral("Die Videodatei %1 kann nicht abgespielt werden: %2").arg(fileName_, text));
    });
}

MediaPlayer::~MediaPlayer() {
    // The player goes first, while its video sink still exists.
    player_->stop();
    delete player_;
    player_ = nullptr;
}

QToolButton* MediaPlayer::AddButton(const QString& name, int icon, const QString& hint, void (MediaPlayer::*action)()) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, action] { RunGuarded([this, action] { (this->*action)(); }); });
    buttons_.append(button);
    return button;
}

void MediaPlayer::resizeEvent(QResizeEvent* event) {
    ControlOf<QWidget>::resizeEvent(event);
    LayoutButtons();
}

void MediaPlayer::LayoutButtons() {
    const int count = static_cast<int>(buttons_.size());
    for (int i = 0; i < count; ++i) {
        const int left = width() * i / count;
        const int right = width() * (i + 1) / count;
        buttons_[i]->setGeometry(left, 0, right - left, height());
    }
}

void MediaPlayer::UpdateButtons() {
    const QMediaPlayer::PlaybackState state = player_->playbackState();
    for (QToolButton* button : buttons_) button->setEnabled(open_);
    if (!open_) return;
    buttons_[0]->setEnabled(state != QMediaPlayer::PlayingState);
    buttons_[1]->setEnabled(state == QMediaPlayer::PlayingState);
    buttons_[2]->setEnabled(state != QMediaPlayer::StoppedState);
}

bool MediaPlayer::KeyDownDefault(Word& key, ShiftState shift) {
    if (key == VK_SPACE && shift.Empty() && open_) {
        if (player_->playbackState() == QMediaPlayer::PlayingState) Pause();
        else Play();
        return true;
    }
    return Control::KeyDownDefault(key, shift);
}

void MediaPlayer::SetDisplay(Control* display) {
    delete video_;
    display_ = display ? display->Widget() : nullptr;
    if (!display_) return;
    auto* surface = new VideoSurface(display_);
    video_ = surface;
    if (displayRect_.isEmpty() && !naturalSize_) displayRect_ = display_->rect();
    ApplyDisplayRect();
    surface->show();
}

void MediaPlayer::SetDisplayRect(const QRect& rect) {
    naturalSize_ = rect.width() <= 0 || rect.height() <= 0;
    if (naturalSize_) displayRect_ = videoSize_.isValid() ? QRect(QPoint(0, 0), videoSize_) : QRect(0, 0, 0, 0);
    else displayRect_ = rect;
    ApplyDisplayRect();
}

void MediaPlayer::ApplyDisplayRect() {
    if (video_) video_->setGeometry(displayRect_);
}

void MediaPlayer::FrameArrived(const QVideoFrame& frame) {
    if (!open_) return;
    if (frame.isValid()) VideoSizeKnown(frame.size());
    if (auto* surface = static_cast<VideoSurface*>(video_.data()))
        surface->SetFrame(frame.isValid() ? OpaqueImage(frame) : QImage());
}

// Runs the event loop, without user input, until done or the time is up; true when done.
bool MediaPlayer::WaitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer tick;
    connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() >= kOpenTimeoutMs) loop.quit();
    });
    tick.start(10);
    if (!done()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return done();
}

void MediaPlayer::VideoSizeKnown(const QSize& size) {
    if (!size.isValid() || size == videoSize_) return;
    videoSize_ = size;
    if (!naturalSize_) return;
    displayRect_ = QRect(QPoint(0, 0), size);
    ApplyDisplayRect();
    Fire(OnNotify, static_cast<QObject*>(this));
}

void MediaPlayer::Open() {
    Close();
    const QString path = ResolvePath(QDir(CurrentFolder()).absoluteFilePath(fileName_));
    if (!QFileInfo(path).isFile()) Fail(QStringLiteral("Die Videodatei %1 kann nicht gefunden werden.").arg(fileName_));
    player_->setSource(QUrl::fromLocalFile(path));
    // Backends load in the background; the device is open once the video is loaded or refused.
    WaitFor([this] {
        const QMediaPlayer::MediaStatus status = player_->mediaStatus();
        return player_->error() != QMediaPlayer::NoError || status == QMediaPlayer::InvalidMedia ||
               (status != QMediaPlayer::LoadingMedia && status != QMediaPlayer::NoMedia);
    });
    if (player_->error() != QMediaPlayer::NoError || player_->mediaStatus() != QMediaPlayer::LoadedMedia) {
        const QString reason = player_->error() != QMediaPlayer::NoError ? player_->errorString()
                                                                           : QStringLiteral("kein abspielbares Video");
        player_->setSource(QUrl());
        Fail(QStringLiteral("Die Videodatei %1 kann nicht geöffnet werden: %2").arg(fileName_, reason));
    }
    open_ = true;
    const QList<QMediaMetaData> tracks = player_->videoTracks();
    if (!tracks.isEmpty()) VideoSizeKnown(tracks.first().value(QMediaMetaData::Resolution).toSize());
    // Where the video does not tell its size, its first frame does: it is shown paused at the
    // start, and the player then stands stopped as after any opening.
    if (!videoSize_.isValid()) {
        player_->pause();
        WaitFor([this] { return videoSize_.isValid(); });
        player_->stop();
    }
    UpdateButtons();
}

void MediaPlayer::Close() {
    if (!open_) return;
    open_ = false;
    player_->stop();
    player_->setSource(QUrl());
    videoSize_ = QSize();
    if (auto* surface = static_cast<VideoSurface*>(video_.data())) surface->SetFrame(QImage());
    UpdateButtons();
}

void MediaPlayer::Play() {
    if (open_) player_->play();
}

void MediaPlayer::Pause() {
    if (open_) player_->pause();
}

void MediaPlayer::Stop() {
    if (open_) player_->stop();
}

void MediaPlayer::Previous() {
    if (open_) player_->setPosition(0);
}

void MediaPlayer::Next() {
    if (open_) player_->setPosition(player_->duration());
}

MPMode MediaPlayer::Mode() const {
    if (!open_) return MPMode::NotReady;
    switch (player_->playbackState()) {
    case QMediaPlayer::PlayingState: return MPMode::Playing;
    case QMediaPlayer::PausedState: return MPMode::Paused;
    case QMediaPlayer::StoppedState: break;
    }
    return MPMode::Stopped;
}

} // namespace platform
