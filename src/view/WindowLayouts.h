#pragma once
// The program's windows as data: every control of the main window, the edit dialogs and the
// About box (name, kind, place in twips, caption, tooltip, font, tab order), the main window's menu
// and the About box's etched rule. Every front-end builds its windows by iterating these tables, so
// a place or a caption is written once. No toolkit here.
//
// Twips are 1/1440 inch: 15 twips are one pixel at 96 dots per inch.

#include <array>
#include <string_view>

#include "view/DialogLayouts.h"
#include "view/LayoutTypes.h"
#include "view/ListLayouts.h"
#include "view/MainWindowLayout.h"

namespace gildmere {

constexpr const WindowLayout& listWindow(MemberList l) {
    return l == MemberList::Inventory ? kInventoryWindow : kSpellsWindow;
}

constexpr const WindowLayout& dialogWindow(Dialog d) {
    switch (d) {
        case Dialog::Base:
            return kBaseWindow;
        case Dialog::SavingThrows:
            return kSavethrowWindow;
        case Dialog::Thief:
            return kTheifWindow;
        case Dialog::Character:
            return kCharacterWindow;
        case Dialog::Resistances:
            return kResistancesWindow;
        case Dialog::Proficiencies:
            return kProficienciesWindow;
    }
    return kBaseWindow;
}

// The control of a window by name, or null.
constexpr const ControlLayout* findControl(const WindowLayout& w, std::string_view name) {
    for (const ControlLayout& c : w.controls)
        if (c.name == name) return &c;
    return nullptr;
}

// Whether a control can take the keyboard focus (given it is enabled).
constexpr bool takesFocus(const ControlLayout& c) {
    return c.kind == ControlKind::TextBox || c.kind == ControlKind::BoxArray || c.kind == ControlKind::ListArray ||
           c.kind == ControlKind::Button || c.kind == ControlKind::List ||
           (c.kind == ControlKind::PictureBox && c.clickable);
}

// The part of a control's place its text may use: its own rectangle, cut short where a later
// neighbour in the same parent starts below it or to its right (a caption stops before its edit
// box; a tall label ends where the next one starts), with `gap` twips to spare, and cut to the
// parent's client area. The texts of two controls therefore never overlap.
inline constexpr int kTextGap = 45;  // three pixels at 96 dots per inch
TwipRect textRoom(const WindowLayout& w, const ControlLayout& c, int gap = kTextGap);

// The client size of a control's parent, at 0, 0: the window's, or the frame's.
TwipRect parentRect(const WindowLayout& w, const ControlLayout& c);

// Twips to pixels at a DPI, rounded to the nearest pixel.
constexpr int twipsToPixels(int twips, int dpi) { return (twips * dpi + 720) / 1440; }

// The DPI a window's twips are laid out at: the screen's own, or as much less as it takes for the
// client area plus the window's frame (frameWidth x frameHeight pixels) to fit the available area
// of availableWidth x availableHeight pixels, so that no window is larger than its screen. Never
// below a quarter of the screen's DPI.
constexpr int fittedDpi(const WindowLayout& w, int dpi, int frameWidth, int frameHeight, int availableWidth,
                        int availableHeight) {
    const int least = (dpi + 3) / 4;
    int fitted = dpi;
    while (fitted > least && (twipsToPixels(w.clientWidth, fitted) + frameWidth > availableWidth ||
                              twipsToPixels(w.clientHeight, fitted) + frameHeight > availableHeight))
        --fitted;
    return fitted;
}

// Where a window of size w x h goes when it should stand at x, y: moved just enough to lie inside
// the available area (ax, ay, aw, ah) of its screen, its top-left corner first when it is larger.
// In pixels; any unit works.
struct PlacedPoint {
    int x = 0, y = 0;
    constexpr bool operator==(const PlacedPoint&) const = default;
};
constexpr PlacedPoint placeInside(int x, int y, int w, int h, int ax, int ay, int aw, int ah) {
    auto fit = [](int pos, int size, int start, int room) {
        if (pos + size > start + room) pos = start + room - size;
        return pos < start ? start : pos;
    };
    return {fit(x, w, ax, aw), fit(y, h, ay, ah)};
}

// Checks made when the program is built: every box and caption of a dialog names a field of the
// character record, each field has its box in the dialog the record table gives it, and every
// parent is a frame listed earlier.
namespace detail {
constexpr bool boxesNameFields(const WindowLayout& w, Dialog d) {
    int boxes = 0;
    for (const ControlLayout& c : w.controls) {
        if (c.kind != ControlKind::BoxArray && c.kind != ControlKind::ListArray) continue;
        if (isProficiencyRow(c.field)) {
            if (d != Dialog::Proficiencies || c.kind != ControlKind::BoxArray ||
                kProficiencyBoxNames[proficiencyIndex(c.field)] != c.name)
                return false;
            ++boxes;
            continue;
        }
        if (c.field < 0 || kCreFields[c.field].boxName != c.name || kCreFields[c.field].dialog != d) return false;
        // A list offers the field's names; a field with names but no list is typed into by name.
        if (c.kind == ControlKind::ListArray && kCreFields[c.field].rules.names == NameList::None) return false;
        ++boxes;
    }
    int expected = d == Dialog::Proficiencies ? kProficiencyRows : 0;
    for (const CreField& f : kCreFields) expected += f.dialog == d ? 1 : 0;
    return boxes == expected;
}
constexpr bool parentsListedFirst(const WindowLayout& w) {
    for (std::size_t i = 0; i < w.controls.size(); ++i) {
        const std::string_view parent = w.controls[i].parent;
        if (parent.empty()) continue;
        bool found = false;
        for (std::size_t j = 0; j < i; ++j)
            found = found || (w.controls[j].name == parent && w.controls[j].kind == ControlKind::Frame);
        if (!found) return false;
    }
    return true;
}
}  // namespace detail

// Every edit dialog is opened by exactly one button of the main window.
namespace detail {
constexpr bool openedOnce() {
    for (Dialog d : kDialogs) {
        int buttons = 0;
        for (const ControlLayout& c : kMainWindow.controls) buttons += c.opens == d && c.kind == ControlKind::Button;
        if (buttons != 1) return false;
    }
    return true;
}
}  // namespace detail
static_assert(detail::openedOnce());

// Every member list is opened by exactly one button of the main window, which opens nothing else.
namespace detail {
constexpr bool listsOpenedOnce() {
    for (MemberList l : kMemberLists) {
        int buttons = 0;
        for (const ControlLayout& c : kMainWindow.controls)
            buttons += c.lists == l && c.kind == ControlKind::Button && !c.opens;
        if (buttons != 1) return false;
    }
    return true;
}
}  // namespace detail
static_assert(detail::listsOpenedOnce());

static_assert(detail::boxesNameFields(kBaseWindow, Dialog::Base));
static_assert(detail::boxesNameFields(kSavethrowWindow, Dialog::SavingThrows));
static_assert(detail::boxesNameFields(kTheifWindow, Dialog::Thief));
static_assert(detail::boxesNameFields(kCharacterWindow, Dialog::Character));
static_assert(detail::boxesNameFields(kResistancesWindow, Dialog::Resistances));
static_assert(detail::boxesNameFields(kProficienciesWindow, Dialog::Proficiencies));
static_assert(detail::parentsListedFirst(kMainWindow) && detail::parentsListedFirst(kBaseWindow) &&
              detail::parentsListedFirst(kSavethrowWindow) && detail::parentsListedFirst(kTheifWindow) &&
              detail::parentsListedFirst(kCharacterWindow) && detail::parentsListedFirst(kResistancesWindow) &&
              detail::parentsListedFirst(kProficienciesWindow) && detail::parentsListedFirst(kAboutWindow) &&
              detail::parentsListedFirst(kRestoreWindow) && detail::parentsListedFirst(kInventoryWindow) &&
              detail::parentsListedFirst(kSpellsWindow) && detail::parentsListedFirst(kPickerWindow) &&
              detail::parentsListedFirst(kChargesWindow) && detail::parentsListedFirst(kAddProficiencyWindow));

}  // namespace gildmere
