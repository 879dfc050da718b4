#include "startup/Editor.h"

#include <filesystem>
#include <system_error>

#include "platform/PathText.h"
#include "startup/GameFolder.h"
#include "startup/PendingEdits.h"
#include "startup/RecentSaves.h"
#include "startup/UnsavedEdits.h"
#include "view/NewProficiency.h"
#include "view/View.h"

namespace gildmere {

namespace {
// The reputation box's line among the kept boxes.
constexpr std::string_view kReputationKey = "reputation";
// The slot table of the layouts that take structural edits; another table's rows are named
// "slot12", which slotIndex reads whatever the size.
constexpr int kSlotWords = 40;
}  // namespace

Editor::Editor(Program program, SavePrompt& prompt) : program_(std::move(program)), prompt_(prompt) {}

void Editor::start() {
    program_.screen.setFileMenus(program_.roster.fileOpen);
    showRecentSaves(program_);
}

void Editor::run(MenuCommand command) {
    for (const MenuItemLayout& item : kMainWindow.menu)
        if (item.command == command && !item.enabledWith(program_.roster.fileOpen)) return;
    switch (command) {
        case MenuCommand::Open:
            OpenSaveGame(program_);
            break;
        case MenuCommand::Close:
            if (!mayClose()) break;
            CloseGame(program_);
            forgetKeptEdits();
            break;
        case MenuCommand::Save:
            if (SaveGame(program_)) forgetKeptEdits();
            break;
        case MenuCommand::Restore:
            restoreBackup();
            break;
        case MenuCommand::Exit:
            if (!mayClose()) break;
            forgetKeptEdits();
            if (end_) end_();
            break;
        case MenuCommand::About:
            if (about_) about_();
            break;
        case MenuCommand::GameFolder:
            chooseGameFolder();
            break;
        case MenuCommand::OpenRecent:  // each item carries its place in the list: openRecent
        case MenuCommand::None:
            break;
    }
}

void Editor::openRecent(std::size_t index) {
    if (program_.roster.fileOpen) return;  // the items are greyed while a save is open
    OpenRecentSave(program_, index);
}

bool Editor::openFile(const std::string& path) { return OpenSaveGameFile(program_, path); }

void Editor::pickMember(int slot) { SelectMember(program_, slot); }

void Editor::showList(MemberList list) {
    if (!memberButtonsEnabled()) return;
    const ListContent content = listContent(list);
    const ListPress press = [this, list](std::string_view button, int row) { return listPressed(list, button, row); };
    if (showList_) showList_(content, press);
}

ListContent Editor::listContent(MemberList list) {
    const Roster& r = program_.roster;
    const GameNames& names = program_.names;
    ListContent content;
    // Without a save the window opens empty, as the edit dialogs do, and says why.
    if (!r.fileOpen || r.curPC < 0 || r.curPC >= kSlots) {
        content.list = list;
        content.title = std::string(listWindow(list).caption);
        content.note = "No save is open.";
        for (const ControlLayout& c : listWindow(list).controls)
            if (c.kind == ControlKind::List)
                content.lists.emplace_back(c.name, std::vector<std::vector<std::string>>{});
        return content;
    }
    if (list == MemberList::Inventory) {
        inventory_.load(pendingTables(program_, r.curPC), names);
        return inventoryContent(inventory_, r, r.curPC, names);
    }
    spells_.load(pendingTables(program_, r.curPC), names);
    ListContent spells = spellsContent(spells_, r, r.curPC, names);
    // A row memorised past its slots, said where the rows show.
    for (const std::string& note : program_.pending.notes)
        spells.note = spells.note.empty() ? note : spells.note + "; " + note;
    return spells;
}

void Editor::spellPressed(std::string_view button, int row) {
    const Roster& r = program_.roster;
    StructuralEdit edit;
    edit.member = r.curPC;
    if (button == "cmdLearn") {
        ResourcePicker picker(program_.names, PickerKind::Spell);
        const std::optional<PickerAnswer> answer = pickItem_ ? pickItem_(picker) : std::nullopt;
        if (!answer) return;
        std::string why;
        const std::optional<Picked> picked = picker.chosen(*answer, why);
        if (!picked) return program_.messages.show(why);
        edit.kind = StructuralEdit::Kind::LearnSpell;
        edit.resref = picked->resref;
        // The type and level typed with it, else the game's SPL.
        std::optional<gamedata::GameData::SpellKind> kind;
        if (picked->type) kind = gamedata::GameData::SpellKind{*picked->type, *picked->level};
        if (!kind && program_.names.data()) kind = program_.names.data()->spellKind(picked->resref);
        if (!kind)
            return program_.messages.show(picked->resref +
                                          ": the game's data does not say its type and level; type it as " +
                                          picked->resref + ":TYPE:LEVEL (e.g. " + picked->resref + ":wizard:1).");
        edit.spellType = kind->type;
        edit.spellLevel = kind->level;
        queueEdit(program_, edit);
        return;
    }
    const std::vector<KnownSpellRow>& rows = spells_.known();
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size())
        return program_.messages.show("Choose a known spell in the list first.");
    edit.resref = rows[static_cast<std::size_t>(row)].resref;
    edit.spellType = rows[static_cast<std::size_t>(row)].type;
    edit.spellLevel = rows[static_cast<std::size_t>(row)].level;
    edit.kind = button == "cmdForget"     ? StructuralEdit::Kind::ForgetSpell
                : button == "cmdMemorise" ? StructuralEdit::Kind::MemoriseSpell
                                          : StructuralEdit::Kind::UnmemoriseSpell;
    queueEdit(program_, edit);
}

