#include "win32/Win32Platform.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <algorithm>
#include <vector>

#include "platform/FileLookup.h"
#include "platform/PathText.h"
#include "platform/SaveFolders.h"
#include "platform/SystemFunction.h"
#include "platform/TextCodec.h"
#include "win32/Repaint.h"
#include "win32/SaveFolderControls.h"

namespace gildmere {

namespace {

// The window a message box is centred on, while the box is being made.
thread_local HWND centreOn = nullptr;
thread_local HHOOK boxHook = nullptr;

// Moves the box over the middle of its owner as it is first activated, inside the owner's monitor's
// work area; the system would centre it on the screen.
LRESULT CALLBACK centreBox(int code, WPARAM wParam, LPARAM lParam) {
    const HHOOK hook = boxHook;
    if (code != HCBT_ACTIVATE || !centreOn) return CallNextHookEx(hook, code, wParam, lParam);
    const HWND box = reinterpret_cast<HWND>(wParam);
    RECT owner{}, self{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetWindowRect(centreOn, &owner) && GetWindowRect(box, &self) &&
        GetMonitorInfoW(MonitorFromWindow(centreOn, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        const LONG width = self.right - self.left, height = self.bottom - self.top;
        const LONG x = std::max(work.left, std::min((owner.left + owner.right - width) / 2, work.right - width));
        const LONG y = std::max(work.top, std::min((owner.top + owner.bottom - height) / 2, work.bottom - height));
        SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    centreOn = nullptr;
    boxHook = nullptr;
    UnhookWindowsHookEx(hook);
    return 0;
}

// A message box titled "Gildmere", owned by the active window of this program (the window that
// asked), so that it is modal to it, and centred on it.
int messageBox(std::string_view text, UINT type) {
    const HWND owner = GetActiveWindow();
    if (owner && IsWindowVisible(owner) && !IsIconic(owner)) {
        centreOn = owner;
        boxHook = SetWindowsHookExW(WH_CBT, centreBox, nullptr, GetCurrentThreadId());
    }
    const win32::RepaintWhenClosed repaint(owner);
    const int answer = MessageBoxW(owner, wideFromUtf8(text).c_str(), L"Gildmere", type);
    // A box that was never activated leaves the hook in place.
    if (boxHook) UnhookWindowsHookEx(boxHook);
    boxHook = nullptr;
    centreOn = nullptr;
    return answer;
}

}  // namespace

void Win32Messages::show(std::string_view text) { messageBox(text, MB_OK); }

bool Win32Messages::ask(std::string_view question, std::string_view first, std::string_view second) {
    const std::string text =
        std::string(question) + "\n\nYes: " + std::string(first) + ".\nNo: " + std::string(second) + ".";
    return messageBox(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == IDYES;
}

SaveAnswer Win32SavePrompt::showBox(std::string_view question) {
    // Escape and the close box of the box answer IDCANCEL.
    switch (messageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1)) {
        case IDYES:
            return SaveAnswer::Save;
        case IDNO:
            return SaveAnswer::Discard;
        default:
            return SaveAnswer::Cancel;
    }
}

std::wstring openDialogFolder(const std::string& startFolder) {
    if (startFolder.empty()) return {};
    const std::wstring folder = wideFromUtf8(ansiToUtf8(startFolder));
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    return folder;
}

namespace {

// Releases a COM interface when it goes out of scope.
template <typename Interface>
struct Com {
    Interface* p = nullptr;
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() {
        if (p) p->Release();
    }
    Interface* operator->() const { return p; }
};

FileChoice choiceOf(const std::wstring& path) {
    FileChoice choice;
    choice.accepted = true;
    choice.path = utf8FromWide(path);
    const auto cut = path.find_last_of(L"\\/");
    choice.title = utf8FromWide(cut == std::wstring::npos ? path : path.substr(cut + 1));
    return choice;
}

// The common item dialog, with each save folder as a place in its left pane. None when it cannot
// be made (no COM, an older system): the caller shows the older dialog.
std::optional<FileChoice> chooseWithItemDialog(const std::wstring& folder, const std::vector<SaveFolder>& places,
                                               const std::optional<std::filesystem::path>& start) {
    auto* initialize = systemFunction<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
    auto* uninitialize = systemFunction<decltype(CoUninitialize)>(L"ole32.dll", "CoUninitialize");
    auto* create = systemFunction<decltype(CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
    auto* release = systemFunction<decltype(CoTaskMemFree)>(L"ole32.dll", "CoTaskMemFree");
    auto* itemOf = systemFunction<decltype(SHCreateItemFromParsingName)>(L"shell32.dll", "SHCreateItemFromParsingName");
    if (!initialize || !uninitialize || !create || !release || !itemOf) return std::nullopt;
    // The dialog needs a single-threaded apartment on this, the windows' thread. S_FALSE: this
    // thread has one already; it is balanced all the same.
    if (FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) return std::nullopt;
    std::optional<FileChoice> result;
    {
        Com<IFileOpenDialog> dialog;
        if (SUCCEEDED(create(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                             reinterpret_cast<void**>(&dialog.p)))) {
            static constexpr COMDLG_FILTERSPEC kFilter{L"Save Game (*.gam)", L"*.gam"};
            dialog->SetFileTypes(1, &kFilter);
            dialog->SetTitle(L"LOAD Save Game");
            FILEOPENDIALOGOPTIONS options = 0;
            dialog->GetOptions(&options);
            dialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR);
            // The places show each folder's own name ("save"): the dialog cannot rename them. The
            // "Game saves" drop-down names them by game, kind and place.
            for (const SaveFolder& place : places) {
                Com<IShellItem> item;
                if (SUCCEEDED(itemOf(place.path.c_str(), nullptr, IID_IShellItem, reinterpret_cast<void**>(&item.p))))
                    dialog->AddPlace(item.p, FDAP_BOTTOM);
            }
            if (!folder.empty()) {
                Com<IShellItem> item;
                if (SUCCEEDED(itemOf(folder.c_str(), nullptr, IID_IShellItem, reinterpret_cast<void**>(&item.p))))
                    dialog->SetFolder(item.p);
            }
            const win32::SaveFolderControls saveFolders(dialog.p, places, start, itemOf);
            const HRESULT shown = dialog->Show(GetActiveWindow());
            Com<IShellItem> chosen;
            PWSTR path = nullptr;
            if (SUCCEEDED(shown) && SUCCEEDED(dialog->GetResult(&chosen.p)) &&
                SUCCEEDED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path)) && path) {
                result = choiceOf(path);
            } else if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
                result = FileChoice{};
            }
            release(path);
        }
    }
    uninitialize();
    return result;
}

}  // namespace

FileChoice Win32FileChooser::chooseSaveFile(const std::string& startFolder) {
    const win32::RepaintWhenClosed repaint(GetActiveWindow());
    // The folder of the save opened last while it is there; else the save folder found that
    // changed last; else the game's.
    const std::vector<SaveFolder> found = findSaveFolders(saveSearchRootsFromEnvironment());
    const auto start = openDialogStart(pathFromUtf8(lastFolder()), found);
    const std::wstring folder = start ? start->wstring() : openDialogFolder(startFolder);
    if (auto choice = chooseWithItemDialog(folder, found, start)) return *choice;

    std::vector<wchar_t> file(32768, L'\0');
    // A filter is pairs of NUL-ended texts, the list ended by one more NUL.
    static constexpr wchar_t kFilter[] = L"Save Game (*.gam)\0*.gam\0";

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = GetActiveWindow();
    ofn.lpstrFilter = kFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = L"LOAD Save Game";
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    auto* getOpenFileName = systemFunction<decltype(GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    if (!getOpenFileName || !getOpenFileName(&ofn)) return {};

    return choiceOf(file.data());
}

std::string Win32FileChooser::chooseFolder(const std::string& startFolder) {
    const win32::RepaintWhenClosed repaint(GetActiveWindow());
    auto* initialize = systemFunction<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
    auto* uninitialize = systemFunction<decltype(CoUninitialize)>(L"ole32.dll", "CoUninitialize");
    auto* create = systemFunction<decltype(CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
    auto* release = systemFunction<decltype(CoTaskMemFree)>(L"ole32.dll", "CoTaskMemFree");
    auto* itemOf = systemFunction<decltype(SHCreateItemFromParsingName)>(L"shell32.dll", "SHCreateItemFromParsingName");
    if (!initialize || !uninitialize || !create || !release || !itemOf) return {};
    if (FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) return {};
    std::string result;
    {
        Com<IFileOpenDialog> dialog;
        if (SUCCEEDED(create(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                             reinterpret_cast<void**>(&dialog.p)))) {
            dialog->SetTitle(L"Game Folder (the folder that holds chitin.key)");
            FILEOPENDIALOGOPTIONS options = 0;
            dialog->GetOptions(&options);
            dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR);
            if (!startFolder.empty()) {
                Com<IShellItem> item;
                if (SUCCEEDED(itemOf(wideFromUtf8(startFolder).c_str(), nullptr, IID_IShellItem,
                                     reinterpret_cast<void**>(&item.p))))
                    dialog->SetFolder(item.p);
            }
            Com<IShellItem> chosen;
            PWSTR path = nullptr;
            if (SUCCEEDED(dialog->Show(GetActiveWindow())) && SUCCEEDED(dialog->GetResult(&chosen.p)) &&
                SUCCEEDED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path)) && path)
                result = utf8FromWide(path);
            release(path);
        }
    }
    uninitialize();
    return result;
}

