#include "roster/Loader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "roster/ByteOrder.h"
#include "roster/CharacterTables.h"
#include "roster/Proficiencies.h"
#include "roster/ReadAhead.h"

namespace gildmere {

namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "\\/";
constexpr char kSeparator = '\\';
#else
constexpr std::string_view kSeparators = "/";
constexpr char kSeparator = '/';
#endif

// Reads `width` bytes at `pos` when they all lie inside the file; logs the read for Save's
// "is it still the same file" check.
std::optional<std::vector<std::uint8_t>> readField(Roster& r, SaveFileHandle& file, std::int64_t pos, int width) {
    if (pos < 0 || width <= 0 || pos + width > r.read.stamp.size) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width));
    if (!file.readAt(pos, bytes)) return std::nullopt;
    r.read.log.push_back({pos, bytes});
    return bytes;
}

// Where the header's later sections end, for damageOf. Their offsets and counts are not part of
// what Save checks is unchanged: nothing of them is written or shown.
void readSections(Roster& r, SaveFileHandle& file) {
    for (int i = 0; i < static_cast<int>(kHeaderSections.size()); ++i) {
        const HeaderSection& section = kHeaderSections[static_cast<std::size_t>(i)];
        std::array<std::uint8_t, 4> offset{}, count{};
        if (section.countField + 4 > r.read.stamp.size || section.offsetField + 4 > r.read.stamp.size) continue;
        if (!file.readAt(section.offsetField, offset) || !file.readAt(section.countField, count)) continue;
        const std::int64_t entries = loadLE(count);
        if (entries == 0) continue;
        const std::int64_t entrySize = section.entrySize ? section.entrySize : layoutOf(r.game).partyRecordSize;
        const std::int64_t end = loadLE(offset) + entries * entrySize;
        if (end <= r.read.stamp.size) continue;
        r.read.sectionsCut.push_back(i);
        r.read.sectionsReach = std::max(r.read.sectionsReach, end);
    }
}

// PCOffset + offset in signed 32-bit arithmetic; an overflow gives no position.
std::optional<std::int64_t> recordPosition(std::int32_t base, std::int32_t offset) {
    const std::int64_t pos = static_cast<std::int64_t>(base) + offset;
    if (pos > std::numeric_limits<std::int32_t>::max() || pos < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return pos;
}

// The script name the games give every created character: "None" in any letter case, up to the
// first NUL.
bool isPlaceholderName(const std::vector<std::uint8_t>& bytes) {
    constexpr std::string_view kNone = "none";
    std::size_t length = 0;
    while (length < bytes.size() && bytes[length] != 0) ++length;
    if (length != kNone.size()) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<char>(bytes[i]);
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kNone[i]) return false;
    }
    return true;
}

