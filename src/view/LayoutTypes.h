#pragma once
// What the window tables are made of: a control, a menu item, an etched line, a window, in twips
// (1/1440 inch: 15 twips are one pixel at 96 dots per inch), and the helpers the tables are
// written with. No toolkit here.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "roster/Layout.h"
#include "view/BoxRows.h"
#include "view/Screen.h"

namespace gildmere {

struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    constexpr bool intersects(const TwipRect& o) const {
        return left < o.right() && o.left < right() && top < o.bottom() && o.top < bottom();
    }
    constexpr bool operator==(const TwipRect&) const = default;
};

enum class ControlKind : std::uint8_t {
    Label,       // static text
    TextBox,     // one-line edit box
    BoxArray,    // kSlots one-line edit boxes stacked at one place, named name + slot ("txtStr0"), one per member
    ListArray,   // kSlots drop-down lists stacked as a BoxArray's boxes, for a field with value names: the
                 // list's entries and the chosen one come from fieldChoices (View.h), its text is the box's
    PictureBox,  // picture at the top-left corner, growing with the display scale; a larger one is scaled down
                 // to fit, aspect kept, and centred (PicturePlace.h)
    Image,       // a picture as in a picture box, no border, the box always its place's size
    Frame,       // group box with a caption; controls whose parent names it lie inside it
    Button,      // push button
    List,        // rows of texts under column headers the user can widen; one row is picked at a time
};

enum class TextAlign : std::uint8_t { Left, Centre };

// The read-only lists of the current member a button of the main window opens.
enum class MemberList : std::uint8_t { Inventory, Spells };
inline constexpr std::array<MemberList, 2> kMemberLists = {MemberList::Inventory, MemberList::Spells};

// A column of a List: its header, its width in twips, and whether it holds numbers (drawn to the
// right). A column that fits its contents is widened to the widest of its texts when the rows come.
struct ListColumn {
    std::string_view caption;
    int width = 0;
    bool numbers = false;
    bool fitContents = false;
};

// A font the layout names; an empty family is the system's default dialog font, which the front-end
// may scale down so that the fixed captions fit (see fitsCaption below).
struct FontSpec {
    std::string_view family;  // "Times New Roman"
    int pointSize = 0;        // 0: the default size
    bool bold = false;
    constexpr bool isDefault() const { return family.empty(); }
};

inline constexpr FontSpec kDefaultFont{};
inline constexpr FontSpec kSaveNameFont{"Times New Roman", 12, true};

// The program's own pictures a control shows from the start.
enum class Artwork : std::uint8_t { None, Emblem, BannerHome, BannerIssues, BannerLicence };

struct ControlLayout {
    std::string_view name;  // the control's name and objectName ("lblCopper", "Portrt0"); base name of a BoxArray
    ControlKind kind = ControlKind::Label;
    std::string_view parent;   // empty: the window's client area; otherwise the name of a Frame listed before
    TwipRect rect;             // relative to the parent's client area
    std::string_view caption;  // text shown from the start (labels, buttons, frames); may be empty
    std::string_view toolTip;  // empty: none
    // What a screen reader calls a control that shows no text of its own: a picture's role, an edit
    // box's caption ("Str:"). Labels, buttons and frames are named by their text instead; a label
    // that shows a value is named by its caption and then its value ("Days: 87").
    std::string_view accessibleName;
    // The widest value an edit box must show whole ("2147483647" in the gold box); empty: none.
    std::string_view widest;
    int tabIndex = 0;  // position in the window's focus chain; controls that cannot take the focus are passed over
    FontSpec font = kDefaultFont;
    TextAlign align = TextAlign::Left;
    // A label whose text is set while the program runs (a name, a count): too wide a text is elided
    // in the middle with "…" and shown whole in its tooltip. Fixed captions never change.
    bool runTimeText = false;
    bool wordWrap = false;       // a label laid out for several lines
    bool border = false;         // a single-line border on all four sides (picture boxes)
    bool clickable = false;      // a picture box that acts on a click; it takes the focus, and Space clicks it
    bool enabled = true;         // a disabled box shows its value but takes neither focus nor typing
    bool defaultButton = false;  // Enter and Esc press it
    int field = -1;              // box row (BoxRows.h) of a BoxArray and of its caption label; -1 otherwise
    Artwork artwork = Artwork::None;
    std::optional<Dialog> opens;          // a button of the main window that opens this edit dialog
    std::optional<MemberList> lists;      // a button of the main window that opens this list
    std::span<const ListColumn> columns;  // a List's columns, left to right
};

enum class MenuCommand : std::uint8_t { None, Open, Close, Save, Restore, Exit, About, OpenRecent, GameFolder };

// When a menu item is enabled: always, only while no save is open, or only while one is.
enum class MenuEnabled : std::uint8_t { Always, WithoutSave, WithSave };

// One row of the menu tree, in menu order: level 0 is a title on the menu bar, level 1 an item of
// the title above it. A caption of "-" is a separator.
struct MenuItemLayout {
    std::string_view name;     // "mnuOpen"
    std::string_view caption;  // "&Open"; '&' marks the mnemonic letter
    int level = 1;
    char ctrlKey = 0;  // shortcut Ctrl + this letter ('O'); 0: none
    MenuEnabled enabled = MenuEnabled::Always;
    MenuCommand command = MenuCommand::None;
    int recent = -1;  // OpenRecent: the place in the recent saves (0: the most recent)
    constexpr bool isSeparator() const { return caption == "-"; }
    // Whether the item is enabled while a save is open (`saveOpen`) or not.
    constexpr bool enabledWith(bool saveOpen) const {
        return enabled == MenuEnabled::Always || (enabled == MenuEnabled::WithSave) == saveOpen;
    }
};

