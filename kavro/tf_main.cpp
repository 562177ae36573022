/*
 * Runs the program's main window: a File menu to pick a disc drive or a data file, a drive, state
 * and county step panel, and the loading of a station file into the list windows. Choosing Disk
 * resets the navigation state and hides and empties the data windows. It then either loads the
 * station list, for a datasheet file, or shows the file's raw text in FDisplay. LoadStationList
 * probes the file for misaligned data and repairs it first, then loads the stations behind a
 * progress window. Mode 0 replaces the station list and offset index and records the file
 * identity. Mode 1 checks that the file is unchanged since then and appends stations filtered by
 * TypeCode to FFound's list.
 */
#include "kavro/tf_main.h"

#include <QCloseEvent>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "datasheet/datasheet_format.h"
#include "datasheet/forms/tf_disclam.h"
#include "datasheet/forms/tf_status.h"
#include "datasheet/misaligned_repair.h"
#include "datasheet/raw_file.h"
#include "datasheet/type_filter.h"
#include "kavro/tf_display.h"
#include "kavro/tf_found.h"
#include "datasheet/forms/tf_help.h"
#include "kavro/tf_list.h"
#include "datasheet/forms/tf_offsets.h"
#include "kavro/tf_windows.h"
#include "platform/files.h"
#include "platform/inputs_in_use.h"
#include "platform/notices.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/form_parts.h"
#include "platform/qt/memo.h"
#include "platform/qt/name_widgets.h"
#include "platform/qt/status_strip.h"
#include "platform/qt/text.h"
#include "platform/qt/window.h"

// The one main window, set by the constructor and cleared by the destructor. The inputs-in-use
// callback and the list save code read the data path and identity through it.
TFMain* FMain = nullptr;

namespace {

// The version text shown in the window title and in the misaligned-data notice.
const std::string kVersion(ds::kKavro.version);

// Who to call when a repair fails; follows every ERROR 00n notice.
const char* const kContactBlock = "      Contact the Quarndale Geomark Bureau Datasheet Support desk\r\n"
                                  "      e-mail:  datasheets@qgb.example\r\n"
                                  "      phone:   (555) 010-2150\r\n";

} // namespace

