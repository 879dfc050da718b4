#pragma once
// frmInventory and frmSpells, built from their layout tables: the current member's items, or its
// known and memorised spells, in lists that scroll, read-only. The heading says where the names come
// from; Close, Enter and Esc close it.

#include <QDialog>
#include <memory>

#include "view/MemberLists.h"

class QTreeWidget;

namespace gildmere {

class WindowControls;

class ListDialog : public QDialog {
    Q_OBJECT
public:
    ListDialog(QWidget* parent, const ListContent& content);
    ~ListDialog() override;

    // One of the dialog's lists by its name in the layout ("lstItems").
    QTreeWidget* list(std::string_view name) const;

    // Shows the content modally, until closed.
    static void show(QWidget* parent, const ListContent& content);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<WindowControls> controls_;
};

}  // namespace gildmere
