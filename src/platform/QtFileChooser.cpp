#include "QtFileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "FileLookup.h"
#include "PathText.h"
#include "TextCodec.h"

namespace gildmere {

FileChoice QtFileChooser::chosen(const QString& path) {
    FileChoice choice;
    choice.accepted = !path.isEmpty();
    choice.path = path.toStdString();
    choice.title = QFileInfo(path).fileName().toStdString();
    return choice;
}

QString QtFileChooser::dialogFolder(const std::string& startFolder, const std::filesystem::path& prefix) {
#ifdef _WIN32
    (void)prefix;
    const QString folder = QString::fromStdString(ansiToUtf8(startFolder));
    if (!startFolder.empty() && QFileInfo(folder).isDir()) return folder;
#else
    if (const auto mapped = mapWindowsPath(startFolder, prefix)) {
        std::error_code ec;
        if (std::filesystem::is_directory(*mapped, ec)) return QString::fromStdString(utf8FromPath(*mapped));
    }
#endif
    return QDir::homePath();
}

void QtFileChooser::configure(QFileDialog& dialog, const QString& folder) {
    dialog.setWindowTitle(QStringLiteral("LOAD Save Game"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Save Game (*.gam)"));
    // The games' files are "BALDUR.GAM" on disk: the pattern must not care about letter case.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setDirectory(folder);
}

FileChoice QtFileChooser::chooseSaveFile(const std::string& startFolder) {
    lastStart_ = startFolder;
    if (next_) {
        FileChoice answer = std::move(*next_);
        next_.reset();
        return answer;
    }
    QFileDialog dialog(QApplication::activeWindow());
    configure(dialog, dialogFolder(startFolder, winePrefix()));
    if (dialog.exec() != QDialog::Accepted) return cancelled();
    return chosen(dialog.selectedFiles().value(0));
}

}  // namespace gildmere
