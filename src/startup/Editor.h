#pragma once
// The program as both main windows drive it: the open save, its commands and their questions, the
// state of the menus and buttons, and the end of the session. The windows turn their events into
// these calls and show what the Screen is told; nothing here knows a toolkit.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SavePrompt.h"
#include "startup/Commands.h"
#include "startup/RestoreCommand.h"
#include "view/ChargesForm.h"
#include "view/MemberLists.h"
#include "view/NewProficiency.h"
#include "view/ResourcePicker.h"
#include "view/WindowLayouts.h"

namespace gildmere {

class Editor {
public:
    // Which backup File > Restore Backup... restores, picked from the list the front-end shows;
    // nullopt: none (Cancel).
    using BackupPicker = std::function<std::optional<std::string>(const std::vector<BackupRow>&)>;

    Editor(Program program, SavePrompt& prompt);
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    Program& program() { return program_; }
    Roster& roster() { return program_.roster; }
    SavePrompt& savePrompt() { return prompt_; }

    void setBackupPicker(BackupPicker pick) { pick_ = std::move(pick); }
    // What ending the program does once Exit may go on (the front-end closes its window).
    void setEnd(std::function<void()> end) { end_ = std::move(end); }
    // What Help > About does (a front-end's window).
    void setAbout(std::function<void()> about) { about_ = std::move(about); }
    // A button of a list window pressed with the list's selected row (-1: none): the window's
    // content afterwards.
    using ListPress = std::function<ListContent(std::string_view button, int row)>;
    // How a front-end shows a member list's window (modal); its buttons call `press`.
    using ListShower = std::function<void(const ListContent&, const ListPress& press)>;
    void setListShower(ListShower show) { showList_ = std::move(show); }
    // How a front-end shows the Add... picker (modal): the search text and row given, or none
    // (Cancel).
    using ItemPicker = std::function<std::optional<PickerAnswer>(ResourcePicker&)>;
    void setItemPicker(ItemPicker pick) { pickItem_ = std::move(pick); }
    // How a front-end shows the Charges... form (modal), starting with `start`: the texts given
    // (each checked with chargesProblem as they are typed), or none (Cancel).
    using ChargesAsker = std::function<std::optional<ChargeTexts>(const ChargeTexts& start)>;
    void setChargesAsker(ChargesAsker ask) { askCharges_ = std::move(ask); }
    // How a front-end shows the Proficiencies window's Add... form (modal) over `offer`: the row
    // and stars given (checked with proficiencyProblem as they are typed), or none (Cancel).
    using ProficiencyAsker = std::function<std::optional<ProficiencyAnswer>(const ProficiencyOffer& offer)>;
    void setProficiencyAsker(ProficiencyAsker ask) { askProficiency_ = std::move(ask); }

    // The window as it starts: the menus in the no-save state and the remembered recent saves.
    void start();

    // A menu command or its shortcut; nothing while its item is greyed.
    void run(MenuCommand command);
    // The File menu's recent save `index` (0: the most recent).
    void openRecent(std::size_t index);
    // A save dropped on the window or named on the command line. True when it is open.
    bool openFile(const std::string& path);
    // A portrait clicked.
    void pickMember(int slot);
    // The Inventory... or Spells... button: the current member's list, its rows made now (the
    // models keep them while the window shows); without a save, the window empty.
    void showList(MemberList list);
    // The Inventory window's Add... (an item from the picker into the first empty backpack slot,
    // with its charges from the game's data), Remove (the selected row's item taken) and Identify
    // (its identified flag turned over): queued for Save through queueEdit, or refused with a
    // message. Charges... sets the selected item's three charges from the form. The Spells window's Learn... (a spell
    // from the picker, its type and level from the game's SPL or typed with it), Forget, Memorise (one more copy at the
    // end of its row, past its slots with a note) and Unmemorise (its last copy) of the selected known spell likewise.
    // The list window's content afterwards, its rows as they will be after Save.
    ListContent listPressed(MemberList list, std::string_view button, int row);
    const InventoryModel& inventory() const { return inventory_; }
    const SpellsModel& spells() const { return spells_; }
    // The Proficiencies window's Add... (AddProficiency.cpp): a weapon class the current member
    // lacks, from the form over proficiencyOffer, with its stars; queued for Save through queueEdit
    // and shown as a row of the window, or refused with a message.
    void addProficiency();
    // The gold box's text changed.
    void goldEdited();
    // The reputation box's text changed.
    void reputationEdited();

    // Whether the work on the open save may end (Exit, the close box, Close, Restore): with an edit
    // pending, the Save / Discard / Cancel question; false when the user kept it open.
    bool mayClose();

    // Whether the menu item `name` of the layout table is enabled now.
    bool menuItemEnabled(std::string_view name) const;
    // Whether the three buttons that open the edit dialogs are enabled now.
    bool memberButtonsEnabled() const;

    // The system's session is ending (log-off, shutdown). With an edit pending and `mayAsk`, asks
    // as Exit does (false: the user cancelled, the session should not end). Where the system
    // allows no question, the edits are kept in the unsaved-edits file instead (UnsavedEdits.h);
    // the system waits for nothing then, so a file that cannot be written changes nothing.
    bool sessionEnding(bool mayAsk);
    // At start, once the window shows: edits kept when a session ended are offered back, one save's
    // after another until a save is open; the others are offered again at the next start.
    void offerUnsavedEdits();

private:
    ListContent listContent(MemberList list);
    // The Spells window's Learn..., Forget, Memorise and Unmemorise.
    void spellPressed(std::string_view button, int row);
    void restoreBackup();
    // File > Game Folder...: the folder the open save's names come from, remembered for its game home.
    void chooseGameFolder();
    // The unsaved-edits file this run wrote is out of date once the edits were saved or dropped.
    void forgetKeptEdits();
    // Offers the edits kept in the file at `path`.
    void offerKeptEdits(const std::string& path);

    Program program_;
    SavePrompt& prompt_;
    BackupPicker pick_;
    std::function<void()> end_;
    std::function<void()> about_;
    ListShower showList_;
    ItemPicker pickItem_;
    ChargesAsker askCharges_;
    ProficiencyAsker askProficiency_;
    InventoryModel inventory_;
    SpellsModel spells_;
    std::string keptEdits_;  // the unsaved-edits file this run wrote, if any
};

// The question offerUnsavedEdits asks about the save at `savePath`.
std::string unsavedEditsQuestion(const std::string& savePath);

}  // namespace gildmere
