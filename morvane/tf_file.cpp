/*
 * A hidden widget holding the file state the windows share: drive, state code, county list path,
 * type code, working directory and split file. Its datasheet checks pass straight to the ds
 * library with the kMorvane format. The constructor registers a callback with
 * platform::setInputsInUse that lists the files now used as inputs, so that a save elsewhere can
 * refuse to write over them. The destructor removes that callback.
 */
#include "morvane/tf_file.h"

#include <QListWidget>

#include "datasheet/cdrom.h"
#include "datasheet/code_tables.h"
#include "datasheet/datasheet_format.h"
#include "datasheet/type_filter.h"
#include "morvane/tf_disk.h"
#include "morvane/tf_main.h"
#include "platform/files.h"
#include "platform/inputs_in_use.h"
#include "platform/qt/memo.h"

// Set by the constructor and cleared by the destructor only while it still points at this widget.
TFFile* FFile = nullptr;

TFFile::TFFile(QWidget* parent) : QWidget(parent)
{
    FFile = this;
    setVisible(false);
    CurrentFile.clear();
    WorkDir.clear();
    ResetFileState();
    // The callback reads FFile at each call, so it yields an empty list whenever no TFFile is
    // registered.
    platform::setInputsInUse([] { return FFile ? FFile->InputsInUse() : std::vector<std::string>{}; });
}

TFFile::~TFFile()
{
    if (FFile == this) {
        FFile = nullptr;
        platform::setInputsInUse(nullptr);
    }
}

std::vector<std::string> TFFile::InputsInUse() const
{
    // The split file is listed first even before one is chosen, as an empty path.
    std::vector<std::string> inputs{SplitFile};
    // Only the selected rows of the main list count, each as FMain->EntryPath gives it.
    if (FMain)
        for (int row = 0; row < FMain->MorvaneList->count(); ++row)
            if (FMain->MorvaneList->item(row)->isSelected())
                inputs.push_back(FMain->EntryPath(row));
    // Every name in the disk window's memo counts, whether selected or not.
    if (FDisk)
        for (std::string& line : platform::memoNames(*FDisk->MorvaneMemo))
            inputs.push_back(std::move(line));
    return inputs;
}

void TFFile::ResetFileState()
{
    Drive.clear();
    State.clear();
    CountyListPath.clear();
    OutputFormat = 0;
    TypeCode.clear();
    ExistAnswer = 0;
    // The working directory goes back to the process's current directory.
    SetWorkDir(platform::currentDirectory());
}

void TFFile::MakeCountyListPath()
{
    const std::string path = ds::countyListPath(Drive, State);
    // An empty path leaves the previous CountyListPath in place, so GetCountyListPath can still
    // name the last state's list.
    if (!path.empty())
        CountyListPath = path;
}

void TFFile::SetTypeOrder(char order)
{
    // The type code is rebuilt with the new order rather than replaced.
    TypeCode = ds::typeCodeWithOrder(TypeCode, order);
}

bool TFFile::StationMatchesType(const std::string& pid, platform::LineReader& file, std::uint64_t offset) const
{
    return ds::StationMatchesType(TypeCode, pid, file, offset, ds::kMorvane);
}

bool TFFile::IsDatasheetFile(const std::string& path)
{
    return ds::IsDatasheetFile(path, ds::kMorvane);
}

bool TFFile::IsStateCode(const std::string& code)
{
    return ds::IsStateCode(code);
}

bool TFFile::IsPacificCode(const std::string& code)
{
    return ds::IsPacificCode(code);
}

bool TFFile::IsOutsideCode(const std::string& code)
{
    return ds::IsOutsideCode(code);
}