void readSlot(Roster& r, SaveFileHandle& file, int slot) {
    const GameLayout& layout = layoutOf(r.game);
    r.pcName[slot] = std::string(static_cast<std::size_t>(layout.nameLength), ' ');
    r.pcShownName[slot].clear();
    r.tables[slot] = MemberTables{};
    r.read.pcName[slot] = false;
    r.read.PCOffset[slot] = false;
    r.read.creSignature[slot] = false;
    r.read.overlaps[slot] = false;
    r.read.fields[slot].reset();
    r.pcPortrait[slot] = portraitPath(r.saveFile, slot);

    const std::int64_t record = kPartyBlock + slot * layout.partyRecordSize;
    if (auto b = readField(r, file, record + kPartyOffsetField, 4)) {
        r.PCOffset[slot] = loadSignedLE(*b);
        r.read.PCOffset[slot] = true;
    }

    auto readName = [&](std::optional<std::int64_t> pos) {
        if (!pos) return;
        if (auto b = readField(r, file, *pos, layout.nameLength)) {
            r.pcName[slot].assign(b->begin(), b->end());
            r.read.pcName[slot] = true;
        }
    };
    if (r.game == Game::IcewindDale || slot == 0) readName(record + kPartyNameField);
    if (auto b = readField(r, file, record + kPartyNameField, kMemberNameLength); b && (*b)[0] != 0) {
        r.pcShownName[slot].assign(b->begin(), b->end());
        r.tables[slot].ownName = true;
    }

    readProficiencies(r, file, slot, record);
    readCharacterTables(r, file, slot, record);
    // Without this file's offset, reading the record would show another file's data.
    if (!r.read.PCOffset[slot]) return;
    const std::int32_t base = r.PCOffset[slot];
    if (r.game == Game::BaldursGate && slot != 0) readName(recordPosition(base, kCreNameField));
    if (r.game == Game::BaldursGate && r.pcShownName[slot].empty()) {
        if (const auto pos = recordPosition(base, kCreNameField))
            if (auto b = readField(r, file, *pos, kMemberNameLength); b && (*b)[0] != 0 && !isPlaceholderName(*b))
                r.pcShownName[slot].assign(b->begin(), b->end());
    }

    // Only a record of the version this edition writes has our fields where the table says.
    const std::string_view version = creVersion(r.read.edition);
    if (!version.empty()) {
        if (auto b = readField(r, file, base, static_cast<int>(version.size())))
            r.read.creSignature[slot] = std::equal(version.begin(), version.end(), b->begin());
    }

    for (int i = 0; i < kCreFieldCount; ++i) {
        const CreField& f = kCreFields[i];
        // In a save of an unknown edition a field whose place depends on the version is left out.
        const auto offset = f.offsetIn(r.read.edition);
        const auto pos = offset ? recordPosition(base, *offset) : std::nullopt;
        if (!pos) continue;
        if (auto b = readField(r, file, *pos, f.width())) {
            std::int32_t v = f.type == ValueType::U8 ? (*b)[0] : loadSignedLE(*b);
            if (f.rules.halvesSwapped) v = swapHalves(v);
            setFieldValue(r, f, slot, v);
            r.read.fields[slot].set(i);
            // The copy is read only so that Save may write it: the value shown is the first.
            if (f.copyOffset >= 0)
                if (const auto copy = recordPosition(base, f.copyOffset)) readField(r, file, *copy, f.width());
        }
    }
}

// Byte ranges [first, last) in the file.
struct Span {
    std::int64_t first, last;
    bool meets(const Span& o) const { return first < o.last && o.first < last; }
};

// Where Save would write the member's fields; none for a field whose position overflows.
std::vector<Span> writtenSpans(const Roster& r, int slot) {
    std::vector<Span> spans;
    for (const CreField& f : kCreFields) {
        if (!f.written()) continue;
        for (const auto offset :
             {f.offsetIn(r.read.edition), f.copyOffset >= 0 ? std::optional(f.copyOffset) : std::nullopt}) {
            if (!offset) continue;
            if (const auto pos = recordPosition(r.PCOffset[slot], *offset)) spans.push_back({*pos, *pos + f.width()});
        }
    }
    for (const Proficiency& p : r.proficiencies[slot])
        for (const std::int64_t place : p.places) spans.push_back({place, place + 1});
    return spans;
}

// The least span that holds them all.
Span envelope(const std::vector<Span>& spans) {
    Span all{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()};
    for (const Span& s : spans) all = {std::min(all.first, s.first), std::max(all.last, s.last)};
    return all;
}

