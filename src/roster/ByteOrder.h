#pragma once
// Little-endian values over byte spans; the file format stores every number this way.

#include <cstdint>
#include <span>

namespace gildmere {

constexpr std::uint32_t loadLE(std::span<const std::uint8_t> b) {
    std::uint32_t v = 0;
    for (std::size_t i = b.size(); i-- > 0;) v = (v << 8) | b[i];
    return v;
}

// Signed value of a 1-, 2- or 4-byte field; bytes are unsigned.
constexpr std::int32_t loadSignedLE(std::span<const std::uint8_t> b) {
    const std::uint32_t v = loadLE(b);
    if (b.size() == 2) return static_cast<std::int16_t>(v);
    if (b.size() == 4) return static_cast<std::int32_t>(v);
    return static_cast<std::int32_t>(v);
}

constexpr void storeLE(std::int32_t value, std::span<std::uint8_t> out) {
    auto v = static_cast<std::uint32_t>(value);
    for (auto& byte : out) {
        byte = static_cast<std::uint8_t>(v & 0xFF);
        v >>= 8;
    }
}

}  // namespace gildmere
