#pragma once

#include "platform/ui/form.h"

#include <QString>

namespace platform {
class Button;
class MediaPlayer;
class Panel;
} // namespace platform

// The video window: plays ViewerFile from its own folder, which is the current folder while the
// window is open; "Ende" makes the program folder current again and closes it. The caller frees it.
class TAVIPlayer final : public platform::Form {
    Q_OBJECT

public:
    explicit TAVIPlayer(QWidget* owner);

    platform::Panel* Panel1 = nullptr;
    platform::MediaPlayer* MediaPlayer1 = nullptr;
    platform::Button* Button1 = nullptr;

private:
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void Button1Click(QObject* sender);
    void MediaPlayer1Notify(QObject* sender);
    void FitPanelToVideo();

    QString rememberedFolder_;
};
