#pragma once
// Web addresses through the desktop's URL opener, never through a command shell.

#include <optional>
#include <string>
#include <vector>

#include "platform/UrlOpener.h"

namespace gildmere {

class QtUrlOpener final : public UrlOpener {
public:
    bool openUrl(const std::string& url) override;

    // Test seam: keep the addresses instead of opening them, and answer `result`.
    void setRecordOnly(bool result) { recordResult_ = result; }
    const std::vector<std::string>& recorded() const { return recorded_; }

private:
    std::optional<bool> recordResult_;
    std::vector<std::string> recorded_;
};

}  // namespace gildmere
