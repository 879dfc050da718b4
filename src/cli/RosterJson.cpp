#include "RosterJson.h"

#include "Layout.h"
#include "TextCodec.h"

namespace gildmere::cli {

Json rosterJson(const Roster& r) {
    Json j;
    j["game"] = layoutOf(r.game).id;
    j["saveFile"] = r.saveFile;
    j["saveFolder"] = r.saveFolder;
    j["gameTime"] = r.gameTime;
    j["gameDays"] = r.gameDays;
    j["gameHours"] = r.gameHours;
    j["partyCP"] = r.partyCP;
    j["partyCount"] = r.partyCount;
    Json unread = Json::array();
    if (!r.read.gameTime) unread.push_back("gameTime");
    if (!r.read.partyCP) unread.push_back("partyCP");
    if (!r.read.partyCount) unread.push_back("partyCount");
    j["unread"] = std::move(unread);
    Json members = Json::array();
    for (int slot = 0; slot < kSlots; ++slot) members.push_back(memberJson(r, slot));
    j["members"] = std::move(members);
    return j;
}

Json memberJson(const Roster& r, int slot) {
    Json j;
    Json unread = Json::array();
    j["slot"] = slot;
    j["pcName"] = ansiToUtf8(r.pcName.at(slot));
    if (!r.read.pcName.at(slot)) unread.push_back("pcName");
    j["pcPortrait"] = r.pcPortrait.at(slot);
    j["PCOffset"] = r.PCOffset.at(slot);
    if (!r.read.PCOffset.at(slot)) unread.push_back("PCOffset");
    for (int row : kWriteOrder) {
        const CreField& f = kCreFields[row];
        j[std::string(f.rosterName)] = fieldValue(r, f, slot);
        if (!r.read.fields.at(slot).test(row)) unread.push_back(f.rosterName);
    }
    j["unread"] = std::move(unread);
    return j;
}

std::string dumpJson(const Json& j) { return j.dump(2, ' ', false, Json::error_handler_t::replace); }

}  // namespace gildmere::cli
