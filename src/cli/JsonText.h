#pragma once
// The text of a JSON value as the JSON library prints it (two spaces of indent, UTF-8 kept, bytes
// that are not UTF-8 replaced by U+FFFD), written in one pass into one string: the library's own
// printer decodes every byte of every string, which was most of show's time for a large save.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace gildmere::cli {

std::string jsonText(const nlohmann::ordered_json& j);

// Whether `text` is well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view text);

}  // namespace gildmere::cli
