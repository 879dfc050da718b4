#pragma once
// Member selection and the edit boxes: the store-back from boxes to roster and the display of one
// member from roster to boxes, main window and dialog pictures.

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "roster/Convert.h"
#include "roster/Layout.h"
#include "roster/Roster.h"
#include "roster/Saver.h"
#include "view/BoxRows.h"
#include "view/GameNames.h"
#include "view/Screen.h"

namespace gildmere {

// A box whose text did not convert: it stays in its box and the roster keeps its value.
struct StoreFailure {
    int slot = 0;
    int row = 0;  // box row (BoxRows.h)
    std::string text;
    ConvertError error = ConvertError::None;
};

// A field's value as its box shows it: the value's name where it has one ("human"), else its number.
std::string fieldText(const CreField& f, std::int32_t value);
// A box's text as a value of the field: a name of its values (any letter case) or a number within
// the field's range.
Converted fieldFromText(const CreField& f, std::string_view text, std::string_view decimalSeparator = ".");

// What the drop-down list of a field with value names offers while its box holds `text`: the
// names in the order of their values, then `text` itself when it is none of them (a value without
// a name, shown as its number, stays in the list and is kept); `chosen` is the entry that is
// `text` (a name in any letter case, or a number that has a name, is that name's entry), -1 for
// an empty text: nothing chosen, no edit.
struct FieldChoices {
    std::vector<std::string> entries;
    int chosen = -1;
};
FieldChoices fieldChoices(const CreField& f, std::string_view text);

// Whether the box of `row` takes input for a member: a field that is typed into at all, and
// exceptional strength only while the member's strength is 18 (the only strength it counts at).
bool boxEnabled(const Roster& r, int row, int slot);

// A member's name as the windows show it (pcShownName): up to its first NUL, in UTF-8 where the
// save keeps names so, otherwise through the ANSI code page; empty when the save gives none, and
// for a slot past the party, whose bytes are no one's name. With the game's names, a member whose
// party record has no name of its own is named by its long name from the talk table.
std::string memberName(const Roster& r, int slot, const GameNames* names = nullptr);

// What a portrait is called, in its tooltip and for screen readers: its member's name; "Empty slot
// 3" for a slot past the party (counted from 1, as the player counts the portraits).
std::string portraitName(const Roster& r, int slot, const GameNames* names = nullptr);

// Why a member is not written, as a phrase ("this slot is not in the party"); empty for one that is.
std::string notWritableReason(NotWritable why);
// The line the dialogs show for a member that is not written ("Read-only: ..."); empty otherwise.
std::string notWritableNote(NotWritable why);

// What the dialogs' titles add to their captions for a member: its name (a member of the party
// without one: "member 2", counted from 1), then the read-only note ("Imoen - Read-only: ...");
// either alone when the other is empty.
std::string dialogNote(const Roster& r, int slot, const GameNames* names = nullptr);

// A member that Save leaves alone is shown, but its boxes take no edits, and the dialogs say why:
// sets every slot's boxes read-only or not, enabled or not (boxEnabled), and the dialogs' note for
// the current member.
void showWritable(const Roster& r, Screen& s, const GameNames* names = nullptr);

// A set of box rows, by row.
using BoxRowSet = std::bitset<kBoxRowCount>;

// The Proficiencies dialog's rows for a member: each proficiency the member has is captioned with
// its weapon class ("Long Sword:"); the rows past them are hidden and uncaptioned, except that the
// first says kNoProficiencies when the member has none. With the game's names, a weapon class the
// game's WEAPPROF table names is captioned by that name.
inline constexpr std::string_view kNoProficiencies = "None.";
void showProficiencyRows(const Roster& r, Screen& s, int slot, const GameNames* names = nullptr);

// The Character dialog's names of the member's race, class and kit from the game's tables, beside
// their numbers: the name, the number where the game has none, nothing without game data.
void showCharacterNames(const Roster& r, Screen& s, int slot, const GameNames* names);

// The names that come from the game, shown again for the current member after the game data
// changed (File > Game Folder...): its name, the portraits' tooltips, the dialogs' note and
// captions, the Character dialog's names. The boxes keep their texts.
void showNames(const Roster& r, Screen& s, const GameNames& names);

// A box's caption for a member: the field's label, or the proficiency's ("Long Sword:"); empty for
// a proficiency row past the member's list.
std::string boxLabel(const Roster& r, int row, int slot, const GameNames* names = nullptr);

// What names a box's value outside the windows (kept unsaved edits, the command-line tool): the
// field's key ("pcStr"), or "prof." and the proficiency's id ("prof.90"); empty for a proficiency
// row past the member's list. boxRowOfKey is the row that key names for a member, or -1.
inline constexpr std::string_view kProficiencyKeyPrefix = "prof.";
std::string boxKey(const Roster& r, int row, int slot);
int boxRowOfKey(const Roster& r, std::string_view key, int slot);

// Stores every box of every slot into the roster. Empty boxes hold no edit and are skipped; a box
// that does not convert is left as it is and reported, and the store-back goes on.
std::vector<StoreFailure> StoreEdits(Roster& r, Screen& s);

void ShowPCBoxes(Screen& s, int slot);
// Empties every box, slot by slot, in box order.
void clearEditBoxes(Screen& s);
void HidePCBoxes(Screen& s, int slot);

// Stores the edits, switches the dialogs to member `index`, makes it current and shows it.
std::vector<StoreFailure> ShowPC(Roster& r, Screen& s, int index, const GameNames* names = nullptr);

// Refills one dialog's boxes of a slot from the roster (what Cancel does).
void fillDialogBoxes(const Roster& r, Screen& s, Dialog d, int slot);

// What Cancel does when the dialog was shown with some of these boxes empty: refills dialog d's
// boxes of a slot from the roster, except those marked in emptyWhenShown (by row), which become
// empty again, so that Cancel never turns a roster value into a pending edit.
void revertDialogBoxes(const Roster& r, Screen& s, Dialog d, int slot, const BoxRowSet& emptyWhenShown);

// Rows of dialog d whose box of `slot` is empty.
BoxRowSet emptyDialogBoxes(const Screen& s, Dialog d, int slot);

// Cancel of the edit dialogs: remembers, per dialog, which of the current member's boxes were empty
// when the dialog was last shown, and on Cancel puts back exactly that: the roster's values, and
// empty boxes where there were empty boxes (revertDialogBoxes).
class DialogCancel {
public:
    void shown(const Roster& r, const Screen& s, Dialog d);
    void cancel(const Roster& r, Screen& s, Dialog d) const;

private:
    std::array<BoxRowSet, kDialogCount> emptyWhenShown_{};
};

// The first box of dialog d in slot `slot` whose text does not convert, in box order. Empty boxes
// hold no edit and pass, as in StoreEdits.
// A box that still shows the roster's value holds no edit either, whatever that value is.
std::optional<StoreFailure> checkDialogBoxes(const Roster& r, const Screen& s, Dialog d, int slot);

// The ability range check on focus loss: the text to put into the box, or nullopt to leave it.
std::optional<std::string> checkAbility(std::string_view text, std::string_view decimalSeparator);

// A box of `row` and `slot` has lost the focus: an ability box is held to 3 to 25 (checkAbility);
// every other box, and a box that still shows the roster's value, is left as it is.
void abilityBoxLeft(const Roster& r, Screen& s, int row, int slot);

// OK of an edit dialog: the first box of dialog d in the current member's slot whose text does not
// convert, and nothing stored; otherwise ShowPC(curPC) has stored and shown the edits, and nullopt.
std::optional<StoreFailure> confirmDialog(Roster& r, Screen& s, Dialog d, const GameNames* names = nullptr);

// Whether ending the work on the open save now would drop an edit: a save is open and the gold box
// or an edit box holds text that does not convert, or whose value differs from what the roster
// holds for it, or the values already stored into the roster would change the file when saved.
bool editPending(const Roster& r, const Screen& s);

// The gold or reputation box's text changed, or a dialog's OK stored its boxes: once an edit is pending, the
// status line no longer speaks of the last save and is emptied.
void boxEdited(const Roster& r, Screen& s);

// The reputation box's text as the value to store (ten times the 1 to 20 it shows): the stored
// value kept while the box shows what it showed (reputationStored); nullopt and the message that
// says why when it is not one ("Reputation: type a whole number from 1 to 20, not 25.").
std::optional<std::string> reputationFromBox(const Screen& s, std::int32_t stored, std::int32_t& out);

// The reputation box's text for a stored value, and its tooltip ("1 to 20").
std::string reputationText(std::int32_t stored);
std::string reputationRangeText();

// The gold box's text for a stored gold: unsigned, as the file holds it.
std::string goldText(std::int32_t stored);
// The gold box's text as the gold to write, 0 to the Long's maximum, rounded half to even: the
// stored gold kept while the box shows what it showed; otherwise nullopt and `gold` set, or the
// message that says why it is not one ("Gold: type a whole number from 0 to 2147483647, not abc.").
std::optional<std::string> goldFromBox(const Screen& s, std::int32_t stored, std::int32_t& gold);

// The gold box's tooltip: the range a gold is held to, the one its refusal message names
// ("0 to 2147483647").
std::string goldRangeText();

// What the box takes and what it was refused: "Str: type a whole number from 0 to 255, not 300." /
// "Str: type a whole number from 0 to 255, not abc."; a box of nothing but blanks is called empty
// ("Gold: empty; type a whole number from 0 to 2147483647.").
std::string conversionMessage(std::string_view label, std::string_view text, ValueType type, ConvertError error);
// The same for a value held to min to max ("Reputation: type a whole number from 1 to 20, not 0.").
std::string conversionMessage(std::string_view label, std::string_view text, std::int64_t min, std::int64_t max,
                              ConvertError error);

// The message for a box that does not convert: the member's name on its own line (when it has
// one), then conversionMessage for the box's label.
std::string failureMessage(const Roster& r, const StoreFailure& failure, const GameNames* names = nullptr);

// failureMessage of every failure, separated by a blank line; empty when there is none.
std::string failureMessages(const Roster& r, const std::vector<StoreFailure>& failures,
                            const GameNames* names = nullptr);

}  // namespace gildmere
