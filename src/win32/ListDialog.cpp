/*
 * Shows a member's lists in a modal window whose whole state is one Lists object on showList's
 * stack. The window is made and filled first, then runModal runs it until `open` turns false. A
 * button other than Close goes through pressed to the caller's callback, and the content it
 * returns refills the same window.
 */
#include "win32/ListDialog.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/PathText.h"
#include "win32/Controls.h"
#include "win32/FormWindow.h"
#include "win32/Modal.h"
#include "win32/WindowBuilder.h"
#include "win32/WindowProc.h"

namespace gildmere::win32 {

namespace {

// A static inside the function is built on first use, so the hook can be set at any time; it is
// empty until then.
std::function<void(HWND)>& shownHook() {
    static std::function<void(HWND)> hook;
    return hook;
}

struct Lists {
    Lists(const ListContent& content, ListPress press)
        : list(content.list), press(std::move(press)), controls(listWindow(content.list)) {}
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void fill(const ListContent& content);
    // The first list of the window.
    HWND firstList() const;
    void pressed(std::string_view button);

    MemberList list;
    ListPress press;
    // Not assigned in showList: windowProc gets this member as a template argument and fills it in
    // from the pointer given to createForm. fill relies on it.
    HWND hwnd = nullptr;
    LaidOutWindow controls;
    // runModal is given this flag, so closing means clearing it; handle does not destroy the
    // window itself.
    bool open = true;
};

LRESULT Lists::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            // Enter and Esc come from the dialog manager as IDOK and IDCANCEL.
            const ControlLayout* c = controls.controlOf(LOWORD(wParam));
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL || (c && c->name == "cmdClose")) {
                open = false;
                return 0;
            }
            // Checked after Close, so that cmdClose never reaches the callback.
            if (c && c->kind == ControlKind::Button && HIWORD(wParam) == BN_CLICKED) {
                pressed(c->name);
                return 0;
            }
            break;
        }
        default:
            break;
    }
    return formDefault(hwnd, message, wParam, lParam, controls, [this] { open = false; });
}

// First in the table's order; null when the table has no list.
HWND Lists::firstList() const {
    for (const ControlLayout& c : listWindow(list).controls)
        if (c.kind == ControlKind::List) return controls.control(c.name);
    return nullptr;
}

// Runs at the start and again after each press. A name without a control is skipped, and a list
// that `content` leaves out keeps its rows.
void Lists::fill(const ListContent& content) {
    SetWindowTextW(hwnd, wideFromUtf8(content.title).c_str());
    controls.setText(controls.control("lblSource"), content.source);
    controls.setText(controls.control("lblNote"), content.note);
    for (const auto& [name, cells] : content.lists)
        if (HWND l = controls.control(name)) controls.fillList(l, cells);
}

void Lists::pressed(std::string_view button) {
    if (!press) return;
    HWND shown = firstList();
    // Searching from -1 starts before row 0; the answer is -1 when nothing is selected.
    const int row = shown ? static_cast<int>(SendMessageW(shown, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                          MAKELPARAM(LVNI_SELECTED, 0)))
                          : -1;
    // The row has to be read before this call, because refilling may replace the rows and lose the
    // selection.
    fill(press(button, row));
    // The same row stays selected, or the last one when the list got shorter.
    const int count = shown ? static_cast<int>(SendMessageW(shown, LVM_GETITEMCOUNT, 0, 0)) : 0;
    if (row >= 0 && count > 0) {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        // With row 4 of 5 picked and one row removed, count is 4 and min(4, 3) selects row 3.
        SendMessageW(shown, LVM_SETITEMSTATE, static_cast<WPARAM>(std::min(row, count - 1)),
                     reinterpret_cast<LPARAM>(&item));
    }
}

}  // namespace

void setListShownHook(std::function<void(HWND)> hook) { shownHook() = std::move(hook); }

void showList(HINSTANCE instance, HWND owner, const ListContent& content, ListPress press) {
    registerWindowClass(instance, kListClass, windowProc<Lists, &Lists::hwnd, &Lists::handle>);
    // The window keeps a pointer to this local, which stays valid because runModal returns only
    // after closing.
    Lists lists(content, std::move(press));
    HWND window = createForm(instance, owner, kListClass, content.title, &lists, lists.controls);
    if (!window) return;
    lists.fill(content);
    HWND first = lists.firstList();
    runModal(window, owner, first, lists.open, shownHook());
}

}  // namespace gildmere::win32
