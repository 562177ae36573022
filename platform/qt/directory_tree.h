#pragma once
// The folders under a root as a tree, for the programs' directory lists.
// Each entry shows its name as nameToQ reads it and keeps its bytes, so a
// folder whose name is not valid UTF-8 reads as the file lists read it and
// opens (Qt's file system model can spell no such name). A folder's entries
// are read when it is first shown open, and again by refresh(); hidden
// folders are left out, as the system's lists leave them, unless a path
// asked for goes through one.
#include <QAbstractItemModel>

#include <memory>
#include <string>
#include <vector>

namespace platform {

class DirectoryTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit DirectoryTreeModel(QObject* parent = nullptr);
    ~DirectoryTreeModel() override;

    // The tree's single top entry is `root`, shown as its whole path.
    void setRoot(const std::string& root);
    const std::string& root() const;
    // The entry of `path` (absolute, no "." or ".." components), reading the
    // folders on the way; invalid when it is no directory under the root.
    QModelIndex indexOf(const std::string& path);
    // The full path of an entry; empty for none.
    std::string path(const QModelIndex& index) const;
    // Reads a folder's entries again: new folders come in, gone ones go.
    void refresh(const QModelIndex& index);
    // The folder is read again when it is next shown open (for a view's
    // collapsed signal).
    void readAgainWhenOpened(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    struct Node;
    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOfNode(Node* node) const;
    void list(Node& node);
    Node* insertChild(Node& node, std::string name);

    std::unique_ptr<Node> top_; // holds the root's entry
};

// Names in the order of the programs' lists: byte order with ASCII letters
// compared case-insensitively.
void sortNames(std::vector<std::string>& names);

// The byte with an ASCII capital letter made small, any other byte as it is.
inline unsigned char lowerAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

} // namespace platform
