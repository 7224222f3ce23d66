#include "platform/ui/mediaplayer.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"

#include <QDir>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVideoWidget>

namespace platform {

namespace {

[[noreturn]] void Fail(const QString& message) { throw PlatformError(message.toStdString()); }

} // namespace

MediaPlayer::MediaPlayer(QWidget* parent) : ControlOf<QWidget>(parent), player_(new QMediaPlayer(this)) {
    AddButton(QStringLiteral("Play"), QStyle::SP_MediaPlay, QStringLiteral("Abspielen"), &MediaPlayer::Play);
    AddButton(QStringLiteral("Pause"), QStyle::SP_MediaPause, QStringLiteral("Pause"), &MediaPlayer::Pause);
    AddButton(QStringLiteral("Stop"), QStyle::SP_MediaStop, QStringLiteral("Stopp"), &MediaPlayer::Stop);
    AddButton(QStringLiteral("Prev"), QStyle::SP_MediaSkipBackward, QStringLiteral("Zum Anfang"), &MediaPlayer::Previous);
    AddButton(QStringLiteral("Next"), QStyle::SP_MediaSkipForward, QStringLiteral("Zum Ende"), &MediaPlayer::Next);
    UpdateButtons();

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
    // The player goes first, while its video output still exists.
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
    if (video_) {
        player_->setVideoOutput(static_cast<QObject*>(nullptr));
        delete video_;
        video_ = nullptr;
    }
    display_ = display ? display->Widget() : nullptr;
    if (!display_) return;
    video_ = new QVideoWidget(display_);
    video_->setObjectName(QStringLiteral("Video"));
    video_->setAspectRatioMode(Qt::IgnoreAspectRatio);
    video_->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (displayRect_.isEmpty() && !naturalSize_) displayRect_ = display_->rect();
    player_->setVideoOutput(video_);
    ApplyDisplayRect();
    video_->show();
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
    if (player_->error() != QMediaPlayer::NoError) {
        const QString reason = player_->errorString();
        player_->setSource(QUrl());
        Fail(QStringLiteral("Die Videodatei %1 kann nicht geöffnet werden: %2").arg(fileName_, reason));
    }
    open_ = true;
    const QList<QMediaMetaData> tracks = player_->videoTracks();
    if (!tracks.isEmpty()) VideoSizeKnown(tracks.first().value(QMediaMetaData::Resolution).toSize());
    UpdateButtons();
}

void MediaPlayer::Close() {
    if (!open_) return;
    open_ = false;
    player_->stop();
    player_->setSource(QUrl());
    videoSize_ = QSize();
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
