#include "RosterJson.h"

#include "Layout.h"
#include "Saver.h"
#include "TextCodec.h"
#include "View.h"

namespace gildmere::cli {

Json rosterJson(const Roster& r) {
    Json j;
    j["game"] = layoutOf(r.game).id;
    if (r.read.signature)
        j["signature"] = ansiToUtf8(std::string_view(reinterpret_cast<const char*>(r.read.signature->data()),
                                                     r.read.signature->size()));
    else
        j["signature"] = nullptr;
    j["edition"] = editionId(r.read.edition);
    j["saveFile"] = r.saveFile;
    j["saveFolder"] = r.saveFolder;
    j["gameTime"] = r.gameTime;
    j["gameDays"] = r.gameDays;
    j["gameHours"] = r.gameHours;
    j["partyCP"] = r.partyCP;
    j["partyCount"] = r.partyCount;
    Json unread = Json::array();
    // Days and hours come from the game time: without it they were never worked out.
    if (!r.read.gameTime) {
        unread.push_back("gameTime");
        unread.push_back("gameDays");
        unread.push_back("gameHours");
    }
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
    j["pcName"] = decodeName(r.pcName.at(slot), mayHoldUtf8Names(r.read.signature));
    if (!r.read.pcName.at(slot)) unread.push_back("pcName");
    j["name"] = memberName(r, slot);
    j["pcPortrait"] = r.pcPortrait.at(slot);
    j["PCOffset"] = r.PCOffset.at(slot);
    if (!r.read.PCOffset.at(slot)) unread.push_back("PCOffset");
    for (int row : kWriteOrder) {
        const CreField& f = kCreFields[row];
        j[std::string(f.rosterName)] = fieldValue(r, f, slot);
        if (!r.read.fields.at(slot).test(row)) unread.push_back(f.rosterName);
    }
    const NotWritable why = whyNotWritable(r, slot);
    j["writable"] = why == NotWritable::None;
    if (why != NotWritable::None) j["notWritable"] = notWritableReason(why);
    j["unread"] = std::move(unread);
    return j;
}

std::string dumpJson(const Json& j) { return j.dump(2, ' ', false, Json::error_handler_t::replace); }

}  // namespace gildmere::cli
