// File > Open: choose a save, recognise the game by the file's name, load the roster and show it.

#include <algorithm>
#include <filesystem>

#include "platform/FullPath.h"
#include "platform/PathText.h"
#include "platform/TextCodec.h"
#include "roster/Convert.h"
#include "roster/Loader.h"
#include "roster/Saver.h"
#include "startup/Commands.h"
#include "startup/GameFolder.h"
#include "startup/RecentSaves.h"
#include "startup/Recovery.h"
#include "view/View.h"
#include "view/WindowLayouts.h"

namespace gildmere {

namespace {

constexpr std::string_view kCaption = kMainWindow.caption;

void clearDisplay(Screen& s) {
    s.markPortrait(-1);
    for (int slot = 0; slot < kSlots; ++slot) s.setPicture(portraitPicture(slot), {});
    s.setPicture(PictureItem::Baldurpic, {});
    s.setPicture(PictureItem::Currpic, {});
    s.setText(TextItem::lblName, "");
    s.setText(TextItem::Caption, kCaption);
    s.setText(TextItem::txtCash, "");
    s.setText(TextItem::txtReputation, "");
    s.setText(TextItem::lblGameData, "");
    s.setStatus({});
}

// Values that were not read from this file show empty, never another file's.
void showHeader(const Roster& r, Screen& s) {
    s.setText(TextItem::lblgamedays, r.read.gameTime ? numberToText(r.gameDays) : "");
    s.setText(TextItem::lblgamehours, r.read.gameTime ? numberToText(r.gameHours) : "");
    s.setToolTip(ToolTipItem::txtCash, goldRangeText());
    s.setText(TextItem::txtCash, r.read.partyCP ? goldText(r.partyCP) : "");
    s.setToolTip(ToolTipItem::txtReputation, reputationRangeText());
    s.setText(TextItem::txtReputation, r.read.reputation ? reputationText(r.reputation) : "");
    s.setText(TextItem::lblNumPc, r.read.partyCount ? "You have " + numberToText(r.partyCount) + " NPCs" : "");
    s.setText(TextItem::lblSavename, r.saveFolder);
    s.setText(TextItem::Caption, std::string(kCaption) + " - " + r.saveFolder);
}

// The signature as text: printable ASCII kept, every other byte shown as "?".
std::string printableSignature(const Signature& signature) {
    std::string text;
    for (std::uint8_t b : signature) text += b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '?';
    return text;
}

std::string unknownEditionMessage(const Roster& r, std::string_view fileName) {
    const std::string found =
        r.read.signature ? "its signature is \"" + printableSignature(*r.read.signature) + "\"" : "it has no signature";
    return std::string(fileName) + " is not a save of an edition Gildmere knows (" + found +
           "). It is shown, but nothing will be written to it.";
}

std::string notASaveMessage(const std::string& path) { return "This is not a saved game of these games: " + path; }

// Members of the party that Save leaves alone: they are shown, but their boxes are read-only, and
// the user should know before trying to edit them.
std::string notWrittenMessage(const Roster& r, const GameNames& names) {
    const int members = r.read.partyCount ? std::min<int>(r.partyCount, kSlots) : 0;
    std::string missing;
    std::string overlapping;
    for (int slot = 0; slot < members; ++slot) {
        const NotWritable why = whyNotWritable(r, slot);
        if (why != NotWritable::NoRecord && why != NotWritable::Overlaps) continue;
        std::string name = memberName(r, slot, &names);
        name.erase(name.find_last_not_of(' ') + 1);
        std::string& list = why == NotWritable::NoRecord ? missing : overlapping;
        if (!list.empty()) list += ", ";
        list += "slot " + numberToText(slot);
        if (!name.empty()) list += " (" + name + ")";
    }
    std::string message;
    if (!missing.empty())
        message =
            "These members are shown but will not be saved, because their character records were not "
            "found in this file: " +
            missing + ".";
    if (!overlapping.empty()) {
        if (!message.empty()) message += "\n\n";
        message +=
            "These members are shown but will not be saved, because their character records lie over "
            "the file's header, its party records or another member's values: " +
            overlapping + ".";
    }
    return message;
}

}  // namespace

void findGameNames(Program& p, const std::optional<std::string>& folder) {
    const Roster& r = p.roster;
    std::optional<std::string> chosen = folder;
    if (!chosen && p.settings) chosen = rememberedGameFolder(*p.settings, r.saveFile);
    GameDataFound found = gameDataForSave(r.saveFile, chosen);
    // A chosen folder that is no longer an installation gives way to the one found for the save.
    if (chosen && !found.data) {
        const std::string refused = found.message;
        found = gameDataForSave(r.saveFile, std::nullopt);
        if (found.message.empty()) found.message = refused;
    }
    p.names = GameNames(found.data, r);
    std::string line = p.names.sourceText();
    if (!found.message.empty()) line += "; " + found.message;
    p.screen.setText(TextItem::lblGameData, line);
}

namespace {
// "C:\Games\BG" and "save" make "C:\Games\BG\save"; a folder that ends with a separator keeps it.
std::string joinWindowsPath(const std::string& folder, std::string_view name) {
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder + std::string(name);
    return folder + "\\" + std::string(name);
}
}  // namespace

std::string openStartFolder(const Roster& r) {
    if (r.BGPath != kNoGameFolder) return joinWindowsPath(r.BGPath, "save");
    if (!r.IWDPath.empty() && r.IWDPath != kNoGameFolder) return joinWindowsPath(r.IWDPath, "mpsave");
    return std::string(kNoGameFolder);
}

namespace {

// What Open does once a file has been chosen.
void openChosen(Program& p, FileChoice choice) {
    Roster& r = p.roster;
    Screen& s = p.screen;
    p.names = GameNames();
    // One path for the save from here on, whatever spelling the dialog, a link or the user gave:
    // its lock, journal and backups are found from it.
    choice.path = fullPath(choice.path);
    r.saveFile = choice.path;
    // A cancel, or a file of any other name, ends the command quietly in the cleared state.
    const auto game = gameFromFileName(choice.title);
    if (!game) return;

    // A save of this file cut short earlier is finished (or set aside) before it is read.
    if (const RecoveryOutcome found = recoverBeforeUse(p.backups, choice.path, p.files); !found.message.empty())
        p.messages.show(found.message);

    const LoadResult loaded = loadSave(r, p.files, choice.path, *game, LoadFiles::SavesOnly);
    if (loaded.notASave) {
        p.messages.show(notASaveMessage(choice.path));
        return;
    }
    if (!loaded.ok) {
        p.messages.show("Cannot open " + choice.path + ":\n" + loaded.error + ".");
        return;
    }

    // Its bytes are hashed for the first Save's backup while the player edits.
    p.backups.prepare(r.saveFile);

    // The names come from the save's game, read now that there is a save to name.
    findGameNames(p);

    // Texts left in the boxes belong to the previous file (Save and a dialog's OK keep them); the
    // next store-back would write them over this file's values.
    clearEditBoxes(s);
    showHeader(r, s);
    showWritable(r, s, &p.names);
    for (int slot = 0; slot < kSlots; ++slot) s.setToolTip(portraitToolTip(slot), portraitName(r, slot, &p.names));
    s.setFileMenus(true);

    // The bitmaps lie beside the save; one that is missing leaves its picture empty.
    for (int slot = 0; slot < kSlots; ++slot) s.setPicture(portraitPicture(slot), portraitPath(r.saveFile, slot));
    s.setPicture(PictureItem::Baldurpic, screenshotPath(r.saveFile, r.game));

    // The dialogs edit the member shown: the first one, or none (and no dialog) in an empty party.
    const bool members = r.read.partyCount && r.partyCount > 0;
    s.setMemberButtons(members);
    if (members) ShowPC(r, s, 0, &p.names);

    // Only a whole save is offered again: a damaged one is opened once, with its warning.
    if (p.settings && loaded.damage.empty()) {
        rememberOpenedSave(*p.settings, choice.path);
        showRecentSaves(p);
    }

    // One message: an unknown edition says it for every member at once.
    std::string warning =
        r.read.edition == Edition::Unknown ? unknownEditionMessage(r, choice.title) : notWrittenMessage(r, p.names);
    // A damaged file is said first, in the same message.
    if (!loaded.damage.empty()) warning = damagedSaveMessage(loaded.damage) + (warning.empty() ? "" : "\n\n" + warning);
    if (!warning.empty()) p.messages.show(warning);
}

}  // namespace

void OpenSaveGame(Program& p) {
    clearDisplay(p.screen);
    if (p.settings) p.chooser.setLastFolder(p.settings->text(kLastFolderKey));
    openChosen(p, p.chooser.chooseSaveFile(openStartFolder(p.roster)));
}

bool OpenSaveGameFile(Program& p, const std::string& path) {
    if (p.roster.fileOpen) {
        p.messages.show("A save is open already. Close it (File > Close) before opening " + path + ".");
        return false;
    }
    FileChoice choice;
    choice.accepted = true;
    // The dialog gives full paths; a path from elsewhere is completed the same way.
    choice.path = fullPath(path);
    choice.title = utf8FromPath(pathFromUtf8(choice.path).filename());
    if (!gameFromFileName(choice.title)) {
        p.messages.show("Cannot open " + choice.path +
                        ":\nOnly save games named BALDUR.GAM or ICEWIND.GAM can be opened.");
        return false;
    }
    clearDisplay(p.screen);
    openChosen(p, choice);
    return p.roster.fileOpen;
}

}  // namespace gildmere
