/*
 * A lazily filled folder tree for Qt views: an invisible top node owns a single entry for the
 * root, and every Node owns its child folders in sorted order, with row numbers kept in step so a
 * QModelIndex can point straight at its node. A node's folders are read by list() when a view
 * first fetches it, again through refresh(), or on the way down in indexOf. readAgainWhenOpened
 * only clears the listed flag, so the next fetch lists the folder once more. Each change to
 * children is wrapped in the matching begin/end reset, insert or remove call so attached views
 * stay in step.
 */
#include "platform/qt/directory_tree.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

#include "platform/files.h"
#include "platform/qt/text.h"

namespace platform {

namespace {

// Compares byte by byte with ASCII capitals folded, so "a" sorts before "B" and "B" ties with "b";
// other bytes compare as unsigned values.
bool listsBefore(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return lowerAscii(static_cast<unsigned char>(x)) < lowerAscii(static_cast<unsigned char>(y));
    });
}

} // namespace

void sortNames(std::vector<std::string>& names)
{
    // A stable sort keeps names that differ only in case, such as "Data" and "data", in the order
    // they came in.
    std::stable_sort(names.begin(), names.end(), listsBefore);
}

// Invariant: row equals the node's position in its parent's children, because indexOfNode builds
// indexes from it. A node that is not listed has not yet had its folders read.
struct DirectoryTreeModel::Node {
    std::string name;
    std::string path;
    Node* parent = nullptr;
    int row = 0;
    bool listed = false;
    std::vector<std::unique_ptr<Node>> children;

    std::unique_ptr<Node> child(std::string childName)
    {
        auto made = std::make_unique<Node>();
        // The path is joined before the name is moved out, so this order matters.
        made->path = joinPath(path, childName);
        made->name = std::move(childName);
        made->parent = this;
        return made;
    }
    Node* add(std::size_t at, std::string childName)
    {
        Node* added =
            children.insert(children.begin() + static_cast<std::ptrdiff_t>(at), child(std::move(childName)))->get();
        // Every sibling after the insertion point moves down one row, so all rows are renumbered.
        renumber();
        return added;
    }
    void renumber()
    {
        for (std::size_t i = 0; i < children.size(); ++i)
            children[i]->row = static_cast<int>(i);
    }
    // Assumes children are sorted by listsBefore; a name that ties with an existing one when case
    // is folded goes in before it.
    std::size_t placeOf(const std::string& childName) const
    {
        const auto at =
            std::lower_bound(children.begin(), children.end(), childName,
                             [](const auto& child, const std::string& n) { return listsBefore(child->name, n); });
        return static_cast<std::size_t>(at - children.begin());
    }
};

DirectoryTreeModel::DirectoryTreeModel(QObject* parent) : QAbstractItemModel(parent), top_(std::make_unique<Node>())
{
    // The top is marked listed so it is never read from disk; its only child comes from setRoot.
    top_->listed = true;
}

DirectoryTreeModel::~DirectoryTreeModel() = default;

void DirectoryTreeModel::setRoot(const std::string& root)
{
    beginResetModel();
    // The reset drops every node, so all indexes from before are invalid afterwards.
    top_->children.clear();
    top_->add(0, root);
    endResetModel();
}

const std::string& DirectoryTreeModel::root() const
{
    // A static empty string lets a reference be returned before any root is set.
    static const std::string none;
    return top_->children.empty() ? none : top_->children.front()->path;
}

QModelIndex DirectoryTreeModel::indexOf(const std::string& path)
{
    if (top_->children.empty())
        return {};
    Node* node = top_->children.front().get();
    const std::string& root = node->path;
    std::string rest;
    if (path == root)
        return indexOfNode(node);
    // Root "/" holds every absolute path. Otherwise the path must go on with a slash after the
    // root: with root "/home", "/home/a/b" leaves "a/b", while "/homework" is rejected.
    if (root == "/" && !path.empty() && path[0] == '/')
        rest = path.substr(1);
    else if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/')
        rest = path.substr(root.size() + 1);
    else
        return {};
    std::size_t start = 0;
    while (start < rest.size()) {
        std::size_t end = rest.find('/', start);
        if (end == std::string::npos)
            end = rest.size();
        const std::string name = rest.substr(start, end - start);
        start = end + 1;
        // Doubled or trailing slashes give empty components, which are skipped.
        if (name.empty())
            continue;
        // The folder is read first so that a visible child is found in its listing.
        if (!node->listed)
            fetchMore(indexOfNode(node));
        const auto found = std::find_if(node->children.begin(), node->children.end(),
                                        [&name](const auto& child) { return child->name == name; });
        if (found != node->children.end()) {
            node = found->get();
            continue;
        }
        // A hidden folder, or one made since the listing.
        if (!isDirectory(joinPath(node->path, name)))
            return {};
        // A folder not in the listing is inserted at its sorted place so the path can still be
        // shown.
        node = insertChild(*node, name);
    }
    return indexOfNode(node);
}

