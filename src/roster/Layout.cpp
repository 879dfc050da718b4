#include "Layout.h"

#include <cctype>

namespace gildmere {

namespace {
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::optional<Game> gameFromFileName(std::string_view fileTitle) {
    if (equalsIgnoreCase(fileTitle, kBaldursGate.saveName)) return Game::BaldursGate;
    if (equalsIgnoreCase(fileTitle, kIcewindDale.saveName)) return Game::IcewindDale;
    return std::nullopt;
}

int fieldIndex(std::string_view name) {
    for (int i = 0; i < kCreFieldCount; ++i)
        if (kCreFields[i].rosterName == name || kCreFields[i].boxName == name) return i;
    return -1;
}

std::int32_t fieldValue(const Roster& r, const CreField& f, int slot) {
    switch (f.type) {
        case ValueType::Byte: return (r.*f.bytes).at(slot);
        case ValueType::Integer: return (r.*f.integers).at(slot);
        case ValueType::Long: return (r.*f.longs).at(slot);
    }
    return 0;
}

void setFieldValue(Roster& r, const CreField& f, int slot, std::int32_t v) {
    switch (f.type) {
        case ValueType::Byte: (r.*f.bytes).at(slot) = static_cast<std::uint8_t>(v); break;
        case ValueType::Integer: (r.*f.integers).at(slot) = static_cast<std::int16_t>(v); break;
        case ValueType::Long: (r.*f.longs).at(slot) = v; break;
    }
}

}  // namespace gildmere
