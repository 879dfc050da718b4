// Lines of a file read in blocks: every line whole and in order wherever the blocks end, and the
// caps on a line and on the whole honoured; the start of a file read up to a cap.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/LineReader.h"

namespace gildmere {
namespace {

constexpr std::size_t kBlock = 64 * 1024;  // the reader's block, where a line may be split

struct Case {
    const char* what;
    std::string text;
    std::size_t maxLine;
    std::size_t maxTotal;
    std::vector<std::string> lines;  // what next() gives, in order
    LineReader::Result last;         // what it gives after them
};

// A file of the test's own holding `text`, removed when it ends.
class TextFile {
public:
    explicit TextFile(const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                ("gildmere-linereader-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~TextFile() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::vector<Case> cases() {
    const std::string a(kBlock - 1, 'a'), b(kBlock, 'b'), c(3 * kBlock + 17, 'c');
    constexpr std::size_t big = std::size_t{1} << 30;
    return {
        {"empty", "", big, big, {}, LineReader::Result::End},
        {"one line without an end", "x", big, big, {"x"}, LineReader::Result::End},
        {"empty lines kept, no line after the last end",
         "x\n\n\ny\n",
         big,
         big,
         {"x", "", "", "y"},
         LineReader::Result::End},
        {"a carriage return is the caller's", "x\r\ny\r\n", big, big, {"x\r", "y\r"}, LineReader::Result::End},
        {"a NUL byte is part of the line",
         std::string("x\0y\n", 4),
         big,
         big,
         {std::string("x\0y", 3)},
         LineReader::Result::End},
        {"the line end is the block's last byte", a + "\nz\n", big, big, {a, "z"}, LineReader::Result::End},
        {"the line end is the next block's first byte", b + "\nz", big, big, {b, "z"}, LineReader::Result::End},
        {"a line over several blocks", "x\n" + c + "\ny\n", big, big, {"x", c, "y"}, LineReader::Result::End},
        {"the last line ends with the block, no line end", b, big, big, {b}, LineReader::Result::End},
        {"a line at the cap is read", "1234\n56\n", 4, big, {"1234", "56"}, LineReader::Result::End},
        {"a line over the cap stops the reading", "12\n12345\n12\n", 4, big, {"12"}, LineReader::Result::TooLong},
        {"a long line over the cap in a later block",
         "x\n" + c + "\n",
         kBlock,
         big,
         {"x"},
         LineReader::Result::TooLong},
        {"the whole at the cap is read", "12\n34\n", big, 6, {"12", "34"}, LineReader::Result::End},
        {"a whole over the cap stops the reading", "12\n34\n5\n", big, 6, {"12", "34"}, LineReader::Result::TooLong},
    };
}

TEST(LineReaderTest, GivesEachLineWholeWhereverTheBlocksEnd) {
    for (const Case& t : cases()) {
        const TextFile file(t.text);
        InputFile in(file.path());
        ASSERT_TRUE(in.isOpen()) << t.what;
        LineReader reader(in, t.maxLine, t.maxTotal);
        std::vector<std::string> got;
        std::string_view line;
        LineReader::Result r;
        while ((r = reader.next(line)) == LineReader::Result::Line) got.emplace_back(line);
        EXPECT_EQ(got, t.lines) << t.what;
        EXPECT_EQ(r, t.last) << t.what;
        EXPECT_EQ(reader.next(line), LineReader::Result::End) << t.what << ": nothing after the end";
    }
}

TEST(LineReaderTest, AFileThatCannotBeOpenedHasNoLines) {
    InputFile in(std::filesystem::temp_directory_path() / "gildmere-linereader-no-such-file");
    EXPECT_FALSE(in.isOpen());
    std::string_view line;
    EXPECT_EQ(LineReader(in, 100, 100).next(line), LineReader::Result::End);
    EXPECT_EQ(in.readUpTo(100), "");
}

TEST(InputFileTest, ReadsTheStartUpToTheCap) {
    const std::string text(3 * kBlock + 5, 'x');
    const std::size_t caps[] = {0, 1, kBlock, kBlock + 1, text.size(), text.size() + 1};
    for (std::size_t cap : caps) {
        const TextFile file(text);
        InputFile in(file.path());
        EXPECT_EQ(in.readUpTo(cap), text.substr(0, cap)) << "cap " << cap;
        EXPECT_FALSE(in.failed());
    }
}

}  // namespace
}  // namespace gildmere
