#pragma once
// The program's windows as data: every control of the main window, the edit dialogs and the
// About box (name, kind, place in twips, caption, tooltip, font, tab order), the main window's menu
// and the About box's etched rule. Every front-end builds its windows by iterating these tables, so
// a place or a caption is written once. No toolkit here.
//
// Twips are 1/1440 inch: 15 twips are one pixel at 96 dots per inch.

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

// frmMain. Rows in tab order.
inline constexpr std::array<ControlLayout, 29> kMainControls = {{
    {.name = "lblCopper", .rect = {2160, 720, 615, 255}, .caption = "Gold:", .tabIndex = 0},
    // Tall enough for its 12-point name also where the window is laid out below the screen's DPI
    // to fit (twice the scale on a 1280 x 1024 screen).
    {.name = "lblSavename",
     .rect = {120, 5850, 3750, 480},
     .tabIndex = 1,
     .font = kSaveNameFont,
     .align = TextAlign::Centre,
     .runTimeText = true},
    {.name = "txtCash",
     .kind = ControlKind::TextBox,
     .rect = {2640, 720, 1290, 285},
     .accessibleName = "Gold:",
     .widest = "2147483647",
     .tabIndex = 2},
    // The party's reputation below the gold, edited as the gold is; the same tab index puts it
    // after the gold box in the focus chain.
    {.name = "lblReputation", .rect = {2160, 1080, 1155, 255}, .caption = "Reputation:", .tabIndex = 2},
    {.name = "txtReputation",
     .kind = ControlKind::TextBox,
     .rect = {3330, 1080, 330, 285},
     .accessibleName = "Reputation:",
     .tabIndex = 2},
    detail::portrait(0),
    detail::portrait(1),
    detail::portrait(2),
    detail::portrait(3),
    detail::portrait(4),
    detail::portrait(5),
    {.name = "Baldurpic",
     .kind = ControlKind::PictureBox,
     .rect = {600, 480, 1485, 1200},
     .toolTip = "Your current save location.",
     .accessibleName = "Screenshot of the save",
     .tabIndex = 9,
     .border = true},
    {.name = "lblNumPc", .rect = {120, 120, 1575, 255}, .caption = "NPCs", .tabIndex = 10, .runTimeText = true},
    {.name = "Label2", .rect = {1800, 120, 855, 255}, .caption = "Days:", .tabIndex = 11},
    {.name = "lblgamedays",
     .rect = {2280, 120, 1095, 255},
     .accessibleName = "Days:",
     .tabIndex = 12,
     .runTimeText = true},
    {.name = "Label3", .rect = {2760, 120, 855, 375}, .caption = "Hours:", .tabIndex = 13},
    {.name = "lblgamehours",
     .rect = {3240, 120, 855, 255},
     .accessibleName = "Hours:",
     .tabIndex = 14,
     .runTimeText = true},
    {.name = "Frame1",
     .kind = ControlKind::Frame,
     .rect = {600, 1920, 2295, 3885},
     .caption = "Current Character",
     .tabIndex = 15},
    {.name = "cmdTheif",
     .kind = ControlKind::Button,
     .parent = "Frame1",
     .rect = {120, 1410, 1455, 360},
     .caption = "Theiving Skills",
     .tabIndex = 16,
     .opens = Dialog::Thief},
    {.name = "cmdBasestats",
     .kind = ControlKind::Button,
     .parent = "Frame1",
     .rect = {120, 600, 1455, 360},
     .caption = "Base Stats",
     .tabIndex = 17,
     .opens = Dialog::Base},
    {.name = "cmdSavingThrow",
     .kind = ControlKind::Button,
     .parent = "Frame1",
     .rect = {120, 1005, 1455, 360},
     .caption = "SavingThrows",
     .tabIndex = 18,
     .opens = Dialog::SavingThrows},
    {.name = "Currpic",
     .kind = ControlKind::PictureBox,
     .parent = "Frame1",
     .rect = {1800, 600, 350, 495},
     .accessibleName = "Portrait of the selected member",
     .tabIndex = 19,
     .border = true},
    {.name = "lblName",
     .parent = "Frame1",
     .rect = {120, 240, 2055, 255},
     .caption = "I am a hippopotamus",
     .tabIndex = 20,
     .align = TextAlign::Centre,
     .runTimeText = true},
    {.name = "cmdCharacter",
     .kind = ControlKind::Button,
     .parent = "Frame1",
     .rect = {120, 1815, 1455, 360},
     .caption = "Character...",
     .tabIndex = 21,
     .opens = Dialog::Character},
    {.name = "cmdResistances",
     .kind = ControlKind::Button,
     .parent = "Frame1",
     .rect = {120, 2220, 1455, 360},
     .caption = "Resistances...",
     .tabIndex = 22,
     .opens = Dialog::Resistances},
    {.name = "cmdProficiencies",
     .kind = ControlKind::Button,
     .parent = "Frame1",
     .rect = {120, 2625, 1455, 360},
     .caption = "Proficiencies...",
     .tabIndex = 23,
     .opens = Dialog::Proficiencies},
    {.name = "cmdInventory",
     .kind = ControlKind::Button,
     .parent = "Frame1",
     .rect = {120, 3030, 1455, 360},
     .caption = "Inventory...",
     .tabIndex = 24,
     .lists = MemberList::Inventory},
    {.name = "cmdSpells",
     .kind = ControlKind::Button,
     .parent = "Frame1",
     .rect = {120, 3435, 1455, 360},
     .caption = "Spells...",
     .tabIndex = 25,
     .lists = MemberList::Spells},
    // Where the names of items, spells, classes and kits come from; the whole text in its tooltip.
    {.name = "lblGameData",
     .rect = {120, 6375, 3750, 255},
     .accessibleName = "Game data:",
     .tabIndex = 26,
     .runTimeText = true},
}};

