#pragma once
// Reads of hundreds of small fields that lie close together, served from windows read whole: one
// system call for many fields. The loader reads through it, and so does Save's check that every
// byte read at Open still holds what it held. A window that cannot be read whole (the file cut or
// changed since its size was taken, a read error) falls back to the field's own read, so a field
// is read or not exactly as it would be without the window.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "roster/FileIO.h"

namespace gildmere {

class ReadAhead final : public SaveFileHandle {
public:
    // Reads `file`, whose size was `size` when it was taken.
    ReadAhead(SaveFileHandle& file, std::int64_t size) : file_(file), size_(size) {}

    FileStamp stamp() override { return file_.stamp(); }
    bool readAt(std::int64_t pos, std::span<std::uint8_t> out) override;
    bool writeAt(std::int64_t, std::span<const std::uint8_t>) override { return false; }
    bool sync() override { return false; }
    bool close() override { return file_.close(); }
    std::string lastError() const override { return file_.lastError(); }

private:
    static constexpr std::int64_t kWindow = 64 * 1024;
    bool fill(std::int64_t pos);

    SaveFileHandle& file_;
    std::int64_t size_;
    std::vector<std::uint8_t> window_;
    std::int64_t windowAt_ = 0;
};

}  // namespace gildmere
