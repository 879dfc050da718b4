// File > Open: choose a save, recognise the game by the file's name, load the roster and show it.

#include <algorithm>

#include "Commands.h"
#include "Convert.h"
#include "Loader.h"
#include "PathText.h"
#include "Saver.h"
#include "TextCodec.h"
#include "View.h"

namespace gildmere {

namespace {

constexpr std::string_view kCaption = "Gildmere";

void clearDisplay(Screen& s) {
    for (int slot = 0; slot < kSlots; ++slot) s.setPicture(portraitPicture(slot), {});
    s.setPicture(PictureItem::Baldurpic, {});
    s.setPicture(PictureItem::Currpic, {});
    s.setText(TextItem::lblName, "");
    s.setText(TextItem::Caption, kCaption);
    s.setText(TextItem::txtCash, "");
}

void showHeader(const Roster& r, Screen& s) {
    s.setText(TextItem::lblgamedays, numberToText(r.gameDays));
    s.setText(TextItem::lblgamehours, numberToText(r.gameHours));
    s.setToolTip(ToolTipItem::txtCash, "0 to 200 MILLION");
    s.setText(TextItem::txtCash, numberToText(r.partyCP));
    s.setText(TextItem::lblNumPc, "You have " + numberToText(r.partyCount) + " NPCs");
    s.setText(TextItem::lblSavename, r.saveFolder);
    s.setText(TextItem::Caption, std::string(kCaption) + " - " + r.saveFolder);
}

// Members of the party whose record offset does not lead to a character record: they are shown,
// but Save leaves them alone, and the user should know before editing them.
std::string notWrittenMessage(const Roster& r) {
    const int members = r.read.partyCount ? std::min<int>(r.partyCount, kSlots) : 0;
    std::string list;
    for (int slot = 0; slot < members; ++slot) {
        if (memberWritable(r, slot)) continue;
        std::string name = displayName(r.pcName[slot]);
        name.erase(name.find_last_not_of(' ') + 1);
        if (!list.empty()) list += ", ";
        list += "slot " + numberToText(slot);
        if (!name.empty()) list += " (" + name + ")";
    }
    if (list.empty()) return {};
    return "These members are shown but will not be saved, because their character records were not "
           "found in this file: " +
           list + ".";
}

void openChosenFile(Program& p, const std::string& path, const std::string& title);

}  // namespace

std::string openStartFolder(const Roster& r) { return r.BGPath != kNoGameFolder ? r.BGPath + "save" : r.BGPath; }

void OpenSaveGame(Program& p) {
    Roster& r = p.roster;
    Screen& s = p.screen;
    clearDisplay(s);

    const FileChoice choice = p.chooser.chooseSaveFile(openStartFolder(r));
    openChosenFile(p, choice.path, choice.title);
}

void openSaveFile(Program& p, const std::string& path) {
    clearDisplay(p.screen);
    openChosenFile(p, path, utf8FromPath(pathFromUtf8(path).filename()));
}

namespace {

void openChosenFile(Program& p, const std::string& path, const std::string& title) {
    Roster& r = p.roster;
    Screen& s = p.screen;
    r.saveFile = path;
    // A cancel, or a file of any other name, ends the command quietly in the cleared state.
    const auto game = gameFromFileName(title);
    if (!game) return;

    const LoadResult loaded = loadSave(r, p.files, path, *game);
    if (!loaded.ok) {
        p.messages.show("Cannot open " + path + ":\n" + loaded.error + ".");
        return;
    }

    // Texts left in the boxes belong to the previous file (Save and a dialog's OK keep them); the
    // next store-back would write them over this file's values.
    clearEditBoxes(s);
    showHeader(r, s);
    for (int slot = 0; slot < kSlots; ++slot) s.setToolTip(portraitToolTip(slot), displayName(r.pcName[slot]));
    s.setFileMenus(true);

    // The bitmaps lie beside the save; one that is missing leaves its picture empty.
    for (int slot = 0; slot < kSlots; ++slot) s.setPicture(portraitPicture(slot), portraitPath(r.saveFile, slot));
    s.setPicture(PictureItem::Baldurpic, screenshotPath(r.saveFile, r.game));

    if (const std::string warning = notWrittenMessage(r); !warning.empty()) p.messages.show(warning);
}

}  // namespace

}  // namespace gildmere