ListContent Editor::listPressed(MemberList list, std::string_view button, int row) {
    const Roster& r = program_.roster;
    if (!r.fileOpen || r.curPC < 0 || r.curPC >= kSlots) {
        program_.messages.show("No save is open.");
        return listContent(list);
    }
    if (list == MemberList::Spells) {
        if (button == "cmdLearn" || button == "cmdForget" || button == "cmdMemorise" || button == "cmdUnmemorise")
            spellPressed(button, row);
        return listContent(list);
    }
    if (list == MemberList::Inventory && button == "cmdAdd") {
        ResourcePicker picker(program_.names);
        const std::optional<PickerAnswer> answer = pickItem_ ? pickItem_(picker) : std::nullopt;
        if (!answer) return listContent(list);
        std::string why;
        const std::optional<Picked> picked = picker.chosen(*answer, why);
        if (!picked) {
            program_.messages.show(why);
            return listContent(list);
        }
        const std::string* resref = &picked->resref;
        StructuralEdit edit;
        edit.kind = StructuralEdit::Kind::AddItem;
        edit.member = r.curPC;
        edit.resref = *resref;
        if (gamedata::GameData* data = program_.names.data())
            if (const auto charges = data->itemCharges(*resref))
                for (std::size_t c = 0; c < 3; ++c) edit.charges[c] = (*charges)[c];
        queueEdit(program_, edit);
    }
    if (list == MemberList::Inventory && (button == "cmdRemove" || button == "cmdIdentify" || button == "cmdCharges")) {
        const std::vector<ItemRow>& rows = inventory_.rows();
        if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
            program_.messages.show("Choose an item in the list first.");
            return listContent(list);
        }
        const ItemRow& item = rows[static_cast<std::size_t>(row)];
        StructuralEdit edit;
        edit.member = r.curPC;
        edit.slot = slotIndex(item.slot, kSlotWords);
        edit.kind = button == "cmdRemove" ? StructuralEdit::Kind::RemoveItem : StructuralEdit::Kind::SetIdentified;
        edit.identified = !item.identified;
        if (button == "cmdCharges") {
            const std::optional<ChargeTexts> texts =
                askCharges_ ? askCharges_(chargeTexts(item.charges)) : std::nullopt;
            if (!texts) return listContent(list);
            const auto values = chargeValues(*texts);
            if (!values) {
                program_.messages.show(chargesProblem(*texts));
                return listContent(list);
            }
            edit.kind = StructuralEdit::Kind::SetCharges;
            for (std::size_t c = 0; c < 3; ++c) edit.charges[c] = (*values)[c];
        }
        queueEdit(program_, edit);
    }
    return listContent(list);
}

void Editor::chooseGameFolder() {
    Program& p = program_;
    const std::string start = p.names.data() ? utf8FromPath(p.names.data()->place().folder) : std::string();
    const std::string folder = p.chooser.chooseFolder(start);
    if (folder.empty()) return;
    if (const auto problem = gameFolderProblem(folder, p.roster.saveFile)) {
        p.messages.show(folder + " is not a game folder Gildmere can read names from: " + *problem + ".");
        return;
    }
    if (p.settings) rememberGameFolder(*p.settings, p.roster.saveFile, folder);
    // The names are read again and shown for the member on display; typed edits stay in their boxes.
    findGameNames(p, folder);
    showNames(p.roster, p.screen, p.names);
}

void Editor::goldEdited() { boxEdited(program_.roster, program_.screen); }

void Editor::reputationEdited() { boxEdited(program_.roster, program_.screen); }

bool Editor::mayClose() { return mayDropEdits(program_, prompt_); }

bool Editor::menuItemEnabled(std::string_view name) const {
    for (const MenuItemLayout& item : kMainWindow.menu)
        if (item.name == name) return item.enabledWith(program_.roster.fileOpen);
    return false;
}

