#pragma once
// The Screen the commands work on, made of the main window's controls and the three edit dialogs.

#include "forms/EditDialogs.h"
#include "view/Screen.h"

class QLabel;
class QWidget;

namespace gildmere {

class WindowControls;

class MainScreen final : public Screen {
public:
    // `status`: the label on the window's status bar that setStatus fills.
    MainScreen(QWidget& window, const WindowControls& controls, EditDialogs& dialogs, QLabel& status)
        : window_(window), controls_(controls), dialogs_(dialogs), status_(status) {}

    std::string boxText(int row, int slot) const override;
    void setBoxText(int row, int slot, std::string_view text) override;
    void setBoxVisible(int row, int slot, bool visible) override;
    void setBoxReadOnly(int row, int slot, bool readOnly) override;
    void setBoxEnabled(int row, int slot, bool enabled) override;
    void setBoxCaption(int row, std::string_view caption) override;
    void setDialogNote(std::string_view note) override;
    void setDialogText(std::string_view label, std::string_view text) override;
    void setDialogControlShown(std::string_view name, bool shown) override;

    std::string text(TextItem item) const override;
    void setText(TextItem item, std::string_view text) override;
    void setToolTip(ToolTipItem item, std::string_view text) override;
    bool setPicture(PictureItem item, const std::string& path) override;
    void markPortrait(int slot) override;
    void setMenuItemEnabled(std::string_view name, bool enabled) override;
    void setRecentSaves(const std::vector<std::string>& captions) override;
    void setMemberButtons(bool enabled) override;
    void setStatus(std::string_view text) override;
    std::string decimalSeparator() const override;

private:
    QWidget& window_;
    const WindowControls& controls_;
    EditDialogs& dialogs_;
    QLabel& status_;
};

// A tooltip that shows `text` as it is: markup characters are escaped, whitespace is kept.
QString plainToolTip(const QString& text);

}  // namespace gildmere