bool anyMeet(const std::vector<Span>& a, const std::vector<Span>& b) {
    // Members' records lie apart in the saves the games write: their envelopes settle it at once.
    if (a.empty() || b.empty() || !envelope(a).meets(envelope(b))) return false;
    for (const Span& x : a)
        for (const Span& y : b)
            if (x.meets(y)) return true;
    return false;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readLogged(Roster& r, SaveFileHandle& file, std::int64_t pos, int width) {
    return readField(r, file, pos, width);
}

void markOverlaps(Roster& r) {
    r.read.overlaps.fill(false);
    const int members = r.read.partyCount ? std::min<int>(r.partyCount, kSlots) : 0;
    // The header and every party record the file holds.
    const Span fixed{0, kPartyBlock + (r.read.partyCount ? r.partyCount : 0) * layoutOf(r.game).partyRecordSize};
    std::array<std::vector<Span>, kSlots> spans;
    std::array<bool, kSlots> candidate{};
    for (int slot = 0; slot < members; ++slot) {
        candidate[slot] = r.read.PCOffset[slot] && r.read.creSignature[slot];
        if (!candidate[slot]) continue;
        spans[slot] = writtenSpans(r, slot);
        if (anyMeet(spans[slot], {fixed})) r.read.overlaps[slot] = true;
    }
    // Two members over the same bytes: neither is written, as either would overwrite the other.
    const auto overHeader = r.read.overlaps;
    for (int a = 0; a < members; ++a)
        for (int b = a + 1; b < members; ++b)
            if (candidate[a] && candidate[b] && !overHeader[a] && !overHeader[b] && anyMeet(spans[a], spans[b]))
                r.read.overlaps[a] = r.read.overlaps[b] = true;
}

bool CalcGameTime(Roster& r) {
    const std::int64_t shifted = static_cast<std::int64_t>(r.gameTime) - 2100;
    if (shifted < std::numeric_limits<std::int32_t>::min()) return false;
    r.gameTime = static_cast<std::int32_t>(shifted);
    // nearbyint rounds half to even in the default rounding mode.
    const double days = std::nearbyint(r.gameTime / 7200.0);
    if (days < -32768 || days > 32767) return false;
    r.gameDays = static_cast<std::int16_t>(days);
    const auto hours = static_cast<std::int32_t>(std::nearbyint(r.gameTime / 300.0));
    r.gameHours = static_cast<std::int16_t>(hours % 24);  // remainder keeps the sign of hours
    return true;
}

void ReadPC0(Roster& r, SaveFileHandle& file) { readSlot(r, file, 0); }

void ReadPCs(Roster& r, SaveFileHandle& file) {
    for (int slot = 1; slot < kSlots; ++slot) readSlot(r, file, slot);
}

void ReadIWDPCs(Roster& r, SaveFileHandle& file) {
    for (int slot = 0; slot < kSlots; ++slot) readSlot(r, file, slot);
}

std::string folderOf(std::string_view path) {
    const auto cut = path.find_last_of(kSeparators);
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut));
}

std::string saveFolderOf(std::string_view saveFile) {
    if (saveFile.size() <= 14) return std::string(saveFile);
    const std::string folder = folderOf(saveFile);
    const auto cut = folder.find_last_of(kSeparators);
    return cut == std::string::npos ? folder : folder.substr(cut + 1);
}

namespace {
std::string besideSave(std::string_view saveFile, std::string_view name) {
    std::string folder = folderOf(saveFile);
    if (folder.empty() && !saveFile.empty() && kSeparators.find(saveFile.front()) != std::string_view::npos)
        folder = std::string(1, saveFile.front());  // a save in the root folder
    if (folder.empty()) return std::string(name);
    if (kSeparators.find(folder.back()) == std::string_view::npos) folder += kSeparator;
    return folder + std::string(name);
}
}  // namespace

std::string portraitPath(std::string_view saveFile, int slot) {
    return besideSave(saveFile, "portrt" + std::to_string(slot) + ".bmp");
}

std::string screenshotPath(std::string_view saveFile, Game game) {
    return besideSave(saveFile, layoutOf(game).screenshot);
}

namespace {

// "slot 2", "slots 1 and 3", "slots 0, 1 and 4".
std::string slotList(const std::vector<int>& slots) {
    std::string text = slots.size() == 1 ? "slot " : "slots ";
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i > 0) text += i + 1 == slots.size() ? " and " : ", ";
        text += std::to_string(slots[i]);
    }
    return text;
}

}  // namespace

