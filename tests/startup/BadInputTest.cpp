// Hostile text in every editable box and in the gold box, through the real save path: Open, a click
// on the member's portrait, the text typed into the box, File > Save, and the file's bytes compared
// with what the conversion rules predict. Also names holding markup or bytes 0x80-0xFF, which are
// shown as decoded plain text and never disturb a save.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "roster/ByteOrder.h"
#include "startup/Commands.h"
#include "support/SaveBuilder.h"
#include "support/TestDoubles.h"
#include "view/MemoryScreen.h"
#include "view/View.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

using fixture::RecordedMessages;

struct OneFileChooser : FileChooser {
    fs::path file;
    FileChoice chooseSaveFile(const std::string&) override { return {true, file.string(), file.filename().string()}; }
};

// A window that has just opened `file` through File > Open.
struct Opened {
    Roster roster;
    MemoryScreen screen;
    RecordedMessages messages;
    OneFileChooser chooser;
    Program program{roster, screen, messages, chooser, nativeFileSystem()};

    explicit Opened(const fs::path& file) {
        chooser.file = file;
        OpenSaveGame(program);
    }
    bool save() { return SaveGame(program); }
};

// What a text comes to in one kind of box: a value written, nothing (an empty member box holds no
// edit), or the conversion's failure and its message.
struct Outcome {
    enum Kind { Value, NoEdit, NotANumber, OutOfRange } kind;
    std::int32_t value = 0;
};
constexpr Outcome is(std::int32_t v) { return {Outcome::Value, v}; }
constexpr Outcome kNoEdit{Outcome::NoEdit};
constexpr Outcome kNaN{Outcome::NotANumber};
constexpr Outcome kRange{Outcome::OutOfRange};

struct TextRow {
    std::string text;
    Outcome byte, integer, longer;  // a member's box of that type; the one Long, experience, is unsigned in the file
    Outcome gold;                   // the gold box (a Long that is never empty of an edit)
    Outcome ability;                // an ability box the user left before saving (held to 3 to 25)
};

std::string digits(char c, std::size_t n) { return std::string(n, c); }

// Half to even; no grouping, exponents, hexadecimal or non-ASCII digits; "." is the separator here.
const std::vector<TextRow>& textRows() {
    static const std::vector<TextRow> rows = {
        {"", kNoEdit, kNoEdit, kNoEdit, kNaN, kNoEdit},
        {" ", kNaN, kNaN, kNaN, kNaN, kNaN},
        {"abc", kNaN, kNaN, kNaN, kNaN, kNaN},
        {"1e3", kNaN, kNaN, kNaN, kNaN, kNaN},
        {"12,5", kNaN, kNaN, kNaN, kNaN, kNaN},
        {"0x10", kNaN, kNaN, kNaN, kNaN, kNaN},
        {"&H10", kNaN, kNaN, kNaN, kNaN, kNaN},
        {"-0", is(0), is(0), is(0), is(0), is(3)},
        {"+5", is(5), is(5), is(5), is(5), is(5)},
        {"256", kRange, is(256), is(256), is(256), is(25)},
        {"-1", kRange, is(-1), kRange, kRange, is(3)},
        {"32768", kRange, kRange, is(32768), is(32768), is(25)},
        {"-32769", kRange, kRange, kRange, kRange, is(3)},
        {"2147483648", kRange, kRange, kRange, kRange, is(25)},
        {"12.5", is(12), is(12), is(12), is(12), is(12)},
        {"13.5", is(14), is(14), is(14), is(14), is(14)},
        {"\xD9\xA3", kNaN, kNaN, kNaN, kNaN, kNaN},  // Arabic-Indic digit three
        {"5 5", kNaN, kNaN, kNaN, kNaN, kNaN},
        {digits('9', 100000), kRange, kRange, kRange, kRange, is(25)},
        {digits('0', 99999) + "7", is(7), is(7), is(7), is(7), is(7)},
    };
    return rows;
}

Outcome memberOutcome(const TextRow& row, ValueType type) {
    switch (type) {
        case ValueType::U8:
            return row.byte;
        case ValueType::I16:
            return row.integer;
        case ValueType::I32:
            return row.longer;
    }
    return row.byte;
}

std::string rangeOf(ValueType type) {
    switch (type) {
        case ValueType::U8:
            return " from 0 to 255";
        case ValueType::I16:
            return " from -32768 to 32767";
        case ValueType::I32:
            return " from 0 to 2147483647";  // experience and gold are unsigned in the file
    }
    return {};
}