TFMain::TFMain(QWidget* parent) : QMainWindow(parent)
{
    FMain = this;
    setWindowTitle("KAVRO");
    resize(440, 313);

    File = menuBar()->addMenu("File");
    CDROM1 = File->addAction("CD_ROM-Datasheets");
    Disk1 = File->addAction("Disk");
    Help1 = menuBar()->addAction("Help");
    // Connected to aboutToShow, not to an item, so merely opening the File menu resets the view
    // and empties the data windows before any item is chosen.
    connect(File, &QMenu::aboutToShow, this, [this] { FileClick(); });
    connect(CDROM1, &QAction::triggered, this, [this] { DrivePrompt(); });
    connect(Disk1, &QAction::triggered, this, [this] { FilePrompt(); });
    connect(Help1, &QAction::triggered, this, [this] { HelpClicked(); });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    Bevel1 = new QFrame(central);
    Bevel1->setFrameShape(QFrame::HLine);
    layout->addWidget(Bevel1);

    // The title shares the column's stretch with the steps panel. ResetView shows it and
    // DrivePrompt hides it.
    Title = platform::newProgramTitle("Kavro", central);
    layout->addWidget(Title, 1);

    auto* steps = stepsPanel_ = new QWidget(central);
    auto* grid = new QGridLayout(steps);
    Label1 = new QLabel("Pick CD-ROM Drive ", steps);
    DriveCombo = new QComboBox(steps);
    DriveOk = new QPushButton("OK", steps);
    Label2 = new QLabel("State", steps);
    StatesCombo = new QComboBox(steps);
    // Editable so that the text STATE can stand in the box before any state is picked. Each edit
    // hides the county controls through StatesInit.
    StatesCombo->setEditable(true);
    StatesCombo->setEditText("STATE");
    StateOK = new QPushButton("OK", steps);
    Label3 = new QLabel("County", steps);
    CountiesCombo = new QComboBox(steps);
    CountiesCombo->setEditable(true);
    CountiesCombo->setEditText("COUNTIES");
    CountyOK = new QPushButton("OK", steps);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(DriveCombo, 1, 0);
    grid->addWidget(DriveOk, 2, 0);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(StatesCombo, 1, 1);
    grid->addWidget(StateOK, 2, 1);
    grid->addWidget(Label3, 0, 2);
    grid->addWidget(CountiesCombo, 1, 2);
    grid->addWidget(CountyOK, 2, 2);
    layout->addWidget(steps, 1);

    Panel1 = new QLabel("Quarndale Geomark Bureau Digital Datasheet Extraction Program", central);
    platform::styleInfoTip(*Panel1);
    layout->addWidget(Panel1);
    setCentralWidget(central);

    // Fills the drive box with every drive listDrives reports.
    for (const auto& drive : platform::listDrives())
        platform::addNameItem(*DriveCombo, drive);
    // The current directory, where the program was started, is the likeliest
    // place of a copied disc; the root of the machine holds none.
    DriveCombo->setCurrentIndex(std::max(0, platform::findNameItem(*DriveCombo, platform::currentDirectory())));
    connect(DriveCombo, QOverload<int>::of(&QComboBox::activated), this, [this] { DriveClicked(); });
    connect(DriveOk, &QPushButton::clicked, this, [this] { DriveOKClick(); });
    connect(StatesCombo, &QComboBox::editTextChanged, this, [this] { StatesInit(); });
    connect(StatesCombo, QOverload<int>::of(&QComboBox::activated), this, [this] { StateClicked(); });
    connect(StateOK, &QPushButton::clicked, this, [this] { StateOKClick(); });
    connect(CountiesCombo, QOverload<int>::of(&QComboBox::activated), this, [this] { CountyClicked(); });
    // CountyOKClick is handed the button itself as its sender.
    connect(CountyOK, &QPushButton::clicked, this, [this] { CountyOKClick(CountyOK); });

    // The buttons and Label3 start hidden in the layout; the constructor hides the rest.
    DriveOk->hide();
    StateOK->hide();
    Label3->hide();
    CountyOK->hide();

    ChosenFile.clear();
    setWindowTitle(QString("KAVRO   (VERSION = %1)").arg(platform::toQ(kVersion)));
    // No drive, state, county, data path, identity or type code carries over from an earlier
    // session.
    clearNavigation();
    Label1->hide();
    DriveCombo->hide();
    Label2->hide();
    StatesCombo->hide();
    CountiesCombo->hide();
    // Until a File item is chosen, only the title and the status line stay visible.
    stepsPanel_->hide();

    // The print settings and the item form's state are never written over
    // the data file in use.
    platform::setInputsInUse(
        [] { return FMain ? std::vector<std::string>{FMain->GetDataPath()} : std::vector<std::string>{}; });

    platform::centreOnScreen(*this);
    show();

    // Runs after show(), so the disclaimer appears over the main window. The country codes are
    // loaded only after it returns.
    execDisclaimer(*this, FDisclam);

    initCountryCodes();
}

TFMain::~TFMain()
{
    // Only the registered window clears FMain and removes the inputs-in-use callback that reads
    // through it.
    if (FMain == this) {
        FMain = nullptr;
        platform::setInputsInUse(nullptr);
    }
}

QString TFMain::prompt() const
{
    return Panel1->text();
}

void TFMain::setPrompt(const char* text)
{
    Panel1->setText(text);
}

void TFMain::clearNavigation()
{
    // Called by the constructor and by ResetView, so every new file or drive starts from empty
    // navigation state.
    DriveLetter.clear();
    StateCode.clear();
    CountyFile.clear();
    DataPath.clear();
    DataIdentity = {};
    TypeCode.clear();
}

bool TFMain::DataFileUnchanged(const std::string& path) const
{
    // Compares path with the identity recorded by the last mode 0 load; checkUnchanged posts any
    // notice itself under the title NOTICE.
    return platform::checkUnchanged(path, DataIdentity, platform::notices(), "NOTICE");
}

void TFMain::FileClick()
{
    setPrompt("Click on CD-ROM-Datasheets or Disk");
    ResetView();
    HideAll();
}

void TFMain::DrivePrompt()
{
    Title->hide();
    HideAll();
    stepsPanel_->show();
    DriveCombo->show();
    Label1->show();
    DriveOk->show();
    setPrompt("Click on CD-ROM Drive Letter");
}

void TFMain::HelpClicked()
{
    setPrompt(" ");
    OpenHelp(1);
}

