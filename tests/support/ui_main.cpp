#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Leaks inside Qt Multimedia and FFmpeg (the video window's backing store, codec options) and
// D-Bus (which the X11 platform connects to) are theirs; the sanitizer build reports only ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6Multimedia.so\nleak:libavutil.so\nleak:libdbus-1.so\n";
}

// Window tests run on the offscreen platform with a private runtime folder.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // CTest's ENVIRONMENT list does not survive test discovery, so the backend that plays the
    // test videos without extra packages is chosen here.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
