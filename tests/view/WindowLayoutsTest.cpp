// The windows as data: the room a text may use, where a window goes on a small screen, and the
// table's own consistency (names, parents, focus chain).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "view/LayoutRules.h"
#include "view/PicturePlace.h"
#include "view/WindowLayouts.h"

using namespace gildmere;

namespace {

const WindowLayout* const kAllWindows[] = {&kMainWindow,   &kBaseWindow,    &kSavethrowWindow, &kTheifWindow,
                                           &kAboutWindow,  &kRestoreWindow, &kCharacterWindow, &kInventoryWindow,
                                           &kSpellsWindow, &kPickerWindow,  &kChargesWindow,   &kAddProficiencyWindow};

const ControlLayout& control(const WindowLayout& w, std::string_view name) {
    const ControlLayout* c = findControl(w, name);
    EXPECT_NE(c, nullptr) << name;
    return c ? *c : w.controls.front();
}

}  // namespace

// Each row: a control whose text would run into a neighbour or out of its window, and the room left.
TEST(TextRoom, StopsBeforeTheNextControlAndTheWindowsEdge) {
    const int gap = kTextGap;
    const struct {
        const WindowLayout& window;
        std::string_view name;
        TwipRect room;
    } cases[] = {
        // "Hours:" ends before the hours value, "Days:" before the days value.
        {kMainWindow, "Label3", {2760, 120, 3240 - gap - 2760, 375}},
        {kMainWindow, "Label2", {1800, 120, 2280 - gap - 1800, 255}},
        // The days value ends before "Hours:"; the hours value at the client area's right edge.
        {kMainWindow, "lblgamedays", {2280, 120, 2760 - gap - 2280, 255}},
        {kMainWindow, "lblgamehours", {3240, 120, 3990 - 3240, 255}},
        // Nothing in the way: the whole place.
        {kMainWindow, "lblName", {120, 240, 2055, 255}},
        {kMainWindow, "lblSavename", {120, 5850, 3750, 480}},
        {kMainWindow, "lblGameData", {120, 6375, 3750, 255}},
        // The Character dialog's names of race, class and kit end at its frame's inside.
        {kCharacterWindow, "lblKitName", {3600, 1800, 1695, 255}},
        // A label two rows tall ends where the next row starts, and before its box.
        {kSavethrowWindow, "Label1", {360, 360, 2280 - gap - 360, 720 - gap - 360}},
        {kSavethrowWindow, "Label3", {360, 1080, 2280 - gap - 360, 255}},
        {kTheifWindow, "Label3", {120, 1080, 1200 - gap - 120, 255}},
        {kBaseWindow, "lblMaxHP", {1680, 360, 615, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window.name) + "." + std::string(c.name));
        EXPECT_EQ(textRoom(c.window, control(c.window, c.name)), c.room);
    }
}

TEST(PlaceInside, MovesAWindowJustEnoughToLieInTheAvailableArea) {
    const struct {
        int x, y, w, h;
        PlacedPoint expected;
    } cases[] = {
        {184, 250, 348, 183, {184, 250}},   // fits: stays
        {276, 800, 522, 275, {276, 749}},   // bottom sticks out: moved up by that much
        {1000, 100, 522, 275, {758, 100}},  // right sticks out
        {-20, -5, 300, 200, {0, 24}},       // left of and above the area
        {100, 100, 2000, 1500, {0, 24}},    // larger than the area: its top-left corner
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(placeInside(c.x, c.y, c.w, c.h, 0, 24, 1280, 1000), c.expected);
    }
}

// A window larger than its screen is laid out at a smaller DPI; one that fits keeps the screen's.
TEST(FittedDpi, ShrinksTheTwipsGridOnlyForAWindowLargerThanItsScreen) {
    const struct {
        const WindowLayout& window;
        int dpi, availableWidth, availableHeight;
        int expected;
    } cases[] = {
        {kBaseWindow, 96, 1280, 1000, 96},   // 348 x 183 px
        {kBaseWindow, 144, 640, 488, 144},   // 522 x 275 px on 200 % of 1280 x 1024
        {kAboutWindow, 144, 640, 488, 144},  // 573 + 16 px
        {kAboutWindow, 288, 640, 488, 156},  // 5730 twips are 621 px at 156 DPI, 625 px at 157
        {kMainWindow, 144, 640, 488, 94},    // 6690 twips are 437 px at 94 DPI, 441 px at 95
        {kMainWindow, 96, 100, 100, 24},     // never below a quarter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window.name) + " at " + std::to_string(c.dpi));
        const int dpi = fittedDpi(c.window, c.dpi, 16, 48, c.availableWidth, c.availableHeight);
        EXPECT_EQ(dpi, c.expected);
        if (dpi > c.dpi / 4) {
            EXPECT_LE(twipsToPixels(c.window.clientWidth, dpi) + 16, c.availableWidth);
            EXPECT_LE(twipsToPixels(c.window.clientHeight, dpi) + 48, c.availableHeight);
        }
    }
}

