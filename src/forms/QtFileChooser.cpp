#include "forms/QtFileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>
#include <QUrl>
#include <map>

#include "platform/FileLookup.h"
#include "platform/PathText.h"
#include "platform/TextCodec.h"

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
    // The detail view's Size, Type and Date Modified columns as wide as what they show at this
    // scale, the name taking the rest: the widths the dialog keeps from its last use would cut them.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

QString QtFileChooser::startDirectory(const std::string& startFolder, const std::filesystem::path& prefix,
                                      const std::vector<SaveFolder>& found, const std::string& lastFolder) {
    if (const auto start = openDialogStart(pathFromUtf8(lastFolder), found))
        return QString::fromStdString(utf8FromPath(*start));
    return dialogFolder(startFolder, prefix);
}

void QtFileChooser::showSaveFolders(QFileDialog& dialog, const std::vector<SaveFolder>& found) {
    QList<QUrl> urls;
    std::map<QString, QString> labels;  // local path -> label
    for (const SaveFolder& f : found) {
        const QString path = QString::fromStdString(utf8FromPath(f.path));
        urls << QUrl::fromLocalFile(path);
        labels.emplace(QUrl::fromLocalFile(path).toLocalFile(), QString::fromStdString(f.label));
    }
    urls << QUrl::fromLocalFile(QDir::homePath()) << QUrl(QStringLiteral("file:"));
    dialog.setSidebarUrls(urls);

    // The sidebar names a place after its folder ("save"), which says nothing here; it is given the
    // label instead, again whenever the sidebar renames it as the folder's entry changes.
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    QAbstractItemModel* model = sidebar ? sidebar->model() : nullptr;
    if (!model || labels.empty()) return;
    constexpr int kUrlRole = Qt::UserRole + 1;  // where the sidebar keeps each place's address
    auto relabel = [model, labels] {
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            const auto label = labels.find(index.data(kUrlRole).toUrl().toLocalFile());
            if (label == labels.end()) continue;
            if (index.data(Qt::DisplayRole).toString() != label->second) model->setData(index, label->second);
            if (index.data(Qt::ToolTipRole).toString() != label->first)
                model->setData(index, label->first, Qt::ToolTipRole);
        }
    };
    relabel();
    QObject::connect(model, &QAbstractItemModel::dataChanged, &dialog, relabel);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &dialog, relabel);

    // The sidebar is made wide enough for the longest label, and the dialog wide enough for it to
    // take no more than two fifths, within the screen: the labels show whole rather than cut to a
    // common start. Each shows its whole path as its tooltip.
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!splitter || splitter->count() < 2) return;
    int widest = 0;
    for (const auto& [path, label] : labels) widest = std::max(widest, sidebar->fontMetrics().horizontalAdvance(label));
    int side = widest + sidebar->iconSize().width() + 40;
    int total = std::max(dialog.width(), side * 5 / 2);
    if (const QScreen* screen = dialog.screen()) total = std::min(total, screen->availableGeometry().width() * 9 / 10);
    side = std::min(side, total / 2);
    dialog.resize(total, dialog.height());
    splitter->setSizes({side, total - side});
}

FileChoice QtFileChooser::chooseSaveFile(const std::string& startFolder) {
    lastStart_ = startFolder;
    if (next_) {
        FileChoice answer = std::move(*next_);
        next_.reset();
        return answer;
    }
    const std::vector<SaveFolder> found = saveFolders_.valid() ? saveFolders_.get() : std::vector<SaveFolder>{};
    QFileDialog dialog(QApplication::activeWindow());
    configure(dialog, startDirectory(startFolder, winePrefix(), found, lastFolder()));
    showSaveFolders(dialog, found);
    if (dialog.exec() != QDialog::Accepted) return cancelled();
    return chosen(dialog.selectedFiles().value(0));
}

std::string QtFileChooser::chooseFolder(const std::string& startFolder) {
    if (nextFolder_) {
        std::string answer = std::move(*nextFolder_);
        nextFolder_.reset();
        return answer;
    }
    const QString folder = QFileDialog::getExistingDirectory(
        QApplication::activeWindow(), QStringLiteral("Game Folder (the folder that holds chitin.key)"),
        QString::fromStdString(startFolder));
    return folder.toStdString();
}

}  // namespace gildmere
