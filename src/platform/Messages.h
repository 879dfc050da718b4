#pragma once
// Modal messages with an OK button and the title "Gildmere".

#include <string_view>

namespace gildmere {

class Messages {
public:
    virtual ~Messages() = default;
    virtual void show(std::string_view text) = 0;
};

}  // namespace gildmere
