/*
 * Turns ids from a save into names through one shared GameData, keeping three results apart: not
 * looked up, looked up but absent, and found. The constructor settles the protagonist's gender and
 * copies the long names once, so later edits to the roster change neither; shownName turns a
 * result into text.
 */
#include "view/GameNames.h"

#include "platform/PathText.h"
#include "roster/Layout.h"

namespace gildmere {

bool femaleProtagonist(const Roster& r) {
    const int gender = fieldIndex("pcGender");
    // The sign test comes first because -1 cast to size_t would be a huge index; a gender that was
    // not read counts as not female.
    return gender >= 0 && r.read.fields[0].test(static_cast<std::size_t>(gender)) && r.pcGender[0] == 2;
}

GameNames::GameNames(std::shared_ptr<gamedata::GameData> data, const Roster& r)
    : data_(std::move(data)), female_(femaleProtagonist(r)) {
    if (!data_) return;
    for (int slot = 0; slot < kSlots; ++slot)
        if (const MemberTables& t = r.tables[slot]; !t.ownName && t.nameRef)
            longNames_[slot] = data_->text(*t.nameRef, female_).text;
}

const std::string* GameNames::longName(int slot) const {
    if (slot < 0 || slot >= kSlots || !longNames_[slot]) return nullptr;
    // Points into this object, so it is good only while that lives unchanged.
    return &*longNames_[slot];
}

LookedUpName GameNames::of(const gamedata::Name& name) const { return {true, name.text}; }

LookedUpName GameNames::className(int classId) const {
    return data_ ? of(data_->className(classId, female_)) : LookedUpName{};
}

LookedUpName GameNames::kitName(std::int32_t kit) const {
    return data_ ? of(data_->kitName(kit, female_)) : LookedUpName{};
}

LookedUpName GameNames::raceName(int race) const { return data_ ? of(data_->raceName(race, female_)) : LookedUpName{}; }

LookedUpName GameNames::proficiencyName(const std::string& id) const {
    if (!data_) return {};
    // The later editions' ids are the stats-list numbers WEAPPROF.2DA names.
    const bool number = !id.empty() && id.size() < 10 && id.find_first_not_of("0123456789") == std::string::npos;
    // At most nine digits keep stoi within a 32-bit int (999999999); "largesword" skips the lookup
    // and comes back as looked up without text.
    return number ? of(data_->proficiencyName(std::stoi(id), female_)) : LookedUpName{true, std::nullopt};
}

LookedUpName GameNames::itemName(const std::string& resref, bool identified) const {
    return data_ ? of(data_->itemName(resref, identified, female_)) : LookedUpName{};
}

LookedUpName GameNames::spellName(const std::string& resref) const {
    return data_ ? of(data_->spellName(resref, female_)) : LookedUpName{};
}

std::string GameNames::sourceText() const {
    if (!data_) return "No game data found";
    std::string text = "Names from " + utf8FromPath(data_->place().folder);
    if (data_->enhanced()) text += " (" + data_->place().language + ")";
    return text;
}

std::string shownName(const LookedUpName& name, const std::string& fallback) {
    // A present but empty text is returned as it is, without the fallback.
    if (name.text) return *name.text;
    if (!name.looked) return fallback;
    return fallback + std::string(kNotInGame);
}

}  // namespace gildmere
