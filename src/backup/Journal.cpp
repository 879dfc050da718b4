#include "backup/Journal.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "backup/BackupNames.h"
#include "backup/Folders.h"
#include "backup/NewFile.h"
#include "backup/Sha256.h"
#include "platform/FullPath.h"
#include "platform/PathText.h"

namespace gildmere {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "gildmere journal 1";
constexpr std::size_t kChunk = 1 << 16;

std::string hexOf(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out.empty() ? "-" : out;
}

std::string hexOf(const std::vector<std::uint8_t>& bytes) {
    return hexOf(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool fromHex(std::string_view hex, std::string& out) {
    out.clear();
    if (hex == "-") return true;
    if (hex.size() % 2) return false;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned v = 0;
        const auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, v, 16);
        if (ec != std::errc() || end != hex.data() + i + 2) return false;
        out += static_cast<char>(v);
    }
    return true;
}

template <typename T>
bool numberOf(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Moves the journal out of the way, under a name of its own, and says so in `result`.
RecoveryResult setAside(const BackupStore& store, const std::string& savePath, RecoveryResult result, std::string why) {
    const fs::path journal = pathFromUtf8(journalPath(store, savePath));
    const fs::path kept = journal.parent_path() / pathFromUtf8("journal-" + backupId(utcNowMs()) + ".kept");
    std::error_code ec;
    fs::rename(journal, kept, ec);
    if (ec) {
        result.status = RecoveryStatus::Failed;
        result.why = why + "; the journal could not be put aside: " + ec.message();
        return result;
    }
    syncFolder(utf8FromPath(journal.parent_path()));
    result.status = RecoveryStatus::SetAside;
    result.keptAt = utf8FromPath(kept);
    result.why = std::move(why);
    return result;
}

RecoveryResult failed(RecoveryResult result, std::string why) {
    result.status = RecoveryStatus::Failed;
    result.why = std::move(why);
    return result;
}

// Whether every byte of `file` outside the journal's ranges equals the backup's; `digest` gets the
// backup's SHA-256. Reads both in small pieces; nullopt (with the reason) when either cannot be read.
std::optional<bool> restEqualsBackup(const Journal& j, SaveFileHandle& file, SaveFileHandle& backup,
                                     std::string& digest, std::string& reason) {
    const FileStamp b = backup.stamp();
    if (b.size < 0) return reason = backup.lastError(), std::nullopt;
    if (b.size != j.file.size) return false;
    Sha256 hash;
    bool same = true;
    std::vector<std::uint8_t> mine;
    std::vector<std::uint8_t> theirs;
    for (std::int64_t at = 0; at < b.size;) {
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(b.size - at, kChunk));
        mine.resize(n);
        theirs.resize(n);
        if (!file.readAt(at, mine)) return reason = file.lastError(), std::nullopt;
        if (!backup.readAt(at, theirs)) return reason = backup.lastError(), std::nullopt;
        hash.add(theirs);
        // The journalled ranges may hold old or new bytes; they were checked on their own.
        for (const JournalWrite& w : j.writes) {
            const std::int64_t from = std::max(at, w.position);
            const std::int64_t to = std::min<std::int64_t>(at + static_cast<std::int64_t>(n),
                                                           w.position + static_cast<std::int64_t>(w.oldBytes.size()));
            for (std::int64_t i = from; i < to; ++i)
                theirs[static_cast<std::size_t>(i - at)] = mine[static_cast<std::size_t>(i - at)];
        }
        same = same && mine == theirs;
        at += static_cast<std::int64_t>(n);
    }
    digest = hash.hex();
    return same;
}

}  // namespace

std::string journalPath(const BackupStore& store, const std::string& savePath) {
    const std::string folder = store.folderFor(savePath);
    return folder.empty() ? std::string() : utf8FromPath(pathFromUtf8(folder) / "journal");
}