// Ctrl+X and Ctrl+A are Exit and About in this window, not the editing keys.
// The recent saves' items (mnuRecent0 to 7, the most recent first, and the rule after them,
// mnuRecentBar) get their texts at run time and are shown only as far as the list goes.
inline constexpr std::array<MenuItemLayout, 19> kMainMenu = {{
    {"mnuFile", "&File", 0},
    {"mnuOpen", "&Open", 1, 'O', MenuEnabled::WithoutSave, MenuCommand::Open},
    {"mnuClose", "&Close", 1, 0, MenuEnabled::WithSave, MenuCommand::Close},
    {"mnuSave", "&Save", 1, 'S', MenuEnabled::WithSave, MenuCommand::Save},
    {"mnuRestore", "Restore &Backup...", 1, 0, MenuEnabled::WithSave, MenuCommand::Restore},
    {"mnuGameFolder", "&Game Folder...", 1, 0, MenuEnabled::WithSave, MenuCommand::GameFolder},
    {"mnuNull", "-", 1},
    {"mnuRecent0", "", 1, 0, MenuEnabled::WithoutSave, MenuCommand::OpenRecent, 0},
    {"mnuRecent1", "", 1, 0, MenuEnabled::WithoutSave, MenuCommand::OpenRecent, 1},
    {"mnuRecent2", "", 1, 0, MenuEnabled::WithoutSave, MenuCommand::OpenRecent, 2},
    {"mnuRecent3", "", 1, 0, MenuEnabled::WithoutSave, MenuCommand::OpenRecent, 3},
    {"mnuRecent4", "", 1, 0, MenuEnabled::WithoutSave, MenuCommand::OpenRecent, 4},
    {"mnuRecent5", "", 1, 0, MenuEnabled::WithoutSave, MenuCommand::OpenRecent, 5},
    {"mnuRecent6", "", 1, 0, MenuEnabled::WithoutSave, MenuCommand::OpenRecent, 6},
    {"mnuRecent7", "", 1, 0, MenuEnabled::WithoutSave, MenuCommand::OpenRecent, 7},
    {"mnuRecentBar", "-", 1},
    {"mnuExit", "E&xit", 1, 'X', MenuEnabled::Always, MenuCommand::Exit},
    {"mnuHelp", "Help", 0},
    {"mnuAbout", "&About", 1, 'A', MenuEnabled::Always, MenuCommand::About},
}};

inline constexpr WindowLayout kMainWindow{.name = "frmMain",
                                          .caption = "Gildmere",
                                          .clientWidth = 3990,
                                          .clientHeight = 6690,
                                          .sizable = true,
                                          .icon = WindowIcon::Main,
                                          .controls = kMainControls,
                                          .menu = kMainMenu};

// The main window's status line (what the last Save did), this high, lies below the client area
// and the layout's controls.
inline constexpr int kStatusLineHeight = 300;

// The edit dialogs' client areas all go to one place on the screen.
inline constexpr int kDialogLeft = 2760;
inline constexpr int kDialogTop = 3750;

// frmBase. The boxes' tab order runs up the right column, then up the left one; the disabled lore
// box keeps its place in the chain and focus passes over it.
inline constexpr std::array<ControlLayout, 28> kBaseControls = {{
    {.name = "Frame1",
     .kind = ControlKind::Frame,
     .rect = {120, 120, 3495, 2535},
     .caption = "Base Stats",
     .tabIndex = 0},
    detail::dialogButton("OKButton", "OK", {3840, 240, 1215, 375}, 1),
    detail::dialogButton("CancelButton", "Cancel", {3840, 720, 1215, 375}, 2),
    detail::fieldBoxes("txtCurExp", {2400, 2160, 855, 285}, "", 3),
    detail::fieldBoxes("txtThac0", {2400, 1800, 495, 285}, "0-100", 4),
    detail::fieldBoxes("txtAC", {2400, 1440, 495, 285}, "-10 to 20", 5),
    detail::fieldBoxes("txtLore", {2400, 1080, 495, 285}, "0-100", 6),
    detail::fieldBoxes("txtCurHP", {2400, 720, 495, 285}, "Max 25000", 7),
    detail::fieldBoxes("txtMaxHP", {2400, 360, 495, 285}, "25000 Max", 8),
    detail::fieldBoxes("txtChr", {600, 2160, 495, 285}, "3 to 25", 9),
    detail::fieldBoxes("txtStr", {600, 1800, 495, 285}, "3 to 25", 10),
    detail::fieldBoxes("txtCon", {600, 1440, 495, 285}, "3 to 25", 11),
    detail::fieldBoxes("txtWis", {600, 1080, 495, 285}, "3 to 25", 12),
    detail::fieldBoxes("txtDex", {600, 720, 495, 285}, "3 to 25", 13),
    detail::fieldBoxes("txtInt", {600, 360, 495, 285}, "3 to 25", 14),
    detail::memberPicture({4080, 1320, 735, 975}, 15),
    detail::fieldLabel("lblExp", "txtCurExp", {1680, 2160, 495, 255}, 16),
    detail::fieldLabel("lblThac0", "txtThac0", {1680, 1800, 615, 255}, 17),
    detail::fieldLabel("lblAC", "txtAC", {1680, 1440, 615, 255}, 18),
    detail::fieldLabel("lblLore", "txtLore", {1680, 1080, 615, 255}, 19),
    detail::fieldLabel("lblCurHP", "txtCurHP", {1680, 720, 615, 255}, 20),
    detail::fieldLabel("lblMaxHP", "txtMaxHP", {1680, 360, 615, 255}, 21),
    detail::fieldLabel("Label1", "txtChr", {240, 2160, 375, 255}, 22),
    detail::fieldLabel("lblStr", "txtStr", {240, 1800, 375, 255}, 23),
    detail::fieldLabel("lblCon", "txtCon", {240, 1440, 375, 255}, 24),
    detail::fieldLabel("lblWis", "txtWis", {240, 1080, 375, 255}, 25),
    detail::fieldLabel("lblDex", "txtDex", {240, 720, 375, 255}, 26),
    detail::fieldLabel("lblInt", "txtInt", {240, 360, 255, 255}, 27),
}};

