#pragma once
// Test doubles for driving the real edit dialogs: a Screen whose edit boxes are the dialogs' boxes
// (everything else is recorded in memory), and a Messages that records what it was asked to show.

#include <string>
#include <string_view>
#include <vector>

#include "forms/EditDialogs.h"
#include "platform/Messages.h"
#include "view/MemoryScreen.h"

namespace gildmere::test {

class DialogTestScreen : public MemoryScreen {
public:
    explicit DialogTestScreen(EditDialogs& dialogs) : dialogs_(dialogs) {}

    std::string boxText(int row, int slot) const override { return dialogs_.boxText(row, slot); }
    void setBoxText(int row, int slot, std::string_view text) override { dialogs_.setBoxText(row, slot, text); }
    void setBoxVisible(int row, int slot, bool visible) override { dialogs_.setBoxVisible(row, slot, visible); }
    void setBoxReadOnly(int row, int slot, bool readOnly) override { dialogs_.setBoxReadOnly(row, slot, readOnly); }
    void setBoxEnabled(int row, int slot, bool enabled) override { dialogs_.setBoxEnabled(row, slot, enabled); }
    void setBoxCaption(int row, std::string_view caption) override { dialogs_.setBoxCaption(row, caption); }
    void setDialogNote(std::string_view note) override { dialogs_.setNote(note); }
    void setDialogText(std::string_view label, std::string_view text) override { dialogs_.setDialogText(label, text); }
    void setDialogControlShown(std::string_view name, bool shown) override { dialogs_.setControlShown(name, shown); }

private:
    EditDialogs& dialogs_;
};

class RecordingMessages : public Messages {
public:
    void show(std::string_view text) override { shown.emplace_back(text); }
    std::vector<std::string> shown;
};

}  // namespace gildmere::test
