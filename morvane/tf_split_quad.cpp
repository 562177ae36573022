/*
 * Runs the "Split by Quad" window: an index method window for the quad index file, whose default
 * index is built from the quad names found in the input.
 */
#include "morvane/tf_split_quad.h"

TFSplitQuad* FSplitQuad = nullptr;

namespace {

// The "QUAD" kind routes this window's use option to the quad split in FSplitOptions.
const morvane::IndexMethodProfile kProfile{
    "Split by Quad",
    "Quad File Options",
    {"Create a default Quad DSQUAD.INX file", "Edit the DSQUAD.INX file", "Use DSQUAD.INX and begin Split"},
    "QUAD",
    4};

} // namespace

TFSplitQuad::TFSplitQuad(QWidget* parent) : morvane::IndexMethodWindow(kProfile, parent)
{
    FSplitQuad = this;
}

TFSplitQuad::~TFSplitQuad()
{
    if (FSplitQuad == this)
        FSplitQuad = nullptr;
}

morvane::DefaultIndex TFSplitQuad::WriteDefaultQuadIndex(platform::LineReader& input)
{
    // Builds the default index from the input through the shared name-index writer with the Quad
    // kind.
    return writeDefaultNameIndex(input, morvane::IndexKind::Quad);
}
