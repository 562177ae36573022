/*
 * Builds and drives the program's main window. The constructor shows only the big title and then
 * the disclaimer; Start1Click reveals the two pickers. A click in a picker goes through
 * GrabOldFile or GrabUpFile, which check the file before putting its path in the box.
 * UpdateBtnClick reads the boxes again, rechecks both files, compares retrieval dates and fills
 * Lists through loadList, which wraps each load in a progress window and empties the lists on
 * failure. MergeFiles later hands those lists to the core merge and, on success, keeps the commit
 * and points the old identity at the merged file.
 */
#include "pellorin/tf_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

#include "datasheet/datasheet_format.h"
#include "datasheet/forms/tf_help.h"
#include "datasheet/forms/tf_status.h"
#include "pellorin/core/merge.h"
#include "pellorin/core/retrieval_date.h"
#include "pellorin/tf_disclaim.h"
#include "pellorin/tf_list.h"
#include "pellorin/tf_offsets.h"
#include "platform/file_swap.h"
#include "pellorin/tf_windows.h"
#include "platform/files.h"
#include "platform/inputs_in_use.h"
#include "platform/notices.h"
#include "platform/qt/file_picker.h"
#include "platform/qt/name_widgets.h"
#include "platform/qt/text.h"
#include "platform/qt/window.h"

namespace pellorin {

// Points at the live main window: set by the constructor, and reset to null only by that same
// window's destructor, so the inputs-in-use callback then returns an empty list.
TFMain* FMain = nullptr;

namespace {

// Description and pattern pairs separated by '|', given to both pickers; the first pair offers
// only .dat files.
const char* const kFilter = "Dsdata(*.dat)|*.dat|All files(*.*)|*.*";
// Window width while only the title shows; Start1Click widens the window to kPickerWidth so the
// two pickers fit side by side.
constexpr int kTitleWidth = 400;
constexpr int kPickerWidth = 668;

// True only for a regular file that ds::IsDatasheetFile accepts in the kPellorin format. The pick
// handlers and UpdateBtnClick both call it, so a path typed into a box is tested at UPDATE as
// well.
bool isDatasheet(const std::string& path)
{
    // A FIFO or device would block the test read; it is no datasheet file.
    return platform::isRegularFile(path) && ds::IsDatasheetFile(path, ds::kPellorin);
}

// Creates a label owned by parent with a fixed pixel size, so the title keeps its size whatever
// the system font size is.
QLabel* makeLabel(const char* text, QWidget* parent, int pixelSize, bool bold)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// The merge's progress window, opened only when the merge starts writing:
// the checks before it show their boxes without an empty window behind.
class MergeProgress : public platform::ProgressSink {
public:
    // Holds only the owner; no window exists until the first start().
    explicit MergeProgress(QWidget* owner) : owner_(owner) {}
    // The first start() creates the window; a later one restarts the existing window's sink
    // instead of opening a second window.
    void start() override
    {
        if (window_)
            window_->sink().start();
        else
            window_ = std::make_unique<ProgressWindow>(owner_, true);
    }
    // Progress reported before start() is dropped, because there is no window yet to show it.
    void set(int percent) override
    {
        if (window_)
            window_->sink().set(percent);
    }
    // Releases the window; a later start() makes a new one.
    void finish() override { window_.reset(); }

private:
    QWidget* owner_;
    std::unique_ptr<ProgressWindow> window_;
};

} // namespace

// Lines are joined with CR LF and indented with spaces, in the same layout as the other notice
// texts built in this file.
std::string notDatasheetText(const std::string& which, const std::string& path)
{
    return "\r\n       ERROR - The utility only works with\r\n               QGB Digital Data Sheet files\r\n"
           "       in the format originally provided by QGB.\r\n       \r\n       The " +
           which + " file " + path + "\r\n       is not recognized as being such a file.\r\n";
}

// The order matters: the controls must exist before they are hidden, and the window is shown
// before execDisclaimer runs, so the title is on screen while the disclaimer waits.
TFMain::TFMain(QWidget* parent) : QMainWindow(parent)
{
    // Set before the callback below is registered, so the callback finds this window from its
    // first call.
    FMain = this;
    buildControls();
    setWindowTitle(QString("Pellorin   (VERSION = %1)").arg(platform::toQ(ds::kPellorin.version)));

    // Only the title is visible at first; Start1Click shows this same set of controls again.
    for (QWidget* control : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, Bevel1, OldPicker, UpPicker,
                                                            OldFileBox, UpFileBox, UpdateBtn})
        control->hide();
    resize(kTitleWidth, 300);
    Title->show();
    platform::centreOnScreen(*this);
    show();
    // The directory at start-up decides where the backup goes, through backupPathIn(WorkDir).
    SetWorkDir(platform::currentDirectory());
    // No settings file or other file of the program's own is ever written
    // over the files of the update.
    platform::setInputsInUse([] { return FMain ? FMain->InputsInUse() : std::vector<std::string>{}; });