std::string journalText(const Journal& j) {
    std::ostringstream out;
    out << kHeader << '\n'
        << "save " << hexOf(j.savePath) << '\n'
        << "backup " << (j.backupId.empty() ? "-" : j.backupId) << ' '
        << (j.backupSha256.empty() ? "-" : j.backupSha256) << '\n'
        << "file " << j.file.device << ' ' << j.file.inode << ' ' << j.file.size << '\n';
    if (j.undone) out << "undone\n";
    for (const JournalWrite& w : j.writes)
        out << "write " << w.position << ' ' << hexOf(w.oldBytes) << ' ' << hexOf(w.newBytes) << '\n';
    out << "end " << j.writes.size() << '\n';
    return out.str();
}

bool parseJournal(const std::string& text, Journal& j) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    j = {};
    bool haveSave = false, haveBackup = false, haveFile = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "save") {
            std::string hex;
            words >> hex;
            if (!fromHex(hex, j.savePath)) return false;
            haveSave = true;
        } else if (key == "backup") {
            // Journals of earlier versions name the backup without its digest.
            words >> j.backupId >> j.backupSha256;
            if (j.backupId == "-") j.backupId.clear();
            if (j.backupSha256 == "-") j.backupSha256.clear();
            haveBackup = true;
        } else if (key == "undone") {
            j.undone = true;
        } else if (key == "file") {
            std::string dev, ino, size;
            words >> dev >> ino >> size;
            if (!numberOf(dev, j.file.device) || !numberOf(ino, j.file.inode) || !numberOf(size, j.file.size))
                return false;
            haveFile = true;
        } else if (key == "write") {
            std::string pos, oldHex, newHex, oldBytes, newBytes;
            words >> pos >> oldHex >> newHex;
            JournalWrite w;
            if (!numberOf(pos, w.position) || w.position < 0 || !fromHex(oldHex, oldBytes) ||
                !fromHex(newHex, newBytes) || oldBytes.size() != newBytes.size() || oldBytes.empty())
                return false;
            w.oldBytes.assign(oldBytes.begin(), oldBytes.end());
            w.newBytes.assign(newBytes.begin(), newBytes.end());
            j.writes.push_back(std::move(w));
        } else if (key == "end") {
            std::size_t count = 0;
            std::string n;
            words >> n;
            return numberOf(n, count) && count == j.writes.size() && haveSave && haveBackup && haveFile;
        } else {
            return false;
        }
    }
    return false;  // no end line: not a whole journal
}

bool writeJournal(const BackupStore& store, const Journal& journal, std::string& reason) {
    const std::string path = journalPath(store, journal.savePath);
    if (path.empty()) return reason = "no folder for backups is set", false;
    const std::string text = journalText(journal);
    NewFile file(store.files());
    file.setMode(0600);
    file.setSync(store.syncs());
    if (!file.create(path) || !file.write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}) ||
        !file.commit())
        return reason = file.error(), false;
    return true;
}

bool removeJournal(const BackupStore& store, const std::string& savePath, std::string& reason, bool flush) {
    const fs::path path = pathFromUtf8(journalPath(store, savePath));
    std::error_code ec;
    if (!fs::remove(path, ec) && ec) return reason = ec.message(), false;
    if (flush && store.syncs()) syncFolder(utf8FromPath(path.parent_path()));
    return true;
}

