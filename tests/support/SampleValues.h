#pragma once
// Roster values for the view and dialog tests.

#include <cstdint>

#include "roster/Layout.h"

namespace gildmere::fixture {

// A value of field `row`'s type for a slot: distinct for every field of a slot, never 7, hit
// points negative. Abilities lie within 3 to 25, so that leaving their boxes does not change them.
inline std::int32_t sample(int row, int slot) {
    if (kCreFields[row].isAbility()) return 8 + 2 * row + slot;
    // Exceptional strength stops at 100; 51 to 56 differ from every other row's values.
    if (kCreFields[row].maxValue() == 100) return 51 + slot;
    switch (kCreFields[row].type) {
        case ValueType::U8:
            return 10 + row * 5 + slot;
        case ValueType::I16:
            return -(100 * row + slot);
        case ValueType::I32:
            return 1000000 + slot;
    }
    return 0;
}

}  // namespace gildmere::fixture
