// The hash taken on a thread of its own equals the one taken in line, however the stream is cut
// and however many pieces may wait, with the caller's depth + 1 buffers taking turns as the
// backup's copy uses them (each refilled as soon as add() allows).

#include <gtest/gtest.h>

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
        const std::string expected = inLine.hex();
        for (const std::size_t depth : {1u, 3u, 8u}) {
            SCOPED_TRACE("up to " + std::to_string(depth) + " waiting");
            // Each piece is copied into the buffer `depth` + 1 pieces back used, as the backup does.
            std::vector<std::vector<std::uint8_t>> buffers(depth + 1);
            BackgroundHash behind(depth);
            std::size_t n = 0;
            for (std::size_t at = 0; at < stream.size(); at += row.piece, ++n) {
                std::vector<std::uint8_t>& buffer = buffers[n % buffers.size()];
                buffer.assign(stream.begin() + static_cast<std::ptrdiff_t>(at),
                              stream.begin() + static_cast<std::ptrdiff_t>(std::min(stream.size(), at + row.piece)));
                behind.add(buffer);
            }
            EXPECT_EQ(behind.hex(), expected);
        }
    }
}

TEST(BackgroundHash, AStreamLeftUnfinishedEndsCleanly) {
    // A copy stopped part-way (a read failed, the file changed) drops its hash with a piece pending.
    const std::vector<std::uint8_t> piece = streamOf(1u << 20);
    for (int i = 0; i < 20; ++i) {
        BackgroundHash behind(4);
        behind.add(piece);
        behind.add(piece);
    }
    BackgroundHash never;
    Sha256 empty;
    EXPECT_EQ(never.hex(), empty.hex());
}

}  // namespace
}  // namespace gildmere
