// libFuzzer target: arbitrary bytes as a save file, opened, edited through the edit boxes and saved
// through the program's own Open and Save commands. Aborts when a save changes a byte it must not:
//  - a save without edits leaves the file byte-identical;
//  - a save with edits changes only bytes of edited fields that lie inside the file, in member
//    slots below the member count (at most six), and the gold only when it was edited;
//  - a refused save changes nothing;
//  - a successful save holds the stored value of every edited field it could write unambiguously.
// The allowed bytes are worked out here from the input alone, not from the loader's bookkeeping.

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FuzzInput.h"
#include "StructuralCheck.h"
#include "platform/FileChooser.h"
#include "platform/Messages.h"
#include "roster/ByteOrder.h"
#include "roster/Convert.h"
#include "roster/FileIO.h"
#include "roster/Layout.h"
#include "roster/Loader.h"
#include "roster/Roster.h"
#include "startup/Commands.h"
#include "view/MemoryScreen.h"
#include "view/View.h"

namespace fs = std::filesystem;
using namespace gildmere;

namespace {

// A folder of this process's own, so that parallel fuzzing jobs never share a file. In memory
// where the system offers it: every save ends with an fsync, which on a disk costs milliseconds.
class Workspace {
public:
    Workspace() {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        removeStale(base);
        dir_ = base / (kPrefix + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    ~Workspace() { remove(); }
    void remove() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& dir() const { return dir_; }

private:
    static inline const std::string kPrefix = "gildmere-fuzz-";

    // Folders of fuzzing processes that ended without cleaning up (a crash, a kill).
    static void removeStale(const fs::path& base) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(base, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(kPrefix, 0) != 0) continue;
            const long pid = std::strtol(name.c_str() + kPrefix.size(), nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ec);
        }
    }

    fs::path dir_;
};

Workspace& workspace() {
    static Workspace w;
    return w;
}

class QuietMessages : public Messages {
public:
    void show(std::string_view) override {}
};

class FixedChooser : public FileChooser {
public:
    explicit FixedChooser(FileChoice choice) : choice_(std::move(choice)) {}
    FileChoice chooseSaveFile(const std::string&) override { return choice_; }

private:
    FileChoice choice_;
};

void writeBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Range {
    std::int64_t begin = 0;
    std::int64_t end = 0;  // one past the last byte
    bool overlaps(const Range& o) const { return begin < o.end && o.begin < end; }
};

// What a save of this file may write, from the file's own bytes: nothing for a signature the
// file's name does not go with; else the gold, and for every slot below the member count whose
// record starts with the edition's version the written character-record fields whose bytes lie
// inside the file, unless one of them lies over the header or the party records.
struct Writable {
    std::optional<Range> gold;
    std::array<std::array<std::optional<Range>, kCreFieldCount>, kSlots> fields{};
    // The second copy a field is written to with it (the gender's), where it has one.
    std::array<std::array<std::optional<Range>, kCreFieldCount>, kSlots> copies{};
    std::array<bool, kSlots> creRecord{};  // the record starts with the edition's version
    // Bytes whose bits 0 to 2 may hold a member's proficiency stars: the weapon-class bytes of the
    // first game and Icewind Dale; in the later editions the stars' byte of every entry the
    // record's effect list counts (any opcode: more than the editor writes, never less).
    std::array<std::vector<Range>, kSlots> proficiencies{};

    Writable(std::span<const std::uint8_t> file, Game game) {
        const auto size = static_cast<std::int64_t>(file.size());
        auto inside = [&](std::int64_t pos, int width) { return pos >= 0 && pos + width <= size; };
        std::optional<Signature> signature;
        if (inside(0, kSignatureLength)) std::copy_n(file.begin(), kSignatureLength, signature.emplace().begin());
        const Edition edition = editionOf(game, signature);
        if (edition == Edition::Unknown) return;
        const std::string_view version = creVersion(edition);
        if (inside(kGoldOffset, 4)) gold = Range{kGoldOffset, kGoldOffset + 4};
        if (!inside(kPartyCountOffset, 1)) return;
        const int count = file[kPartyCountOffset];
        const int members = std::min<int>(count, kSlots);
        const Range fixed{0, kPartyBlock + count * layoutOf(game).partyRecordSize};
        for (int slot = 0; slot < members; ++slot) {
            const std::int64_t field = kPartyBlock + slot * layoutOf(game).partyRecordSize + kPartyOffsetField;
            if (!inside(field, 4)) continue;
            const std::int32_t base = loadSignedLE(file.subspan(static_cast<std::size_t>(field), 4));
            if (inside(base, static_cast<int>(version.size())))
                creRecord[slot] =
                    std::equal(version.begin(), version.end(), file.begin() + static_cast<std::ptrdiff_t>(base));
            if (!creRecord[slot]) continue;
            bool overFixed = false;
            for (int row = 0; row < kCreFieldCount; ++row) {
                const CreField& f = kCreFields[row];
                const auto offset = f.offsetIn(edition);
                if (!f.written() || !offset) continue;
                const auto place = [&](std::int32_t at) -> std::optional<Range> {
                    const std::int64_t pos = static_cast<std::int64_t>(base) + at;
                    // The position is computed in signed 32-bit arithmetic; an overflow reads nothing.
                    if (pos > std::numeric_limits<std::int32_t>::max() ||
                        pos < std::numeric_limits<std::int32_t>::min())
                        return std::nullopt;
                    if (Range{pos, pos + f.width()}.overlaps(fixed)) overFixed = true;
                    if (!inside(pos, f.width())) return std::nullopt;
                    return Range{pos, pos + f.width()};
                };
                fields[slot][row] = place(*offset);
                if (f.copyOffset >= 0) copies[slot][row] = place(f.copyOffset);
            }
            if (overFixed) {
                fields[slot] = copies[slot] = {};
                continue;
            }
            addProficiencies(file, edition, slot, base);
        }
    }

