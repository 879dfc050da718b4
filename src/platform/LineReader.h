#pragma once
// Lines of a text file read within bounds: no line longer than a cap is ever held, and no more
// than a total is read, so that a huge or hostile file cannot make the program's memory grow.
// The file is read in large blocks and split with memchr: a Wine registry of MiBs has tens of
// thousands of lines, and one stream call per line cost milliseconds at start.

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/InputFile.h"

namespace gildmere {

class LineReader {
public:
    enum class Result { Line, End, TooLong };

    LineReader(InputFile& in, std::size_t maxLine, std::size_t maxTotal)
        : in_(in), maxLine_(maxLine), maxTotal_(maxTotal), block_(std::make_unique<Block>()) {}

    // The next line, without its line end ("\n"); it stays valid until the next call. TooLong: the
    // line or the file is over its cap; nothing more is read. End: the end of the file, or a read
    // error.
    Result next(std::string_view& line) {
        if (stopped_) return Result::End;
        line_.clear();
        bool started = false;  // some byte of this line has been read
        for (;;) {
            if (at_ == filled_ && !fill()) {
                stopped_ = true;
                if (!started) return Result::End;
                line = line_;
                return Result::Line;
            }
            const char* from = block_->data() + at_;
            const auto* end = static_cast<const char*>(std::memchr(from, '\n', filled_ - at_));
            const std::size_t n = end ? static_cast<std::size_t>(end - from) : filled_ - at_;
            const std::size_t taken = n + (end ? 1 : 0);
            at_ += taken;
            total_ += taken;
            if (line_.size() + n > maxLine_ || total_ > maxTotal_) return stop(Result::TooLong);
            if (end && !started) {
                line = std::string_view(from, n);  // whole within the block: no copy
                return Result::Line;
            }
            line_.append(from, n);
            started = true;
            if (end) {
                line = line_;
                return Result::Line;
            }
        }
    }

private:
    using Block = std::array<char, 64 * 1024>;

    bool fill() {
        at_ = filled_ = 0;
        filled_ = in_.read(block_->data(), block_->size());
        return filled_ > 0 && !in_.failed();
    }

    Result stop(Result r) {
        stopped_ = true;
        return r;
    }

    InputFile& in_;
    std::size_t maxLine_;
    std::size_t maxTotal_;
    std::size_t total_ = 0;
    std::unique_ptr<Block> block_;
    std::size_t at_ = 0;
    std::size_t filled_ = 0;
    std::string line_;
    bool stopped_ = false;
};

}  // namespace gildmere