// frmSavethrow: the boxes top to bottom; the disabled magic resistance box is passed over.
inline constexpr std::array<ControlLayout, 16> kSavethrowControls = {{
    {.name = "Frame1",
     .kind = ControlKind::Frame,
     .rect = {120, 120, 3495, 2655},
     .caption = "Saving Throws/Magic Resistance",
     .tabIndex = 0},
    detail::dialogButton("OKButton", "OK", {3720, 240, 1215, 375}, 1),
    detail::dialogButton("CancelButton", "Cancel", {3720, 720, 1215, 375}, 2),
    detail::fieldBoxes("txtsaveppd", {2280, 360, 735, 285}, "", 3),
    detail::fieldBoxes("txtsaversw", {2280, 720, 735, 315}, "", 4),
    detail::fieldBoxes("txtsavepp", {2280, 1080, 735, 315}, "", 5),
    detail::fieldBoxes("txtsavebreath", {2280, 1440, 735, 285}, "", 6),
    detail::fieldBoxes("txtsavespell", {2280, 1800, 735, 285}, "", 7),
    detail::fieldBoxes("txtmagresist", {2280, 2160, 735, 285}, "", 8),
    detail::memberPicture({3960, 1440, 735, 975}, 9),
    detail::fieldLabel("Label1", "txtsaveppd", {360, 360, 1935, 615}, 10),
    detail::fieldLabel("Label2", "txtsaversw", {360, 720, 1935, 255}, 11),
    detail::fieldLabel("Label3", "txtsavepp", {360, 1080, 2055, 255}, 12),
    detail::fieldLabel("Label4", "txtsavebreath", {360, 1440, 1695, 375}, 13),
    detail::fieldLabel("Label5", "txtsavespell", {360, 1800, 1695, 375}, 14),
    detail::fieldLabel("Label6", "txtmagresist", {360, 2160, 1815, 375}, 15),
}};

// frmTheif: the boxes top to bottom; the Enhanced Editions' three skills below the first four.
inline constexpr std::array<ControlLayout, 18> kTheifControls = {{
    {.name = "Frame1",
     .kind = ControlKind::Frame,
     .rect = {120, 120, 1935, 3015},
     .caption = "Theiving Skills",
     .tabIndex = 0},
    detail::dialogButton("OKButton", "OK", {2160, 120, 1215, 375}, 1),
    detail::dialogButton("CancelButton", "Cancel", {2160, 600, 1215, 375}, 2),
    detail::fieldBoxes("txtOpenLock", {1200, 360, 495, 285}, "", 3),
    detail::fieldBoxes("txtStealth", {1200, 720, 495, 285}, "", 4),
    detail::fieldBoxes("txtDetectTraps", {1200, 1080, 495, 285}, "", 5),
    detail::fieldBoxes("txtPockets", {1200, 1440, 495, 285}, "", 6),
    detail::fieldBoxes("txtHide", {1200, 1800, 495, 285}, "", 7),
    detail::fieldBoxes("txtDetectIllusion", {1200, 2160, 495, 285}, "", 8),
    detail::fieldBoxes("txtSetTraps", {1200, 2520, 495, 285}, "", 9),
    detail::memberPicture({2400, 1080, 735, 975}, 10),
    detail::fieldLabel("Label1", "txtOpenLock", {120, 360, 1335, 255}, 11),
    detail::fieldLabel("Label2", "txtStealth", {120, 720, 1335, 255}, 12),
    detail::fieldLabel("Label3", "txtDetectTraps", {120, 1080, 1335, 255}, 13),
    detail::fieldLabel("Label4", "txtPockets", {120, 1440, 1335, 255}, 14),
    detail::fieldLabel("Label5", "txtHide", {120, 1800, 1335, 255}, 15),
    detail::fieldLabel("Label6", "txtDetectIllusion", {120, 2160, 1335, 255}, 16),
    detail::fieldLabel("Label7", "txtSetTraps", {120, 2520, 1335, 255}, 17),
}};

