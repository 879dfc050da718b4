#pragma once
// What the editor remembers between runs (the last folder, the recent saves, the main window's
// place), as named texts and lists of texts. QSettings on Linux (QtSettings.h), the registry under
// HKCU\Software\Gildmere on Windows (WindowsSettings.h); tests keep them in memory.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gildmere {

class Settings {
public:
    virtual ~Settings() = default;
    // Empty when nothing is stored under `key`.
    virtual std::string text(std::string_view key) const = 0;
    virtual void setText(std::string_view key, const std::string& value) = 0;
    virtual std::vector<std::string> list(std::string_view key) const = 0;
    virtual void setList(std::string_view key, const std::vector<std::string>& values) = 0;
};

// Settings that last as long as the object: for tests, and wherever nothing may be stored.
class MemorySettings final : public Settings {
public:
    std::string text(std::string_view key) const override {
        const auto found = texts_.find(std::string(key));
        return found == texts_.end() ? std::string() : found->second;
    }
    void setText(std::string_view key, const std::string& value) override { texts_[std::string(key)] = value; }
    std::vector<std::string> list(std::string_view key) const override {
        const auto found = lists_.find(std::string(key));
        return found == lists_.end() ? std::vector<std::string>() : found->second;
    }
    void setList(std::string_view key, const std::vector<std::string>& values) override {
        lists_[std::string(key)] = values;
    }

private:
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::vector<std::string>> lists_;
};

}  // namespace gildmere
