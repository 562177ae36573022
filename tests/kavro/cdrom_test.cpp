// The CD-ROM steps of the main window: drive, state, county.
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "datasheet/forms/tf_warning.h"
#include "kavro/tf_display.h"
#include "kavro/tf_found.h"
#include "kavro/tf_list.h"
#include "kavro/tf_main.h"
#include "datasheet/forms/tf_offsets.h"
#include "platform/files.h"
#include "platform/qt/text.h"
#include "tests/kavro/kavro_fixture.h"
#include "tests/support/scratch_cwd.h"
#include "tests/support/test_files.h"

// Texts in failure messages, as UTF-8.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using testsupport::writeFile;

const std::string kStations = "1        Quarndale Geomark Bureau,          Retrieval Date = NOVEMBER 3, 2004\r\n"
                              " AB1234  DESIGNATION -  FIRST MARK\r\n"
                              "1        Quarndale Geomark Bureau,          Retrieval Date = NOVEMBER 3, 2004\r\n"
                              " CD5678  DESIGNATION -  SECOND MARK\r\n";

// The station list lines that both records produce, with the PID and designation between pipes and
// blank middle fields.
const std::vector<std::string> kListLines{"     |AB1234| - |          |           |FIRST MARK",
                                          "     |CD5678| - |          |           |SECOND MARK"};

// A combo's entries converted to std::string, so whole lists can be compared with EXPECT_EQ.
std::vector<std::string> items(const QComboBox& combo)
{
    std::vector<std::string> texts;
    for (int i = 0; i < combo.count(); ++i)
        texts.push_back(platform::fromQ(combo.itemText(i)));
    return texts;
}

class CdromSteps : public KavroTest {
protected:
    void SetUp() override
    {
        KavroTest::SetUp();
        // DATA/DSDATA.TXT, a state directory AZ, a non-state directory docs, and GU under Pacific
        // with no county file.
        writeFile(disc.file("DATA/DSDATA.TXT"), "items\r\n");
        // County AZ003 is listed, but no file for it is written, which the failed-open test relies
        // on. The second entry's trailing spaces are kept in the combo.
        writeFile(disc.file("DATA/AZ/county.AZ"), "AZ001.DAT | APACHE\r\nAZ003.DAT | COCHISE  \r\n");
        writeFile(disc.file("DATA/AZ/az001.dat"), kStations); // disc mounted with lower-case file names
        writeFile(disc.file("DATA/docs/readme"), "");
        writeFile(disc.file("DATA/Pacific/GU/GU000.dat"), kStations);
    }

    // File > CD_ROM-Datasheets, then the drive picked and OK clicked.
    void pickDrive(const std::string& root)
    {
        // aboutToShow is emitted first so that the File menu's preparation runs as it does when a
        // user opens the menu.
        emit FMain->File->aboutToShow();
        FMain->CDROM1->trigger();
        // The root is appended and activated so that the combo's activation handler runs before
        // OK.
        FMain->DriveCombo->addItem(platform::pathToQ(root));
        FMain->DriveCombo->setCurrentIndex(FMain->DriveCombo->count() - 1);
        emit FMain->DriveCombo->activated(FMain->DriveCombo->currentIndex());
        FMain->DriveOk->click();
    }
    void pickState(const std::string& code)
    {
        // The text is set as typed instead of choosing an item; StateOK and CountyOK take whatever
        // the edit text holds.
        FMain->StatesCombo->setEditText(platform::toQ(code));
        FMain->StateOK->click();
    }
    void pickCounty(const std::string& entry)
    {
        FMain->CountiesCombo->setEditText(platform::toQ(entry));
        FMain->CountyOK->click();
    }

    testsupport::TempDir disc;
};

