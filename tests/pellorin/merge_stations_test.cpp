// Commit takes its stations from the station scanner: damaged stations in
// the OLD and UPDATE files are replaced by the PID they are listed under,
// every line of the update's stations lands once, and every offset of both
// lists points at its station's opening line, after Commit and after UNDO.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "datasheet/list_lines.h"
#include "datasheet/offset_index.h"
#include "datasheet/station_scanner.h"
#include "pellorin/core/merge.h"
#include "tests/pellorin/pellorin_fixture.h"
#include "tests/support/test_files.h"

using pellorin_test::station;

namespace {

const std::string kHeader = pellorin_test::kHeader + "MARCH 2, 2004";

std::string line(const std::string& pid, const std::string& text, const std::string& end = "\r\n")
{
    return " " + pid + "  " + text + end;
}

// The opening line of every station of a file, as the scanner gives it.
std::vector<std::uint64_t> openings(const std::string& path)
{
    struct Openings {
        std::vector<std::uint64_t> at;
        bool open(const ds::Station& s)
        {
            at.push_back(s.opening);
            return true;
        }
        bool line(std::string_view, std::uint64_t) { return true; }
        bool close(const ds::Station&) { return true; }
    } found;
    platform::LineReader reader(0);
    EXPECT_TRUE(reader.open(path));
    ds::StationScanner scanner(reader);
    scanner.rewind();
    scanner.scan(found);
    return found.at;
}

// Every offset of the list is the opening line of a station of the file.
void expectOpenings(const platform::LineList& locList, const std::string& path, const char* which)
{
    const std::vector<std::uint64_t> at = openings(path);
    for (std::size_t i = 0; i < locList.size(); ++i) {
        const auto offset = static_cast<std::uint64_t>(ds::locLineOffset(locList.at(i)));
        EXPECT_TRUE(std::find(at.begin(), at.end(), offset) != at.end())
            << which << " entry " << i << " at " << offset << " of " << std::filesystem::file_size(path);
    }
}

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

struct Commit {
    testsupport::TempDir dir;
    pellorin::UpdateLists lists;
    platform::RecordingNotices notices;
    pellorin::CommitResult committed;
    std::string oldPath = dir.file("old.dat"), upPath = dir.file("up.dat"), backupPath = dir.file("plrn0000.bak");

    Commit(const std::string& oldBytes, const std::string& upBytes)
    {
        testsupport::writeFile(oldPath, oldBytes);
        testsupport::writeFile(upPath, upBytes);
        EXPECT_TRUE(pellorin_test::loadBoth(lists, oldPath, upPath));
    }