bool Win32UrlOpener::openUrl(const std::string& url) {
    // The shell's "open" verb hands the address to the user's browser; no command line is involved.
    auto* shellExecute = systemFunction<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    if (!shellExecute) return false;
    const auto result = reinterpret_cast<INT_PTR>(
        shellExecute(nullptr, L"open", wideFromUtf8(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

std::string droppedFile(HDROP drop) {
    auto* query = systemFunction<decltype(DragQueryFileW)>(L"shell32.dll", "DragQueryFileW");
    auto* finish = systemFunction<decltype(DragFinish)>(L"shell32.dll", "DragFinish");
    if (!query || !finish) return {};
    std::string path;
    if (query(drop, 0xFFFFFFFF, nullptr, 0) == 1) {
        std::wstring name(query(drop, 0, nullptr, 0), L'\0');
        if (!name.empty() && query(drop, 0, name.data(), static_cast<UINT>(name.size() + 1)) == name.size())
            path = utf8FromWide(name);
    }
    finish(drop);
    return path;
}

std::vector<std::string> commandLineArguments(const wchar_t* commandLine) {
    std::vector<std::string> arguments;
    auto* split = systemFunction<decltype(CommandLineToArgvW)>(L"shell32.dll", "CommandLineToArgvW");
    if (!split || !commandLine) return arguments;
    int count = 0;
    wchar_t** words = split(commandLine, &count);
    if (!words) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(utf8FromWide(words[i]));
    LocalFree(words);
    return arguments;
}

std::optional<Bitmap> loadBitmapFile(const std::string& path) {
    if (path.empty()) return Bitmap();
    const auto found = findIgnoringCase(pathFromUtf8(path));
    if (!found) return std::nullopt;
    auto* handle = static_cast<HBITMAP>(
        LoadImageW(nullptr, found->c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!handle) return std::nullopt;
    return Bitmap(handle);
}

}  // namespace gildmere
