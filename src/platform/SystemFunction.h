#pragma once
// A function of a Windows system DLL, loaded when first used rather than at start-up: loading the
// shell, COM and the common dialogs (and all they load) is most of a bare program's start under
// Wine. Null when the DLL or the function is not there.

#ifdef _WIN32
#include <windows.h>

namespace gildmere {

template <typename Function>
Function* systemFunction(const wchar_t* library, const char* name) {
    HMODULE module = GetModuleHandleW(library);
    if (!module) module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) return nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace gildmere
#endif