    bool run()
    {
        pellorin::MergeLists mergeLists{lists.oldList, lists.oldLocList, lists.upList, lists.upLocList};
        const pellorin::MergeInput input{oldPath,           upPath,           backupPath,
                                         lists.oldIdentity, lists.upIdentity, lists.upUndesignated};
        platform::NullProgress progress;
        return pellorin::MergeFiles(input, mergeLists, notices, progress, committed);
    }
};

// How many entries of the list name the PID.
std::size_t listed(const platform::LineList& list, std::string_view pid)
{
    return static_cast<std::size_t>(std::count_if(list.lines().begin(), list.lines().end(),
                                                  [&](const std::string& l) { return pellorin::listPid(l) == pid; }));
}

// A Commit of the files: it succeeds; the old list afterwards is the merged
// file's list, every offset of it the opening of a station; each PID of the
// update is listed once in the merged file; UNDO gives the old file back,
// whose lists are as they were before the Commit.
std::string commitAndUndo(const std::string& oldBytes, const std::string& upBytes)
{
    Commit commit(oldBytes, upBytes);
    expectOpenings(commit.lists.oldLocList, commit.oldPath, "OLD before");
    expectOpenings(commit.lists.upLocList, commit.upPath, "UPDATE before");
    const std::vector<std::string> oldLoc = commit.lists.oldLocList.lines();
    std::vector<std::string> upPids;
    for (const std::string& l : commit.lists.upList.lines())
        if (pellorin::listPid(l) != "      ")
            upPids.emplace_back(pellorin::listPid(l));

    EXPECT_TRUE(commit.run());
    EXPECT_TRUE(commit.notices.recorded().empty());
    const std::string merged = testsupport::readFile(commit.oldPath);
    expectOpenings(commit.lists.oldLocList, commit.oldPath, "OLD after Commit");
    pellorin::UpdateLists again;
    platform::NullProgress quiet;
    EXPECT_TRUE(again.LoadOldList(commit.oldPath, quiet));
    EXPECT_EQ(again.oldLocList.lines(), commit.lists.oldLocList.lines());
    for (const std::string& pid : upPids)
        EXPECT_EQ(listed(again.oldList, pid), 1u) << pid;

    EXPECT_TRUE(pellorin::UndoMerge(commit.oldPath, commit.backupPath, commit.notices, commit.committed));
    EXPECT_EQ(testsupport::readFile(commit.oldPath), oldBytes);
    pellorin::UpdateLists undone;
    EXPECT_TRUE(pellorin_test::loadBoth(undone, commit.oldPath, commit.upPath));
    EXPECT_EQ(undone.oldLocList.lines(), oldLoc);
    expectOpenings(undone.oldLocList, commit.oldPath, "OLD after UNDO");
    expectOpenings(undone.upLocList, commit.upPath, "UPDATE after UNDO");
    return merged;
}

// A station whose lines, header included, end in bare CRs, its last line a
// stray line of another PID; `bodyLines` lines long, its DESIGNATION line
// `shift` characters longer, so that the lines after it stand elsewhere.
std::string bareCrStation(const std::string& pid, const std::string& version, int bodyLines, int shift = 0)
{
    std::string text =
        kHeader + "\r" +
        line(pid, "DESIGNATION -  NAME OF " + pid + std::string(static_cast<std::size_t>(shift), '.'), "\r");
    for (int i = 0; i < bodyLines; ++i)
        text += line(pid, ".remark " + version + " " + std::to_string(i) + " " + std::string(i % 37, 'r'), "\r");
    return text + line("ZZ9002", "a stray line of another station", "\r");
}

} // namespace

TEST(MergeStations, TheListsPointAtEachStationsOpeningLine)
{
    // The text after the bare CR stays in CC0003's station: AB1234 begins at
    // its DESIGNATION line.
    const std::string oldBytes = kHeader + "\r\n" + line("AA0001", "DESIGNATION -  ALPHA") + kHeader + "\r\n" +
                                 line("CC0003", "DESIGNATION -  C") + line("AB1234", "X\rgarbage") +
                                 line("AB1234", "DESIGNATION -  SHIFTED") + "   x\r\n";
    const std::string upBytes = kHeader + "\r\n" + line("AA0001", "DESIGNATION -  PEAK");
    const std::string merged = commitAndUndo(oldBytes, upBytes);
    EXPECT_EQ(merged, upBytes + kHeader + "\r\n" + line("CC0003", "DESIGNATION -  C") + line("AB1234", "X\rgarbage") +
                          line("AB1234", "DESIGNATION -  SHIFTED") + "   x\r\n");
}

