/*
 * Drives the Pellorin windows end to end through a GoogleTest fixture that copies two sample
 * datasheet files into a temporary work directory and opens the main window before each test. A
 * typical path picks or types the OLD and update files, runs Update to fill the station lists,
 * opens datasheets in the two viewers, then commits, prints, saves or undoes. Results are checked
 * through the files on disk, the recorded notices, the visibility of each window and the jobs
 * caught by a recording printer, a PDF file or a local print server. The forms are reached through
 * globals shared by every test, so each test depends on the fixture's SetUp having run first.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QTextDocument>
#include <QTest>
#include <QTimer>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include "datasheet/forms/tf_help.h"
#include "datasheet/forms/tf_print_set.h"
#include "datasheet/forms/tf_status.h"
#include "datasheet/print_settings.h"
#include "pellorin/core/merge.h"
#include "pellorin/tf_help2.h"
#include "pellorin/tf_list.h"
#include "pellorin/tf_main.h"
#include "pellorin/tf_old_ds.h"
#include "pellorin/tf_the_end.h"
#include "pellorin/tf_up_ds.h"
#include "pellorin/tf_windows.h"
#include "platform/files.h"
#include "platform/notices.h"
#include "platform/qt/file_picker.h"
#include "platform/qt/line_list_view.h"
#include "platform/qt/memo.h"
#include "platform/qt/modal.h"
#include "platform/qt/test_mode.h"
#include "platform/qt/text.h"
#include "platform/recording_printer.h"
#include "platform/qt/qt_printer.h"
#include "tests/support/longest_help_topic.h"
#include "tests/support/pdf_text.h"
#include "tests/support/print_server.h"
#include "tests/support/program_fixture.h"
#include "tests/support/scratch_cwd.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;
using namespace pellorin;

// Texts in failure messages, as UTF-8.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Builds the path of a bundled sample under the disk subfolder of the compile-time DS_SAMPLES_DIR;
// tests copy these files and never write to them.
std::string sample(const std::string& name)
{
    return std::string(DS_SAMPLES_DIR) + "/disk/" + name;
}

// Fixture over ProgramTest that owns the temp directory, the recording printer and the paths of
// the old file, the update file and the backup.
class PellorinForms : public ProgramTest {
protected:
    // Hands ProgramTest the functions that create and destroy the Pellorin forms, so every test
    // starts from fresh windows.
    PellorinForms() : ProgramTest(&CreatePellorinForms, &DestroyPellorinForms) {}

    // The recording printer is installed before ProgramTest::SetUp, so whatever prints from then
    // on lands in printer.jobs and no real device is used.
    void SetUp() override
    {
        platform::setPrinter(&printer);
        ProgramTest::SetUp();
        // The work directory is set to the temp dir, which is why the backup plrn0000.bak is
        // expected there after a Commit.
        FMain->SetWorkDir(dir.path());
        oldPath = dir.file("datasheets.txt");
        upPath = dir.file("update.txt");
        backupPath = dir.file("plrn0000.bak");
        // Copies, not the samples themselves, are used because Commit, UNDO and chmod change the
        // files.
        fs::copy_file(sample("datasheets.txt"), oldPath);
        fs::copy_file(sample("update.txt"), upPath);
        // The old file's original bytes are kept so later checks can tell a restored or untouched
        // file from a merged one.
        oldBytes = testsupport::readFile(oldPath);
        // Start1Click leaves the main window with its pickers, Update button and path boxes
        // showing, which the tests need before any choose call.
        FMain->Start1Click();
    }
    void TearDown() override
    {
        // The printer pointer is cleared only after the forms are torn down, so the platform does
        // not keep pointing at this fixture's printer once the member is destroyed.
        ProgramTest::TearDown();
        platform::setPrinter(nullptr);
    }

    // Writes both paths straight into the text boxes, skipping the pickers and their checks; a
    // read-only OLD file refused by GrabOldFile still loads this way.
    void choose(const std::string& oldFile, const std::string& upFile)
    {
        FMain->OldFileBox->setText(QString::fromStdString(oldFile));
        FMain->UpFileBox->setText(QString::fromStdString(upFile));
    }

    // Reads a viewer's text as lines through the platform helper, the form compared against
    // expected datasheet lines.
    std::vector<std::string> memo(const QPlainTextEdit* edit) { return platform::memoLines(*edit); }

    testsupport::TempDir dir;
    platform::RecordingPrinter printer;
    // oldBytes holds the old sample's content before any Commit, the reference for backups and for
    // UNDO.
    std::string oldPath, upPath, backupPath, oldBytes;
};

} // namespace

// disclaimerCaption comes from ProgramTest and holds the caption of the box shown while the
// program starts.
TEST_F(PellorinForms, StartShowsTheDisclaimerThenTheTitleAndStartShowsThePickers)
{
    EXPECT_EQ(disclaimerCaption, "DISCLAIMER");
    EXPECT_EQ(FMain->windowTitle().toStdString(), "Pellorin   (VERSION = 1.1)");
    EXPECT_TRUE(FMain->OldPicker->isVisible());
    EXPECT_TRUE(FMain->UpdateBtn->isVisible());
    // Filter 0 is the .dat filter; the sample is named datasheets.txt, so the next test switches
    // to filter 1 to list it.
    EXPECT_EQ(FMain->OldFilterCombo->itemText(0).toStdString(), "Dsdata(*.dat)");
}

TEST_F(PellorinForms, UpdateCommitPrintAndSave)
{
    // The OLD file picked from the list (all files), the update typed.
    ASSERT_TRUE(FMain->OldPicker->setDirectory(dir.path()));
    // With filter 0 only *.dat files show, and datasheets.txt would not be in fileNames, so the
    // find below would fail.
    FMain->OldPicker->setFilterIndex(1);
    const auto names = FMain->OldPicker->fileNames();
    const auto at = std::find(names.begin(), names.end(), "datasheets.txt");
    ASSERT_NE(at, names.end());
    // The row index is the file's position in the listed names; clicking it fills OldFileBox with
    // the full path checked next.
    FMain->OldPicker->clickFile(static_cast<int>(at - names.begin()));
    EXPECT_EQ(FMain->OldFileBox->text().toStdString(), oldPath);
    FMain->UpFileBox->setText(QString::fromStdString(upPath));

    // Update loads both files; a clean run records no notice and shows the station list window
    // captioned with the update path.
    FMain->UpdateBtnClick();
    EXPECT_TRUE(notices.recorded().empty());
    ASSERT_TRUE(FList->isVisible());
    EXPECT_EQ(FList->windowTitle().toStdString(), upPath);
    ASSERT_EQ(FMain->Lists.oldList.size(), 12u);
    ASSERT_EQ(FMain->Lists.upList.size(), 8u);
    // Each list line starts with a six-character status field, a bar and the station id: 6 + 1 + 6
    // gives the 13 characters, here "change" and "   NEW" padded to six.
    EXPECT_EQ(FMain->Lists.oldList.at(8).substr(0, 13), "change|KA0009");
    EXPECT_EQ(FMain->Lists.upList.at(4).substr(0, 13), "   NEW|KA0013");
    EXPECT_TRUE(FMain->InUpList("KA0013"));
    EXPECT_FALSE(FMain->InOldList("KA0013"));
    // An empty id never matches, so a blank selection cannot be mistaken for a station.
    EXPECT_FALSE(FMain->InOldList(""));

    FList->OldListClick(8);
    // The first memo line holds the datasheet's date: the old sheet at row 8 shows the older date,
    // the update's sheet for the same station the newer one.
    EXPECT_NE(memo(FOldDS->OldMemo).front().find("MARCH 2, 2004"), std::string::npos);
    EXPECT_EQ(FOldDS->windowTitle().toStdString(), "OLD DATASHEETS");
    FList->UpListClick(0);
    EXPECT_NE(memo(FUpDS->UpMemo).front().find("JUNE 21, 2005"), std::string::npos);
    // The second memo line starts with one character before the six-character station id, hence
    // substr(1, 6); update row 0 is KA0009.
    EXPECT_EQ(memo(FUpDS->UpMemo).at(1).substr(1, 6), "KA0009");

    // Commit merges the update into the old file in place and writes the untouched original to the
    // backup in the work directory.
    FList->CommitBtnClick();
    EXPECT_TRUE(notices.recorded().empty());
    // The merged file is 57145 bytes; the backup must match the original byte for byte.
    EXPECT_EQ(testsupport::readFile(oldPath).size(), 57145u);
    EXPECT_EQ(testsupport::readFile(backupPath), oldBytes);
    EXPECT_EQ(FMain->GetBackupPath(), backupPath);
    // After Commit the window swaps its Commit button for SAVE (LastOK) and UNDO.
    EXPECT_TRUE(FList->LastOK->isVisible());
    EXPECT_TRUE(FList->LastUNDO->isVisible());
    EXPECT_FALSE(FList->CommitBtn->isVisible());
    // The update list is emptied and the old list grows from 12 to 16 lines, the NEW station
    // appended as its last line.
    EXPECT_TRUE(FMain->Lists.upList.empty());
    ASSERT_EQ(FMain->Lists.oldList.size(), 16u);
    EXPECT_EQ(FMain->Lists.oldList.at(15).substr(0, 13), "   NEW|KA0013");

    // The OLD viewer now shows the merged file, the new stations too.
    FList->OldListClick(8);
    EXPECT_NE(memo(FOldDS->OldMemo).front().find("JUNE 21, 2005"), std::string::npos);
    FList->OldListClick(12);
    EXPECT_EQ(memo(FOldDS->OldMemo).back().substr(1, 6), "KA0016");

    FList->PrintOldListClick();
    // One print of the old list gives one recorded job whose lines equal the list's lines.
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].lines(), FMain->Lists.oldList.lines());
    // Into a PDF file: the 16 lines on one page.
    if (testsupport::havePdfToText()) {
        // Clearing the recording printer makes programPrinter the program's real printer, which is
        // then pointed at a PDF file; the recorder is put back afterwards for the rest of the
        // test.
        platform::setPrinter(nullptr);
        const std::string pdf = dir.file("old_list.pdf");
        platform::programPrinter().usePdfFile(pdf);
        FList->PrintOldListClick();
        const auto pages = testsupport::pdfPages(pdf);
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0].size(), 16u);
        // Both sides go through squeezed so that the text extracted from the PDF and the list line
        // are normalised the same way before comparing.
        EXPECT_EQ(testsupport::squeezed(pages[0][15]), testsupport::squeezed(FMain->Lists.oldList.at(15)));
        platform::setPrinter(&printer);
    }

    FList->LastOKClick();
    EXPECT_FALSE(fs::exists(backupPath));
    EXPECT_TRUE(FTheEnd->isVisible());
    EXPECT_FALSE(FList->isVisible());
    const auto end = memo(FTheEnd->TheEndMemo);
    ASSERT_EQ(end.size(), 5u);
    EXPECT_EQ(end[2], "File...");
    EXPECT_EQ(end[3], " " + oldPath);
    EXPECT_EQ(end[4], "has been updated and saved.");
}

// Pellorin's printouts shrink down to the size at which a line of 254
// characters fills the paper; a longer one goes on on the next row.
TEST_F(PellorinForms, PrintoutsWrapOnlyLinesLongerThanPellorinsLines)
{
    // A 300-character line cycling through the 26 lowercase letters, so the cut point of a wrapped
    // row can be told from its content.
    std::string wide;
    for (int i = 0; i < 300; ++i)
        wide += static_cast<char>('a' + i % 26);
    // 254 characters fit one row and give 2 rows in all; 300 give "short", a row of 254 and a row
    // of the remaining 46, so 3 rows whose last two join back into the line.
    for (const std::size_t length : {254u, 300u}) {
        SCOPED_TRACE(length);
        const std::string line = wide.substr(0, length);
        platform::setMemoLines(*FOldDS->OldMemo, {"short", line});
        // The recorder is cleared on each pass so jobs[0] is always this pass's printout.
        printer.jobs.clear();
        FOldDS->PrintDSClick();
        ASSERT_EQ(printer.jobs.size(), 1u);
        const auto rows = printer.jobs[0].lines();
        ASSERT_EQ(rows.size(), length == 254 ? 2u : 3u);
        EXPECT_EQ(rows[0], "short");
        EXPECT_EQ(rows[1].size(), 254u);
        EXPECT_EQ(rows.size() == 3 ? rows[1] + rows[2] : rows[1], line);
    }
}

// On a print server of the test's own: the old list, a datasheet with a
// line longer than Pellorin's 254 characters, and a help text each reach the
// default printer whole, every page a job of its own.
TEST_F(PellorinForms, EveryPrintoutReachesThePrinterWhole)
{
    // A local print server with one queue, Desk_Queue, stands in for the system's default printer.
    testsupport::PrintServer server({{"Desk_Queue"}});
    ASSERT_TRUE(server.running());
    // The recorder is dropped and the program printer is set to the system printer, so printouts
    // go out to the server.
    platform::setPrinter(nullptr);
    platform::programPrinter().useSystemPrinter();
    std::size_t jobs = 0;
    choose(oldPath, upPath);
    FMain->UpdateBtnClick();
    ASSERT_TRUE(notices.recorded().empty());

    const std::vector<std::string> list = FMain->Lists.oldList.lines();
    FList->PrintOldListClick();
    // The expected page split comes from pageSizes with 59 lines per page for lists and datasheets
    // and 51 for the help text below; the server must report exactly one job per page.
    auto sizes = testsupport::pageSizes(list.size(), 59);
    testsupport::expectPages(server.pages("Desk_Queue", &jobs), list, sizes);
    EXPECT_EQ(jobs, sizes.size());

    // Row 8's sheet is taken as a base and the wide line inserted at index 3, which is why the
    // sheet must have more than three lines.
    FList->OldListClick(8);
    std::vector<std::string> sheet = memo(FOldDS->OldMemo);
    ASSERT_GT(sheet.size(), 3u);
    std::string wide;
    for (int i = 0; i < 300; ++i)
        wide += static_cast<char>('a' + i % 26);
    sheet.insert(sheet.begin() + 3, wide);
    platform::setMemoLines(*FOldDS->OldMemo, sheet);
    FOldDS->PrintDSClick();
    // The long line on two rows: 254 characters, then the rest.
    std::vector<std::string> rows = sheet;
    rows[3] = wide.substr(0, 254);
    rows.insert(rows.begin() + 4, wide.substr(254));
    sizes = testsupport::pageSizes(rows.size(), 59);
    testsupport::expectPages(server.pages("Desk_Queue", &jobs), rows, sizes);
    EXPECT_EQ(jobs, sizes.size());

    FMain->Help1BtnClick();
    // The helper shows the longest help topic and returns its lines, the largest help printout
    // available.
    const std::vector<std::string> help = testsupport::showLongestHelpTopic(*FHelp);
    FHelp->HelpPrintClick();
    sizes = testsupport::pageSizes(help.size(), 51);
    testsupport::expectPages(server.pages("Desk_Queue", &jobs), help, sizes);
    EXPECT_EQ(jobs, sizes.size());
    // A printout that reached the server without trouble records no notice.
    EXPECT_TRUE(notices.recorded().empty());
}

TEST_F(PellorinForms, UndoPutsTheOldFileBack)
{
    choose(oldPath, upPath);
    FMain->UpdateBtnClick();
    FList->CommitBtnClick();
    ASSERT_TRUE(FList->LastUNDO->isVisible());
    // A failed UNDO (the backup gone) keeps SAVE and UNDO.
    fs::rename(backupPath, dir.file("aside"));
    FList->LastUNDOClick();
    EXPECT_EQ(notices.recorded().back().caption, "ERROR");
    EXPECT_TRUE(FList->isVisible());
    EXPECT_TRUE(FList->LastUNDO->isVisible());
    fs::rename(dir.file("aside"), backupPath);

    // A successful UNDO restores the original bytes, removes the backup, says OKAY and closes the
    // list window.
    FList->LastUNDOClick();
    EXPECT_EQ(notices.recorded().back().caption, "OKAY");
    EXPECT_EQ(testsupport::readFile(oldPath), oldBytes);
    EXPECT_FALSE(fs::exists(backupPath));
    EXPECT_FALSE(FList->isVisible());
}

// Print Setup with ds_parm1.txt a link (symbolic or hard) to a file of the
// update, before and after Commit: Pellorin's build has no SAVE, and a write
// of the settings file in its process is refused; the files are untouched.
TEST_F(PellorinForms, PrintSetupNeverWritesTheSettingsFileOverTheUpdatesFiles)
{
    // The settings file name is relative, so the test runs in a scratch current directory where
    // links named after it can be made and removed.
    testsupport::ScratchCurrentDirectory cwd;
    const std::string settings = ds::kPrintSettingsFile;
    choose(oldPath, upPath);
    FMain->UpdateBtnClick();
    ASSERT_TRUE(FList->isVisible());
    // Where the file could be written, the dialog's SAVE handler writes none.
    FList->PrintSetup();
    // Pellorin's print setup form has no SAVE button, yet its handler is called directly to show
    // it writes no settings file and records no notice.
    ASSERT_EQ(FPrintSet->PrintSetSave, nullptr);
    FPrintSet->PrintSetSaveClick();
    EXPECT_FALSE(fs::exists(settings));
    EXPECT_TRUE(notices.recorded().empty());
    // The links are tried before Commit, when only the old and update files exist, and after, when
    // the backup exists too; missing files are skipped.
    for (const bool committed : {false, true}) {
        if (committed) {
            FList->CommitBtnClick();
            ASSERT_TRUE(FList->LastUNDO->isVisible());
        }
        for (const std::string& file : {oldPath, upPath, backupPath}) {
            if (!fs::exists(file))
                continue;
            for (const bool symbolic : {true, false}) {
                SCOPED_TRACE(file + (committed ? ", committed, " : ", ") + (symbolic ? "symbolic link" : "hard link"));
                const std::string bytes = testsupport::readFile(file);
                ::unlink(settings.c_str());
                ASSERT_EQ(symbolic ? ::symlink(file.c_str(), settings.c_str()) : ::link(file.c_str(), settings.c_str()),
                          0);
                notices.clear();
                FList->PrintSetup();
                // OK in the setup form must not write either; only the direct save call afterwards
                // raises the notice.
                FPrintSet->PrintSetOkClick();
                EXPECT_TRUE(notices.recorded().empty());
                // Saving the value "62" through the link is refused with a NOTICE naming the file
                // the link reaches; the linked file's bytes and the link's kind stay as they were.
                EXPECT_FALSE(ds::savePrintSettings(settings, "62", false, notices));
                EXPECT_EQ(notices.recorded(),
                          (std::vector<platform::Notice>{{"NOTICE",
                                                          "Not saved: ds_parm1.txt\r\nis another name of the data "
                                                          "file in use, " +
                                                              file + ".\r\nNothing was written.",
                                                          false}}));
                EXPECT_EQ(testsupport::readFile(file), bytes);
                EXPECT_EQ(fs::is_symlink(settings), symbolic);
            }
        }
    }
    ::unlink(settings.c_str());
}

// UNDO after a Commit that could not read the backup's identity: it cannot
// tell the backup from another Commit's, so it refuses, both files as they are.
TEST_F(PellorinForms, UndoAndSaveLeaveABackupWhoseIdentityIsUnknown)
{
    choose(oldPath, upPath);
    FMain->UpdateBtnClick();
    FList->CommitBtnClick();
    ASSERT_TRUE(FList->LastUNDO->isVisible());
    const std::string merged = testsupport::readFile(oldPath);
    // A copy of the window's commit result with an empty backup identity; the window keeps its own
    // result, which is why its UNDO still works at the end.
    CommitResult unknown = FMain->GetCommitted();
    unknown.backup = platform::FileIdentity();
    // UndoMerge refuses a backup it cannot match to this Commit and leaves the merged file and the
    // backup unchanged.
    EXPECT_FALSE(UndoMerge(oldPath, backupPath, notices, unknown));
    EXPECT_EQ(notices.recorded().back(),
              (platform::Notice{"ERROR",
                                "\r\n         Original file stored at\r\n            " + backupPath +
                                    "\r\n\r\n         cannot be told to be the one this update made:\r\n"
                                    "         its identity could not be read at Commit.\r\n"
                                    "         UNDO leaves both files as they are.\r\n",
                                false}));
    EXPECT_EQ(testsupport::readFile(oldPath), merged);
    EXPECT_EQ(testsupport::readFile(backupPath), oldBytes);
    // SAVE leaves such a backup in place.
    EXPECT_FALSE(SaveMerge(oldPath, backupPath, notices, unknown));
    EXPECT_EQ(notices.recorded().back(),
              (platform::Notice{"WARNING",
                                "\r\n   File\r\n      " + oldPath +
                                    "\r\n\r\n   has been updated and saved.\r\n"
                                    "   The file\r\n       " +
                                    backupPath +
                                    "\r\n   cannot be told to be the backup of this update\r\n"
                                    "   (its identity could not be read at Commit):\r\n   it is left in place.\r\n",
                                false}));
    EXPECT_EQ(testsupport::readFile(backupPath), oldBytes);
    // The window's own UNDO, with what Commit read, still works.
    FList->LastUNDOClick();
    EXPECT_EQ(notices.recorded().back().caption, "OKAY");
    EXPECT_EQ(testsupport::readFile(oldPath), oldBytes);
}

// Another window's Commit in the same work directory puts its own file's
// old data in plrn0000.bak: this window's UNDO refuses it and SAVE leaves it.
TEST_F(PellorinForms, UndoAndSaveLeaveTheBackupOfAnotherCommit)
{
    choose(oldPath, upPath);
    FMain->UpdateBtnClick();
    FList->CommitBtnClick();
    ASSERT_TRUE(FList->LastUNDO->isVisible());
    const std::string merged = testsupport::readFile(oldPath);
    // The update file's bytes stand in for another file's old data put in the backup by another
    // Commit.
    const std::string otherOld = testsupport::readFile(upPath);
    testsupport::writeFile(dir.file("other.dat"), otherOld);
    // Writing to a separate file and renaming it over the backup makes the backup name point to a
    // different file, not to the one this Commit wrote.
    fs::rename(dir.file("other.dat"), backupPath);

    FList->LastUNDOClick();
    // UNDO compares against what Commit recorded, refuses with an ERROR and keeps the merged file;
    // SAVE then warns and leaves the foreign backup as it is.
    EXPECT_EQ(notices.recorded().back(), (platform::Notice{"ERROR", notThisBackupText(backupPath), false}));
    EXPECT_EQ(testsupport::readFile(oldPath), merged);
    EXPECT_TRUE(FList->isVisible());
    EXPECT_TRUE(FList->LastUNDO->isVisible());
    FList->LastOKClick();
    EXPECT_EQ(notices.recorded().back().caption, "WARNING");
    EXPECT_EQ(testsupport::readFile(backupPath), otherOld);
    EXPECT_EQ(testsupport::readFile(oldPath), merged);
}

TEST_F(PellorinForms, UndoOverAMergedFileEditedSinceCommitAsksFirst)
{
    choose(oldPath, upPath);
    FMain->UpdateBtnClick();
    FList->CommitBtnClick();
    ASSERT_TRUE(FList->LastUNDO->isVisible());
    // Appending a line makes the old file differ from what Commit wrote, so UNDO must ask before
    // overwriting it.
    const std::string edited = testsupport::readFile(oldPath) + " KA0001.remark added by hand\r\n";
    testsupport::writeFile(oldPath, edited);
    // The queued answer "no" is given to the question box; UNDO then changes nothing and keeps the
    // list window with UNDO showing.
    notices.queueAnswer(false);
    FList->LastUNDOClick();
    ASSERT_EQ(notices.recorded().size(), 1u);
    EXPECT_EQ(notices.recorded()[0], (platform::Notice{"WARNING", changedSinceCommitText(oldPath, backupPath), true}));
    EXPECT_EQ(testsupport::readFile(oldPath), edited);
    EXPECT_EQ(testsupport::readFile(backupPath), oldBytes);
    EXPECT_TRUE(FList->isVisible());
    EXPECT_TRUE(FList->LastUNDO->isVisible());

    // Answering "yes" lets UNDO overwrite the edited file with the original and remove the backup.
    notices.queueAnswer(true);
    FList->LastUNDOClick();
    EXPECT_EQ(notices.recorded().back().caption, "OKAY");
    EXPECT_EQ(testsupport::readFile(oldPath), oldBytes);
    EXPECT_FALSE(fs::exists(backupPath));
}

TEST_F(PellorinForms, SwappedFilesAskAndNoLoadsNothing)
{
    // The update file is given as OLD and the old file as update; the datesheet dates make Update
    // ask with a WARNING question naming the OLD file.
    choose(upPath, oldPath);
    notices.queueAnswer(false);
    FMain->UpdateBtnClick();
    ASSERT_EQ(notices.recorded().size(), 1u);
    EXPECT_EQ(notices.recorded()[0].caption, "WARNING");
    EXPECT_TRUE(notices.recorded()[0].question);
    EXPECT_NE(notices.recorded()[0].text.find("OLD = " + upPath), std::string::npos);
    // Answering no leaves the lists empty and the list window hidden.
    EXPECT_TRUE(FMain->Lists.oldList.empty());
    EXPECT_FALSE(FList->isVisible());

    notices.queueAnswer(true);
    FMain->UpdateBtnClick();
    EXPECT_TRUE(FList->isVisible());
    // Answering yes loads the update file as OLD, so the old list has the update's 8 stations, not
    // 12.
    EXPECT_EQ(FMain->Lists.oldList.size(), 8u);
}

TEST_F(PellorinForms, UpdateRefusesWhatItCannotUse)
{
    testsupport::writeFile(dir.file("notes.dat"), "no datasheet here\r\n");
    const std::string notDatasheet = dir.file("notes.dat");
    struct Case {
        std::string oldFile, upFile, text;
    };
    // Each case expects a single NOTICE with its exact text: an empty OLD or update box, a file
    // that is not a datasheet, a missing file and a directory.
    const Case cases[] = {
        {"", upPath, "\r\n       ERROR - Two files required.\r\nYou did not select an Old File."},
        {notDatasheet, upPath, notDatasheetText("old", notDatasheet)},
        {oldPath, "", "\r\n       ERROR - Two files required\r\nYou did not select an Update file."},
        {oldPath, dir.file("missing.dat"), notDatasheetText("update", dir.file("missing.dat"))},
        {oldPath, dir.path(), notDatasheetText("update", dir.path())},
    };
    // The notices are cleared on each pass so recorded()[0] is this case's notice.
    for (const Case& c : cases) {
        notices.clear();
        choose(c.oldFile, c.upFile);
        FMain->UpdateBtnClick();
        ASSERT_EQ(notices.recorded().size(), 1u) << c.text;
        EXPECT_EQ(notices.recorded()[0], (platform::Notice{"NOTICE", c.text, false}));
        EXPECT_FALSE(FList->isVisible());
        EXPECT_TRUE(FMain->Lists.oldList.empty());
    }
    // The same file twice, or the backup as the OLD file.
    for (const auto& [oldFile, upFile] : {std::pair{oldPath, oldPath}, std::pair{backupPath, upPath}}) {
        // The backup is created only for the second pair, so it exists when it is named as OLD.
        if (oldFile == backupPath)
            fs::copy_file(oldPath, backupPath);
        notices.clear();
        choose(oldFile, upFile);
        FMain->UpdateBtnClick();
        ASSERT_EQ(notices.recorded().size(), 1u);
        EXPECT_EQ(notices.recorded()[0].caption, "NOTICE");
        EXPECT_NE(notices.recorded()[0].text.find("must be three different files"), std::string::npos);
        EXPECT_TRUE(FMain->Lists.oldList.empty());
    }
}

TEST_F(PellorinForms, PicksFillTheirPathBoxAndRefuseANonDatasheetFile)
{
    testsupport::writeFile(dir.file("notes.dat"), "no datasheet here\r\n");
    const std::string notDatasheet = dir.file("notes.dat");
    struct Case {
        QLineEdit* box;
        // Pointer to the TFMain pick handler matching the box, called below with the ->* syntax.
        void (TFMain::*grab)(const std::string&);
        std::string picked;
    };
    const Case cases[] = {{FMain->OldFileBox, &TFMain::GrabOldFile, oldPath},
                          {FMain->UpFileBox, &TFMain::GrabUpFile, upPath}};
    for (const Case& c : cases) {
        notices.clear();
        // The box is set to "former" so the test can see that a refused pick leaves its text and a
        // good pick replaces it.
        c.box->setText("former");
        (FMain->*c.grab)(notDatasheet);
        ASSERT_EQ(notices.recorded().size(), 1u);
        EXPECT_EQ(notices.recorded()[0], (platform::Notice{"NOTICE", notDatasheetText("input", notDatasheet), false}));
        EXPECT_TRUE(c.box->isVisible());
        EXPECT_EQ(c.box->text().toStdString(), "former");

        notices.clear();
        (FMain->*c.grab)(c.picked);
        EXPECT_TRUE(notices.recorded().empty());
        EXPECT_TRUE(c.box->isVisible());
        EXPECT_EQ(c.box->text().toStdString(), c.picked);
    }
}

TEST_F(PellorinForms, AReadOnlyOldFileIsRefusedAtThePickAndAtCommit)
{
    ::chmod(oldPath.c_str(), 0444);
    FMain->OldFileBox->setText("former");
    // The picker refuses a read-only file with an ERROR, hides the OLD path box and leaves its
    // text.
    FMain->GrabOldFile(oldPath);
    ASSERT_EQ(notices.recorded().size(), 1u);
    EXPECT_EQ(notices.recorded()[0].caption, "ERROR");
    EXPECT_EQ(notices.recorded()[0].text, readOnlyText("The selected file", oldPath) + "      \r\n");
    EXPECT_FALSE(FMain->OldFileBox->isVisible());
    EXPECT_EQ(FMain->OldFileBox->text().toStdString(), "former");

    // Typed, it loads; Commit refuses it and leaves the window as loaded.
    notices.clear();
    // Typed paths skip the pick check, so the read-only file loads and only Commit refuses it.
    choose(oldPath, upPath);
    FMain->UpdateBtnClick();
    ASSERT_TRUE(notices.recorded().empty());
    const auto loaded = FMain->Lists.oldList.lines();
    FList->CommitBtnClick();
    ASSERT_EQ(notices.recorded().size(), 1u);
    // Commit's refusal leaves the Commit button, both lists and the old file as loaded, and writes
    // no backup.
    EXPECT_EQ(notices.recorded()[0].text, readOnlyText("Yout Input file", oldPath));
    EXPECT_TRUE(FList->CommitBtn->isVisible());
    EXPECT_FALSE(FList->LastOK->isVisible());
    EXPECT_EQ(FMain->Lists.oldList.lines(), loaded);
    EXPECT_EQ(FMain->Lists.upList.size(), 8u);
    EXPECT_EQ(testsupport::readFile(oldPath), oldBytes);
    EXPECT_FALSE(fs::exists(backupPath));
}

TEST_F(PellorinForms, ClicksOnAStationWithoutOffsetOrAChangedFile)
{
    choose(oldPath, upPath);
    FMain->UpdateBtnClick();
    // An id with no offset in the update file gives a NOTICE naming it.
    FList->ShowUpSheet("ZZ9999");
    EXPECT_EQ(notices.recorded().back(), (platform::Notice{"NOTICE", "Offset Location not found for ZZ9999", false}));
    // The update file rewritten since the load: a notice and an empty viewer.
    testsupport::writeFile(upPath, "changed");
    FList->UpListClick(0);
    EXPECT_EQ(notices.recorded().back().text, platform::fileChangedText(upPath));
    EXPECT_TRUE(FUpDS->UpMemo->toPlainText().isEmpty());
    EXPECT_TRUE(FUpDS->isVisible());
}

TEST_F(PellorinForms, AFileThatCannotBeOpenedStopsUpdateWithEmptyLists)
{
    const std::string missing = dir.file("gone.dat");
    struct Case {
        std::function<bool()> step;
        platform::Notice notice;
    };
    // Each step opens a missing file and must return false with exactly its notice; the three
    // cases use two texts, one for the update or county file and one for the OLD file.
    const Case cases[] = {
        {[&] { return FMain->LoadUpList(missing); }, {"NOTICE", "Cannot open County File", false}},
        {[&] { return FMain->LoadOldList(missing); },
         {"ERROR", "Cannot open file\r\n        " + missing + "\r\n\r\n      for Read.\r\n", false}},
        {[&] {
             std::string date;
             return FMain->GetRetrievalDate(missing, date);
         },
         {"NOTICE", "Cannot open County File", false}},
    };
    for (const Case& c : cases) {
        // Update is run first each pass so the lists are full; a failing step must empty all three
        // of them.
        choose(oldPath, upPath);
        FMain->UpdateBtnClick();
        ASSERT_EQ(FMain->Lists.oldList.size(), 12u);
        notices.clear();
        EXPECT_FALSE(c.step());
        EXPECT_EQ(notices.recorded(), (std::vector<platform::Notice>{c.notice}));
        EXPECT_TRUE(FMain->Lists.oldList.empty());
        EXPECT_TRUE(FMain->Lists.upList.empty());
        EXPECT_TRUE(FMain->Lists.oldLocList.empty());
    }
}

namespace {

// Records, with each notice, which windows stand behind its box.
class WindowsBehindNotices : public platform::RecordingNotices {
public:
    // The window states are sampled before the notice is recorded, so each entry tells what was
    // showing when that box came up.
    void notice(std::string_view caption, std::string_view text) override
    {
        listsShown.push_back(FList && FList->isVisible());
        progressShown.push_back(FStatus && FStatus->isVisible());
        RecordingNotices::notice(caption, text);
    }
    std::vector<bool> listsShown, progressShown;
};

// True when the widest line of the memo fits the memo's visible width.
bool linesFit(const QPlainTextEdit& memo)
{
    // The widest line is measured in the memo's own font and, with the document margin on both
    // sides, must fit the viewport's width.
    const QFontMetrics metrics(memo.font());
    int widest = 0;
    for (const std::string& line : platform::memoLines(memo))
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line)));
    return widest + 2 * memo.document()->documentMargin() <= memo.viewport()->width();
}

void settle()
{
    // A few rounds of event processing let layout and show events posted by earlier ones run
    // before widgets are measured.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST_F(PellorinForms, MessageBoxesStandAloneOverTheWindowsTheyConcern)
{
    WindowsBehindNotices watch;
    platform::setNotices(&watch);
    choose(oldPath, upPath);
    FMain->UpdateBtnClick();

    // Commit refused before anything is written: no progress window behind the box.
    ::chmod(oldPath.c_str(), 0444);
    FList->CommitBtnClick();
    ::chmod(oldPath.c_str(), 0644);
    testsupport::writeFile(upPath, testsupport::readFile(upPath) + " ");
    FList->CommitBtnClick();
    ASSERT_EQ(watch.recorded().size(), 2u);
    EXPECT_EQ(watch.recorded()[1].text, platform::fileChangedText(upPath));
    // Neither refusal had the progress window shown behind its box, and the old file was never
    // written.
    EXPECT_EQ(watch.progressShown, (std::vector<bool>{false, false}));
    EXPECT_EQ(testsupport::readFile(oldPath), oldBytes);

    // UNDO: a failure is shown over the Station Lists, which stay; the
    // "OKAY" box only once they are gone.
    fs::copy_file(sample("update.txt"), upPath, fs::copy_options::overwrite_existing);
    FMain->UpdateBtnClick();
    FList->CommitBtnClick();
    ASSERT_TRUE(FList->LastUNDO->isVisible());
    fs::rename(backupPath, dir.file("aside"));
    FList->LastUNDOClick();
    EXPECT_TRUE(FList->isVisible());
    fs::rename(dir.file("aside"), backupPath);
    // Only the successful UNDO's notice is watched; its single false shows the lists were gone
    // before the OKAY box.
    watch.listsShown.clear();
    FList->LastUNDOClick();
    EXPECT_EQ(watch.recorded().back().caption, "OKAY");
    EXPECT_EQ(watch.listsShown, (std::vector<bool>{false}));
    EXPECT_FALSE(FList->isVisible());
    EXPECT_EQ(testsupport::readFile(oldPath), oldBytes);
    // The fixture's own notices recorder is put back so it is used again.
    platform::setNotices(&notices);
}

TEST_F(PellorinForms, TextsAndPickersAreNeitherCutNorShifted)
{
    // Every help topic fits its window's width.
    FMain->Help1BtnClick();
    settle();
    // Each help topic is selected and shown before its lines are measured; a failure names the
    // topic.
    for (int row = 0; row < FHelp->HelpList->count(); ++row) {
        FHelp->HelpList->setCurrentRow(row);
        FHelp->HelpItemClicked();
        settle();
        EXPECT_TRUE(linesFit(*FHelp->HelpMemo)) << FHelp->HelpList->item(row)->text().toStdString();
    }
    FHelp->close();

    // A datasheet's 80-column lines fit both viewers.
    choose(oldPath, upPath);
    FMain->UpdateBtnClick();
    FList->OldListClick(0);
    FList->UpListClick(0);
    settle();
    // More than ten lines means a real datasheet was loaded, not an empty viewer.
    ASSERT_GT(FOldDS->OldMemo->blockCount(), 10);
    EXPECT_TRUE(linesFit(*FOldDS->OldMemo));
    EXPECT_TRUE(linesFit(*FUpDS->UpMemo));

    // A refused pick hides the OLD path box; the two picker sets stay level.
    ::chmod(oldPath.c_str(), 0444);
    FMain->GrabOldFile(oldPath);
    settle();
    EXPECT_FALSE(FMain->OldFileBox->isVisible());
    // A widget's level is its top edge in main-window coordinates together with its height; the
    // OLD and update pickers must match on both.
    const auto level = [](const QWidget* widget) {
        return std::pair{widget->mapTo(FMain, QPoint(0, 0)).y(), widget->height()};
    };
    EXPECT_EQ(level(FMain->OldFileList), level(FMain->UpFileList));
    EXPECT_EQ(level(FMain->OldFilterCombo), level(FMain->UpFilterCombo));
}

TEST_F(PellorinForms, ClosingTheMainWindowEndsTheProgram)
{
    choose(oldPath, upPath);
    FMain->UpdateBtnClick();
    FList->OldListClick(0);
    ASSERT_TRUE(FOldDS->isVisible());
    bool timedOut = false;
    // Once the event loop runs, the main window is closed while a viewer is still open; exec must
    // then return because the program ends.
    QTimer::singleShot(0, [] { FMain->close(); });
    // A 10-second guard stops the loop and flags a timeout if closing did not end the program.
    QTimer::singleShot(10000, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    EXPECT_FALSE(timedOut);
}

TEST_F(PellorinForms, ArrowKeysStepThroughTheDatasheetsAsClicksDo)
{
    choose(oldPath, upPath);
    FMain->UpdateBtnClick();
    // The first Down selects row 0 and the viewer shows KA0001; the next Down moves to KA0002.
    QTest::keyClick(FList->OldList, Qt::Key_Down); // from no selection to the first line
    EXPECT_EQ(memo(FOldDS->OldMemo).at(1).substr(1, 6), "KA0001");
    QTest::keyClick(FList->OldList, Qt::Key_Down);
    EXPECT_EQ(memo(FOldDS->OldMemo).at(1).substr(1, 6), "KA0002");
    // The first Down selects update row 0 (KA0009) and the second row 1, whose sheet is KA0010.
    QTest::keyClick(FList->UpList, Qt::Key_Down);
    QTest::keyClick(FList->UpList, Qt::Key_Down);
    EXPECT_EQ(memo(FUpDS->UpMemo).at(1).substr(1, 6), "KA0010");
}

TEST_F(PellorinForms, FilesWhoseNamesAreNotUtf8ArePickedAndMerged)
{
    // Latin-1 names, as an old disc or archive gives them.
    const std::string oldFile = dir.file("caf\xe9.dat");
    const std::string upFile = dir.file("na\xefve.dat");
    fs::rename(oldPath, oldFile);
    fs::rename(upPath, upFile);
    ASSERT_TRUE(FMain->OldPicker->setDirectory(dir.path()));
    ASSERT_TRUE(FMain->UpPicker->setDirectory(dir.path()));
    // Finds a picker row by its full path, or -1 when the file is not listed.
    const auto rowOf = [](const platform::FilePicker& picker, const std::string& path) {
        for (int row = 0; row < picker.fileCount(); ++row)
            if (picker.filePath(row) == path)
                return row;
        return -1;
    };
    ASSERT_GE(rowOf(*FMain->OldPicker, oldFile), 0);
    // Clicking the rows fills both path boxes with no notice, and Update then opens the files by
    // their own bytes.
    FMain->OldPicker->clickFile(rowOf(*FMain->OldPicker, oldFile));
    FMain->UpPicker->clickFile(rowOf(*FMain->UpPicker, upFile));
    EXPECT_TRUE(notices.recorded().empty());
    FMain->UpdateBtnClick();
    EXPECT_TRUE(notices.recorded().empty());
    EXPECT_EQ(FMain->GetOldPath(), oldFile);
    ASSERT_EQ(FMain->Lists.oldList.size(), 12u);
    // Shown to the user, a byte that is no part of UTF-8 reads as its 8-bit
    // character.
    EXPECT_EQ(FList->windowTitle().toStdString(), dir.file("na\xc3\xafve.dat"));
    FList->CommitBtnClick();
    EXPECT_TRUE(notices.recorded().empty());
    // The merge writes the same 57145 bytes through the non-UTF-8 name.
    EXPECT_EQ(testsupport::readFile(oldFile).size(), 57145u);
    EXPECT_EQ(testsupport::readFile(backupPath), oldBytes);
    FList->LastOKClick();
    // The end window reads its message as the notices do: a byte that is no
    // part of UTF-8 as its 8-bit character.
    const QStringList end = FTheEnd->TheEndMemo->toPlainText().split('\n');
    ASSERT_EQ(end.size(), 6);
    EXPECT_EQ(end[3], QString::fromUtf8((" " + dir.file("caf") + "\xc3\xa9.dat").c_str()));
}

TEST_F(PellorinForms, TypedPathsNameFilesWhoseNamesAreNotUtf8)
{
    // The OLD name typed with its accent, the UPDATE name as a box shows
    // it (a replacement character for the byte that is not UTF-8): both
    // name the Latin-1 files on the disc.
    const std::string oldFile = dir.file("caf\xe9.dat");
    const std::string upFile = dir.file("na\xefve.dat");
    fs::rename(oldPath, oldFile);
    fs::rename(upPath, upFile);
    // A second file with a different non-UTF-8 byte is shown with the same replacement character,
    // so the typed update name cannot be told apart.
    testsupport::writeFile(dir.file("na\xeeve.dat"), "another name shown the same\r\n");
    // The OLD box gets the name as UTF-8 text; the program still finds the file stored under its
    // single non-UTF-8 byte.
    FMain->OldFileBox->setText(QString::fromUtf8(dir.file("caf\u00e9.dat")));
    FMain->UpFileBox->setText(platform::pathToQ(upFile));
    FMain->UpdateBtnClick();
    // Two names show as "na\ufffdve.dat": which one is meant is not known.
    ASSERT_EQ(notices.recorded().size(), 1u);
    // The notice names the path as read back from the box text, which is not the on-disc name of
    // the file.
    EXPECT_EQ(notices.recorded()[0].text, notDatasheetText("update", platform::pathFromQ(platform::pathToQ(upFile))));
    EXPECT_EQ(FMain->GetOldPath(), oldFile);

    notices.clear();
    // With the second file gone the shown name points to only one file, and Update opens the
    // original update file.
    fs::remove(dir.file("na\xeeve.dat"));
    FMain->UpdateBtnClick();
    EXPECT_TRUE(notices.recorded().empty());
    EXPECT_EQ(FMain->GetOldPath(), oldFile);
    EXPECT_EQ(FMain->GetUpPath(), upFile);
    ASSERT_EQ(FMain->Lists.oldList.size(), 12u);
    FList->CommitBtnClick();
    EXPECT_TRUE(notices.recorded().empty());
    EXPECT_EQ(testsupport::readFile(oldFile).size(), 57145u);
    EXPECT_EQ(testsupport::readFile(backupPath), oldBytes);
}

// A Latin-1 name (byte E9) and a UTF-8 name (C3 A9) read as the pickers
// read them in the path boxes, the notices, the Station Lists caption and
// the end window; a name picked, or typed as it reads, opens its own bytes.
TEST_F(PellorinForms, FileNamesReadOneWayInEveryPlace)
{
    // The same steps run for a name holding one non-UTF-8 byte and for one holding its UTF-8 form,
    // each in its own temp dir.
    for (const std::string accent : {"\xe9", "\xc3\xa9"}) {
        SCOPED_TRACE(accent == "\xe9" ? "Latin-1" : "UTF-8");
        testsupport::TempDir names;
        const std::string older = names.file("vieux" + accent + ".dat");
        const std::string newer = names.file("neuf" + accent + ".dat");
        const std::string other = names.file("autre" + accent + ".dat");
        fs::copy_file(sample("datasheets.txt"), older);
        fs::copy_file(sample("update.txt"), newer);
        testsupport::writeFile(other, "not a datasheet\r\n");
        const auto shown = [](const std::string& path) { return platform::nameToQ(path); };
        // Both encodings must show as the same character, code 0xE9, in Qt text.
        ASSERT_TRUE(shown(older).contains(QChar(0xE9)));

        // Picked, the newer file as OLD: the date warning names both.
        const auto pick = [](platform::FilePicker& picker, const std::string& path) {
            // Lists the file's folder, checks the shown name of its row and clicks it; a file not
            // found fails the test.
            ASSERT_TRUE(picker.setDirectory(platform::directoryPart(path)));
            for (int row = 0; row < picker.fileCount(); ++row)
                if (picker.filePath(row) == path) {
                    EXPECT_EQ(picker.fileList->item(row)->text(), platform::nameToQ(platform::fileNamePart(path)));
                    picker.clickFile(row);
                    return;
                }
            ADD_FAILURE() << "not listed";
        };
        // The newer file is picked as OLD and the older as update, so Update stops on a date
        // WARNING whose text starts by naming both.
        pick(*FMain->OldPicker, newer);
        pick(*FMain->UpPicker, older);
        EXPECT_EQ(FMain->OldFileBox->text(), shown(newer));
        EXPECT_EQ(FMain->UpFileBox->text(), shown(older));
        FMain->UpdateBtnClick();
        ASSERT_EQ(notices.recorded().size(), 1u);
        EXPECT_EQ(notices.recorded()[0].caption, "WARNING");
        EXPECT_TRUE(platform::nameToQ(notices.recorded()[0].text)
                        .startsWith("\r\n       OLD = " + shown(newer) + "\r\n       NEW = " + shown(older) + "\r\n"));
        notices.clear();
        // A file of the name that is no datasheet file.
        pick(*FMain->UpPicker, other);
        ASSERT_EQ(notices.recorded().size(), 1u);
        EXPECT_TRUE(platform::nameToQ(notices.recorded()[0].text).contains("The input file " + shown(other) + "\r\n"));
        notices.clear();

        // Typed as they read, the older file as OLD: the update goes through.
        FMain->OldFileBox->setText(shown(older));
        FMain->UpFileBox->setText(shown(newer));
        FMain->UpdateBtnClick();
        EXPECT_TRUE(notices.recorded().empty());
        EXPECT_EQ(FMain->GetOldPath(), older);
        EXPECT_EQ(FMain->GetUpPath(), newer);
        EXPECT_EQ(FList->windowTitle(), shown(newer));
        FList->CommitBtnClick();
        FList->LastOKClick();
        EXPECT_TRUE(notices.recorded().empty());
        // The window keeps the messages of earlier updates above.
        const QStringList end = FTheEnd->TheEndMemo->toPlainText().split('\n');
        ASSERT_GE(end.size(), 6);
        // The end window keeps earlier updates' messages, so the saved name is located from the
        // end: third line from the last.
        EXPECT_EQ(end[end.size() - 3], " " + shown(older));
    }
}

TEST_F(PellorinForms, WindowsTheUserMinimizedComeBackWhenAskedFor)
{
    choose(oldPath, upPath);
    FMain->UpdateBtnClick();
    FList->OldListClick(0);
    FList->UpListClick(0);
    FList->HelpCommitBtnClick();
    // Each window is minimized by hand after it has been opened once.
    for (QWidget* window : std::initializer_list<QWidget*>{FList, FOldDS, FUpDS, FHelp2})
        window->showMinimized();
    // Reopening the same windows with new rows must show each of them again, no longer minimized.
    FMain->UpdateBtnClick();
    FList->OldListClick(1);
    FList->UpListClick(1);
    FList->HelpCommitBtnClick();
    for (QWidget* window : std::initializer_list<QWidget*>{FList, FOldDS, FUpDS, FHelp2}) {
        EXPECT_TRUE(window->isVisible()) << window->windowTitle().toStdString();
        EXPECT_FALSE(window->isMinimized()) << window->windowTitle().toStdString();
    }
}