namespace {

// Reads and judges the journal of `savePath` against the file, opened in `mode` into `file`;
// writes nothing. A journal is acted on only with proof: it names an existing backup whose bytes
// are those it recorded, the file is still the one it names, every range holds its old or new
// bytes and every other byte equals that backup.
RecoveryPlan examine(const BackupStore& store, const std::string& savePath, FileSystem& files, OpenMode mode,
                     std::unique_ptr<SaveFileHandle>& file) {
    RecoveryPlan plan;
    const std::string path = journalPath(store, savePath);
    std::error_code ec;
    if (path.empty() || !fs::exists(pathFromUtf8(path), ec)) return plan;
    auto setAside = [&plan](std::string why) {
        plan.action = RecoveryPlan::Action::SetAside;
        plan.why = std::move(why);
        return plan;
    };
    auto fail = [&plan](std::string why) {
        plan.action = RecoveryPlan::Action::Fail;
        plan.why = std::move(why);
        return plan;
    };

    std::ifstream in(pathFromUtf8(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return fail("the journal \"" + path + "\" cannot be read");
    // Closed now: Windows would not let an open file be renamed or removed.
    in.close();
    Journal& j = plan.journal;
    if (!parseJournal(text.str(), j)) return setAside("the journal is damaged");
    plan.backupId = j.backupId;
    if (saveIdentity(fullPath(j.savePath)) != saveIdentity(fullPath(savePath)))
        return setAside("the journal names another file");
    if (j.backupId.empty()) return setAside("the journal names no backup of the file as it was");
    const auto backup = store.find(savePath, j.backupId);
    if (!backup) return setAside("the backup it names (" + j.backupId + ") does not exist");
    // The backup's own checksum stands in for the digest a journal of an earlier version lacks.
    const std::string expected = !j.backupSha256.empty() ? j.backupSha256 : backup->sha256;
    if (expected.empty()) return setAside("the backup it names (" + j.backupId + ") has no checksum");

    std::string error;
    file = files.open(savePath, mode, error);
    if (!file) {
        if (!fs::exists(pathFromUtf8(savePath), ec)) return setAside("the file is gone");
        return fail(error);
    }
    const FileStamp now = file->stamp();
    if (now.size < 0) return fail(file->lastError());
    if (!now.sameFile(j.file) || now.size != j.file.size) return setAside("another file is in its place");

    // An undone save puts the old bytes back; any other is finished with the new ones.
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < j.writes.size(); ++i) {
        const JournalWrite& w = j.writes[i];
        bytes.resize(w.oldBytes.size());
        if (!file->readAt(w.position, bytes)) return fail(file->lastError());
        const auto& wanted = j.undone ? w.oldBytes : w.newBytes;
        if (bytes == wanted) continue;
        if (bytes != w.oldBytes && bytes != w.newBytes) return setAside("the file holds other values than that save's");
        plan.pending.push_back(i);
    }
    auto copy = files.open(backup->path, OpenMode::Read, error);
    if (!copy) return fail("the backup \"" + backup->path + "\" cannot be read: " + error);
    std::string digest;
    const auto same = restEqualsBackup(j, *file, *copy, digest, error);
    if (!same) return fail(error);
    if (digest != expected) return setAside("the backup it names (" + j.backupId + ") is damaged");
    if (!*same) return setAside("the file changed since that save began");
    plan.action = plan.pending.empty() ? RecoveryPlan::Action::Remove : RecoveryPlan::Action::Write;
    return plan;
}

}  // namespace

RecoveryPlan planRecovery(const BackupStore& store, const std::string& savePath, FileSystem& files) {
    std::unique_ptr<SaveFileHandle> file;
    return examine(store, savePath, files, OpenMode::Read, file);
}

RecoveryResult recoverSave(const BackupStore& store, const std::string& savePath, FileSystem& files) {
    RecoveryResult result;
    std::unique_ptr<SaveFileHandle> file;
    const RecoveryPlan plan = examine(store, savePath, files, OpenMode::ReadWriteExisting, file);
    result.backupId = plan.backupId;
    std::string error;
    switch (plan.action) {
        case RecoveryPlan::Action::None:
            return result;
        case RecoveryPlan::Action::SetAside:
            return setAside(store, savePath, result, plan.why);
        case RecoveryPlan::Action::Fail:
            return failed(result, plan.why);
        case RecoveryPlan::Action::Remove:
            // A save that was finished (or undone) whose journal was left behind: nothing to say.
            if (file) file->close();
            if (!removeJournal(store, savePath, error, false))
                return failed(result, "the journal of a finished save could not be removed: " + error);
            return result;
        case RecoveryPlan::Action::Write:
            break;
    }
    const Journal& j = plan.journal;
    for (std::size_t i : plan.pending) {
        const JournalWrite& w = j.writes[i];
        if (!file->writeAt(w.position, j.undone ? w.oldBytes : w.newBytes)) return failed(result, file->lastError());
    }
    if (!file->sync()) return failed(result, file->lastError());
    file->close();
    result.written = static_cast<int>(plan.pending.size());
    // Left behind after all, it would be found finished and removed then.
    if (!removeJournal(store, savePath, error, false))
        return failed(result, "the save was finished, but its journal could not be removed: " + error);
    result.status = j.undone ? RecoveryStatus::Undone : RecoveryStatus::Finished;
    return result;
}

}  // namespace gildmere
