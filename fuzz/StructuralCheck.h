#pragma once
// The save fuzzer's structural edits: a sequence of them, chosen by the input's edit bytes, applied
// to the input's file in memory. When they apply, the result must read again (the loader reads the
// edited members' tables as it read them before) and every byte outside the edited records must be
// the old one at its shifted place, but the offsets and sizes the rules move, which must hold
// their old values moved. The rules are written here from the file's own bytes, not taken from
// the program's section map.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "roster/Roster.h"

namespace gildmere::fuzz {

using Breach = std::function<void(const std::string&)>;

// `edits` are the input's edit bytes (7 per edit); `scratch` a file the result may be written to.
// Whether the edits applied (and so were checked).
bool checkStructuralEdits(std::span<const std::uint8_t> file, Game game, std::span<const std::uint8_t> edits,
                          const std::filesystem::path& scratch, const Breach& breach);

}  // namespace gildmere::fuzz
