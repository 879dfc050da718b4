#pragma once
// The settings in the registry, under HKEY_CURRENT_USER\Software\Gildmere: a text as a REG_SZ
// value, a list as a REG_MULTI_SZ value (UTF-16, UTF-8 outside). Windows only.

#include <string>

#include "platform/Settings.h"

namespace gildmere {

class WindowsSettings final : public Settings {
public:
    // `key` under HKEY_CURRENT_USER; tests give one of their own.
    explicit WindowsSettings(std::string key = "Software\\Gildmere") : key_(std::move(key)) {}

    std::string text(std::string_view key) const override;
    void setText(std::string_view key, const std::string& value) override;
    std::vector<std::string> list(std::string_view key) const override;
    void setList(std::string_view key, const std::vector<std::string>& values) override;

private:
    std::string key_;
};

}  // namespace gildmere
