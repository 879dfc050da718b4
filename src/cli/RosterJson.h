#pragma once
// The roster as JSON: what the editor would show, with what could not be read from the file.

#include <nlohmann/json.hpp>
#include <string>

#include "Roster.h"

namespace gildmere::cli {

// Keys keep the order they are added in, so the output reads like the roster.
using Json = nlohmann::ordered_json;

// Header values, then the six members in slot order.
Json rosterJson(const Roster& r);

// One member: slot, name (decoded, every character kept), portrait, PCOffset, the 22 fields in
// file order and the names of those not read.
Json memberJson(const Roster& r, int slot);

// Text of a JSON value; bytes that are not UTF-8 (in paths) become U+FFFD instead of failing.
std::string dumpJson(const Json& j);

}  // namespace gildmere::cli
