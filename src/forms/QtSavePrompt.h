#pragma once
// The Save / Discard / Cancel question as a message box titled "Gildmere"; Escape answers Cancel.

#include "platform/SavePrompt.h"

namespace gildmere {

class QtSavePrompt final : public QueuedSavePrompt {
protected:
    SaveAnswer showBox(std::string_view question) override;
};

}  // namespace gildmere
