#include "platform/WindowsSettings.h"

#include <windows.h>

#include "platform/PathText.h"

namespace gildmere {

namespace {

// The value's bytes as UTF-16 text, NULs included; empty when it is missing or of another type.
std::wstring readValue(const std::string& key, std::string_view name, DWORD type) {
    const std::wstring subkey = wideFromUtf8(key), value = wideFromUtf8(name);
    const DWORD flags = type == REG_MULTI_SZ ? RRF_RT_REG_MULTI_SZ : RRF_RT_REG_SZ;
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, subkey.c_str(), value.c_str(), flags, nullptr, nullptr, &bytes) !=
            ERROR_SUCCESS ||
        bytes == 0)
        return {};
    std::wstring text(bytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, subkey.c_str(), value.c_str(), flags, nullptr, text.data(), &bytes) !=
        ERROR_SUCCESS)
        return {};
    text.resize(bytes / sizeof(wchar_t));
    return text;
}

// Nothing is said when the registry refuses: what is remembered is a convenience.
void writeValue(const std::string& key, std::string_view name, DWORD type, const std::wstring& data) {
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, wideFromUtf8(key).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(handle, wideFromUtf8(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
}

}  // namespace

std::string WindowsSettings::text(std::string_view key) const {
    std::wstring value = readValue(key_, key, REG_SZ);
    while (!value.empty() && value.back() == L'\0') value.pop_back();
    return utf8FromWide(value);
}

void WindowsSettings::setText(std::string_view key, const std::string& value) {
    writeValue(key_, key, REG_SZ, wideFromUtf8(value));
}

std::vector<std::string> WindowsSettings::list(std::string_view key) const {
    // "one\0two\0\0": each entry ends with a NUL, the list with another.
    const std::wstring value = readValue(key_, key, REG_MULTI_SZ);
    std::vector<std::string> values;
    std::size_t start = 0;
    while (start < value.size()) {
        std::size_t end = value.find(L'\0', start);
        if (end == std::wstring::npos) end = value.size();
        if (end == start) break;
        values.push_back(utf8FromWide(std::wstring_view(value).substr(start, end - start)));
        start = end + 1;
    }
    return values;
}

void WindowsSettings::setList(std::string_view key, const std::vector<std::string>& values) {
    std::wstring data;
    for (const std::string& value : values) {
        if (value.empty()) continue;  // an empty entry would end the list
        data += wideFromUtf8(value);
        data += L'\0';
    }
    // writeValue adds the list's final NUL; an empty list is the two NULs of an empty text.
    if (data.empty()) data += L'\0';
    writeValue(key_, key, REG_MULTI_SZ, data);
}

}  // namespace gildmere
