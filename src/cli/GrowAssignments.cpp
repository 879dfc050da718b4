#include "cli/GrowAssignments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ostream>
#include <vector>

#include "roster/Proficiencies.h"

namespace gildmere::cli {

namespace {

using Kind = StructuralEdit::Kind;

std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t i = text.find(at); i != std::string::npos; i = text.find(at, from)) {
        parts.push_back(text.substr(from, i - from));
        from = i + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

std::optional<long> number(const std::string& text, long min, long max) {
    long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < min || v > max)
        return std::nullopt;
    return v;
}

bool isResref(const std::string& text) {
    return !text.empty() && text.size() <= 8 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#' || c == '-' || c == '!';
    });
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::optional<std::string> slotOf(const std::string& name, int& slot) {
    slot = slotIndex(name, 40);
    if (slot < 0)
        return "no slot is named \"" + name + "\" (helmet, armor, ..., inventory1 to inventory16, magicWeapon)";
    return std::nullopt;
}

std::string hex(std::int64_t v) {
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, v, 16).ptr;
    std::string text(digits, end);
    if (text.size() < 6) text.insert(0, 6 - text.size(), '0');
    return "0x" + text;
}

}  // namespace

bool isGrowTarget(const std::string& target) {
    const auto dot = target.find('.');
    if (dot == std::string::npos) return false;
    const std::string rest = target.substr(dot + 1);
    return rest.starts_with("item.") || rest.starts_with("spell.");
}

std::optional<std::string> parseGrow(const std::string& target, const std::string& text, gamedata::GameData* names,
                                     StructuralEdit& edit) {
    const auto parts = split(target, '.');
    const auto slot = number(parts[0], 0, 5);
    if (!slot) return target + ": slot " + parts[0] + " is not a member slot (0 to 5)";
    edit.member = static_cast<int>(*slot);
    const std::string fail = target + ": ";
    if (parts.size() == 3 && parts[1] == "item" && parts[2] == "add") {
        const auto at = split(text, '@');
        if (at.size() > 2 || !isResref(at[0])) return fail + "\"" + text + "\" is not RESREF or RESREF@SLOT";
        edit.kind = Kind::AddItem;
        edit.resref = upper(at[0]);
        if (at.size() == 2)
            if (auto why = slotOf(at[1], edit.slot)) return fail + *why;
        if (names)
            if (const auto charges = names->itemCharges(edit.resref))
                for (std::size_t c = 0; c < 3; ++c) edit.charges[c] = (*charges)[c];
        return std::nullopt;
    }
    if (parts.size() == 3 && parts[1] == "item" && parts[2] == "remove") {
        edit.kind = Kind::RemoveItem;
        if (auto why = slotOf(text, edit.slot)) return fail + *why;
        return std::nullopt;
    }
    if (parts.size() == 4 && parts[1] == "item" && (parts[3] == "identified" || parts[3] == "charges")) {
        if (auto why = slotOf(parts[2], edit.slot)) return fail + *why;
        if (parts[3] == "identified") {
            const auto v = number(text, 0, 1);
            if (!v) return fail + "\"" + text + "\" is not 0 or 1";
            edit.kind = Kind::SetIdentified;
            edit.identified = *v == 1;
            return std::nullopt;
        }
        const auto values = split(text, ',');
        if (values.size() > 3) return fail + "at most three charges: C1[,C2[,C3]]";
        edit.kind = Kind::SetCharges;
        for (std::size_t c = 0; c < values.size(); ++c) {
            const auto v = number(values[c], 0, 65535);
            if (!v) return fail + "\"" + values[c] + "\" is not a number of charges from 0 to 65535";
            edit.charges[c] = static_cast<std::uint16_t>(*v);
        }
        return std::nullopt;
    }
    if (parts.size() == 3 && parts[1] == "spell") {
        const std::string& verb = parts[2];
        if (verb == "learn") {
            const auto fields = split(text, ':');
            if (!isResref(fields[0])) return fail + "\"" + fields[0] + "\" is not a resource name";
            edit.kind = Kind::LearnSpell;
            edit.resref = upper(fields[0]);
            if (fields.size() == 3) {
                static constexpr std::string_view kTypes[] = {"priest", "wizard", "innate"};
                const auto type = std::find(std::begin(kTypes), std::end(kTypes), fields[1]);
                const auto level = number(fields[2], 1, 9);
                if (type == std::end(kTypes) || !level)
                    return fail + "\"" + text +
                           "\" is not RESREF:TYPE:LEVEL (TYPE priest, wizard or innate; LEVEL 1 to 9)";
                edit.spellType = static_cast<int>(type - std::begin(kTypes));
                edit.spellLevel = static_cast<int>(*level);
                return std::nullopt;
            }
            if (fields.size() != 1) return fail + "\"" + text + "\" is not RESREF or RESREF:TYPE:LEVEL";
            const auto kind = names ? names->spellKind(edit.resref) : std::nullopt;
            if (!kind)
                return fail + (names
                                   ? "the game has no wizard, priest or innate spell " + edit.resref
                                   : "without the game's data, give its type and level: " + edit.resref + ":wizard:1");
            edit.spellType = kind->type;
            edit.spellLevel = kind->level;
            return std::nullopt;
        }
        const Kind kinds[] = {Kind::ForgetSpell, Kind::MemoriseSpell, Kind::UnmemoriseSpell};
        const std::string_view verbs[] = {"forget", "memorise", "unmemorise"};
        for (std::size_t i = 0; i < 3; ++i)
            if (verb == verbs[i]) {
                if (!isResref(text)) return fail + "\"" + text + "\" is not a resource name";
                edit.kind = kinds[i];
                edit.resref = upper(text);
                return std::nullopt;
            }
    }
    return "unknown field: " + target;
}

std::optional<std::string> parseNewProficiency(int slot, const std::string& id, const std::string& text,
                                               StructuralEdit& edit) {
    if (auto why = newProficiency(slot, id, text, kMaxStars, edit))
        return std::to_string(slot) + ".prof." + id + ": " + *why;
    return std::nullopt;
}

void printChangeMap(const ChangeMap& changes, std::ostream& out) {
    for (const TableChange& t : changes.tables)
        out << (t.newCount > t.oldCount ? "grew " : "shrank ") << t.owner << "'s " << tableName(t.kind) << ' '
            << t.oldCount << " -> " << t.newCount << " entries at " << hex(t.newBegin) << '\n';
    // In file order; a table's count is said by its line above.
    std::vector<MovedField> moved = changes.moved;
    std::sort(moved.begin(), moved.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    for (const MovedField& m : moved) {
        if (m.offset)
            out << "moved " << hex(m.position) << ' ' << m.what << ' ' << hex(m.oldValue) << " -> " << hex(m.newValue)
                << '\n';
        else if (!m.inRecord)
            out << "resized " << hex(m.position) << ' ' << m.what << ' ' << m.oldValue << " -> " << m.newValue << '\n';
    }
    for (const std::string& line : changes.inPlace) out << "changed " << line << '\n';
    for (const std::string& line : changes.notes) out << "note " << line << '\n';
    out << "size " << changes.oldSize << " -> " << changes.newSize << '\n';
}

}  // namespace gildmere::cli