// frmCharacter: who the character is, the levels and the exceptional strength, top to bottom; the
// game's names of the race, class and kit beside their values; a note below the frame says what
// the game does not work out again.
inline constexpr std::array<ControlLayout, 26> kCharacterControls = {{
    {.name = "Frame1",
     .kind = ControlKind::Frame,
     .rect = {120, 120, 5415, 3765},
     .caption = "Character",
     .tabIndex = 0},
    detail::dialogButton("OKButton", "OK", {5640, 240, 1215, 375}, 1),
    detail::dialogButton("CancelButton", "Cancel", {5640, 720, 1215, 375}, 2),
    detail::fieldLists("txtRace", {1680, 360, 1815, 285}, 3),
    detail::fieldLists("txtGender", {1680, 720, 1815, 285}, 4),
    detail::fieldLists("txtAlignment", {1680, 1080, 1815, 285}, 5),
    detail::fieldBoxes("txtClass", {1680, 1440, 1815, 285}, "", 6),
    detail::fieldBoxes("txtKit", {1680, 1800, 1815, 285}, "", 7),
    detail::fieldBoxes("txtLevel1", {1680, 2160, 495, 285}, "", 8),
    detail::fieldBoxes("txtLevel2", {1680, 2520, 495, 285}, "", 9),
    detail::fieldBoxes("txtLevel3", {1680, 2880, 495, 285}, "", 10),
    detail::fieldBoxes("txtStrEx", {1680, 3240, 495, 285}, "0 to 100 (100 is 18/00)", 11),
    detail::memberPicture({5880, 1320, 735, 975}, 12),
    detail::fieldLabel("Label1", "txtRace", {120, 360, 1455, 255}, 13),
    detail::fieldLabel("Label2", "txtGender", {120, 720, 1455, 255}, 14),
    detail::fieldLabel("Label3", "txtAlignment", {120, 1080, 1455, 255}, 15),
    detail::fieldLabel("Label4", "txtClass", {120, 1440, 1455, 255}, 16),
    detail::fieldLabel("Label5", "txtKit", {120, 1800, 1455, 255}, 17),
    detail::fieldLabel("Label6", "txtLevel1", {120, 2160, 1455, 255}, 18),
    detail::fieldLabel("Label7", "txtLevel2", {120, 2520, 1455, 255}, 19),
    detail::fieldLabel("Label8", "txtLevel3", {120, 2880, 1455, 255}, 20),
    detail::fieldLabel("Label9", "txtStrEx", {120, 3240, 1455, 255}, 21),
    {.name = "lblNote",
     .rect = {120, 4005, 6735, 480},
     .caption = "The game does not work hit points, THAC0, saving throws or spells out again from new levels.",
     .tabIndex = 22,
     .wordWrap = true},
    // A screen reader reads them by what they name, then the name.
    {.name = kRaceNameLabel,
     .parent = "Frame1",
     .rect = {3600, 360, 1695, 255},
     .accessibleName = "Race in the game:",
     .tabIndex = 23,
     .runTimeText = true},
    {.name = kClassNameLabel,
     .parent = "Frame1",
     .rect = {3600, 1440, 1695, 255},
     .accessibleName = "Class in the game:",
     .tabIndex = 24,
     .runTimeText = true},
    {.name = kKitNameLabel,
     .parent = "Frame1",
     .rect = {3600, 1800, 1695, 255},
     .accessibleName = "Kit in the game:",
     .tabIndex = 25,
     .runTimeText = true},
}};

// frmResistances: two columns of five, top to bottom, then left to right.
inline constexpr std::array<ControlLayout, 25> kResistancesControls = {{
    {.name = "Frame1",
     .kind = ControlKind::Frame,
     .rect = {120, 120, 3975, 2325},
     .caption = "Resistances",
     .tabIndex = 0},
    detail::dialogButton("OKButton", "OK", {4200, 240, 1215, 375}, 1),
    detail::dialogButton("CancelButton", "Cancel", {4200, 720, 1215, 375}, 2),
    detail::fieldBoxes("txtResFire", {1380, 360, 495, 285}, "", 3),
    detail::fieldBoxes("txtResCold", {1380, 720, 495, 285}, "", 4),
    detail::fieldBoxes("txtResElec", {1380, 1080, 495, 285}, "", 5),
    detail::fieldBoxes("txtResAcid", {1380, 1440, 495, 285}, "", 6),
    detail::fieldBoxes("txtResMagicFire", {1380, 1800, 495, 285}, "", 7),
    detail::fieldBoxes("txtResMagicCold", {3300, 360, 495, 285}, "", 8),
    detail::fieldBoxes("txtResSlash", {3300, 720, 495, 285}, "", 9),
    detail::fieldBoxes("txtResCrush", {3300, 1080, 495, 285}, "", 10),
    detail::fieldBoxes("txtResPierce", {3300, 1440, 495, 285}, "", 11),
    detail::fieldBoxes("txtResMissile", {3300, 1800, 495, 285}, "", 12),
    detail::memberPicture({4440, 1200, 735, 975}, 13),
    detail::fieldLabel("Label1", "txtResFire", {120, 360, 1215, 255}, 14),
    detail::fieldLabel("Label2", "txtResCold", {120, 720, 1215, 255}, 15),
    detail::fieldLabel("Label3", "txtResElec", {120, 1080, 1215, 255}, 16),
    detail::fieldLabel("Label4", "txtResAcid", {120, 1440, 1215, 255}, 17),
    detail::fieldLabel("Label5", "txtResMagicFire", {120, 1800, 1215, 255}, 18),
    detail::fieldLabel("Label6", "txtResMagicCold", {2040, 360, 1215, 255}, 19),
    detail::fieldLabel("Label7", "txtResSlash", {2040, 720, 1215, 255}, 20),
    detail::fieldLabel("Label8", "txtResCrush", {2040, 1080, 1215, 255}, 21),
    detail::fieldLabel("Label9", "txtResPierce", {2040, 1440, 1215, 255}, 22),
    detail::fieldLabel("Label10", "txtResMissile", {2040, 1800, 1215, 255}, 23),
    {.name = "lblNote",
     .rect = {120, 2565, 5295, 480},
     .caption = "Items and spells on the character can change the resistances the game shows.",
     .tabIndex = 24,
     .wordWrap = true},
}};

