#pragma once
// Message boxes: the text as plain text, title "Gildmere", an OK button only.

#include <string>
#include <vector>

#include "Messages.h"

namespace gildmere {

class QtMessages final : public Messages {
public:
    void show(std::string_view text) override;

    // Test seam: keep the texts instead of showing boxes.
    void setRecordOnly(bool on) { recordOnly_ = on; }
    const std::vector<std::string>& recorded() const { return recorded_; }
    void clearRecorded() { recorded_.clear(); }

private:
    bool recordOnly_ = false;
    std::vector<std::string> recorded_;
};

}  // namespace gildmere
