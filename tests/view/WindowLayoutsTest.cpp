// The windows as data: the room a text may use, where a window goes on a small screen, and the
// table's own consistency (names, parents, focus chain).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "WindowLayouts.h"

using namespace gildmere;

namespace {

const WindowLayout* const kAllWindows[] = {&kMainWindow, &kBaseWindow, &kSavethrowWindow, &kTheifWindow, &kAboutWindow};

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
        {kMainWindow, "lblgamehours", {3240, 120, 3705 - 3240, 255}},
        // Nothing in the way: the whole place.
        {kMainWindow, "lblName", {120, 240, 2055, 255}},
        {kMainWindow, "lblSavename", {120, 4080, 3495, 375}},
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
    EXPECT_EQ(chain(kMainWindow), (Names{"txtCash", "Portrt0", "Portrt1", "Portrt2", "Portrt3", "Portrt4", "Portrt5",
                                         "cmdTheif", "cmdBasestats", "cmdSavingThrow"}));
    EXPECT_EQ(chain(kBaseWindow), (Names{"OKButton", "CancelButton", "txtCurExp", "txtThac0", "txtAC", "txtCurHP",
                                         "txtMaxHP", "txtChr", "txtStr", "txtCon", "txtWis", "txtDex", "txtInt"}));
    EXPECT_EQ(chain(kSavethrowWindow), (Names{"OKButton", "CancelButton", "txtsaveppd", "txtsaversw", "txtsavepp",
                                              "txtsavebreath", "txtsavespell"}));
    EXPECT_EQ(chain(kAboutWindow), (Names{"cmdOK", "picWinamp", "picVantrell", "picQuillmoor"}));
}

// The dialogs' captions and edit boxes take their texts from the character-record table.
TEST(WindowLayouts, DialogCaptionsAndBoxNamesComeFromTheFieldTable) {
    for (Dialog d : {Dialog::Base, Dialog::SavingThrows, Dialog::Thief}) {
        const WindowLayout& w = dialogWindow(d);
        int labels = 0;
        for (const ControlLayout& c : w.controls) {
            if (c.field < 0) continue;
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