// frmProficiencies: the member's weapon proficiencies, down one column of nine rows and on to the
// next. A row's caption and its boxes are set per member (showProficiencyRows); the rows past the
// member's proficiencies are hidden.
inline constexpr std::array<std::string_view, kProficiencyRows> kProficiencyBoxNames = {
    "txtProf00", "txtProf01", "txtProf02", "txtProf03", "txtProf04", "txtProf05", "txtProf06",
    "txtProf07", "txtProf08", "txtProf09", "txtProf10", "txtProf11", "txtProf12", "txtProf13",
    "txtProf14", "txtProf15", "txtProf16", "txtProf17", "txtProf18", "txtProf19", "txtProf20",
    "txtProf21", "txtProf22", "txtProf23", "txtProf24", "txtProf25", "txtProf26"};
inline constexpr std::array<std::string_view, kProficiencyRows> kProficiencyLabelNames = {
    "lblProf00", "lblProf01", "lblProf02", "lblProf03", "lblProf04", "lblProf05", "lblProf06",
    "lblProf07", "lblProf08", "lblProf09", "lblProf10", "lblProf11", "lblProf12", "lblProf13",
    "lblProf14", "lblProf15", "lblProf16", "lblProf17", "lblProf18", "lblProf19", "lblProf20",
    "lblProf21", "lblProf22", "lblProf23", "lblProf24", "lblProf25", "lblProf26"};

namespace detail {
inline constexpr int kProficiencyColumnRows = 9;
constexpr TwipRect proficiencyPlace(int index, int x, int width) {
    return {x + 2790 * (index / kProficiencyColumnRows), 360 + 345 * (index % kProficiencyColumnRows), width, 285};
}
constexpr std::array<ControlLayout, 6 + 2 * kProficiencyRows> proficiencyControls() {
    std::array<ControlLayout, 6 + 2 * kProficiencyRows> c{};
    c[0] = {.name = "Frame1",
            .kind = ControlKind::Frame,
            .rect = {120, 120, 8490, 3555},
            .caption = "Weapon Proficiencies",
            .tabIndex = 0};
    c[1] = dialogButton("OKButton", "OK", {8730, 240, 1215, 375}, 1);
    c[2] = dialogButton("CancelButton", "Cancel", {8730, 720, 1215, 375}, 2);
    for (int i = 0; i < kProficiencyRows; ++i) {
        c[3 + i] = {.name = kProficiencyBoxNames[i],
                    .kind = ControlKind::BoxArray,
                    .parent = "Frame1",
                    .rect = proficiencyPlace(i, 2295, 495),
                    .toolTip = "0 to 7 stars",
                    .tabIndex = 3 + i,
                    .field = proficiencyRow(i)};
        c[3 + kProficiencyRows + i] = {.name = kProficiencyLabelNames[i],
                                       .parent = "Frame1",
                                       .rect = proficiencyPlace(i, 120, 2130),
                                       .tabIndex = 4 + kProficiencyRows + i,
                                       .runTimeText = true,
                                       .field = proficiencyRow(i)};
    }
    c[3 + 2 * kProficiencyRows] = memberPicture({8970, 1200, 735, 975}, 3 + kProficiencyRows);
    // Shown only where a proficiency can be added (the later editions' effects).
    c[5 + 2 * kProficiencyRows] = {.name = "cmdAddProficiency",
                                   .kind = ControlKind::Button,
                                   .rect = {8730, 2400, 1215, 375},
                                   .caption = "Add...",
                                   .toolTip = "Give the member a weapon proficiency it lacks",
                                   .tabIndex = 5 + 3 * kProficiencyRows};
    c[4 + 2 * kProficiencyRows] = {
        .name = "lblNote",
        .rect = {120, 3795, 9825, 480},
        .caption =
            "Only the weapon classes the character has are listed; Add... gives it another where the save "
            "keeps them as effects. The game does not hold the stars to what the character's class may have.",
        .tabIndex = 4 + 3 * kProficiencyRows,
        .wordWrap = true};
    return c;
}
}  // namespace detail

inline constexpr auto kProficienciesControls = detail::proficiencyControls();

inline constexpr WindowLayout kBaseWindow{.name = "frmBase",
                                          .caption = "Base Stats",
                                          .clientWidth = 5220,
                                          .clientHeight = 2745,
                                          .placed = true,
                                          .left = kDialogLeft,
                                          .top = kDialogTop,
                                          .icon = WindowIcon::EditDialog,
                                          .controls = kBaseControls};

inline constexpr WindowLayout kSavethrowWindow{.name = "frmSavethrow",
                                               .caption = "Saving Throws",
                                               .clientWidth = 5040,
                                               .clientHeight = 2895,
                                               .placed = true,
                                               .left = kDialogLeft,
                                               .top = kDialogTop,
                                               .icon = WindowIcon::EditDialog,
                                               .controls = kSavethrowControls};

inline constexpr WindowLayout kTheifWindow{.name = "frmTheif",
                                           .caption = "Theiving Skills",
                                           .clientWidth = 3615,
                                           .clientHeight = 3225,
                                           .placed = true,
                                           .left = kDialogLeft,
                                           .top = kDialogTop,
                                           .icon = WindowIcon::EditDialog,
                                           .controls = kTheifControls};

inline constexpr WindowLayout kCharacterWindow{.name = "frmCharacter",
                                               .caption = "Character",
                                               .clientWidth = 6975,
                                               .clientHeight = 4605,
                                               .placed = true,
                                               .left = kDialogLeft,
                                               .top = kDialogTop,
                                               .icon = WindowIcon::EditDialog,
                                               .controls = kCharacterControls};

