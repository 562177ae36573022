// The readers of the datasheet core that Kavro (and Pellorin's viewer) use:
// the scanner itself, the loader, the type reload, the viewer, Save As in
// every format and Merge/Replace.
#include <set>

#include "datasheet/datasheet_reader.h"
#include "datasheet/list_lines.h"
#include "datasheet/list_save.h"
#include "datasheet/offset_index.h"
#include "datasheet/station_loader.h"
#include "datasheet/station_scanner.h"
#include "itempick/core/available_items.h"
#include "itempick/core/item_writer.h"
#include "platform/line_list.h"
#include "platform/progress.h"
#include "tests/readers/expected_output.h"
#include "tests/readers/reader_checks.h"
#include "tests/support/test_files.h"

namespace readercheck {

using reference::ListEntry;
using reference::Reading;
using reference::Station;

// Builds one offset line per list entry, in list order: the entry's PID with the byte offset where
// the reference reading opens the entry's station. The result can be compared entry by entry with
// the offset lines a loader gives.
std::vector<std::string> locLinesOf(const Reading& reading, const std::vector<ListEntry>& list)
{
    std::vector<std::string> lines;
    for (const ListEntry& entry : list)
        lines.push_back(
            ds::MakeLocLine(entry.pid, static_cast<std::int64_t>(reading.opening(reading.stations[entry.station]))));
    return lines;
}

namespace {

// One list compared with one candidate: `same` counts the leading entries both hold alike, and
// `problem` stays empty only when the two lists are equal.
struct ListDifference {
    std::size_t same;
    std::string problem;
};

ListDifference listDifference(const std::vector<std::string>& got, const Reading& reading,
                              const std::vector<ListEntry>& list)
{
    const std::vector<std::string> expected = locLinesOf(reading, list);
    // Counts the common prefix. For example, if `got` has 3 entries, the candidate has 4 and the
    // first 3 agree, `same` is 3, which equals got.size() but not expected.size(), so the message
    // says the list ends early.
    std::size_t same = 0;
    while (same < got.size() && same < expected.size() && got[same] == expected[same])
        ++same;
    if (same == got.size() && same == expected.size())
        return {same, {}};
    const std::string at = "entry " + std::to_string(same + 1) + " of " + std::to_string(got.size()) + ": ";
    // Here `got` holds every expected entry plus more, so got[same] exists.
    if (same == expected.size())
        return {same, at + "`" + got[same] + "` is one entry more than the " + std::to_string(expected.size())};
    // The candidate has one offset line per list entry, so list[same] is the entry whose line was
    // wanted at the first difference.
    const std::string wanted = "`" + expected[same] + "` of " + label(reading, reading.stations[list[same].station]);
    if (same == got.size())
        return {same, at + "the list ends before " + wanted};
    return {same, at + "`" + got[same] + "` where " + wanted + " belongs"};
}

} // namespace

std::string listProblem(const std::vector<std::string>& got, const Reading& reading,
                        const std::vector<std::vector<ListEntry>>& candidates)
{
    // Only a difference that is not a match is ever stored here, so an empty `problem` means
    // nothing has been stored yet.
    ListDifference closest{0, {}};
    for (const auto& list : candidates) {
        ListDifference difference = listDifference(got, reading, list);
        // Any exact match ends the search with no problem. With no candidates, the result is empty
        // too.
        if (difference.problem.empty())
            return {};
        // Keeps the candidate followed longest. Example: prefixes of 2 and 5 report the one with
        // 5. On a tie the earlier candidate stays.
        if (closest.problem.empty() || difference.same > closest.same)
            closest = std::move(difference);
    }
    return closest.problem;
}

// Gives the viewer, Save As and the index a list taken from the reference reading rather than from
// the loader. Each list line holds only the entry's PID and the "MARK" field, and the offset lines
// come from locLinesOf.
ListedFile::ListedFile(const Reading& reading, const std::vector<ListEntry>& entries)
{
    for (const ListEntry& entry : entries)
        listLines.push_back(ds::MakeListLine("", entry.pid, "", "", "", "", "MARK"));
    locList.assign(locLinesOf(reading, entries));
}

itempick::Settings itemSettings(const itempick::Build& build)
{
    // Each name from itemNames() is chosen out of the items this build offers, and the header is
    // turned off.
    const itempick::AvailableTable table(build, true);
    itempick::Settings settings;
    for (const std::string& name : itemNames())
        settings.items.push_back(table.choice(name));
    settings.includeHeader = false;
    return settings;
}

namespace {

// Each code here gets its own checkTypeReload run.
const char* const kReloadCodes[] = {"H-1", "H-3", "V-2", "SAC"};

void checkScanner(Context& x)
{
    // Accepts every open and every line, and keeps a copy of each station when it closes, so
    // `stations` ends in scan order.
    struct Recorder {
        std::vector<ds::Station> stations;
        bool open(const ds::Station&) { return true; }
        bool line(std::string_view, std::uint64_t) { return true; }
        bool close(const ds::Station& station)
        {
            stations.push_back(station);
            return true;
        }
    } recorder;
    platform::LineReader reader(0);
    reader.open(x.data);
    ds::StationScanner scanner(reader);
    scanner.rewind();
    scanner.scan(recorder);
    const Reading& r = x.old;
    // Runs to the larger of the two counts, so that a count mismatch shows at the first index past
    // the shorter list. The check stops at its first failure.
    for (std::size_t i = 0; i < std::max(recorder.stations.size(), r.stations.size()); ++i) {
        if (i >= recorder.stations.size() || i >= r.stations.size()) {
            x.fail("station scanner", "gives " + std::to_string(recorder.stations.size()) + " stations, not " +
                                          std::to_string(r.stations.size()));
            return;
        }
        const ds::Station& got = recorder.stations[i];
        const Station& want = r.stations[i];
        // A station must agree in its byte begin, opening and end, its header flag, its first PID
        // and its DESIGNATION PID.
        if (got.begin != r.begin(want) || got.opening != r.opening(want) || got.end != r.end(want) ||
            got.atHeader != want.atHeader || got.firstPid != want.firstPid ||
            got.designationPid != want.designationPid) {
            x.fail("station scanner", "station " + std::to_string(i) + " is bytes " + std::to_string(got.begin) + "-" +
                                          std::to_string(got.end) + ", opened at " + std::to_string(got.opening) +
                                          ", first PID " + got.firstPid + ", DESIGNATION " + got.designationPid +
                                          "; not " + label(r, want) + ", first PID " + want.firstPid +
                                          ", DESIGNATION " + want.designationPid);
            return;
        }
    }
}

void checkList(Context& x)
{
    platform::NullProgress progress;
    ds::LoadedStations loaded;
    // A loader failure is recorded, but the list is still compared, using whatever `loaded` holds.
    if (!ds::loadStations(x.data, ds::kKavro, progress, loaded))
        x.fail("list", "the loader failed");
    // Only one candidate is given, so the offset lines must equal the reference list exactly.
    if (const std::string problem = listProblem(loaded.locLines, x.old, {x.oldList}); !problem.empty())
        x.fail("list", problem);
    // Each list line's PID must equal the first 6 characters of the offset line at the same index.
    // The loop is bounded by the shorter of the two lists and stops at the first mismatch.
    for (std::size_t i = 0; i < loaded.listLines.size() && i < loaded.locLines.size(); ++i)
        if (ds::listLinePid(loaded.listLines[i]) != std::string_view(loaded.locLines[i]).substr(0, 6)) {
            x.fail("list", "entry " + std::to_string(i + 1) + ": the list line `" + loaded.listLines[i] +
                               "` has another PID than its offset line `" + loaded.locLines[i] + "`");
            return;
        }
}

void checkTypeReload(Context& x, const std::string& code)
{
    platform::NullProgress progress;
    // A second reader opened on the same data file, with the Kavro read length, which the type
    // test uses apart from the loader's own reading.
    platform::LineReader typeFile(ds::kKavro.readLength());
    typeFile.open(x.data);
    ds::LoadedStations loaded;
    const std::string reader = "type reload " + code;
    if (!ds::loadStations(x.data, ds::kKavro, progress, loaded, ds::makeTypeTest(code, typeFile, ds::kKavro)))
        x.fail(reader, "the loader failed");
    // The reloaded list is accepted if it matches either list that passing() gives for this code,
    // with its last argument false or true.
    const std::string problem = listProblem(
        loaded.locLines, x.old,
        {passing(x.old, x.oldList, code, ds::kKavro, false), passing(x.old, x.oldList, code, ds::kKavro, true)});
    if (!problem.empty())
        x.fail(reader, problem);
}

// The station a list entry's PID finds, as the index answers, and what a
// datasheet save writes of it.
Expected sheetExpected(const Reading& reading, const std::vector<ListEntry>& list, const ListEntry& entry,
                       std::size_t index)
{
    Expected expected;
    const Station* station = reference::foundByList(reading, list, entry.pid);
    // The `what` prefix names the entry number and its PID, so a difference points at the list
    // entry as well as the station.
    const Owner owner{&reading, station, "entry " + std::to_string(index + 1) + " (" + entry.pid + "), "};
    for (const std::string_view line : reference::sheetOf(reading, *station))
        expected.add(line, owner);
    return expected;
}

void checkViewer(Context& x)
{
    // The index is built from reference offsets, so a wrong sheet here comes from the viewer's
    // reading and not from the loader.
    const ListedFile listed(x.old, x.oldList);
    const ds::OffsetIndex index(listed.locList);
    ds::DatasheetReader viewer;
    viewer.open(x.data);
    for (std::size_t i = 0; i < x.oldList.size(); ++i) {
        // The PID is read back out of the list line, as a list file would give it.
        const std::string pid(ds::listLinePid(listed.listLines[i]));
        const std::vector<std::string> shown = viewer.read(static_cast<std::uint64_t>(index.find(pid)), pid);
        const std::string problem =
            sheetExpected(x.old, x.oldList, x.oldList[i], i).differenceFrom({shown.begin(), shown.end()});
        if (!problem.empty()) {
            x.fail("viewer", "entry " + std::to_string(i + 1) + " (" + pid + ") " + problem);
            return;
        }
    }
}

void checkSaveAs(Context& x, int format)
{
    const std::string reader = "Save As format " + std::to_string(format);
    const ListedFile listed(x.old, x.oldList);
    const ds::OffsetIndex index(listed.locList);
    platform::RecordingNotices notices;
    platform::NullProgress progress;
    ds::ListSave request;
    request.target = x.path("saved" + std::to_string(format) + ".txt");
    request.format = format;
    request.dataPath = x.data;
    // Lookups go through the same reference index as the viewer, and the item writer shares this
    // lookup.
    request.lookup = [&index](std::string_view pid) { return index.find(pid); };
    const itempick::ItemSession session(itempick::kKavroItems, itemSettings(itempick::kKavroItems));
    itempick::StationItemWriter items(session, x.data, request.lookup, notices);
    request.stationItems = [&items](std::string_view pid, std::size_t i, std::string& records) {
        return items.WriteStationItems(pid, i, records);
    };
    // The save's result and its notices are checked before the output is read.
    x.expectQuiet(reader, ds::saveList(listed.listLines, request, notices, progress), notices);
    const std::string saved = testsupport::readFile(request.target);
    std::vector<std::vector<std::string>> keys;
    std::vector<const Station*> stations;
    Expected expected;
    std::string bytes;
    for (std::size_t i = 0; i < x.oldList.size(); ++i) {
        stations.push_back(reference::foundByList(x.old, x.oldList, x.oldList[i].pid));
        // Item-pick records are keyed by recordKeys of the station the PID finds. Every other
        // format is keyed by the entry's PID alone.
        keys.push_back(format == ds::kItemPickFormat ? recordKeys(x.old, *stations.back())
                                                     : std::vector<std::string>{x.oldList[i].pid});
        expected.addAll(sheetExpected(x.old, x.oldList, x.oldList[i], i));
    }
    // The expected datasheet bytes are each expected line followed by CR LF. For example, the
    // lines "A" and "B" give "A\r\nB\r\n".
    for (const std::string_view line : expected.texts())
        bytes.append(line).append("\r\n");
    std::string problem;
    if (format == ds::kDatasheetFormat && saved != bytes) {
        // When the bytes differ, the line texts are compared first. Only if those agree is the
        // fault put on the line ends.
        problem = expected.differenceFrom(reference::textsOf(saved));
        if (problem.empty())
            problem = "the lines are right, their line ends are not all CR LF";
    } else if (format != ds::kDatasheetFormat) {
        problem = recordsProblem(saved, keys, x.old, stations);
    }
    if (!problem.empty())
        x.fail(reader, problem);
}

// The target after a replace of the PIDs by their new datasheets: the
// first station taken by a PID gets its new datasheet, the others taken by
// it go; the PIDs no station was taken by are added at the end. A new
// datasheet is what Save As writes of its station, or (`whole`) all of the
// station: the merges hold every line of a station they take, and Save As
// writes a station's lines of its listed PID; the merge writes as Save As.
Expected mergedTarget(const Context& x, const std::vector<std::string>& pids, bool byDesignation, bool whole)
{
    // Holds the PIDs whose new datasheet has already been written, so that a later station taken
    // by the same PID is dropped instead of written again.
    std::set<std::string> written;
    Expected expected;
    const auto newSheet = [&](const std::string& pid) {
        const auto entry =
            std::find_if(x.freshList.begin(), x.freshList.end(), [&](const ListEntry& e) { return e.pid == pid; });
        // A whole station is found through entry->station, while a sheet goes through the index
        // rule in sheetExpected, with the entry's position as its number.
        if (whole)
            expected.addStation(x.freshReading, x.freshReading.stations[entry->station]);
        else
            expected.addAll(sheetExpected(x.freshReading, x.freshList, *entry,
                                          static_cast<std::size_t>(entry - x.freshList.begin())));
        written.insert(pid);
    };
    // The old file's lines before its first station stay first in the target.
    expected.addLeading(x.old);
    for (const Station& station : x.old.stations) {
        // The first PID in `pids` order that takes the station decides. Example: with pids {A, B}
        // and old stations S1(A), S2(C), S3(A), the target is the leading lines, the new A, then
        // S2. S3 is dropped, and the new B comes at the end.
        const auto taken = std::find_if(pids.begin(), pids.end(),
                                        [&](const std::string& pid) { return takenBy(station, pid, byDesignation); });
        if (taken == pids.end())
            expected.addStation(x.old, station);
        else if (!written.count(*taken))
            newSheet(*taken);
    }
    for (const std::string& pid : pids)
        if (!written.count(pid))
            newSheet(pid);
    return expected;
}

void checkMerge(Context& x)
{
    const std::string reader = "Kavro Merge/Replace";
    // The PIDs to replace, together with the index and the lookup below, come from the fresh
    // reading and its list; the target starts as the old file.
    const std::vector<std::string> pids = replaceablePids(x.freshReading, x.freshList);
    const ListedFile fresh(x.freshReading, x.freshList);
    const ds::OffsetIndex index(fresh.locList);
    platform::RecordingNotices notices;
    platform::NullProgress progress;
    ds::ListMerge request;
    request.target = x.path("target.dat");
    request.backup = x.path("dsdata0.bak");
    request.dataPath = x.fresh;
    request.lookup = [&index](std::string_view pid) { return index.find(pid); };
    // The target must hold the old file's bytes before the merge, because the expectations build
    // on x.old.
    testsupport::writeFile(request.target, x.c.oldBytes);
    x.expectQuiet(reader, ds::mergeList(pids, request, notices, progress), notices);
    // Four acceptable targets: stations taken by listed PID or by DESIGNATION PID, each with new
    // datasheets written as Save As writes them or as whole stations.
    const Expected listed = mergedTarget(x, pids, false, false), designated = mergedTarget(x, pids, true, false);
    const Expected listedWhole = mergedTarget(x, pids, false, true),
                   designatedWhole = mergedTarget(x, pids, true, true);
    const std::string target = testsupport::readFile(request.target);
    const std::string problem =
        differenceFromAll({&listed, &designated, &listedWhole, &designatedWhole}, reference::textsOf(target));
    if (!problem.empty())
        x.fail(reader, problem);
}

} // namespace

void checkKavroReaders(Context& x)
{
    // Every check records its failures through x.fail and returns, so one failing reader does not
    // stop the ones after it.
    checkScanner(x);
    checkList(x);
    for (const char* code : kReloadCodes)
        checkTypeReload(x, code);
    checkViewer(x);
    // Runs every format number from kDatasheetFormat through kItemPickFormat, inclusive.
    for (int format = ds::kDatasheetFormat; format <= ds::kItemPickFormat; ++format)
        checkSaveAs(x, format);
    checkMerge(x);
}

} // namespace readercheck
