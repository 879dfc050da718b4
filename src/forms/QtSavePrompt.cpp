#include "forms/QtSavePrompt.h"

#include <QApplication>
#include <QMessageBox>

#include "forms/QtText.h"

namespace gildmere {

SaveAnswer QtSavePrompt::showBox(std::string_view question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Gildmere"), qs(question),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("gildmereSavePrompt"));
    box.setTextFormat(Qt::PlainText);  // the save folder's name is text, never markup
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveAnswer::Save;
        case QMessageBox::Discard:
            return SaveAnswer::Discard;
        default:
            return SaveAnswer::Cancel;
    }
}

}  // namespace gildmere
