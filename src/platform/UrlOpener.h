#pragma once
// Opening a web address in the user's browser (the About box's banners).

#include <string>

namespace gildmere {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the desktop could not hand the address to a browser.
    virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace gildmere
