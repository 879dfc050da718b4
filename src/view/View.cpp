#include "view/View.h"

#include <array>
#include <utility>

#include "platform/TextCodec.h"
#include "roster/Proficiencies.h"
#include "roster/Saver.h"
#include "view/NewProficiency.h"

namespace gildmere {

namespace {

bool isSlot(int index) { return index >= 0 && index < kSlots; }

void setPCBoxesVisible(Screen& s, int slot, bool visible) {
    for (int row = 0; row < kBoxRowCount; ++row) s.setBoxVisible(row, slot, visible);
}

// The member's proficiency a row of the Proficiencies dialog shows, or null (a field's row, or a
// place past the member's list).
const Proficiency* rowProficiency(const Roster& r, int row, int slot) {
    if (!isProficiencyRow(row) || !isSlot(slot)) return nullptr;
    const auto& list = r.proficiencies[static_cast<std::size_t>(slot)];
    const auto index = static_cast<std::size_t>(proficiencyIndex(row));
    return index < list.size() ? &list[index] : nullptr;
}

Proficiency* rowProficiency(Roster& r, int row, int slot) {
    return const_cast<Proficiency*>(rowProficiency(std::as_const(r), row, slot));
}

// The value a row's box shows for a member; nullopt for a proficiency row past the member's list,
// whose box stays empty.
std::optional<std::int32_t> boxValue(const Roster& r, int row, int slot) {
    if (!isProficiencyRow(row)) return fieldValue(r, kCreFields[row], slot);
    const Proficiency* p = rowProficiency(r, row, slot);
    if (!p) return std::nullopt;
    return p->stars;
}

void setBoxValue(Roster& r, int row, int slot, std::int32_t value) {
    if (!isProficiencyRow(row)) return setFieldValue(r, kCreFields[row], slot, value);
    if (Proficiency* p = rowProficiency(r, row, slot)) p->stars = static_cast<std::uint8_t>(value);
}

// The text a row's box shows for the member's value in the roster; empty past the member's list.
std::string storedText(const Roster& r, int row, int slot) {
    const auto value = boxValue(r, row, slot);
    if (!value) return {};
    return isProficiencyRow(row) ? numberToText(*value) : fieldText(kCreFields[row], *value);
}

void fillBox(const Roster& r, Screen& s, int row, int slot) { s.setBoxText(row, slot, storedText(r, row, slot)); }

// The range a row's value is held to.
std::int64_t rowMin(int row) { return isProficiencyRow(row) ? 0 : kCreFields[row].minValue(); }
std::int64_t rowMax(int row) { return isProficiencyRow(row) ? kMaxStars : kCreFields[row].maxValue(); }

// The box's text as a value of its row's type. An empty box is no edit, and neither is one that
// still shows the roster's value: a value the file holds outside the range a user may type (a
// reputation of 0, an exceptional strength of 154) is the player's data and never blocks an edit
// of something else.
std::optional<StoreFailure> convertBox(const Roster& r, const Screen& s, int row, int slot, std::string_view separator,
                                       Converted& out) {
    const std::string text = s.boxText(row, slot);
    if (text.empty() || text == storedText(r, row, slot)) return std::nullopt;
    out = isProficiencyRow(row) ? textToNumber(text, 0, kMaxStars, separator)
                                : fieldFromText(kCreFields[row], text, separator);
    if (out.ok()) return std::nullopt;
    return StoreFailure{slot, row, text, out.error};
}

}  // namespace

std::string fieldText(const CreField& f, std::int32_t value) {
    const std::string_view name = valueName(f.rules.names, value);
    return name.empty() ? numberToText(shownValue(f, value)) : std::string(name);
}

Converted fieldFromText(const CreField& f, std::string_view text, std::string_view decimalSeparator) {
    if (const auto named = valueOfName(f.rules.names, text)) return {*named, ConvertError::None};
    return textToNumber(text, f.minValue(), f.maxValue(), decimalSeparator);
}

FieldChoices fieldChoices(const CreField& f, std::string_view text) {
    FieldChoices choices;
    for (const NamedValue& n : valueNames(f.rules.names)) choices.entries.emplace_back(n.name);
    if (text.empty()) return choices;
    const Converted value = fieldFromText(f, text);
    const std::string_view name = value.ok() ? valueName(f.rules.names, value.value) : std::string_view();
    for (std::size_t i = 0; i < choices.entries.size(); ++i)
        if (!name.empty() && choices.entries[i] == name) choices.chosen = static_cast<int>(i);
    if (choices.chosen < 0) {
        choices.chosen = static_cast<int>(choices.entries.size());
        choices.entries.emplace_back(text);
    }
    return choices;
}

bool boxEnabled(const Roster& r, int row, int slot) {
    // A proficiency whose byte could not be read is shown, but not written; one added by an edit
    // that waits for Save is written with it.
    if (isProficiencyRow(row)) {
        const Proficiency* p = rowProficiency(r, row, slot);
        return p && (!p->places.empty() || p->pending);
    }
    const CreField& f = kCreFields.at(row);
    if (!f.editable()) return false;
    constexpr int strEx = fieldIndex("pcStrEx"), str = fieldIndex("pcStr");
    static_assert(strEx >= 0 && str >= 0);
    return row != strEx || fieldValue(r, kCreFields[str], slot) == 18;
}

std::string memberName(const Roster& r, int slot, const GameNames* names) {
    if (!inParty(r, slot)) return {};
    if (const std::string* longName = names ? names->longName(slot) : nullptr) return *longName;
    return displayName(r.pcShownName.at(slot), mayHoldUtf8Names(r.read.signature));
}

std::string portraitName(const Roster& r, int slot, const GameNames* names) {
    if (!inParty(r, slot)) return "Empty slot " + numberToText(slot + 1);
    return memberName(r, slot, names);
}

std::string notWritableReason(NotWritable why) {
    switch (why) {
        case NotWritable::None:
            return {};
        case NotWritable::UnknownEdition:
            return "this file is not a save of an edition Gildmere knows";
        case NotWritable::OutsideParty:
            return "this slot is not in the party";
        case NotWritable::NoRecord:
            return "its character record was not found in this file";
        case NotWritable::Overlaps:
            return "its character record lies over other data of the file";
    }
    return {};
}

std::string notWritableNote(NotWritable why) {
    if (why == NotWritable::None) return {};
    return "Read-only: " + notWritableReason(why);
}

std::string dialogNote(const Roster& r, int slot, const GameNames* names) {
    std::string note = memberName(r, slot, names);
    if (note.empty() && inParty(r, slot)) note = "member " + numberToText(slot + 1);
    const std::string readOnly = notWritableNote(whyNotWritable(r, slot));
    if (!note.empty() && !readOnly.empty()) note += " - ";
    return note + readOnly;
}

void showWritable(const Roster& r, Screen& s, const GameNames* names) {
    for (int slot = 0; slot < kSlots; ++slot) {
        const bool readOnly = !memberWritable(r, slot);
        for (int row = 0; row < kBoxRowCount; ++row) {
            s.setBoxReadOnly(row, slot, readOnly);
            s.setBoxEnabled(row, slot, boxEnabled(r, row, slot));
        }
    }
    s.setDialogNote(isSlot(r.curPC) ? dialogNote(r, r.curPC, names) : std::string());
}

std::vector<StoreFailure> StoreEdits(Roster& r, Screen& s) {
    std::vector<StoreFailure> failures;
    const std::string separator = s.decimalSeparator();
    for (int slot = 0; slot < kSlots; ++slot) {
        for (int row = 0; row < kBoxRowCount; ++row) {
            Converted value{0, ConvertError::TypeMismatch};
            if (auto failure = convertBox(r, s, row, slot, separator, value)) {
                failures.push_back(std::move(*failure));
                continue;
            }
            if (value.ok()) setBoxValue(r, row, slot, value.value);
        }
    }
    return failures;
}

void clearEditBoxes(Screen& s) {
    for (int slot = 0; slot < kSlots; ++slot)
        for (int row = 0; row < kBoxRowCount; ++row) s.setBoxText(row, slot, "");
}

void ShowPCBoxes(Screen& s, int slot) { setPCBoxesVisible(s, slot, true); }

void HidePCBoxes(Screen& s, int slot) { setPCBoxesVisible(s, slot, false); }

std::vector<StoreFailure> ShowPC(Roster& r, Screen& s, int index, const GameNames* names) {
    auto failures = StoreEdits(r, s);
    // No caller passes anything else; such an index shows nothing and changes no selection.
    if (!isSlot(index)) return failures;

    for (int slot = 0; slot < kSlots; ++slot) {
        if (slot == index)
            ShowPCBoxes(s, slot);
        else
            HidePCBoxes(s, slot);
    }
    r.curPC = static_cast<std::int16_t>(index);
    s.markPortrait(index);

    for (int row = 0; row < kBoxRowCount; ++row) fillBox(r, s, row, index);
    showProficiencyRows(r, s, index, names);
    showCharacterNames(r, s, index, names);

    showWritable(r, s, names);

    const std::string name = memberName(r, index, names);
    s.setText(TextItem::lblName, name);
    s.setToolTip(ToolTipItem::Currpic, name);

    // A portrait that does not load shows nothing: never the member shown before.
    for (PictureItem item : {PictureItem::Currpic, PictureItem::imgCurPC})
        if (!s.setPicture(item, r.pcPortrait[index])) s.setPicture(item, {});
    return failures;
}

void showProficiencyRows(const Roster& r, Screen& s, int slot, const GameNames* names) {
    const std::size_t count = isSlot(slot) ? r.proficiencies[static_cast<std::size_t>(slot)].size() : 0;
    for (int index = 0; index < kProficiencyRows; ++index) {
        const int row = proficiencyRow(index);
        const Proficiency* p = rowProficiency(r, row, slot);
        std::string caption = p ? boxLabel(r, row, slot, names) : std::string();
        if (index == 0 && count == 0) caption = kNoProficiencies;
        s.setBoxCaption(row, caption);
        if (!p && isSlot(slot)) s.setBoxVisible(row, slot, false);
    }
    s.setDialogControlShown(kAddProficiencyButton, r.fileOpen && proficienciesGrow(r));
}

std::string boxLabel(const Roster& r, int row, int slot, const GameNames* names) {
    if (!isProficiencyRow(row)) return std::string(kCreFields.at(row).label);
    const Proficiency* p = rowProficiency(r, row, slot);
    if (!p) return {};
    const LookedUpName name = names ? names->proficiencyName(p->id) : LookedUpName{};
    return (name.text ? *name.text : proficiencyName(p->id)) + ":";
}

std::string boxKey(const Roster& r, int row, int slot) {
    if (!isProficiencyRow(row)) return std::string(kCreFields.at(row).rosterName);
    const Proficiency* p = rowProficiency(r, row, slot);
    return p ? std::string(kProficiencyKeyPrefix) + p->id : std::string();
}

int boxRowOfKey(const Roster& r, std::string_view key, int slot) {
    if (key.starts_with(kProficiencyKeyPrefix)) {
        for (int row = proficiencyRow(0); row < kBoxRowCount; ++row) {
            const Proficiency* p = rowProficiency(r, row, slot);
            if (p && key.substr(kProficiencyKeyPrefix.size()) == p->id) return row;
        }
        return -1;
    }
    const int row = fieldIndex(key);
    return row >= 0 && kCreFields[row].rosterName == key ? row : -1;
}

void fillDialogBoxes(const Roster& r, Screen& s, Dialog d, int slot) {
    for (int row = 0; row < kBoxRowCount; ++row)
        if (boxDialog(row) == d) fillBox(r, s, row, slot);
}

void revertDialogBoxes(const Roster& r, Screen& s, Dialog d, int slot, const BoxRowSet& emptyWhenShown) {
    for (int row = 0; row < kBoxRowCount; ++row) {
        if (boxDialog(row) != d) continue;
        // A proficiency added while the dialog showed keeps its stars: its edit is queued already.
        const Proficiency* p = rowProficiency(r, row, slot);
        if (emptyWhenShown.test(row) && !(p && p->pending))
            s.setBoxText(row, slot, "");
        else
            fillBox(r, s, row, slot);
    }
}

BoxRowSet emptyDialogBoxes(const Screen& s, Dialog d, int slot) {
    BoxRowSet empty;
    for (int row = 0; row < kBoxRowCount; ++row)
        if (boxDialog(row) == d && s.boxText(row, slot).empty()) empty.set(static_cast<std::size_t>(row));
    return empty;
}

void DialogCancel::shown(const Roster& r, const Screen& s, Dialog d) {
    emptyWhenShown_.at(static_cast<int>(d)) = emptyDialogBoxes(s, d, r.curPC);
}

void DialogCancel::cancel(const Roster& r, Screen& s, Dialog d) const {
    revertDialogBoxes(r, s, d, r.curPC, emptyWhenShown_.at(static_cast<int>(d)));
}

std::optional<StoreFailure> checkDialogBoxes(const Roster& r, const Screen& s, Dialog d, int slot) {
    const std::string separator = s.decimalSeparator();
    for (int row = 0; row < kBoxRowCount; ++row) {
        if (boxDialog(row) != d) continue;
        Converted value;
        if (auto failure = convertBox(r, s, row, slot, separator, value)) return failure;
    }
    return std::nullopt;
}

std::optional<std::string> checkAbility(std::string_view text, std::string_view decimalSeparator) {
    const auto value = textToDouble(text, decimalSeparator);
    if (!value) return std::nullopt;
    if (*value > 25) return "25";
    if (*value < 3) return "3";
    return std::nullopt;
}

void abilityBoxLeft(const Roster& r, Screen& s, int row, int slot) {
    if (isProficiencyRow(row) || !kCreFields.at(row).isAbility()) return;
    // A value the file holds is kept, whatever it is, until the user types another.
    if (s.boxText(row, slot) == storedText(r, row, slot)) return;
    if (const auto held = checkAbility(s.boxText(row, slot), s.decimalSeparator())) s.setBoxText(row, slot, *held);
}

std::optional<StoreFailure> confirmDialog(Roster& r, Screen& s, Dialog d, const GameNames* names) {
    if (auto failure = checkDialogBoxes(r, s, d, r.curPC)) return failure;
    ShowPC(r, s, r.curPC, names);
    boxEdited(r, s);
    return std::nullopt;
}

bool editPending(const Roster& r, const Screen& s) {
    if (!r.fileOpen) return false;
    const std::string separator = s.decimalSeparator();
    // The roster as a store-back would leave it, so that edits already stored count too.
    Roster stored = r;
    for (int slot = 0; slot < kSlots; ++slot) {
        for (int row = 0; row < kBoxRowCount; ++row) {
            // A box that still shows what the file holds is no edit, even a value outside the
            // range a box takes (a damaged file, or one of an edition Gildmere does not know).
            if (s.boxText(row, slot) == storedText(r, row, slot)) continue;
            Converted value{0, ConvertError::TypeMismatch};
            if (convertBox(r, s, row, slot, separator, value)) return true;
            if (!value.ok()) continue;  // an empty box holds no edit
            if (value.value != boxValue(r, row, slot)) return true;
            setBoxValue(stored, row, slot, value.value);
        }
    }
    std::int32_t gold = r.partyCP;
    if (goldFromBox(s, r.partyCP, gold) || gold != r.partyCP) return true;
    // A reputation that was not read shows an empty box, which holds no edit.
    if (r.read.reputation) {
        if (s.text(TextItem::txtReputation) != reputationText(r.reputation) &&
            reputationFromBox(s, r.reputation, stored.reputation))
            return true;
    } else if (!s.text(TextItem::txtReputation).empty()) {
        return true;
    }
    return !planSave(stored, gold).empty();
}

void boxEdited(const Roster& r, Screen& s) {
    if (editPending(r, s)) s.setStatus({});
}

std::optional<std::string> reputationFromBox(const Screen& s, std::int32_t stored, std::int32_t& out) {
    const std::string text = s.text(TextItem::txtReputation);
    // The box as it was filled keeps the stored value, even one outside 1 to 20.
    if (text == reputationText(stored)) return out = stored, std::nullopt;
    const Converted value = textToNumber(text, kReputationMin, kReputationMax, s.decimalSeparator());
    if (!value.ok()) return conversionMessage("Reputation:", text, kReputationMin, kReputationMax, value.error);
    out = reputationStored(value.value, stored);
    return std::nullopt;
}

std::string reputationText(std::int32_t stored) { return numberToText(reputationShown(stored)); }

std::string reputationRangeText() { return numberToText(kReputationMin) + " to " + numberToText(kReputationMax); }

std::string goldText(std::int32_t stored) { return numberToText(static_cast<std::uint32_t>(stored)); }

std::optional<std::string> goldFromBox(const Screen& s, std::int32_t stored, std::int32_t& gold) {
    const std::string text = s.text(TextItem::txtCash);
    // The box as it was filled keeps the stored gold, even one of 2^31 or more, which no typed
    // value reaches.
    if (text == goldText(stored)) return gold = stored, std::nullopt;
    // The file holds the gold unsigned: a negative one would become about four billion in the game.
    const Converted value = textToNumber(text, kGoldMin, kGoldMax, s.decimalSeparator());
    if (!value.ok()) return conversionMessage("Gold:", text, kGoldMin, kGoldMax, value.error);
    gold = value.value;
    return std::nullopt;
}

std::string goldRangeText() { return numberToText(kGoldMin) + " to " + numberToText(kGoldMax); }

std::string conversionMessage(std::string_view label, std::string_view text, ValueType type, ConvertError error) {
    return conversionMessage(label, text, minOf(type), maxOf(type), error);
}

std::string conversionMessage(std::string_view label, std::string_view text, std::int64_t min, std::int64_t max,
                              ConvertError error) {
    if (error == ConvertError::None) return {};
    // Says what is allowed first, then what was refused: a box of blanks is called empty.
    const bool empty = text.find_first_not_of(" \t") == std::string_view::npos;
    std::string message(label);
    message += empty ? " empty; type" : " type";
    message += " a whole number from ";
    message += numberToText(min);
    message += " to ";
    message += numberToText(max);
    if (!empty) {
        message += ", not ";
        message += text;
    }
    message += '.';
    return message;
}

std::string failureMessage(const Roster& r, const StoreFailure& failure, const GameNames* names) {
    std::string message = isSlot(failure.slot) ? memberName(r, failure.slot, names) : std::string();
    // A slot that was never read holds a name of blanks: leave the line out then.
    while (!message.empty() && message.back() == ' ') message.pop_back();
    if (!message.empty()) message += '\n';
    message += conversionMessage(boxLabel(r, failure.row, failure.slot, names), failure.text, rowMin(failure.row),
                                 rowMax(failure.row), failure.error);
    return message;
}

std::string failureMessages(const Roster& r, const std::vector<StoreFailure>& failures, const GameNames* names) {
    std::string text;
    for (const StoreFailure& f : failures) {
        if (!text.empty()) text += "\n\n";
        text += failureMessage(r, f, names);
    }
    return text;
}

}  // namespace gildmere
