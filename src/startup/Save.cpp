#include "Save.h"

#include "Commands.h"
#include "Convert.h"
#include "View.h"

namespace gildmere {

namespace {
// The first box of each dialog and slot whose text would not convert.
std::vector<StoreFailure> uncheckedBoxes(const Screen& s) {
    std::vector<StoreFailure> failures;
    for (int slot = 0; slot < kSlots; ++slot)
        for (Dialog d : {Dialog::Base, Dialog::SavingThrows, Dialog::Thief})
            if (auto f = checkDialogBoxes(s, d, slot)) failures.push_back(std::move(*f));
    return failures;
}
}  // namespace

std::optional<std::string> goldFromBox(const Screen& s, std::int32_t& gold) {
    const std::string text = s.text(TextItem::txtCash);
    // The file holds the gold unsigned: a negative one would become about four billion in the game.
    const Converted value = textToNumber(text, kGoldMin, kGoldMax, s.decimalSeparator());
    if (!value.ok()) return conversionMessage("Gold:", text, kGoldMin, kGoldMax, value.error);
    gold = value.value;
    return std::nullopt;
}

SaveOutcome saveParty(Roster& r, Screen& s, FileSystem& files, bool dryRun) {
    SaveOutcome out;
    if (!r.fileOpen) {
        out.step = SaveStep::WriteRefused;
        out.message = saveFailureMessage(out.result, r.saveFile);
        return out;
    }
    // A save of an edition we do not know is shown, never written.
    if (r.read.edition == Edition::Unknown) {
        out.step = SaveStep::WriteRefused;
        out.result.status = SaveStatus::UnknownEdition;
        out.message = saveFailureMessage(out.result, r.saveFile);
        return out;
    }

    // A box text that does not convert (one the dialogs did not check) must not be lost silently:
    // the save stops with its message before ShowPC would refill the shown member's boxes, so the
    // text stays where the user can correct it.
    auto failures = uncheckedBoxes(s);
    if (failures.empty()) failures = ShowPC(r, s, r.curPC);
    if (!failures.empty()) {
        out.step = SaveStep::EditRefused;
        out.message = failureMessages(r, failures);
        return out;
    }

    // The gold is converted before the file is opened. A gold that was not read at Open is never
    // written, so its box cannot stop the save.
    if (r.read.partyCP) {
        if (auto refusal = goldFromBox(s, r.Savecp)) {
            out.step = SaveStep::GoldRefused;
            out.message = std::move(*refusal);
            return out;
        }
    }

    if (dryRun) {
        out.result.status = SaveStatus::Saved;
        out.result.changes = planSave(r, r.Savecp);
        return out;
    }

    ++r.fileNum;
    out.result = writeSave(r, files, r.Savecp);
    // A failed write that was undone changed the file's time; the next save compares with that.
    if (out.result.stampAfterRestore) r.read.stamp = *out.result.stampAfterRestore;
    if (!out.result.ok()) {
        const bool refused = out.result.status == SaveStatus::Changed || out.result.status == SaveStatus::NotFound ||
                             out.result.status == SaveStatus::NoFile ||
                             out.result.status == SaveStatus::UnknownEdition;
        out.step = refused ? SaveStep::WriteRefused : SaveStep::WriteFailed;
        out.message = saveFailureMessage(out.result, r.saveFile);
    }
    return out;
}

bool SaveGame(Program& p) {
    // The menu offers Save only while a file is open.
    if (!p.roster.fileOpen) return false;
    const SaveOutcome outcome = saveParty(p.roster, p.screen, p.files);
    if (!outcome.ok()) {
        // The window stays in the file-open state, so the user can correct the text or retry.
        p.messages.show(outcome.message);
        return false;
    }
    // As after Close: Open enabled, Save and Close disabled; the party stays on screen. Saving
    // again needs a fresh Open, which reads the file as it now is.
    p.screen.setFileMenus(false);
    p.roster.fileOpen = false;
    return true;
}

}  // namespace gildmere