    execDisclaimer(*this, FDisclaim);
}

TFMain::~TFMain()
{
    // Only the window that is still FMain clears the global and the callback, so destroying some
    // other TFMain leaves the live window's registration in place.
    if (FMain == this) {
        FMain = nullptr;
        platform::setInputsInUse(nullptr);
    }
}

std::vector<std::string> TFMain::InputsInUse() const
{
    // Before any merge BackupPath is empty, so the path the next merge would use is reported
    // instead. OldPath and UpPath are returned even when they are empty.
    return {OldPath, UpPath, BackupPath.empty() ? backupPathIn(WorkDir) : BackupPath};
}

void TFMain::buildControls()
{
    // Creates every control before the constructor hides them; the Old and Up combo, tree and list
    // pointers are filled from the pickers at the end.
    MainMenu1 = menuBar();
    MainMenu1->setObjectName("MainMenu1");
    Start1 = MainMenu1->addAction("Start");
    Start1->setObjectName("Start1");
    Help1 = MainMenu1->addAction("Help");
    Help1->setObjectName("Help1");
    connect(Start1, &QAction::triggered, this, [this] { Start1Click(); });
    connect(Help1, &QAction::triggered, this, [this] { Help1BtnClick(); });

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    Title = makeLabel("Pellorin", central, 96, true);
    Title->setObjectName("Title");
    Title->setAlignment(Qt::AlignCenter);
    column->addWidget(Title, 1);

    auto* sides = new QHBoxLayout;
    // Builds one column (big label, stretching picker, small label, path box) and writes the new
    // widgets into this window's fields through the reference parameters.
    const auto side = [&](const char* big, const char* small, platform::FilePicker*& picker, QLabel*& bigLabel,
                          QLabel*& smallLabel, QLineEdit*& box) {
        auto* layout = new QVBoxLayout;
        bigLabel = makeLabel(big, central, 18, true);
        picker = new platform::FilePicker(central);
        picker->setFilter(kFilter);
        smallLabel = new QLabel(small, central);
        box = new QLineEdit(central);
        layout->addWidget(bigLabel);
        layout->addWidget(picker, 1);
        layout->addWidget(smallLabel);
        layout->addWidget(box);
        return layout;
    };
    // Both columns get stretch 1, so the pickers share the width equally on either side of the
    // bevel.
    sides->addLayout(side("Old File", "Old File", OldPicker, Label2, Label3, OldFileBox), 1);
    Bevel1 = new QFrame(central);
    Bevel1->setFrameShape(QFrame::VLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    sides->addWidget(Bevel1);
    sides->addLayout(side("Update File", "Update File", UpPicker, Label4, Label1, UpFileBox), 1);
    // Stretch 4 against the title's 1 gives the pickers most of the height once they are shown.
    column->addLayout(sides, 4);

    UpdateBtn = new QPushButton("UPDATE", central);
    UpdateBtn->setObjectName("UpdateBtn");
    column->addWidget(UpdateBtn, 0, Qt::AlignHCenter);
    setCentralWidget(central);

    // Copies pointers held by the pickers; no widget is created here.
    OldDriveCombo = OldPicker->driveCombo;
    OldDirList = OldPicker->directoryList;
    OldFilterCombo = OldPicker->filterCombo;
    OldFileList = OldPicker->fileList;
    UpDriveCombo = UpPicker->driveCombo;
    UpDirList = UpPicker->directoryList;
    UpFilterCombo = UpPicker->filterCombo;
    UpFileList = UpPicker->fileList;

    // A click in a picker only checks the file and fills the path box; nothing is loaded until
    // UPDATE.
    connect(OldPicker, &platform::FilePicker::fileClicked, this,
            [this](const std::string& path) { GrabOldFile(path); });
    connect(UpPicker, &platform::FilePicker::fileClicked, this, [this](const std::string& path) { GrabUpFile(path); });
    connect(UpdateBtn, &QPushButton::clicked, this, [this] { UpdateBtnClick(); });
}

void TFMain::Start1Click()
{
    // Hidden during the resize and re-centred before show(), so the window never appears at the
    // title size. Both boxes are emptied, so each Start needs two new picks.
    hide();
    resize(kPickerWidth, 640);
    OldFileBox->clear();
    UpFileBox->clear();
    // A path box hidden by a refused pick keeps its place, so the two
    // picker sets stay side by side, line for line.
    for (QLineEdit* box : {OldFileBox, UpFileBox}) {
        QSizePolicy policy = box->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        box->setSizePolicy(policy);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, Bevel1, OldPicker,
                                                            OldFileBox, UpPicker, UpFileBox, UpdateBtn})
        control->show();
    platform::centreOnScreen(*this);
    show();
    Title->show();
}