std::string DirectoryTreeModel::path(const QModelIndex& index) const
{
    return index.isValid() ? nodeOf(index)->path : std::string();
}

void DirectoryTreeModel::refresh(const QModelIndex& index)
{
    Node* node = nodeOf(index);
    // An invalid index stands for the top, which has nothing on disk to read.
    if (node == top_.get())
        return;
    list(*node);
}

void DirectoryTreeModel::readAgainWhenOpened(const QModelIndex& index)
{
    Node* node = nodeOf(index);
    // The children stay until the next fetchMore, where list() merges the new listing into them.
    if (node != top_.get())
        node->listed = false;
}

DirectoryTreeModel::Node* DirectoryTreeModel::insertChild(Node& node, std::string name)
{
    // beginInsertRows must come before the row is added so views see it appear.
    const std::size_t at = node.placeOf(name);
    beginInsertRows(indexOfNode(&node), static_cast<int>(at), static_cast<int>(at));
    Node* added = node.add(at, std::move(name));
    endInsertRows();
    return added;
}

void DirectoryTreeModel::list(Node& node)
{
    std::vector<std::string> entries;
    listDirectory(node.path, entries);
    std::vector<std::string> folders;
    for (auto& name : entries)
        if (name[0] != '.' && isDirectory(joinPath(node.path, name)))
            folders.push_back(std::move(name));
    sortNames(folders);
    node.listed = true;
    const QModelIndex parent = indexOfNode(&node);
    // A node with no children yet takes all folders in one insertion block, already sorted.
    if (node.children.empty()) {
        if (folders.empty())
            return;
        beginInsertRows(parent, 0, static_cast<int>(folders.size()) - 1);
        for (auto& name : folders)
            node.children.push_back(node.child(std::move(name)));
        node.renumber();
        endInsertRows();
        return;
    }
    // Walks backwards so erasing row i does not shift rows still to be checked. Only children that
    // are no longer directories go, so a hidden folder added by indexOf stays.
    for (std::size_t i = node.children.size(); i-- > 0;) {
        if (isDirectory(node.children[i]->path))
            continue;
        beginRemoveRows(parent, static_cast<int>(i), static_cast<int>(i));
        node.children.erase(node.children.begin() + static_cast<std::ptrdiff_t>(i));
        node.renumber();
        endRemoveRows();
    }
    // Folders not yet present go in one at a time at their sorted place.
    for (auto& name : folders) {
        const bool known = std::any_of(node.children.begin(), node.children.end(),
                                       [&name](const auto& child) { return child->name == name; });
        if (!known)
            insertChild(node, std::move(name));
    }
}

DirectoryTreeModel::Node* DirectoryTreeModel::nodeOf(const QModelIndex& index) const
{
    // An invalid index stands for the top node.
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : top_.get();
}

QModelIndex DirectoryTreeModel::indexOfNode(Node* node) const
{
    // The top maps to the invalid index, which Qt treats as the model's root.
    return node == top_.get() ? QModelIndex() : createIndex(node->row, 0, node);
}

QModelIndex DirectoryTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* node = nodeOf(parent);
    if (column != 0 || row < 0 || static_cast<std::size_t>(row) >= node->children.size())
        return {};
    return createIndex(row, 0, node->children[static_cast<std::size_t>(row)].get());
}

QModelIndex DirectoryTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    return indexOfNode(nodeOf(child)->parent);
}

int DirectoryTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(nodeOf(parent)->children.size());
}

int DirectoryTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant DirectoryTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Node* node = nodeOf(index);
    if (role == Qt::DisplayRole)
        return nameToQ(node->parent == top_.get() ? node->path : node->name);
    if (role == Qt::DecorationRole)
        return QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    return {};
}

bool DirectoryTreeModel::hasChildren(const QModelIndex& parent) const
{
    const Node* node = nodeOf(parent);
    // An unread folder claims children so the view draws an expander; once read, it has one only
    // if folders were found.
    return !node->listed || !node->children.empty();
}

bool DirectoryTreeModel::canFetchMore(const QModelIndex& parent) const
{
    return !nodeOf(parent)->listed;
}

void DirectoryTreeModel::fetchMore(const QModelIndex& parent)
{
    Node* node = nodeOf(parent);
    // Guards against listing again when the view fetches twice.
    if (!node->listed)
        list(*node);
}

} // namespace platform
