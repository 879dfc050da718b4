#include "TextCodec.h"

#include <cstdint>

#include "CaseFold.h"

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
    for (char ch : bytes) {
        wchar_t w = 0;
        if (MultiByteToWideChar(CP_ACP, 0, &ch, 1, &w, 1) != 1) w = static_cast<unsigned char>(ch);
        appendUtf8(out, w);
    }
#else
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b);
    }
#endif
    return out;
}

std::string displayName(std::string_view rawName) {
    return ansiToUtf8(rawName.substr(0, rawName.find('\0')));
}

}  // namespace gildmere
