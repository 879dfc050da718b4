#pragma once
// Message boxes: the text as plain text, title "Gildmere", an OK button only.

#include <deque>
#include <string>
#include <vector>

#include "platform/Messages.h"

namespace gildmere {

class QtMessages final : public Messages {
public:
    void show(std::string_view text) override;
    bool ask(std::string_view question, std::string_view first, std::string_view second) override;

    // Test seam: a record-only question takes the next queued answer (`second` when none is queued).
    void queueAnswer(bool first) { answers_.push_back(first); }

    // Test seam: keep the texts instead of showing boxes.
    void setRecordOnly(bool on) { recordOnly_ = on; }
    const std::vector<std::string>& recorded() const { return recorded_; }
    void clearRecorded() { recorded_.clear(); }

private:
    bool recordOnly_ = false;
    std::vector<std::string> recorded_;
    std::deque<bool> answers_;
};

}  // namespace gildmere
