// Whether closing now would drop an edit: text in the gold or reputation box or an edit box, and values already
// stored into the roster but not yet saved.

#include <gtest/gtest.h>

#include <functional>

#include "roster/Convert.h"
#include "roster/Loader.h"
#include "support/SaveBuilder.h"
#include "view/MemoryScreen.h"
#include "view/View.h"

namespace gildmere {
namespace {

TEST(EditPending, OnlyWhatWouldChangeTheFileOrDoesNotConvertIsPending) {
    const int str = fieldIndex("pcStr");
    const int ac = fieldIndex("pcAC");
    const struct {
        const char* name;
        std::function<void(Roster&, MemoryScreen&)> act;
        bool pending;
    } rows[] = {
        {"as opened", [](Roster&, MemoryScreen&) {}, false},
        {"a member shown, boxes as read", [](Roster& r, MemoryScreen& s) { ShowPC(r, s, 1); }, false},
        {"a box holds another value",
         [&](Roster& r, MemoryScreen& s) {
             ShowPC(r, s, 1);
             s.setBoxText(str, 1, numberToText(r.pcStr[1] + 1));
         },
         true},
        {"the same value written otherwise",
         [&](Roster& r, MemoryScreen& s) {
             ShowPC(r, s, 1);
             s.setBoxText(str, 1, numberToText(r.pcStr[1]) + ".2");
         },
         false},
        {"a box text that does not convert", [&](Roster&, MemoryScreen& s) { s.setBoxText(ac, 4, "-2"); }, true},
        {"an empty box",
         [&](Roster& r, MemoryScreen& s) {
             ShowPC(r, s, 1);
             s.setBoxText(str, 1, "");
         },
         false},
        {"an edit already stored by a dialog's OK",
         [&](Roster& r, MemoryScreen& s) {
             ShowPC(r, s, 2);
             s.setBoxText(str, 2, numberToText(r.pcStr[2] + 1));
             ShowPC(r, s, 2);
         },
         true},
        {"another gold", [](Roster&, MemoryScreen& s) { s.setText(TextItem::txtCash, "1500"); }, true},
        {"gold that does not convert", [](Roster&, MemoryScreen& s) { s.setText(TextItem::txtCash, "lots"); }, true},
        {"an empty gold box", [](Roster&, MemoryScreen& s) { s.setText(TextItem::txtCash, ""); }, true},
        {"another reputation", [](Roster&, MemoryScreen& s) { s.setText(TextItem::txtReputation, "11"); }, true},
        {"the reputation shown written otherwise",
         [](Roster&, MemoryScreen& s) { s.setText(TextItem::txtReputation, "10.4"); }, false},
        {"a reputation beyond 20", [](Roster&, MemoryScreen& s) { s.setText(TextItem::txtReputation, "21"); }, true},
        {"no file open",
         [](Roster& r, MemoryScreen& s) {
             s.setText(TextItem::txtCash, "1500");
             r.fileOpen = false;
         },
         false},
    };
    fixture::TempDir dir;
    const auto file = fixture::writeSaveFolder(dir.path(), fixture::defaultSave(Game::BaldursGate), false);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Roster r;
        ASSERT_TRUE(loadSave(r, nativeFileSystem(), file.string(), Game::BaldursGate).ok);
        MemoryScreen s;
        s.setText(TextItem::txtCash, numberToText(r.partyCP));
        s.setText(TextItem::txtReputation, reputationText(r.reputation));
        row.act(r, s);
        EXPECT_EQ(editPending(r, s), row.pending);
    }
}

}  // namespace
}  // namespace gildmere
