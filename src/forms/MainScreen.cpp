#include "forms/MainScreen.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextDocument>

#include "forms/PictureBox.h"
#include "forms/Pictures.h"
#include "forms/QtText.h"
#include "forms/WindowBuilder.h"

namespace gildmere {

namespace {

// Text as a native control draws it: it ends at its first NUL.
QString shown(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    return qs(text);
}

}  // namespace

QString plainToolTip(const QString& text) {
    if (!text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('&'))) return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

std::string MainScreen::boxText(int row, int slot) const { return dialogs_.boxText(row, slot); }

void MainScreen::setBoxText(int row, int slot, std::string_view text) { dialogs_.setBoxText(row, slot, text); }

void MainScreen::setBoxVisible(int row, int slot, bool visible) { dialogs_.setBoxVisible(row, slot, visible); }

void MainScreen::setBoxReadOnly(int row, int slot, bool readOnly) { dialogs_.setBoxReadOnly(row, slot, readOnly); }

void MainScreen::setBoxEnabled(int row, int slot, bool enabled) { dialogs_.setBoxEnabled(row, slot, enabled); }

void MainScreen::setBoxCaption(int row, std::string_view caption) { dialogs_.setBoxCaption(row, caption); }

void MainScreen::setDialogNote(std::string_view note) { dialogs_.setNote(note); }

void MainScreen::setDialogText(std::string_view label, std::string_view text) { dialogs_.setDialogText(label, text); }

void MainScreen::setDialogControlShown(std::string_view name, bool shown) { dialogs_.setControlShown(name, shown); }

std::string MainScreen::text(TextItem item) const {
    if (item == TextItem::Caption) return window_.windowTitle().toStdString();
    if (item == TextItem::txtCash || item == TextItem::txtReputation)
        return controls_.get<QLineEdit>(controlOf(item))->text().toStdString();
    return controls_.get<QLabel>(controlOf(item))->text().toStdString();
}

void MainScreen::setText(TextItem item, std::string_view text) {
    if (item == TextItem::Caption)
        window_.setWindowTitle(shown(text));
    else if (item == TextItem::txtCash || item == TextItem::txtReputation)
        controls_.get<QLineEdit>(controlOf(item))->setText(shown(text));
    else
        controls_.get<FittedLabel>(controlOf(item))->setShownText(shown(text));
}

void MainScreen::setToolTip(ToolTipItem item, std::string_view text) {
    QWidget* control = controls_.control(controlOf(item));
    control->setToolTip(plainToolTip(shown(text)));
    // A portrait's tooltip is its member's name, which is what a screen reader calls it too; without
    // a name it keeps its role from the layout.
    if (item != ToolTipItem::txtCash && item != ToolTipItem::txtReputation && item != ToolTipItem::Currpic) {
        const QString member = shown(text);
        control->setAccessibleName(member.isEmpty() ? shown(findControl(kMainWindow, controlOf(item))->accessibleName)
                                                    : member);
    }
}

void MainScreen::markPortrait(int slot) {
    for (int i = 0; i < kSlots; ++i) controls_.get<PictureBox>(kPortraitNames[i])->setMarked(i == slot);
}

bool MainScreen::setPicture(PictureItem item, const std::string& path) {
    const auto picture = loadPicture(path);
    if (!picture) return false;
    switch (item) {
        case PictureItem::Baldurpic:
            controls_.get<PictureBox>("Baldurpic")->setPicture(*picture);
            break;
        case PictureItem::Currpic:
            controls_.get<PictureBox>("Currpic")->setPicture(*picture);
            break;
        case PictureItem::imgCurPC:
            dialogs_.setPicture(*picture);
            break;
        default:
            controls_.get<PictureBox>(kPortraitNames[static_cast<int>(item)])->setPicture(*picture);
            break;
    }
    return true;
}

void MainScreen::setMenuItemEnabled(std::string_view name, bool enabled) {
    if (auto* action = window_.findChild<QAction*>(QLatin1String(name.data(), static_cast<qsizetype>(name.size()))))
        action->setEnabled(enabled);
}

void MainScreen::setRecentSaves(const std::vector<std::string>& captions) {
    for (const MenuItemLayout& item : kMainWindow.menu) {
        const QLatin1String name(item.name.data(), static_cast<qsizetype>(item.name.size()));
        if (item.command == MenuCommand::OpenRecent) {
            QAction* action = window_.findChild<QAction*>(name);
            const auto index = static_cast<std::size_t>(item.recent);
            action->setVisible(index < captions.size());
            action->setText(index < captions.size() ? QString::fromStdString(captions[index]) : QString());
        } else if (item.name == "mnuRecentBar") {
            window_.findChild<QAction*>(name)->setVisible(!captions.empty());
        }
    }
}

void MainScreen::setMemberButtons(bool enabled) {
    for (const ControlLayout& c : kMainWindow.controls)
        if (c.opens || c.lists) controls_.get<QPushButton>(c.name)->setEnabled(enabled);
}

void MainScreen::setStatus(std::string_view text) {
    status_.setText(shown(text));
    // What a narrow window cuts off is in the tooltip.
    status_.setToolTip(plainToolTip(shown(text)));
}

std::string MainScreen::decimalSeparator() const { return QLocale().decimalPoint().toStdString(); }

}  // namespace gildmere