inline constexpr WindowLayout kResistancesWindow{.name = "frmResistances",
                                                 .caption = "Resistances",
                                                 .clientWidth = 5535,
                                                 .clientHeight = 3165,
                                                 .placed = true,
                                                 .left = kDialogLeft,
                                                 .top = kDialogTop,
                                                 .icon = WindowIcon::EditDialog,
                                                 .controls = kResistancesControls};

inline constexpr WindowLayout kProficienciesWindow{.name = "frmProficiencies",
                                                   .caption = "Proficiencies",
                                                   .clientWidth = 10065,
                                                   .clientHeight = 4395,
                                                   .placed = true,
                                                   .left = kDialogLeft,
                                                   .top = kDialogTop,
                                                   .icon = WindowIcon::EditDialog,
                                                   .controls = kProficienciesControls};

// frmAbout. Rows in tab order; the emblem's box is as large as its picture.
inline constexpr std::array<ControlLayout, 8> kAboutControls = {{
    {.name = "cmdOK",
     .kind = ControlKind::Button,
     .rect = {2280, 2280, 1260, 345},
     .caption = "OK",
     .tabIndex = 0,
     .defaultButton = true},
    {.name = "picIcon",
     .kind = ControlKind::PictureBox,
     .rect = {240, 240, 540, 540},
     .accessibleName = "Gildmere emblem",
     .tabIndex = 1,
     .artwork = Artwork::Emblem},
    {.name = "lblTitle",
     .rect = {1080, 240, 3885, 480},
     .caption = "Gildmere - A Baldur's Gate/ Icewind Dale savegame(.gam) Editor.",
     .tabIndex = 2,
     .wordWrap = true},
    {.name = "lblVersion", .rect = {1050, 780, 3885, 225}, .caption = "0.9.0", .tabIndex = 3},
    {.name = "picWinamp",
     .kind = ControlKind::PictureBox,
     .rect = {2160, 2760, 1375, 495},
     .accessibleName = "Issues",
     .tabIndex = 4,
     .border = true,
     .clickable = true,
     .artwork = Artwork::BannerIssues},
    {.name = "picVantrell",
     .kind = ControlKind::PictureBox,
     .rect = {4080, 2760, 1375, 495},
     .accessibleName = "Licence",
     .tabIndex = 5,
     .border = true,
     .clickable = true,
     .artwork = Artwork::BannerLicence},
    {.name = "lblStupid",
     .rect = {1080, 1200, 3855, 855},
     .caption = "Remember to BACKUP your saved games!!! This may or may not work, although it should :) Heh",
     .tabIndex = 6,
     .wordWrap = true},
    {.name = "picQuillmoor",
     .kind = ControlKind::PictureBox,
     .rect = {240, 2760, 1375, 495},
     .accessibleName = "Home page",
     .tabIndex = 7,
     .border = true,
     .clickable = true,
     .artwork = Artwork::BannerHome},
}};

// The etched rule between the texts and the OK button.
inline constexpr std::array<LineLayout, 2> kAboutLines = {{
    {"Line1(1)", 0, 2160, 5564, 2160, LineShade::Shadow, 1},
    {"Line1(0)", 105, 2220, 5654, 2220, LineShade::Highlight, 2},
}};

inline constexpr WindowLayout kAboutWindow{.name = "frmAbout",
                                           .caption = "About",
                                           .clientWidth = 5730,
                                           .clientHeight = 3285,
                                           .placed = true,
                                           .left = 2340,
                                           .top = 1935,
                                           .icon = WindowIcon::About,
                                           .controls = kAboutControls,
                                           .lines = kAboutLines};

// frmRestore, File > Restore Backup...: the open save's backups, newest first, one a row. The
// heading names the save's folder at run time; Restore (Enter, or a double click on a row) puts the
// picked backup back, Cancel (Esc) puts none.
inline constexpr std::array<ListColumn, 4> kBackupListColumns = {{
    {"Time", 2100},
    {"Size", 1500, true},
    {"Gold", 1350, true},
    {"Names", 3915, false, true},
}};

inline constexpr std::array<ControlLayout, 4> kRestoreControls = {{
    {.name = "lstBackups",
     .kind = ControlKind::List,
     .rect = {120, 720, 9120, 2880},
     .accessibleName = "Backups",
     .tabIndex = 0,
     .columns = kBackupListColumns},
    {.name = "cmdRestore",
     .kind = ControlKind::Button,
     .rect = {6600, 3735, 1215, 375},
     .caption = "&Restore",
     .tabIndex = 1,
     .defaultButton = true},
    {.name = "CancelButton",
     .kind = ControlKind::Button,
     .rect = {8025, 3735, 1215, 375},
     .caption = "Cancel",
     .tabIndex = 2},
    {.name = "lblBackups", .rect = {120, 120, 9120, 510}, .tabIndex = 3, .wordWrap = true},
}};

inline constexpr WindowLayout kRestoreWindow{.name = "frmRestore",
                                             .caption = "Restore Backup",
                                             .clientWidth = 9360,
                                             .clientHeight = 4230,
                                             .icon = WindowIcon::Main,
                                             .controls = kRestoreControls};

// frmInventory and frmSpells: the current member's items, and its known and memorised spells, in
// lists that scroll. The heading says where the names come from, the note why a list is empty;
// Close (Enter, Esc) closes. The Inventory's Remove and Identify act on the selected item, the
// Spells window's Forget, Memorise and Unmemorise on the selected known spell; what the buttons do
// waits for File > Save.
inline constexpr std::array<ListColumn, 4> kItemColumns = {{
    {"Slot", 1500},
    {"Item", 3900, false, true},
    {"Charges", 1500, true, true},
    {"Identified", 1200},
}};

