#pragma once
// Where stations begin and end: the one place that decides it. Every reader
// that lists, shows, tests, copies, skips, replaces, counts or splits
// stations takes them from a StationScanner.
//
// The scanner reads whole lines (a line is never cut at a read's length) and
// hands a reader each line of the file in order, as forEachLineIn splits a
// line read up to its LF: those are the units the outputs write, byte for
// byte. For the rule alone, a CR that no LF follows ends a line too.
//
// The rule:
// - A station opens at a header line.
// - It also opens at a line holding a PID that is not one of the station's
//   own when the line before it holds no PID: that line before (a damaged
//   header, or a line between stations) begins the station. When that line
//   before is the text after a bare CR inside a line of the station before
//   (one that holds a PID), it stays there, and the station begins at the
//   line holding the PID.
// - A station's own PIDs are that of its first line holding one and that of
//   every DESIGNATION line read so far. A line of another PID right after a
//   line that holds one is a stray line of the station it stands in. A line
//   holding no PID (empty, garbled, " DATABASE = ...") ends nothing.
// - Before the first station, a line holding a PID opens one only after a
//   line that holds none (the file's first header damaged); the lines
//   before the first station belong to none.
// - A station is found by the PID it is listed under: that of its first
//   DESIGNATION line, else its first PID.
// Known limit: two stations of one PID with a damaged header between them
// read as one.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "datasheet/datasheet_format.h"
#include "datasheet/line_parsers.h"
#include "platform/line_reader.h"

namespace ds {

// One station as the scanner found it. In open() only the places are known
// (begin, opening, atHeader); in close() all of it.
struct Station {
    std::uint64_t begin = 0;    // its first byte: header line, damaged header, or first body line
    std::uint64_t opening = 0;  // the line that opened it: the header line, or the first body line
    std::uint64_t end = 0;      // the byte after its last line
    bool atHeader = false;      // opened at a header line
    std::string firstPid;       // the PID of its first line holding one; empty: none
    std::string designationPid; // the PID of its first DESIGNATION line; empty: none

    // The PID it is listed under and found by.
    std::string_view listedPid() const { return designationPid.empty() ? firstPid : designationPid; }
    bool hasDesignation() const { return !designationPid.empty(); }
};

// Reads a file's stations. A reader gives a visitor with three members, each
// returning whether to read on:
//   bool open(const Station&)                             a station begins;
//   bool line(std::string_view line, std::uint64_t offset) one line, as the
//       file holds it (line end kept), of the station opened last, or
//       before the first station when none is open yet;
//   bool close(const Station&)                            the station ended.
// Every line of the file from where the scan starts is given once, in
// order; open() comes before a station's first line and close() after its
// last. A member that returns false ends the scan (a close() at the next
// station's opening line: that line is read but not given).
class StationScanner {
public:
    // `reader` is open and reads whole lines (piece length 0).
    explicit StationScanner(platform::LineReader& reader) : reader_(reader) {}

    // Reads from the file's start.
    void rewind() { startAt(0, false); }
    // Reads from the first line of a station (its header line, or the first
    // body line of one whose header is damaged: the offsets the index
    // holds). That line opens a station whatever it holds.
    void startAtStation(std::uint64_t offset) { startAt(offset, true); }

    // True when the file was read to its end (then failed() tells whether a
    // read error ended it), false when the visitor stopped.
    template <typename Visitor>
    bool scan(Visitor& visitor);

    bool failed() const { return reader_.failed(); }

private:
    void startAt(std::uint64_t offset, bool atStation);
    bool ownPid(std::string_view pid) const;
    // The rule for the text of a line up to its first CR or LF. Returns
    // whether it opens a station; `header` tells whether it is a header line.
    bool opens(std::string_view text, bool& header);
    // Records the PIDs of a line of the open station.
    void notePid(std::string_view text);
    template <typename Visitor>
    bool take(Visitor& visitor, std::string_view line, std::uint64_t offset, bool breaksInside);
    template <typename Visitor>
    bool takeOther(Visitor& visitor, std::string_view line, std::uint64_t offset, bool breaksInside);
    template <typename Visitor>
    bool openStation(Visitor& visitor, std::uint64_t begin, std::uint64_t opening, bool atHeader);
    template <typename Visitor>
    bool releaseHeld(Visitor& visitor)
    {
        holding_ = false;
        return visitor.line(held_, heldOffset_);
    }

