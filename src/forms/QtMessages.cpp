#include "forms/QtMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "forms/QtText.h"

namespace gildmere {

void QtMessages::show(std::string_view text) {
    if (recordOnly_) {
        recorded_.emplace_back(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Gildmere"), qs(text), QMessageBox::Ok,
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
    QMessageBox box(QMessageBox::Question, QStringLiteral("Gildmere"), qs(question), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("gildmereQuestion"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(qs(first), QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(qs(second), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace gildmere