inline constexpr std::array<ControlLayout, 8> kInventoryControls = {{
    {.name = "lstItems",
     .kind = ControlKind::List,
     .rect = {120, 480, 8640, 3600},
     .accessibleName = "Items",
     .tabIndex = 0,
     .columns = kItemColumns},
    {.name = "cmdAdd",
     .kind = ControlKind::Button,
     .rect = {120, 4215, 1215, 375},
     .caption = "Add...",
     .toolTip = "Give the character an item, in the first empty backpack slot",
     .tabIndex = 1},
    {.name = "cmdRemove",
     .kind = ControlKind::Button,
     .rect = {1455, 4215, 1215, 375},
     .caption = "Remove",
     .toolTip = "Take the selected item from the character",
     .tabIndex = 2},
    {.name = "cmdIdentify",
     .kind = ControlKind::Button,
     .rect = {2790, 4215, 1215, 375},
     .caption = "Identify",
     .toolTip = "Mark the selected item identified, or unidentified again",
     .tabIndex = 3},
    {.name = "cmdCharges",
     .kind = ControlKind::Button,
     .rect = {4125, 4215, 1215, 375},
     .caption = "Charges...",
     .toolTip = "Set the selected item's three charges",
     .tabIndex = 4},
    {.name = "cmdClose",
     .kind = ControlKind::Button,
     .rect = {7545, 4215, 1215, 375},
     .caption = "Close",
     .tabIndex = 5,
     .defaultButton = true},
    {.name = "lblSource",
     .rect = {120, 120, 8640, 255},
     .accessibleName = "Game data:",
     .tabIndex = 6,
     .runTimeText = true},
    {.name = "lblNote", .rect = {120, 4710, 8640, 255}, .accessibleName = "Note:", .tabIndex = 7, .runTimeText = true},
}};

inline constexpr WindowLayout kInventoryWindow{.name = "frmInventory",
                                               .caption = "Inventory",
                                               .clientWidth = 8880,
                                               .clientHeight = 5085,
                                               .icon = WindowIcon::EditDialog,
                                               .controls = kInventoryControls};

inline constexpr std::array<ListColumn, 4> kKnownSpellColumns = {{
    {"Type", 1200},
    {"Level", 900, true},
    {"Spell", 4500, false, true},
    {"Memorised", 1500, true},
}};
inline constexpr std::array<ListColumn, 4> kMemorisedSpellColumns = {{
    {"Type", 1200},
    {"Level", 900, true},
    {"Spell", 4500, false, true},
    {"Ready", 1500},
}};

inline constexpr std::array<ControlLayout, 11> kSpellsControls = {{
    {.name = "lstKnown",
     .kind = ControlKind::List,
     .rect = {120, 780, 8640, 2400},
     .accessibleName = "Known spells",
     .tabIndex = 0,
     .columns = kKnownSpellColumns},
    {.name = "lstMemorised",
     .kind = ControlKind::List,
     .rect = {120, 3600, 8640, 1800},
     .accessibleName = "Memorised spells",
     .tabIndex = 1,
     .columns = kMemorisedSpellColumns},
    {.name = "cmdLearn",
     .kind = ControlKind::Button,
     .rect = {120, 5535, 1215, 375},
     .caption = "Learn...",
     .toolTip = "Add a spell to the known spells",
     .tabIndex = 2},
    {.name = "cmdForget",
     .kind = ControlKind::Button,
     .rect = {1455, 5535, 1215, 375},
     .caption = "Forget",
     .toolTip = "Take the selected known spell and its memorised copies",
     .tabIndex = 3},
    {.name = "cmdMemorise",
     .kind = ControlKind::Button,
     .rect = {2790, 5535, 1215, 375},
     .caption = "Memorise",
     .toolTip = "One more memorised copy of the selected known spell",
     .tabIndex = 4},
    {.name = "cmdUnmemorise",
     .kind = ControlKind::Button,
     .rect = {4125, 5535, 1335, 375},
     .caption = "Unmemorise",
     .toolTip = "Take the last memorised copy of the selected known spell",
     .tabIndex = 5},
    {.name = "cmdClose",
     .kind = ControlKind::Button,
     .rect = {7545, 5535, 1215, 375},
     .caption = "Close",
     .tabIndex = 6,
     .defaultButton = true},
    {.name = "lblSource",
     .rect = {120, 120, 8640, 255},
     .accessibleName = "Game data:",
     .tabIndex = 7,
     .runTimeText = true},
    {.name = "lblKnown", .rect = {120, 480, 3000, 255}, .caption = "Known spells:", .tabIndex = 8},
    {.name = "lblMemorised", .rect = {120, 3300, 3000, 255}, .caption = "Memorised spells:", .tabIndex = 9},
    {.name = "lblNote", .rect = {120, 6030, 8640, 255}, .accessibleName = "Note:", .tabIndex = 10, .runTimeText = true},
}};

inline constexpr WindowLayout kSpellsWindow{.name = "frmSpells",
                                            .caption = "Spells",
                                            .clientWidth = 8880,
                                            .clientHeight = 6405,
                                            .icon = WindowIcon::EditDialog,
                                            .controls = kSpellsControls};

// frmPicker, the Inventory's Add... and the Spells window's Learn...: a search box over the
// installation's items or spells and the rows that match; OK (Enter, or a double click on a row)
// gives the selected row's, or what is typed in the box; Cancel (Esc) gives none. Its title is set
// at run time.
inline constexpr std::array<ListColumn, 2> kPickerColumns = {{
    {"Name", 4800, false, true},
    {"Resource", 1500},
}};

