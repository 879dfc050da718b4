// File > Open and File > Save when the file system misbehaves, driven as the user drives them: the
// Open dialog's answer, edits typed into the boxes of a MemoryScreen, the message box, and the real
// file layer (or one that injects the failure). Whatever goes wrong, the user is told which file and
// why, the file is left as it was, nothing is created, and the edits stay on screen for a retry.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "roster/ByteOrder.h"
#include "startup/Commands.h"
#include "startup/Reread.h"
#include "support/SaveBuilder.h"
#include "support/SystemFacts.h"
#include "support/TestProgram.h"
#include "view/View.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using fixture::SystemFailure;
using fixture::systemReason;

// The main window and its dialogs without a display, over a file layer that can be told to fail.
struct Window : fixture::TestProgram {
    void open(const fs::path& file) {
        chooser.answers.push_back(file);
        OpenSaveGame(program);
    }
    bool save() { return SaveGame(program); }

    // Everything the user typed or sees in the boxes, and the gold and name on the main window.
    std::vector<std::string> shown() const {
        std::vector<std::string> out{screen.text(TextItem::txtCash), screen.text(TextItem::lblName)};
        for (int slot = 0; slot < kSlots; ++slot)
            for (int row = 0; row < kCreFieldCount; ++row) out.push_back(screen.boxText(row, slot));
        return out;
    }
};

bool runsAsRoot() {
#ifdef _WIN32
    return false;
#else
    return ::geteuid() == 0;
#endif
}

// ---------------------------------------------------------------------------------------------
// Open

