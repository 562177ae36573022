/*
 * Runs the "Split By County" window: an index method window whose three options create, edit or
 * use the county index file. Its default index is built from the county names read from the input.
 */
#include "morvane/tf_split_county.h"

TFSplitCounty* FSplitCounty = nullptr;

namespace {

// The profile gives the title, the options heading, the three option labels and the "COUNTY" kind
// used by the shared index window.
const morvane::IndexMethodProfile kProfile{
    "Split By County",
    "Quad File Options",
    {"Create a default  DSCOUNTY.INX file", "Edit the DSCOUNTY.INX file", "Use DSCOUNTY.INX and begin Split"},
    "COUNTY",
    3};

} // namespace

TFSplitCounty::TFSplitCounty(QWidget* parent) : morvane::IndexMethodWindow(kProfile, parent)
{
    FSplitCounty = this;
}

TFSplitCounty::~TFSplitCounty()
{
    if (FSplitCounty == this)
        FSplitCounty = nullptr;
}

morvane::DefaultIndex TFSplitCounty::WriteDefaultCountyIndex(platform::LineReader& input)
{
    // Builds the default index from the input through the shared name-index writer with the County
    // kind; the quad window does the same with the Quad kind.
    return writeDefaultNameIndex(input, morvane::IndexKind::County);
}
