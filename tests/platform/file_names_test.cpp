// File names read one way in every widget that shows one, and give back the
// bytes they stand for: a Latin-1 name (byte E9) and a UTF-8 name (C3 A9)
// that read alike, side by side in one directory.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTreeView>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/qt/directory_tree.h"
#include "platform/qt/file_picker.h"
#include "platform/qt/memo.h"
#include "platform/qt/name_widgets.h"
#include "platform/qt/text.h"
#include "tests/support/test_files.h"

// Texts in failure messages, as UTF-8.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using Names = std::vector<std::string>;

QString utf8(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

class FileNames : public testing::Test {
protected:
    FileNames()
    {
        for (const auto& path : {latin, utf8Name, inLatinDir, inUtf8Dir})
            testsupport::writeFile(path, "x");
    }
    testsupport::TempDir dir;
    const std::string latin = dir.file("caf\xe9.dat");
    const std::string utf8Name = dir.file("caf\xc3\xa9.dat");
    const std::string latinDir = dir.file("d\xe9j\xe0");
    const std::string utf8Dir = dir.file("m\xc3\xa0j");
    const std::string inLatinDir = latinDir + "/in.dat";
    const std::string inUtf8Dir = utf8Dir + "/in.dat";
};

TEST_F(FileNames, PickerListsReadAsNameToQAndGiveTheirBytes)
{
    platform::FilePicker picker;
    picker.setFilter("Dsdata(*.dat)|*.dat");
    ASSERT_TRUE(picker.setDirectory(dir.path()));
    // Byte order within the same letters: "caf\xc3..." before "caf\xe9...".
    ASSERT_EQ(picker.fileNames(), (Names{"caf\xc3\xa9.dat", "caf\xe9.dat"}));
    EXPECT_EQ(picker.fileList->item(0)->text(), utf8("caf\xc3\xa9.dat"));
    EXPECT_EQ(picker.fileList->item(1)->text(), utf8("caf\xc3\xa9.dat"));
    QSignalSpy clicks(&picker, &platform::FilePicker::fileClicked);
    picker.clickFile(1);
    picker.clickFile(0);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.at(0).at(0).value<std::string>(), latin);
    EXPECT_EQ(clicks.at(1).at(0).value<std::string>(), utf8Name);

    // The directory list: both folders read as the file list reads names,
    // and a click opens each one by its bytes.
    auto& tree = dynamic_cast<platform::DirectoryTreeModel&>(*picker.directoryList->model());
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    for (const auto& [folder, file] : {std::pair{latinDir, inLatinDir}, std::pair{utf8Dir, inUtf8Dir}}) {
        ASSERT_TRUE(picker.setDirectory(dir.path()));
        const QModelIndex here = picker.directoryList->currentIndex();
        ASSERT_EQ(tree.path(here), dir.path());
        picker.directoryList->expand(here);
        std::vector<QString> folders;
        QModelIndex entry;
        for (int row = 0; row < tree.rowCount(here); ++row) {
            folders.push_back(tree.index(row, 0, here).data().toString());
            if (tree.path(tree.index(row, 0, here)) == folder)
                entry = tree.index(row, 0, here);
        }
        EXPECT_EQ(folders, (std::vector<QString>{utf8("d\xc3\xa9j\xc3\xa0"), utf8("m\xc3\xa0j")}));
        ASSERT_TRUE(entry.isValid());
        picker.directoryList->scrollTo(entry);
        QTest::mouseClick(picker.directoryList->viewport(), Qt::LeftButton, {},
                          picker.directoryList->visualRect(entry).center());
        EXPECT_EQ(picker.directory(), folder);
        EXPECT_EQ(picker.fileNames(), Names{"in.dat"});
        EXPECT_EQ(picker.filePath(0), file);
        EXPECT_EQ(tree.path(picker.directoryList->currentIndex()), folder);
        // A file made there shows, as the directory is watched by its bytes.
        testsupport::writeFile(folder + "/made.dat", "x");
        EXPECT_TRUE(QTest::qWaitFor([&picker] { return picker.fileCount() == 2; }));
        std::filesystem::remove(folder + "/made.dat");
    }
}

TEST_F(FileNames, MemoLinesKeepTheBytesOfTheirNames)
{
    QPlainTextEdit memo;
    platform::addMemoName(memo, latin);
    platform::addMemoName(memo, utf8Name);
    EXPECT_EQ(memo.toPlainText(), platform::nameToQ(latin) + "\n" + platform::nameToQ(utf8Name) + "\n");
    EXPECT_EQ(platform::nameToQ(latin), platform::nameToQ(utf8Name));
    EXPECT_EQ(platform::memoNames(memo), (Names{latin, utf8Name}));

    // A line typed as the other one reads: the bytes of the name that reads
    // so (the UTF-8 spelling first); a new name is spelled in UTF-8.
    platform::setMemoNames(memo, {inLatinDir, latin});
    EXPECT_EQ(platform::memoNames(memo), (Names{inLatinDir, latin}));
    QTextCursor cursor(memo.document());
    cursor.insertText(platform::nameToQ(latin) + "\n" + platform::nameToQ(dir.file("d\xe9j\xe0/new.dat")) + "\n");
    EXPECT_EQ(platform::memoNames(memo), (Names{utf8Name, latinDir + "/new.dat", inLatinDir, latin}));
}

TEST_F(FileNames, CombosAndBoxesGiveTheBytesOfTheNameTheyShow)
{
    QComboBox combo;
    combo.setEditable(true);
    platform::addNameItem(combo, latin);
    platform::addNameItem(combo, utf8Name);
    EXPECT_EQ(combo.itemText(0), combo.itemText(1));
    EXPECT_EQ(combo.itemText(0), platform::nameToQ(latin));
    EXPECT_EQ(platform::findNameItem(combo, utf8Name), 1);
    for (int index : {0, 1}) {
        combo.setCurrentIndex(index);
        EXPECT_EQ(platform::comboName(combo), index == 0 ? latin : utf8Name);
    }
    combo.setEditText(platform::nameToQ(inLatinDir));
    EXPECT_EQ(platform::comboName(combo), inLatinDir);

    QLineEdit box;
    platform::setBoxName(box, latin);
    EXPECT_EQ(box.text(), platform::nameToQ(latin));
    EXPECT_EQ(platform::boxName(box), latin);
    box.setText(platform::nameToQ(latin) + " ");
    box.setText(platform::nameToQ(latin));
    EXPECT_EQ(platform::boxName(box), latin); // shows its name again
    box.setText(platform::nameToQ(inLatinDir));
    EXPECT_EQ(platform::boxName(box), inLatinDir);
    box.clear();
    EXPECT_EQ(platform::boxName(box), "");
    // Typed into a box that was given no name: where both spellings exist,
    // the UTF-8 one.
    QLineEdit typed;
    typed.setText(platform::nameToQ(latin));
    EXPECT_EQ(platform::boxName(typed), utf8Name);

    QListWidgetItem item;
    platform::setItemName(item, "line for " + latin, latin);
    EXPECT_EQ(item.text(), "line for " + platform::nameToQ(latin));
    EXPECT_EQ(platform::itemName(item), latin);
}

} // namespace
