// The hash taken on a thread of its own equals the one taken in line, however the stream is cut,
// with the caller's two buffers taking turns as the backup's copy uses them.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "backup/BackgroundHash.h"
#include "backup/Sha256.h"

namespace gildmere {
namespace {

std::vector<std::uint8_t> streamOf(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + i / 251);
    return bytes;
}

TEST(BackgroundHash, EqualsTheHashInLineHoweverTheStreamIsCut) {
    const struct {
        std::size_t size;
        std::size_t piece;
    } rows[] = {{0, 1}, {1, 1}, {63, 64}, {64, 64}, {1000, 7}, {300000, 65536}, {(3u << 20) + 5, 1u << 20}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.size) + " bytes in pieces of " + std::to_string(row.piece));
        const std::vector<std::uint8_t> stream = streamOf(row.size);
        Sha256 inLine;
        inLine.add(stream);
        // Each piece is copied into the buffer the piece before the last one used, as the backup does.
        std::array<std::vector<std::uint8_t>, 2> buffers;
        BackgroundHash behind;
        std::size_t n = 0;
        for (std::size_t at = 0; at < stream.size(); at += row.piece, ++n) {
            std::vector<std::uint8_t>& buffer = buffers[n % 2];
            buffer.assign(stream.begin() + static_cast<std::ptrdiff_t>(at),
                          stream.begin() + static_cast<std::ptrdiff_t>(std::min(stream.size(), at + row.piece)));
            behind.add(buffer);
        }
        EXPECT_EQ(behind.hex(), inLine.hex());
    }
}

TEST(BackgroundHash, AStreamLeftUnfinishedEndsCleanly) {
    // A copy stopped part-way (a read failed, the file changed) drops its hash with a piece pending.
    const std::vector<std::uint8_t> piece = streamOf(1u << 20);
    for (int i = 0; i < 20; ++i) {
        BackgroundHash behind;
        behind.add(piece);
    }
    BackgroundHash never;
    Sha256 empty;
    EXPECT_EQ(never.hex(), empty.hex());
}

}  // namespace
}  // namespace gildmere
