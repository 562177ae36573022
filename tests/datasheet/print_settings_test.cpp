// The print settings file ds_parm1.txt: its bytes, and the two readers (the
// dialog's at its creation, the station list window's at activation).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "datasheet/print_settings.h"
#include "platform/files.h"
#include "platform/inputs_in_use.h"
#include "tests/support/test_files.h"

namespace {

// Builds the dialog's line-count choices "50" through "75" (26 items); the dialog reader keeps a
// saved value only when it matches one of these, which is why 80, "ab" and " 5" give no item
// below.
std::vector<std::string> comboItems()
{
    std::vector<std::string> items;
    for (int i = 50; i <= 75; ++i)
        items.push_back(std::to_string(i));
    return items;
}

TEST(PrintSettings, FileText)
{
    // The text is 39 bytes: 17 for "LinesPerPage = 62", 16 for "PageEject    = 0", and three CRLF
    // pairs, the last one leaving an empty line.
    EXPECT_EQ(ds::printSettingsText("62", false), "LinesPerPage = 62\r\nPageEject    = 0\r\n\r\n");
    EXPECT_EQ(ds::printSettingsText("62", false).size(), 39u);
    EXPECT_EQ(ds::printSettingsText("58", true), "LinesPerPage = 58\r\nPageEject    = 1\r\n\r\n");
    // The first two characters, padded with a blank to two.
    EXPECT_EQ(ds::printSettingsText("5", true), "LinesPerPage = 5 \r\nPageEject    = 1\r\n\r\n");
    // An empty value still yields two blanks after "= ", so the first line keeps its width.
    EXPECT_EQ(ds::printSettingsText("", true), "LinesPerPage =   \r\nPageEject    = 1\r\n\r\n");
    EXPECT_EQ(ds::printSettingsText("623", true), "LinesPerPage = 62\r\nPageEject    = 1\r\n\r\n");
}

TEST(PrintSettings, LinesPerPageNumber)
{
    // At most the first two characters are read as a number: "100" gives 10, " 7" gives 7 because
    // the blank is skipped, and "  9" gives 0 because only blanks fall inside the two.
    const std::vector<std::pair<std::string, int>> cases{{"58", 58}, {"62xyz", 62}, {"5", 5},   {" 7", 7}, {"  9", 0},
                                                         {"ab", 0},  {"", 0},       {"-5", -5}, {"7a", 7}, {"100", 10}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ds::linesPerPageNumber(text), number) << text;
}

TEST(PrintSettings, SaveThroughATemporaryFile)
{
    testsupport::TempDir dir;
    platform::RecordingNotices notices;
    const std::string path = dir.file("ds_parm1.txt");
    testsupport::writeFile(path, "old");
    // A file already at the path, here "old", is replaced whole rather than appended to.
    ASSERT_TRUE(ds::savePrintSettings(path, "62", false, notices));
    EXPECT_EQ(testsupport::readFile(path), "LinesPerPage = 62\r\nPageEject    = 0\r\n\r\n");
    EXPECT_TRUE(notices.recorded().empty());
    // A missing directory makes the save fail with a single notice and no exception.
    EXPECT_FALSE(ds::savePrintSettings(dir.file("no such dir/ds_parm1.txt"), "62", false, notices));
    EXPECT_EQ(notices.recorded(),
              (std::vector<platform::Notice>{{"NOTICE", "Cannot save at the current location", false}}));
}

// ds_parm1.txt as another name of the data file in use (a symbolic or hard
// link, or a link to the file the data path links to): refused with a
// notice, the data file's bytes and names as they were. A settings file
// that is some other file is written.
TEST(PrintSettings, SaveNeverWritesOverTheDataFileInUse)
{
    // The first three are names through which a write would reach the data file; OtherFile is the
    // control case that must still be saved.
    enum class Alias { Symlink, HardLink, HardLinkOfTheDataLinkTarget, OtherFile };
    const std::string data = "1        Quarndale Geomark Bureau\r\n AB1234  DESIGNATION -  MARK\r\n";
    for (const Alias alias : {Alias::Symlink, Alias::HardLink, Alias::HardLinkOfTheDataLinkTarget, Alias::OtherFile}) {
        SCOPED_TRACE(static_cast<int>(alias));
        testsupport::TempDir dir;
        const std::string target = dir.file("county.dat");
        std::string inUse = target;
        testsupport::writeFile(target, data);
        const std::string settings = dir.file("ds_parm1.txt");
        switch (alias) {
        case Alias::Symlink:
            ASSERT_EQ(::symlink(target.c_str(), settings.c_str()), 0);
            break;
        case Alias::HardLink:
            ASSERT_EQ(::link(target.c_str(), settings.c_str()), 0);
            break;
        case Alias::HardLinkOfTheDataLinkTarget:
            // The data path is itself a symlink here, so the check has to follow it to county.dat
            // and then find the settings name as a hard link of that same file.
            inUse = dir.file("data link");
            ASSERT_EQ(::symlink(target.c_str(), inUse.c_str()), 0);
            ASSERT_EQ(::link(target.c_str(), settings.c_str()), 0);
            break;
        case Alias::OtherFile:
            testsupport::writeFile(settings, "old");
            break;
        }
        // The inputs-in-use hook returns an empty entry first and the data path second, so the
        // save's comparison has to cope with blank entries.
        platform::setInputsInUse([inUse] { return std::vector<std::string>{"", inUse}; });
        platform::RecordingNotices notices;
        const bool saved = ds::savePrintSettings(settings, "62", false, notices);
        // Cleared right after the save so no later case or test sees this hook.
        platform::setInputsInUse(nullptr);

        EXPECT_EQ(testsupport::readFile(target), data);
        std::vector<std::string> names;
        platform::listDirectory(dir.path(), names);
        std::sort(names.begin(), names.end());
        if (alias == Alias::OtherFile) {
            EXPECT_TRUE(saved);
            EXPECT_EQ(testsupport::readFile(settings), "LinesPerPage = 62\r\nPageEject    = 0\r\n\r\n");
            EXPECT_TRUE(notices.recorded().empty());
            continue;
        }
        EXPECT_FALSE(saved);
        // Only county.dat and ds_parm1.txt remain, plus "data link" in the third case; an extra
        // name would mean a temporary file was left behind.
        EXPECT_EQ(names.size(), alias == Alias::HardLinkOfTheDataLinkTarget ? 3u : 2u); // no temporary file
        EXPECT_EQ(notices.recorded(), (std::vector<platform::Notice>{
                                          {"NOTICE",
                                           "Not saved: " + settings + "\r\nis another name of the data file in use, " +
                                               inUse + ".\r\nNothing was written.",
                                           false}}));
    }
}

// An empty optional means the reader set nothing for that field; the dialog keeps a combo text and
// the list keeps numbers.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::optional<std::string> dialogLines;
    std::optional<int> dialogEject;
    std::optional<int> listLines;
    std::optional<int> listEject;
};

