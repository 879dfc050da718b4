#include "DialogLayouts.h"

#include <array>

namespace gildmere {

namespace {

// Right column from the bottom up, then the left column from the bottom up. The disabled lore box
// keeps its place in the chain; focus passes over it.
constexpr std::array<BoxLayout, 12> kBaseBoxes = {{
    {"txtCurExp", "lblExp", {1680, 2160, 495, 255}, {2400, 2160, 855, 285}, ""},
    {"txtThac0", "lblThac0", {1680, 1800, 615, 255}, {2400, 1800, 495, 285}, "0-100"},
    {"txtAC", "lblAC", {1680, 1440, 615, 255}, {2400, 1440, 495, 285}, "-10 to 20"},
    {"txtLore", "lblLore", {1680, 1080, 615, 255}, {2400, 1080, 495, 285}, "0-100"},
    {"txtCurHP", "lblCurHP", {1680, 720, 615, 255}, {2400, 720, 495, 285}, "Max 25000"},
    {"txtMaxHP", "lblMaxHP", {1680, 360, 615, 255}, {2400, 360, 495, 285}, "25000 Max"},
    {"txtChr", "Label1", {240, 2160, 375, 255}, {600, 2160, 495, 285}, "3 to 25"},
    {"txtStr", "lblStr", {240, 1800, 375, 255}, {600, 1800, 495, 285}, "3 to 25"},
    {"txtCon", "lblCon", {240, 1440, 375, 255}, {600, 1440, 495, 285}, "3 to 25"},
    {"txtWis", "lblWis", {240, 1080, 375, 255}, {600, 1080, 495, 285}, "3 to 25"},
    {"txtDex", "lblDex", {240, 720, 375, 255}, {600, 720, 495, 285}, "3 to 25"},
    {"txtInt", "lblInt", {240, 360, 255, 255}, {600, 360, 495, 285}, "3 to 25"},
}};

constexpr std::array<BoxLayout, 6> kSavethrowBoxes = {{
    {"txtsaveppd", "Label1", {360, 360, 1935, 615}, {2280, 360, 735, 285}, ""},
    {"txtsaversw", "Label2", {360, 720, 1935, 255}, {2280, 720, 735, 315}, ""},
    {"txtsavepp", "Label3", {360, 1080, 2055, 255}, {2280, 1080, 735, 315}, ""},
    {"txtsavebreath", "Label4", {360, 1440, 1695, 375}, {2280, 1440, 735, 285}, ""},
    {"txtsavespell", "Label5", {360, 1800, 1695, 375}, {2280, 1800, 735, 285}, ""},
    {"txtmagresist", "Label6", {360, 2160, 1815, 375}, {2280, 2160, 735, 285}, ""},
}};

constexpr std::array<BoxLayout, 4> kTheifBoxes = {{
    {"txtOpenLock", "Label1", {120, 360, 1335, 255}, {1200, 360, 495, 285}, ""},
    {"txtStealth", "Label2", {120, 720, 1335, 255}, {1200, 720, 495, 285}, ""},
    {"txtDetectTraps", "Label3", {120, 1080, 1335, 255}, {1200, 1080, 495, 285}, ""},
    {"txtPockets", "Label4", {120, 1440, 1335, 255}, {1200, 1440, 495, 285}, ""},
}};

// Every box a layout names is a field of the table.
template <std::size_t N>
constexpr bool namesFields(const std::array<BoxLayout, N>& boxes) {
    for (const BoxLayout& b : boxes)
        if (fieldIndex(b.boxName) < 0) return false;
    return true;
}
static_assert(namesFields(kBaseBoxes) && namesFields(kSavethrowBoxes) && namesFields(kTheifBoxes),
              "a dialog row names a box that is not in kCreFields");

const DialogLayout kBase{.dialog = Dialog::Base,
                         .objectName = "frmBase",
                         .caption = "Base Stats",
                         .clientWidth = 5220,
                         .clientHeight = 2745,
                         .frame = {120, 120, 3495, 2535},
                         .frameCaption = "Base Stats",
                         .okButton = {3840, 240, 1215, 375},
                         .cancelButton = {3840, 720, 1215, 375},
                         .picture = {4080, 1320, 735, 975},
                         .boxes = kBaseBoxes};

const DialogLayout kSavethrow{.dialog = Dialog::SavingThrows,
                              .objectName = "frmSavethrow",
                              .caption = "Saving Throws",
                              .clientWidth = 5040,
                              .clientHeight = 2895,
                              .frame = {120, 120, 3495, 2655},
                              .frameCaption = "Saving Throws/Magic Resistance",
                              .okButton = {3720, 240, 1215, 375},
                              .cancelButton = {3720, 720, 1215, 375},
                              .picture = {3960, 1440, 735, 975},
                              .boxes = kSavethrowBoxes};

const DialogLayout kTheif{.dialog = Dialog::Thief,
                          .objectName = "frmTheif",
                          .caption = "Theiving Skills",
                          .clientWidth = 3615,
                          .clientHeight = 2145,
                          .frame = {120, 120, 1935, 1935},
                          .frameCaption = "Theiving Skills",
                          .okButton = {2160, 120, 1215, 375},
                          .cancelButton = {2160, 600, 1215, 375},
                          .picture = {2400, 1080, 735, 975},
                          .boxes = kTheifBoxes};

}  // namespace

const DialogLayout& dialogLayout(Dialog d) {
    switch (d) {
        case Dialog::Base:
            return kBase;
        case Dialog::SavingThrows:
            return kSavethrow;
        case Dialog::Thief:
            return kTheif;
    }
    return kBase;
}

}  // namespace gildmere