// "Str: type a whole number from 0 to 255, not abc." / "Gold: empty; type a whole number from ... to ...."
std::string refusal(std::string_view label, const std::string& text, ValueType type) {
    if (text.find_first_not_of(" \t") == std::string::npos)
        return std::string(label) + " empty; type a whole number" + rangeOf(type) + ".";
    return std::string(label) + " type a whole number" + rangeOf(type) + ", not " + text + ".";
}

std::string shortName(const std::string& text) {
    return text.size() > 12 ? text.substr(0, 8) + "... (" + std::to_string(text.size()) + " characters)"
                            : "\"" + text + "\"";
}

// One text typed into one box of a freshly opened copy and saved: the file holds exactly the
// predicted value, or is untouched and the message says why.
void typeAndSave(const fs::path& file, const Bytes& before, const fixture::SaveSpec& saveSpec, int row, int slot,
                 const std::string& text, bool leaveBox, Outcome expected) {
    fixture::writeFile(file, before);
    Opened w(file);
    ASSERT_TRUE(w.roster.fileOpen);
    std::int64_t position = kGoldOffset;
    ValueType type = ValueType::I32;
    std::string_view label = "Gold:";
    if (row < 0) {
        w.screen.setText(TextItem::txtCash, text);
    } else {
        ShowPC(w.roster, w.screen, slot);  // a click on the member's portrait
        w.screen.setBoxText(row, slot, text);
        if (leaveBox) abilityBoxLeft(w.roster, w.screen, row, slot);
        position = fixture::creOffset(saveSpec, slot) + kCreFields[row].offset;
        type = kCreFields[row].type;
        label = kCreFields[row].label;
    }
    const std::string inBox = row < 0 ? text : w.screen.boxText(row, slot);
    const bool saved = w.save();

    if (expected.kind == Outcome::Value || expected.kind == Outcome::NoEdit) {
        ASSERT_TRUE(saved) << (w.messages.shown.empty() ? "" : w.messages.shown[0].substr(0, 200));
        EXPECT_TRUE(w.messages.shown.empty());
        Bytes predicted = before;
        if (expected.kind == Outcome::Value)
            storeLE(expected.value, std::span(predicted).subspan(position, widthOf(type)));
        EXPECT_EQ(fixture::readFile(file), predicted);
        return;
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(w.messages.shown.size(), 1u);
    // A member's refusal names the member on a line of its own; the gold's has no member.
    const std::string message = (row < 0 ? "" : saveSpec.members[slot].name + "\n") + refusal(label, inBox, type);
    EXPECT_TRUE(w.messages.shown[0] == message) << shortName(w.messages.shown[0]);
    EXPECT_EQ(fixture::readFile(file), before);
    // The text stays for the user to correct, and Save is still offered.
    if (row < 0) {
        EXPECT_EQ(w.screen.text(TextItem::txtCash), text);
    } else {
        EXPECT_EQ(w.screen.boxText(row, slot), inBox);
    }
    EXPECT_TRUE(w.screen.fileMenus());
}

class BadInput : public testing::TestWithParam<Game> {
protected:
    fixture::TempDir dir;
    fixture::SaveSpec saveSpec = fixture::defaultSave(GetParam());
    fs::path file = fixture::writeSaveFolder(dir.path() / "Party", saveSpec, false);
    Bytes before = fixture::readFile(file);
};

// Every editable box, each in its own member's slot, with every text. File > Save itself applies no
// ability range check: 256 in the Str box overflows a Byte.
// The texts' outcomes follow from the value type alone, so the fields with rules of their own
// (names, a smaller range, a second copy, a place that moves with the record version) are left to
// the character-field tables of the roster and the command-line tests.
static bool typeDrivenField(const CreField& f) {
    return f.rules.names == NameList::None && f.rules.max < 0 && f.copyOffset < 0 && f.offsetV9 < 0;
}

TEST_P(BadInput, EveryEditableBoxWithEveryText) {
    for (int row = 0; row < kCreFieldCount; ++row) {
        if (!kCreFields[row].editable() || !typeDrivenField(kCreFields[row])) continue;
        const int slot = row % kSlots;
        for (const TextRow& t : textRows()) {
            SCOPED_TRACE(std::string(kCreFields[row].boxName) + "(" + std::to_string(slot) + ") " + shortName(t.text));
            typeAndSave(file, before, saveSpec, row, slot, t.text, false, memberOutcome(t, kCreFields[row].type));
        }
    }
}

// An ability box the user typed into and left, as the dialog's OK button makes happen: the range
// check first puts 3 or 25 in place of a number outside 3 to 25, then Save converts what is left.
TEST_P(BadInput, AbilityBoxesLeftBeforeSaving) {
    for (int row = 0; row < kCreFieldCount; ++row) {
        if (!kCreFields[row].isAbility()) continue;
        const int slot = (row + 3) % kSlots;
        for (const TextRow& t : textRows()) {
            SCOPED_TRACE(std::string(kCreFields[row].boxName) + "(" + std::to_string(slot) + ") " + shortName(t.text));
            typeAndSave(file, before, saveSpec, row, slot, t.text, true, t.ability);
        }
    }
}

TEST_P(BadInput, GoldBoxWithEveryText) {
    for (const TextRow& t : textRows()) {
        SCOPED_TRACE("txtCash " + shortName(t.text));
        typeAndSave(file, before, saveSpec, -1, 0, t.text, false, t.gold);
    }
}

INSTANTIATE_TEST_SUITE_P(BothGames, BadInput, testing::Values(Game::BaldursGate, Game::IcewindDale),
                         [](const auto& info) { return std::string(layoutOf(info.param).id); });

// Names are raw bytes of the save's code page. Whatever they hold, the windows show them decoded, as
// plain text (no markup is interpreted or escaped), ending at the first NUL; they are never written,
// so a save around them changes only the edited field.
TEST(BadNames, ShownDecodedAsTheyAreAndNeverWritten) {
    struct Row {
        const char* what;
        std::string raw;    // the name field's bytes (cut or NUL-padded to its length)
        std::string shown;  // UTF-8
    };
    const std::vector<Row> rows = {
        {"markup", "<b>Imoen</b>", "<b>Imoen</b>"},
        {"an entity and a tag", "&amp;<img src=x>", "&amp;<img src=x>"},
        {"Windows-1252 letters", "\xC9lan\xE9 \x80", "\xC3\x89lan\xC3\xA9 \xE2\x82\xAC"},
        {"bytes the code page leaves unassigned", "\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"text after the first NUL", std::string("Caf\xE9<br>\0\xFF\xFE junk", 15), "Caf\xC3\xA9<br>"},
    };
    for (Game game : {Game::BaldursGate, Game::IcewindDale}) {
        // Every byte 0xFF and no NUL at all: the whole 32-byte field is the name.
        std::vector<Row> all = rows;
        std::string wide;
        for (int i = 0; i < 32; ++i) wide += "\xC3\xBF";
        all.push_back({"a field of 0xFF without an end", std::string(32, '\xFF'), wide});

        for (const Row& row : all) {
            SCOPED_TRACE(std::string(layoutOf(game).id) + ", " + row.what);
            fixture::TempDir dir;
            fixture::SaveSpec saveSpec = fixture::defaultSave(game);
            // Slot 0 and slot 2: in one game they are read from different places.
            saveSpec.members[0].name = row.raw;
            saveSpec.members[2].name = row.raw;
            const fs::path file = fixture::writeSaveFolder(dir.path() / "Names", saveSpec, false);
            const Bytes before = fixture::readFile(file);

            Opened w(file);
            ASSERT_TRUE(w.messages.shown.empty());
            for (int slot : {0, 2}) {
                EXPECT_EQ(w.screen.toolTip(portraitToolTip(slot)), row.shown) << slot;
                ShowPC(w.roster, w.screen, slot);
                EXPECT_EQ(w.screen.text(TextItem::lblName), row.shown) << slot;
                EXPECT_EQ(w.screen.toolTip(ToolTipItem::Currpic), row.shown) << slot;
            }

            // A refusal names the member as shown.
            const int ac = fieldIndex("pcAC");
            w.screen.setBoxText(ac, 2, "abc");
            EXPECT_FALSE(w.save());
            ASSERT_EQ(w.messages.shown.size(), 1u);
            EXPECT_EQ(w.messages.shown[0], row.shown + "\nAC: type a whole number from -32768 to 32767, not abc.");

            // A save changes the one byte edited and nothing of the names.
            w.screen.setBoxText(ac, 2, "3");
            ASSERT_TRUE(w.save());
            Bytes predicted = before;
            predicted[fixture::creOffset(saveSpec, 2) + kCreFields[ac].offset] = 3;
            EXPECT_EQ(fixture::readFile(file), predicted);
        }
    }
}

}  // namespace
}  // namespace gildmere
