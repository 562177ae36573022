/*
 * Runs the main window, which joins datasheet files from a CD-ROM or a disk into one output file
 * and opens the split methods. Most controls start hidden; each menu step shows the ones it needs.
 * Choosing a drive fills the list from the disc's data directory: county entries for each state
 * directory and one entry for each Pacific code directory. RUN checks that something is selected.
 * RunJoin then asks for the output format, the items for the item-pick format, a save name and
 * what to do with an existing file, and passes the input paths to morvane::JoinFiles under a
 * progress window. The drive, the file names, the answers and the codes all live in the shared
 * FFile form, so the forms named through global pointers must exist before any handler here runs.
 */
#include "morvane/tf_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "datasheet/forms/tf_get_out.h"
#include "datasheet/forms/tf_get_type.h"
#include "datasheet/forms/tf_help.h"
#include "datasheet/forms/tf_status.h"
#include "datasheet/forms/tf_warning.h"
#include "datasheet/list_save.h"
#include "datasheet/profile.h"
#include "itempick/core/item_writer.h"
#include "itempick/tf_select.h"
#include "morvane/core/cdrom_entries.h"
#include "morvane/core/join.h"
#include "morvane/tf_disclaim.h"
#include "morvane/tf_disk.h"
#include "morvane/tf_file.h"
#include "morvane/tf_split_options.h"
#include "platform/files.h"
#include "platform/notices.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/form_parts.h"
#include "platform/qt/memo.h"
#include "platform/qt/modal.h"
#include "platform/qt/name_widgets.h"
#include "platform/qt/status_strip.h"
#include "platform/qt/text.h"
#include "platform/qt/window.h"

// Set by the constructor and cleared by the destructor only while it still points at that window.
TFMain* FMain = nullptr;

namespace {

// Shows the text under the "NOTICE" title through the platform notices; errors and the completion
// message go through here.
void notice(const std::string& text)
{
    platform::notices().notice("NOTICE", text);
}

// The ITEMPICK selection of format 3: the item form, modally.
bool chooseItems()
{
    platform::execModal(*FSelect);
    // Only a select result of exactly 1 counts as chosen; any other value makes RunJoin stop
    // before it asks for a file name.
    return FSelect->GetSelectOK() == 1;
}

// The writers of format 3, made from the item form's last OK: the header
// once per join, and each input file's records with the join's type code.
morvane::ItemPickWriters itemPickWriters(const std::string& typeCode)
{
    // Both lambdas capture the session even where they never use it, so it lives as long as the
    // writer built from it.
    const auto session = std::make_shared<itempick::ItemSession>(FSelect->build(), FSelect->Settings());
    const auto writer = std::make_shared<itempick::FileItemWriter>(*session);
    morvane::ItemPickWriters writers;
    writers.writeItemHeader = [session, writer](platform::CrlfWriter& out) { writer->WriteItemHeader(out); };
    // The type code is captured by value, so the writers keep the code the request was built with.
    writers.writeFileItems = [session, writer, typeCode](platform::LineReader& input, platform::CrlfWriter& out,
                                                         platform::ProgressSink& progress) {
        writer->WriteFileItems(input, out, typeCode, progress);
    };
    return writers;
}

} // namespace

