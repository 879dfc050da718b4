#pragma once
// The question asked before unsaved edits would be dropped: Save, Discard or Cancel.

#include <string_view>

namespace gildmere {

enum class SaveAnswer { Save, Discard, Cancel };

class SavePrompt {
public:
    virtual ~SavePrompt() = default;
    // Asks `question`; Cancel when the user closes the question (Escape).
    virtual SaveAnswer ask(std::string_view question) = 0;
};

}  // namespace gildmere
