#pragma once
// The Save / Discard / Cancel question as a message box titled "Gildmere"; Escape answers Cancel.

#include <deque>
#include <string>
#include <vector>

#include "platform/SavePrompt.h"

namespace gildmere {

class QtSavePrompt final : public SavePrompt {
public:
    SaveAnswer ask(std::string_view question) override;

    // Test seam: each question is kept and takes the next queued answer instead of showing a box;
    // with none queued, a record-only prompt answers Cancel.
    void queueAnswer(SaveAnswer answer) { answers_.push_back(answer); }
    void setRecordOnly(bool on) { recordOnly_ = on; }
    const std::vector<std::string>& asked() const { return asked_; }

private:
    std::deque<SaveAnswer> answers_;
    std::vector<std::string> asked_;
    bool recordOnly_ = false;
};

}  // namespace gildmere
