#pragma once
// The item dialog's "Game saves" drop-down and the line that shows where it starts (File > Open):
// the save folders found, named by game, kind of saves and place (saveFolderList); choosing one
// moves the dialog to that folder.

#include <windows.h>
// after windows.h
#include <shobjidl.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/SaveFolderList.h"

namespace gildmere::win32 {

// SHCreateItemFromParsingName, which shell32 gives when it is loaded.
using ItemFromPath = HRESULT(WINAPI*)(PCWSTR, IBindCtx*, REFIID, void**);

// The control numbers inside the dialog, for the tests.
inline constexpr DWORD kSaveFoldersGroup = 100, kSaveFoldersBox = 101, kStartLine = 102;

// Adds the controls to `dialog` before it is shown and hears the drop-down's choices until it is
// destroyed (which must come before the dialog's release). A dialog without customisation gets
// nothing.
class SaveFolderControls : public IFileDialogEvents, public IFileDialogControlEvents {
public:
    SaveFolderControls(IFileDialog* dialog, const std::vector<SaveFolder>& found,
                       const std::optional<std::filesystem::path>& start, ItemFromPath itemOf);
    ~SaveFolderControls();
    SaveFolderControls(const SaveFolderControls&) = delete;
    SaveFolderControls& operator=(const SaveFolderControls&) = delete;

    // IUnknown: this object lives as long as its owner's scope, not by its count.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // IFileDialogEvents: nothing but the defaults.
    HRESULT STDMETHODCALLTYPE OnFileOk(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnFolderChanging(IFileDialog*, IShellItem*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnFolderChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnSelectionChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShareViolation(IFileDialog*, IShellItem*, FDE_SHAREVIOLATION_RESPONSE*) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnTypeChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnOverwrite(IFileDialog*, IShellItem*, FDE_OVERWRITE_RESPONSE*) override { return S_OK; }

    // IFileDialogControlEvents: an entry chosen moves the dialog to its folder.
    HRESULT STDMETHODCALLTYPE OnItemSelected(IFileDialogCustomize*, DWORD control, DWORD item) override;
    HRESULT STDMETHODCALLTYPE OnButtonClicked(IFileDialogCustomize*, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnCheckButtonToggled(IFileDialogCustomize*, DWORD, BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnControlActivating(IFileDialogCustomize*, DWORD) override { return S_OK; }

private:
    bool isCurrentFolder(IShellItem* folder) const;

    IFileDialog* dialog_;
    std::vector<std::filesystem::path> folders_;
    ItemFromPath itemOf_;
    DWORD cookie_ = 0;
    bool advised_ = false;
};

}  // namespace gildmere::win32
