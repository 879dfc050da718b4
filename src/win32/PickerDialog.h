#pragma once
// frmPicker as a Win32 window, built from its layout table: a search box over the installation's
// items and the rows that match, searched again as the user types. OK, Enter or a double click
// gives the text and the selected row; Cancel, Esc and the close box give none.

#include <windows.h>

#include <functional>
#include <optional>

#include "view/ResourcePicker.h"

namespace gildmere::win32 {

inline constexpr wchar_t kPickerClass[] = L"GildmerePicker";

std::optional<PickerAnswer> pickItem(HINSTANCE instance, HWND owner, ResourcePicker& picker);

// Called once the window is shown, inside its modal loop (tests look at it here).
void setPickerShownHook(std::function<void(HWND)> hook);

}  // namespace gildmere::win32
