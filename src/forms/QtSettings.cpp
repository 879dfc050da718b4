#include "forms/QtSettings.h"

#include <QStringList>

#include "forms/QtText.h"

namespace gildmere {

QtSettings::QtSettings() : settings_(QStringLiteral("Gildmere"), QStringLiteral("Gildmere")) {}

std::string QtSettings::text(std::string_view key) const { return settings_.value(qs(key)).toString().toStdString(); }

void QtSettings::setText(std::string_view key, const std::string& value) {
    settings_.setValue(qs(key), qs(value));
    settings_.sync();
}

std::vector<std::string> QtSettings::list(std::string_view key) const {
    std::vector<std::string> values;
    for (const QString& value : settings_.value(qs(key)).toStringList()) values.push_back(value.toStdString());
    return values;
}

void QtSettings::setList(std::string_view key, const std::vector<std::string>& values) {
    QStringList list;
    for (const std::string& value : values) list << qs(value);
    settings_.setValue(qs(key), list);
    settings_.sync();
}

}  // namespace gildmere
