#pragma once
// The edit dialogs' boxes by row: a row of the character-record table (kCreFields), or one of the
// Proficiencies dialog's rows, each the member's proficiency at that place in its list (a member
// has as many as its record holds, so these rows are filled, captioned and shown per member).

#include "roster/Layout.h"
#include "roster/Roster.h"

namespace gildmere {

// As many rows as the later editions have weapon classes (89 to 115); more than the first game's
// 8 and Icewind Dale's 15 bytes. A member with more (only a damaged record) shows the first ones.
inline constexpr int kProficiencyRows = 27;
inline constexpr int kBoxRowCount = kCreFieldCount + kProficiencyRows;

constexpr int proficiencyRow(int index) { return kCreFieldCount + index; }
constexpr bool isProficiencyRow(int row) { return row >= kCreFieldCount && row < kBoxRowCount; }
constexpr int proficiencyIndex(int row) { return row - kCreFieldCount; }

// The dialog a row's boxes lie in.
constexpr Dialog boxDialog(int row) {
    return isProficiencyRow(row) ? Dialog::Proficiencies : kCreFields.at(row).dialog;
}

// Whether a row's boxes are ever typed into (lore and magic resistance are shown only).
constexpr bool rowEditable(int row) { return isProficiencyRow(row) || kCreFields.at(row).editable(); }

}  // namespace gildmere
