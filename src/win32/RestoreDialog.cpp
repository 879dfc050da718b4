#include "win32/RestoreDialog.h"

#include <algorithm>
#include <vector>

#include "platform/PathText.h"

namespace gildmere::win32 {

namespace {

constexpr WORD kListId = 100;
constexpr WORD kLabelId = 101;
constexpr WORD kButtonClass = 0x0080, kStaticClass = 0x0082, kListBoxClass = 0x0083;

// An in-memory dialog template: WORDs, with each item on a DWORD boundary.
struct Template {
    std::vector<WORD> words;
    void dword(DWORD d) {
        words.push_back(LOWORD(d));
        words.push_back(HIWORD(d));
    }
    void text(const std::wstring& s) {
        for (wchar_t c : s) words.push_back(static_cast<WORD>(c));
        words.push_back(0);
    }
    void align() {
        if (words.size() % 2) words.push_back(0);
    }
    void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD cls, const std::wstring& caption) {
        align();
        dword(style | WS_CHILD | WS_VISIBLE);
        dword(0);
        for (short v : {x, y, cx, cy}) words.push_back(static_cast<WORD>(v));
        words.push_back(id);
        words.push_back(0xFFFF);
        words.push_back(cls);
        text(caption);
        words.push_back(0);  // no creation data
    }
};

struct Picker {
    const std::vector<BackupRow>* rows;
    std::optional<std::string> chosen;
};

INT_PTR CALLBACK pickerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* picker = reinterpret_cast<Picker*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            picker = reinterpret_cast<Picker*>(lParam);
            HWND list = GetDlgItem(dialog, kListId);
            // A row wider than the list scrolls it sideways.
            HDC dc = GetDC(list);
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
            int widest = 0;
            for (const BackupRow& row : *picker->rows) {
                const std::wstring text = wideFromUtf8(row.text());
                SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
                SIZE size{};
                if (GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size))
                    widest = std::max(widest, static_cast<int>(size.cx));
            }
            SelectObject(dc, old);
            ReleaseDC(list, dc);
            SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
            SendMessageW(list, LB_SETCURSEL, 0, 0);
            SetFocus(list);
            return FALSE;
        }
        case WM_COMMAND: {
            const WORD id = LOWORD(wParam);
            if (id == IDOK || (id == kListId && HIWORD(wParam) == LBN_DBLCLK)) {
                const LRESULT index = SendMessageW(GetDlgItem(dialog, kListId), LB_GETCURSEL, 0, 0);
                if (index == LB_ERR || static_cast<size_t>(index) >= picker->rows->size()) return TRUE;
                picker->chosen = (*picker->rows)[static_cast<size_t>(index)].info.id;
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (id == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            break;
        }
        default:
            break;
    }
    return FALSE;
}

}  // namespace

std::optional<std::string> chooseBackup(HINSTANCE instance, HWND owner, const std::vector<BackupRow>& rows,
                                        const std::string& saveFolder) {
    Template t;
    t.dword(DS_SHELLFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    t.dword(0);
    t.words.push_back(4);  // items
    for (short v : {0, 0, 320, 170}) t.words.push_back(static_cast<WORD>(v));
    t.words.push_back(0);  // no menu
    t.words.push_back(0);  // the standard dialog class
    t.text(L"Restore Backup");
    t.words.push_back(8);
    t.text(L"MS Shell Dlg");
    t.item(SS_LEFT | SS_NOPREFIX, 7, 7, 306, 20, kLabelId, kStaticClass,
           wideFromUtf8("Backups of \"" + saveFolder +
                        "\", newest first. The save as it is now is backed up before it is replaced."));
    t.item(LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, 7, 30, 306, 112, kListId, kListBoxClass, L"");
    t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 206, 149, 50, 14, IDOK, kButtonClass, L"&Restore");
    t.item(BS_PUSHBUTTON | WS_TABSTOP, 263, 149, 50, 14, IDCANCEL, kButtonClass, L"Cancel");

    Picker picker{&rows, std::nullopt};
    DialogBoxIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(t.words.data()), owner, pickerProc,
                            reinterpret_cast<LPARAM>(&picker));
    return picker.chosen;
}

}  // namespace gildmere::win32
