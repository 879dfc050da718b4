#pragma once
// The question asked before unsaved edits would be dropped: Save, Discard or Cancel.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace gildmere {

enum class SaveAnswer { Save, Discard, Cancel };

class SavePrompt {
public:
    virtual ~SavePrompt() = default;
    // Asks `question`; Cancel when the user closes the question (Escape).
    virtual SaveAnswer ask(std::string_view question) = 0;
};

// A prompt with a test seam: each question is kept and takes the next queued answer instead of
// showing the box; with none queued, a record-only prompt answers Cancel. The front-ends only show
// their box (showBox).
class QueuedSavePrompt : public SavePrompt {
public:
    SaveAnswer ask(std::string_view question) final {
        asked_.emplace_back(question);
        if (!answers_.empty()) {
            const SaveAnswer answer = answers_.front();
            answers_.pop_front();
            return answer;
        }
        return recordOnly_ ? SaveAnswer::Cancel : showBox(question);
    }

    void queueAnswer(SaveAnswer answer) { answers_.push_back(answer); }
    void setRecordOnly(bool on) { recordOnly_ = on; }
    const std::vector<std::string>& asked() const { return asked_; }

protected:
    // Shows the question and returns the user's answer.
    virtual SaveAnswer showBox(std::string_view question) = 0;

private:
    std::deque<SaveAnswer> answers_;
    std::vector<std::string> asked_;
    bool recordOnly_ = false;
};

}  // namespace gildmere
