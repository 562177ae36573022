/*
 * Runs the "Split by Bytes" window: a count split window set up to cut the file into pieces of a
 * size in megabytes, with "1.4" offered first.
 */
#include "morvane/tf_split_bytes.h"

TFSplitBytes* FSplitBytes = nullptr;

namespace {

// The profile holds the title, the label, the default value, the unit, a flag and the count kind
// that CountSplitWindow works with.
const morvane::CountSplitProfile kProfile{"Split by Bytes",         "Output File Size =", "1.4", "Megabytes", true,
                                          morvane::CountKind::Bytes};

} // namespace

TFSplitBytes::TFSplitBytes(QWidget* parent) : morvane::CountSplitWindow(kProfile, parent)
{
    // Set by the constructor and cleared by the destructor only while it still points at this
    // window.
    FSplitBytes = this;
}

TFSplitBytes::~TFSplitBytes()
{
    if (FSplitBytes == this)
        FSplitBytes = nullptr;
}
