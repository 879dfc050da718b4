#pragma once
// The roster as JSON: what the editor would show, with what could not be read from the file.

#include <nlohmann/json.hpp>
#include <string>

#include "roster/Roster.h"
#include "view/GameNames.h"

namespace gildmere::cli {

// Keys keep the order they are added in, so the output reads like the roster.
using Json = nlohmann::ordered_json;

// Header values, the game data names come from (when there is any), then the six members in slot
// order.
Json rosterJson(const Roster& r, const GameNames& names = {});

// One member: slot, name (decoded, every character kept), portrait, PCOffset, the fields in file
// order, the weapon proficiencies, with game data the names of the class, kit, race and
// proficiencies, the items and spells (a "name" in each with game data), and the names of those not read.
Json memberJson(const Roster& r, int slot, const GameNames& names = {});

// Text of a JSON value; bytes that are not UTF-8 become U+FFFD instead of failing. Paths are
// put with putPath, so that none is lost that way.
std::string dumpJson(const Json& j);

// j[key] = path; a path whose bytes are not UTF-8 also gets them all, as hex, in key + "Bytes"
// ("path": "/saves/\ufffd/BALDUR.GAM", "pathBytes": "2f73617665732fe92f...").
void putPath(Json& j, const std::string& key, const std::string& path);

}  // namespace gildmere::cli
