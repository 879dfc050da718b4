#pragma once
// frmInventory and frmSpells, built from their layout tables: the current member's items, or its
// known and memorised spells, in lists that scroll. The heading says where the names come from;
// Close, Enter and Esc close it. Its other buttons pass the selected row to the editor and show the
// content it gives back.

#include <QDialog>
#include <functional>
#include <memory>
#include <string_view>

#include "view/MemberLists.h"

class QTreeWidget;

namespace gildmere {

class WindowControls;

class ListDialog : public QDialog {
    Q_OBJECT
public:
    // A button pressed with the first list's selected row (-1: none): the content to show then.
    using Press = std::function<ListContent(std::string_view button, int row)>;

    ListDialog(QWidget* parent, const ListContent& content, Press press = {});
    ~ListDialog() override;

    // One of the dialog's lists by its name in the layout ("lstItems").
    QTreeWidget* list(std::string_view name) const;

    // Shows the content modally, until closed.
    static void show(QWidget* parent, const ListContent& content, Press press = {});

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill(const ListContent& content);
    void pressed(std::string_view button);

    std::unique_ptr<WindowControls> controls_;
    Press press_;
};

}  // namespace gildmere
