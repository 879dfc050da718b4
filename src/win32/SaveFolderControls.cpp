#include "win32/SaveFolderControls.h"

#include "platform/PathText.h"

namespace gildmere::win32 {

SaveFolderControls::SaveFolderControls(IFileDialog* dialog, const std::vector<SaveFolder>& found,
                                       const std::optional<std::filesystem::path>& start, ItemFromPath itemOf)
    : dialog_(dialog), itemOf_(itemOf) {
    IFileDialogCustomize* custom = nullptr;
    if (FAILED(dialog->QueryInterface(IID_IFileDialogCustomize, reinterpret_cast<void**>(&custom))) || !custom) return;
    const SaveFolderList list = saveFolderList(found, start);
    if (!list.labels.empty()) {
        // The group's label names the drop-down, for the eye and for screen readers.
        custom->StartVisualGroup(kSaveFoldersGroup, L"&Game saves:");
        custom->AddComboBox(kSaveFoldersBox);
        for (std::size_t i = 0; i < list.labels.size(); ++i) {
            custom->AddControlItem(kSaveFoldersBox, static_cast<DWORD>(i), wideFromUtf8(list.labels[i]).c_str());
            folders_.push_back(found[i].path);
        }
        if (list.current >= 0) custom->SetSelectedControlItem(kSaveFoldersBox, static_cast<DWORD>(list.current));
        custom->EndVisualGroup();
    }
    // The dialog has no path bar everywhere: the folder it starts in is said on a line of its own.
    if (!list.startLine.empty()) custom->AddText(kStartLine, wideFromUtf8(list.startLine).c_str());
    custom->Release();
    advised_ = !folders_.empty() && SUCCEEDED(dialog->Advise(static_cast<IFileDialogEvents*>(this), &cookie_));
}

SaveFolderControls::~SaveFolderControls() {
    if (advised_) dialog_->Unadvise(cookie_);
}

HRESULT SaveFolderControls::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IFileDialogEvents) {
        *out = static_cast<IFileDialogEvents*>(this);
    } else if (iid == IID_IFileDialogControlEvents) {
        *out = static_cast<IFileDialogControlEvents*>(this);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    return S_OK;
}

HRESULT SaveFolderControls::OnItemSelected(IFileDialogCustomize*, DWORD control, DWORD item) {
    if (control != kSaveFoldersBox || item >= folders_.size() || !itemOf_) return S_OK;
    const std::wstring path = folders_[item].wstring();
    IShellItem* folder = nullptr;
    if (FAILED(itemOf_(path.c_str(), nullptr, IID_IShellItem, reinterpret_cast<void**>(&folder))) || !folder)
        return S_OK;
    // Once the dialog shows, Windows moves it to a folder set; a dialog that only keeps it for its
    // next showing (Wine's) is moved as a player moves it: the folder typed as the name and Open.
    dialog_->SetFolder(folder);
    if (!isCurrentFolder(folder)) {
        IOleWindow* window = nullptr;
        HWND hwnd = nullptr;
        if (SUCCEEDED(dialog_->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window))) && window) {
            window->GetWindow(&hwnd);
            window->Release();
        }
        if (hwnd) {
            dialog_->SetFileName(path.c_str());
            PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDOK)));
        }
    }
    folder->Release();
    return S_OK;
}

bool SaveFolderControls::isCurrentFolder(IShellItem* folder) const {
    IShellItem* current = nullptr;
    int order = 1;
    if (SUCCEEDED(dialog_->GetFolder(&current)) && current) {
        if (FAILED(current->Compare(folder, SICHINT_CANONICAL, &order))) order = 1;
        current->Release();
    }
    return order == 0;
}

}  // namespace gildmere::win32
