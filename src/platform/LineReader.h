#pragma once
// Lines of a text file read within bounds: no line longer than a cap is ever held, and no more
// than a total is read, so that a huge or hostile file cannot make the program's memory grow.

#include <array>
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace gildmere {

class LineReader {
public:
    enum class Result { Line, End, TooLong };

    LineReader(std::istream& in, std::size_t maxLine, std::size_t maxTotal)
        : in_(in), maxLine_(maxLine), maxTotal_(maxTotal) {}

    // The next line, without its line end ("\n"). TooLong: the line or the file is over its cap;
    // nothing more is read. End: the end of the file, or a read error.
    Result next(std::string_view& line) {
        if (stopped_) return Result::End;
        line_.clear();
        for (;;) {
            in_.getline(chunk_.data(), static_cast<std::streamsize>(chunk_.size()));
            const auto n = static_cast<std::size_t>(in_.gcount());
            const bool filled = in_.fail() && !in_.eof();  // the chunk filled before the line ended
            if (filled && n + 1 < chunk_.size()) return stop(Result::End);
            if (n == 0 && in_.eof() && line_.empty()) return stop(Result::End);
            // gcount counts the line end it took; a full chunk or the last line has none.
            line_.append(chunk_.data(), filled || in_.eof() ? n : n - 1);
            total_ += n;
            if (line_.size() > maxLine_ || total_ > maxTotal_) return stop(Result::TooLong);
            if (filled) {
                in_.clear();
                continue;
            }
            if (in_.eof()) stopped_ = true;
            line = line_;
            return Result::Line;
        }
    }

private:
    Result stop(Result r) {
        stopped_ = true;
        return r;
    }

    std::istream& in_;
    std::size_t maxLine_;
    std::size_t maxTotal_;
    std::size_t total_ = 0;
    std::array<char, 4096> chunk_{};
    std::string line_;
    bool stopped_ = false;
};

}  // namespace gildmere
