#include "platform/TextCodec.h"

#include <algorithm>
#include <cstdint>

#include "platform/CaseFold.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace gildmere {

#ifndef _WIN32
namespace {

// Windows-1252 0x80..0x9F; the five undefined positions map to the C1 controls, as Windows does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace
#endif

std::string ansiToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
#ifdef _WIN32
    // Converted whole: in a double-byte code page one character can take two bytes.
    if (bytes.empty()) return out;
    const int n = static_cast<int>(bytes.size());
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, bytes.data(), n, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength > 0 ? wideLength : 0), L'\0');
    if (wideLength <= 0 || MultiByteToWideChar(CP_ACP, 0, bytes.data(), n, wide.data(), wideLength) != wideLength) {
        for (char ch : bytes) appendUtf8(out, static_cast<unsigned char>(ch));
        return out;
    }
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
        appendUtf8(out, c);
    }
#else
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b);
    }
#endif
    return out;
}

bool isMultiByteUtf8(std::string_view bytes) {
    bool multiByte = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        int more = 0;
        char32_t c = 0;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            c = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            c = b & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(more) >= bytes.size()) return false;
        for (int k = 1; k <= more; ++k) {
            const auto cont = static_cast<unsigned char>(bytes[i + k]);
            if ((cont & 0xC0) != 0x80) return false;
            c = (c << 6) | (cont & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((more == 2 && c < 0x800) || (more == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c < 0xE000))
            return false;
        multiByte = true;
        i += static_cast<std::size_t>(more) + 1;
    }
    return multiByte;
}

std::string decodeName(std::string_view rawName, bool utf8Names) {
    const std::size_t end = std::min(rawName.find('\0'), rawName.size());
    const std::string_view text = rawName.substr(0, end);
    if (utf8Names && isMultiByteUtf8(text)) return std::string(text) + ansiToUtf8(rawName.substr(end));
    return ansiToUtf8(rawName);
}

std::string displayName(std::string_view rawName, bool utf8Names) {
    return decodeName(rawName.substr(0, rawName.find('\0')), utf8Names);
}

}  // namespace gildmere
