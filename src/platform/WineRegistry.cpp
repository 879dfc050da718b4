// The registry of a Wine prefix, read from its system.reg (the HKEY_LOCAL_MACHINE hive).
//
// The file is text: a "WINE REGISTRY Version 2" line, then sections
//     [Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\BGMain.exe] 1797107894
//     "Path"="C:\\Games\\BG\\"
// Names and strings are escaped as Wine's server writes them: \\ \" \n ... \xHHHH (a UTF-16 unit)
// and octal \ooo. String values may carry a type, str(2):"..." for expandable strings. Binary values
// are hex:aa,bb,... or hex(N):..., continued over lines ending in a backslash; dword:HHHHHHHH.
// Queries answer like RegQueryValueExA: string data in the ANSI code page with its terminating zero.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CaseFold.h"
#include "platform/InputFile.h"
#include "platform/LineReader.h"
#include "platform/PathText.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"

namespace gildmere {

namespace {

// A prefix's system.reg is a few MiB; anything far larger is not one.
constexpr std::size_t kMaxRegistryBytes = std::size_t{256} << 20;
// No line of a registry the system writes comes near this; a file with a longer one is not read.
constexpr std::size_t kMaxRegistryLine = std::size_t{1} << 20;

constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegExpandSz = 2;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegMultiSz = 7;

bool isStringType(std::uint32_t type) { return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz; }

// One UTF-16 unit in the ANSI code page, as the A functions convert it; '?' when it has no byte.
char toAnsi(char16_t unit) {
    static const std::map<char32_t, char> table = [] {
        std::map<char32_t, char> t;
        for (int b = 0x80; b < 0x100; ++b) {
            const std::u32string cp = decodeUtf8(ansiToUtf8(std::string(1, static_cast<char>(b))));
            if (cp.size() == 1) t.emplace(cp[0], static_cast<char>(b));
        }
        return t;
    }();
    if (unit < 0x80) return static_cast<char>(unit);
    const auto it = table.find(unit);
    return it == table.end() ? '?' : it->second;
}

std::vector<std::uint8_t> unitsToAnsi(const std::u16string& units) {
    std::vector<std::uint8_t> out;
    out.reserve(units.size());
    for (char16_t u : units) out.push_back(static_cast<std::uint8_t>(toAnsi(u)));
    return out;
}

std::string unitsToUtf8(const std::u16string& units) {
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        appendUtf8(out, c);
    }
    return out;
}

// Folded form of a key path or value name, for lookups that ignore letter case as the registry does.
std::string keyOf(std::string_view utf8) {
    std::string folded;
    folded.reserve(utf8.size());
    for (char32_t c : foldCase(utf8)) appendUtf8(folded, c);
    return folded;
}

// The folded name of a section header "[Software\\Wine] 1234" written in plain ASCII with only
// doubled backslashes, as nearly all of them are, into `folded`; false for any other header. The
// one buffer serves every header of the file.
bool plainHeaderKey(std::string_view line, std::string& folded) {
    // Written in place: a registry has tens of thousands of headers, and appending a character at
    // a time was most of the time spent reading one.
    folded.resize(line.size());  // a key is never longer than its line
    std::size_t n = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        char c = line[i];
        if (static_cast<unsigned char>(c) >= 0x80) break;
        if (c == ']') {
            folded.resize(n);
            return true;
        }
        if (c == '\\') {
            if (++i >= line.size() || line[i] != '\\') break;
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 0x20);
        }
        folded[n++] = c;
    }
    folded.clear();
    return false;
}