TEST(PrintSettings, Readers)
{
    // The lines are longer than 300 characters, so the readers must not cut them short; the value
    // is still read from the two characters after "= ".
    const std::string longLine(300, 'x');
    // The dialog reader ignores a last line that has no line end and turns an eject other than 1
    // into 0. The list reader keeps 2 and reads the last line. A key with leading blanks is not
    // recognised by either reader.
    const std::vector<ReadCase> cases{
        {"saved file", "LinesPerPage = 62\r\nPageEject    = 1\r\n\r\n", "62", 1, 62, 1},
        {"80 and eject 2", "LinesPerPage = 80\r\nPageEject    = 2\r\n\r\n", std::nullopt, 0, 80, 2},
        {"no digits", "LinesPerPage = ab\r\nPageEject    = x\r\n", std::nullopt, 0, 0, 0},
        {"a last line without a line end", "LinesPerPage = 62\r\nPageEject    = 1", "62", std::nullopt, 62, 1},
        {"LF line ends", "LinesPerPage = 70\nPageEject    = 0\n", "70", 0, 70, 0},
        {"300-character lines",
         longLine + "\r\nLinesPerPage = 65" + longLine + "\r\nPageEject    = 1" + longLine + "\r\n", "65", 1, 65, 1},
        {"one digit", "LinesPerPage =  5\r\n", std::nullopt, std::nullopt, 5, std::nullopt},
        {"value cut short", "LinesPerPage = \r\nPageEject    = \r\n", std::nullopt, 0, 0, 0},
        {"the later line wins", "LinesPerPage = 60\r\nLinesPerPage = 61\r\n", "61", std::nullopt, 61, std::nullopt},
        {"a later line no item keeps the earlier", "LinesPerPage = 60\r\nLinesPerPage = 99\r\n", "60", std::nullopt, 99,
         std::nullopt},
        {"other lines ignored", "lines = 62\r\n  LinesPerPage = 62\r\n", std::nullopt, std::nullopt, std::nullopt,
         std::nullopt},
        {"empty file", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    testsupport::TempDir dir;
    const std::string path = dir.file("ds_parm1.txt");
    // The same file is written once and then read by both readers, so each case compares them on
    // identical bytes.
    for (const auto& c : cases) {
        testsupport::writeFile(path, c.bytes);
        const ds::DialogPrintSettings dialog = ds::readDialogPrintSettings(path, comboItems());
        EXPECT_TRUE(dialog.read) << c.name;
        EXPECT_EQ(dialog.linesItem, c.dialogLines) << c.name;
        EXPECT_EQ(dialog.pageEject, c.dialogEject) << c.name;
        const ds::ListPrintSettings list = ds::readListPrintSettings(path);
        EXPECT_TRUE(list.read) << c.name;
        EXPECT_EQ(list.linesPerPage, c.listLines) << c.name;
        EXPECT_EQ(list.pageEject, c.listEject) << c.name;
    }
    // A missing file clears read for both readers, while an empty file still counts as read.
    EXPECT_FALSE(ds::readDialogPrintSettings(dir.file("none.txt"), comboItems()).read);
    EXPECT_FALSE(ds::readListPrintSettings(dir.file("none.txt")).read);
}

} // namespace