// A save the system will not let Open read. Rows that need symbolic links, FIFOs or permission
// bits exist only where those do.
TEST(OpenFaults, AFileThatCannotBeReadIsNamedWithTheReasonAndOpensNothing) {
    struct Row {
        const char* what;
        std::function<fs::path(const fs::path& dir)> make;  // the path the user picks
        std::string reason;                                 // the system's text
        std::string injected;                               // an open failure from the file layer
        bool lockFolder = false;                            // no permissions on its folder during Open
    };
#ifndef _WIN32
    const auto folder = [](const fs::path& dir, const char* name) {
        fs::create_directories(dir / name);
        return dir / name;
    };
#endif
    const std::vector<Row> rows = {
#ifndef _WIN32
        {"a broken symbolic link",
         [&](const fs::path& dir) {
             const fs::path link = folder(dir, "Broken") / "BALDUR.GAM";
             fs::create_symlink(dir / "Gone" / "BALDUR.GAM", link);
             return link;
         },
         "No such file or directory", ""},
        {"a link to itself",
         [&](const fs::path& dir) {
             const fs::path link = folder(dir, "Loop") / "ICEWIND.GAM";
             fs::create_symlink("ICEWIND.GAM", link);
             return link;
         },
         "Too many levels of symbolic links", ""},
        {"a link to a folder",
         [&](const fs::path& dir) {
             const fs::path link = folder(dir, "ToFolder") / "BALDUR.GAM";
             fs::create_symlink(folder(dir, "Elsewhere"), link);
             return link;
         },
         "Is a directory", ""},
        // Opening a FIFO for reading would wait for a writer: the open must not block.
        {"a FIFO",
         [&](const fs::path& dir) {
             const fs::path fifo = folder(dir, "Fifo") / "BALDUR.GAM";
             EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
             return fifo;
         },
         "Not a regular file", ""},
        {"in a folder that may not be searched",
         [&](const fs::path& dir) {
             return fixture::writeSaveFolder(dir / "Locked", fixture::defaultSave(Game::BaldursGate), false);
         },
         "Permission denied", "", true},
#endif
        {"an I/O error from the file layer",
         [](const fs::path& dir) {
             return fixture::writeSaveFolder(dir / "Faulty", fixture::defaultSave(Game::IcewindDale), false);
         },
         "Input/output error", "Input/output error"},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.lockFolder && runsAsRoot()) continue;  // root ignores permission bits
        fixture::TempDir dir;
        const fs::path file = row.make(dir.path());
        std::error_code ec;
        const bool existed = fs::exists(fs::symlink_status(file, ec));
        const Bytes bytes = fs::is_regular_file(file, ec) ? fixture::readFile(file) : Bytes{};
        Window w;
        w.files.faults.openError = row.injected;
        if (row.lockFolder) fs::permissions(file.parent_path(), fs::perms::none);
        w.open(file);
        if (row.lockFolder) fs::permissions(file.parent_path(), fs::perms::owner_all);

        ASSERT_EQ(w.messages.shown.size(), 1u);
        EXPECT_EQ(w.messages.shown[0], "Cannot open " + file.string() + ":\n" + row.reason + ".");
        // No file is open: Save is not offered and does nothing if reached.
        EXPECT_FALSE(w.roster.fileOpen);
        EXPECT_FALSE(w.screen.fileMenus());
        EXPECT_EQ(w.screen.text(TextItem::Caption), "Gildmere");
        w.files.faults = {};
        w.files.counts = {};
        EXPECT_FALSE(w.save());
        EXPECT_EQ(w.files.counts.opens, 0);
        EXPECT_EQ(w.messages.shown.size(), 1u);
        // Nothing was created or changed: the link still leads nowhere, the file holds its bytes.
        EXPECT_EQ(fs::exists(fs::symlink_status(file, ec)), existed);
        EXPECT_FALSE(fs::exists(dir.path() / "Gone"));
        if (!bytes.empty()) {
            EXPECT_EQ(fixture::readFile(file), bytes);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Save

// What the user typed before choosing Save: members 0, 3 and 5 and the gold; member 5 is shown.
struct Typed {
    int slot;
    const char* field;
    std::int32_t value;
};
constexpr Typed kTyped[] = {{0, "pcExp", 123456}, {0, "pcCurHP", -7}, {3, "pcStr", 18}, {5, "pcAC", 2}};
constexpr std::int32_t kTypedGold = 1500;

// A party of six on a temporary copy, opened through File > Open, with kTyped in its boxes.
struct EditedSave {
    fixture::TempDir dir;
    fixture::SaveSpec saveSpec = fixture::defaultSave(Game::BaldursGate);
    fs::path file = fixture::writeSaveFolder(dir.path() / "Party", saveSpec, false);
    Bytes before = fixture::readFile(file);
    Window w;

    EditedSave() {
        w.open(file);
        for (const Typed& t : kTyped) {
            ShowPC(w.roster, w.screen, t.slot);  // a click on the member's portrait
            w.screen.setBoxText(fieldIndex(t.field), t.slot, numberToText(t.value));
        }
        w.screen.setText(TextItem::txtCash, numberToText(kTypedGold));
    }

    // The file as a successful save of the edits leaves it.
    Bytes saved() const {
        Bytes out = before;
        storeLE(kTypedGold, std::span(out).subspan(kGoldOffset, 4));
        for (const Typed& t : kTyped) {
            const CreField& f = kCreFields[fieldIndex(t.field)];
            storeLE(t.value, std::span(out).subspan(fixture::creOffset(saveSpec, t.slot) + f.offset, f.width()));
        }
        return out;
    }
    Bytes now() const { return fixture::readFile(file); }
};

// What a refused or failed save must leave of the file at the path the user opened.
enum class Left {
    AsRead,      // byte-identical to what Open read
    AsTampered,  // byte-identical to what the other program left
    Nothing,     // no file: it was not created again
    NotAFile,    // what took the file's place, untouched: a folder stays empty
};

constexpr std::string_view kLeftAsItWas = ". The file was left as it was.";
constexpr std::string_view kNotCreated = ". Nothing was written and no file was created.";
// A file changed on disk is not a message but a question (read it again, or keep the edits).
constexpr std::string_view kChanged = "(the question)";

TEST(SaveFaults, EachFaultIsNamedLeavesTheFileAndKeepsTheEdits) {
    struct Row {
        const char* what;
        std::function<void(EditedSave&)> arrange;  // after the edits, before Save
        std::string reason;                        // the system's text; empty for a changed file
        std::string_view tail;                     // the message's last sentence
        Left left;
        // Undoes the fault; then the same Save goes through. Null: the fault cannot be undone.
        std::function<void(EditedSave&)> undo;
    };
    const auto clearFaults = [](EditedSave& s) { s.w.files.faults = {}; };
    const auto injectOpen = [](std::string reason) {
        return [reason](EditedSave& s) { s.w.files.faults.openError = reason; };
    };
    const auto failWrite = [](int n, std::string reason, bool half) {
        return [=](EditedSave& s) {
            s.w.files.faults.failWrite = n;
            s.w.files.faults.writeError = reason;
            s.w.files.faults.halfWritten = half;
        };
    };
    const auto rewrite = [](std::function<void(Bytes&)> change, bool keepTime) {
        return [=](EditedSave& s) {
            const fixture::FileTime time = fixture::modificationTime(s.file);
            Bytes bytes = s.before;
            change(bytes);
            fixture::writeFile(s.file, bytes);
            if (keepTime) fixture::setModificationTime(s.file, time);
        };
    };
    const auto memberByte = [](int slot, const char* field) {
        return fixture::creOffset(fixture::defaultSave(Game::BaldursGate), slot) + kCreFields[fieldIndex(field)].offset;
    };
    // Read-only as the system reports it; root writes read-only files, so there (and on Windows,
    // whose attribute the runtime maps its own way) the refusal comes through the file layer.
#ifdef _WIN32
    const bool modes = false;
#else
    const bool modes = !runsAsRoot();
#endif
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

    const std::vector<Row> rows = {
        {"read-only",
         modes ? std::function<void(EditedSave&)>([=](EditedSave& s) { fs::permissions(s.file, readOnly); })
               : injectOpen("Permission denied"),
         "Permission denied", kLeftAsItWas, Left::AsRead,
         [=](EditedSave& s) {
             s.w.files.faults = {};
             if (modes) fs::permissions(s.file, fs::perms::owner_read | fs::perms::owner_write);
         }},
        {"deleted", [](EditedSave& s) { fs::remove(s.file); }, systemReason(SystemFailure::NoSuchFile), kNotCreated,
         Left::Nothing, nullptr},
        {"renamed away", [](EditedSave& s) { fs::rename(s.file, s.file.parent_path() / "BALDUR.OLD"); },
         systemReason(SystemFailure::NoSuchFile), kNotCreated, Left::Nothing, nullptr},
        {"its folder removed", [](EditedSave& s) { fs::remove_all(s.file.parent_path()); },
         systemReason(SystemFailure::NoSuchFolder), kNotCreated, Left::Nothing, nullptr},
        {"replaced by a folder",
         [](EditedSave& s) {
             fs::remove(s.file);
             fs::create_directory(s.file);
         },
         systemReason(SystemFailure::IsAFolder), kNotCreated, Left::NotAFile, nullptr},
#ifndef _WIN32
        // Following the link must not create the file it names.
        {"replaced by a link to nothing",
         [](EditedSave& s) {
             fs::remove(s.file);
             fs::create_symlink("NEW.GAM", s.file);
         },
         "No such file or directory", kNotCreated, Left::Nothing, nullptr},
        // A FIFO would block an open that waits for the other end.
        {"replaced by a FIFO",
         [](EditedSave& s) {
             fs::remove(s.file);
             EXPECT_EQ(::mkfifo(s.file.c_str(), 0600), 0);
         },
         "Not a regular file", kNotCreated, Left::NotAFile, nullptr},
#endif
        {"truncated", rewrite([](Bytes& b) { b.resize(0x400); }, false), "", kChanged, Left::AsTampered, nullptr},
        {"rewritten by another program, same size",
         rewrite([=](Bytes& b) { b[memberByte(1, "pcExp")] ^= 0x40; }, false), "", kChanged, Left::AsTampered, nullptr},
        {"same size, a read byte changed, the time put back",
         rewrite([](Bytes& b) { b[fixture::partyRecordOffset(Game::BaldursGate, 4) + kPartyOffsetField] ^= 1; }, true),
         "", kChanged, Left::AsTampered, nullptr},
        {"only touched",
         [](EditedSave& s) { fs::last_write_time(s.file, fs::last_write_time(s.file) + std::chrono::seconds(3)); }, "",
         kChanged, Left::AsTampered, nullptr},
        {"disk full at the first write", failWrite(1, "No space left on device", false), "No space left on device",
         kLeftAsItWas, Left::AsRead, clearFaults},
        {"an I/O error at the third write", failWrite(3, "Input/output error", false), "Input/output error",
         kLeftAsItWas, Left::AsRead, clearFaults},
        // The second write is member 0's experience, four bytes: two reach the file.
        {"a write failing half-way", failWrite(2, "No space left on device", true), "No space left on device",
         kLeftAsItWas, Left::AsRead, clearFaults},
        {"an I/O error when flushing",
         [](EditedSave& s) {
             s.w.files.faults.failSync = 1;
             s.w.files.faults.syncError = "Input/output error";
         },
         "Input/output error", kLeftAsItWas, Left::AsRead, clearFaults},
        {"an I/O error opening it for writing", injectOpen("Input/output error"), "Input/output error", kLeftAsItWas,
         Left::AsRead, clearFaults},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EditedSave s;
        ASSERT_TRUE(s.w.roster.fileOpen);
        ASSERT_TRUE(s.w.messages.shown.empty());
        const std::vector<std::string> shown = s.w.shown();
        row.arrange(s);
        const Bytes tampered = fs::is_regular_file(s.file) ? s.now() : Bytes{};

        EXPECT_FALSE(s.w.save());

        // One message, naming the file and the reason; for a changed file, the question.
        const bool changed = row.tail == kChanged;
        const std::vector<std::string>& said = changed ? s.w.messages.asked : s.w.messages.shown;
        ASSERT_EQ(said.size(), 1u);
        const std::string message = said[0];
        const std::string head = "Cannot save \"" + fixture::utf8(s.file) + "\"";
        if (changed) {
            EXPECT_TRUE(s.w.messages.shown.empty());
            EXPECT_EQ(message, changedFileQuestion(fixture::utf8(s.file)));
        } else {
            EXPECT_EQ(message, head + ": " + row.reason + std::string(row.tail));
        }

        // The file is as it was; nothing was created in its place.
        switch (row.left) {
            case Left::AsRead:
                EXPECT_EQ(s.now(), s.before);
                break;
            case Left::AsTampered:
                EXPECT_EQ(s.now(), tampered);
                break;
            case Left::Nothing:
                EXPECT_FALSE(fs::exists(s.file));
                break;
            case Left::NotAFile:
                EXPECT_TRUE(fs::exists(s.file));
                EXPECT_FALSE(fs::is_regular_file(s.file));
                if (fs::is_directory(s.file)) {
                    EXPECT_TRUE(fs::is_empty(s.file));
                }
                break;
        }
        EXPECT_FALSE(fs::exists(s.file.parent_path() / "NEW.GAM"));
        if (fs::exists(s.file.parent_path() / "BALDUR.OLD")) {
            EXPECT_EQ(fixture::readFile(s.file.parent_path() / "BALDUR.OLD"), s.before);
        }

        // The edits are still on screen and the window still offers Save.
        EXPECT_EQ(s.w.shown(), shown);
        EXPECT_TRUE(s.w.screen.fileMenus());
        EXPECT_TRUE(s.w.roster.fileOpen);

        if (row.undo) {
            // Fault gone: the same Save writes exactly the edits.
            row.undo(s);
            EXPECT_TRUE(s.w.save()) << s.w.messages.shown.back();
            EXPECT_EQ(s.w.messages.shown.size(), 1u);
            EXPECT_EQ(s.now(), s.saved());
            EXPECT_TRUE(s.w.screen.fileMenus());  // the save stays open
        } else {
            // The refusal holds on a second try while the edits are kept (the question's second answer).
            EXPECT_FALSE(s.w.save());
            ASSERT_EQ(said.size(), 2u);
            EXPECT_EQ(said[1], message);
        }
    }
}

}  // namespace
}  // namespace gildmere