void TFMain::DriveClicked()
{
    // A new drive choice hides the state and county steps, so they must be taken again for that
    // drive.
    CountyOK->hide();
    CountiesCombo->hide();
    Label3->hide();
    StateOK->hide();
    StatesCombo->hide();
    Label2->hide();
    setPrompt("Click on OK");
}

void TFMain::StatesInit()
{
    CountiesCombo->hide();
    CountyOK->hide();
}

void TFMain::StateClicked()
{
    CountyOK->hide();
    Label3->hide();
    CountiesCombo->hide();
    setPrompt("Click on OK");
}

void TFMain::CountyClicked()
{
    setPrompt("Click on OK");
}

void TFMain::FormClose()
{
    // Drops the country codes loaded by initCountryCodes.
    CountryCodes.clear();
}

void TFMain::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
    // Closing the main window ends the program, whatever else is open.
    QApplication::quit();
}

void TFMain::ResetView()
{
    clearNavigation();
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, DriveCombo, DriveOk, Label2, StatesCombo, StateOK, Label3,
                                                      CountiesCombo, CountyOK})
        w->hide();
    stepsPanel_->hide();
    Title->show();
}

void TFMain::HideAll()
{
    // Resets the type code to X-0, for which a reload builds no type test.
    SetTypeCode("X-0");
    // Hides every data window and empties the offset index, station list and datasheet display, so
    // no lines of the previous file remain.
    for (QWidget* w : kavroDataWindows())
        w->hide();
    FOffsets->LocList->lines().clear();
    FList->MarksList->lines().clear();
    FDisplay->DsDisplay->clear();
}

void TFMain::FilePrompt()
{
    ResetView();
    HideAll();
    // The open dialog starts in the last directory used, or in the current one on first use.
    std::string directory = LastDir.empty() ? std::string(".") : LastDir;
    std::string chosen = platform::openFileName(this, "Open", directory);
    // A cancelled dialog (empty name) leaves the data windows empty and hidden.
    if (chosen.empty()) {
        FOffsets->LocList->hide();
        FOffsets->hide();
        return;
    }
    ChosenFile = chosen;
    auto slash = chosen.rfind('/');
    LastDir = slash == std::string::npos ? chosen : chosen.substr(0, slash);
    setWindowTitle(platform::nameToQ(platform::fileNamePart(chosen)));
    DataPath = chosen;
    // Datasheet files go to the station list. Any other file is shown as plain text, with the
    // station list hidden.
    if (ds::IsDatasheetFile(DataPath)) {
        LoadStationList(DataPath, 0);
        FList->MarksList->show();
        FList->show();
    } else {
        FList->hide();
        FDisplay->setWindowTitle(platform::nameToQ(DataPath));
        ShowRawFile(DataPath);
    }
    FOffsets->LocList->hide();
    FOffsets->hide();
}

bool TFMain::LoadStationList(const std::string& path, int mode)
{
    FOffsets->hide();
    // Mode 0 is a fresh load that empties the list and the index first. Mode 1 keeps both.
    if (mode == 0) {
        FOffsets->LocList->lines().clear();
        FList->MarksList->lines().clear();
    }
    // The results of a reload are looked up in the index of the first load.
    if (mode == 1 && !DataFileUnchanged(path))
        return false;
    FList->hide();
    FList->setWindowTitle(platform::nameToQ(path));

    // CheckMisaligned clears opened only when the probe cannot open the file. A misaligned file is
    // repaired before the load reads it.
    bool opened = true;
    CheckMisaligned(path, &opened);
    if (!opened)
        return false;

    // The type test reads every station's datasheet again through a reader
    // of its own, opened after the probe may have repaired the file. "X-0"
    // reads nothing. A reader that cannot be opened lets no station pass.
    ds::TypeTest typeTest;
    platform::LineReader typeFile(ds::kKavro.readLength());
    // Only a mode 1 reload with a real type code gets a test; a fresh load or X-0 leaves typeTest
    // empty.
    if (mode == 1 && !ds::isAnyType(TypeCode)) {
        typeFile.open(path);
        // typeFile is captured by reference. It and the test both live until this call ends.
        typeTest = [this, &typeFile](std::string_view pid, std::uint64_t offset) {
            return StationMatchesType(std::string(pid), typeFile, offset);
        };
    }
    ds::LoadedStations loaded;
    {
        // The progress window is scoped to the load alone, so it is gone before any notice below.
        ProgressWindow progress(this);
        opened = ds::loadStations(path, ds::kKavro, progress.sink(), loaded, typeTest);
    }
    if (!opened) {
        platform::notices().notice("NOTICE", "Cannot open County File");
        return false;
    }
    if (mode == 0) {
        // The list and the index are filled from the same load, and the identity recorded here is
        // what later mode 1 reloads are checked against.
        FList->MarksList->lines().assign(std::move(loaded.listLines));
        FOffsets->LocList->lines().assign(std::move(loaded.locLines));
        DataIdentity = loaded.identity;
    } else {
        // Mode 1 adds its stations to the results list; the index stays as the first load built
        // it.
        FFound->FoundList->lines().append(std::move(loaded.listLines));
    }

    // The type code is reset after each load, so a search's type applies to that search only.
    SetTypeCode("X-0");
    FOffsets->hide();
    FList->MarksList->show();
    FList->show();
    // A reload brings the results window forward and gives it focus.
    if (mode == 1) {
        FFound->FoundList->show();
        FFound->show();
        FFound->activateWindow();
        FFound->setFocus();
    }
    return true;
}

