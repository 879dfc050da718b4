#include "roster/Layout.h"

#include <algorithm>

namespace gildmere {

namespace {
// ASCII letters only: the process locale's case rules would let other letters match.
constexpr char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool signatureIs(const Signature& s, std::string_view text) {
    return std::equal(text.begin(), text.end(), s.begin(), s.end(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    return true;
}
}  // namespace

std::optional<Game> gameFromFileName(std::string_view fileTitle) {
    if (equalsIgnoreCase(fileTitle, kBaldursGate.saveName)) return Game::BaldursGate;
    if (equalsIgnoreCase(fileTitle, kIcewindDale.saveName)) return Game::IcewindDale;
    return std::nullopt;
}

Edition editionOf(Game game, const std::optional<Signature>& signature) {
    if (!signature) return Edition::Unknown;
    if (game == Game::IcewindDale) return signatureIs(*signature, "GAMEV1.1") ? Edition::IcewindDale : Edition::Unknown;
    if (signatureIs(*signature, "GAMEV1.1")) return Edition::BaldursGate;
    if (signatureIs(*signature, "GAMEV2.0") || signatureIs(*signature, "GAMEV2.1")) return Edition::BaldursGate2;
    return Edition::Unknown;
}

std::string_view editionId(Edition e) {
    switch (e) {
        case Edition::BaldursGate:
            return "bg";
        case Edition::BaldursGate2:
            return "bg2";
        case Edition::IcewindDale:
            return "iwd";
        case Edition::Unknown:
            break;
    }
    return "unknown";
}

std::string_view creVersion(Edition e) {
    switch (e) {
        case Edition::BaldursGate:
        case Edition::BaldursGate2:
            return "CRE V1.0";
        case Edition::IcewindDale:
            return "CRE V9.0";
        case Edition::Unknown:
            break;
    }
    return {};
}

bool mayHoldUtf8Names(const std::optional<Signature>& signature) {
    return signature && (signatureIs(*signature, "GAMEV2.0") || signatureIs(*signature, "GAMEV2.1"));
}

std::int32_t fieldValue(const Roster& r, const CreField& f, int slot) {
    switch (f.type) {
        case ValueType::U8:
            return (r.*f.u8s).at(slot);
        case ValueType::I16:
            return (r.*f.i16s).at(slot);
        case ValueType::I32:
            return (r.*f.i32s).at(slot);
    }
    return 0;
}

void setFieldValue(Roster& r, const CreField& f, int slot, std::int32_t v) {
    switch (f.type) {
        case ValueType::U8:
            (r.*f.u8s).at(slot) = static_cast<std::uint8_t>(v);
            break;
        case ValueType::I16:
            (r.*f.i16s).at(slot) = static_cast<std::int16_t>(v);
            break;
        case ValueType::I32:
            (r.*f.i32s).at(slot) = v;
            break;
    }
}

std::int32_t reputationShown(std::int32_t stored) {
    // Half to even, as every other conversion: 45 shows 4, 55 shows 6. In 64 bits, so that any
    // stored dword, however strange, converts without overflow.
    const std::int64_t value = stored;
    const std::int64_t low = value >= 0 ? value / 10 : -((-value + 9) / 10);
    const std::int64_t rest = value - low * 10;  // 0 to 9
    return static_cast<std::int32_t>(rest > 5 || (rest == 5 && low % 2 != 0) ? low + 1 : low);
}

std::int32_t reputationStored(std::int32_t shown, std::int32_t stored) {
    return shown == reputationShown(stored) ? stored : shown * 10;
}

std::int32_t swapHalves(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return static_cast<std::int32_t>((u << 16) | (u >> 16));
}

}  // namespace gildmere
