#include "frame/scaleform.h"

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"

#include <QRect>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::Form;

namespace {

// The probe sits inside a panel that lies wholly left of and above the client area, so neither
// counts in the extent; its width after scaling is ten times the numerator passed to ScaleBy.
constexpr int ProbeWidth = 10000;
constexpr int Unscaled = 0;

struct Placed {
    QRect bounds;
    bool hidden = false;
};

struct ScaleCase {
    const char* name;
    int clientWidth;
    int clientHeight;
    int strip;
    std::vector<Placed> controls;
    int numerator;   // what ScaleBy gets, or Unscaled
};

class ScaleFormTest : public ::testing::Test {
protected:
    void Build(int clientWidth, int clientHeight) {
        form = std::make_unique<Form>(nullptr, platform::FormStyle::Normal);
        form->SetClientSize(clientWidth, clientHeight);
        auto* holder = new platform::Panel(form.get());
        holder->SetBounds(-10, -10, 5, 5);
        probe = new platform::Label(holder);
        probe->SetAutoSize(false);
        probe->SetBounds(0, 0, ProbeWidth, 10);
    }
    platform::Control* Place(const Placed& placed) {
        auto* panel = new platform::Panel(form.get());
        panel->SetBounds(placed.bounds.x(), placed.bounds.y(), placed.bounds.width(), placed.bounds.height());
        if (placed.hidden) panel->Hide();
        return panel;
    }
    int Numerator() const {
        const int width = probe->Width();
        return width == ProbeWidth ? Unscaled : width / 10;
    }

    std::unique_ptr<Form> form;
    platform::Label* probe = nullptr;
};

// Columns: client size, status strip, the controls placed directly on the form (left, top,
// width, height), and the numerator ScaleBy receives over 1000.
const ScaleCase kCases[] = {
    {"ControlsFillingTheFreeAreaGiveOneThousand", 632, 394, 26, {{QRect(0, 0, 632, 363)}}, Unscaled},
    {"FillingWithTwoControlsGivesOneThousand", 632, 394, 26,
     {{QRect(8, 8, 300, 100)}, {QRect(400, 300, 232, 63)}}, Unscaled},
    {"NarrowerWidthWins", 632, 394, 26, {{QRect(0, 0, 800, 300)}}, 790},
    {"LowerHeightWins", 632, 394, 26, {{QRect(0, 0, 500, 400)}}, 907},
    {"StripAndGapStayFree", 600, 400, 0, {{QRect(0, 0, 600, 790)}}, 500},
    {"GrowsToFillALargerArea", 1264, 757, 26, {{QRect(0, 0, 632, 363)}}, 2000},
    {"FactorIsTruncatedNotRounded", 400, 1000, 26, {{QRect(0, 0, 600, 100)}}, 666},
    {"HiddenControlCounts", 632, 394, 26, {{QRect(0, 0, 300, 200)}, {QRect(0, 0, 800, 100), true}}, 790},
    {"ExtentBelowOnePixelCountsAsOne", 20, 40, 26, {{QRect(-50, -50, 40, 40)}}, 9000},
    {"LargestNumeratorThatFits", 65535, 70, 26, {{QRect(0, -10, 2000, 5)}}, 32767},
    {"FactorOf32768IsOutOfBounds", 65537, 70, 26, {{QRect(0, -10, 2000, 5)}}, Unscaled},
    {"NoFreeHeightLeavesTheFormUnscaled", 632, 31, 26, {{QRect(0, 0, 100, 100)}}, Unscaled},
    {"StripTallerThanTheFormLeavesItUnscaled", 632, 20, 26, {{QRect(0, 0, 100, 100)}}, Unscaled},
    {"FactorBelowOneThousandthLeavesItUnscaled", 1, 400, 26, {{QRect(0, 0, 5000, 100)}}, Unscaled},
};

TEST_F(ScaleFormTest, ScalesByTheSmallerRatioInWholeThousandths) {
    for (const ScaleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Build(c.clientWidth, c.clientHeight);
        for (const Placed& placed : c.controls) Place(placed);
        ScaleForm(*form, c.strip);
        EXPECT_EQ(Numerator(), c.numerator);
        EXPECT_TRUE(form->Scaled);
    }
}

TEST_F(ScaleFormTest, ControlInsideAPanelCountsOnlyThroughThePanel) {
    Build(632, 394);
    platform::Control* panel = Place({QRect(0, 0, 316, 100)});
    auto* inner = new platform::Panel(panel->Widget());
    inner->SetBounds(0, 0, 900, 900);   // far beyond the form's client area
    ScaleForm(*form, 26);
    EXPECT_EQ(Numerator(), 2000);
    EXPECT_EQ(inner->Width(), 1800);    // scaled with the form all the same
}

// With a main window the strip is its own measure (the main window's tests show it).
TEST_F(ScaleFormTest, WithoutAMainWindowTheStripIsEmpty) {
    Build(632, 394);
    Place({QRect(0, 0, 316, 389)});
    ScaleForm(*form);
    EXPECT_EQ(Numerator(), Unscaled);   // 394 − 0 − 5 = 389: filled exactly
    EXPECT_EQ(StatusStripHeight(), 0);
}

TEST_F(ScaleFormTest, ListBoxOnTheFormGetsItsItemHeightTimesTheUnroundedFactor) {
    // 600 ÷ 640 = 0.9375: ScaleBy gets 937, but the item heights use 0.9375 itself.
    Build(600, 1000);
    Place({QRect(0, 0, 640, 100)});
    auto* sixteen = new platform::ListBox(form.get());
    sixteen->SetBounds(0, 0, 100, 100);
    sixteen->SetItemHeight(16);     // 15.0: 14 with 937/1000
    auto* seventeen = new platform::ListBox(form.get());
    seventeen->SetBounds(100, 0, 100, 100);
    seventeen->SetItemHeight(17);   // 15.94: 16 if rounded
    auto* group = new platform::GroupBox(form.get());
    group->SetBounds(200, 0, 200, 100);
    auto* inside = new platform::ListBox(group);
    inside->SetBounds(8, 16, 100, 60);
    inside->SetItemHeight(16);

    ScaleForm(*form, 26);

    EXPECT_EQ(Numerator(), 937);
    EXPECT_EQ(sixteen->ItemHeight(), 15);
    EXPECT_EQ(seventeen->ItemHeight(), 15);
    EXPECT_EQ(inside->ItemHeight(), 16);
}

TEST_F(ScaleFormTest, UnscaledFormKeepsItsListBoxItemHeights) {
    Build(632, 20);
    auto* list = new platform::ListBox(form.get());
    list->SetBounds(0, 0, 100, 100);
    list->SetItemHeight(16);
    ScaleForm(*form, 26);
    EXPECT_EQ(list->ItemHeight(), 16);
    EXPECT_EQ(list->Width(), 100);
}

} // namespace