// A straight line drawn on the window: the dark and light halves of an etched rule, in the system's
// shadow and highlight colours.
enum class LineShade : std::uint8_t { Shadow, Highlight };
struct LineLayout {
    std::string_view name;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips
    LineShade shade = LineShade::Shadow;
    int widthPixels = 1;
};

enum class WindowIcon : std::uint8_t { Main, About, EditDialog };

struct WindowLayout {
    std::string_view name;                  // "frmMain"
    std::string_view caption;               // title bar
    int clientWidth = 0, clientHeight = 0;  // twips
    // Where the client area's top-left corner goes, in twips from the screen's top-left corner;
    // moved just enough to lie inside the screen's available area when it would not. Without a
    // position the window system places the window.
    bool placed = false;
    int left = 0, top = 0;
    bool sizable = false;  // the main window's border is sizable; resizing moves no control
    WindowIcon icon = WindowIcon::Main;
    std::span<const ControlLayout> controls;  // a frame before the controls inside it
    std::span<const MenuItemLayout> menu;
    std::span<const LineLayout> lines;
};

// The tables name only what differs from a member's default; GCC warns of every member left out of
// a designated initializer even when it has a default.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

// The names of the main window's six portrait boxes, by member slot.
inline constexpr std::array<std::string_view, kSlots> kPortraitNames = {"Portrt0", "Portrt1", "Portrt2",
                                                                        "Portrt3", "Portrt4", "Portrt5"};

// The main window's control that shows a text item ("lblgamedays", "txtCash"); empty for the
// window's caption.
constexpr std::string_view controlOf(TextItem item) {
    switch (item) {
        case TextItem::lblName:
            return "lblName";
        case TextItem::lblgamedays:
            return "lblgamedays";
        case TextItem::lblgamehours:
            return "lblgamehours";
        case TextItem::lblNumPc:
            return "lblNumPc";
        case TextItem::lblSavename:
            return "lblSavename";
        case TextItem::txtCash:
            return "txtCash";
        case TextItem::txtReputation:
            return "txtReputation";
        case TextItem::lblGameData:
            return "lblGameData";
        case TextItem::Caption:
            break;
    }
    return {};
}

// The main window's control that carries a tooltip item.
constexpr std::string_view controlOf(ToolTipItem item) {
    switch (item) {
        case ToolTipItem::Currpic:
            return "Currpic";
        case ToolTipItem::txtCash:
            return "txtCash";
        case ToolTipItem::txtReputation:
            return "txtReputation";
        default:
            return kPortraitNames[static_cast<int>(item)];
    }
}

namespace detail {
// Row of kCreFields whose box is named `box`, or -1.
constexpr int creRow(std::string_view box) {
    for (int i = 0; i < kCreFieldCount; ++i)
        if (kCreFields[i].boxName == box) return i;
    return -1;
}
// A caption label of a dialog: its text is the field's label.
constexpr ControlLayout fieldLabel(std::string_view name, std::string_view box, TwipRect rect, int tabIndex) {
    return {.name = name,
            .kind = ControlKind::Label,
            .parent = "Frame1",
            .rect = rect,
            .caption = kCreFields[creRow(box)].label,
            .tabIndex = tabIndex,
            .field = creRow(box)};
}
// A dialog's edit box array, named for screen readers by its caption.
constexpr ControlLayout fieldBoxes(std::string_view box, TwipRect rect, std::string_view toolTip, int tabIndex) {
    return {.name = box,
            .kind = ControlKind::BoxArray,
            .parent = "Frame1",
            .rect = rect,
            .toolTip = toolTip,
            .accessibleName = kCreFields[creRow(box)].label,
            .tabIndex = tabIndex,
            .enabled = kCreFields[creRow(box)].editable(),
            .field = creRow(box)};
}
// A dialog's drop-down list array for a field with value names.
constexpr ControlLayout fieldLists(std::string_view box, TwipRect rect, int tabIndex) {
    ControlLayout c = fieldBoxes(box, rect, "", tabIndex);
    c.kind = ControlKind::ListArray;
    return c;
}
constexpr ControlLayout dialogButton(std::string_view name, std::string_view caption, TwipRect rect, int tabIndex) {
    return {.name = name, .kind = ControlKind::Button, .rect = rect, .caption = caption, .tabIndex = tabIndex};
}
constexpr ControlLayout memberPicture(TwipRect rect, int tabIndex) {
    return {.name = "imgCurPC",
            .kind = ControlKind::Image,
            .rect = rect,
            .accessibleName = "Portrait of the selected member",
            .tabIndex = tabIndex};
}
constexpr ControlLayout portrait(int slot) {
    // Counted from 1, as the player counts the portraits ("Empty slot 4" in View.h too).
    constexpr std::array<std::string_view, kSlots> roles = {"Portrait of slot 1", "Portrait of slot 2",
                                                            "Portrait of slot 3", "Portrait of slot 4",
                                                            "Portrait of slot 5", "Portrait of slot 6"};
    return {.name = kPortraitNames[slot],
            .kind = ControlKind::PictureBox,
            .rect = {120, 480 + 600 * slot, 350, 495},
            .accessibleName = roles[slot],
            .tabIndex = 3 + slot,
            .border = true,
            .clickable = true};
}
}  // namespace detail

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

}  // namespace gildmere
