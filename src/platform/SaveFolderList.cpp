#include "platform/SaveFolderList.h"

#include "platform/CaseFold.h"
#include "platform/PathText.h"

namespace gildmere {
namespace fs = std::filesystem;

namespace {

// The number of `inner`'s parts when `outer` is it or one of its folders; 0 otherwise.
std::size_t depthIfInside(const fs::path& outer, const fs::path& inner) {
    const fs::path o = outer.lexically_normal(), i = inner.lexically_normal();
    auto a = o.begin(), b = i.begin();
    std::size_t parts = 0;
    for (; a != o.end() && b != i.end(); ++a, ++b, ++parts) {
        // A trailing separator leaves an empty last part: the folder itself.
        if (a->empty()) break;
        if (!equalsIgnoringCase(utf8FromPath(*a), utf8FromPath(*b))) return 0;
    }
    if (a != o.end() && !a->empty()) return 0;
    return parts;
}

}  // namespace

SaveFolderList saveFolderList(const std::vector<SaveFolder>& found, const std::optional<fs::path>& start) {
    SaveFolderList list;
    std::size_t deepest = 0;
    for (const SaveFolder& folder : found) {
        if (start) {
            const std::size_t depth = depthIfInside(folder.path, *start);
            if (depth > deepest) {
                deepest = depth;
                list.current = static_cast<int>(list.labels.size());
            }
        }
        list.labels.push_back(folder.label);
    }
    if (start) list.startLine = "Starts in: " + utf8FromPath(*start);
    return list;
}

}  // namespace gildmere
