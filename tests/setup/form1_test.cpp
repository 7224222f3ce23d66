/*
 * Checks the splash screen in two parts: the gradient picture as a plain image, and the window
 * that shows it with two optional bitmaps from the drive. Pixel positions are worked out from the
 * picture's own units, so the colour checks hit the middle of a band. The window tests put bitmaps
 * on the drive first and then open the window, since it has to find them there.
 */
#include "setup/form1.h"

#include "tests/setup/installerworld.h"
#include "tests/support/keys.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace testsupport;

TEST(SplashPicture, SixtyFourBandsFromDarkToFullBlueInABlackFrame) {
    const QImage picture = SplashPicture();
    ASSERT_EQ(picture.size(), QSize(1234, 954));   // 13158 × 10176 units at 1024 to the inch, 96 dpi
    const double unit = 954.0 / 10176;
    const auto bandColour = [&](int k) {
        // This is the middle of band k, below a frame of 8 units. Band 0 gives (8 + 79.375) *
        // 0.09375 = 8.19, so row 8; band 63 gives row 945.
        const int y = int((8 + (k + 0.5) * 10160 / 64) * unit);
        return picture.pixelColor(600, y);
    };
    struct Case {
        int band;
        QColor colour;
    };
    // Blue starts at 128 and rises by 2 per band, so band 62 has 128 + 124 = 252. The last band is
    // full blue at 255, not 254.
    const Case cases[] = {{0, QColor(0, 0, 128)}, {1, QColor(0, 0, 130)}, {62, QColor(0, 0, 252)}, {63, QColor(0, 0, 255)}};
    for (const Case& c : cases) EXPECT_EQ(bandColour(c.band), c.colour) << c.band;
    // The frame's top and bottom edges lie between the picture's border and the first band.
    for (const int y : {0, 952}) {
        bool black = false;
        // Rounding may put the thin edge on either of two neighbouring rows, so one black row is
        // enough.
        for (int dy = 0; dy < 2; ++dy) black = black || picture.pixelColor(600, y + dy) == QColor(Qt::black);
        EXPECT_TRUE(black) << y;
    }
}

class SplashWindowTest : public ::testing::Test {
protected:
    ~SplashWindowTest() override {
        // The window goes first and its pending events are handled while the drive folder and the
        // scripted dialogs still exist.
        window.reset();
        QApplication::processEvents();
    }
    void SavePicture(const QString& name, QSize size) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        ASSERT_TRUE(picture.save(world.drive() + name, "BMP"));
    }
    void Open() {
        // Bitmaps must be saved before this point to appear in the window.
        window = std::make_unique<TForm1>(nullptr);
        ASSERT_TRUE(ShowAndActivate(window.get()));
    }

    InstallerWorld world;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> window;
};

TEST_F(SplashWindowTest, BothPicturesSitAtTheBottomCorners) {
    SavePicture("zolm.bmp", QSize(120, 40));   // found whatever the case of its name
    SavePicture("FIRMA.BMP", QSize(90, 60));
    Open();
    const int width = window->Image1->Width(), height = window->Image1->Height();
    EXPECT_EQ(width, window->ClientWidth());
    EXPECT_EQ(height, window->ClientHeight());
    EXPECT_TRUE(window->Image2->Showing());
    EXPECT_EQ(window->Image2->Left(), 8);
    // The pictures keep their own sizes and are placed by their outer edges: 8 pixels from the
    // left, 13 from the right and 10 from the bottom.
    EXPECT_EQ(window->Image2->Top() + window->Image2->Height(), height - 10);
    EXPECT_EQ(window->Image2->Width(), 120);
    EXPECT_TRUE(window->Image3->Showing());
    EXPECT_EQ(window->Image3->Left() + window->Image3->Width(), width - 13);
    EXPECT_EQ(window->Image3->Top() + window->Image3->Height(), height - 10);
    EXPECT_EQ(window->Caption(), "Installation");
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->Label1->Caption(), "Tradomo Installation");
}

TEST_F(SplashWindowTest, WithoutPicturesOnlyTheGradientAndTheLabelsShow) {
    Open();
    EXPECT_FALSE(window->Image2->Showing());
    EXPECT_FALSE(window->Image3->HasPicture());
    EXPECT_TRUE(window->Image1->HasPicture());
    EXPECT_TRUE(window->Label1->Showing());
    EXPECT_TRUE(window->Label2->Showing());
}

} // namespace
