/*
 * Checks platform::matchesFileMask and the Qt FilePicker: which names a mask accepts, how a picker
 * lists, filters and selects the files of a directory, how clicks made by call or by mouse emit
 * fileClicked, and how drives are chosen. The listing tests write files into a fresh
 * testsupport::TempDir and call setFilter before setDirectory, so the first mask is already in
 * force when the directory is read.
 */
#include "platform/qt/file_picker.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/test_files.h"

namespace {

// Labels and masks alternate, split by '|': the tests expect two combo entries, "Dsdata(*.dat)"
// with mask "*.dat" at index 0 and "*.*" at index 1.
const std::string kFilter = "Dsdata(*.dat)|*.dat|All files(*.*)|*.*";

using Names = std::vector<std::string>;

} // namespace

TEST(FileMask, MatchesLikeTheSystemsFileLists)
{
    struct Case {
        const char* name;
        const char* masks;
        bool matches;
    };
    // Matching ignores case (AZ001.DAT) and covers the whole name (a.dat.bak fails). Masks split
    // on ';' with spaces dropped, '?' stands for exactly one character, "*.*" accepts a name
    // without a dot, and an empty mask accepts nothing.
    const Case cases[] = {
        {"a.dat", "*.dat", true},
        {"AZ001.DAT", "*.dat", true},
        {"a.dat.bak", "*.dat", false},
        {"dat", "*.dat", false},
        {"readme", "*.*", true},
        {"readme", "*", true},
        {"a.txt", "*.dat;*.txt", true},
        {"a.txt", "*.dat; *.TXT", true},
        {"ab.dat", "?.dat", false},
        {"b.dat", "?.dat", true},
        {"x.inx", "", false},
        {"aXbXc", "a*b*c", true},
        {"\xE9t\xE9.dat", "*.DAT", true},
    };
    // The streamed name and masks label whichever case fails.
    for (const Case& c : cases)
        EXPECT_EQ(platform::matchesFileMask(c.name, c.masks), c.matches) << c.name << " / " << c.masks;
}

TEST(FilePicker, ListsTheMatchingFilesOfTheDirectoryInNameOrder)
{
    testsupport::TempDir dir;
    // ".hidden.dat" must not be listed, so names starting with a dot are left out; the order is
    // case-insensitive, putting A.DAT before b.dat.
    for (const char* name : {"b.dat", "A.DAT", "c.txt", ".hidden.dat", "z.dat"})
        testsupport::writeFile(dir.file(name), "x");
    // Writing inner.dat creates a directory called sub.dat, which matches *.dat yet must stay out
    // of the list.
    testsupport::writeFile(dir.file("sub.dat/inner.dat"), "x"); // a directory is not a file

    platform::FilePicker picker;
    picker.setFilter(kFilter);
    EXPECT_EQ(picker.filterCombo->count(), 2);
    EXPECT_EQ(picker.filterCombo->itemText(0).toStdString(), "Dsdata(*.dat)");
    EXPECT_EQ(picker.mask(), "*.dat");

    ASSERT_TRUE(picker.setDirectory(dir.path()));
    EXPECT_EQ(picker.directory(), dir.path());
    EXPECT_EQ(picker.fileNames(), (Names{"A.DAT", "b.dat", "z.dat"}));
    EXPECT_EQ(picker.filePath(1), dir.file("b.dat"));
    // Index 3 is one past the three names and gives an empty path.
    EXPECT_EQ(picker.filePath(3), "");

    // Index 1 rereads the directory with "*.*": c.txt appears, but the hidden file and the
    // directory still do not.
    picker.setFilterIndex(1);
    EXPECT_EQ(picker.mask(), "*.*");
    EXPECT_EQ(picker.fileNames(), (Names{"A.DAT", "b.dat", "c.txt", "z.dat"}));

    // A directory that is not there changes nothing.
    EXPECT_FALSE(picker.setDirectory(dir.file("missing")));
    EXPECT_EQ(picker.directory(), dir.path());
}

TEST(FilePicker, ClickReportsTheFullPathAndSelectionFollowsTheName)
{
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("b.dat"), "x");
    testsupport::writeFile(dir.file("d.dat"), "x");

    platform::FilePicker picker;
    picker.setFilter(kFilter);
    picker.setDirectory(dir.path());
    QSignalSpy clicks(&picker, &platform::FilePicker::fileClicked);
    EXPECT_EQ(picker.selectedFile(), -1);
    EXPECT_EQ(picker.selectedPath(), "");

    // A click made by call acts like the user's: it emits the full path of row 1 (d.dat) and
    // selects it.
    picker.clickFile(1);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).value<std::string>(), dir.file("d.dat"));
    EXPECT_EQ(picker.selectedPath(), dir.file("d.dat"));

    // A click of the user's mouse on the first row.
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    const QRect first = picker.fileList->visualItemRect(picker.fileList->item(0));
    QTest::mouseClick(picker.fileList->viewport(), Qt::LeftButton, {}, first.center());
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.at(1).at(0).value<std::string>(), dir.file("b.dat"));

    // A new file before the selected one: the list is read again and the
    // selection stays on b.dat.
    testsupport::writeFile(dir.file("a.dat"), "x");
    // b.dat moves from row 0 to row 1 when a.dat appears, and the selection follows it by name.
    picker.refreshFiles();
    EXPECT_EQ(picker.fileNames(), (Names{"a.dat", "b.dat", "d.dat"}));
    EXPECT_EQ(picker.selectedPath(), dir.file("b.dat"));

    // Clicks outside the list report nothing.
    picker.clickFile(7);
    // Row 7 is past the end and -1 clears the selection; neither emits fileClicked.
    picker.setSelectedFile(-1);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(picker.selectedFile(), -1);
}

TEST(FilePicker, TheDriveIsTheLongestRootHoldingTheDirectory)
{
    const std::string cwd = platform::currentDirectory();
    platform::FilePicker picker;
    // Starts in the current directory, which is a drive of its own.
    EXPECT_EQ(picker.directory(), cwd);
    // A new picker starts in the current directory, which is also the last entry of drives().
    EXPECT_EQ(picker.drive(), cwd);
    const Names drives = picker.drives();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front(), "/");
    EXPECT_EQ(drives.back(), cwd);

    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("deeper/x.dat"), "x");
    ASSERT_TRUE(picker.setDirectory(dir.file("deeper")));
    // Only when the temp directory lies outside cwd is "/" the longest root holding it; inside
    // cwd, cwd itself would be the drive.
    if (dir.path().rfind(cwd + "/", 0) != 0) {
        EXPECT_EQ(picker.drive(), "/");
    }

    // Choosing a drive opens its root.
    QSignalSpy moves(&picker, &platform::FilePicker::directoryChanged);
    ASSERT_TRUE(picker.setDrive(cwd));
    EXPECT_EQ(picker.directory(), cwd);
    EXPECT_EQ(picker.drive(), cwd);
    // Opening the drive's root emits directoryChanged once.
    EXPECT_EQ(moves.count(), 1);
    // An unknown drive returns false and leaves the directory as it was.
    EXPECT_FALSE(picker.setDrive("/no/such/drive"));
    EXPECT_EQ(picker.directory(), cwd);
}
