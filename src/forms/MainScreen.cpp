#include "MainScreen.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTextDocument>

#include "MainWindow.h"
#include "PictureBox.h"
#include "Pictures.h"

namespace gildmere {

namespace {

// Text as a native control draws it: it ends at its first NUL.
QString shown(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* labelOf(const frmMain& w, TextItem item) {
    switch (item) {
        case TextItem::lblName:
            return w.lblName;
        case TextItem::lblgamedays:
            return w.lblgamedays;
        case TextItem::lblgamehours:
            return w.lblgamehours;
        case TextItem::lblNumPc:
            return w.lblNumPc;
        case TextItem::lblSavename:
            return w.lblSavename;
        case TextItem::Caption:
        case TextItem::txtCash:
            break;
    }
    return nullptr;
}

}  // namespace

QString plainToolTip(const QString& text) {
    if (!text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('&'))) return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

std::string MainScreen::boxText(int row, int slot) const { return dialogs_.boxText(row, slot); }

void MainScreen::setBoxText(int row, int slot, std::string_view text) { dialogs_.setBoxText(row, slot, text); }

void MainScreen::setBoxVisible(int row, int slot, bool visible) { dialogs_.setBoxVisible(row, slot, visible); }

std::string MainScreen::text(TextItem item) const {
    if (item == TextItem::Caption) return window_.windowTitle().toStdString();
    if (item == TextItem::txtCash) return window_.txtCash->text().toStdString();
    return labelOf(window_, item)->text().toStdString();
}

void MainScreen::setText(TextItem item, std::string_view text) {
    if (item == TextItem::Caption)
        window_.setWindowTitle(shown(text));
    else if (item == TextItem::txtCash)
        window_.txtCash->setText(shown(text));
    else
        labelOf(window_, item)->setText(shown(text));
}

void MainScreen::setToolTip(ToolTipItem item, std::string_view text) {
    QWidget* widget = nullptr;
    switch (item) {
        case ToolTipItem::Currpic:
            widget = window_.Currpic;
            break;
        case ToolTipItem::txtCash:
            widget = window_.txtCash;
            break;
        default:
            widget = window_.Portrt[static_cast<int>(item)];
            break;
    }
    widget->setToolTip(plainToolTip(shown(text)));
}

bool MainScreen::setPicture(PictureItem item, const std::string& path) {
    const auto picture = loadPicture(path);
    if (!picture) return false;
    switch (item) {
        case PictureItem::Baldurpic:
            window_.Baldurpic->setPicture(*picture);
            break;
        case PictureItem::Currpic:
            window_.Currpic->setPicture(*picture);
            break;
        case PictureItem::imgCurPCSavethrow:
            dialogs_.setPicture(Dialog::SavingThrows, *picture);
            break;
        case PictureItem::imgCurPCBase:
            dialogs_.setPicture(Dialog::Base, *picture);
            break;
        case PictureItem::imgCurPCTheif:
            dialogs_.setPicture(Dialog::Thief, *picture);
            break;
        default:
            window_.Portrt[static_cast<int>(item)]->setPicture(*picture);
            break;
    }
    return true;
}

void MainScreen::setFileMenus(bool fileOpen) {
    window_.mnuOpen->setEnabled(!fileOpen);
    window_.mnuSave->setEnabled(fileOpen);
    window_.mnuClose->setEnabled(fileOpen);
    window_.mnuRestore->setEnabled(fileOpen);
}

std::string MainScreen::decimalSeparator() const { return QLocale().decimalPoint().toStdString(); }

}  // namespace gildmere
