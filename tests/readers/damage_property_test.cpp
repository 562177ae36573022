// Every reader of datasheet files held to one reading of damaged files: the
// station rule written out again in reference_reading.h, apart from the
// scanner. A file and the new datasheets that go with it run through the
// scanner, the list, the type reload, the viewer, Save As in every format,
// Kavro's Merge/Replace, the join in every format with and without a type
// code, every split, Pellorin's lists, Commit and UNDO (reader_checks.h
// says what each is held to). A reader that disagrees fails with its name,
// the file (a seed, or a fixed case's name) and the station it met.
//
// Fixed cases first (faults found before), then random files: one to three
// faults of the menu in damaged_file.h placed together, one file in ten
// over 600 KiB with its damage where the readers' buffers end.
// DS_DAMAGE_SEED and DS_DAMAGE_FILES choose the random files; a failure
// says how to make its file again, and keeps it.
#include <gtest/gtest.h>

#include <iostream>

#include "tests/readers/damage_run.h"
#include "tests/readers/damaged_file.h"

namespace {

using damage::DraftLine;
using damage::Fault;
using damage::FileDraft;
using damage::pidOf;
using damage::SheetMaker;

struct FixedCase {
    std::string name;
    FileDraft old;
    FileDraft fresh;
};

// The new datasheets of the PIDs, as a merge's data file: well formed, and
// one station more.
FileDraft freshFile(std::vector<std::string> pids)
{
    SheetMaker maker('n', 7);
    pids.push_back("BA0001");
    FileDraft file;
    for (const std::string& pid : pids)
        file.sheets.push_back(maker.make(pid, 2));
    return file;
}

// A file of the lines as given, in one draft.
FileDraft rawFile(std::vector<DraftLine> lines)
{
    FileDraft file;
    file.sheets.push_back({"", true, std::move(lines)});
    return file;
}

FixedCase withFaults(std::string name, std::vector<std::pair<Fault, std::size_t>> faults,
                     std::vector<std::string> replaced, int stations = 12)
{
    SheetMaker maker('o', 11);
    FileDraft old = damage::plainFile(maker, stations);
    for (const auto& [fault, at] : faults)
        damage::apply(old, fault, at, maker);
    return {std::move(name), std::move(old), freshFile(std::move(replaced))};
}

void insertLines(FileDraft& file, std::size_t station, std::size_t at, const std::vector<std::string>& texts)
{
    auto& lines = file.sheets[station].lines;
    for (std::size_t i = 0; i < texts.size(); ++i)
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at + i), DraftLine{texts[i]});
}

// Faults found before, each once more as it was met.
std::vector<FixedCase> earlierCases()
{
    std::vector<FixedCase> cases;
    {
        // A damaged header between two bare CRs: the line before it and the
        // header itself lost their LFs.
        FixedCase c =
            withFaults("damaged header with a bare CR on each side", {{Fault::DamagedHeader, 4}}, {pidOf(5), pidOf(9)});
        c.old.sheets[3].lines.back().end = "\r";
        c.old.sheets[4].lines.front().end = "\r";
        c.old.faults.push_back("station 3 (AA0003): a bare CR ends its last line and station 4's damaged header");
        cases.push_back(std::move(c));
    }
    // A stray line of the next PID closes a station, then that station's
    // header is damaged.
    for (const std::size_t replaced : {4, 5})
        cases.push_back(withFaults(
            "stray line of the next PID before its damaged header, " + pidOf(static_cast<int>(replaced)) + " replaced",
            {{Fault::StrayAfterLast, 4}, {Fault::DamagedHeader, 5}}, {pidOf(static_cast<int>(replaced))}));
    {
        // Stray lines of the other cut station's PID.
        FixedCase c = withFaults("cut headers at the first and last station",
                                 {{Fault::HeaderCut20, 0}, {Fault::HeaderCut30, 3}}, {pidOf(0), pidOf(3)}, 4);
        insertLines(c.old, 0, 4, {" AA0002  PID         -  AA0002 stray"});
        c.old.sheets[3].lines.front().end = "\n";
        c.old.sheets[3].lines.push_back({" AA0000  PID         -  AA0000 stray", "\r"});
        c.old.faults.push_back("stations 0 and 3: a stray line of AA0002 in the middle of AA0000; AA0003's header "
                               "ends in an LF alone, its last line is one of AA0000 ending in a bare CR");
        cases.push_back(std::move(c));
    }
    return cases;
}

