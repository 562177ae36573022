#pragma once
// Generated datasheet files and the damage done to them, for the damage
// test. A file is made from drafts, one per station, then damaged by one to
// three faults of a menu placed together (in one station or its
// neighbours), and written out; what was done is kept as text, so that a
// failure tells which file it met.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace damage {

struct DraftLine {
    std::string text;
    std::string end = "\r\n";
};

// The lines one generated station is written from, its header line first
// (unless the damage took it away).
struct SheetDraft {
    std::string pid;
    bool headed = true;
    std::vector<DraftLine> lines;

    std::size_t bodyStart() const { return headed ? 1 : 0; }
};

struct FileDraft {
    std::vector<SheetDraft> sheets;
    bool finalLineEnd = true;
    std::vector<std::string> faults; // what the damage did, one line each
    std::vector<int> kinds;          // the Fault of each, for the summary

    std::string bytes() const;
    std::string describe() const;
};

// The menu. A stray line holds the PID of the station before, of the one
// after, or one no station has; it is the station's first body line, one
// in its middle or its last line.
enum class Fault {
    DamagedHeader,
    HeaderCut20,
    HeaderCut30,
    HeaderWithoutComma, // still a header line: the comma and the rest are cut
    MissingHeader,
    // An empty, garbled or " DATABASE = ..." line as the station's 3rd or
    // 7th line (its header the 1st), in its middle (after more than five
    // lines in a long station) or as its last.
    EmptyLine3,
    EmptyLine7,
    EmptyLineMiddle,
    EmptyLineLast,
    GarbledLine3,
    GarbledLine7,
    GarbledLineMiddle,
    GarbledLineLast,
    DatabaseLine3,
    DatabaseLine7,
    DatabaseLineMiddle,
    DatabaseLineLast,
    StrayBeforeFirst,
    StrayBeforeMiddle,
    StrayBeforeLast,
    StrayAfterFirst,
    StrayAfterMiddle,
    StrayAfterLast,
    StrayUnrelatedFirst,
    StrayUnrelatedMiddle,
    StrayUnrelatedLast,
    StrayDesignationBefore,
    StrayDesignationAfter,
    StrayDesignationUnrelated,
    LongLine149,
    LongLine149Header, // a header's text where a 149-character read would begin
    LongLine254,
    LongLine254Header,
    LongLineThenStray,
    BareCrEnd,
    LfEnd,
    BareCrStation,
    LfStation,
    BareCrFile,
    LfFile,
    NoFinalLineEnd,
    Count
};

const char* nameOf(Fault fault);

std::string pidOf(int number); // AA0000, AA0001, ...

// Makes well-formed stations: every line that may hold one ends in a serial
// mark of its own, so that a line can be told apart from every other; the
// version letter tells the datasheets of two files apart in a merged one.
class SheetMaker {
public:
    SheetMaker(char version, unsigned seed) : version_(version), random_(seed) {}

    // Header, DESIGNATION, PID, county, quad and position lines, the two
    // orders (a SACS line for some), then the remarks.
    SheetDraft make(const std::string& pid, int remarks);
    std::string mark();
    // A PID that no station has.
    std::string unrelatedPid();
    std::mt19937& random() { return random_; }

private:
    char version_;
    int serial_ = 0;
    int unrelated_ = 0;
    std::mt19937 random_;
};

// Stations pidOf(0) .. pidOf(count - 1).
FileDraft plainFile(SheetMaker& maker, int count, int remarks = 2);

// Does one fault to the station at `at` (file-wide faults ignore it).
void apply(FileDraft& file, Fault fault, std::size_t at, SheetMaker& maker);

// A random damaged file: 2 to 12 stations, or one in ten over 600 KiB
// with its damage where the readers' buffers end.
FileDraft randomFile(SheetMaker& maker);

// The new datasheets of the merges: a station for each PID, damaged from a
// smaller menu that keeps every station listed under its own PID (no
// header taken away, strays only of PIDs no station has).
FileDraft updateFile(SheetMaker& maker, const std::vector<std::string>& pids);

// A merge takes only a file one of whose first hundred 149-character reads
// begins with a header: when none does, the first station's header is
// made whole again (said in the faults).
void keepOneHeaderRead(FileDraft& file);

} // namespace damage
