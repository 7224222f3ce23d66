/*
 * Keeps the interface's process-wide state (end flag, title and screen cursor) in file-local
 * variables and passes the rest on to Qt. Terminate sets the flag and asks the event loop to exit.
 * Run tests the flag first, because Qt ignores an exit request made while no loop is running, and
 * a Terminate during start-up would otherwise be lost.
 */
#include "platform/ui/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <memory>

namespace platform {

namespace {
bool terminated = false;
QString title;
Cursor screenCursor = Cursor::Default;
bool overrideSet = false;
} // namespace

void Application::InstallFontSubstitutes() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    struct Substitute { const char* face; const char* installed; };
    static const Substitute substitutes[] = {
        {"Times New Roman", "Liberation Serif"},
        {"Times", "Liberation Serif"},
        {"Courier", "Liberation Mono"},
        {"Courier New", "Liberation Mono"},
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"System", "DejaVu Sans"},
    };
    for (const Substitute& s : substitutes)
        QFont::insertSubstitution(QString::fromLatin1(s.face), QString::fromLatin1(s.installed));
}

bool Application::InstallGermanTexts() {
    static QPointer<QTranslator> translator;   // goes with the application object
    if (translator) return true;
    // The program speaks German whatever the process locale says.
    auto german = std::make_unique<QTranslator>();
    if (!german->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qt"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // With the application object as parent, the translator is deleted along with it and the
    // QPointer turns null, so a later application object in the same process loads the texts
    // again.
    translator = german.release();
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator);
    return true;
}

int Application::Run() {
    if (terminated) return 0;
    return QApplication::exec();
}

void Application::Terminate() {
    terminated = true;
    QCoreApplication::exit(0);
}

bool Application::Terminated() { return terminated; }
void Application::ResetTerminated() { terminated = false; }
void Application::ProcessMessages() { QCoreApplication::processEvents(); }

QString Application::Title() {
    if (!title.isEmpty()) return title;
    return QCoreApplication::applicationName();
}

void Application::SetTitle(const QString& text) { title = text; }

Cursor Screen::GetCursor() { return screenCursor; }

void Screen::SetCursor(Cursor cursor) {
    screenCursor = cursor;
    // Qt stacks override cursors. Taking back the entry set here before pushing the next keeps at
    // most one from this class: HourGlass twice and then Default leaves none.
    if (overrideSet) {
        QApplication::restoreOverrideCursor();
        overrideSet = false;
    }
    if (cursor == Cursor::Default) return;
    QApplication::setOverrideCursor(cursor == Cursor::HourGlass ? Qt::WaitCursor : Qt::ArrowCursor);
    overrideSet = true;
}

// Guards may nest: the inner one saves HourGlass and puts it back, and the outer one then restores
// Default.
HourglassCursor::HourglassCursor() : previous_(Screen::GetCursor()) { Screen::SetCursor(Cursor::HourGlass); }
HourglassCursor::~HourglassCursor() { Screen::SetCursor(previous_); }

} // namespace platform
