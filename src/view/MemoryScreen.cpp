#include "view/MemoryScreen.h"

#include <utility>

#include "view/WindowLayouts.h"

namespace gildmere {

MemoryScreen::MemoryScreen() {
    texts_.at(static_cast<int>(TextItem::Caption)) = kMainWindow.caption;
    texts_.at(static_cast<int>(TextItem::lblName)) = findControl(kMainWindow, "lblName")->caption;
    texts_.at(static_cast<int>(TextItem::lblNumPc)) = findControl(kMainWindow, "lblNumPc")->caption;
    for (auto& row : visible_) row[0] = true;
    for (int row = 0; row < kBoxRowCount; ++row) enabled_.at(row).fill(rowEditable(row));
}

std::string MemoryScreen::boxText(int row, int slot) const { return boxes_.at(row).at(slot); }

void MemoryScreen::setBoxText(int row, int slot, std::string_view text) { boxes_.at(row).at(slot) = text; }

void MemoryScreen::setBoxVisible(int row, int slot, bool visible) { visible_.at(row).at(slot) = visible; }

bool MemoryScreen::boxVisible(int row, int slot) const { return visible_.at(row).at(slot); }

void MemoryScreen::setBoxReadOnly(int row, int slot, bool readOnly) { readOnly_.at(row).at(slot) = readOnly; }

bool MemoryScreen::boxReadOnly(int row, int slot) const { return readOnly_.at(row).at(slot); }

std::string MemoryScreen::text(TextItem item) const { return texts_.at(static_cast<int>(item)); }

void MemoryScreen::setText(TextItem item, std::string_view text) { texts_.at(static_cast<int>(item)) = text; }

void MemoryScreen::setToolTip(ToolTipItem item, std::string_view text) { toolTips_.at(static_cast<int>(item)) = text; }

std::string MemoryScreen::toolTip(ToolTipItem item) const { return toolTips_.at(static_cast<int>(item)); }

bool MemoryScreen::setPicture(PictureItem item, const std::string& path) {
    const int i = static_cast<int>(item);
    ++pictureRequests_.at(i);
    if (path.empty()) {
        pictures_.at(i).clear();
        return true;
    }
    if (missing_.contains(path) || (loads_ && !loads_(path))) return false;
    pictures_.at(i) = path;
    return true;
}

std::string MemoryScreen::picture(PictureItem item) const { return pictures_.at(static_cast<int>(item)); }

int MemoryScreen::pictureRequests(PictureItem item) const { return pictureRequests_.at(static_cast<int>(item)); }

void MemoryScreen::markMissing(const std::string& path, bool missing) {
    if (missing)
        missing_.insert(path);
    else
        missing_.erase(path);
}

void MemoryScreen::setPictureLoader(std::function<bool(const std::string&)> loads) { loads_ = std::move(loads); }

void MemoryScreen::setMenuItemEnabled(std::string_view name, bool enabled) { menuItems_[std::string(name)] = enabled; }

bool MemoryScreen::menuItemEnabled(std::string_view name) const {
    if (const auto set = menuItems_.find(name); set != menuItems_.end()) return set->second;
    for (const MenuItemLayout& item : kMainWindow.menu)
        if (item.name == name) return item.enabledWith(false);
    return false;
}

}  // namespace gildmere