TFMain::TFMain(QWidget* parent) : QMainWindow(parent)
{
    // Assigned first, because the other forms and the handlers reach this window through FMain.
    FMain = this;
    resize(560, 420);

    Files = menuBar()->addMenu(QStringLiteral("Files"));
    Join = Files->addMenu(QStringLiteral("Join"));
    CDROMFiles = Join->addAction(QStringLiteral("CD-ROM Files"));
    DiskFiles = Join->addAction(QStringLiteral("Disk Files"));
    Split = Files->addAction(QStringLiteral("Split"));
    Help = menuBar()->addAction(QStringLiteral("Help"));
    // Opening the Files menu resets the window each time, so any drive list on show is hidden
    // again; opening Join hides only the title.
    connect(Files, &QMenu::aboutToShow, this, [this] { FilesClick(); });
    connect(Join, &QMenu::aboutToShow, this, [this] { JoinClick(); });
    connect(CDROMFiles, &QAction::triggered, this, [this] { DrivePrompt(); });
    connect(DiskFiles, &QAction::triggered, this, [this] { FilePrompt(); });
    connect(Split, &QAction::triggered, this, [this] { SplitClick(); });
    connect(Help, &QAction::triggered, this, [this] { HelpClicked(); });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    Title = platform::newProgramTitle(QStringLiteral("Morvane"), central);
    layout->addWidget(Title, 1);

    auto* drive = new QHBoxLayout;
    drive->setContentsMargins(8, 8, 8, 0);
    Label1 = new QLabel(QStringLiteral("CD-ROM DRIVE"), central);
    DrivesCombo = new QComboBox(central);
    DrivesCombo->setMinimumWidth(220);
    // With no drives listed, the index set below is -1 and the combo has no current item.
    for (const auto& path : platform::listDrives())
        platform::addNameItem(*DrivesCombo, path);
    // The current directory comes last in the list; it is where the
    // program was started, the likeliest place of a copied disc.
    DrivesCombo->setCurrentIndex(DrivesCombo->count() - 1);
    DriveButton = new QPushButton(QStringLiteral("Okay"), central);
    drive->addWidget(Label1);
    drive->addWidget(DrivesCombo, 1);
    drive->addWidget(DriveButton);
    layout->addLayout(drive);

    FileLabel = new QLabel(QStringLiteral("Datasheet Files"), central);
    FileLabel->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(FileLabel);
    MorvaneList = new QListWidget(central);
    MorvaneList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(MorvaneList, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 4);
    FilterBtn = new QPushButton(QStringLiteral("FILTER"), central);
    RunBtn = new QPushButton(QStringLiteral("RUN"), central);
    buttons->addStretch(1);
    buttons->addWidget(FilterBtn);
    buttons->addWidget(RunBtn);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // Takes the room that the hidden controls leave.
    layout->addStretch();
    // Panel1 is the prompt strip that prompt() and setPrompt() read and write.
    Panel1 = new QLabel(QStringLiteral("Quarndale Geomark Bureau Data Sheet Copy/Split Program"), central);
    platform::styleInfoTip(*Panel1);
    Panel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(Panel1);
    setCentralWidget(central);

    connect(DriveButton, &QPushButton::clicked, this, [this] { DriveOKClick(); });
    connect(FilterBtn, &QPushButton::clicked, this, [this] { FilterBtnClick(); });
    // RUN passes its own button as the sender; RunBtnClick compares the sender with FDisk's RUN
    // button to tell a CD-ROM join from a disk join.
    connect(RunBtn, &QPushButton::clicked, this, [this] { RunBtnClick(RunBtn); });

    // Hidden in the layout until a step shows them.
    for (QWidget* control : {static_cast<QWidget*>(DriveButton), static_cast<QWidget*>(FileLabel),
                             static_cast<QWidget*>(FilterBtn), static_cast<QWidget*>(RunBtn)})
        control->hide();

    setWindowTitle(QStringLiteral("MORVANE") + QStringLiteral("   (VERSION = ") + platform::toQ(ds::kMorvane.version) +
                   QStringLiteral(")"));
    Label1->hide();
    DrivesCombo->hide();
    MorvaneList->hide();
    Title->show();
    platform::centreOnScreen(*this);
    show();

    execDisclaimer(*this, FDisclaim);
}

TFMain::~TFMain()
{
    // The check leaves FMain alone if another main window has replaced this one.
    if (FMain == this)
        FMain = nullptr;
}

void TFMain::closeEvent(QCloseEvent* event)
{
    // The event is accepted before quitting, so the window closes even though the application is
    // ending.
    event->accept();
    // Closing the main window ends the program, whatever else is open.
    QApplication::quit();
}

QString TFMain::prompt() const
{
    return Panel1->text();
}

void TFMain::setPrompt(const QString& text)
{
    Panel1->setText(text);
}

void TFMain::ResetMainWindow()
{
    // Shared by FilesClick, FilePrompt and the end of a successful join: it clears FFile's file
    // state and hides every control except the title.
    FFile->ResetFileState();
    // The code is empty again: the type dialog shows the choice that means it.
    FGetType->SelectFirstEntries();
    for (QWidget* control :
         {static_cast<QWidget*>(FilterBtn), static_cast<QWidget*>(RunBtn), static_cast<QWidget*>(DrivesCombo),
          static_cast<QWidget*>(MorvaneList), static_cast<QWidget*>(Label1), static_cast<QWidget*>(DriveButton),
          static_cast<QWidget*>(FileLabel)})
        control->hide();
    Title->show();
}

void TFMain::FilesClick()
{
    ResetMainWindow();
}

void TFMain::JoinClick()
{
    // Hides only the title, to make room for the drive controls that DrivePrompt shows.
    Title->hide();
}

void TFMain::DrivePrompt()
{
    // Only the picker appears here; the file list and its buttons wait for DriveOKClick.
    DrivesCombo->show();
    DriveButton->show();
    Label1->show();
    setPrompt(QStringLiteral("Click on CD-ROM Drive Letter"));
}

void TFMain::FilePrompt()
{
    // Disk joins take their paths from the memo in FDisk, so the CD-ROM controls are reset first.
    ResetMainWindow();
    FDisk->show();
    FDisk->raise();
}