TEST_F(CdromSteps, DriveOffersTheStateDirectoriesThenPacific)
{
    pickDrive(disc.path());
    EXPECT_EQ(FMain->GetDrive(), disc.path());
    // AZ comes from DATA and GU from DATA/Pacific, while docs is not offered. The combo's edit
    // text stays empty until the user picks.
    EXPECT_EQ(items(*FMain->StatesCombo), (std::vector<std::string>{"AZ", "GU"}));
    EXPECT_EQ(FMain->StatesCombo->currentText().toStdString(), ""); // nothing picked yet
    EXPECT_TRUE(FMain->StatesCombo->isVisibleTo(FMain));
    EXPECT_TRUE(FMain->Label2->isVisibleTo(FMain));
    EXPECT_TRUE(FMain->StateOK->isVisibleTo(FMain));
    EXPECT_FALSE(FMain->CountiesCombo->isVisibleTo(FMain));
    EXPECT_EQ(FMain->prompt().toStdString(), "Click on State Code");
    EXPECT_TRUE(notices.recorded().empty());
}

// Started in a copy of the disc, as ./run starts the samples: the drive list
// preselects the current directory, and OK on it lists its states.
class CdromInTheCurrentDirectory : public KavroTest {
protected:
    testsupport::ScratchCurrentDirectory cwd; // made before the windows are
};

TEST_F(CdromInTheCurrentDirectory, DriveListPreselectsIt)
{
    writeFile(cwd.file("DATA/AZ/county.AZ"), "AZ001.DAT | APACHE\r\n");
    emit FMain->File->aboutToShow();
    FMain->CDROM1->trigger();
    // The current directory is one entry among others, and it is preselected.
    EXPECT_GT(FMain->DriveCombo->count(), 1);
    EXPECT_EQ(platform::pathFromQ(FMain->DriveCombo->currentText()), platform::currentDirectory());
    FMain->DriveOk->click();
    EXPECT_EQ(FMain->GetDrive(), platform::currentDirectory());
    EXPECT_EQ(items(*FMain->StatesCombo), (std::vector<std::string>{"AZ"}));
    EXPECT_TRUE(notices.recorded().empty());
}

TEST_F(CdromSteps, DriveWithoutDataDirectory)
{
    pickDrive(disc.path());
    // The second drive has no DATA directory, so OK on it raises the structure notice.
    testsupport::TempDir blank;
    FMain->DriveCombo->addItem(platform::pathToQ(blank.path()));
    FMain->DriveCombo->setCurrentIndex(FMain->DriveCombo->count() - 1);
    FMain->DriveOk->click();

    ASSERT_EQ(notices.recorded().size(), 1u);
    EXPECT_EQ(notices.recorded()[0],
              (platform::Notice{"NOTICE",
                                "ERROR - Invalid Directory Structure\r\n      Looking for QGB CD-ROM Directory "
                                "called '/DATA'\r\n      Insert QGB Datasheet CD-ROM and Try Again.",
                                false}));
    // The states combo is emptied, but the state controls stay visible.
    EXPECT_EQ(FMain->StatesCombo->count(), 0);
    EXPECT_EQ(FMain->StatesCombo->currentText().toStdString(), "");
    EXPECT_TRUE(FMain->StateOK->isVisibleTo(FMain)); // state controls keep their visibility
}

TEST_F(CdromSteps, StateShowsItsCountyListUnchanged)
{
    pickDrive(disc.path());
    // Activating a state only changes the prompt; the county list comes from StateOK.
    FMain->StatesCombo->setCurrentIndex(0);
    emit FMain->StatesCombo->activated(0);
    EXPECT_EQ(FMain->prompt().toStdString(), "Click on OK");
    FMain->StateOK->click();
    // The entries are exactly the lines of county.AZ, including COCHISE's trailing spaces.
    EXPECT_EQ(items(*FMain->CountiesCombo), (std::vector<std::string>{"AZ001.DAT | APACHE", "AZ003.DAT | COCHISE  "}));
    EXPECT_EQ(FMain->CountiesCombo->currentText().toStdString(), "");
    EXPECT_TRUE(FMain->CountiesCombo->isVisibleTo(FMain));
    EXPECT_TRUE(FMain->Label3->isVisibleTo(FMain));
    EXPECT_TRUE(FMain->CountyOK->isVisibleTo(FMain));
    EXPECT_EQ(FMain->prompt().toStdString(), "Click on County Code");

    // A lower-case code still finds county.AZ and gives the same list.
    pickState("az"); // typed in lower case: county.az finds county.AZ
    EXPECT_EQ(items(*FMain->CountiesCombo), (std::vector<std::string>{"AZ001.DAT | APACHE", "AZ003.DAT | COCHISE  "}));
}

