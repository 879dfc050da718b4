// The Windows Open dialog's "Game saves" entries: each found folder under its label, in order; the
// entry chosen is the deepest folder that is or holds the start, names compared without regard to
// letter case; the start shown on a line of its own.

#include <gtest/gtest.h>

#include "platform/SaveFolderList.h"

namespace gildmere {
namespace {

namespace fs = std::filesystem;

TEST(SaveFolderList, NamesEachFolderAndChoosesTheOneTheDialogStartsIn) {
    const std::vector<SaveFolder> found = {
        {"BG:EE save - Documents", "/Users/p/Documents/Baldur's Gate - Enhanced Edition/save", true, {}},
        {"BG:EE mpsave - Documents", "/Users/p/Documents/Baldur's Gate - Enhanced Edition/mpsave", true, {}},
        {"BG - registry", "/Games/BG", false, {}},
        {"BG save - registry", "/Games/BG/save", true, {}},
    };
    const std::vector<std::string> labels = {"BG:EE save - Documents", "BG:EE mpsave - Documents", "BG - registry",
                                             "BG save - registry"};
    const struct {
        const char* what;
        std::optional<fs::path> start;
        int current;
    } cases[] = {
        {"the folder itself", "/Users/p/Documents/Baldur's Gate - Enhanced Edition/mpsave", 1},
        {"a save inside it", "/Users/p/Documents/Baldur's Gate - Enhanced Edition/save/000001-Quick", 0},
        {"letter case aside", "/users/P/documents/baldur's gate - enhanced edition/SAVE/000001-Quick", 0},
        {"a trailing separator", "/Games/BG/save/", 3},
        {"the deepest of two that hold it", "/Games/BG/save/000002-Auto", 3},
        {"the outer one alone", "/Games/BG/mpsave", 2},
        {"a name that only begins alike", "/Games/BG/saves", 2},
        {"none of them", "/elsewhere/save", -1},
        {"no start", std::nullopt, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveFolderList list = saveFolderList(found, c.start);
        EXPECT_EQ(list.labels, labels);
        EXPECT_EQ(list.current, c.current);
        EXPECT_EQ(list.startLine, c.start ? "Starts in: " + c.start->string() : "");
    }
    EXPECT_TRUE(saveFolderList({}, fs::path("/Games")).labels.empty());
}

}  // namespace
}  // namespace gildmere
