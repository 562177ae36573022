// Morvane's start-up, shared state, CD-ROM and disk choices and the join
// as a user runs it from either RUN button.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <unistd.h>

#include "datasheet/forms/tf_get_out.h"
#include "datasheet/forms/tf_get_type.h"
#include "datasheet/forms/tf_help.h"
#include "datasheet/forms/tf_offsets.h"
#include "datasheet/forms/tf_status.h"
#include "datasheet/forms/tf_warning.h"
#include "itempick/tf_select.h"
#include "morvane/tf_cd_drive.h"
#include "morvane/tf_disclaim.h"
#include "morvane/tf_disk.h"
#include "morvane/tf_file.h"
#include "morvane/tf_index.h"
#include "morvane/tf_main.h"
#include "morvane/tf_out_dir.h"
#include "morvane/tf_out_exist.h"
#include "morvane/tf_out_files.h"
#include "morvane/tf_prefix.h"
#include "morvane/tf_split_bytes.h"
#include "morvane/tf_split_county.h"
#include "morvane/tf_split_lines.h"
#include "morvane/tf_split_mm.h"
#include "morvane/tf_split_options.h"
#include "morvane/tf_split_quad.h"
#include "morvane/tf_split_stations.h"
#include "platform/files.h"
#include "platform/qt/file_picker.h"
#include "platform/qt/memo.h"
#include "platform/qt/text.h"
#include "tests/morvane/morvane_fixture.h"
#include "tests/support/list_texts.h"
#include "tests/support/scratch_cwd.h"
#include "tests/support/test_files.h"