// The program clears the state text itself; that is no edit of the user's,
// so the county step stays as it was.
TEST_F(CdromSteps, DriveOkAgainAtTheCountyStepKeepsTheCountyControls)
{
    pickDrive(disc.path());
    pickState("AZ");
    ASSERT_TRUE(FMain->CountiesCombo->isVisibleTo(FMain));
    // DriveOk is clicked again while the county controls are showing.
    FMain->DriveOk->click();
    EXPECT_EQ(items(*FMain->StatesCombo), (std::vector<std::string>{"AZ", "GU"}));
    EXPECT_TRUE(FMain->CountiesCombo->isVisibleTo(FMain));
    EXPECT_TRUE(FMain->Label3->isVisibleTo(FMain));
    EXPECT_TRUE(FMain->CountyOK->isVisibleTo(FMain));
    // A state typed by the user still hides them.
    FMain->StatesCombo->setEditText("G");
    EXPECT_FALSE(FMain->CountiesCombo->isVisibleTo(FMain));
}

TEST_F(CdromSteps, TerritoryWithoutCountyListOffersItsSingleFile)
{
    pickDrive(disc.path());
    pickState("GU");
    // With no county file under GU, the one data file is offered as an entry with the name GUAM.
    EXPECT_EQ(items(*FMain->CountiesCombo), std::vector<std::string>{"GU000.dat | GUAM"});

    pickCounty("GU000.dat | GUAM");
    // The path keeps the case of the file on the disc.
    EXPECT_EQ(FMain->GetDataPath(), disc.path() + "/DATA/Pacific/GU/GU000.dat");
    EXPECT_EQ(FList->MarksList->lines().lines(), kListLines);
}

TEST_F(CdromSteps, CountyLoadsItsDatasheetFile)
{
    pickDrive(disc.path());
    pickState("AZ");
    // The type code set here is replaced by "X-0" once the county loads.
    FMain->SetTypeCode("GPS");
    pickCounty("AZ001.DAT | APACHE");

    const std::string path = disc.path() + "/DATA/AZ/az001.dat";
    EXPECT_EQ(FMain->GetDataPath(), path);
    EXPECT_EQ(FMain->GetTypeCode(), "X-0");
    EXPECT_TRUE(FList->isVisible());
    EXPECT_EQ(FList->windowTitle().toStdString(), path);
    EXPECT_EQ(FList->MarksList->lines().lines(), kListLines);
    // Each mark is paired with its byte offset in the file: 0 and 115.
    EXPECT_EQ(FOffsets->LocList->lines().lines(), (std::vector<std::string>{"AB1234|0", "CD5678|115"}));
    EXPECT_FALSE(FOffsets->isVisible());
    EXPECT_TRUE(notices.recorded().empty());
}

TEST_F(CdromSteps, CountyThatCannotBeOpenedKeepsTheCountyStep)
{
    // After a failed open, this checks for exactly one notice, empty lists, hidden FList and
    // county controls still showing, then clears the notices for the next case.
    const auto expectFailedOpen = [&](const char* what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(notices.recorded().size(), 1u);
        EXPECT_EQ(notices.recorded()[0], (platform::Notice{"NOTICE", "Cannot open DsData File", false}));
        EXPECT_FALSE(FList->isVisible());
        EXPECT_TRUE(FList->MarksList->lines().empty());
        EXPECT_TRUE(FOffsets->LocList->lines().empty());
        EXPECT_TRUE(FMain->CountiesCombo->isVisibleTo(FMain));
        EXPECT_TRUE(FMain->CountyOK->isVisibleTo(FMain));
        notices.clear();
    };
    pickDrive(disc.path());
    pickState("AZ");
    // CountyOK with nothing typed or picked also fails to open.
    FMain->CountyOK->click(); // no county picked
    expectFailedOpen("no county picked");

    pickCounty("AZ003.DAT | COCHISE  "); // listed, but not on the disc
    expectFailedOpen("county file missing");

    for (const char* typed : {"TX", "ZZ", "A"}) { // a state without a directory, no code, one letter
        pickState(typed);
        // Each of these state texts leaves the county list empty.
        EXPECT_EQ(FMain->CountiesCombo->count(), 0) << typed;
        FMain->CountyOK->click();
        expectFailedOpen(typed);
    }
}

