#pragma once
// The stations of a datasheet file as the damage test reads them: the
// station rule written out again over the file's bytes, apart from the
// scanner the readers use, so that every reader can be held to it.
//
// Two kinds of line:
// - a rule line ends at an LF, or at a CR that no LF follows (a line whose
//   LF was lost); the rule reads these;
// - a written line is what an output keeps as one line: it ends at an LF,
//   or at such a CR when what follows begins a header or holds a PID. Text
//   after a CR that does neither stays in the written line it stands in.
//   Every station begins at a written line, so outputs are compared in
//   written lines (their first rule line: what every format keeps of one).
//
// The rule: a station opens at a header line, or at a rule line holding a
// PID that is not among the station's own when the rule line before holds
// none (the file's start counts as one that does). That line before begins
// the station (its damaged header, or a line between stations) unless it is
// text after a CR in a written line that begins with a PID: then the
// station begins at the line holding the PID. Its own PIDs: that of its
// first line holding one, and that of every DESIGNATION line read so far.
// It is found by its listed PID: its first DESIGNATION line's, else its
// first. Lines before the first station belong to none.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

// Views into the bytes it was read from.
struct WrittenLine {
    std::uint64_t offset = 0;
    std::string_view bytes; // as the file holds them, line end included
    std::string_view text;  // its first rule line, without its end
};

struct Station {
    std::size_t first = 0; // its written lines: [first, last)
    std::size_t last = 0;
    std::size_t opening = 0; // the written line that opened it
    bool atHeader = false;
    std::string firstPid;
    std::string designationPid; // of its first DESIGNATION line; empty: none
    std::vector<std::string> own;

    const std::string& listedPid() const { return designationPid.empty() ? firstPid : designationPid; }
    bool owns(std::string_view pid) const;
};

struct Reading {
    std::shared_ptr<const std::string> bytes; // what the lines view
    std::vector<WrittenLine> lines;
    std::size_t leading = 0; // written lines before the first station
    std::vector<Station> stations;

    std::uint64_t begin(const Station& s) const { return offsetOf(s.first); }
    std::uint64_t opening(const Station& s) const { return lines[s.opening].offset; }
    std::uint64_t end(const Station& s) const { return offsetOf(s.last); }
    std::uint64_t offsetOf(std::size_t line) const;
    std::uint64_t size = 0;
};

// The PID a line holds at index 1-6 (after a blank: two capitals, four
// digits); empty when none.
std::string_view pidIn(std::string_view text);
bool isHeader(std::string_view text);
bool isDesignation(std::string_view text);

// The written lines of any bytes (an output's too), viewing them.
std::vector<WrittenLine> writtenLines(std::string_view bytes);
std::vector<std::string_view> textsOf(std::string_view bytes);

Reading read(std::string bytes);

// The station list the loaders make of a reading: one entry per station,
// under its first DESIGNATION line's PID (blank without one; the first
// station takes one read before it), at its opening line; the last
// station only when it has a DESIGNATION line.
struct ListEntry {
    std::string pid; // empty: listed with a blank PID
    std::size_t station = 0;
};
std::vector<ListEntry> listOf(const Reading& reading);

// The station a PID/offset index answers for the PID: the first listed
// under it; nullptr when none.
const Station* foundByList(const Reading& reading, const std::vector<ListEntry>& list, std::string_view pid);

// What a datasheet save writes of a station (and the viewer shows): its
// header line when that begins with the header's text and comma (else an
// empty line), then its written lines that hold its listed PID.
std::vector<std::string_view> sheetOf(const Reading& reading, const Station& station);

} // namespace reference