std::string damageOf(const Roster& r) {
    const std::int64_t size = r.read.stamp.size;
    const std::string ends = "it ends at byte " + std::to_string(size);
    if (size < kPartyBlock) return ends + " but its header reaches byte " + std::to_string(kPartyBlock);
    const int count = r.read.partyCount ? r.partyCount : 0;
    const std::int64_t records = kPartyBlock + count * layoutOf(r.game).partyRecordSize;
    if (records > size) return ends + " but its party records reach byte " + std::to_string(records);
    // Members whose character record (the part both record versions share, which holds every field
    // read) runs past the end, and members whose record would start before the file does.
    std::vector<int> cut, outside;
    std::int64_t reach = 0;
    for (int slot = 0; slot < std::min(count, kSlots); ++slot) {
        if (!r.read.PCOffset[slot]) continue;
        const std::int64_t start = r.PCOffset[slot];
        if (start < 0) {
            outside.push_back(slot);
        } else if (start + kSharedCreLength > size) {
            cut.push_back(slot);
            reach = std::max(reach, start + kSharedCreLength);
        }
    }
    std::string damage;
    if (!cut.empty())
        damage = ends + " but the character record" + (cut.size() > 1 ? "s" : "") + " of " + slotList(cut) +
                 (cut.size() > 1 ? " reach" : " reaches") + " byte " + std::to_string(reach);
    if (!outside.empty()) {
        if (!damage.empty()) damage += ", and ";
        damage += "the character record" + std::string(outside.size() > 1 ? "s" : "") + " of " + slotList(outside) +
                  " would start before its first byte";
    }
    // The party whole, the rest cut off: its header says what follows.
    if (damage.empty() && !r.read.sectionsCut.empty()) {
        std::string sections;
        for (std::size_t i = 0; i < r.read.sectionsCut.size(); ++i) {
            if (i > 0) sections += i + 1 == r.read.sectionsCut.size() ? " and " : ", ";
            sections += kHeaderSections[static_cast<std::size_t>(r.read.sectionsCut[i])].name;
        }
        damage =
            ends + " but its header places its " + sections + " up to byte " + std::to_string(r.read.sectionsReach);
    }
    return damage;
}

std::string damagedSaveMessage(std::string_view damage) {
    return "This save looks damaged: " + std::string(damage) + "; nothing in it will be written where it was not read.";
}

namespace {
LoadResult failedLoad(std::string error) {
    LoadResult failed;
    failed.error = std::move(error);
    return failed;
}
LoadResult notASave() {
    LoadResult refused;
    refused.notASave = true;
    return refused;
}
}  // namespace

LoadResult loadSave(Roster& r, FileSystem& fs, const std::string& path, Game game, LoadFiles files) {
    std::string error;
    auto file = fs.open(path, OpenMode::Read, error);
    if (!file) return failedLoad(error);
    const FileStamp stamp = file->stamp();
    if (stamp.size < 0) return failedLoad(file->lastError());
    if (files == LoadFiles::SavesOnly) {
        std::array<std::uint8_t, kSaveMark.size()> mark{};
        if (stamp.size < static_cast<std::int64_t>(mark.size())) return notASave();
        if (!file->readAt(0, mark)) return failedLoad(file->lastError());
        if (!std::equal(kSaveMark.begin(), kSaveMark.end(), mark.begin())) return notASave();
    }

    ReadAhead reads(*file, stamp.size);
    r.saveFile = path;
    r.saveFolder = saveFolderOf(path);
    r.game = game;
    r.read = ReadState{};
    r.read.stamp = stamp;
    r.read.log.reserve(512);  // a party of six logs a few hundred fields
    ++r.fileNum;

    if (auto b = readField(r, reads, 0, kSignatureLength)) {
        r.read.signature.emplace();
        std::copy(b->begin(), b->end(), r.read.signature->begin());
    }
    r.read.edition = editionOf(game, r.read.signature);
    if (auto b = readField(r, reads, kGameTimeOffset, 4)) {
        r.gameTime = loadSignedLE(*b);
        r.read.gameTime = true;
    }
    if (auto b = readField(r, reads, kGoldOffset, 4)) {
        r.partyCP = loadSignedLE(*b);
        r.read.partyCP = true;
    }
    if (auto b = readField(r, reads, kReputationOffset, 4)) {
        r.reputation = loadSignedLE(*b);
        r.read.reputation = true;
    }
    if (auto b = readField(r, reads, kPartyCountOffset, 1)) {
        r.partyCount = (*b)[0];
        r.read.partyCount = true;
    }
    readSections(r, reads);
    // A time that was not read leaves the days and hours unread too.
    if (r.read.gameTime) CalcGameTime(r);
    if (game == Game::BaldursGate) {
        ReadPC0(r, reads);
        ReadPCs(r, reads);
    } else {
        ReadIWDPCs(r, reads);
    }
    file->close();
    markOverlaps(r);
    r.fileOpen = true;
    LoadResult loaded;
    loaded.ok = true;
    loaded.damage = damageOf(r);
    return loaded;
}

}  // namespace gildmere
