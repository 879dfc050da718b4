#pragma once
// frmInventory and frmSpells as Win32 windows, built from their layout tables: the current member's
// items, or its known and memorised spells, in list views that scroll, read-only, with Close. Enter,
// Esc and the close box close it.

#include <windows.h>

#include <functional>

#include "view/MemberLists.h"

namespace gildmere::win32 {

inline constexpr wchar_t kListClass[] = L"GildmereList";

// Shows `content` modal to `owner` until it is closed.
void showList(HINSTANCE instance, HWND owner, const ListContent& content);

// Called once the window is shown, inside its modal loop (tests look at it here).
void setListShownHook(std::function<void(HWND)> hook);

}  // namespace gildmere::win32