void TFMain::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program, whatever other windows
    // (lists, viewers, help) are open.
    QMainWindow::closeEvent(event);
    // Quits only when the base handler accepted the close; an ignored close leaves the program
    // running.
    if (event->isAccepted())
        QApplication::quit();
}

void TFMain::Help1BtnClick()
{
    OpenHelp(0);
}

// Only the Old file must also be writable, because the merge writes into it; GrabUpFile has no
// such check.
void TFMain::GrabOldFile(const std::string& path)
{
    // Hidden while checking. A read-only pick leaves the box hidden, keeping its place; a pick
    // that is not a datasheet shows the box again with its previous text.
    OldFileBox->hide();
    if (!platform::isWritableFile(path)) {
        platform::notices().notice("ERROR", readOnlyText("The selected file", path) + "      \r\n");
        return;
    }
    if (!isDatasheet(path)) {
        OldFileBox->show();
        platform::notices().notice("NOTICE", notDatasheetText("input", path));
        return;
    }
    // Only a file that passes both checks reaches the box, with its text selected.
    platform::setBoxName(*OldFileBox, path);
    OldFileBox->selectAll();
    OldFileBox->show();
}

void TFMain::GrabUpFile(const std::string& path)
{
    UpFileBox->hide();
    if (!isDatasheet(path)) {
        UpFileBox->show();
        platform::notices().notice("NOTICE", notDatasheetText("input", path));
        return;
    }
    platform::setBoxName(*UpFileBox, path);
    UpFileBox->selectAll();
    UpFileBox->show();
}

void TFMain::resetStationLists()
{
    // Does nothing before the Station Lists window exists.
    if (FList)
        FList->ResetButtons();
}

void TFMain::clearLists()
{
    Lists.clear();
}

