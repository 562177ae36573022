/*
 * Keeps StationScanner's per-station PID bookkeeping. startAt seeks and resets all scan state.
 * opens applies the station-opening rule to a line's text. notePid records the open station's
 * first PID and every DESIGNATION PID as its own. Own PIDs sit in a short vector compared with
 * memcmp until it holds kFewPids entries; then all of them are also put in a set of packed keys,
 * which ownPid searches from then on.
 */
#include "datasheet/station_scanner.h"

namespace ds {

void StationScanner::startAt(std::uint64_t offset, bool atStation)
{
    reader_.seek(offset);
    station_ = Station{};
    opened_ = false;
    own_.clear();
    ownMany_.clear();
    afterPid_ = true;
    startsAtStation_ = atStation;
    holding_ = false;
    std::memset(first_, '\0', sizeof first_);
}

// Packs the six PID bytes into the low bytes of a zeroed 64-bit integer used as the set key; pid
// must hold at least six characters.
std::uint64_t StationScanner::packedPid(std::string_view pid)
{
    std::uint64_t packed = 0;
    std::memcpy(&packed, pid.data(), 6);
    return packed;
}

bool StationScanner::ownPid(std::string_view pid) const
{
    if (!ownMany_.empty())
        return ownMany_.count(packedPid(pid)) != 0;
    for (const auto& own : own_)
        if (std::memcmp(own.data(), pid.data(), 6) == 0)
            return true;
    return false;
}

void StationScanner::addOwnPid(std::string_view pid)
{
    if (ownMany_.empty() && own_.size() < kFewPids) {
        std::array<char, 6> own{};
        pid.copy(own.data(), 6);
        own_.push_back(own);
        return;
    }
    if (ownMany_.empty())
        for (const auto& own : own_)
            ownMany_.insert(packedPid(std::string_view(own.data(), 6)));
    ownMany_.insert(packedPid(pid));
}

bool StationScanner::opens(std::string_view text, bool& header)
{
    if (isHeaderLine(text)) {
        header = true;
        afterPid_ = false;
        return true;
    }
    const std::string_view pid = heldPid(text);
    if (pid.empty()) {
        afterPid_ = false;
        return false;
    }
    // With no own PID yet, a PID line after a PID-less line opens a station only when none is
    // open, so a damaged header's first body line stays in its station.
    const bool opening = !afterPid_ && (own_.empty() ? !opened_ : !ownPid(pid));
    afterPid_ = true;
    return opening;
}

void StationScanner::notePid(std::string_view text)
{
    const std::string_view pid = heldPid(text);
    if (pid.empty() || !opened_)
        return;
    if (own_.empty()) {
        addOwnPid(pid);
        station_.firstPid.assign(pid);
        pid.copy(first_, 6);
    }
    if (hasAt(text, 7, kDesignationLabel)) {
        if (station_.designationPid.empty())
            station_.designationPid.assign(pid);
        if (!ownPid(pid))
            addOwnPid(pid);
    }
}

} // namespace ds
