#include "win32/RestoreDialog.h"

#include <commctrl.h>

#include "platform/PathText.h"
#include "win32/Controls.h"
#include "win32/FormWindow.h"
#include "win32/Modal.h"
#include "win32/WindowBuilder.h"
#include "win32/WindowProc.h"

namespace gildmere::win32 {

namespace {

struct Picker {
    explicit Picker(const std::vector<BackupRow>& rows) : rows(rows) {}
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    HWND list() const { return controls.control("lstBackups"); }
    // The row picked in the list; -1 when none is.
    int picked() const { return static_cast<int>(SendMessageW(list(), LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); }
    void finish(bool restore) {
        if (restore) {
            chosen = backupAt(rows, picked());
            if (!chosen) return;
        }
        open = false;
    }

    const std::vector<BackupRow>& rows;
    HWND hwnd = nullptr;
    LaidOutWindow controls{kRestoreWindow};
    bool open = true;
    std::optional<std::string> chosen;
};

LRESULT Picker::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            if (const FormPress p = formPress(controls, wParam, "cmdRestore"); p != FormPress::None) {
                finish(p == FormPress::Accept);
                return 0;
            }
            break;
        }
        case WM_NOTIFY: {
            const auto* note = reinterpret_cast<const NMHDR*>(lParam);
            if (note->hwndFrom != list()) break;
            if (note->code == NM_DBLCLK && reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem >= 0) {
                finish(true);
                return 0;
            }
            if (note->code == LVN_ITEMCHANGED) {
                EnableWindow(controls.control("cmdRestore"), backupAt(rows, picked()).has_value());
                return 0;
            }
            if (note->code == LVN_GETINFOTIPW) {
                // The whole row, whatever the columns' widths.
                auto* tip = reinterpret_cast<NMLVGETINFOTIPW*>(lParam);
                if (tip->iItem >= 0 && static_cast<std::size_t>(tip->iItem) < rows.size() && tip->cchTextMax > 0) {
                    const std::wstring text = wide(rows[static_cast<std::size_t>(tip->iItem)].text());
                    lstrcpynW(tip->pszText, text.c_str(), tip->cchTextMax);
                }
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

std::optional<std::string> chooseBackup(HINSTANCE instance, HWND owner, const std::vector<BackupRow>& rows,
                                        const std::string& saveFolder) {
    registerWindowClass(instance, kRestoreClass, windowProc<Picker, &Picker::hwnd, &Picker::handle>);

    Picker picker(rows);
    HWND window = createForm(instance, owner, kRestoreClass, kRestoreWindow.caption, &picker, picker.controls);
    if (!window) return std::nullopt;
    picker.controls.setText(picker.controls.control("lblBackups"), backupListHeading(saveFolder));
    std::vector<std::vector<std::string>> cells;
    for (const BackupRow& row : rows) {
        const auto c = row.cells();
        cells.emplace_back(c.begin(), c.end());
    }
    picker.controls.fillList(picker.list(), cells);
    LVITEMW first{};
    first.stateMask = first.state = LVIS_SELECTED | LVIS_FOCUSED;
    if (!rows.empty()) SendMessageW(picker.list(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
    EnableWindow(picker.controls.control("cmdRestore"), backupAt(rows, picker.picked()).has_value());
    // Until Restore or Cancel.
    runModal(window, owner, picker.list(), picker.open, {});
    return picker.chosen;
}

}  // namespace gildmere::win32