TEST(MergeStations, AStationIsReplacedByThePidItIsListedUnder)
{
    const std::string A = station("AA0001", "o"), C = station("CC0003", "o");
    const auto withFirst = [](const std::string& text, const std::string& first) {
        const std::size_t afterHeader = text.find("\r\n") + 2;
        return text.substr(0, afterHeader) + first + text.substr(afterHeader);
    };
    const std::string stray = line("AA0009", "a stray line");
    // An empty line, then a line of the next PID: a station of its own,
    // listed with a blank PID.
    const std::string trailing = "\r\n" + line("AA0006", "a line after an empty one");
    struct Case {
        const char* name;
        std::string oldBytes, upBytes, merged;
    };
    const Case cases[] = {
        {"stray first body line in OLD", A + withFirst(station("AA0005", "o"), stray) + station("AA0009", "o") + C,
         station("AA0005", "u") + station("AA0009", "u"), A + station("AA0005", "u") + station("AA0009", "u") + C},
        {"stray first body line in UPDATE", A + station("AA0005", "o") + station("AA0009", "o") + C,
         withFirst(station("AA0005", "u"), stray) + station("AA0009", "u"),
         A + withFirst(station("AA0005", "u"), stray) + station("AA0009", "u") + C},
        {"empty line and the next PID in OLD", A + station("AA0005", "o") + trailing + station("AA0006", "o") + C,
         station("AA0005", "u") + station("AA0006", "u"),
         A + station("AA0005", "u") + trailing + station("AA0006", "u") + C},
        {"empty line and the next PID in UPDATE", A + station("AA0005", "o") + station("AA0006", "o") + C,
         station("DD0007", "u") + station("AA0005", "u") + trailing + station("AA0006", "u"),
         A + station("AA0005", "u") + station("AA0006", "u") + C + trailing + station("DD0007", "u")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(commitAndUndo(c.oldBytes, c.upBytes), c.merged);
    }
}

// A DESIGNATION line before the first station names it when it has none of
// its own, as the list shows it: a file without any station is listed at its
// start as one, and a first station opened at a body line under that PID.
TEST(MergeStations, ALeadingDesignationNamesTheFirstStation)
{
    const std::string designation = " AA0001  DESIGNATION -  NO HEADER\r\n";
    const std::string B = station("BB0002", "o"), Au = station("AA0001", "u");
    struct Case {
        const char* name;
        std::string oldBytes, merged;
        std::size_t listed; // stations in the old list
    };
    const Case cases[] = {
        {"no station", designation + " AA0001.x\r\n   garbled\r\n", Au, 1},
        {"a first station without a DESIGNATION line", designation + "\r\n AA0001.x\r\n" + B, designation + Au + B, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Commit commit(c.oldBytes, Au);
        ASSERT_EQ(commit.lists.oldList.size(), c.listed);
        ASSERT_TRUE(commit.run());
        EXPECT_EQ(testsupport::readFile(commit.oldPath), c.merged);
        // Replaced in place: nothing is added to the list.
        EXPECT_EQ(commit.lists.oldList.size(), c.listed);
        EXPECT_EQ(commit.lists.oldLocList.at(0),
                  ds::MakeLocLine("AA0001", static_cast<std::int64_t>(c.merged.find(Au))));
    }
}

TEST(MergeStations, AStrayLineAfterBareCrsLandsOnce)
{
    // The station is replaced in place, or added as new. Its lines stand at
    // every place of a 254-character read (its lines make one line up to a
    // line feed); it is shorter or longer than the reader's first block; the
    // next header follows its last bare CR, or another line end.
    for (const bool inOld : {true, false}) {
        for (const int bodyLines : {3, 90}) {
            for (int shift = 0; shift < 254; shift += 23) {
                for (const std::string tail : {"", "\r\n"}) {
                    SCOPED_TRACE(std::string(inOld ? "replaced" : "new") + ", " + std::to_string(bodyLines) +
                                 " lines, shifted by " + std::to_string(shift) + ", then " +
                                 std::to_string(tail.size()) + " characters");
                    std::string oldBytes = station("AA0001", "o");
                    if (inOld)
                        oldBytes += bareCrStation("AA0005", "o", 7);
                    oldBytes += station("CC0003", "o");
                    const std::string upBytes = station("BB0010", "u") +
                                                bareCrStation("AA0005", "u", bodyLines, shift) + tail +
                                                station("CC0003", "u");
                    const std::string merged = commitAndUndo(oldBytes, upBytes);
                    EXPECT_EQ(count(merged, " ZZ9002"), 1u);
                    EXPECT_EQ(count(merged, "DESIGNATION -  NAME OF AA0005"), 1u);
                    EXPECT_EQ(count(merged, ".remark u " + std::to_string(bodyLines - 1) + " "), 1u);
                }
            }
        }
    }
}