inline constexpr std::array<ControlLayout, 6> kPickerControls = {{
    {.name = "txtSearch",
     .kind = ControlKind::TextBox,
     .rect = {1200, 450, 5640, 315},
     .accessibleName = "Search:",
     .widest = "WWWWWWWW:wizard:9",
     .tabIndex = 0},
    {.name = "lstFound",
     .kind = ControlKind::List,
     .rect = {120, 900, 6720, 3600},
     .accessibleName = "Found",
     .tabIndex = 1,
     .columns = kPickerColumns},
    {.name = "cmdOK",
     .kind = ControlKind::Button,
     .rect = {4305, 4635, 1215, 375},
     .caption = "OK",
     .tabIndex = 2,
     .defaultButton = true},
    {.name = "CancelButton",
     .kind = ControlKind::Button,
     .rect = {5625, 4635, 1215, 375},
     .caption = "Cancel",
     .tabIndex = 3},
    {.name = "lblHeading", .rect = {120, 120, 6720, 255}, .tabIndex = 4, .runTimeText = true},
    {.name = "lblSearch", .rect = {120, 480, 1000, 255}, .caption = "Search:", .tabIndex = 5},
}};

inline constexpr WindowLayout kPickerWindow{.name = "frmPicker",
                                            .caption = "Add Item",
                                            .clientWidth = 6960,
                                            .clientHeight = 5130,
                                            .icon = WindowIcon::EditDialog,
                                            .controls = kPickerControls};

// frmCharges, the Inventory's Charges...: the selected item's three charges, each checked as it is
// typed; the line under them says what is wrong, and OK (Enter) is greyed until nothing is.
inline constexpr std::array<ControlLayout, 9> kChargesControls = {{
    {.name = "txtCharge1",
     .kind = ControlKind::TextBox,
     .rect = {1560, 120, 1200, 315},
     .accessibleName = "Charge 1:",
     .widest = "65535",
     .tabIndex = 0},
    {.name = "txtCharge2",
     .kind = ControlKind::TextBox,
     .rect = {1560, 540, 1200, 315},
     .accessibleName = "Charge 2:",
     .widest = "65535",
     .tabIndex = 1},
    {.name = "txtCharge3",
     .kind = ControlKind::TextBox,
     .rect = {1560, 960, 1200, 315},
     .accessibleName = "Charge 3:",
     .widest = "65535",
     .tabIndex = 2},
    {.name = "cmdOK",
     .kind = ControlKind::Button,
     .rect = {2025, 2040, 1215, 375},
     .caption = "OK",
     .tabIndex = 3,
     .defaultButton = true},
    {.name = "CancelButton",
     .kind = ControlKind::Button,
     .rect = {3345, 2040, 1215, 375},
     .caption = "Cancel",
     .tabIndex = 4},
    {.name = "lblCharge1", .rect = {120, 150, 1320, 255}, .caption = "Charge 1:", .tabIndex = 5},
    {.name = "lblCharge2", .rect = {120, 570, 1320, 255}, .caption = "Charge 2:", .tabIndex = 6},
    {.name = "lblCharge3", .rect = {120, 990, 1320, 255}, .caption = "Charge 3:", .tabIndex = 7},
    {.name = "lblProblem", .rect = {120, 1380, 4440, 510}, .tabIndex = 8, .wordWrap = true},
}};

inline constexpr WindowLayout kChargesWindow{.name = "frmCharges",
                                             .caption = "Charges",
                                             .clientWidth = 4680,
                                             .clientHeight = 2535,
                                             .icon = WindowIcon::EditDialog,
                                             .controls = kChargesControls};

// frmAddProficiency, the Proficiencies window's Add...: the weapon classes the member may be given
// and the stars to give, checked as they are typed; the line under them says what is wrong, and OK
// (Enter) is greyed until nothing is. Cancel (Esc) gives none.
inline constexpr std::array<ListColumn, 2> kAddProficiencyColumns = {{
    {"Weapon class", 4380, false, true},
    {"Most stars", 1320},
}};

inline constexpr std::array<ControlLayout, 7> kAddProficiencyControls = {{
    {.name = "lstProficiencies",
     .kind = ControlKind::List,
     .rect = {120, 480, 6000, 3000},
     .accessibleName = "Weapon classes",
     .tabIndex = 0,
     .columns = kAddProficiencyColumns},
    {.name = "txtStars",
     .kind = ControlKind::TextBox,
     .rect = {1080, 3630, 720, 315},
     .accessibleName = "Stars:",
     .widest = "7",
     .tabIndex = 1},
    {.name = "cmdOK",
     .kind = ControlKind::Button,
     .rect = {3585, 4695, 1215, 375},
     .caption = "OK",
     .tabIndex = 2,
     .defaultButton = true},
    {.name = "CancelButton",
     .kind = ControlKind::Button,
     .rect = {4905, 4695, 1215, 375},
     .caption = "Cancel",
     .tabIndex = 3},
    {.name = "lblHeading", .rect = {120, 120, 6000, 255}, .tabIndex = 4, .runTimeText = true},
    {.name = "lblStars", .rect = {120, 3660, 900, 255}, .caption = "Stars:", .tabIndex = 5},
    {.name = "lblProblem", .rect = {120, 4080, 6000, 510}, .tabIndex = 6, .wordWrap = true},
}};

inline constexpr WindowLayout kAddProficiencyWindow{.name = "frmAddProficiency",
                                                    .caption = "Add Proficiency",
                                                    .clientWidth = 6240,
                                                    .clientHeight = 5190,
                                                    .icon = WindowIcon::EditDialog,
                                                    .controls = kAddProficiencyControls};

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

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