void TFMain::UpdateBtnClick()
{
    resetStationLists();
    if (FList)
        FList->hide();
    // The paths are read from the boxes, not taken from the picks, so a path typed by hand goes
    // through the same checks. Each check below stops at its first failure with one notice.
    OldPath = platform::boxName(*OldFileBox);
    UpPath = platform::boxName(*UpFileBox);
    platform::NoticeSink& notices = platform::notices();

    if (OldPath.empty()) {
        notices.notice("NOTICE", "\r\n       ERROR - Two files required.\r\nYou did not select an Old File.");
        return;
    }
    if (!isDatasheet(OldPath)) {
        OldFileBox->show();
        notices.notice("NOTICE", notDatasheetText("old", OldPath));
        return;
    }
    if (UpPath.empty()) {
        notices.notice("NOTICE", "\r\n       ERROR - Two files required\r\nYou did not select an Update file.");
        return;
    }
    if (!isDatasheet(UpPath)) {
        UpFileBox->show();
        notices.notice("NOTICE", notDatasheetText("update", UpPath));
        return;
    }
    if (!checkDistinctFiles(OldPath, UpPath, backupPathIn(WorkDir), notices))
        return;

    std::string oldDate, upDate;
    // The update date is read only if the old one was read. Each failure has already shown its
    // notice and emptied the lists.
    if (!GetRetrievalDate(OldPath, oldDate) || !GetRetrievalDate(UpPath, upDate))
        return;
    // The warning is asked only when isOlderUpdate holds; answering no ends the run before any
    // list is loaded.
    if (isOlderUpdate(oldDate, upDate) &&
        !notices.ask("WARNING", "\r\n       OLD = " + OldPath + "\r\n       NEW = " + UpPath +
                                    "\r\n       Datasheet Retrieval Dates found in these files\r\n"
                                    "       indicate that the Update (NEW) file choosen contains\r\n"
                                    "       older datasheets then the OLD file.\r\n"
                                    "       In you continue the run\r\n"
                                    "       you will be overwriting more recent data.\r\n       \r\n"
                                    "       DO YOU WANT TO CONTINUE THE RUN"))
        return;

    // The first update load gives the old stations a list to be tagged
    // against; the second tags the update stations against the old list.
    if (!LoadUpList(UpPath) || !LoadOldList(OldPath))
        return;
    Lists.upList.clear();
    if (!LoadUpList(UpPath))
        return;

    // The Station Lists window is shown restored if it was minimised, with its buttons reset once
    // more after the loads.
    if (FOffsets)
        FOffsets->hide();
    if (FList) {
        FList->hide();
        FList->ResetButtons();
        showRestored(*FList);
    }
}

// Wraps the core reader: on failure it shows the notice and empties the lists, so callers only
// need to return.
bool TFMain::GetRetrievalDate(const std::string& path, std::string& out)
{
    if (pellorin::GetRetrievalDate(path, out))
        return true;
    platform::notices().notice("NOTICE", "Cannot open County File");
    clearLists();
    return false;
}

// Takes the UpdateLists member to call, so the old and update loads share the window handling and
// the failure cleanup. The Station Lists window is hidden and retitled with the path during the
// load, and shown again only on success.
bool TFMain::loadList(const std::string& path, bool (UpdateLists::*load)(const std::string&, platform::ProgressSink&),
                      const std::string& failureCaption, const std::string& failureText)
{
    if (FOffsets)
        FOffsets->hide();
    if (FList) {
        FList->hide();
        FList->setWindowTitle(platform::nameToQ(path));
    }
    bool opened;
    {
        // Scoped so the progress window is destroyed before any failure notice appears.
        ProgressWindow progress(this, true);
        opened = (Lists.*load)(path, progress.sink());
    }
    if (!opened) {
        platform::notices().notice(failureCaption, failureText);
        clearLists();
        return false;
    }
    if (FList)
        FList->show();
    return true;
}

bool TFMain::LoadOldList(const std::string& path)
{
    // The captions differ: an unreadable old file gives an ERROR naming the path, while an
    // unreadable update file gives a NOTICE without it.
    return loadList(path, &UpdateLists::LoadOldList, "ERROR",
                    "Cannot open file\r\n        " + path + "\r\n\r\n      for Read.\r\n");
}

bool TFMain::LoadUpList(const std::string& path)
{
    return loadList(path, &UpdateLists::LoadUpList, "NOTICE", "Cannot open County File");
}

bool TFMain::MergeFiles(const std::string& oldPath, const std::string& upPath)
{
    // The backup path is fixed from WorkDir at each merge, and InputsInUse reports it from then
    // on.
    SetBackupPath(backupPathIn(WorkDir));
    MergeInput input{oldPath, upPath, BackupPath, Lists.oldIdentity, Lists.upIdentity, Lists.upUndesignated};
    MergeLists lists{Lists.oldList, Lists.oldLocList, Lists.upList, Lists.upLocList};
    CommitResult committed;
    bool done;
    {
        // The progress window appears only if the merge calls start(), and it is gone before the
        // result is read.
        MergeProgress progress(this);
        done = pellorin::MergeFiles(input, lists, platform::notices(), progress, committed);
    }
    // Committed and the identities change only on success; a failed merge leaves both as they
    // were.
    if (done) {
        Committed = committed;
        // The OLD viewer reads the merged file from now on.
        Lists.oldIdentity = committed.merged;
        Lists.upUndesignated.reset();
    }
    return done;
}

} // namespace pellorin
