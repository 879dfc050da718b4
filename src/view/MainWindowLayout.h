#pragma once
// The main window as data: its controls, its menu and its status line.

#include <array>

#include "view/LayoutTypes.h"

namespace gildmere {

// The tables name only what differs from a member's default; GCC warns of every member left out of
// a designated initializer even when it has a default.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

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

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

}  // namespace gildmere
