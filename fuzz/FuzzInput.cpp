#include "FuzzInput.h"

#include <string_view>

#include "roster/ByteOrder.h"
#include "roster/Convert.h"
#include "view/BoxRows.h"

namespace gildmere::fuzz {

const std::vector<std::string>& textTable() {
    static const std::vector<std::string> table = [] {
        std::vector<std::string> t = {
            "",         " ",     "abc", "1e3",   "12,5",   "0x10",       "&H10",        "-0",
            "+5",       "256",   "-1",  "32768", "-32769", "2147483648", "-2147483648", "-2147483649",
            "12.5",     "13.5",  "0.5", "-0.5",  "2.9",    "25.5",
            "\xd9\xa3",  // ARABIC-INDIC DIGIT THREE
            "5 5",      "  7  ", "18",  "3",     "25",     "26",         "007",         ".",
            "-",        "+",     "1.",  ".5",    "\t9\t",  "9\n",        "\xff\xfe",    "<b>9</b>",
        };
        t.push_back(std::string(100000, '9'));
        t.push_back("0." + std::string(5000, '5'));
        return t;
    }();
    return table;
}

FuzzCase decodeInput(std::span<const std::uint8_t> input) {
    FuzzCase c;
    if (input.empty()) return c;
    c.game = (input[0] & 1) ? Game::IcewindDale : Game::BaldursGate;
    std::size_t pos = 1;
    int count = 0;
    if (pos < input.size()) count = input[pos++] % (kMaxEdits + 1);
    for (int i = 0; i < count && pos + kEditSize <= input.size(); ++i, pos += kEditSize) {
        const auto e = input.subspan(pos, kEditSize);
        const auto p = e.subspan(3, 4);
        Edit edit;
        edit.slot = e[0] % kSlots;
        const int code = e[1] % kRowCodes;
        edit.gold = code == kGoldRow;
        if (!edit.gold) edit.row = code < kGoldRow ? code : proficiencyRow(code - proficiencyCode(0));
        switch (static_cast<TextKind>(e[2] % static_cast<int>(TextKind::Count))) {
            case TextKind::Table:
                edit.text = textTable()[p[0] % textTable().size()];
                break;
            case TextKind::Long:
                edit.text = numberToText(loadSignedLE(p));
                break;
            case TextKind::Byte:
                edit.text = numberToText(p[0]);
                break;
            case TextKind::Integer:
                edit.text = numberToText(loadSignedLE(p.first(2)));
                break;
            case TextKind::LongAndHalf:
                edit.text = numberToText(loadSignedLE(p)) + ".5";
                break;
            case TextKind::Padded:
                edit.text = " " + numberToText(p[0]) + " ";
                break;
            case TextKind::Raw:
                edit.text.assign(p.begin() + 1, p.begin() + 1 + p[0] % 4);
                break;
            case TextKind::Small:
                edit.text = numberToText(p[0] - 128);
                break;
            case TextKind::Count:
                break;
        }
        c.edits.push_back(std::move(edit));
    }
    c.file = input.subspan(pos);
    return c;
}

EditSpec typedNumber(int slot, int row, std::int32_t value) {
    EditSpec e{slot, row, TextKind::Long, {}};
    storeLE(value, e.param);
    return e;
}

EditSpec typedTableText(int slot, int row, std::size_t tableIndex) {
    return {slot, row, TextKind::Table, {static_cast<std::uint8_t>(tableIndex), 0, 0, 0}};
}

std::vector<std::uint8_t> encodeInput(Game game, const std::vector<EditSpec>& edits,
                                      const std::vector<std::uint8_t>& file) {
    std::vector<std::uint8_t> out;
    out.push_back(game == Game::IcewindDale ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(edits.size()));
    for (const EditSpec& e : edits) {
        out.push_back(static_cast<std::uint8_t>(e.slot));
        out.push_back(static_cast<std::uint8_t>(e.row));
        out.push_back(static_cast<std::uint8_t>(e.kind));
        out.insert(out.end(), e.param.begin(), e.param.end());
    }
    out.insert(out.end(), file.begin(), file.end());
    return out;
}

}  // namespace gildmere::fuzz
