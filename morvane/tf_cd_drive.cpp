/*
 * A dialog that picks a CD-ROM drive and rebuilds the county index in the index editor from it.
 * The constructor lists the machine's drives and selects the last one. Okay stores the drive in
 * FFile and lists the subdirectories of the drive's data directory. For each name
 * TFMain::isStateDir accepts, it sets FFile's state and appends the entries built from that
 * state's county list to FIndex's memo. The index window's re-create button runs the dialog
 * modally through FCdDrive, so FFile and FIndex must exist before Okay is pressed.
 */
#include "morvane/tf_cd_drive.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <QPlainTextEdit>

#include "datasheet/cdrom.h"
#include "morvane/core/cdrom_entries.h"
#include "morvane/core/index_files.h"
#include "morvane/tf_file.h"
#include "morvane/tf_index.h"
#include "morvane/tf_main.h"
#include "platform/files.h"
#include "platform/notices.h"
#include "platform/qt/memo.h"
#include "platform/qt/name_widgets.h"

// Set by the constructor and cleared by the destructor only while it still points at that dialog.
TFCdDrive* FCdDrive = nullptr;

TFCdDrive::TFCdDrive(QWidget* parent) : QDialog(parent)
{
    FCdDrive = this;
    setWindowTitle(QStringLiteral("Drive"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("CD-ROM DRIVE"), this);
    DrivesCombo = new QComboBox(this);
    DrivesCombo->setMinimumWidth(240);
    for (const auto& path : platform::listDrives())
        platform::addNameItem(*DrivesCombo, path);
    // The last listed drive starts selected; with no drives the count is 0, the index is -1 and
    // nothing is selected.
    DrivesCombo->setCurrentIndex(DrivesCombo->count() - 1);
    layout->addWidget(Label1);
    layout->addWidget(DrivesCombo);
    auto* buttons = new QHBoxLayout;
    Okay = new QPushButton(QStringLiteral("Okay"), this);
    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(Okay);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);
    connect(Okay, &QPushButton::clicked, this, [this] { OkayClick(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { CancelClick(); });
}

TFCdDrive::~TFCdDrive()
{
    // A newer dialog that has taken over the handle keeps it.
    if (FCdDrive == this)
        FCdDrive = nullptr;
}

void TFCdDrive::OkayClick()
{
    // The drive is stored before the check, so FFile keeps it even when the listing fails.
    FFile->SetDrive(platform::comboName(*DrivesCombo));
    std::vector<std::string> names;
    if (!morvane::listSubdirectories(morvane::dataDirectory(FFile->GetDrive()), names)) {
        // The editor keeps its text; the dialog stays open for another drive.
        platform::notices().notice(
            "NOTICE", "ERROR - Invalid Directory Structure\r\n      Looking for QGB CD-ROM Directory called '/DATA'\r\n"
                      "      Insert QGB Datasheet CD-ROM and Try Again.");
        return;
    }
    // The memo is cleared only after the listing succeeds; entries are then appended state by
    // state in the order the names were listed.
    FIndex->IndexMemo->clear();
    for (const auto& name : names)
        if (TFMain::isStateDir(name))
            ReadCountyFile(name);
    // accept ends the modal run started by IndexRecreateBtnClick before the editor is brought
    // forward.
    accept();
    FIndex->show();
    FIndex->raise();
}

void TFCdDrive::CancelClick()
{
    reject();
}

void TFCdDrive::ReadCountyFile(const std::string& directoryName)
{
    FFile->SetState(directoryName);
    // The code tested is the one FFile holds after SetState, not the raw directory name.
    const std::string state = FFile->GetState();
    // A code of no code table (VI) has no county list of its own.
    if (!TFFile::IsStateCode(state) && !TFFile::IsPacificCode(state) && !TFFile::IsOutsideCode(state))
        return;
    FFile->MakeCountyListPath();
    std::vector<std::string> lines;
    // A state whose county list cannot be read adds nothing, and the remaining states are still
    // read.
    if (!ds::readCountyList(FFile->GetCountyListPath(), lines))
        return;
    for (const auto& line : lines) {
        const std::string entry = morvane::countyIndexEntry(line);
        // Lines for which countyIndexEntry gives an empty text are skipped.
        if (!entry.empty())
            platform::addMemoLine(*FIndex->IndexMemo, entry);
    }
}
