// The last folder and the recent saves: kept in the settings, shown in the File menu.

#include "startup/RecentSaves.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/PathText.h"
#include "startup/Commands.h"

namespace gildmere {

std::vector<std::string> withRecentSave(std::vector<std::string> list, const std::string& path) {
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    list.insert(list.begin(), path);
    if (list.size() > kMaxRecentSaves) list.resize(kMaxRecentSaves);
    return list;
}

std::vector<std::string> withoutMissing(std::vector<std::string> list,
                                        const std::function<bool(const std::string&)>& exists,
                                        std::vector<std::string>* dropped) {
    std::vector<std::string> kept;
    for (std::string& path : list) {
        if (exists(path))
            kept.push_back(std::move(path));
        else if (dropped)
            dropped->push_back(std::move(path));
    }
    return kept;
}

std::vector<std::string> recentSaves(const Settings& settings) {
    std::vector<std::string> list;
    // Read oldest first so that each path keeps its most recent place; the settings file may have
    // been edited by hand.
    std::vector<std::string> stored = settings.list(kRecentSavesKey);
    std::reverse(stored.begin(), stored.end());
    for (const std::string& path : stored)
        if (!path.empty()) list = withRecentSave(std::move(list), path);
    if (list.size() > kMaxRecentSaves) list.resize(kMaxRecentSaves);
    return list;
}

void rememberOpenedSave(Settings& settings, const std::string& path) {
    settings.setList(kRecentSavesKey, withRecentSave(recentSaves(settings), path));
    const std::filesystem::path folder = pathFromUtf8(path).parent_path();
    if (!folder.empty()) settings.setText(kLastFolderKey, utf8FromPath(folder));
}

std::string recentSaveCaption(std::size_t index, const std::string& path) {
    std::string caption = "&" + std::to_string(index + 1) + " ";
    for (char c : path) {
        if (c == '&') caption += '&';
        caption += c;
    }
    return caption;
}

void showRecentSaves(Program& p) {
    if (!p.settings) return;
    const std::vector<std::string> list = recentSaves(*p.settings);
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < list.size(); ++i) captions.push_back(recentSaveCaption(i, list[i]));
    p.screen.setRecentSaves(captions);
}

void OpenRecentSave(Program& p, std::size_t index) {
    if (!p.settings) return;
    const std::vector<std::string> list = recentSaves(*p.settings);
    if (index >= list.size()) return;
    const std::string& path = list[index];
    // Files deleted or moved since they were opened go off the list, and the user is told why
    // nothing opened. A file that cannot be looked at (no permission) stays: Open says why.
    auto exists = [](const std::string& entry) {
        std::error_code ec;
        return std::filesystem::exists(pathFromUtf8(entry), ec) || ec;
    };
    if (!exists(path)) {
        std::vector<std::string> dropped;
        p.settings->setList(kRecentSavesKey, withoutMissing(list, exists, &dropped));
        showRecentSaves(p);
        std::string names;
        for (const std::string& gone : dropped) names += "\n" + gone;
        p.messages.show("Cannot open " + path +
                        ":\nThe file is no longer there. These saves were taken off the list of recent saves:" + names);
        return;
    }
    OpenSaveGameFile(p, path);
}

}  // namespace gildmere
