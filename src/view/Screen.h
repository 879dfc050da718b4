#pragma once
// The windows as the program's procedures see them: the main window's controls, the edit boxes of
// the dialogs (one per box row and member slot) and their member pictures. The forms implement it with widgets; tests
// and the command-line tool with plain memory.

#include <string>
#include <string_view>
#include <vector>

namespace gildmere {

// lblGameData: where the names come from (the installation and its language), or that none do.
enum class TextItem {
    Caption,
    lblName,
    lblgamedays,
    lblgamehours,
    lblNumPc,
    lblSavename,
    txtCash,
    txtReputation,
    lblGameData
};

enum class ToolTipItem { Portrt0, Portrt1, Portrt2, Portrt3, Portrt4, Portrt5, Currpic, txtCash, txtReputation };

enum class PictureItem {
    Portrt0,
    Portrt1,
    Portrt2,
    Portrt3,
    Portrt4,
    Portrt5,
    Baldurpic,
    Currpic,
    imgCurPC,  // the member's portrait in every edit dialog
};

// The Character dialog's labels of the names of the member's race, class and kit.
inline constexpr std::string_view kRaceNameLabel = "lblRaceName";
inline constexpr std::string_view kClassNameLabel = "lblClassName";
inline constexpr std::string_view kKitNameLabel = "lblKitName";

constexpr ToolTipItem portraitToolTip(int slot) { return static_cast<ToolTipItem>(slot); }
constexpr PictureItem portraitPicture(int slot) { return static_cast<PictureItem>(slot); }

class Screen {
public:
    virtual ~Screen() = default;

    // Edit boxes: row is a box row (BoxRows.h), slot a member slot 0 to 5. Text is UTF-8.
    virtual std::string boxText(int row, int slot) const = 0;
    virtual void setBoxText(int row, int slot, std::string_view text) = 0;
    virtual void setBoxVisible(int row, int slot, bool visible) = 0;
    // A read-only box shows its value but takes no typing: the member will not be written. Fields
    // that are never typed into (lore, magic resistance) stay so whatever this says.
    virtual void setBoxReadOnly(int row, int slot, bool readOnly) = 0;
    // A disabled box shows its value greyed and takes neither the focus nor typing (boxEnabled in
    // View.h says which).
    virtual void setBoxEnabled(int row, int slot, bool enabled) = 0;
    // The caption of a proficiency row's boxes, for the member on display ("Long Sword:"); empty:
    // the row shows no caption. It names the row's boxes for screen readers too.
    virtual void setBoxCaption(int row, std::string_view caption) = 0;
    // A line the edit dialogs show for the member on display, saying why it is read-only; empty: none.
    virtual void setDialogNote(std::string_view note) = 0;
    // The text of an edit dialog's label that is set for the member on display (kRaceNameLabel...,
    // named in the dialog's layout); empty: none.
    virtual void setDialogText(std::string_view label, std::string_view text) = 0;
    // Shows or hides a control of an edit dialog by its name in the layout (kAddProficiencyButton);
    // a name no dialog has is passed over.
    virtual void setDialogControlShown(std::string_view name, bool shown) = 0;

    // Plain text, never markup.
    virtual std::string text(TextItem item) const = 0;
    virtual void setText(TextItem item, std::string_view text) = 0;
    virtual void setToolTip(ToolTipItem item, std::string_view text) = 0;

    // Loads a bitmap file into a picture. An empty path clears the picture; a file that is missing
    // or not a picture leaves it as it was (false). Finds the file whatever its letter case.
    virtual bool setPicture(PictureItem item, const std::string& path) = 0;

    // Marks the portrait of the member on display (slot 0 to 5) so that it stands out from the
    // others; -1: none.
    virtual void markPortrait(int slot) = 0;

    // Enables or greys the menu item named `name` in the layout table ("mnuSave").
    virtual void setMenuItemEnabled(std::string_view name, bool enabled) = 0;
    // Every menu item as the layout table says it is enabled while a save is open (`fileOpen`) or
    // not: Open and the recent saves without one; Save, Close and Restore Backup with one.
    void setFileMenus(bool fileOpen);
    // The File menu's recent saves, most recent first (menu texts, '&' before the mnemonic); items
    // beyond the list are hidden. They are enabled while Open is.
    virtual void setRecentSaves(const std::vector<std::string>& captions) = 0;

    // The main window's buttons that open the edit dialogs (those whose layout names a dialog they
    // open): disabled while an open save has no member to show.
    virtual void setMemberButtons(bool enabled) = 0;

    // The main window's status line (what the last Save did); empty: nothing.
    virtual void setStatus(std::string_view text) = 0;

    // The user's locale decimal separator, accepted besides "." when text becomes a number.
    virtual std::string decimalSeparator() const { return "."; }
};

}  // namespace gildmere
