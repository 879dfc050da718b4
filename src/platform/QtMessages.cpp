#include "QtMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace gildmere {

void QtMessages::show(std::string_view text) {
    if (recordOnly_) {
        recorded_.emplace_back(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Gildmere"),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("gildmereMessage"));
    box.setTextFormat(Qt::PlainText);  // names from a save file are text, never markup
    box.exec();
}

}  // namespace gildmere
