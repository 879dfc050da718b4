#include <algorithm>

#include "roster/StructuralEdit.h"

namespace gildmere {

namespace {

// Where byte `x` of the file before the splices lies after them; -1 when a splice took it out.
std::int64_t shifted(const std::vector<Splice>& splices, std::int64_t x) {
    for (const Splice& s : splices) {
        if (s.delta > 0) {
            if (x >= s.at) x += s.delta;
        } else if (x >= s.at - s.delta) {
            x += s.delta;
        } else if (x >= s.at) {
            return -1;
        }
    }
    return x;
}

std::string slotsPointAtItems(ByteView file, const CharacterRecord& rec) {
    const RecordTable& slots = rec.table(TableKind::ItemSlots);
    const RecordTable& items = rec.table(TableKind::Items);
    if (slots.count == 0) return items.count == 0 ? std::string() : rec.owner + " has items but no slot table";
    for (int i = 0; i + 2 < rec.slotWords; ++i) {
        const std::uint16_t w = wordAt(file, rec.begin + slots.offset + 2 * i);
        if (w != 0xFFFF && w >= items.count)
            return rec.owner + "'s slot " + std::to_string(i) + " points at item " + std::to_string(w) + " of " +
                   std::to_string(items.count);
    }
    return {};
}

}  // namespace

std::string proveEdit(ByteView before, ByteView after, Edition edition, const ChangeMap& changes,
                      const std::vector<int>& members) {
    const SectionMap was = mapSections(before, edition);
    const SectionMap now = mapSections(after, edition);
    if (!now.tiles()) return "the new file does not tile: " + now.notTiling;
    if (now.records.size() != was.records.size() || now.sections.size() != was.sections.size())
        return "the new file has other sections than the old";
    std::int64_t growth = 0;
    for (const Splice& s : changes.splices) growth += s.delta;
    if (static_cast<std::int64_t>(after.size()) != static_cast<std::int64_t>(before.size()) + growth)
        return "the new file's size is not the old one's and what was put in or taken out";
    std::vector<std::pair<std::int64_t, std::int64_t>> edited;
    for (const int m : members) {
        const CharacterRecord* rec = was.partyRecord(m);
        const CharacterRecord* grown = now.partyRecord(m);
        if (!rec || !grown) return "party member " + std::to_string(m) + " has no record";
        if (std::string why = slotsPointAtItems(after, *grown); !why.empty()) return why;
        edited.emplace_back(rec->begin, rec->begin + rec->size);
    }
    // Every byte of the new file that holds a moved field outside the edited records.
    std::vector<const MovedField*> fieldAt(after.size(), nullptr);
    for (const MovedField& m : changes.moved) {
        if (m.inRecord) continue;
        if (m.position < 0 || m.position + 4 > static_cast<std::int64_t>(after.size())) return m.what + " lies outside";
        if (dwordAt(after, m.position) != m.newValue) return m.what + " does not hold its new value";
        if (m.offset && shifted(changes.splices, m.oldValue) != m.newValue)
            return m.what + " did not move with its bytes";
        for (int i = 0; i < 4; ++i) fieldAt[static_cast<std::size_t>(m.position + i)] = &m;
    }
    for (std::int64_t x = 0; x < static_cast<std::int64_t>(before.size()); ++x) {
        if (std::any_of(edited.begin(), edited.end(), [x](const auto& r) { return x >= r.first && x < r.second; }))
            continue;
        const std::int64_t y = shifted(changes.splices, x);
        if (y < 0) return "byte " + std::to_string(x) + " outside the edited records was taken out";
        if (const MovedField* m = fieldAt[static_cast<std::size_t>(y)]) {
            if (y == m->position && dwordAt(before, x) != m->oldValue) return m->what + " did not hold its old value";
            continue;
        }
        if (after[static_cast<std::size_t>(y)] != before[static_cast<std::size_t>(x)])
            return "byte " + std::to_string(x) + " outside the edited records changed";
    }
    return {};
}

}  // namespace gildmere
