#include "cli/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace gildmere::cli {

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF)
            n = 1, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            n = 2, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            n = 3, cp = c & 0x07;
        else
            return false;
        if (n > text.size() - i - 1) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += n + 1;
    }
    return true;
}

namespace {

void putString(std::string& out, std::string_view text) {
    // Most strings are plain ASCII with nothing to escape: found in one pass and copied whole.
    bool ascii = true;
    bool plain = true;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80)
            ascii = false;
        else if (c < 0x20 || c == '"' || c == '\\')
            plain = false;
    }
    // Bytes that are not UTF-8 are replaced as the library replaces them.
    if (!ascii && !isUtf8(text)) {
        out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    out += '"';
    if (plain) {
        out += text;
        out += '"';
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t run = 0;  // where the bytes not yet copied begin
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.substr(run, i - run));
        run = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
        }
    }
    out.append(text.substr(run));
    out += '"';
}

template <typename Number>
void putNumber(std::string& out, Number n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

// What comes before a value at `level` in a list: a comma unless it is the first, a line end, two
// spaces a level. Deeper levels than the text holds are indented in pieces.
void startLine(std::string& out, std::size_t level, bool first) {
    static const std::string kLines = ",\n" + std::string(256, ' ');
    std::size_t spaces = 2 * level;
    const std::size_t now = std::min(spaces, kLines.size() - 2);
    out.append(kLines, first ? 1 : 0, (first ? 1 : 2) + now);
    for (spaces -= now; spaces > 0; spaces -= std::min(spaces, kLines.size() - 2))
        out.append(kLines, 2, std::min(spaces, kLines.size() - 2));
}

void put(std::string& out, const Json& j, std::size_t depth) {
    switch (j.type()) {
        case Json::value_t::null:
            out += "null";
            return;
        case Json::value_t::boolean:
            out += j.get<bool>() ? "true" : "false";
            return;
        case Json::value_t::number_integer:
            putNumber(out, j.get<std::int64_t>());
            return;
        case Json::value_t::number_unsigned:
            putNumber(out, j.get<std::uint64_t>());
            return;
        case Json::value_t::string:
            putString(out, *j.get_ptr<const Json::string_t*>());
            return;
        case Json::value_t::array: {
            if (j.empty()) {
                out += "[]";
                return;
            }
            out += '[';
            bool first = true;
            for (const Json& item : *j.get_ptr<const Json::array_t*>()) {
                startLine(out, depth + 1, first);
                first = false;
                put(out, item, depth + 1);
            }
            startLine(out, depth, true);
            out += ']';
            return;
        }
        case Json::value_t::object: {
            if (j.empty()) {
                out += "{}";
                return;
            }
            out += '{';
            bool first = true;
            for (const auto& [key, value] : *j.get_ptr<const Json::object_t*>()) {
                startLine(out, depth + 1, first);
                first = false;
                putString(out, key);
                out += ": ";
                put(out, value, depth + 1);
            }
            startLine(out, depth, true);
            out += '}';
            return;
        }
        default:
            // Numbers with a fraction (none is printed today): as the library prints them.
            out += j.dump(2, ' ', false, Json::error_handler_t::replace);
            return;
    }
}

}  // namespace

std::string jsonText(const Json& j) {
    std::string out;
    out.reserve(64 * 1024);
    put(out, j, 0);
    return out;
}

}  // namespace gildmere::cli
