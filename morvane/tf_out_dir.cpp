/*
 * Builds the "TARGET LOCATION" dialog: a header-less tree of directories rooted at "/", a
 * read-only index file name field and an Okay button. The dialog starts with the current directory
 * selected. Okay stores the selected directory and its visible row position in the fields that the
 * split code reads through FOutDir, then accepts. Without a selection, Okay does nothing.
 */
#include "morvane/tf_out_dir.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/files.h"
#include "platform/qt/directory_tree.h"

TFOutDir* FOutDir = nullptr;

TFOutDir::TFOutDir(QWidget* parent) : QDialog(parent)
{
    FOutDir = this;
    setWindowTitle(QStringLiteral("TARGET LOCATION"));
    resize(460, 420);

    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Pick an OUTPUT Directory"), this);
    layout->addWidget(Label1);

    model_ = new platform::DirectoryTreeModel(this);
    // Rooting the tree at "/" lets any directory be reached and selected by its full path.
    model_->setRoot("/");
    OutDirList = new QTreeView(this);
    OutDirList->setModel(model_);
    OutDirList->header()->hide();
    // When a branch collapses, the model is told to read it again the next time it opens, so
    // directories made since show up.
    connect(OutDirList, &QTreeView::collapsed, model_, &platform::DirectoryTreeModel::readAgainWhenOpened);
    OutDirList->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(OutDirList, 1);

    auto* name = new QHBoxLayout;
    Label2 = new QLabel(QStringLiteral("Index Filename = "), this);
    IndexFileName = new QLineEdit(this);
    IndexFileName->setReadOnly(true);
    name->addWidget(Label2);
    name->addWidget(IndexFileName, 1);
    layout->addLayout(name);

    Okay = new QPushButton(QStringLiteral("Okay"), this);
    // Okay is not an auto-default button, so Enter in the dialog does not press it.
    Okay->setAutoDefault(false);
    layout->addWidget(Okay, 0, Qt::AlignHCenter);
    connect(Okay, &QPushButton::clicked, this, [this] { OkayClick(); });

    SelectDirectory(platform::currentDirectory());
}

TFOutDir::~TFOutDir()
{
    if (FOutDir == this)
        FOutDir = nullptr;
}

void TFOutDir::SelectDirectory(const std::string& path)
{
    const QModelIndex index = model_->indexOf(path);
    // A path the model can't find leaves the current selection as it was.
    if (!index.isValid())
        return;
    OutDirList->setCurrentIndex(index);
    OutDirList->scrollTo(index);
}

std::string TFOutDir::SelectedDirectory() const
{
    const QModelIndex index = OutDirList->currentIndex();
    return model_->path(index);
}

void TFOutDir::OkayClick()
{
    const std::string dir = SelectedDirectory();
    // Without a selection the dialog stays open and the stored OutDir is unchanged.
    if (dir.empty())
        return;
    SetOutDir(dir);
    // The position counts the visible rows above the selection by walking indexAbove up to the
    // top; three visible rows above it give 3.
    int position = 0;
    for (QModelIndex above = OutDirList->indexAbove(OutDirList->currentIndex()); above.isValid();
         above = OutDirList->indexAbove(above))
        ++position;
    SetOutDirIndex(position);
    accept();
}
