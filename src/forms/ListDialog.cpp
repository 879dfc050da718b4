#include "forms/ListDialog.h"

#include <QPushButton>
#include <QTreeWidget>

#include "forms/Icons.h"
#include "forms/QtText.h"
#include "forms/WindowBuilder.h"

namespace gildmere {

ListDialog::ListDialog(QWidget* parent, const ListContent& content)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    const WindowLayout& layout = listWindow(content.list);
    setObjectName(qs(layout.name));
    setWindowTitle(qs(content.title));
    setWindowIcon(gildmere::windowIcon(layout.icon));
    controls_ = std::make_unique<WindowControls>(layout, this, this);
    setFixedSize(toPixels(this, {0, 0, layout.clientWidth, layout.clientHeight}).size());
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
    // Esc and the close box close it as Close does.
    connect(controls_->get<QPushButton>("cmdClose"), &QPushButton::clicked, this, &QDialog::accept);
}

ListDialog::~ListDialog() = default;

QTreeWidget* ListDialog::list(std::string_view name) const { return controls_->get<QTreeWidget>(name); }

void ListDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    keepOnScreen(this);
    for (const ControlLayout& c : controls_->layout().controls)
        if (c.kind == ControlKind::List) return controls_->control(c.name)->setFocus();
}

void ListDialog::show(QWidget* parent, const ListContent& content) {
    ListDialog dialog(parent, content);
    dialog.exec();
}

}  // namespace gildmere
