#pragma once
// Design-time layouts of the three edit dialogs, in twips (1/1440 inch).

#include <span>
#include <string_view>

#include "Layout.h"

namespace gildmere {

struct TwipRect {
    int left, top, width, height;
};

// One value of a dialog: its caption label and its six stacked edit boxes, inside Frame1.
struct BoxLayout {
    std::string_view boxName;    // kCreFields' box name, "txtStr"; the label's text comes from there too
    std::string_view labelName;  // "lblStr", "Label1"
    TwipRect label;
    TwipRect box;
    std::string_view toolTip;  // empty: none
};

struct DialogLayout {
    Dialog dialog;
    std::string_view objectName;  // "frmBase"
    std::string_view caption;
    int clientWidth, clientHeight;
    TwipRect frame;
    std::string_view frameCaption;
    TwipRect okButton, cancelButton, picture;
    std::span<const BoxLayout> boxes;  // in tab order, after OKButton and CancelButton
};

const DialogLayout& dialogLayout(Dialog d);

// The screen position of every edit dialog's client area.
inline constexpr int kDialogLeft = 2760;
inline constexpr int kDialogTop = 3750;

}  // namespace gildmere