// Whether a header surely names no key under any of `prefixes` (folded names), told from its
// first characters where they are plain (read as plainHeaderKey reads them), without folding the
// rest: nearly every section of a prefix's registry is one the program does not keep. False where
// it may, or where the header stops being plain before that is clear.
bool plainHeaderOutside(std::string_view line, const std::vector<std::string>& prefixes) {
    if (prefixes.empty() || prefixes.size() > 64) return false;
    std::uint64_t alive = prefixes.size() == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << prefixes.size()) - 1;
    std::size_t n = 0;  // the characters read so far begin every prefix still alive
    for (std::size_t i = 1; i < line.size(); ++i, ++n) {
        char c = line[i];
        if (static_cast<unsigned char>(c) >= 0x80 || c == ']') return false;
        if (c == '\\') {
            if (++i >= line.size() || line[i] != '\\') return false;
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 0x20);
        }
        for (std::size_t k = 0; k < prefixes.size(); ++k) {
            if (!((alive >> k) & 1)) continue;
            if (prefixes[k].size() <= n) return false;  // matched whole
            if (prefixes[k][n] != c) alive &= ~(std::uint64_t{1} << k);
        }
        if (!alive) return true;
    }
    return false;
}

int hexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
    return -1;
}

// Reads an escaped text from `s` at `pos` up to the unescaped `end` character, which it consumes.
// False when the text is not closed.
bool readEscaped(const std::u32string& s, std::size_t& pos, char32_t end, std::u16string& out) {
    auto put = [&out](char32_t c) {
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    };
    while (pos < s.size()) {
        const char32_t c = s[pos++];
        if (c == end) return true;
        if (c != U'\\' || pos >= s.size()) {
            put(c);
            continue;
        }
        const char32_t e = s[pos++];
        switch (e) {
            case U'a':
                put(0x07);
                break;
            case U'b':
                put(0x08);
                break;
            case U'e':
                put(0x1B);
                break;
            case U'f':
                put(0x0C);
                break;
            case U'n':
                put(0x0A);
                break;
            case U'r':
                put(0x0D);
                break;
            case U't':
                put(0x09);
                break;
            case U'v':
                put(0x0B);
                break;
            case U'x': {
                char32_t v = 0;
                int digits = 0;
                while (digits < 4 && pos < s.size() && hexDigit(s[pos]) >= 0) {
                    v = v * 16 + static_cast<char32_t>(hexDigit(s[pos++]));
                    ++digits;
                }
                put(digits ? v : U'x');
                break;
            }
            default:
                if (e >= U'0' && e <= U'7') {
                    char32_t v = e - U'0';
                    for (int digits = 1; digits < 3 && pos < s.size() && s[pos] >= U'0' && s[pos] <= U'7'; ++digits)
                        v = v * 8 + (s[pos++] - U'0');
                    put(v);
                } else {
                    put(e);  // \\, \", \[, \] and anything else stand for the character itself
                }
        }
    }
    return false;
}

// "aa,bb,cc" (blanks allowed) into bytes; false on anything else.
bool parseHexBytes(std::string_view text, std::vector<std::uint8_t>& out) {
    int high = -1;
    for (char ch : text) {
        if (ch == ',' || ch == ' ' || ch == '\t') {
            if (high >= 0) return false;
            continue;
        }
        const int d = hexDigit(static_cast<unsigned char>(ch));
        if (d < 0) return false;
        if (high < 0) {
            high = d;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + d));
            high = -1;
        }
    }
    return high < 0;
}

struct Value {
    std::vector<std::uint8_t> data;  // as RegQueryValueExA returns it
};

struct Key {
    std::vector<std::size_t> sections;  // where the key's value lines start in the file's text
    bool parsed = false;
    std::map<std::string, Value> values;
};

class WineRegistry final : public Registry {
public:
    WineRegistry(const std::string& path, const std::vector<std::string>& keep) { load(path, keep); }

    long openKey(std::string_view subKey, RegKey& key) override {
        const std::string name = ansiToUtf8(subKey);
        Key* found = nullptr;
        // The games are 32-bit programs: in a 64-bit prefix their installers wrote their keys
        // under Wow6432Node, which is the view a 32-bit program gets of HKLM\Software.
        static constexpr std::string_view kSoftware = "software\\";
        if (win64_ && name.size() > kSoftware.size() && equalsIgnoringCase(name.substr(0, kSoftware.size()), kSoftware))
            found = find(name.substr(0, kSoftware.size()) + "Wow6432Node\\" + name.substr(kSoftware.size()));
        if (!found) found = find(name);
        if (!found) return kRegNotFound;
        if (!found->parsed) parseValues(*found);
        key = nextHandle_++;
        open_[key] = found;
        return kRegOk;
    }

