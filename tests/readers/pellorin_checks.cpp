// Pellorin's readers: its two lists, Commit (with the OLD list it leaves)
// and UNDO.
#include <map>

#include "datasheet/list_lines.h"
#include "pellorin/core/merge.h"
#include "pellorin/core/station_lists.h"
#include "platform/progress.h"
#include "tests/readers/expected_output.h"
#include "tests/readers/reader_checks.h"
#include "tests/support/test_files.h"

namespace readercheck {

namespace {

using reference::ListEntry;
using reference::Reading;
using reference::Station;

// The file a Commit makes, and where the station of each old station and
// of each appended one opens in it (line numbers, from 0).
struct Committed {
    Expected lines;
    std::vector<std::size_t> oldOpening;
    std::vector<std::size_t> newOpening;
    std::vector<std::string> newPids;
};

// The old file's stations in order, each taken by a PID of the update's
// list replaced by the update's last station of it (a second one taken by
// the same PID goes), then the update's stations that replaced none: one
// its list leaves out (the last, without a DESIGNATION line) first, then
// the listed ones from the last to the first. Every station whole.
Committed committedFile(const Context& x, bool byDesignation)
{
    const Reading& up = x.freshReading;
    std::map<std::string, std::vector<std::size_t>> upByPid;
    for (std::size_t i = 0; i < x.freshList.size(); ++i)
        if (!x.freshList[i].pid.empty())
            upByPid[x.freshList[i].pid].push_back(i);
    std::map<std::string, std::size_t> writtenAt;
    std::vector<bool> written(x.freshList.size(), false);
    Committed out;
    const auto append = [&](const Reading& reading, const Station& station) {
        const std::size_t opening = out.lines.size() + station.opening - station.first;
        out.lines.addStation(reading, station);
        return opening;
    };
    out.lines.addLeading(x.old);
    for (const Station& station : x.old.stations) {
        const std::string& pid = byDesignation ? station.designationPid : station.listedPid();
        const auto found = pid.empty() ? upByPid.end() : upByPid.find(pid);
        if (found == upByPid.end()) {
            out.oldOpening.push_back(append(x.old, station));
        } else if (!found->second.empty()) {
            const std::size_t entry = found->second.back();
            found->second.pop_back();
            written[entry] = true;
            writtenAt[pid] = append(up, up.stations[x.freshList[entry].station]);
            out.oldOpening.push_back(writtenAt[pid]);
        } else {
            out.oldOpening.push_back(writtenAt.count(pid) ? writtenAt[pid] : 0);
        }
    }
    if (!up.stations.empty() && (x.freshList.empty() || x.freshList.back().station + 1 < up.stations.size())) {
        out.newOpening.push_back(append(up, up.stations.back()));
        out.newPids.emplace_back();
    }
    for (std::size_t i = x.freshList.size(); i-- > 0;)
        if (!written[i]) {
            out.newOpening.push_back(append(up, up.stations[x.freshList[i].station]));
            out.newPids.push_back(x.freshList[i].pid);
        }
    return out;
}

// The OLD list's offsets after Commit: each old entry's station's opening
// line in the merged file, then each appended station's.
std::vector<std::string> listAfterCommit(const Context& x, const Committed& committed, const std::string& merged)
{
    const std::vector<reference::WrittenLine> lines = reference::writtenLines(merged);
    const auto offset = [&](std::size_t line) {
        return static_cast<std::int64_t>(line < lines.size() ? lines[line].offset : merged.size());
    };
    std::vector<std::string> loc;
    for (const ListEntry& entry : x.oldList)
        loc.push_back(ds::MakeLocLine(entry.pid, offset(committed.oldOpening[entry.station])));
    for (std::size_t i = 0; i < committed.newOpening.size(); ++i)
        loc.push_back(ds::MakeLocLine(committed.newPids[i], offset(committed.newOpening[i])));
    return loc;
}

// Where the OLD list after Commit differs first, naming the station.
std::string listAfterCommitProblem(const Context& x, const std::vector<std::string>& expected,
                                   const std::vector<std::string>& got)
{
    std::size_t i = 0;
    while (i < expected.size() && i < got.size() && expected[i] == got[i])
        ++i;
    if (i == expected.size() && i == got.size())
        return {};
    const std::string whose = i < x.oldList.size() ? label(x.old, x.old.stations[x.oldList[i].station])
                              : i < expected.size()
                                  ? "the update's station appended " + std::to_string(i - x.oldList.size() + 1) + "."
                                  : "no station";
    return "entry " + std::to_string(i + 1) + ": `" + (i < got.size() ? got[i] : "(none)") + "` where `" +
           (i < expected.size() ? expected[i] : "(none)") + "` of " + whose + " belongs";
}

void checkLists(Context& x, const pellorin::UpdateLists& lists)
{
    if (std::string problem = listProblem(lists.oldLocList.lines(), x.old, {x.oldList}); !problem.empty())
        x.fail("Pellorin OLD list", problem);
    if (std::string problem = listProblem(lists.upLocList.lines(), x.freshReading, {x.freshList}); !problem.empty())
        x.fail("Pellorin UPDATE list", problem);
    const Reading& up = x.freshReading;
    const bool unlisted =
        !up.stations.empty() && (x.freshList.empty() || x.freshList.back().station + 1 < up.stations.size());
    if (unlisted != lists.upUndesignated.has_value() ||
        (unlisted && lists.upUndesignated->offset != up.opening(up.stations.back())))
        x.fail("Pellorin UPDATE list",
               std::string("its last station without a DESIGNATION line is ") +
                   (lists.upUndesignated ? "at " + std::to_string(lists.upUndesignated->offset) : "not kept") +
                   (unlisted ? ", not " + label(up, up.stations.back()) : ", and there is none"));
}

void checkUndo(Context& x, const std::string& oldPath, const std::string& backupPath,
               const pellorin::CommitResult& committed)
{
    platform::RecordingNotices notices;
    const bool undone = pellorin::UndoMerge(oldPath, backupPath, notices, committed);
    if (!undone || notices.recorded().size() != 1 || notices.recorded().front().caption != "OKAY")
        x.expectQuiet("UNDO", undone, notices);
    if (testsupport::readFile(oldPath) != x.c.oldBytes)
        x.fail("UNDO", "the OLD file is not as it was before Commit");
}

} // namespace

void checkPellorinReaders(Context& x)
{
    const std::string oldPath = x.path("old.dat");
    const std::string backupPath = x.path(pellorin::kBackupName);
    testsupport::writeFile(oldPath, x.c.oldBytes);
    platform::NullProgress progress;
    pellorin::UpdateLists lists;
    // The UPDATE list is loaded again once the OLD list is there, to be
    // tagged against it.
    const bool loaded = lists.LoadUpList(x.fresh, progress) && lists.LoadOldList(oldPath, progress) &&
                        lists.LoadUpList(x.fresh, progress);
    if (!loaded)
        x.fail("Pellorin OLD list", "the lists could not be loaded");
    checkLists(x, lists);

    pellorin::MergeLists mergeLists{lists.oldList, lists.oldLocList, lists.upList, lists.upLocList};
    const pellorin::MergeInput input{oldPath,           x.fresh,          backupPath,
                                     lists.oldIdentity, lists.upIdentity, lists.upUndesignated};
    pellorin::CommitResult committed;
    platform::RecordingNotices notices;
    const bool merged = pellorin::MergeFiles(input, mergeLists, notices, progress, committed);
    x.expectQuiet("Commit", merged, notices);
    if (!merged)
        return;
    const std::string bytes = testsupport::readFile(oldPath);
    const std::vector<std::string_view> got = reference::textsOf(bytes);
    const Committed listed = committedFile(x, false);
    const Committed designated = committedFile(x, true);
    const Committed& closest = listed.lines.matching(got) >= designated.lines.matching(got) ? listed : designated;
    if (const std::string problem = differenceFromAll({&listed.lines, &designated.lines}, got); !problem.empty())
        x.fail("Commit", problem);
    else if (const std::string after =
                 listAfterCommitProblem(x, listAfterCommit(x, closest, bytes), lists.oldLocList.lines());
             !after.empty())
        x.fail("Pellorin OLD list after Commit", after);
    checkUndo(x, oldPath, backupPath, committed);
}

} // namespace readercheck