namespace {

using Lines = std::vector<std::string>;
using testsupport::readFile;

// Gives a window's caption as a std::string, so the tests can compare it with string literals.
std::string title(const QWidget* window)
{
    return window->windowTitle().toStdString();
}

// Answers the output-format dialog with the format's row.
void queueFormat(int row)
{
    // Queued before the click that opens the format dialog; the callback then answers that dialog
    // when it is shown.
    platform::queueModal([row](QDialog&) {
        // Clears any row left selected by an earlier run in the same test, so only the row set
        // next is picked when OK is pressed.
        FGetOut->FormatList->clearSelection();
        FGetOut->FormatList->setCurrentRow(row);
        FGetOut->OK->click();
    });
}

// Answers the file-exists dialog with the item, or closes it by its frame
// (-1); `asked` gets the name it shows.
void queueExists(int item, QString* asked = nullptr)
{
    // `asked` is captured as a pointer to the test's local QString. The dialog is answered while
    // the RUN click is still running, so the local is still alive when it is written.
    platform::queueModal([item, asked](QDialog&) {
        // The shown name is read before any answer, so `asked` is filled even when the dialog is
        // closed by its frame.
        if (asked)
            *asked = FWarning->FileName->text();
        // A negative item presses no button. The tests using -1 then expect nothing written, as
        // for a dialog closed by its frame.
        if (item < 0)
            return;
        // Radio buttons are taken in the order findChildren returns them. In these tests, item 1
        // appends to the existing file and item 2 cancels.
        FWarning->RadioGroup1->findChildren<QRadioButton*>()[item]->click();
        FWarning->Okay->click();
    });
}

// Fixture for the main window's tests. Each test gets its own temporary directory `dir` for
// outputs and for sample trees it builds.
class MorvaneMain : public MorvaneTest {
protected:
    // Picks the samples directory as the CD-ROM drive, the way a user would. It is appended to the
    // combo and made current, then DriveOK scans it. A later call rebuilds the list, which clears
    // earlier selections.
    void scanSamples()
    {
        FMain->DrivesCombo->addItem(platform::pathToQ(samples()));
        FMain->DrivesCombo->setCurrentIndex(FMain->DrivesCombo->count() - 1);
        FMain->DriveOKClick();
    }
    // Selects every row whose text contains any of the names, as a substring. A name matching no
    // row selects nothing, and rows already selected stay selected.
    void select(const Lines& names)
    {
        for (int row = 0; row < FMain->MorvaneList->count(); ++row)
            for (const auto& name : names)
                if (FMain->MorvaneList->item(row)->text().contains(platform::toQ(name)))
                    FMain->MorvaneList->item(row)->setSelected(true);
    }
    // Expected join output: the sample files' bytes in the order given. Callers list them in the
    // list's order, which is the order the join writes them.
    std::string join(const Lines& names) const
    {
        std::string bytes;
        for (const auto& name : names)
            bytes += readFile(samples(name));
        return bytes;
    }
    testsupport::TempDir dir;
};

// The disclaimer comes first. Until a drive is chosen, the drive prompt, list and RUN button stay
// hidden, and every secondary window exists with its caption but is not shown.
TEST_F(MorvaneMain, StartsBehindTheModalDisclaimerWithItsWindowsInPlace)
{
    EXPECT_EQ(disclaimerCaption, "DISCLAIMER");
    EXPECT_FALSE(othersExisted);
    EXPECT_EQ(title(FMain), "MORVANE   (VERSION = 2.09)");
    EXPECT_TRUE(FMain->Title->isVisible());
    EXPECT_EQ(FMain->Title->text().toStdString(), "Morvane");
    EXPECT_EQ(FMain->Panel1->text().toStdString(), "Quarndale Geomark Bureau Data Sheet Copy/Split Program");
    // These four controls only appear after the drive prompt and the scan, as
    // CdromScanListsEveryCountyFileAndThePacificFile shows.
    for (QWidget* hidden : {static_cast<QWidget*>(FMain->Label1), static_cast<QWidget*>(FMain->DrivesCombo),
                            static_cast<QWidget*>(FMain->MorvaneList), static_cast<QWidget*>(FMain->RunBtn)})
        EXPECT_TRUE(hidden->isHidden());
    const std::vector<std::pair<QWidget*, const char*>> windows = {{FGetType, "CONTROL TYPE INPUT"},
                                                                   {FSplitOptions, "Split Methods"},
                                                                   {FSplitMM, "Split by area"},
                                                                   {FSplitQuad, "Split by Quad"},
                                                                   {FSplitCounty, "Split By County"},
                                                                   {FDisk, "Disk"},
                                                                   {FSplitBytes, "Split by Bytes"},
                                                                   {FSplitLines, "Split by #Lines"},
                                                                   {FOutFiles, "I/O Files"},
                                                                   {FSplitStations, "Split by #Stations"},
                                                                   {FPrefix, "OUTPUT FILE PREFIX"},
                                                                   {FOutExist, "Existing Files"},
                                                                   {FIndex, "Edit Index"},
                                                                   {FOutDir, "TARGET LOCATION"},
                                                                   {FCdDrive, "Drive"},
                                                                   {FWarning, "NOTICE"},
                                                                   {FGetOut, "OUTPUT FORMAT"},
                                                                   {FDisclaim, "DISCLAIMER"}};
    // ASSERT stops the loop on a null window before title() would dereference it.
    for (const auto& [window, caption] : windows) {
        ASSERT_NE(window, nullptr) << caption;
        EXPECT_EQ(title(window), caption);
        EXPECT_FALSE(window->isVisible()) << caption;
    }
    // These five forms are only checked to exist; their captions are not checked here.
    EXPECT_NE(FFile, nullptr);
    EXPECT_NE(FOffsets, nullptr);
    EXPECT_NE(FHelp, nullptr);
    EXPECT_NE(FSelect, nullptr);
    EXPECT_NE(FStatus, nullptr);
    // The item form's creation sets the station-type code.
    EXPECT_EQ(FFile->GetTypeCode(), "X-0");
}

// The Files menu clears drive, state, county-list path, output format, type code and exist answer.
// It sets the work directory back to the current directory. Last directory, file name and help
// mode survive the reset.
TEST_F(MorvaneMain, FilesMenuResetsTheSharedStateButKeepsDirectoryFileAndHelpMode)
{
    EXPECT_EQ(FFile->GetHelpMode(), 0);
    // HelpClicked both turns help mode on and shows the help window.
    FMain->HelpClicked();
    EXPECT_EQ(FFile->GetHelpMode(), 1);
    EXPECT_TRUE(FHelp->isVisible());
    FFile->SetLastDir("/last");
    FFile->SetFileName("/last/out.txt");
    FFile->SetDrive("/drive");
    FFile->SetState("AZX");
    // The state code keeps its first two characters, so "AZX" reads "AZ".
    EXPECT_EQ(FFile->GetState(), "AZ");
    FFile->MakeCountyListPath();
    // The county-list path is built from the drive and the state code, in the form
    // drive/DATA/XX/county.XX.
    EXPECT_EQ(FFile->GetCountyListPath(), "/drive/DATA/AZ/county.AZ");
    FFile->SetOutputFormat(2);
    FFile->SetTypeCode("H-1");
    FFile->SetExistAnswer('A');
    FGetType->TypeList->setCurrentRow(3);
    FFile->SetWorkDir("/elsewhere");
    // Clicking twice checks that a second reset leaves the same state as the first.
    for (int i = 0; i < 2; ++i)
        FMain->FilesClick();
    EXPECT_EQ(FFile->GetDrive(), "");
    EXPECT_EQ(FFile->GetState(), "");
    EXPECT_EQ(FFile->GetCountyListPath(), "");
    EXPECT_EQ(FFile->GetOutputFormat(), 0);
    EXPECT_EQ(FFile->GetTypeCode(), "");
    EXPECT_EQ(FFile->GetExistAnswer(), 0);
    // The work directory goes back to the process's current directory, not to "/elsewhere".
    EXPECT_EQ(FFile->GetWorkDir(), platform::currentDirectory());
    EXPECT_EQ(FFile->GetLastDir(), "/last");
    EXPECT_EQ(FFile->GetFileName(), "/last/out.txt");
    EXPECT_EQ(FFile->GetHelpMode(), 1);
    // The reset also puts the type list back on its first row.
    EXPECT_EQ(FGetType->TypeList->currentRow(), 0);
    EXPECT_TRUE(FMain->Title->isVisible());

    // A code of no table keeps the previous path.
    FFile->SetDrive("/drive");
    FFile->SetState("CO");
    FFile->MakeCountyListPath();
    FFile->SetState("VI");
    FFile->MakeCountyListPath();
    // VI leaves CO's path in place rather than emptying it or building a VI path.
    EXPECT_EQ(FFile->GetCountyListPath(), "/drive/DATA/CO/county.CO");
}

TEST_F(MorvaneMain, CdromScanListsEveryCountyFileAndThePacificFile)
{
    FMain->JoinClick();
    FMain->DrivePrompt();
    // The drive prompt shows its hint and the drive combo before any scan.
    EXPECT_EQ(FMain->prompt().toStdString(), "Click on CD-ROM Drive Letter");
    EXPECT_TRUE(FMain->DrivesCombo->isVisible());
    scanSamples();
    const std::string d = samples();
    // Each county file appears with " | " and its county name from the state's county list, state
    // by state. The Pacific file follows, with no name.
    EXPECT_EQ(testsupport::itemTexts(*FMain->MorvaneList),
              (Lines{d + "/DATA/AZ/AZ001.DAT | APACHE", d + "/DATA/AZ/AZ003.DAT | COCHISE",
                     d + "/DATA/AZ/AZ005.DAT | COCONINO", d + "/DATA/CO/CO001.DAT | ADAMS",
                     d + "/DATA/CO/CO003.DAT | ALAMOSA", d + "/DATA/NM/NM001.DAT | BERNALILLO",
                     d + "/DATA/NM/NM003.DAT | CATRON", d + "/DATA/Pacific/GU/GU000.dat"}));
    // EntryPath gives the row's path without the " | name" part.
    EXPECT_EQ(FMain->EntryPath(0), d + "/DATA/AZ/AZ001.DAT");
    EXPECT_TRUE(FMain->MorvaneList->isVisible());
    EXPECT_TRUE(FMain->RunBtn->isVisible());
    EXPECT_EQ(FMain->prompt().toStdString(), "For multiple selection - Hold down <Cntrl>");

    // Files hides the list and keeps its entries.
    FMain->FilesClick();
    EXPECT_TRUE(FMain->MorvaneList->isHidden());
    // Eight entries: seven county files and the Pacific file.
    EXPECT_EQ(FMain->MorvaneList->count(), 8);
}

// Entries whose file names are Latin-1 and UTF-8 read alike, as names read
// everywhere, and each gives back its own name's bytes.
TEST_F(MorvaneMain, EntryPathKeepsBytesThatAreNotUtf8)
{
    const std::string d = dir.path();
    // The literals are split so that \xe9 and \xa9 do not swallow the following hex digits into
    // one escape. The Latin-1 name reads COé01.DAT and the UTF-8 one COé1.DAT.
    testsupport::writeFile(d + "/DATA/CO/county.CO", "CO\xe9"
                                                     "01.DAT | ODD\r\nCO\xc3\xa9"
                                                     "1.DAT | ODD\r\n");
    FMain->DrivesCombo->addItem(platform::pathToQ(d));
    FMain->DrivesCombo->setCurrentIndex(FMain->DrivesCombo->count() - 1);
    FMain->DriveOKClick();
    // ASSERT guards the item() and EntryPath() calls on rows 0 and 1.
    ASSERT_EQ(FMain->MorvaneList->count(), 2);
    // EntryPath gives back the county list's own bytes, so the Latin-1 name stays one byte E9, not
    // re-encoded.
    EXPECT_EQ(FMain->EntryPath(0), d + "/DATA/CO/CO\xe9"
                                       "01.DAT");
    EXPECT_EQ(FMain->EntryPath(1), d + "/DATA/CO/CO\xc3\xa9"
                                       "1.DAT");
    // The shown text turns the Latin-1 byte into é, so both rows display the way UTF-8 names do.
    EXPECT_EQ(FMain->MorvaneList->item(0)->text(), QString::fromUtf8(d + "/DATA/CO/CO\xc3\xa9"
                                                                         "01.DAT | ODD"));
    EXPECT_EQ(FMain->MorvaneList->item(1)->text(), QString::fromUtf8(d + "/DATA/CO/CO\xc3\xa9"
                                                                         "1.DAT | ODD"));
}

TEST_F(MorvaneMain, CdromTreeVariants)
{
    // No Pacific, a lower-case state, a directory beyond its code, VI, a
    // Pacific directory in lower case.
    const std::string d = dir.path();
    testsupport::writeFile(d + "/DATA/az/county.az", "AZ001.DAT | LOWER\r\n");
    testsupport::writeFile(d + "/DATA/COX/x", "");
    testsupport::writeFile(d + "/DATA/CO/county.CO", "CO001.DAT | ADAMS\r\n");
    testsupport::writeFile(d + "/DATA/VI/county.VI", "VI001.DAT | NONE\r\n");
    FMain->DrivesCombo->addItem(platform::pathToQ(d));
    FMain->DrivesCombo->setCurrentIndex(FMain->DrivesCombo->count() - 1);
    FMain->DriveOKClick();
    // The two ADAMS entries both come from DATA/CO, so COX is read as CO and its county list read
    // again. The lower-case az and VI add none.
    EXPECT_EQ(testsupport::itemTexts(*FMain->MorvaneList),
              (Lines{d + "/DATA/CO/CO001.DAT | ADAMS", d + "/DATA/CO/CO001.DAT | ADAMS"}));

    // A lower-case Pacific tree is added, then the same drive is scanned again without a Files
    // reset.
    testsupport::writeFile(d + "/DATA/Pacific/gu/gu000.dat", "");
    FMain->DriveOKClick();
    // Row 2 is the Pacific file, so the rescan rebuilt the list of three rather than appending to
    // the old two. The lower-case Pacific names are accepted.
    EXPECT_EQ(FMain->MorvaneList->item(2)->text().toStdString(), d + "/DATA/Pacific/gu/gu000.dat");
    EXPECT_TRUE(notices.recorded().empty());

    // A drive without DATA.
    FMain->FilesClick();
    // Pointing the drive at DATA itself leaves no DATA directory under it.
    FMain->DrivesCombo->addItem(platform::pathToQ(d + "/DATA"));
    FMain->DrivesCombo->setCurrentIndex(FMain->DrivesCombo->count() - 1);
    FMain->DriveOKClick();
    // A drive without DATA empties and hides the list and gives one notice.
    EXPECT_EQ(FMain->MorvaneList->count(), 0);
    EXPECT_TRUE(FMain->MorvaneList->isHidden());
    EXPECT_EQ(notices.recorded(),
              (std::vector<platform::Notice>{
                  {"NOTICE",
                   "ERROR - Invalid Directory Structure\r\n      Looking for QGB CD-ROM Directory called '/DATA'\r\n"
                   "      Insert QGB Datasheet CD-ROM and Try Again.",
                   false}}));
}

TEST_F(MorvaneMain, JoinOfSelectedCountiesThenTransferCompleteAndReset)
{
    scanSamples();
    select({"AZ001", "AZ003", "CO001"});
    queueFormat(0);
    const std::string out = dir.file("joined.txt");
    // Answers the save dialog with `out`; the dialogs are answered in the order they are queued.
    platform::queueFileAnswer(out);
    FMain->RunBtnClick(FMain->RunBtn);
    // The output is the three files back to back, in list order.
    EXPECT_EQ(readFile(out), join({"DATA/AZ/AZ001.DAT", "DATA/AZ/AZ003.DAT", "DATA/CO/CO001.DAT"}));
    EXPECT_EQ(notices.recorded(), (std::vector<platform::Notice>{{"NOTICE", "Transfer Complete", false}}));
    EXPECT_TRUE(FFile->GetTypeCode().empty()); // "X-0", then the reset empties it
    EXPECT_TRUE(FMain->MorvaneList->isHidden());
    EXPECT_TRUE(FMain->Title->isVisible());
    // After the join the window caption shows only the output's file name.
    EXPECT_EQ(title(FMain), "joined.txt");
    EXPECT_EQ(FFile->GetFileName(), out);
    // The output's directory becomes the last directory, which the next save dialog opens in.
    EXPECT_EQ(FFile->GetLastDir(), dir.path());
    EXPECT_EQ(FFile->GetHelpMode(), 1);

    // The next save dialog opens in the previous output's directory; append
    // keeps the old bytes first.
    notices.clear();
    // The rescan brings the hidden list back and rebuilds it, so AZ001 and AZ003 are no longer
    // selected and only CO001 is joined.
    scanSamples();
    select({"CO001"});
    queueFormat(0);
    platform::queueFileAnswer(out);
    // The output already exists now, so the file-exists dialog appears; item 1 appends.
    queueExists(1);
    FMain->RunBtnClick(FMain->RunBtn);
    EXPECT_EQ(platform::lastFileDialogDirectory(), dir.path());
    EXPECT_EQ(readFile(out),
              join({"DATA/AZ/AZ001.DAT", "DATA/AZ/AZ003.DAT", "DATA/CO/CO001.DAT", "DATA/CO/CO001.DAT"}));
}

// A name that is not UTF-8 (a Latin-1 "café.txt") reads "café.txt" in the
// file-exists question and the caption, as the file lists read it, and the
// join writes that very file.
TEST_F(MorvaneMain, NameThatIsNotUtf8ReadsAsTheListsReadItAndKeepsItsBytes)
{
    const std::string out = dir.file("caf\xe9.txt");
    // An existing file is needed so that the file-exists question is asked and shows the name.
    testsupport::writeFile(out, "old\r\n");
    scanSamples();
    select({"CO001"});
    queueFormat(0);
    platform::queueFileAnswer(out);
    QString asked;
    queueExists(1, &asked);
    FMain->RunBtnClick(FMain->RunBtn);
    // The directory part comes through fromStdString, and the Latin-1 byte E9 shows as UTF-8 é.
    EXPECT_EQ(asked, QString::fromStdString(dir.path()) + QString::fromUtf8("/caf\xc3\xa9.txt"));
    EXPECT_EQ(title(FMain), "caf\xc3\xa9.txt");
    // The append lands in the file with the Latin-1 bytes, after its old line.
    EXPECT_EQ(readFile(out), "old\r\n" + join({"DATA/CO/CO001.DAT"}));
    EXPECT_EQ(notices.recorded(), (std::vector<platform::Notice>{{"NOTICE", "Transfer Complete", false}}));
}

TEST_F(MorvaneMain, FilterChoiceKeepsTheChosenType)
{
    scanSamples();
    select({"AZ001", "AZ003", "CO001"});
    // The filter button opens the type dialog on its first row. The horizontal-order list stays
    // hidden until a type is clicked.
    FMain->FilterBtnClick();
    EXPECT_TRUE(FGetType->isVisible());
    EXPECT_TRUE(FGetType->HOrderList->isHidden());
    EXPECT_EQ(FGetType->TypeList->currentRow(), 0);
    // setCurrentRow moves the row; the Click handler is then called to do what a user's click
    // would.
    FGetType->TypeList->setCurrentRow(3);
    FGetType->TypeListClick();
    FGetType->HOrderList->setCurrentRow(3);
    FGetType->HOrderListClick();
    // The code is already set when the order is clicked, before OK; OK keeps it.
    EXPECT_EQ(FFile->GetTypeCode(), "H-1");
    FGetType->OkType->click();
    EXPECT_EQ(FFile->GetTypeCode(), "H-1");
    queueFormat(0);
    const std::string out = dir.file("first.txt");
    platform::queueFileAnswer(out);
    FMain->RunBtnClick(FMain->RunBtn);
    const std::string text = readFile(out);
    std::size_t headers = 0;
    // The first search matches anywhere, including the file's start; later ones need a preceding
    // LF, so only headers that begin a line count. Starting at at + 1 moves past the header just
    // found.
    for (std::size_t at = text.find("1        Quarndale"); at != std::string::npos;
         at = text.find("\n1        Quarndale", at + 1))
        ++headers;
    // 25 stations of the three files pass H-1; each datasheet is copied with its header.
    EXPECT_EQ(headers, 25u);
    // After the join the reset empties the code and puts both lists back on row 0.
    EXPECT_EQ(FFile->GetTypeCode(), "");
    EXPECT_EQ(FGetType->TypeList->currentRow(), 0);
    EXPECT_EQ(FGetType->HOrderList->currentRow(), 0);
}

TEST_F(MorvaneMain, StopsBeforeWritingWhenTheUserStops)
{
    // No selection.
    scanSamples();
    // With a drive scanned but no row selected, RUN stops with one notice.
    FMain->RunBtnClick(FMain->RunBtn);
    EXPECT_EQ(notices.recorded(),
              (std::vector<platform::Notice>{{"NOTICE", "ERROR - User did not Select any Files.", false}}));
    notices.clear();

    select({"AZ001"});
    const std::string out = dir.file("old.txt");
    testsupport::writeFile(out, "old\r\n");
    // Format dialog cancelled.
    platform::queueModal([](QDialog&) { FGetOut->CANCEL->click(); });
    FMain->RunBtnClick(FMain->RunBtn);
    // Save dialog cancelled.
    queueFormat(0);
    // An empty answer stands for a cancelled save dialog.
    platform::queueFileAnswer("");
    FMain->RunBtnClick(FMain->RunBtn);
    // File-exists closed by its frame, then Cancel.
    queueFormat(0);
    platform::queueFileAnswer(out);
    queueExists(-1);
    FMain->RunBtnClick(FMain->RunBtn);
    queueFormat(0);
    platform::queueFileAnswer(out);
    queueExists(2);
    FMain->RunBtnClick(FMain->RunBtn);
    // None of the four stops wrote to the existing file.
    EXPECT_EQ(readFile(out), "old\r\n");
    EXPECT_TRUE(notices.recorded().empty());
    EXPECT_TRUE(FMain->MorvaneList->isVisible()); // nothing reset

    // ITEMPICK items cancelled: no save dialog, nothing written.
    queueFormat(3);
    platform::queueModal([](QDialog&) { FSelect->SelectCancel->click(); });
    FMain->RunBtnClick(FMain->RunBtn);
    EXPECT_TRUE(notices.recorded().empty());

    // The output is one of the inputs.
    queueFormat(0);
    // AZ001 is still selected, so its own path is offered as the output.
    const std::string input = FMain->EntryPath(0);
    const std::string before = readFile(input);
    // Even with append chosen, the join refuses to write onto one of its inputs.
    platform::queueFileAnswer(input);
    queueExists(1);
    FMain->RunBtnClick(FMain->RunBtn);
    EXPECT_EQ(readFile(input), before);
    ASSERT_EQ(notices.recorded().size(), 1u);
    EXPECT_NE(notices.recorded()[0].text.find("is one of the files to join"), std::string::npos);
}

// The item form's Save during a join never writes ds_parm2.txt through a
// link onto one of the files to join.
TEST_F(MorvaneMain, ItemFormSaveNeverWritesOverAFileToJoin)
{
    // The current directory is moved to a scratch directory, where the item form's Save writes
    // ds_parm2.txt.
    testsupport::ScratchCurrentDirectory cwd;
    const std::string input = dir.file("join me.txt");
    testsupport::writeFile(input, readFile(samples("disk/datasheets.txt")));
    const std::string bytes = readFile(input);
    // A hard link makes ds_parm2.txt a second name of the input, so writing it would change the
    // input's bytes.
    ASSERT_EQ(::link(input.c_str(), cwd.file("ds_parm2.txt").c_str()), 0);
    FMain->FilePrompt();
    FDisk->GrabFile(input);
    queueFormat(3);
    // Save is pressed and then Cancel in the same dialog, so no join output is written either.
    platform::queueModal([](QDialog&) {
        FSelect->SelectSave->click();
        FSelect->SelectCancel->click();
    });
    FDisk->RunBtn->click();
    EXPECT_EQ(readFile(input), bytes);
    // The one notice names both the link and the input, and reports that nothing was written.
    EXPECT_EQ(notices.recorded(),
              (std::vector<platform::Notice>{{"NOTICE",
                                              "Not saved: " + platform::currentDirectory() +
                                                  "/ds_parm2.txt\r\nis another name of the data file in use, " + input +
                                                  ".\r\nNothing was written.",
                                              false}}));
}

TEST_F(MorvaneMain, DiskFilesAreTestedThenJoinedFromTheDiskWindow)
{
    FMain->FilePrompt();
    EXPECT_TRUE(FDisk->isVisible());
    FDisk->GrabFile(samples("disk/datasheets.txt"));
    FDisk->GrabFile(samples("disk/lf_only.txt"));
    FDisk->GrabFile(samples("disk/notes.txt"));
    // notes.txt is refused on grabbing, so the memo holds only the two datasheet files.
    EXPECT_EQ(platform::memoLines(*FDisk->MorvaneMemo),
              (Lines{samples("disk/datasheets.txt"), samples("disk/lf_only.txt")}));
    ASSERT_EQ(notices.recorded().size(), 1u);
    EXPECT_EQ(notices.recorded()[0].text,
              "\r\n       ERROR - The utility only works with\r\n               QGB Digital Data Sheet files\r\n"
              "       in the format originally provided by QGB.\r\n       \r\n       The input file " +
                  samples("disk/notes.txt") + "\r\n       is not recognized as being such a file.\r\n");
    notices.clear();

    queueFormat(0);
    const std::string out = dir.file("disk.txt");
    platform::queueFileAnswer(out);
    FDisk->RunBtn->click();
    std::string crlf;
    // Expected form of lf_only.txt in the output: each bare LF gains a CR before it, since the
    // join writes CR LF line ends.
    for (char c : readFile(samples("disk/lf_only.txt"))) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    // datasheets.txt is copied as it stands, with lf_only.txt after it.
    EXPECT_EQ(readFile(out), readFile(samples("disk/datasheets.txt")) + crlf);
    EXPECT_FALSE(FDisk->isVisible());
    // The memo keeps its lines for a next join; Remove All empties it.
    EXPECT_EQ(platform::memoLineCount(*FDisk->MorvaneMemo), 2);
    FDisk->Button2->click();
    EXPECT_EQ(platform::memoLineCount(*FDisk->MorvaneMemo), 0);
    // With the memo emptied, RUN stops with the no-selection notice.
    FDisk->RunBtn->click();
    EXPECT_EQ(notices.recorded().back().text, "ERROR - User did not Select any Files.");
}

TEST_F(MorvaneMain, DiskPickerClicksAndSelectAllStopAtTheFirstOtherFile)
{
    const std::string sheet = readFile(samples("DATA/AZ/AZ001.DAT"));
    // c.dat is not a datasheet, and e.txt is a datasheet without the .dat mask.
    for (const char* name : {"a.dat", "B.DAT", "d.dat"})
        testsupport::writeFile(dir.file(name), sheet);
    testsupport::writeFile(dir.file("c.dat"), "not a datasheet\r\n");
    testsupport::writeFile(dir.file("e.txt"), sheet);
    FMain->FilePrompt();
    ASSERT_TRUE(FDisk->Picker->setDirectory(dir.path()));
    // The mask ignores case: B.DAT is listed, e.txt is not.
    EXPECT_EQ(FDisk->Picker->fileNames(), (Lines{"a.dat", "B.DAT", "c.dat", "d.dat"}));
    // A click adds that one file to the memo.
    FDisk->Picker->clickFile(1);
    EXPECT_EQ(platform::memoLines(*FDisk->MorvaneMemo), (Lines{dir.file("B.DAT")}));
    // Select All leaves the memo holding the list's files from the top, in list order. It stops at
    // c.dat, so d.dat after it is left out.
    FDisk->Button1->click();
    EXPECT_EQ(platform::memoLines(*FDisk->MorvaneMemo), (Lines{dir.file("a.dat"), dir.file("B.DAT")}));
    ASSERT_EQ(notices.recorded().size(), 1u);
    EXPECT_NE(notices.recorded()[0].text.find("           The input file " + dir.file("c.dat")), std::string::npos);
    // The picker's selection is left on c.dat, row 2.
    EXPECT_EQ(FDisk->Picker->selectedFile(), 2);
}

// A Latin-1 name (byte E9) and a UTF-8 name (C3 A9) read alike, as the
// Disk window's file list reads them, in its memo, the notices, the
// file-exists question and the caption; a click, and Select All, add each
// one's own file, and the join reads those files.
TEST_F(MorvaneMain, FileNamesReadOneWayAndEachEntryOpensItsOwnBytes)
{
    const std::string latin = dir.file("caf\xe9.dat");
    const std::string utf8 = dir.file("caf\xc3\xa9.dat");
    testsupport::writeFile(latin, readFile(samples("DATA/AZ/AZ001.DAT")));
    testsupport::writeFile(utf8, readFile(samples("DATA/CO/CO001.DAT")));
    const QString shownName = QString::fromUtf8("caf\xc3\xa9.dat");
    const QString shownPath = QString::fromUtf8(utf8);
    // The Latin-1 name maps to the same QString as the UTF-8 one, which is why both rows read
    // alike.
    ASSERT_EQ(platform::nameToQ(latin), shownPath);

    FMain->FilePrompt();
    ASSERT_TRUE(FDisk->Picker->setDirectory(dir.path()));
    ASSERT_EQ(FDisk->Picker->fileCount(), 2);
    EXPECT_EQ(FDisk->FileListBox->item(0)->text(), shownName);
    EXPECT_EQ(FDisk->FileListBox->item(1)->text(), shownName);
    FDisk->Picker->clickFile(1);
    FDisk->Picker->clickFile(0);
    EXPECT_EQ(FDisk->MorvaneMemo->toPlainText(), shownPath + "\n" + shownPath + "\n");
    // The clicks on row 1 and then row 0 added the Latin-1 file first, so row 1 is the Latin-1
    // file. Each memo line keeps its own bytes.
    EXPECT_EQ(platform::memoNames(*FDisk->MorvaneMemo), (Lines{latin, utf8}));
    FDisk->Button1->click();
    // Select All gives list order, with the UTF-8 name first.
    EXPECT_EQ(platform::memoNames(*FDisk->MorvaneMemo), (Lines{utf8, latin}));
    EXPECT_TRUE(notices.recorded().empty());

    // Appended to an existing file of the Latin-1 name.
    testsupport::TempDir outDir;
    const std::string out = outDir.file("caf\xe9.dat");
    testsupport::writeFile(out, "old\r\n");
    queueFormat(0);
    platform::queueFileAnswer(out);
    QString asked;
    queueExists(1, &asked);
    FDisk->RunBtn->click();
    EXPECT_EQ(asked, QString::fromUtf8(outDir.file("caf\xc3\xa9.dat")));
    EXPECT_EQ(FMain->windowTitle(), shownName);
    // CO001 comes first because the memo holds the UTF-8 file, which has CO001's bytes, before the
    // Latin-1 file.
    EXPECT_EQ(readFile(out), "old\r\n" + join({"DATA/CO/CO001.DAT", "DATA/AZ/AZ001.DAT"}));
    EXPECT_EQ(notices.recorded(), (std::vector<platform::Notice>{{"NOTICE", "Transfer Complete", false}}));
    notices.clear();

    // A file of the name that is no datasheet file: the notice reads it so.
    testsupport::writeFile(outDir.file("other/caf\xe9.dat"), "not a datasheet\r\n");
    FMain->FilePrompt();
    ASSERT_TRUE(FDisk->Picker->setDirectory(outDir.file("other")));
    // Clicking the file that is no datasheet gives one notice, and no memo line.
    FDisk->Picker->clickFile(0);
    ASSERT_EQ(notices.recorded().size(), 1u);
    // The notice text is read through nameToQ, and the name in it shows é like the lists.
    EXPECT_TRUE(platform::nameToQ(notices.recorded()[0].text)
                    .contains("The input file " + QString::fromUtf8(outDir.file("other/caf\xc3\xa9.dat")) + "\r\n"));
}

} // namespace
