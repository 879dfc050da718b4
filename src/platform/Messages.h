#pragma once
// Modal messages with an OK button and the title "Gildmere", and questions with two answers.

#include <string_view>

namespace gildmere {

class Messages {
public:
    virtual ~Messages() = default;
    virtual void show(std::string_view text) = 0;
    // Asks `question` with two buttons, `first` and `second`; true for `first`. Closing the
    // question (Escape) answers `second`, which must be the answer that changes nothing; so does
    // a front-end that cannot ask.
    virtual bool ask(std::string_view question, std::string_view first, std::string_view second) {
        (void)question, (void)first, (void)second;
        return false;
    }
};

}  // namespace gildmere
