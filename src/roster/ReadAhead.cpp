#include "roster/ReadAhead.h"

#include <algorithm>

namespace gildmere {

bool ReadAhead::readAt(std::int64_t pos, std::span<std::uint8_t> out) {
    const auto n = static_cast<std::int64_t>(out.size());
    if (pos < windowAt_ || pos - windowAt_ > static_cast<std::int64_t>(window_.size()) - n) {
        if (pos < 0 || n > kWindow || pos >= size_ || !fill(pos)) return file_.readAt(pos, out);
        if (n > static_cast<std::int64_t>(window_.size())) return file_.readAt(pos, out);
    }
    std::copy_n(window_.begin() + (pos - windowAt_), out.size(), out.begin());
    return true;
}

bool ReadAhead::fill(std::int64_t pos) {
    window_.resize(static_cast<std::size_t>(std::min(kWindow, size_ - pos)));
    if (file_.readAt(pos, window_)) {
        windowAt_ = pos;
        return true;
    }
    window_.clear();
    windowAt_ = 0;
    return false;
}

}  // namespace gildmere
