#pragma once
// frmInventory and frmSpells as Win32 windows, built from their layout tables: the current member's
// items, or its known and memorised spells, in list views that scroll, with Close. Enter, Esc and
// the close box close it. Its other buttons pass the selected row to the editor and show the content
// it gives back.

#include <windows.h>

#include <functional>
#include <string_view>

#include "view/MemberLists.h"

namespace gildmere::win32 {

inline constexpr wchar_t kListClass[] = L"GildmereList";

// A button pressed with the first list's selected row (-1: none): the content to show then.
using ListPress = std::function<ListContent(std::string_view button, int row)>;

// Shows `content` modal to `owner` until it is closed.
void showList(HINSTANCE instance, HWND owner, const ListContent& content, ListPress press = {});

// Called once the window is shown, inside its modal loop (tests look at it here).
void setListShownHook(std::function<void(HWND)> hook);

}  // namespace gildmere::win32