// Captions are made to fit by a smaller font down to 8 points, then by a larger twips grid; by a
// font below 8 points only where the screen has no room for a larger grid.
TEST(FitCaptions, ShrinksTheFontToEightPointsThenScalesTheGridUp) {
    const struct {
        const char* name;
        double defaultSize;
        int needAt96;  // the largest font size (in tenths of a point) that fits at 96 DPI
        int largest;   // the largest DPI at which the window fits its screen
        double size;
        int dpi;
    } cases[] = {
        {"fits as it is", 9, 95, 400, 9, 96},
        {"fits a little smaller", 9, 85, 400, 8.5, 96},
        {"fits at eight", 9, 80, 400, 8, 96},
        {"needs a larger grid", 9, 70, 400, 8, 110},  // 8 pt fits where 7 pt would at 96: 96 * 8 / 7
        {"a small default is raised", 6, 95, 400, 8, 96},
        {"the grid grows no more than twice, then the font gives", 9, 20, 400, 4, 192},
        {"nor beyond the screen, where the font gives", 9, 70, 100, 7, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A caption fits at size s and grid d when s <= needAt96 / 10 * d / 96.
        const auto fit = fitCaptions(c.defaultSize, 8.0, 0.5, 96, c.largest,
                                     [&](double size, int dpi) { return size * 960 <= c.needAt96 * dpi; });
        EXPECT_DOUBLE_EQ(fit.size, c.size);
        EXPECT_EQ(fit.dpi, c.dpi);
    }
}

// Enhanced Edition portraits are 54 x 84 and screenshots 170 x 128 or 239 x 180; the portrait boxes
// are 350 x 495 twips less their border, the screenshot's 1485 x 1200.
TEST(FitPicture, ScalesDownWhatIsLargerKeepingItsAspectAndCentresIt) {
    const struct {
        const char* what;
        int pictureWidth, pictureHeight, boxWidth, boxHeight;
        double scale;
        PicturePlace expected;
    } cases[] = {
        {"smaller, 100 %", 20, 30, 21, 31, 1.0, {0, 0, 20, 30}},
        {"smaller, 150 %", 20, 30, 33, 47, 1.5, {0, 0, 30, 45}},
        {"smaller, 200 %", 20, 30, 44, 64, 2.0, {0, 0, 40, 60}},
        {"equal, 100 %", 21, 31, 21, 31, 1.0, {0, 0, 21, 31}},
        {"equal, 150 %", 21, 31, 32, 47, 1.5, {0, 0, 32, 47}},
        {"equal, 200 %", 21, 31, 42, 62, 2.0, {0, 0, 42, 62}},
        // 54 x 84 in 21 x 31: the height decides (31 / 84), the width is centred.
        {"portrait, 100 %", 54, 84, 21, 31, 1.0, {0, 0, 20, 31}},
        {"portrait, 150 %", 54, 84, 33, 47, 1.5, {1, 0, 30, 47}},
        {"portrait, 200 %", 54, 84, 44, 64, 2.0, {1, 0, 41, 64}},
        // 239 x 180 in 97 x 78: the width decides (97 / 239), the height is centred.
        {"screenshot, 100 %", 239, 180, 97, 78, 1.0, {0, 2, 97, 73}},
        {"screenshot, 150 %", 239, 180, 146, 118, 1.5, {0, 4, 146, 110}},
        {"screenshot, 200 %", 239, 180, 196, 158, 2.0, {0, 5, 196, 148}},
        // Odd aspects: a thin line and a tall strip stay at least a pixel and are centred.
        {"wide line", 1000, 1, 100, 50, 1.0, {0, 24, 100, 1}},
        {"tall strip", 3, 900, 60, 90, 2.0, {29, 0, 1, 90}},
        {"empty picture", 0, 84, 21, 31, 1.0, {}},
        {"empty box", 54, 84, 0, 31, 1.0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PicturePlace p = fitPicture(c.pictureWidth, c.pictureHeight, c.boxWidth, c.boxHeight, c.scale);
        EXPECT_EQ(p, c.expected) << p.x << "," << p.y << " " << p.width << "x" << p.height;
        EXPECT_LE(p.x + p.width, c.boxWidth);
        EXPECT_LE(p.y + p.height, c.boxHeight);
    }
}

TEST(WindowLayouts, NamesAreUniqueAndParentsAreFramesOfTheSameWindow) {
    for (const WindowLayout* w : kAllWindows) {
        SCOPED_TRACE(std::string(w->name));
        std::set<std::string_view> names;
        for (const ControlLayout& c : w->controls) {
            EXPECT_TRUE(names.insert(c.name).second) << c.name;
            if (!c.parent.empty()) {
                EXPECT_EQ(control(*w, c.parent).kind, ControlKind::Frame) << c.name;
            }
            const TwipRect parent = parentRect(*w, c);
            EXPECT_GT(c.rect.width, 0) << c.name;
            EXPECT_LE(c.rect.left, parent.right()) << c.name;
            // A list's columns fit inside it, with room for its scroll bar (255 twips).
            int columns = 0;
            for (const ListColumn& column : c.columns) columns += column.width;
            EXPECT_LE(columns + 255, c.rect.width) << c.name;
        }
    }
}

TEST(WindowLayouts, FocusChainsRunInTheirTabOrder) {
    auto chain = [](const WindowLayout& w) {
        std::vector<std::pair<int, std::string>> order;
        for (const ControlLayout& c : w.controls)
            if (takesFocus(c) && c.enabled) order.emplace_back(c.tabIndex, std::string(c.name));
        std::sort(order.begin(), order.end());
        std::vector<std::string> names;
        for (const auto& [index, name] : order) names.push_back(name);
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(chain(kMainWindow),
              (Names{"txtCash", "txtReputation", "Portrt0", "Portrt1", "Portrt2", "Portrt3", "Portrt4", "Portrt5",
                     "cmdTheif", "cmdBasestats", "cmdSavingThrow", "cmdCharacter", "cmdResistances", "cmdProficiencies",
                     "cmdInventory", "cmdSpells"}));
    // The proficiencies down their columns, in the member's order.
    Names proficiencies{"OKButton", "CancelButton"};
    proficiencies.insert(proficiencies.end(), kProficiencyBoxNames.begin(), kProficiencyBoxNames.end());
    proficiencies.push_back("cmdAddProficiency");
    EXPECT_EQ(chain(kProficienciesWindow), proficiencies);
    EXPECT_EQ(chain(kBaseWindow), (Names{"OKButton", "CancelButton", "txtCurExp", "txtThac0", "txtAC", "txtCurHP",
                                         "txtMaxHP", "txtChr", "txtStr", "txtCon", "txtWis", "txtDex", "txtInt"}));
    EXPECT_EQ(chain(kSavethrowWindow), (Names{"OKButton", "CancelButton", "txtsaveppd", "txtsaversw", "txtsavepp",
                                              "txtsavebreath", "txtsavespell"}));
    EXPECT_EQ(chain(kAboutWindow), (Names{"cmdOK", "picWinamp", "picVantrell", "picQuillmoor"}));
    EXPECT_EQ(chain(kRestoreWindow), (Names{"lstBackups", "cmdRestore", "CancelButton"}));
    EXPECT_EQ(chain(kInventoryWindow),
              (Names{"lstItems", "cmdAdd", "cmdRemove", "cmdIdentify", "cmdCharges", "cmdClose"}));
    EXPECT_EQ(chain(kSpellsWindow),
              (Names{"lstKnown", "lstMemorised", "cmdLearn", "cmdForget", "cmdMemorise", "cmdUnmemorise", "cmdClose"}));
    EXPECT_EQ(chain(kPickerWindow), (Names{"txtSearch", "lstFound", "cmdOK", "CancelButton"}));
    EXPECT_EQ(chain(kChargesWindow), (Names{"txtCharge1", "txtCharge2", "txtCharge3", "cmdOK", "CancelButton"}));
    EXPECT_EQ(chain(kAddProficiencyWindow), (Names{"lstProficiencies", "txtStars", "cmdOK", "CancelButton"}));
}

// The dialogs' captions and edit boxes take their texts from the character-record table; the
// proficiency rows' are set per member, and each row's label and boxes share one line.
TEST(WindowLayouts, DialogCaptionsAndBoxNamesComeFromTheFieldTable) {
    for (Dialog d : kDialogs) {
        const WindowLayout& w = dialogWindow(d);
        int labels = 0;
        for (const ControlLayout& c : w.controls) {
            if (c.field < 0) continue;
            if (isProficiencyRow(c.field)) {
                const int index = proficiencyIndex(c.field);
                EXPECT_EQ(d, Dialog::Proficiencies);
                EXPECT_TRUE(c.caption.empty() && c.accessibleName.empty());
                const ControlLayout* box = findControl(w, kProficiencyBoxNames[index]);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->field, c.field);
                EXPECT_EQ(box->rect.top, c.rect.top);
                if (c.kind == ControlKind::Label) {
                    EXPECT_TRUE(c.runTimeText);
                    EXPECT_EQ(c.name, kProficiencyLabelNames[index]);
                    EXPECT_LE(c.rect.right(), box->rect.left);
                    ++labels;
                }
                continue;
            }
            const CreField& f = kCreFields[c.field];
            EXPECT_EQ(f.dialog, d);
            if (c.kind == ControlKind::Label) {
                EXPECT_EQ(c.caption, f.label);
                ++labels;
            } else {
                EXPECT_EQ(c.name, f.boxName);
                EXPECT_EQ(c.accessibleName, f.label);
                EXPECT_EQ(c.enabled, f.editable());
            }
        }
        EXPECT_GT(labels, 0);
    }
}