    long queryValue(RegKey key, std::string_view valueName, char* buffer, std::uint32_t& size) override {
        const auto k = open_.find(key);
        if (k == open_.end()) return kRegInvalidHandle;
        const auto v = k->second->values.find(keyOf(ansiToUtf8(valueName)));
        if (v == k->second->values.end()) return kRegNotFound;
        const auto& data = v->second.data;
        const auto needed = static_cast<std::uint32_t>(data.size());
        if (buffer && needed > size) {
            size = needed;
            return kRegMoreData;
        }
        if (buffer && !data.empty()) std::memcpy(buffer, data.data(), data.size());
        size = needed;
        return kRegOk;
    }

    long closeKey(RegKey key) override { return open_.erase(key) ? kRegOk : kRegInvalidHandle; }

private:
    Key* find(std::string_view path) {
        const auto it = keys_.find(keyOf(path));
        return it == keys_.end() ? nullptr : &it->second;
    }

    // The line that starts at `pos`, without its line break; `pos` moves to the next line.
    std::string_view nextLine(std::size_t& pos) const {
        const std::size_t end = std::min(text_.find('\n', pos), text_.size());
        std::string_view line(text_.data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

    // Only the key names are read now: a prefix's registry holds thousands of keys, and the
    // program asks for two.
    // Reads the file line by line; only the key names are indexed now: a prefix's registry holds
    // thousands of keys, and the program asks for two. With `keep`, only the keys whose folded
    // names begin with one of its prefixes are kept at all.
    void load(const std::string& path, const std::vector<std::string>& keep) {
        // Only a regular file of sane size is read: a folder, a device or a fifo in its place is a
        // prefix without a registry, as a missing file is.
        std::error_code ec;
        const std::filesystem::path file = pathFromUtf8(path);
        if (!std::filesystem::is_regular_file(file, ec)) return;
        InputFile in(file);
        if (!in.isOpen()) return;
        std::vector<std::string> prefixes;
        for (const std::string& k : keep) prefixes.push_back(keyOf(k));
        auto wanted = [&prefixes](const std::string& key) {
            if (prefixes.empty()) return true;
            return std::any_of(prefixes.begin(), prefixes.end(),
                               [&key](const std::string& p) { return key.starts_with(p); });
        };

        bool keeping = true;  // the lines of the current section are kept
        std::string key;      // the current section's folded name
        LineReader lines(in, kMaxRegistryLine, kMaxRegistryBytes);
        std::string_view line;
        for (bool first = true;; first = false) {
            const LineReader::Result got = lines.next(line);
            if (got == LineReader::Result::End) break;
            if (got == LineReader::Result::TooLong) {
                clear();
                return;
            }
            const std::string_view raw = line;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (first && !line.starts_with("WINE REGISTRY Version 2")) return;
            if (line.starts_with("#arch=win64")) win64_ = true;
            if (!line.empty() && line[0] == '[') {
                if (plainHeaderOutside(line, prefixes)) {
                    keeping = false;
                    continue;
                }
                bool named = plainHeaderKey(line, key);
                if (!named) {
                    const std::u32string s = decodeUtf8(line);
                    std::size_t at = 1;
                    std::u16string name;
                    named = readEscaped(s, at, U']', name);
                    if (named) key = keyOf(unitsToUtf8(name));
                }
                keeping = named && wanted(key);
                if (keeping) {
                    text_.append(raw).push_back('\n');
                    keys_[key].sections.push_back(text_.size());
                }
                continue;
            }
            if (keeping) text_.append(raw).push_back('\n');
        }
        if (in.failed()) clear();
    }

    void clear() {
        text_.clear();
        keys_.clear();
    }

    void parseValues(Key& key) {
        key.parsed = true;
        for (std::size_t pos : key.sections) {
            while (pos < text_.size()) {
                std::string line(nextLine(pos));
                if (!line.empty() && line[0] == '[') break;
                // Binary data goes on over lines that end with a backslash. Whether the value is
                // hex is told once, from its first line, so a long value is joined in one pass.
                if (!line.empty() && line.back() == '\\' && isHexContinuation(line)) {
                    while (!line.empty() && line.back() == '\\' && pos < text_.size()) {
                        line.pop_back();
                        line += nextLine(pos);
                    }
                }
                if (line.empty() || line[0] == '#' || line[0] == ';') continue;
                parseValue(decodeUtf8(line), key);
            }
        }
    }

    // A value line whose data is hex ends with a backslash to continue; a string value that happens
    // to end in one is complete.
    static bool isHexContinuation(const std::string& line) {
        const auto eq = line.find("=hex");
        return eq != std::string::npos && line.find('"', eq) == std::string::npos;
    }

    static void parseValue(const std::u32string& s, Key& key) {
        std::size_t pos = 0;
        std::u16string name;
        if (s[0] == U'@') {
            pos = 1;
        } else if (s[0] == U'"') {
            pos = 1;
            if (!readEscaped(s, pos, U'"', name)) return;
        } else {
            return;
        }
        while (pos < s.size() && (s[pos] == U' ' || s[pos] == U'\t')) ++pos;
        if (pos >= s.size() || s[pos] != U'=') return;
        ++pos;
        while (pos < s.size() && (s[pos] == U' ' || s[pos] == U'\t')) ++pos;

        std::string rest;
        for (std::size_t i = pos; i < s.size(); ++i) appendUtf8(rest, s[i]);

        // Every string form is text whatever its type: "..." and str(N):"..." (expandable, multi-string).
        Value value;
        std::size_t textStart = std::string::npos;
        if (!rest.empty() && rest[0] == '"') {
            textStart = pos + 1;
        } else if (rest.rfind("str(", 0) == 0) {
            const auto close = rest.find("):\"");
            if (close == std::string::npos) return;
            textStart = pos + decodeUtf8(rest.substr(0, close + 3)).size();
        }
        if (textStart != std::string::npos) {
            std::u16string text;
            std::size_t p = textStart;
            if (!readEscaped(s, p, U'"', text)) return;
            text += u'\0';
            value.data = unitsToAnsi(text);
        } else if (rest.rfind("dword:", 0) == 0) {
            const std::string digits = rest.substr(6);
            if (digits.size() != 8 || !std::all_of(digits.begin(), digits.end(),
                                                   [](char c) { return hexDigit(static_cast<unsigned char>(c)) >= 0; }))
                return;
            const auto v = static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
            value.data = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                          static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
        } else if (rest.rfind("hex", 0) == 0) {
            std::size_t colon = rest.find(':');
            if (colon == std::string::npos) return;
            std::uint32_t type = kRegBinary;
            if (rest.size() > 3 && rest[3] == '(')
                type = static_cast<std::uint32_t>(std::strtoul(rest.c_str() + 4, nullptr, 16));
            std::vector<std::uint8_t> bytes;
            if (!parseHexBytes(std::string_view(rest).substr(colon + 1), bytes)) return;
            if (isStringType(type)) {
                // Strings held as UTF-16 bytes: the A function hands them over in the ANSI code page.
                std::u16string units;
                for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
                    units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
                value.data = unitsToAnsi(units);
            } else {
                value.data = std::move(bytes);
            }
        } else {
            return;
        }
        key.values[keyOf(unitsToUtf8(name))] = std::move(value);
    }

    std::string text_;
    std::unordered_map<std::string, Key> keys_;
    std::map<RegKey, const Key*> open_;
    RegKey nextHandle_ = 1;
    bool win64_ = false;
};

}  // namespace

std::unique_ptr<Registry> wineRegistry(const std::string& systemRegPath, const std::vector<std::string>& keep) {
    return std::make_unique<WineRegistry>(systemRegPath, keep);
}

}  // namespace gildmere
