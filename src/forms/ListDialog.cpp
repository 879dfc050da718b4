#include "forms/ListDialog.h"

#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

#include "forms/Icons.h"
#include "forms/QtText.h"
#include "forms/WindowBuilder.h"

namespace gildmere {

ListDialog::ListDialog(QWidget* parent, const ListContent& content, Press press)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      press_(std::move(press)) {
    const WindowLayout& layout = listWindow(content.list);
    setObjectName(qs(layout.name));
    setWindowTitle(qs(content.title));
    setWindowIcon(gildmere::windowIcon(layout.icon));
    controls_ = std::make_unique<WindowControls>(layout, this, this);
    setFixedSize(toPixels(this, {0, 0, layout.clientWidth, layout.clientHeight}).size());
    fill(content);
    // Esc and the close box close it as Close does.
    connect(controls_->get<QPushButton>("cmdClose"), &QPushButton::clicked, this, &QDialog::accept);
    for (const ControlLayout& c : layout.controls)
        if (c.kind == ControlKind::Button && c.name != "cmdClose")
            connect(controls_->get<QPushButton>(c.name), &QPushButton::clicked, this,
                    [this, name = c.name] { pressed(name); });
}

void ListDialog::pressed(std::string_view button) {
    if (!press_) return;
    QTreeWidget* shown = nullptr;
    for (const ControlLayout& c : controls_->layout().controls)
        if (c.kind == ControlKind::List && !shown) shown = list(c.name);
    const int row = shown && shown->currentItem() ? shown->indexOfTopLevelItem(shown->currentItem()) : -1;
    fill(press_(button, row));
    // The same row stays selected, or the last one when the list got shorter.
    if (shown && shown->topLevelItemCount() > 0 && row >= 0)
        shown->setCurrentItem(shown->topLevelItem(std::min(row, shown->topLevelItemCount() - 1)));
}

void ListDialog::fill(const ListContent& content) {
    const WindowLayout& layout = controls_->layout();
    setWindowTitle(qs(content.title));
    controls_->get<FittedLabel>("lblSource")->setShownText(qs(content.source));
    controls_->get<FittedLabel>("lblNote")->setShownText(qs(content.note));
    for (const auto& [name, rows] : content.lists) {
        std::vector<std::vector<QString>> cells;
        std::vector<QString> toolTips;
        cells.reserve(rows.size());
        for (const auto& row : rows) {
            std::vector<QString>& line = cells.emplace_back();
            QString whole;
            for (const std::string& cell : row) {
                line.push_back(qs(cell));
                if (!cell.empty()) whole += (whole.isEmpty() ? QString() : QStringLiteral(", ")) + qs(cell);
            }
            toolTips.push_back(whole);
        }
        if (QTreeWidget* l = list(name)) fillList(l, *findControl(layout, name), cells, toolTips);
    }
}

ListDialog::~ListDialog() = default;

QTreeWidget* ListDialog::list(std::string_view name) const { return controls_->get<QTreeWidget>(name); }

void ListDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    keepOnScreen(this);
    for (const ControlLayout& c : controls_->layout().controls)
        if (c.kind == ControlKind::List) return controls_->control(c.name)->setFocus();
}

void ListDialog::show(QWidget* parent, const ListContent& content, Press press) {
    ListDialog dialog(parent, content, std::move(press));
    dialog.exec();
}

}  // namespace gildmere
