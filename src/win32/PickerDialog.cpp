#include "win32/PickerDialog.h"

#include <commctrl.h>

#include "platform/PathText.h"
#include "win32/Controls.h"
#include "win32/FormWindow.h"
#include "win32/Modal.h"
#include "win32/WindowBuilder.h"
#include "win32/WindowProc.h"

namespace gildmere::win32 {

namespace {

std::function<void(HWND)>& shownHook() {
    static std::function<void(HWND)> hook;
    return hook;
}

struct Search {
    explicit Search(ResourcePicker& picker) : picker(picker) {}
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    HWND list() const { return controls.control("lstFound"); }
    HWND box() const { return controls.control("txtSearch"); }
    int picked() const { return static_cast<int>(SendMessageW(list(), LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); }
    void search() {
        std::vector<std::vector<std::string>> cells;
        for (const PickerRow& row : picker.search(windowText(box()))) cells.push_back({row.name, row.resref});
        controls.fillList(list(), cells);
        // Enter takes the first match.
        LVITEMW first{};
        first.stateMask = first.state = LVIS_SELECTED | LVIS_FOCUSED;
        if (!cells.empty()) SendMessageW(list(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
    }
    void finish(bool ok) {
        if (ok) answer = PickerAnswer{windowText(box()), picked()};
        open = false;
    }

    ResourcePicker& picker;
    HWND hwnd = nullptr;
    LaidOutWindow controls{kPickerWindow};
    bool open = true;
    std::optional<PickerAnswer> answer;
};

LRESULT Search::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            if (const FormPress p = formPress(controls, wParam); p != FormPress::None) {
                finish(p == FormPress::Accept);
                return 0;
            }
            const ControlLayout* c = controls.controlOf(LOWORD(wParam));
            if (c && c->name == "txtSearch" && HIWORD(wParam) == EN_CHANGE) {
                search();
                return 0;
            }
            break;
        }
        case WM_NOTIFY: {
            const auto* note = reinterpret_cast<const NMHDR*>(lParam);
            if (note->hwndFrom == list() && note->code == NM_DBLCLK &&
                reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem >= 0) {
                finish(true);
                return 0;
            }
            break;
        }
        default:
            break;
    }
    return formDefault(hwnd, message, wParam, lParam, controls, [this] { finish(false); });
}

}  // namespace

void setPickerShownHook(std::function<void(HWND)> hook) { shownHook() = std::move(hook); }

std::optional<PickerAnswer> pickItem(HINSTANCE instance, HWND owner, ResourcePicker& picker) {
    registerWindowClass(instance, kPickerClass, windowProc<Search, &Search::hwnd, &Search::handle>);
    Search dialog(picker);
    HWND window = createForm(instance, owner, kPickerClass, picker.title(), &dialog, dialog.controls);
    if (!window) return std::nullopt;
    dialog.controls.setText(dialog.controls.control("lblHeading"), picker.heading());
    dialog.search();
    runModal(window, owner, dialog.box(), dialog.open, shownHook());
    return dialog.answer;
}

}  // namespace gildmere::win32
