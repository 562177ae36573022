/*
 * Runs the "Split by #Stations" window: a count split window that cuts the file every given number
 * of stations, with "100" offered first.
 */
#include "morvane/tf_split_stations.h"

TFSplitStations* FSplitStations = nullptr;

namespace {

// The flag here differs from the bytes and lines profiles, and the kind counts stations.
const morvane::CountSplitProfile kProfile{
    "Split by #Stations", "Output File Stations =", "100", "Stations", false, morvane::CountKind::Stations};

} // namespace

TFSplitStations::TFSplitStations(QWidget* parent) : morvane::CountSplitWindow(kProfile, parent)
{
    // Set by the constructor and cleared by the destructor only while it still points at this
    // window.
    FSplitStations = this;
}

TFSplitStations::~TFSplitStations()
{
    if (FSplitStations == this)
        FSplitStations = nullptr;
}
