#include "platform/ui/application.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <gtest/gtest.h>

using platform::Application;

namespace {

QStringList ButtonTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (!button->text().isEmpty()) texts << button->text();
    return texts;
}

QStringList LabelTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

// The open and print dialogs are Qt's own; with its German texts loaded they speak German.
TEST(ApplicationTest, QtsOwnDialogsSpeakGerman) {
    ASSERT_TRUE(Application::InstallGermanTexts()) << "qt6-translations-l10n is installed";
    EXPECT_TRUE(Application::InstallGermanTexts()) << "a second call changes nothing";

    QFileDialog open(nullptr, QStringLiteral("Öffnen"));
    open.setOption(QFileDialog::DontUseNativeDialog);
    open.setAcceptMode(QFileDialog::AcceptOpen);
    EXPECT_TRUE(LabelTexts(open).contains("Suchen in:")) << LabelTexts(open).join(" | ").toStdString();
    EXPECT_TRUE(ButtonTexts(open).contains("Abbrechen")) << ButtonTexts(open).join(" | ").toStdString();
    EXPECT_FALSE(ButtonTexts(open).contains("Cancel"));

    QPrinter printer;
    QPrintDialog print(&printer);
    EXPECT_TRUE(ButtonTexts(print).contains("Abbrechen")) << ButtonTexts(print).join(" | ").toStdString();
    EXPECT_FALSE(ButtonTexts(print).contains("&Print"));
}

} // namespace