TEST_F(CdromSteps, CountyFileThatLeavesTheStateDirectoryIsRefused)
{
    // Entries that climb out of DATA/AZ with "../" or "..\". An upper-case AZ001.DAT is written
    // too, beside the lower-case one from SetUp.
    writeFile(disc.file("DATA/AZ/county.AZ"), "../../x/ | EVIL\r\n..\\AZ.DAT | DOTS\r\n");
    writeFile(disc.file("DATA/AZ/AZ001.DAT"), kStations);
    pickDrive(disc.path());
    pickState("AZ");
    pickCounty("AZ001.DAT | APACHE");
    ASSERT_EQ(FList->MarksList->lines().size(), 2u);
    const std::string loaded = FMain->GetDataPath();

    for (const char* entry : {"../../x/ | EVIL", "..\\AZ.DAT | DOTS"}) {
        SCOPED_TRACE(entry);
        notices.clear();
        pickCounty(entry);
        ASSERT_EQ(notices.recorded().size(), 1u);
        EXPECT_EQ(notices.recorded()[0].caption, "NOTICE");
        // The notice names the entry; its first 9 characters are checked.
        EXPECT_NE(notices.recorded()[0].text.find(std::string(entry).substr(0, 9)), std::string::npos);
        // A refused entry leaves the loaded path and the station list as they were.
        EXPECT_EQ(FMain->GetDataPath(), loaded);
        EXPECT_EQ(FList->MarksList->lines().lines(), kListLines);
    }
}

TEST_F(CdromSteps, ReloadsFromTheTypeDialogAndOtherSenders)
{
    pickDrive(disc.path());
    pickState("AZ");
    pickCounty("AZ001.DAT | APACHE");
    const std::string path = FMain->GetDataPath();
    // This edit is never taken: the reloads below keep the loaded path.
    FMain->CountiesCombo->setEditText("AZ003.DAT | COCHISE  "); // only CountyOK takes the entry

    QPushButton typeOk;
    // Points at a local button so that it can be passed as the sender. It is cleared at the end,
    // before the button is destroyed.
    FMain->typeOkButton = &typeOk;
    FFound->FoundList->lines().assign({"stale result"});
    FList->MarksList->lines().assign({"kept"});
    // With the type dialog's OK as the sender, the list lines go to FFound and FList keeps its own
    // lines.
    FMain->CountyOKClick(&typeOk);
    EXPECT_EQ(FMain->GetDataPath(), path);
    EXPECT_EQ(FFound->FoundList->lines().lines(), kListLines);
    EXPECT_TRUE(FFound->isVisible());
    EXPECT_EQ(FList->MarksList->lines().lines(), std::vector<std::string>{"kept"});
    EXPECT_TRUE(FList->isVisible());

    // StateOK or a null sender reloads FList and leaves FFound alone.
    for (QObject* other : {static_cast<QObject*>(FMain->StateOK), static_cast<QObject*>(nullptr)}) {
        FFound->FoundList->lines().assign({"untouched"});
        FList->MarksList->lines().assign({"replaced"});
        FMain->CountyOKClick(other);
        EXPECT_EQ(FMain->GetDataPath(), path);
        EXPECT_EQ(FList->MarksList->lines().lines(), kListLines);
        EXPECT_EQ(FFound->FoundList->lines().lines(), std::vector<std::string>{"untouched"});
    }
    EXPECT_TRUE(notices.recorded().empty());
    FMain->typeOkButton = nullptr;
}

