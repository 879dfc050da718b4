#include "forms/QtMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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

bool QtMessages::ask(std::string_view question, std::string_view first, std::string_view second) {
    if (recordOnly_) {
        recorded_.emplace_back(question);
        if (answers_.empty()) return false;
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    const auto text = [](std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); };
    QMessageBox box(QMessageBox::Question, QStringLiteral("Gildmere"), text(question), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("gildmereQuestion"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(text(first), QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(text(second), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace gildmere