void TFMain::SplitClick()
{
    Title->hide();
    // The split windows are reached only through FSplitOptions' Okay.
    FSplitOptions->show();
    FSplitOptions->raise();
}

void TFMain::HelpClicked()
{
    // Blanks the prompt and opens help topic 1.
    setPrompt(QStringLiteral(" "));
    OpenHelp(1);
}

bool TFMain::isStateDir(const std::string& name)
{
    return morvane::isStateDir(name);
}

// Constructing the item with MorvaneList as its parent inserts it at the end, and the list takes
// ownership of it.
void TFMain::addEntry(const std::string& text, const std::string& path)
{
    // The entry reads as the names do and keeps the path's own bytes.
    platform::setItemName(*new QListWidgetItem(MorvaneList), text, path);
}

std::string TFMain::EntryPath(int row) const
{
    const QListWidgetItem* item = MorvaneList->item(row);
    // Returns an empty path for a row outside the list, where item() gives null.
    return item ? platform::itemName(*item) : std::string();
}

void TFMain::DriveOKClick()
{
    // The drive goes into FFile first, because dataDirectory, countyEntries and pacificEntry read
    // it back. Clearing the list keeps a second Okay from doubling the entries.
    FFile->SetDrive(platform::comboName(*DrivesCombo));
    MorvaneList->clear();
    const std::string data = morvane::dataDirectory(FFile->GetDrive());
    std::vector<std::string> names;
    // If the data directory can't be listed, the error is shown and the list stays empty and
    // hidden.
    if (!morvane::listSubdirectories(data, names)) {
        notice("ERROR - Invalid Directory Structure\r\n      Looking for QGB CD-ROM Directory called '/DATA'\r\n"
               "      Insert QGB Datasheet CD-ROM and Try Again.");
        return;
    }
    for (const auto& name : names)
        if (isStateDir(name))
            AddCountyFiles(name);
    // No Pacific directory adds nothing, silently.
    const std::string pacific = platform::findEntry(data, "Pacific");
    // The vector is reused for the Pacific subdirectories, so it is cleared to drop the state
    // names.
    names.clear();
    if (!pacific.empty() && morvane::listSubdirectories(pacific, names))
        for (const auto& name : names)
            if (TFFile::IsPacificCode(name))
                AddPacificFile(name);

    // The list and its buttons appear even when no entry was added; RUN then refuses an empty
    // selection.
    MorvaneList->show();
    FileLabel->show();
    FilterBtn->show();
    RunBtn->show();
    setPrompt(QStringLiteral("For multiple selection - Hold down <Cntrl>"));
}

void TFMain::AddCountyFiles(const std::string& directoryName)
{
    // The state is stored before the checks, because the code tests and MakeCountyListPath read it
    // back from FFile.
    FFile->SetState(directoryName);
    // A code that no code table holds (VI) has no county list of its own.
    if (!TFFile::IsStateCode(FFile->GetState()) && !TFFile::IsPacificCode(FFile->GetState()) &&
        !TFFile::IsOutsideCode(FFile->GetState()))
        return;
    // The path must be built before countyEntries reads it through GetCountyListPath.
    FFile->MakeCountyListPath();
    std::vector<morvane::ListEntry> entries;
    morvane::countyEntries(FFile->GetDrive(), FFile->GetState(), FFile->GetCountyListPath(), entries);
    for (const auto& entry : entries)
        addEntry(entry.text, entry.path);
}

void TFMain::AddPacificFile(const std::string& directoryName)
{
    // Each Pacific code directory gives exactly one list entry.
    const morvane::ListEntry entry = morvane::pacificEntry(FFile->GetDrive(), directoryName);
    addEntry(entry.text, entry.path);
}

void TFMain::FilterBtnClick()
{
    // Only the type list of the type dialog is used here; its two order lists stay hidden.
    FGetType->HOrderList->hide();
    FGetType->VOrderList->hide();
    FGetType->hide();
    // With no type selected, the first entries are selected, as ResetMainWindow also does, so the
    // dialog never opens blank.
    if (FGetType->TypeList->selectedItems().isEmpty())
        FGetType->SelectFirstEntries();
    FGetType->TypeList->show();
    FGetType->show();
    FGetType->raise();
}

void TFMain::RunBtnClick(QObject* sender)
{
    // The null check on FDisk keeps a missing disk form from being dereferenced; any other sender
    // means the CD-ROM list.
    const bool disk = FDisk && sender == FDisk->RunBtn;
    // Disk joins count memo lines and CD-ROM joins count selected entries; zero of either stops
    // the run before any dialog opens.
    const int count =
        disk ? platform::memoLineCount(*FDisk->MorvaneMemo) : static_cast<int>(MorvaneList->selectedItems().size());
    if (count == 0) {
        notice("ERROR - User did not Select any Files.");
        return;
    }
    // FFile's help mode, which the help window reads and sets, becomes 1 for the dialogs that
    // follow.
    FFile->SetHelpMode(1);
    RunJoin(sender);
}

