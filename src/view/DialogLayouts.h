#pragma once
// The edit dialogs of a member as data: Base Stats, Saving Throws, Thief Skills, Character,
// Resistances and Proficiencies.

#include <array>

#include "view/LayoutTypes.h"

namespace gildmere {

// The tables name only what differs from a member's default; GCC warns of every member left out of
// a designated initializer even when it has a default.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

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

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

}  // namespace gildmere
