#pragma once
// frmAddProficiency as a Win32 window, built from its layout table: the weapon classes the member
// may be given and the stars to give, checked as they are typed (the problem said under them, OK
// greyed until there is none). Cancel, Esc and the close box give nothing.

#include <windows.h>

#include <functional>
#include <optional>

#include "view/NewProficiency.h"

namespace gildmere::win32 {

inline constexpr wchar_t kAddProficiencyClass[] = L"GildmereAddProficiency";

std::optional<ProficiencyAnswer> askProficiency(HINSTANCE instance, HWND owner, const ProficiencyOffer& offer);

// Called once the window is shown, inside its modal loop (tests look at it here).
void setAddProficiencyShownHook(std::function<void(HWND)> hook);

}  // namespace gildmere::win32