// Damage that made readers disagree, lose or double lines while each
// applied the station rule by itself: twelve stations AA0000-AA0011 unless
// said.
std::vector<FixedCase> misreadCases()
{
    std::vector<FixedCase> cases;
    for (const char* text : {"", " DATABASE = NGSIDB", "~#\xb5 garbled"}) {
        FixedCase c = withFaults(std::string("`") + text + "` after a station's 8th line", {}, {pidOf(5)});
        insertLines(c.old, 5, 8, {text});
        cases.push_back(std::move(c));
    }
    cases.push_back(withFaults("a station of bare CRs, header included", {{Fault::BareCrStation, 5}}, {pidOf(5)}));
    cases.push_back(withFaults("a file of bare CRs", {{Fault::BareCrFile, 0}}, {pidOf(5), pidOf(11)}));
    for (const bool emptyBeforeLast : {false, true}) {
        // Its DESIGNATION line makes AA0005 the station's own PID as well:
        // after an empty line, a line of it opens nothing.
        FixedCase c = withFaults(std::string("a line of AA0009 first in AA0005") +
                                     (emptyBeforeLast ? ", an empty line before its last" : ""),
                                 {}, {pidOf(5), pidOf(9)});
        insertLines(c.old, 5, 1, {" AA0009  PID         -  AA0009 stray"});
        if (emptyBeforeLast)
            insertLines(c.old, 5, c.old.sheets[5].lines.size() - 1, {""});
        cases.push_back(std::move(c));
    }
    cases.push_back(withFaults("an empty line, then a line of the next PID, at a station's end",
                               {{Fault::EmptyLineLast, 4}, {Fault::StrayAfterLast, 4}}, {pidOf(5)}));
    // Whether a stray line is written twice depended on where the reads of
    // 254 characters fell: every remark count moves them.
    for (int remarks = 0; remarks < 8; ++remarks) {
        FixedCase c =
            withFaults("an UPDATE station of bare CRs ending in a stray line, " + std::to_string(remarks) + " remarks",
                       {}, {pidOf(3), pidOf(5)});
        SheetMaker maker('n', 3);
        c.fresh.sheets[1] = maker.make(pidOf(5), remarks);
        damage::apply(c.fresh, Fault::StrayUnrelatedLast, 1, maker);
        damage::apply(c.fresh, Fault::BareCrStation, 1, maker);
        cases.push_back(std::move(c));
    }
    {
        const std::string header = "1        Quarndale Geomark Bureau,   Retrieval Date = MARCH 3, 2005";
        cases.push_back({"a shifted DESIGNATION after a bare CR in OLD",
                         rawFile({{header},
                                  {" AA0001  DESIGNATION -  ALPHA"},
                                  {header},
                                  {" CC0003  DESIGNATION -  C"},
                                  {" AB1234  X", "\r"},
                                  {"garbage"},
                                  {" AB1234  DESIGNATION -  SHIFTED"},
                                  {"   x"}}),
                         rawFile({{header}, {" AA0001  DESIGNATION -  PEAK"}})});
    }
    cases.push_back(
        withFaults("a line over 149 characters, then a stray line", {{Fault::LongLineThenStray, 5}}, {pidOf(5)}));
    for (const char* text : {"", " DATABASE = NGSIDB"}) {
        FixedCase c = withFaults(std::string("`") + text + "` right after a header", {}, {pidOf(5)});
        insertLines(c.old, 5, 1, {text});
        cases.push_back(std::move(c));
    }
    {
        FixedCase c = withFaults("a stray DESIGNATION line, then lines of the station's first PID", {}, {pidOf(6)});
        insertLines(c.old, 5, c.old.sheets[5].lines.size(),
                    {" AA0006  DESIGNATION -  MARK AA0006", " AA0005  remark", "", " AA0005  last"});
        cases.push_back(std::move(c));
    }
    return cases;
}

// Readers that still read stations by a rule of their own: what they
// disagree on is shown after each test, and fails it only with
// DS_DAMAGE_EXCUSE_NONE set. A reader comes off the list once it takes its
// stations from the scanner; the summary names those on it that agreed.
const std::vector<std::string> kExcused = {};

void runFixed(const std::vector<FixedCase>& cases)
{
    damage::Guard guard(kExcused);
    for (const FixedCase& c : cases)
        guard.run(damage::fileCase(c.old, c.fresh, "H-1"), c.name, "a fixed case of " __FILE__);
    if (guard.anyDisagreed())
        std::cout << guard.summary();
}

} // namespace

TEST(DamagedFiles, FixedCasesThroughEveryReader)
{
    runFixed(earlierCases());
}

TEST(DamagedFiles, KnownMisreadingsThroughEveryReader)
{
    runFixed(misreadCases());
}

TEST(DamagedFiles, RandomDamageThroughEveryReader)
{
    const unsigned seed = damage::seedFromEnvironment(20261211);
    const int files = damage::filesFromEnvironment(60);
    damage::Guard guard(kExcused);
    for (int i = 0; i < files; ++i) {
        const unsigned fileSeed = seed + static_cast<unsigned>(i);
        const std::string name = "seed " + std::to_string(fileSeed);
        guard.run(damage::randomCase(fileSeed), name,
                  "DS_DAMAGE_SEED=" + std::to_string(fileSeed) + " DS_DAMAGE_FILES=1 makes it again");
    }
    if (guard.anyDisagreed())
        std::cout << guard.summary();
}
