/*
 * A file chooser widget made of a drive combo, a folder tree over DirectoryTreeModel, a file list
 * and a filter combo. setDirectory is the central step: it cleans the path, watches it, selects
 * the drive holding it, reshows the tree and refills the file list. When the watched directory
 * changes, the file list and that directory's tree entry are read again. Signal blockers keep
 * changes made by the code to the combos from running their user handlers a second time.
 */
#include "platform/qt/file_picker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/files.h"
#include "platform/qt/directory_tree.h"
#include "platform/qt/directory_watch.h"
#include "platform/qt/name_widgets.h"
#include "platform/qt/text.h"

namespace platform {

namespace {

// Wildcard match without recursion blow-up: the usual backtrack to the last '*'.
bool wildcardMatch(const std::string& name, const std::string& mask)
{
    // star is the mask position of the last '*', and resume is the name position where that star
    // began matching.
    std::size_t n = 0, m = 0, star = std::string::npos, resume = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            star = m++;
            resume = n;
        } else if (m < mask.size() && (mask[m] == '?' || lowerAscii(static_cast<unsigned char>(mask[m])) ==
                                                             lowerAscii(static_cast<unsigned char>(name[n])))) {
            ++m;
            ++n;
        } else if (star != std::string::npos) {
            // After a mismatch the last star takes one more byte: "a*c" against "abbc" retries
            // from each later 'b' until 'c' lines up.
            m = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "ab*" matches "ab".
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

std::string trimmed(const std::string& text)
{
    // Only spaces are trimmed, not tabs.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The absolute form of a path without "." and ".." components or doubled
// slashes, made on its bytes (Qt's path classes cannot spell every name).
std::string absoluteClean(const std::string& path)
{
    // A relative path is taken from the current directory.
    const std::string full = !path.empty() && path[0] == '/' ? path : joinPath(currentDirectory(), path);
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= lets the part after the last slash be handled. ".." above the top is dropped:
    // "/a/./b/../c//d" gives "/a/c/d".
    while (start <= full.size()) {
        std::size_t end = full.find('/', start);
        if (end == std::string::npos)
            end = full.size();
        const std::string part = full.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string clean;
    for (const auto& part : parts)
        clean += "/" + part;
    return clean.empty() ? "/" : clean;
}

// True when `root` is `path` or one of its ancestors.
bool holds(const std::string& root, const std::string& path)
{
    // The slash root holds every absolute path.
    if (root == "/")
        return !path.empty() && path[0] == '/';
    // Requires a slash after the root, so "/media/a" does not hold "/media/ab".
    return path == root ||
           (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

} // namespace

bool matchesFileMask(const std::string& name, const std::string& masks)
{
    std::size_t start = 0;
    // The <= handles the last mask after a ';'; an empty masks string gives one empty mask and so
    // matches nothing.
    while (start <= masks.size()) {
        std::size_t end = masks.find(';', start);
        if (end == std::string::npos)
            end = masks.size();
        const std::string mask = trimmed(masks.substr(start, end - start));
        // Both "*.*" and "*" accept every name, also names without a dot.
        if (mask == "*.*" || mask == "*")
            return true;
        if (!mask.empty() && wildcardMatch(name, mask))
            return true;
        start = end + 1;
    }
    return false;
}

FilePicker::FilePicker(QWidget* parent, Arrangement arrangement) : QWidget(parent)
{
    driveCombo = new QComboBox(this);
    directoryList = new QTreeView(this);
    filterCombo = new QComboBox(this);
    fileList = new QListWidget(this);

    dirModel_ = new DirectoryTreeModel(this);
    directoryList->setModel(dirModel_);
    directoryList->setHeaderHidden(true);
    directoryList->setSelectionMode(QAbstractItemView::SingleSelection);
    directoryList->setEditTriggers(QAbstractItemView::NoEditTriggers);

    fileList->setSelectionMode(QAbstractItemView::SingleSelection);
    fileList->setUniformItemSizes(true);

    watcher_ = new DirectoryWatch(this);

    // Column stacks the four widgets; the other arrangement puts the tree and the files side by
    // side with the combos below them.
    if (arrangement == Arrangement::Column) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(driveCombo);
        column->addWidget(directoryList, 1);
        column->addWidget(fileList, 1);
        column->addWidget(filterCombo);
    } else {
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(directoryList, 0, 0);
        grid->addWidget(fileList, 0, 1);
        grid->addWidget(driveCombo, 1, 0);
        grid->addWidget(filterCombo, 1, 1);
        grid->setRowStretch(0, 1);
    }

    for (const std::string& root : listDrives())
        addNameItem(*driveCombo, root);

    connect(driveCombo, QOverload<int>::of(&QComboBox::activated), this, [this](int index) { openDrive(index); });
    connect(directoryList, &QTreeView::clicked, this, [this](const QModelIndex& index) { directoryClicked(index); });
    // setFilter blocks this signal and calls refreshFiles itself, so filling the combo does not
    // read the list for every item.
    connect(filterCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { refreshFiles(); });
    connect(fileList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit fileClicked(filePath(fileList->row(item))); });
    // A folder opened again shows the folders made or removed since.
    connect(directoryList, &QTreeView::collapsed, dirModel_, &DirectoryTreeModel::readAgainWhenOpened);
    // The file list and the tree entry of the current directory are read again; indexOf may read
    // the folders on the way down.
    connect(watcher_, &DirectoryWatch::changed, this, [this] {
        refreshFiles();
        dirModel_->refresh(dirModel_->indexOf(directory_));
    });

    // The widget starts in the process's current directory.
    setDirectory(currentDirectory());
}

FilePicker::~FilePicker() = default;

void FilePicker::setFilter(const std::string& filter)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splits at every '|', keeping empty parts: "A|*.a|B" gives one filter, and "B" without a mask
    // is dropped.
    while (true) {
        const std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    QSignalBlocker block(filterCombo);
    filterCombo->clear();
    masks_.clear();
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        filterCombo->addItem(toQ(parts[i]));
        masks_.push_back(parts[i + 1]);
    }
    // With no masks the combo shows nothing and mask() falls back to "*".
    filterCombo->setCurrentIndex(masks_.empty() ? -1 : 0);
    refreshFiles();
}

void FilePicker::setFilterIndex(int index)
{
    // setCurrentIndex raises no signal when the index is already current, so the list is then not
    // read again.
    filterCombo->setCurrentIndex(index); // currentIndexChanged re-reads the list
}

int FilePicker::filterIndex() const
{
    return filterCombo->currentIndex();
}

std::string FilePicker::mask() const
{
    const int index = filterCombo->currentIndex();
    // No selection or an index past the masks means every file.
    if (index < 0 || static_cast<std::size_t>(index) >= masks_.size())
        return "*";
    return masks_[static_cast<std::size_t>(index)];
}

std::vector<std::string> FilePicker::drives() const
{
    std::vector<std::string> roots;
    for (int i = 0; i < driveCombo->count(); ++i)
        roots.push_back(itemName(*driveCombo, i));
    return roots;
}

std::string FilePicker::drive() const
{
    return comboName(*driveCombo);
}

bool FilePicker::setDrive(const std::string& root)
{
    const int index = findNameItem(*driveCombo, root);
    if (index < 0)
        return false;
    // Opening a drive goes through the same path as the user picking it in the combo.
    openDrive(index);
    return true;
}

void FilePicker::openDrive(int index)
{
    const std::string root = itemName(*driveCombo, index);
    // On failure the combo goes back to the drive of the directory still shown.
    if (!setDirectory(root)) {
        // A drive that cannot be opened (a medium taken out): stay where we were.
        selectDriveFor(directory_);
        return;
    }
    // setDirectory picks the longest root holding the path; the user chose this one.
    QSignalBlocker block(driveCombo);
    // Set after setDirectory so the chosen drive wins over the longest holding root; showDirectory
    // then roots the tree at it.
    driveCombo->setCurrentIndex(index);
    showDirectory();
}

std::string FilePicker::directory() const
{
    return directory_;
}

bool FilePicker::setDirectory(const std::string& path)
{
    // Fails without changing anything when the path is empty or not a directory.
    if (path.empty() || !isDirectory(path))
        return false;
    const std::string clean = absoluteClean(path);
    directory_ = clean;
    // The watch replaces the one on the previous directory.
    watcher_->watch(directory_);

    selectDriveFor(directory_);
    refreshFiles();
    emit directoryChanged(directory_);
    return true;
}

void FilePicker::selectDriveFor(const std::string& path)
{
    int best = -1;
    std::size_t bestLength = 0;
    for (int i = 0; i < driveCombo->count(); ++i) {
        const std::string root = itemName(*driveCombo, i);
        // The longest holding root wins: with "/" and "/media/usb", the path "/media/usb/x"
        // selects "/media/usb".
        if (holds(root, path) && (best < 0 || root.size() > bestLength)) {
            best = i;
            bestLength = root.size();
        }
    }
    // When no root holds the path, the combo stays as it is.
    if (best >= 0) {
        QSignalBlocker block(driveCombo);
        driveCombo->setCurrentIndex(best);
    }
    showDirectory();
}

void FilePicker::showDirectory()
{
    const std::string root = drive();
    // The tree is reset only when the drive changed, which keeps the folders already opened.
    if (dirModel_->root() != root) {
        dirModel_->setRoot(root);
        directoryList->setRootIndex(dirModel_->indexOf(root));
    }
    revealDirectory();
}

void FilePicker::revealDirectory()
{
    const QModelIndex current = dirModel_->indexOf(directory_);
    // A directory outside the tree, or the drive's root itself, leaves nothing selected.
    if (!current.isValid() || current == directoryList->rootIndex()) {
        directoryList->clearSelection();
        return;
    }
    // The folders from the drive's root down to the directory stand open
    // (opening one may read it again, which moves rows).
    std::vector<QPersistentModelIndex> above;
    for (QModelIndex parent = current.parent(); parent.isValid() && parent != directoryList->rootIndex();
         parent = parent.parent())
        above.emplace_back(parent);
    // Persistent indexes follow their rows while expanding reads folders and inserts or removes
    // rows around them.
    const QPersistentModelIndex kept(current);
    for (auto parent = above.rbegin(); parent != above.rend(); ++parent)
        directoryList->expand(*parent);
    directoryList->setCurrentIndex(kept);
    directoryList->scrollTo(current, QAbstractItemView::PositionAtCenter);
}

void FilePicker::directoryClicked(const QModelIndex& index)
{
    const std::string path = dirModel_->path(index);
    // Clicking the current directory only expands it and does not reread the file list.
    if (path != directory_)
        setDirectory(path);
    directoryList->expand(index);
}

std::vector<std::string> FilePicker::fileNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < fileList->count(); ++i)
        names.push_back(itemName(*fileList->item(i)));
    return names;
}

int FilePicker::fileCount() const
{
    return fileList->count();
}

std::string FilePicker::filePath(int row) const
{
    if (row < 0 || row >= fileList->count())
        return {};
    return joinPath(directory_, itemName(*fileList->item(row)));
}

int FilePicker::selectedFile() const
{
    const auto selected = fileList->selectedItems();
    return selected.isEmpty() ? -1 : fileList->row(selected.first());
}

void FilePicker::setSelectedFile(int row)
{
    if (row < 0 || row >= fileList->count()) {
        fileList->clearSelection();
        return;
    }
    fileList->setCurrentRow(row);
    fileList->scrollToItem(fileList->item(row));
}

std::string FilePicker::selectedPath() const
{
    return filePath(selectedFile());
}

void FilePicker::clickFile(int row)
{
    if (row < 0 || row >= fileList->count())
        return;
    setSelectedFile(row);
    emit fileClicked(filePath(row));
}

void FilePicker::refreshFiles()
{
    const int selected = selectedFile();
    // The selected name is kept so it can be selected again after the list is rebuilt.
    const std::string keep = selected >= 0 ? itemName(*fileList->item(selected)) : std::string();

    std::vector<std::string> names;
    if (!directory_.empty()) {
        const std::string masks = mask();
        std::vector<std::string> entries;
        listDirectory(directory_, entries);
        for (const std::string& name : entries) {
            if (name.empty() || name[0] == '.')
                continue; // hidden files, as the system's file lists leave them out
            // Only regular files that match a mask of the current filter are listed.
            if (isRegularFile(joinPath(directory_, name)) && matchesFileMask(name, masks))
                names.push_back(name);
        }
        sortNames(names);
    }

    fileList->clear();
    for (const std::string& name : names) {
        auto* item = new QListWidgetItem(fileList);
        setItemName(*item, name, name);
        // The name kept earlier is selected again if it is still in the new list.
        if (!keep.empty() && name == keep)
            fileList->setCurrentItem(item);
    }
}

} // namespace platform