    void addProficiencies(std::span<const std::uint8_t> file, Edition edition, int slot, std::int64_t base) {
        const auto size = static_cast<std::int64_t>(file.size());
        auto at = [&](std::int64_t pos, int width) -> std::optional<std::int64_t> {
            if (pos < 0 || pos + width > size) return std::nullopt;
            return loadSignedLE(file.subspan(static_cast<std::size_t>(pos), static_cast<std::size_t>(width)));
        };
        if (edition == Edition::BaldursGate || edition == Edition::IcewindDale) {
            const int bytes = edition == Edition::BaldursGate ? 8 : 15;
            for (int i = 0; i < bytes; ++i)
                if (base + 0x6E + i < size) proficiencies[slot].push_back({base + 0x6E + i, base + 0x6E + i + 1});
            return;
        }
        const auto format = at(base + 0x33, 1), first = at(base + 0x2C4, 4), count = at(base + 0x2C8, 4);
        if (!format || !first || !count) return;
        const std::int64_t entry = (*format & 0xFF) == 0 ? 0x30 : 0x108, stars = (*format & 0xFF) == 0 ? 0x04 : 0x14;
        const std::int64_t start = base + *first, entries = *count & 0xFFFFFFFF;
        if (start < 0) return;
        for (std::int64_t i = 0; i < entries && start + (i + 1) * entry <= size; ++i)
            proficiencies[slot].push_back({start + i * entry + stars, start + i * entry + stars + 1});
    }

