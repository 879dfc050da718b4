#pragma once
// The settings in QSettings under organisation "Gildmere", application "Gildmere": on Linux
// $XDG_CONFIG_HOME/Gildmere/Gildmere.conf (by default ~/.config/Gildmere/Gildmere.conf).

#include <QSettings>

#include "platform/Settings.h"

namespace gildmere {

class QtSettings final : public Settings {
public:
    QtSettings();

    std::string text(std::string_view key) const override;
    void setText(std::string_view key, const std::string& value) override;
    std::vector<std::string> list(std::string_view key) const override;
    void setList(std::string_view key, const std::vector<std::string>& values) override;

private:
    QSettings settings_;
};

}  // namespace gildmere
