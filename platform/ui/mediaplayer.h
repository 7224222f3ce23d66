#pragma once

// The media player control: a bar of buttons (play, pause, stop, to the start, to the end) over a
// Qt media player whose video shows in a display control:
//
//     MediaPlayer1->SetDisplay(Panel1);
//     MediaPlayer1->SetFileName("film.avi");      // relative names: in the current folder
//     MediaPlayer1->Open();                       // PlatformError when it cannot be opened
//     MediaPlayer1->SetDisplayRect(QRect(0, 0, 0, 0));   // empty: the video's natural size
//     const QRect r = MediaPlayer1->DisplayRect();
//     Panel1->SetWidth(r.x() + r.width());
//
// Open returns once the video is loaded, its natural size known where the video tells it; OnNotify
// runs whenever that size becomes known later, with the natural display rectangle in place. The
// frames are painted into the display control, so a grab of the window shows them.

#include "platform/ui/control.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class QMediaPlayer;
class QToolButton;
class QVideoFrame;
class QVideoSink;

namespace platform {

enum class MPDeviceType { AutoSelect, AVIVideo };
enum class MPMode { NotReady, Stopped, Playing, Paused, Open };

class MediaPlayer : public ControlOf<QWidget> {
    Q_OBJECT

public:
    explicit MediaPlayer(QWidget* parent);
    ~MediaPlayer() override;

    QString FileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }
    MPDeviceType DeviceType() const { return deviceType_; }
    void SetDeviceType(MPDeviceType type) { deviceType_ = type; }

    // The control whose client area shows the video; nullptr: none.
    QWidget* Display() const { return display_; }
    void SetDisplay(Control* display);
    // Where the video lies inside the display; setting an empty rectangle asks for the video's
    // natural size at the top left (empty as long as that size is unknown).
    QRect DisplayRect() const { return displayRect_; }
    void SetDisplayRect(const QRect& rect);
    QSize VideoSize() const { return videoSize_; }

    void Open();    // PlatformError when the file is missing or cannot be played
    void Close();
    void Play();
    void Pause();
    void Stop();
    void Previous();   // to the start
    void Next();       // to the end
    MPMode Mode() const;
    bool IsOpen() const { return open_; }

    NotifyEvent OnNotify;   // the video's size became known, or playing ended

    QMediaPlayer* Player() const { return player_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool KeyDownDefault(Word& key, ShiftState shift) override;

private:
    void LayoutButtons();
    void UpdateButtons();
    void VideoSizeKnown(const QSize& size);
    void FrameArrived(const QVideoFrame& frame);
    bool WaitFor(const std::function<bool()>& done);
    void ApplyDisplayRect();
    QToolButton* AddButton(const QString& name, int icon, const QString& hint, void (MediaPlayer::*action)());

    QString fileName_;
    MPDeviceType deviceType_ = MPDeviceType::AutoSelect;
    QWidget* display_ = nullptr;
    QPointer<QWidget> video_;   // inside the display, which may go first
    QMediaPlayer* player_ = nullptr;
    QVideoSink* sink_ = nullptr;
    QRect displayRect_;
    bool naturalSize_ = false;
    QSize videoSize_;
    bool open_ = false;
    QList<QToolButton*> buttons_;
};

} // namespace platform