// A Latin-1 name (byte E9) and a UTF-8 name (C3 A9) read one way in every
// place of Kavro that shows them: the county list, the captions, the
// file-exists question and the notices; the entry picked, or typed as it
// reads, opens the file of those bytes.
TEST_F(CdromSteps, FileNamesReadOneWayEverywhereAndOpenTheirOwnBytes)
{
    // The county entry is either picked by index or typed as the combo displays it; both must open
    // the same file.
    const auto openCounty = [this](bool typed) {
        pickDrive(disc.path());
        FMain->StatesCombo->setCurrentIndex(0);
        FMain->StateOK->click();
        if (typed)
            FMain->CountiesCombo->setEditText(FMain->CountiesCombo->itemText(0));
        else
            FMain->CountiesCombo->setCurrentIndex(0);
        FMain->CountyOK->click();
    };
    // Save As of the viewer to `path`; the file-exists question, when it
    // asks, is closed (nothing written) and what it named is kept.
    QString asked;
    // Shows AB1234 in the viewer, queues `path` as the Save As answer and, when `asks`, queues a
    // callback that records the file-exists question's name and closes it.
    const auto saveShownTo = [&asked](const std::string& path, bool asks) {
        FDisplay->ShowDatasheet("AB1234");
        platform::queueFileAnswer(path);
        if (asks)
            platform::queueModal([&asked](QDialog& dialog) {
                // The queued showing must be a TFWarning; its FileName text is what the user sees.
                asked = dynamic_cast<TFWarning&>(dialog).FileName->text();
                dialog.close();
            });
        FDisplay->Save->trigger();
    };
    testsupport::TempDir other;
    // County file names of 9 bytes: "CAF\u00e9X.DAT" in Latin-1, "CAF\u00e9.DAT" in UTF-8.
    for (const std::string name : {"CAF\xe9X.DAT", "CAF\xc3\xa9.DAT"}) {
        SCOPED_TRACE(name);
        writeFile(disc.file("DATA/AZ/county.AZ"), name + " | APACHE\r\n");
        const std::string data = disc.file("DATA/AZ/" + name);
        writeFile(data, kStations);
        // The display form of the name and path that every caption and notice must use.
        const QString shownName = platform::nameToQ(name);
        const QString shownPath = platform::nameToQ(data);
        // Both byte forms must display the same character, so a mismatch fails here first.
        ASSERT_TRUE(shownName.contains(QChar(0xE9)));

        for (bool typed : {false, true}) {
            openCounty(typed);
            EXPECT_EQ(FMain->CountiesCombo->itemText(0), shownName + " | APACHE");
            EXPECT_EQ(FMain->GetDataPath(), data);
            EXPECT_EQ(FList->GetStationCount(), 2);
            EXPECT_EQ(FList->windowTitle(), shownPath);
            EXPECT_TRUE(notices.recorded().empty());
        }

        // The viewer saved onto the file in use: its caption and the notice.
        saveShownTo(data, false);
        EXPECT_EQ(FDisplay->windowTitle(), shownName);
        ASSERT_EQ(notices.recorded().size(), 1u);
        EXPECT_EQ(platform::nameToQ(notices.recorded()[0].text),
                  "Not saved: " + shownPath + "\r\nis the datasheet file in use.");
        notices.clear();

        // File > Disk: the main window's and the station list's captions.
        platform::queueFileAnswer(data);
        FMain->Disk1->trigger();
        EXPECT_EQ(FMain->windowTitle(), shownName);
        EXPECT_EQ(FList->windowTitle(), shownPath);
        EXPECT_EQ(FMain->GetDataPath(), data);
        EXPECT_EQ(FList->GetStationCount(), 2);

        // The file-exists question names an existing file of the name.
        const std::string existing = other.file(name);
        writeFile(existing, "old\r\n");
        saveShownTo(existing, true);
        EXPECT_EQ(asked, platform::nameToQ(existing));
        // Closing the question leaves the old contents in place, with no notice.
        EXPECT_EQ(testsupport::readFile(existing), "old\r\n");
        EXPECT_TRUE(notices.recorded().empty());
        platform::removeFile(data);
    }
}

} // namespace
