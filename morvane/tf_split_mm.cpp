/*
 * Runs the "Split by area" window: an index method window for the area index file, whose default
 * content is a fixed table and not one read from input.
 */
#include "morvane/tf_split_mm.h"

#include "morvane/core/index_files.h"

TFSplitMM* FSplitMM = nullptr;

namespace {

// The "AREA" kind routes this window's use option to the area split.
const morvane::IndexMethodProfile kProfile{
    "Split by area",
    "AreaFile Options",
    {"Create a default DSARAEA.INX file", "Edit the DSAREA.INX file", "Use DSAREA.INX and begin Split"},
    "AREA",
    5};

} // namespace

TFSplitMM::TFSplitMM(QWidget* parent) : morvane::IndexMethodWindow(kProfile, parent)
{
    FSplitMM = this;
}

TFSplitMM::~TFSplitMM()
{
    if (FSplitMM == this)
        FSplitMM = nullptr;
}

std::vector<std::string> TFSplitMM::WriteDefaultAreaIndex() const
{
    // Unlike the quad and county windows, this one reads no input: it returns the default area
    // lines held in index_files.
    return morvane::defaultAreaIndex();
}
