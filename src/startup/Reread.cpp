#include "startup/Reread.h"

#include <algorithm>
#include <charconv>

#include "roster/Convert.h"
#include "roster/Layout.h"
#include "roster/Proficiencies.h"
#include "startup/Recovery.h"
#include "view/View.h"

namespace gildmere {

namespace {

// The bytes read from `position`, `width` wide, when the read log has them.
const std::vector<std::uint8_t>* bytesRead(const ReadState& read, std::int64_t position, std::size_t width) {
    for (auto it = read.log.rbegin(); it != read.log.rend(); ++it)
        if (it->position == position && it->bytes.size() == width) return &it->bytes;
    return nullptr;
}

// The slot and the rest of a member's change name ("2" and "pcStr" of "2.pcStr"); false for
// "gold" and "reputation".
bool memberKey(const std::string& field, int& slot, std::string_view& key) {
    const auto dot = field.find('.');
    if (dot == std::string::npos) return false;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + dot, slot);
    key = std::string_view(field).substr(dot + 1);
    return ec == std::errc() && end == field.data() + dot && slot >= 0 && slot < kSlots;
}

// The slot and field row of "2.pcStr".
bool memberField(const std::string& field, int& slot, int& row) {
    std::string_view key;
    if (!memberKey(field, slot, key)) return false;
    row = fieldIndex(key);
    return row >= 0;
}

// The slot and weapon class of "2.prof.90".
bool memberProficiency(const std::string& field, int& slot, std::string& id) {
    std::string_view key;
    if (!memberKey(field, slot, key) || !key.starts_with(kProficiencyKeyPrefix)) return false;
    id = key.substr(kProficiencyKeyPrefix.size());
    return !id.empty();
}

// "gold", or the member's name and the field's label: "Imoen: Str", "Imoen: Long Sword".
std::string fieldName(const Roster& r, const FieldChange& c) {
    int slot = 0, row = 0;
    std::string id;
    std::string label;
    if (memberField(c.field, slot, row))
        label = kCreFields[row].label;
    else if (memberProficiency(c.field, slot, id))
        label = proficiencyName(id);
    else
        return c.field;
    if (label.ends_with(':')) label.pop_back();
    std::string name = memberName(r, slot);
    name.erase(name.find_last_not_of(' ') + 1);
    return (name.empty() ? "slot " + numberToText(slot) : name) + ": " + label;
}

}  // namespace

ReapplyPlan planReapply(const std::vector<FieldChange>& edits, const Roster& now) {
    ReapplyPlan plan;
    for (const FieldChange& e : edits) {
        int slot = 0, row = 0;
        std::string id;
        bool writable = false;
        std::int64_t position = -1;
        // Where the edit belongs in the file as re-read: one place, or two for a value the games
        // keep a copy of (the gender), whose change is planned once for each.
        std::int64_t copy = -1;
        if (e.field == "gold") {
            writable = now.read.edition != Edition::Unknown && now.read.partyCP;
            position = kGoldOffset;
        } else if (e.field == "reputation") {
            writable = now.read.edition != Edition::Unknown && now.read.reputation;
            position = kReputationOffset;
        } else if (memberField(e.field, slot, row)) {
            const CreField& f = kCreFields[row];
            // Race, class, gender and alignment lie at the record version's own places.
            const auto offset = f.offsetIn(now.read.edition);
            writable = offset && memberWritable(now, slot) && now.read.fields[slot].test(static_cast<std::size_t>(row));
            if (offset) position = static_cast<std::int64_t>(now.PCOffset[slot]) + *offset;
            if (f.copyOffset >= 0) copy = static_cast<std::int64_t>(now.PCOffset[slot]) + f.copyOffset;
        } else if (memberProficiency(e.field, slot, id)) {
            // A proficiency's stars may lie in several bytes: the edit of each is its own change.
            const Proficiency* p = findProficiency(now, slot, id);
            writable = p && memberWritable(now, slot) &&
                       std::find(p->places.begin(), p->places.end(), e.position) != p->places.end();
            position = e.position;
        }
        if (copy >= 0 && e.position == copy) position = copy;
        const auto* read = writable ? bytesRead(now.read, position, e.oldBytes.size()) : nullptr;
        const bool same = read && position == e.position && *read == e.oldBytes;
        (same ? plan.reapplied : plan.left).push_back(e);
    }
    return plan;
}

void applyEdits(Roster& r, Screen& s, const std::vector<FieldChange>& edits) {
    for (const FieldChange& e : edits) {
        int slot = 0, row = 0;
        std::string id;
        if (memberField(e.field, slot, row))
            setFieldValue(r, kCreFields[row], slot, e.newValue);
        else if (memberProficiency(e.field, slot, id)) {
            if (Proficiency* p = findProficiency(r, slot, id)) p->stars = static_cast<std::uint8_t>(e.newValue);
        } else if (e.field == "reputation")
            s.setText(TextItem::txtReputation, reputationText(e.newValue));
        else
            s.setText(TextItem::txtCash, goldText(e.newValue));
    }
}

std::string changedFileQuestion(const std::string& saveFile) {
    return "Cannot save \"" + saveFile +
           "\": the file changed on disk since it was opened (the game or another program wrote it). Your edits "
           "were not written.\n\n"
           "Gildmere can read the file again and apply your edits to it once more: each edited value that the "
           "other program left as it was is applied again; the others are named and keep the file's values. "
           "Or your edits stay on screen as they are.";
}

std::string reapplyReport(const Roster& now, const ReapplyPlan& plan) {
    std::string text = "The file was read again. ";
    const auto count = static_cast<std::int32_t>(plan.reapplied.size());
    text += count == 1 ? "1 edit was applied again" : numberToText(count) + " edits were applied again";
    text += count ? "; choose File > Save to write them." : ".";
    if (!plan.left.empty()) {
        std::string names;
        for (const FieldChange& c : plan.left) names += (names.empty() ? "" : ", ") + fieldName(now, c);
        text +=
            "\n\nThe other program changed these values too, so they show what the file holds now and your "
            "edits of them were not applied: " +
            names + ".";
    }
    return text;
}

bool rereadAndReapply(Program& p, const std::vector<FieldChange>& edits) {
    const std::string path = p.roster.saveFile;
    const int shown = p.roster.curPC;
    CloseGame(p);
    if (!OpenSaveGameFile(p, path)) return false;
    const ReapplyPlan plan = planReapply(edits, p.roster);
    applyEdits(p.roster, p.screen, plan.reapplied);
    // Open filled the first member's boxes with the file's values; they take the applied ones, so
    // that the store-back of ShowPC below keeps them.
    for (const FieldChange& e : plan.reapplied) {
        int slot = 0, row = 0;
        std::string id;
        if (!memberField(e.field, slot, row) && !memberProficiency(e.field, slot, id)) continue;
        for (Dialog d : kDialogs) fillDialogBoxes(p.roster, p.screen, d, slot);
    }
    // The member that was shown is shown again, with the values applied.
    if (shown >= 0 && shown < kSlots) ShowPC(p.roster, p.screen, shown, &p.names);
    p.messages.show(reapplyReport(p.roster, plan));
    return true;
}

void offerReread(Program& p, const SaveCommandResult& refused) {
    std::string question = changedFileQuestion(p.roster.saveFile);
    if (const std::string found = recoveryMessage(refused.recovery, p.roster.saveFile); !found.empty())
        question = found + "\n\n" + question;
    if (p.messages.ask(question, kRereadAnswer, kKeepAnswer)) rereadAndReapply(p, refused.result.changes);
}

}  // namespace gildmere
