#pragma once
// The smaller windows as data: the About box, the list of backups to restore, a member's
// Inventory and Spells, the picker over the game's items and spells, Charges and Add Proficiency.

#include <array>

#include "view/LayoutTypes.h"

namespace gildmere {

// The tables name only what differs from a member's default; GCC warns of every member left out of
// a designated initializer even when it has a default.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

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

}  // namespace gildmere