void TFMain::RunJoin(QObject* sender)
{
    platform::execModal(*FGetOut);
    // Only a format result of 1 continues; anything else ends the run with nothing written.
    if (FGetOut->GetFormatOK() != 1)
        return;
    if (FFile->GetOutputFormat() == ds::kItemPickFormat && !chooseItems())
        return;

    // The save dialog starts in the last directory saved to, or in the work directory when there
    // has been no save yet.
    const std::string start = FFile->GetLastDir().empty() ? FFile->GetWorkDir() : FFile->GetLastDir();
    const std::string chosen = platform::saveFileName(this, "Save As", start, FFile->GetFileName());
    if (!chosen.empty()) {
        FFile->SetFileName(chosen);
        FFile->SetLastDir(platform::directoryPart(chosen));
        setWindowTitle(platform::nameToQ(platform::fileNamePart(chosen)));
    }
    // The window is shown again whether or not a name was chosen; an empty name then ends the run.
    show();
    if (chosen.empty())
        return;

    if (platform::fileExists(chosen)) {
        // Closing the question by its frame answers nothing: that is Cancel,
        // whatever an earlier join answered.
        FFile->SetExistAnswer('C');
        // A fresh warning lives only for this question, and FWarning points at it only while it is
        // open, so the pointer never outlives the local dialog.
        TFWarning warning(
            this, [](char answer) { FFile->SetExistAnswer(answer); }, TFWarning::Layout::Morvane);
        FWarning = &warning;
        warning.FileName->setText(platform::nameToQ(chosen));
        platform::execModal(warning);
        FWarning = nullptr;
        // Only 'W' and 'A' go on: 'A' appends to the file, 'W' goes on without appending.
        if (FFile->GetExistAnswer() != 'W' && FFile->GetExistAnswer() != 'A')
            return;
    } else {
        // A new file needs no question; 'W' makes the join write without appending.
        FFile->SetExistAnswer('W');
    }
    const bool append = FFile->GetExistAnswer() == 'A';

    const bool disk = FDisk && sender == FDisk->RunBtn;
    const bool joined = disk ? JoinDiskFiles(chosen, append) : JoinCdromFiles(chosen, append);
    // A failed join returns here and keeps the window, the selections and the type code as they
    // are.
    if (!joined)
        return;

    // After a success, the type code becomes "X-0", the notice adds the note JoinFiles left in
    // joinIdentityNote_, and the disk form is closed whichever kind of join ran.
    FFile->SetTypeCode("X-0");
    notice("Transfer Complete" + joinIdentityNote_);
    FDisk->close();
    ResetMainWindow();
    show();
}

bool TFMain::JoinCdromFiles(const std::string& output, bool append)
{
    std::vector<std::string> inputs;
    // The inputs follow list row order, not the order in which the entries were clicked.
    for (int row = 0; row < MorvaneList->count(); ++row)
        if (MorvaneList->item(row)->isSelected())
            inputs.push_back(EntryPath(row));
    return joinInputs(inputs, output, append);
}

bool TFMain::JoinDiskFiles(const std::string& output, bool append)
{
    // Every memo line is a path, an empty one too.
    return joinInputs(platform::memoNames(*FDisk->MorvaneMemo), output, append);
}

bool TFMain::joinInputs(const std::vector<std::string>& inputs, const std::string& output, bool append)
{
    // The format and the type code are read from FFile at call time; the item-pick writers are
    // built only for that format, from the item form's last OK.
    morvane::JoinRequest request;
    request.inputs = inputs;
    request.output = output;
    request.append = append;
    request.settings.format = FFile->GetOutputFormat();
    request.settings.typeCode = FFile->GetTypeCode();
    if (request.settings.format == ds::kItemPickFormat)
        request.settings.itemPick = itemPickWriters(request.settings.typeCode);
    // The progress window and its status form live until this function returns, which covers the
    // whole JoinFiles call that the fileStarted lambda runs inside.
    ProgressWindow progress(this, true);
    TFStatus& status = progress.window();
    request.fileStarted = [&status](std::size_t number, std::size_t count) {
        // The file number and count come from JoinFiles, for example "Processing file 2 of 5"; the
        // repaint shows the text before that file is processed.
        status.Message->setText(QStringLiteral("Processing file %1 of %2").arg(number).arg(count));
        status.IoStatus->show();
        status.show();
        platform::repaintNow(status);
    };
    // JoinFiles writes the note behind the pointer; RunJoin adds it to the completion notice.
    return morvane::JoinFiles(request, platform::notices(), progress.sink(), &joinIdentityNote_);
}
