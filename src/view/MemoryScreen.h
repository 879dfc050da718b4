#pragma once
// A Screen held in plain memory: the edit boxes, texts, tooltips, pictures and menu state are
// recorded so that tests and the command-line tool can run the program's procedures and read back
// what a window would show.

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "roster/Roster.h"
#include "view/BoxRows.h"
#include "view/Screen.h"

namespace gildmere {

class MemoryScreen : public Screen {
public:
    // The windows as they start: caption "Gildmere", lblName "I am a hippopotamus",
    // lblNumPc "NPCs", everything else empty, the file menus in the no-file state, and only slot
    // 0's edit boxes visible (curPC starts at 0).
    MemoryScreen();

    std::string boxText(int row, int slot) const override;
    void setBoxText(int row, int slot, std::string_view text) override;
    void setBoxVisible(int row, int slot, bool visible) override;
    bool boxVisible(int row, int slot) const;
    void setBoxReadOnly(int row, int slot, bool readOnly) override;
    bool boxReadOnly(int row, int slot) const;
    void setBoxEnabled(int row, int slot, bool enabled) override { enabled_.at(row).at(slot) = enabled; }
    bool boxEnabled(int row, int slot) const { return enabled_.at(row).at(slot); }
    void setBoxCaption(int row, std::string_view caption) override { captions_.at(row) = caption; }
    const std::string& boxCaption(int row) const { return captions_.at(row); }
    void setDialogNote(std::string_view note) override { dialogNote_ = note; }
    const std::string& dialogNote() const { return dialogNote_; }
    void setDialogText(std::string_view label, std::string_view text) override {
        dialogTexts_.insert_or_assign(std::string(label), std::string(text));
    }
    std::string dialogText(std::string_view label) const {
        const auto found = dialogTexts_.find(label);
        return found == dialogTexts_.end() ? std::string() : found->second;
    }
    void setDialogControlShown(std::string_view name, bool shown) override {
        controlsShown_.insert_or_assign(std::string(name), shown);
    }
    // Whether a dialog's control was last shown; a control never told stays as its layout has it.
    bool dialogControlShown(std::string_view name) const {
        const auto found = controlsShown_.find(name);
        return found == controlsShown_.end() || found->second;
    }

    std::string text(TextItem item) const override;
    void setText(TextItem item, std::string_view text) override;
    void setToolTip(ToolTipItem item, std::string_view text) override;
    std::string toolTip(ToolTipItem item) const;

    // Records the path a picture shows. An empty path clears it; a path that does not load
    // (markMissing, or refused by the loader) leaves the picture as it was and returns false.
    bool setPicture(PictureItem item, const std::string& path) override;
    // Path of the file the picture shows; "" when it shows nothing.
    std::string picture(PictureItem item) const;
    // setPicture calls for this item, successful or not.
    int pictureRequests(PictureItem item) const;

    // Pictures load from any path unless marked missing or refused by the loader.
    void markMissing(const std::string& path, bool missing = true);
    // Decides which non-empty paths load (for example: the file exists). Replaces the default,
    // which accepts every path; markMissing still applies on top.
    void setPictureLoader(std::function<bool(const std::string&)> loads);

    void markPortrait(int slot) override { markedPortrait_ = slot; }
    // The marked portrait's slot; -1: none.
    int markedPortrait() const { return markedPortrait_; }

    void setMenuItemEnabled(std::string_view name, bool enabled) override;
    // Whether the menu item `name` is enabled (as the layout table has it at start until set).
    bool menuItemEnabled(std::string_view name) const;
    // True in the file-open state (Open disabled, Save and Close enabled).
    bool fileMenus() const { return menuItemEnabled("mnuSave") && !menuItemEnabled("mnuOpen"); }

    void setRecentSaves(const std::vector<std::string>& captions) override { recentSaves_ = captions; }
    const std::vector<std::string>& recentSaves() const { return recentSaves_; }
    void setMemberButtons(bool enabled) override { memberButtons_ = enabled; }
    bool memberButtons() const { return memberButtons_; }

    void setStatus(std::string_view text) override { status_ = text; }
    const std::string& status() const { return status_; }

    std::string decimalSeparator() const override { return decimalSeparator_; }
    void setDecimalSeparator(std::string separator) { decimalSeparator_ = std::move(separator); }

private:
    static constexpr int kTextItems = static_cast<int>(TextItem::lblGameData) + 1;
    static constexpr int kToolTipItems = static_cast<int>(ToolTipItem::txtReputation) + 1;
    static constexpr int kPictureItems = static_cast<int>(PictureItem::imgCurPC) + 1;

    std::array<std::array<std::string, kSlots>, kBoxRowCount> boxes_{};
    std::array<std::array<bool, kSlots>, kBoxRowCount> visible_{};
    std::array<std::array<bool, kSlots>, kBoxRowCount> readOnly_{};
    std::array<std::array<bool, kSlots>, kBoxRowCount> enabled_{};
    std::array<std::string, kBoxRowCount> captions_{};
    std::string dialogNote_;
    std::map<std::string, std::string, std::less<>> dialogTexts_;
    std::map<std::string, bool, std::less<>> controlsShown_;
    std::vector<std::string> recentSaves_;
    std::array<std::string, kTextItems> texts_{};
    std::array<std::string, kToolTipItems> toolTips_{};
    std::array<std::string, kPictureItems> pictures_{};
    std::array<int, kPictureItems> pictureRequests_{};
    std::set<std::string> missing_;
    std::function<bool(const std::string&)> loads_;
    int markedPortrait_ = -1;
    std::map<std::string, bool, std::less<>> menuItems_;
    bool memberButtons_ = true;
    std::string status_;
    std::string decimalSeparator_ = ".";
};

}  // namespace gildmere