    platform::LineReader& reader_;
    Station station_;
    bool opened_ = false; // a station is open
    void addOwnPid(std::string_view pid);
    static std::uint64_t packedPid(std::string_view pid);

    // Its own PIDs, the first PID first; a station of many stray DESIGNATION
    // lines (stations run together without headers) has them all in the set
    // too, which is searched then, so that its lines are not read in a
    // quadratic time.
    static constexpr std::size_t kFewPids = 16;
    std::vector<std::array<char, 6>> own_;
    std::unordered_set<std::uint64_t> ownMany_;
    char first_[6] = {};           // its first PID; first_[0] is NUL when it has none
    bool afterPid_ = true;         // the last rule line held a PID (the file's start counts as one)
    bool startsAtStation_ = false; // the next line opens a station
    // A line that holds no PID (at its end) waits here for the next line,
    // which decides whether it begins a station as its damaged header.
    std::string held_;
    std::uint64_t heldOffset_ = 0;
    bool holding_ = false;
    bool heldApart_ = false; // no PID in the held line: not text after a bare CR in a line that holds one
};

template <typename Visitor>
bool StationScanner::openStation(Visitor& visitor, std::uint64_t begin, std::uint64_t opening, bool atHeader)
{
    if (opened_) {
        station_.end = begin;
        opened_ = false;
        if (!visitor.close(station_))
            return false;
    }
    station_.begin = begin;
    station_.opening = opening;
    station_.end = opening;
    station_.atHeader = atHeader;
    station_.firstPid.clear();
    station_.designationPid.clear();
    own_.clear();
    if (!ownMany_.empty()) // clear() empties every bucket, used or not
        ownMany_.clear();
    first_[0] = '\0';
    opened_ = true;
    return visitor.open(station_);
}

template <typename Visitor>
inline __attribute__((always_inline)) bool StationScanner::take(Visitor& visitor, std::string_view line,
                                                                std::uint64_t offset, bool breaksInside)
{
    // Most lines are lines of the station's first PID, not its DESIGNATION
    // line: nothing changes.
    if (!breaksInside && !holding_ && line.size() >= 7 && line[0] == ' ' && first_[0] != '\0' &&
        std::memcmp(line.data() + 1, first_, 6) == 0) [[likely]] {
        afterPid_ = true;
        if (line.size() > 9 && line[9] == 'D' && station_.designationPid.empty() && hasAt(line, 7, kDesignationLabel))
            [[unlikely]]
            station_.designationPid.assign(first_, 6);
        return visitor.line(line, offset);
    }
    return takeOther(visitor, line, offset, breaksInside);
}

template <typename Visitor>
__attribute__((noinline)) bool StationScanner::takeOther(Visitor& visitor, std::string_view line, std::uint64_t offset,
                                                         bool breaksInside)
{
    // The text after a bare CR inside the line holds no PID: forEachLineIn
    // splits a line before text that would.
    const std::string_view text = platform::cutAtLineEnd(line);
    bool header = false;
    if (startsAtStation_) {
        startsAtStation_ = false;
        header = isHeaderLine(text);
        afterPid_ = !header && !heldPid(text).empty();
        if (!openStation(visitor, offset, offset, header))
            return false;
    } else if (opens(text, header)) {
        // At a body line, the held line before it begins the station, but
        // text after a bare CR in a line of the station before stays there.
        const bool heldBegins = !header && holding_ && heldApart_;
        if (holding_ && !heldBegins && !releaseHeld(visitor))
            return false;
        if (!openStation(visitor, heldBegins ? heldOffset_ : offset, offset, header))
            return false;
        if (heldBegins && !releaseHeld(visitor))
            return false;
    } else if (holding_ && !releaseHeld(visitor)) {
        return false;
    }
    if (!header)
        notePid(text);
    if (breaksInside)
        afterPid_ = false;
    if (!afterPid_ && !header) {
        held_.assign(line);
        heldOffset_ = offset;
        heldApart_ = heldPid(text).empty();
        holding_ = true;
        return true;
    }
    return visitor.line(line, offset);
}

template <typename Visitor>
bool StationScanner::scan(Visitor& visitor)
{
    // A line that holds a CR besides its line end is rare: split out of
    // line, so that the step for every other line stays inlined.
    const auto parts = [&](std::string_view piece, std::uint64_t offset) __attribute__((noinline))
    {
        return forEachLineIn(piece, [&](std::string_view part, std::size_t at, bool breaksInside) {
            return take(visitor, part, offset + at, breaksInside);
        });
    };
    const bool ended = reader_.forEachPiece([&](std::string_view piece, std::uint64_t offset, bool innerCr)
                                                __attribute__((always_inline)) {
                                                    if (!innerCr) [[likely]]
                                                        return take(visitor, piece, offset, false);
                                                    return parts(piece, offset);
                                                });
    if (!ended)
        return false;
    if (holding_ && !releaseHeld(visitor))
        return false;
    if (!opened_)
        return true;
    opened_ = false;
    station_.end = reader_.position();
    return visitor.close(station_);
}

// Hands each station whole: each(station, bytes) after its last line, the
// bytes being its lines as the file holds them; the lines before the first
// station go to leading(bytes), once, before the first station (or at the
// end when there is none). Either returns whether to read on.
template <typename Each, typename Leading>
bool scanWholeStations(StationScanner& scanner, Each&& each, Leading&& leading)
{
    struct Collector {
        Each& each;
        Leading& leading;
        std::string bytes;
        bool inStation = false;
        bool open(const Station&)
        {
            if (!inStation && !leading(std::string_view(bytes)))
                return false;
            inStation = true;
            bytes.clear();
            return true;
        }
        bool line(std::string_view line, std::uint64_t)
        {
            bytes.append(line);
            return true;
        }
        bool close(const Station& station) { return each(station, std::string_view(bytes)); }
    } collector{each, leading, {}, false};
    const bool ended = scanner.scan(collector);
    if (ended && !collector.inStation)
        return leading(std::string_view(collector.bytes));
    return ended;
}

// Whether the line carries the PID at index 1-6 (a line too short to hold
// it does not).
inline bool carriesPid(std::string_view line, std::string_view pid)
{
    return line.size() > 1 && line.substr(1, 6) == pid;
}

// The PID whose lines make a station's datasheet, given the PID of its list
// entry: that one, or, for an entry with a blank PID (a station without a
// DESIGNATION line), the first PID of the station's lines (`held`, the PID
// the line read holds), once one is read. Empty while there is none.
class DatasheetPid {
public:
    explicit DatasheetPid(std::string_view listed) : blank_(listed.find_first_not_of(' ') == std::string_view::npos)
    {
        if (!blank_)
            pid_.assign(listed);
    }
    // The PID the line must carry to be one of the datasheet's.
    std::string_view forLine(std::string_view line)
    {
        if (blank_ && pid_.empty())
            pid_.assign(heldPid(line));
        return pid_;
    }

private:
    std::string pid_;
    bool blank_;
};

// The station that an index offset points at, found by its PID: read from
// `offset` (its opening line; an offset into the station before reaches it
// too) station by station, to the end of the first station with a line that
// carries `pid`. When the PID does not follow, the reading gives up at the
// second header line. The visitor's open() and line() see every line read,
// as StationScanner::scan gives them, line() with whether the line carries
// the PID (that of a blank PID: see DatasheetPid); returns whether a line
// carried it.
template <typename Visitor>
bool scanStationAt(StationScanner& scanner, std::uint64_t offset, std::string_view pid, Visitor& visitor)
{
    struct Finder {
        Visitor& visitor;
        DatasheetPid pid;
        bool found = false;
        int headers = 0;
        bool open(const Station& station)
        {
            if (found || (station.atHeader && ++headers == 2))
                return false;
            return visitor.open(station);
        }
        bool line(std::string_view line, std::uint64_t at)
        {
            const bool carries = carriesPid(line, pid.forLine(line));
            found = found || carries;
            return visitor.line(line, at, carries);
        }
        bool close(const Station&) { return !found; }
    } finder{visitor, DatasheetPid(pid)};
    scanner.startAtStation(offset);
    scanner.scan(finder);
    return finder.found;
}

} // namespace ds
