/*
 * Holds the shared helpers of the reader checks and the entry that runs them. checkEveryReader
 * writes a case's two files into the scratch directory, reads both through the reference rule,
 * builds their lists and hands one Context to the three reader groups, which append findings to
 * it. The helpers turn a reference reading into what an output is held to: the PIDs a merge may
 * replace, the entries whose station passes a type code, the keys a record may hold, and whether
 * output records match stations one by one.
 */
#include "tests/readers/reader_checks.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "tests/readers/expected_output.h"
#include "tests/support/test_files.h"

namespace readercheck {

std::vector<std::string> replaceablePids(const reference::Reading& reading,
                                         const std::vector<reference::ListEntry>& list)
{
    // found counts stations per listed PID and listed counts entries per PID; a PID qualifies only
    // when both are 1, so two stations listed under AB1234 give found 2 and leave AB1234 out.
    std::map<std::string, int> found, listed;
    for (const reference::Station& station : reading.stations)
        ++found[station.listedPid()];
    for (const reference::ListEntry& entry : list)
        ++listed[entry.pid];
    std::vector<std::string> pids;
    for (const reference::ListEntry& entry : list) {
        const reference::Station& station = reading.stations[entry.station];
        // Requiring the entry's PID to equal the station's designationPid skips blank entries and
        // a first station listed under a PID taken from the leading lines.
        if (!entry.pid.empty() && entry.pid == station.designationPid && found[entry.pid] == 1 &&
            listed[entry.pid] == 1)
            pids.push_back(entry.pid);
    }
    return pids;
}

std::string Context::emptyDirectory(const std::string& name) const
{
    const std::string made = path(name);
    // Removing first means the returned directory holds nothing from an earlier run; a path that
    // does not exist yet is simply created.
    std::filesystem::remove_all(made);
    std::filesystem::create_directories(made);
    return made;
}

void Context::expectQuiet(const std::string& reader, bool succeeded, const platform::RecordingNotices& notices)
{
    // One finding per recorded notice, then one more for a reported failure, so a single run can
    // add several findings.
    for (const platform::Notice& notice : notices.recorded())
        fail(reader, "gave the notice " + notice.caption + ": " + shown(notice.text));
    if (!succeeded)
        fail(reader, "reported a failure");
}

bool passes(const reference::Reading& reading, const reference::Station& station, const ds::TypeRule& rule,
            bool ownPids)
{
    for (std::size_t i = station.first; i < station.last; ++i) {
        const std::string_view text = reading.lines[i].text;
        const std::string_view pid = reference::pidIn(text);
        // Without ownPids, a line of a PID added to own by a later DESIGNATION line does not
        // count.
        const bool counts = ownPids ? station.owns(pid) : pid == station.listedPid();
        if (!pid.empty() && counts && ds::lineMatchesRule(text, rule))
            return true;
    }
    return false;
}

std::vector<reference::ListEntry> passing(const reference::Reading& reading,
                                          const std::vector<reference::ListEntry>& list, std::string_view code,
                                          const ds::Profile& profile, bool ownPids)
{
    // An any-type code keeps the whole list, blank entries included, without reading any station.
    if (ds::isAnyType(code))
        return list;
    const ds::TypeRule rule = ds::typeRule(code, profile);
    std::vector<reference::ListEntry> kept;
    for (const reference::ListEntry& entry : list)
        if (passes(reading, reading.stations[entry.station], rule, ownPids))
            kept.push_back(entry);
    return kept;
}

bool takenBy(const reference::Station& station, const std::string& pid, bool byDesignation)
{
    return !pid.empty() && (byDesignation ? station.designationPid : station.listedPid()) == pid;
}

std::vector<std::string> itemNames()
{
    return {"PID", "DESIGNATION"};
}

std::vector<std::string> recordKeys(const reference::Reading& reading, const reference::Station& station)
{
    // The listed PID is always the first key, so a station without a DESIGNATION line longer than
    // 24 characters has exactly one key, the case recordsProblem retries on.
    std::vector<std::string> keys{station.listedPid()};
    for (std::size_t i = station.first; i < station.last; ++i) {
        const std::string_view text = reading.lines[i].text;
        if (reference::isDesignation(text) && station.owns(reference::pidIn(text)) && text.size() > 24) {
            // The text is taken from index 24, at most 40 characters; trailing blanks are dropped
            // because a key is matched as a substring of the record.
            std::string designation(text.substr(24, 40));
            while (!designation.empty() && designation.back() == ' ')
                designation.pop_back();
            keys.push_back(std::move(designation));
        }
    }
    return keys;
}

namespace {

std::string recordsProblemInOrder(const std::string& output, const std::vector<std::vector<std::string>>& keys,
                                  const reference::Reading& reading,
                                  const std::vector<const reference::Station*>& stations);

} // namespace

// A first station whose DESIGNATION stands only in the lines before it is
// listed with it, but its record is read from its own lines: with none of
// the items there, it holds no letter or digit and is left out, as any such
// record is.
std::string recordsProblem(const std::string& output, const std::vector<std::vector<std::string>>& keys,
                           const reference::Reading& reading, const std::vector<const reference::Station*>& stations)
{
    // keys and stations run in parallel, one pair per expected record; stations must be at least
    // as long as keys.
    std::string problem = recordsProblemInOrder(output, keys, reading, stations);
    // The retry drops the first key list and the first station together so the rest stay paired;
    // the problem is cleared only if every later record then lines up.
    if (!problem.empty() && !keys.empty() && keys.front().size() == 1 && reading.leading > 0 && !stations.empty() &&
        stations.front() == &reading.stations.front() &&
        recordsProblemInOrder(output, std::vector<std::vector<std::string>>(keys.begin() + 1, keys.end()), reading,
                              std::vector<const reference::Station*>(stations.begin() + 1, stations.end()))
            .empty())
        problem.clear();
    return problem;
}

namespace {

std::string recordsProblemInOrder(const std::string& output, const std::vector<std::vector<std::string>>& keys,
                                  const reference::Reading& reading,
                                  const std::vector<const reference::Station*>& stations)
{
    const std::vector<std::string_view> records = reference::textsOf(output);
    // When the counts differ, every message carries them first, e.g. "3 records for 4 stations;
    // record 4: none for ...".
    const std::string count = records.size() == keys.size() ? std::string()
                                                            : std::to_string(records.size()) + " records for " +
                                                                  std::to_string(keys.size()) + " stations; ";
    // Walking to the longer side reports a missing or surplus record; the first mismatch ends the
    // check.
    for (std::size_t i = 0; i < std::max(records.size(), keys.size()); ++i) {
        const std::string at = count + "record " + std::to_string(i + 1) + ": ";
        if (i >= records.size())
            return at + "none for " + label(reading, *stations[i]);
        if (i >= keys.size())
            return at + "`" + shown(records[i]) + "` is one too many";
        // A record passes when it contains any one of its station's keys; order is enforced only
        // by pairing records and keys by index.
        if (std::none_of(keys[i].begin(), keys[i].end(),
                         [&](const std::string& key) { return records[i].find(key) != std::string_view::npos; }))
            return at + "`" + shown(records[i]) + "` where the record of " + label(reading, *stations[i]) + " belongs";
    }
    return {};
}

} // namespace

std::vector<Finding> checkEveryReader(const Case& c, const std::string& directory)
{
    // Members in declaration order: case, directory, the two file paths, then readings, lists and
    // findings, filled below.
    Context context{c, directory, directory + "/data.dat", directory + "/fresh.dat", {}, {}, {}, {}, {}};
    testsupport::writeFile(context.data, c.oldBytes);
    testsupport::writeFile(context.fresh, c.freshBytes);
    context.old = reference::read(c.oldBytes);
    context.freshReading = reference::read(c.freshBytes);
    context.oldList = reference::listOf(context.old);
    context.freshList = reference::listOf(context.freshReading);
    // Both files and both readings must exist before any group runs, since the groups read these
    // paths and compare against these readings.
    checkKavroReaders(context);
    checkMorvaneReaders(context);
    checkPellorinReaders(context);
    return context.findings;
}

} // namespace readercheck
