#pragma once
// frmCharges as a Win32 window, built from its layout table: three charge boxes checked as they are
// typed, the problem said under them and OK greyed until there is none. Cancel, Esc and the close
// box give nothing.

#include <windows.h>

#include <functional>
#include <optional>

#include "view/ChargesForm.h"

namespace gildmere::win32 {

inline constexpr wchar_t kChargesClass[] = L"GildmereCharges";

std::optional<ChargeTexts> askCharges(HINSTANCE instance, HWND owner, const ChargeTexts& start);

// Called once the window is shown, inside its modal loop (tests look at it here).
void setChargesShownHook(std::function<void(HWND)> hook);

}  // namespace gildmere::win32