bool Editor::memberButtonsEnabled() const {
    const Roster& r = program_.roster;
    return !r.fileOpen || (r.read.partyCount && r.partyCount > 0);
}

void Editor::restoreBackup() {
    const Roster& r = program_.roster;
    const std::vector<BackupRow> rows = backupRows(program_.backups, r.saveFile, r.game, program_.files);
    if (rows.empty()) {
        program_.messages.show(noBackupsMessage(r.saveFile));
        return;
    }
    const std::optional<std::string> id = pick_ ? pick_(rows) : std::nullopt;
    if (!id || !mayClose()) return;
    RestoreSaveGame(program_, *id);
}

bool Editor::sessionEnding(bool mayAsk) {
    const Roster& r = program_.roster;
    const Screen& s = program_.screen;
    if (!anyEditPending(program_)) return true;
    if (mayAsk) {
        if (!mayClose()) return false;
        forgetKeptEdits();
        return true;
    }
    UnsavedEdits edits;
    edits.savePath = r.saveFile;
    edits.size = r.read.stamp.size;
    edits.mtimeNs = r.read.stamp.mtimeNs;
    edits.gold = s.text(TextItem::txtCash);
    if (std::string text = s.text(TextItem::txtReputation); !text.empty())
        edits.boxes.push_back({std::string(kReputationKey), 0, std::move(text)});
    for (int row = 0; row < kBoxRowCount; ++row)
        for (int slot = 0; slot < kSlots; ++slot)
            if (std::string text = s.boxText(row, slot); !text.empty())
                if (std::string key = boxKey(r, row, slot); !key.empty())
                    edits.boxes.push_back({std::move(key), slot, std::move(text)});
    edits.grows = program_.pending.edits;
    std::string why;
    if (writeUnsavedEdits(program_.backups, edits, why)) keptEdits_ = unsavedEditsPath(program_.backups, r.saveFile);
    return true;
}

void Editor::forgetKeptEdits() {
    if (keptEdits_.empty()) return;
    std::error_code ec;
    std::filesystem::remove(pathFromUtf8(keptEdits_), ec);
    keptEdits_.clear();
}

std::string unsavedEditsQuestion(const std::string& savePath) {
    return "Gildmere was closed with unsaved edits to \"" + savePath + "\". Open that save and put the edits back?";
}

void Editor::offerUnsavedEdits() {
    // Once a save is open (its edits put back, or found changed), the rest wait for the next start.
    for (const std::string& path : keptUnsavedEdits(program_.backups)) {
        offerKeptEdits(path);
        if (program_.roster.fileOpen) return;
    }
}

void Editor::offerKeptEdits(const std::string& path) {
    Messages& messages = program_.messages;
    auto remove = [&path] {
        std::error_code ignored;
        std::filesystem::remove(pathFromUtf8(path), ignored);
    };
    std::string why;
    const std::optional<UnsavedEdits> edits = readUnsavedEdits(path, why);
    if (!edits) {
        messages.show("The unsaved edits kept in \"" + path + "\" cannot be read (" + why +
                      "). Gildmere left the file as it is.");
        return;
    }
    if (!messages.ask(unsavedEditsQuestion(edits->savePath), "Open the save and put the edits back",
                      "Drop the edits")) {
        remove();
        return;
    }
    if (program_.roster.fileOpen) {
        messages.show("A save is open already. The unsaved edits to \"" + edits->savePath +
                      "\" stay kept and are offered again at the next start.");
        return;
    }
    if (!openFile(edits->savePath)) {
        messages.show("The unsaved edits to \"" + edits->savePath +
                      "\" stay kept and are offered again at the next start.");
        return;
    }
    const FileStamp& now = program_.roster.read.stamp;
    if (now.size != edits->size || now.mtimeNs != edits->mtimeNs) {
        remove();
        messages.show("\"" + edits->savePath +
                      "\" has changed since Gildmere was closed, so the unsaved edits were not put back.");
        return;
    }
    Screen& s = program_.screen;
    // The structural edits first: an added proficiency's row must be there for its box's text. The
    // file is as it was read, so they apply as they did; one that does not says why.
    for (const StructuralEdit& edit : edits->grows)
        if (queueEdit(program_, edit) && edit.kind == StructuralEdit::Kind::AddProficiency)
            showPendingProficiency(program_.roster, s, edit, &program_.names);
    s.setText(TextItem::txtCash, edits->gold);
    for (const UnsavedEdits::Box& box : edits->boxes) {
        if (box.field == kReputationKey) s.setText(TextItem::txtReputation, box.text);
        if (box.slot < 0 || box.slot >= kSlots) continue;
        if (const int row = boxRowOfKey(program_.roster, box.field, box.slot); row >= 0)
            s.setBoxText(row, box.slot, box.text);
    }
    goldEdited();
    remove();
}

}  // namespace gildmere