    // Whether any other writable range shares a byte with this one (records that overlap each
    // other, or a record over the header): the last write there wins, so its value is not known.
    bool shared(int slot, int row) const {
        const Range r = *fields[slot][row];
        if (gold && gold->overlaps(r)) return true;
        for (int s = 0; s < kSlots; ++s)
            for (int w = 0; w < kCreFieldCount; ++w)
                if ((s != slot || w != row) &&
                    ((fields[s][w] && fields[s][w]->overlaps(r)) || (copies[s][w] && copies[s][w]->overlaps(r))))
                    return true;
        return false;
    }
    bool goldShared() const {
        for (const auto* table : {&fields, &copies})
            for (const auto& slot : *table)
                for (const auto& f : slot)
                    if (f && gold->overlaps(*f)) return true;
        return false;
    }
};

[[noreturn]] void breach(const std::string& what) {
    workspace().remove();
    std::fprintf(stderr, "\nSAVE BREACH: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string hex(std::int64_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%llx", static_cast<long long>(v));
    return buf;
}

void expectValue(const std::vector<std::uint8_t>& after, Range r, std::int32_t expected, const std::string& field) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(r.end - r.begin));
    storeLE(expected, bytes);
    if (!std::equal(bytes.begin(), bytes.end(), after.begin() + r.begin))
        breach("the save succeeded but " + field + " at " + hex(r.begin) + " does not hold " + numberToText(expected));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzCase input = fuzz::decodeInput({data, size});
    const GameLayout& layout = layoutOf(input.game);
    const fs::path path = workspace().dir() / std::string(layout.saveName);
    // Structural edits, chosen by the same edit bytes, in memory first.
    if (size > 2)
        fuzz::checkStructuralEdits(
            input.file, input.game,
            std::span(data + 2, std::min(size - 2, static_cast<std::size_t>(data[1] % 9) * fuzz::kEditSize)), path,
            breach);
    writeBytes(path, input.file);

    Roster roster;
    roster.BGPath = "C:\\";
    roster.IWDPath = "C:\\";
    MemoryScreen screen;
    QuietMessages messages;
    FixedChooser chooser({true, path.string(), std::string(layout.saveName)});
    Program program{roster, screen, messages, chooser, nativeFileSystem()};
    // Backups go into the workspace; these throwaway copies need not reach the disk.
    program.backups = BackupStore((workspace().dir() / "backups").string());
    program.backups.setSync(false);
    const auto backupsBefore = program.backups.list(path.string());
    const std::string newestBefore = backupsBefore.empty() ? std::string() : backupsBefore.front().id;

    OpenSaveGame(program);
    // The editor opens only a file that begins as every save of these games does; any other is
    // refused, and nothing is written to it.
    const bool beginsAsASave =
        input.file.size() >= kSaveMark.size() && std::equal(kSaveMark.begin(), kSaveMark.end(), input.file.begin());
    if (!beginsAsASave) {
        if (roster.fileOpen) breach("a file that does not begin with GAME was opened");
        if (SaveGame(program) || !std::ranges::equal(readBytes(path), input.file))
            breach("a file that is no save was saved or written");
        return 0;
    }
    if (!roster.fileOpen) breach("a save-game file that exists was not opened");
    // The values as read: a box left showing one holds no edit, whatever the value.
    const Roster opened = roster;

    // Type each edit like a user: click the member's portrait when another member is shown, then
    // type into the box (or into the gold box).
    std::set<std::pair<int, int>> edited;
    std::set<int> proficienciesEdited;  // slots
    bool goldEdited = false;
    int shown = -1;
    for (const fuzz::Edit& e : input.edits) {
        if (e.gold) {
            screen.setText(TextItem::txtCash, e.text);
            goldEdited = true;
            continue;
        }
        if (e.slot != shown) {
            ShowPC(roster, screen, e.slot);
            shown = e.slot;
        }
        if (isProficiencyRow(e.row)) {
            // Only the rows of the member's own proficiencies are shown to type into.
            if (boxKey(roster, e.row, e.slot).empty()) continue;
            screen.setBoxText(e.row, e.slot, e.text);
            proficienciesEdited.insert(e.slot);
            continue;
        }
        screen.setBoxText(e.row, e.slot, e.text);
        edited.insert({e.row, e.slot});
    }

    const bool saved = SaveGame(program);
    const std::vector<std::uint8_t> after = readBytes(path);
    const std::span<const std::uint8_t> before = input.file;

    if (after.size() != before.size())
        breach("the file's size changed from " + std::to_string(before.size()) + " to " + std::to_string(after.size()));
    // A save that changed the file kept what it held before, and only then.
    const auto backups = program.backups.list(path.string());
    const bool changed = !std::equal(before.begin(), before.end(), after.begin());
    if (changed && (backups.empty() || !std::ranges::equal(readBytes(backups.front().path), input.file)))
        breach("the file was written without a backup of what it held");
    if (!changed && !backups.empty() && backups.front().id != newestBefore)
        breach("a backup was made although nothing was written");
    const bool anyEdit = goldEdited || !edited.empty() || !proficienciesEdited.empty();
    if (!saved || !anyEdit) {
        if (!std::equal(before.begin(), before.end(), after.begin()))
            breach(saved ? "a save without edits changed the file" : "a refused save changed the file");
        return 0;
    }

    const Writable writable(before, input.game);
    // The bits each byte may change in: all of a field's, only the stars' of a proficiency's.
    std::vector<std::uint8_t> allowed(before.size(), 0);
    auto allow = [&](Range r, std::uint8_t bits = 0xFF) {
        for (std::int64_t i = r.begin; i < r.end; ++i) allowed[static_cast<std::size_t>(i)] |= bits;
    };
    if (goldEdited && writable.gold) allow(*writable.gold);
    for (const auto& [row, slot] : edited) {
        if (const auto& r = writable.fields[slot][row]) allow(*r);
        if (const auto& r = writable.copies[slot][row]) allow(*r);
    }
    for (const int slot : proficienciesEdited)
        for (const Range& r : writable.proficiencies[slot]) allow(r, 0x07);
    for (std::size_t i = 0; i < before.size(); ++i)
        if ((before[i] ^ after[i]) & ~allowed[i])
            breach("byte " + hex(static_cast<std::int64_t>(i)) + " changed although it belongs to no edited field");

    // A successful save stored every edit first: each edited field that only this field writes
    // now holds the value its box converts to.
    const std::string separator = screen.decimalSeparator();
    if (goldEdited && writable.gold && !writable.goldShared()) {
        const Converted gold = textToNumber(screen.text(TextItem::txtCash), kGoldMin, kGoldMax, separator);
        if (gold.ok()) expectValue(after, *writable.gold, gold.value, "the gold");
    }
    for (const auto& [row, slot] : edited) {
        const auto& r = writable.fields[slot][row];
        if (!r || !writable.creRecord[slot] || writable.shared(slot, row)) continue;
        const std::string text = screen.boxText(row, slot);
        if (text.empty()) continue;  // an empty box holds no edit
        const CreField& f = kCreFields[row];
        if (text == fieldText(f, fieldValue(opened, f, slot))) continue;
        const Converted value = fieldFromText(f, text, separator);
        if (!value.ok())
            breach("the save succeeded although " + std::string(kCreFields[row].boxName) + " holds \"" + text +
                   "\", which does not convert");
        expectValue(after, *r, value.value, std::to_string(slot) + "." + std::string(kCreFields[row].rosterName));
    }
    return 0;
}
