#pragma once
// The system's own pieces behind the program's seams: the Open dialog (the common item dialog, else
// GetOpenFileNameW), message boxes (MessageBoxW), web addresses (ShellExecuteW "open") and bitmaps
// from files (LoadImageW).

#include <windows.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/FileChooser.h"
#include "platform/Messages.h"
#include "platform/SavePrompt.h"
#include "platform/UrlOpener.h"

namespace gildmere {

class Win32Messages : public Messages {
public:
    void show(std::string_view text) override;
    // A message box cannot name its buttons: Yes answers `first`, No `second`, as the
    // question's last lines say.
    bool ask(std::string_view question, std::string_view first, std::string_view second) override;
};

class Win32FileChooser : public FileChooser {
public:
    FileChoice chooseSaveFile(const std::string& startFolder) override;
    // The system's folder dialog (IFileOpenDialog picking folders).
    std::string chooseFolder(const std::string& startFolder) override;
};

// The Save / Discard / Cancel question as a message box titled "Gildmere": Yes saves, No discards,
// Cancel and Escape cancel.
class Win32SavePrompt final : public QueuedSavePrompt {
protected:
    SaveAnswer showBox(std::string_view question) override;
};

class Win32UrlOpener : public UrlOpener {
public:
    bool openUrl(const std::string& url) override;
};

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const {
        if (object) DeleteObject(object);
    }
};
using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;
using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;

// The bitmap in the file at `path` (UTF-8), found whatever the letter case of its name. An empty
// path gives an empty bitmap, which clears a picture; a file that is missing or not a bitmap gives
// nothing, and the picture keeps what it shows.
std::optional<Bitmap> loadBitmapFile(const std::string& path);

// The one file a drop on a window carries (UTF-8); empty for several files or none. The drop is
// released.
std::string droppedFile(HDROP drop);

// The arguments of a command line after the program's name, split as the system splits them
// (quotes, backslashes), in UTF-8.
std::vector<std::string> commandLineArguments(const wchar_t* commandLine);

// The folder the Open dialog starts in: the start folder (ANSI code page) when it exists, else none,
// and the system chooses.
std::wstring openDialogFolder(const std::string& startFolder);

}  // namespace gildmere
