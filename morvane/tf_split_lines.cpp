/*
 * Runs the "Split by #Lines" window: a count split window that cuts the file every given number of
 * lines, with "20000" offered first.
 */
#include "morvane/tf_split_lines.h"

TFSplitLines* FSplitLines = nullptr;

namespace {

// Same profile layout as the bytes and stations splits, with a line count as its kind.
const morvane::CountSplitProfile kProfile{"Split by #Lines",        "Output File Length=", "20000", "Lines", true,
                                          morvane::CountKind::Lines};

} // namespace

TFSplitLines::TFSplitLines(QWidget* parent) : morvane::CountSplitWindow(kProfile, parent)
{
    // Set by the constructor and cleared by the destructor only while it still points at this
    // window.
    FSplitLines = this;
}

TFSplitLines::~TFSplitLines()
{
    if (FSplitLines == this)
        FSplitLines = nullptr;
}