void TFMain::CheckMisaligned(const std::string& path, bool* opened)
{
    // Only Misaligned leads to the notice and the repair. CannotOpen posts its own notice, and any
    // other result returns quietly.
    ds::ProbeResult probe = ds::probeMisaligned(path);
    // opened may be null when the caller does not need it.
    if (opened)
        *opened = probe != ds::ProbeResult::CannotOpen;
    if (probe == ds::ProbeResult::CannotOpen) {
        platform::notices().notice("NOTICE", "Cannot open DsData File");
        return;
    }
    if (probe != ds::ProbeResult::Misaligned)
        return;
    Msg = "KAVRO Version " + kVersion +
          " has detected missaligned data\r\n      in the input file.  This was probably introduced by a bug in\r\n"
          "      Version 2.06.\r\n      KAVRO Version " +
          kVersion + " will correct your data at this time.\r\n";
    platform::notices().notice("NOTICE", Msg);
    // Rewrites the file at path before the station load reads it.
    FixMisaligned(path);
}

void TFMain::FixMisaligned(const std::string& path)
{
    ds::RepairResult result;
    std::string keptNote;
    {
        // The progress window is scoped to the repair alone.
        ProgressWindow progress(this);
        result = ds::repairMisaligned(path, progress.sink(), &keptNote);
    }
    // Fixed posts a notice and Unchanged returns silently. Each failure picks its error text,
    // which is followed by the contact block and the repair's own note.
    const char* error = nullptr;
    switch (result) {
    case ds::RepairResult::Fixed:
        platform::notices().notice("NOTICE", "File is fixed");
        return;
    case ds::RepairResult::Unchanged:
        return;
    case ds::RepairResult::CannotReadData:
        error = "ERROR 001 - Could not open DsData file for read.\r\n";
        break;
    case ds::RepairResult::CannotWriteTemp:
        error = "ERROR 002 - Could not open temp file for write.\r\n";
        break;
    case ds::RepairResult::CannotReadTemp:
        error = "ERROR 003 - Could not open temp file for read.\r\n";
        break;
    case ds::RepairResult::CannotWriteData:
        error = "ERROR 004 - Could not open DsData file for write.\r\n";
        break;
    }
    platform::notices().notice("NOTICE", std::string(error) + kContactBlock + keptNote);
}

void TFMain::ShowRawFile(const std::string& path)
{
    FDisplay->hide();
    FDisplay->DsDisplay->clear();
    std::vector<std::string> lines;
    bool opened;
    {
        ProgressWindow progress(this);
        opened = ds::readRawFile(path, progress.sink(), lines);
    }
    // A file that cannot be opened shows the single line Cannot Open File instead of its text.
    if (!opened)
        lines = {"Cannot Open File"};
    platform::setMemoLines(*FDisplay->DsDisplay, lines);
    FDisplay->show();
}

void TFMain::SetTypeOrder(char order)
{
    // TypeCode is rebuilt by typeCodeWithOrder from its old value and the given order.
    TypeCode = ds::typeCodeWithOrder(TypeCode, order);
}

bool TFMain::StationMatchesType(const std::string& pid, platform::LineReader& file, std::uint64_t offset)
{
    // Tests the station at offset against TypeCode in the kKavro format, reading through the
    // caller's reader so that one open file serves a whole load.
    return ds::StationMatchesType(TypeCode, pid, file, offset, ds::kKavro);
}
