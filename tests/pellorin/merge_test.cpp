/*
 * Tests the Commit that merges an update datasheet file into an old one, and the SAVE and UNDO
 * steps that follow it. Each test builds a MergeRun, which writes both inputs into a temporary
 * directory, loads their lists and identities, and then calls MergeFiles with the three paths.
 * Results are checked byte for byte against the merged file and the backup, and also against the
 * directory listings, the recorded notices, the progress counts and the rewritten lists. Failure
 * tests use file-step hooks, file size limits, links, renames and mode changes to make a Commit
 * fail at a chosen point. They then compare a Snapshot taken before with one taken after, which
 * must be equal.
 */
#include "pellorin/core/merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

#include "datasheet/datasheet_reader.h"
#include "datasheet/offset_index.h"
#include "platform/file_steps.h"
#include "tests/pellorin/pellorin_fixture.h"
#include "tests/support/as_nobody.h"
#include "tests/support/test_files.h"

using pellorin_test::station;
using pellorin_test::written;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// Path of a sample file in the disk folder under DS_SAMPLES_DIR.
std::string samples(const std::string& name)
{
    return std::string(DS_SAMPLES_DIR) + "/disk/" + name;
}

// The lines of a file from `first` to `last` (1-based), as they are.
std::string fileLines(const std::string& path, int first, int last)
{
    const std::string text = testsupport::readFile(path);
    std::string out;
    int number = 1;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // Each piece keeps its own '\n'; a last line without a line end runs to the end of the
        // text.
        end = end == std::string::npos ? text.size() : end + 1;
        // Lines outside the range are still counted. A range past the end stops at the file's end,
        // and first greater than last gives an empty string.
        if (number >= first && number <= last)
            out += text.substr(start, end - start);
        ++number;
        start = end;
    }
    return out;
}

// Line numbers of the header lines of a file, 1-based, and one past its end.
std::vector<int> headerLines(const std::string& path)
{
    const std::string text = testsupport::readFile(path);
    std::vector<int> numbers;
    int number = 1;
    for (std::size_t start = 0; start < text.size(); ++number) {
        // A line is a header when its first 33 bytes equal the first 33 of kHeader; a shorter line
        // just fails the compare.
        if (text.compare(start, 33, pellorin_test::kHeader.substr(0, 33)) == 0)
            numbers.push_back(number);
        const std::size_t end = text.find('\n', start);
        start = end == std::string::npos ? text.size() : end + 1;
    }
    // After the loop, number is one past the last line. For an 8-line file with headers at 1 and 5
    // the result is {1, 5, 9}, so station i spans lines v[i] to v[i+1]-1.
    numbers.push_back(number);
    return numbers;
}

// One merge setup: a temporary directory with data/ and work/, the loaded lists, recording notices
// and progress, and the commit result that UndoMerge later reads.
struct MergeRun {
    testsupport::TempDir dir;
    pellorin::UpdateLists lists;
    platform::RecordingNotices notices;
    platform::RecordingProgress progress;
    pellorin::CommitResult committed;
    // These initializers use dir, which works because dir is declared, and so constructed, before
    // them. Tests may reassign the paths before merge().
    std::string oldPath = dir.file("data/old.dat");
    std::string upPath = dir.file("data/up.dat");
    std::string backupPath = dir.file("work/plrn0000.bak");

    MergeRun(const std::string& oldBytes, const std::string& upBytes)
    {
        testsupport::writeFile(oldPath, oldBytes);
        testsupport::writeFile(upPath, upBytes);
        fs::create_directories(dir.file("work"));
        // loadBoth fills the lists and the old and update identities. EXPECT is used because a
        // constructor cannot stop the test with ASSERT.
        EXPECT_TRUE(pellorin_test::loadBoth(lists, oldPath, upPath));
    }

    bool merge()
    {
        // The lists and identities are read at call time, so tests that change them after
        // construction see their changes used.
        pellorin::MergeLists mergeLists{lists.oldList, lists.oldLocList, lists.upList, lists.upLocList};
        const pellorin::MergeInput input{oldPath,           upPath,           backupPath,
                                         lists.oldIdentity, lists.upIdentity, lists.upUndesignated};
        // True when the Commit went through; notices, progress and committed are filled on the
        // way.
        return pellorin::MergeFiles(input, mergeLists, notices, progress, committed);
    }
};

// The datasheet that the old offset list points at for a PID.
std::vector<std::string> shownOld(MergeRun& run, const std::string& pid)
{
    // Looks the PID up in the old offset list and reads that station's datasheet from the old
    // file. A negative offset means no entry, and gives an empty vector.
    ds::OffsetIndex index(run.lists.oldLocList);
    std::vector<std::string> lines;
    const std::int64_t offset = index.find(pid);
    if (offset >= 0)
        ds::readStationDatasheet(run.oldPath, static_cast<std::uint64_t>(offset), pid, lines);
    return lines;
}

} // namespace

TEST(Merge, SampleFilesTakeTheUpdateAndAppendItsNewStationsFromTheLast)
{
    MergeRun run(testsupport::readFile(samples("datasheets.txt")), testsupport::readFile(samples("update.txt")));
    const std::string oldBytes = testsupport::readFile(run.oldPath);
    // The samples hold 12 old and 8 update stations. The last 4 old ones carry the "change" tag,
    // and the update's first 4 are "change" while its last 4 are "   NEW".
    ASSERT_EQ(run.lists.oldList.size(), 12u);
    ASSERT_EQ(run.lists.upList.size(), 8u);
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(run.lists.oldList.at(i).substr(0, 6), i >= 8 ? "change" : "      ") << i;
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(run.lists.upList.at(i).substr(0, 6), i >= 4 ? "   NEW" : "change") << i;

    ASSERT_TRUE(run.merge());
    EXPECT_TRUE(run.notices.recorded().empty());
    const std::vector<int> up = headerLines(run.upPath);
    // Expected file: the backup's first 640 lines, then update stations 0 to 3 in order. After
    // them come the four new ones in reverse: station 7, then 6, 5 and 4.
    const std::string expected = fileLines(run.backupPath, 1, 640) + fileLines(run.upPath, up[0], up[4] - 1) +
                                 fileLines(run.upPath, up[7], up[8] - 1) + fileLines(run.upPath, up[6], up[7] - 1) +
                                 fileLines(run.upPath, up[5], up[6] - 1) + fileLines(run.upPath, up[4], up[5] - 1);
    const std::string mergedBytes = testsupport::readFile(run.oldPath);
    EXPECT_EQ(mergedBytes.size(), 57145u);
    EXPECT_EQ(mergedBytes, expected);
    // The backup holds the old file exactly as it was before the Commit.
    EXPECT_EQ(testsupport::readFile(run.backupPath), oldBytes);
    // committed.merged must name the merged file as it is now, which UndoMerge later checks.
    EXPECT_EQ(run.committed.merged, platform::FileIdentity::of(run.oldPath));

    // 12 old plus 4 appended gives 16. The first appended entry, at index 12, is KA0016, the last
    // station of the update; the last entry is KA0013.
    ASSERT_EQ(run.lists.oldList.size(), 16u);
    EXPECT_EQ(pellorin_test::tags(run.lists.oldList).back(), "   NEW|KA0013");
    EXPECT_EQ(run.lists.oldList.at(12).substr(0, 13), "   NEW|KA0016");
    // The update lists are emptied once their stations are in the old file.
    EXPECT_TRUE(run.lists.upList.empty());
    EXPECT_TRUE(run.lists.upLocList.empty());
    EXPECT_EQ(run.progress.starts, 1);
    EXPECT_EQ(run.progress.finishes, 1);

    // The old offsets now point into the merged file, the new stations too.
    ASSERT_EQ(run.lists.oldLocList.size(), 16u);
    // The dates on the first datasheet line tell the replaced stations (KA0009, KA0014) from the
    // untouched ones (KA0001).
    const auto ka0009 = shownOld(run, "KA0009");
    ASSERT_FALSE(ka0009.empty());
    EXPECT_NE(ka0009.front().find("JUNE 21, 2005"), std::string::npos);
    const auto ka0001 = shownOld(run, "KA0001");
    ASSERT_FALSE(ka0001.empty());
    EXPECT_NE(ka0001.front().find("MARCH 2, 2004"), std::string::npos);
    const auto ka0014 = shownOld(run, "KA0014");
    ASSERT_GT(ka0014.size(), 1u);
    EXPECT_NE(ka0014.front().find("JUNE 21, 2005"), std::string::npos);
    // The datasheet ends with a body line whose PID begins at column 1.
    EXPECT_EQ(ka0014.back().substr(1, 6), "KA0014");
}

namespace {

// Station text with other line ends, or other lines.
std::string lf(const std::string& text)
{
    // Drops every '\r', turning CRLF text into LF-only text.
    std::string out;
    for (char c : text)
        if (c != '\r')
            out += c;
    return out;
}

// A 600-character body, used to check that long lines are copied whole.
const std::string kLong(600, 'L');

// One byte-for-byte case: the two inputs, the expected merged file, and the tags with PIDs
// appended to the old list, in order.
struct MergeCase {
    const char* name;
    std::string oldBytes;
    std::string upBytes;
    std::string merged;
    Lines newLines; // tags and PIDs added to the old list
};

std::vector<MergeCase> mergeCases()
{
    // station(pid, text) builds one station; the per-station text ("o", "u") shows where a copy
    // came from.
    const std::string A = station("AA0001", "o"), B = station("BB0002", "o"), C = station("CC0003", "o");
    const std::string B2 = station("BB0002", "o2");
    const std::string Bu = station("BB0002", "u"), Bu2 = station("BB0002", "u2"), D = station("DD0004", "u"),
                      E = station("EE0005", "u");
    // Stations built with "\r\n", false are the ones the "without DESIGNATION" case uses; their
    // new entries carry a blank PID.
    const std::string X = station("XX0000", "o", "\r\n", false), Y = station("YY0000", "u", "\r\n", false),
                      Z = station("ZZ0000", "u", "\r\n", false);
    // The update's long line is twice as long as the old one's, so a replace must carry the whole
    // line across.
    const std::string longOld = A + " AA0001.long " + kLong + "\r\n";
    const std::string longUp = station("AA0001", "u") + " AA0001.long " + kLong + kLong + "\r\n";
    // Lines that are neither header nor body lines go, but an old station's
    // first line after its header stays, and so do the lines before the
    // first header; body lines with another PID stay.
    const std::string header = pellorin_test::kHeader + "MARCH 2, 2004\r\n";
    const std::string odd = "text before the first station\r\n" + header + "first line after the header\r\n" +
                            " GG0007  DESIGNATION -  ODD ONE\r\n" + "lower case line\r\n" + "\r\n" +
                            " HH0008 a line of another station\r\n";
    // Every line of a station is written, whatever it holds; the empty line
    // before HH0008's line is the damaged header of the station that line
    // opens.
    const std::string oddWritten = odd + "\r\n";
    // LF-only lines before the first header; the expected output gives them CRLF ends.
    const std::string beforeFirst = "text before the first station\n AA0001  a body line before it\n\n";
    // A damaged header line makes B's lines follow A's; B still opens at its
    // first line, and A stays whether B is replaced or not.
    std::string nulHeader = station("BB0002", "o");
    // Puts three NUL bytes at offset 12 of B's header line.
    nulHeader.replace(12, 3, std::string(3, '\0'));
    // Changes the first byte of B's header, so that line no longer matches kHeader.
    const std::string damagedB = "2" + B.substr(1);
    std::string noFinalEnd = B;
    // Cuts B's last two bytes, so the old file ends without a line end.
    noFinalEnd.resize(noFinalEnd.size() - 2);
    // In the first case B is replaced in place, while the new stations E and D are appended
    // last-first. When the update holds a PID twice, the later copy replaces B and the earlier one
    // is appended as new. When the old file holds it twice, only the first copy is replaced.
    // LF-only and unended inputs come out with CRLF line ends.
    return {
        {"replaced kept and new from the last",
         A + B + C,
         Bu + D + E,
         A + Bu + C + E + D,
         {"   NEW|EE0005", "   NEW|DD0004"}},
        {"a PID twice in the old file", A + B + B2, Bu, A + Bu + B2, {}},
        {"a PID twice in the update", A + B, Bu + Bu2, A + Bu2 + Bu, {"   NEW|BB0002"}},
        {"stations without DESIGNATION",
         A + X + C + X,
         Y + D + Z,
         A + X + C + X + Z + D + Y,
         {"   NEW|      ", "   NEW|DD0004", "   NEW|      "}},
        {"long lines whole", longOld, longUp + D, longUp + D, {"   NEW|DD0004"}},
        {"LF-only inputs", lf(A + B + C), lf(Bu + D), A + Bu + C + D, {"   NEW|DD0004"}},
        {"lines between stations", odd + "\r\n" + A, D, oddWritten + A + D, {"   NEW|DD0004"}},
        // The text line is the damaged header of the station that the body
        // line after it opens; the empty line in that station stays.
        {"lines before the first header",
         beforeFirst + A + B,
         Bu,
         "text before the first station\r\n AA0001  a body line before it\r\n\r\n" + A + Bu,
         {}},
        {"a damaged header, the later station updated", A + damagedB + C, Bu + D, A + Bu + C + D, {"   NEW|DD0004"}},
        {"NUL bytes in a header, the later station updated", A + nulHeader + C, Bu, A + Bu + C, {}},
        // B keeps its damaged header line: without it B would read as part of A.
        {"a damaged header, the earlier station updated",
         A + damagedB + C,
         station("AA0001", "u"),
         station("AA0001", "u") + damagedB + C,
         {}},
        {"an old file without a header line",
         " AA0001  DESIGNATION -  NO HEADER\r\n AA0001.x\r\n",
         D,
         " AA0001  DESIGNATION -  NO HEADER\r\n AA0001.x\r\n" + D,
         {"   NEW|DD0004"}},
        {"no final line end", A + noFinalEnd, lf(D).substr(0, lf(D).size() - 1), A + B + D, {"   NEW|DD0004"}},
    };
}

} // namespace

TEST(Merge, FixturesByteForByte)
{
    for (const MergeCase& c : mergeCases()) {
        SCOPED_TRACE(c.name);
        MergeRun run(c.oldBytes, c.upBytes);
        // Entries from oldCount on are the ones the merge appended.
        const std::size_t oldCount = run.lists.oldList.size();
        ASSERT_TRUE(run.merge());
        EXPECT_TRUE(run.notices.recorded().empty());
        EXPECT_EQ(testsupport::readFile(run.oldPath), c.merged);
        EXPECT_EQ(testsupport::readFile(run.backupPath), c.oldBytes);
        const Lines tags = pellorin_test::tags(run.lists.oldList);
        EXPECT_EQ(Lines(tags.begin() + static_cast<long>(oldCount), tags.end()), c.newLines);
        EXPECT_TRUE(run.lists.upList.empty());
        // No temporary file from the Commit is left in either directory.
        EXPECT_EQ(testsupport::namesIn(run.dir.file("data")), (Lines{"old.dat", "up.dat"}));
        EXPECT_EQ(testsupport::namesIn(run.dir.file("work")), (Lines{"plrn0000.bak"}));

        // Every old list line points at its station in the merged file.
        ASSERT_EQ(run.lists.oldLocList.size(), run.lists.oldList.size());
        const std::string merged = testsupport::readFile(run.oldPath);
        for (std::size_t i = 0; i < run.lists.oldLocList.size(); ++i) {
            // locLineOffset gives the byte offset of the station in the merged file.
            const auto offset = static_cast<std::size_t>(ds::locLineOffset(run.lists.oldLocList.at(i)));
            // Each list line is a 7-character tag and '|' (for example "   NEW|") followed by the
            // 6-character PID.
            const std::string pid = run.lists.oldList.at(i).substr(7, 6);
            // A header line, or the first body line of a station whose
            // header is damaged (its PID, when it has a DESIGNATION line).
            EXPECT_TRUE(merged.compare(offset, 33, pellorin_test::kHeader.substr(0, 33)) == 0 ||
                        merged.compare(offset + 1, 6, pid) == 0 ||
                        (pid == "      " && merged.compare(offset, 1, " ") == 0 && std::isupper(merged[offset + 1])))
                << i;
            if (pid != "      ") {
                // The station's PID must turn up at or after its offset.
                EXPECT_NE(merged.find(" " + pid, offset), std::string::npos);
            }
        }
    }
}

TEST(Merge, TheOldViewerShowsTheMergedDatasheets)
{
    // LF-only inputs, read back through the offset index the way a viewer reads the old file.
    MergeRun run(lf(station("AA0001", "o") + station("BB0002", "o")),
                 lf(station("BB0002", "u") + station("DD0004", "u")));
    ASSERT_TRUE(run.merge());
    const auto b = shownOld(run, "BB0002");
    // Each station read back here has five lines, the last being its remark line.
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b.back(), " BB0002.remark u");
    const auto d = shownOld(run, "DD0004");
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d.back(), " DD0004.remark u");
    EXPECT_EQ(shownOld(run, "AA0001").back(), " AA0001.remark o");
}

namespace {

// What must come through a failed Commit unchanged.
struct Snapshot {
    std::string oldBytes, upBytes, backupBytes;
    Lines dataNames, workNames;
    Lines oldList, oldLocList, upList, upLocList;

    explicit Snapshot(MergeRun& run)
        : oldBytes(testsupport::readFile(run.oldPath)), upBytes(testsupport::readFile(run.upPath)),
          backupBytes(testsupport::readFile(run.backupPath)), dataNames(testsupport::namesIn(run.dir.file("data"))),
          workNames(testsupport::namesIn(run.dir.file("work"))), oldList(run.lists.oldList.lines()),
          oldLocList(run.lists.oldLocList.lines()), upList(run.lists.upList.lines()),
          upLocList(run.lists.upLocList.lines())
    {
    }
    // The defaulted == compares every member, in declaration order.
    bool operator==(const Snapshot&) const = default;
};

// gtest calls this to print a Snapshot when an EXPECT fails; only sizes and counts are printed,
// not file contents.
void PrintTo(const Snapshot& s, std::ostream* os)
{
    *os << "old " << s.oldBytes.size() << " up " << s.upBytes.size() << " backup " << s.backupBytes.size()
        << " data files " << s.dataNames.size() << " work files " << s.workNames.size();
}

} // namespace

TEST(Merge, EveryFailureLeavesFilesAndListsAsTheyWere)
{
    // arrange breaks the run before merge, notice builds the single notice that must be recorded,
    // and undo, when set, restores process state right after merge.
    struct Failure {
        const char* name;
        std::function<void(MergeRun&)> arrange;
        std::function<platform::Notice(MergeRun&)> notice;
        std::function<void()> undo;
    };
    // Every failure here except the last records an ERROR notice.
    const auto error = [](std::string text) { return platform::Notice{"ERROR", std::move(text), false}; };
    // Captured by reference, so the full-disk undo can put back the limit its arrange saved.
    rlimit oldLimit{};
    const std::vector<Failure> failures = {
        {"read-only OLD file",
         [](MergeRun& r) { ::chmod(r.oldPath.c_str(), 0444); },
         [&](MergeRun& r) { return error(pellorin::readOnlyText("Yout Input file", r.oldPath)); },
         {}},
        {"OLD file changed since the load",
         [](MergeRun& r) { testsupport::writeFile(r.oldPath, "other"); },
         [&](MergeRun& r) { return error(platform::fileChangedText(r.oldPath)); },
         {}},
        {"OLD file gone since the load",
         [](MergeRun& r) { fs::remove(r.oldPath); },
         [&](MergeRun& r) { return error(pellorin::fileGoneText(r.oldPath)); },
         {}},
        {"OLD file replaced by a read-only file since the load",
         [](MergeRun& r) {
             // The new file is renamed over the old one, so the path now names another file with
             // other contents, which the Commit reports as changed.
             testsupport::writeFile(r.dir.file("data/new.dat"), station("AA0001", "n"));
             ::chmod(r.dir.file("data/new.dat").c_str(), 0444);
             fs::rename(r.dir.file("data/new.dat"), r.oldPath);
         },
         [&](MergeRun& r) { return error(platform::fileChangedText(r.oldPath)); },
         {}},
        {"update file gone since the load",
         [](MergeRun& r) { fs::remove(r.upPath); },
         [&](MergeRun& r) {
             // With the update file gone, the merge cannot read it and stops before touching
             // anything.
             return error("\r\n     ERROR - Could not open input file " + r.upPath + " for read.\r\n");
         },
         {}},
        {"no work directory",
         [](MergeRun& r) { r.backupPath = r.dir.file("gone/plrn0000.bak"); },
         [&](MergeRun& r) {
             // The backup's directory does not exist, so moving the old file to the backup name
             // fails.
             return error("\r\n      ERROR - Could not rename\r\n         " + r.oldPath + "\r\n      to " +
                          r.backupPath + "\r\n      \r\n");
         },
         {}},
        {"full disk",
         [&](MergeRun&) {
             // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of
             // ending the test process.
             std::signal(SIGXFSZ, SIG_IGN);
             ::getrlimit(RLIMIT_FSIZE, &oldLimit);
             rlimit small = oldLimit;
             small.rlim_cur = 500; // the merged file has 708 bytes
             ::setrlimit(RLIMIT_FSIZE, &small);
         },
         [&](MergeRun& r) {
             return error("\r\n     ERROR - Could not open input file " + r.oldPath + " for write.\r\n");
         },
         [&] { ::setrlimit(RLIMIT_FSIZE, &oldLimit); }},
        {"backup is the update file",
         [](MergeRun& r) { r.backupPath = r.upPath; },
         [&](MergeRun& r) {
             // A backup path equal to the update path is refused before anything changes. The
             // notice names the update path twice.
             return platform::Notice{
                 "NOTICE",
                 "\r\n       ERROR - The Old file, the Update file and the backup file\r\n"
                 "       must be three different files.\r\n\r\n       Old file    " +
                     r.oldPath + "\r\n       Update file " + r.upPath + "\r\n       Backup file " + r.upPath +
                     "\r\n\r\n       The backup file is that file itself: the backup is made in the\r\n"
                     "       current directory, so start Pellorin in another directory.\r\n",
                 false};
         },
         {}},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        // Every case starts from the same two old and two update stations.
        MergeRun run(station("AA0001", "o") + station("BB0002", "o"), station("BB0002", "u") + station("DD0004", "u"));
        // A former backup is in place, so the test can check that a failed Commit leaves it as it
        // was.
        testsupport::writeFile(run.backupPath, "former backup");
        f.arrange(run);
        // Taken after arrange, so only the effects of merge() are compared.
        const Snapshot before(run);
        const bool merged = run.merge();
        // Run before the checks, so the file size limit is lifted before anything else is written,
        // the next case included.
        if (f.undo)
            f.undo();
        EXPECT_FALSE(merged);
        EXPECT_EQ(Snapshot(run), before);
        // Reads the fixed work path, because arrange may point backupPath elsewhere.
        EXPECT_EQ(testsupport::readFile(run.dir.file("work/plrn0000.bak")), "former backup");
        EXPECT_EQ(run.notices.recorded(), (std::vector<platform::Notice>{f.notice(run)}));
        // Progress is finished as often as it is started, even on failure.
        EXPECT_EQ(run.progress.starts, run.progress.finishes);
    }
}

// Another program cuts the OLD file short while its backup is copied (OLD
// has two names, so the backup is a whole copy): the Commit stops and says
// why, and no short copy takes the backup's name.
TEST(Merge, AnOldFileChangedWhileItsBackupIsCopiedStopsTheCommit)
{
    MergeRun run(station("AA0001", "o") + station("BB0002", "o"), station("BB0002", "u") + station("DD0004", "u"));
    // A second name for the old file; per the comment above, this makes the backup a whole copy
    // instead of a rename.
    fs::create_hard_link(run.oldPath, run.dir.file("data/second.dat"));
    testsupport::writeFile(run.backupPath, "former backup");
    const std::string work = run.dir.file("work/");
    bool cut = false;
    // On the first copied block of a file under work/, cuts the old file to 100 bytes. rfind(work,
    // 0) == 0 tests for the work/ prefix.
    platform::setFileStepHook([&](platform::FileStep step, const std::string& path) {
        if (step == platform::FileStep::BlockCopied && !cut && path.rfind(work, 0) == 0) {
            cut = true;
            ASSERT_EQ(::truncate(run.oldPath.c_str(), 100), 0);
        }
    });
    const bool merged = run.merge();
    // Clears the hook so later tests run without it.
    platform::setFileStepHook({});
    EXPECT_TRUE(cut);
    EXPECT_FALSE(merged);
    // The Commit does not undo the other program's change to the old file.
    EXPECT_EQ(testsupport::readFile(run.oldPath).size(), 100u);
    EXPECT_EQ(testsupport::readFile(run.backupPath), "former backup");
    // No partial copy is left under any name in work/.
    EXPECT_EQ(testsupport::namesIn(run.dir.file("work")), Lines{"plrn0000.bak"});
    ASSERT_EQ(run.notices.recorded().size(), 1u);
    EXPECT_NE(run.notices.recorded()[0].text.find("The file changed while it was copied: nothing was changed."),
              std::string::npos)
        << run.notices.recorded()[0].text;
}

TEST(Merge, ACommitReplacesAFormerBackupAndKeepsTheFilesIdentity)
{
    MergeRun run(station("AA0001", "o"), station("AA0001", "u"));
    // 0640 is checked after the Commit: the merged file keeps the old file's mode.
    testsupport::writeFile(run.backupPath, "former backup");
    ::chmod(run.oldPath.c_str(), 0640);
    // A second name of the OLD file sees the merged file; a link to it stays a link.
    fs::create_hard_link(run.oldPath, run.dir.file("data/second.dat"));
    fs::create_symlink(run.oldPath, run.dir.file("data/link.dat"));
    // Later steps work through the symbolic link, so the identity is taken again for that path.
    run.oldPath = run.dir.file("data/link.dat");
    run.lists.oldIdentity = platform::FileIdentity::of(run.oldPath);
    ASSERT_TRUE(run.merge());
    // The link is still a link, and both the hard-linked name and the link's target show the
    // merged data.
    EXPECT_TRUE(fs::is_symlink(run.oldPath));
    EXPECT_EQ(testsupport::readFile(run.dir.file("data/second.dat")), station("AA0001", "u"));
    EXPECT_EQ(testsupport::readFile(run.dir.file("data/old.dat")), station("AA0001", "u"));
    EXPECT_EQ(testsupport::readFile(run.backupPath), station("AA0001", "o"));
    EXPECT_EQ(fs::status(run.dir.file("data/old.dat")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(testsupport::namesIn(run.dir.file("data")), (Lines{"link.dat", "old.dat", "second.dat", "up.dat"}));
    // Only the backup is in work/, with no leftover temporary file.
    EXPECT_EQ(testsupport::namesIn(run.dir.file("work")), (Lines{"plrn0000.bak"}));

    // UNDO puts the old data back under every name.
    EXPECT_TRUE(pellorin::UndoMerge(run.oldPath, run.backupPath, run.notices, run.committed));
    EXPECT_TRUE(fs::is_symlink(run.oldPath));
    EXPECT_EQ(testsupport::readFile(run.dir.file("data/second.dat")), station("AA0001", "o"));
    EXPECT_EQ(testsupport::readFile(run.dir.file("data/old.dat")), station("AA0001", "o"));
    // A successful UNDO removes the backup.
    EXPECT_FALSE(fs::exists(run.backupPath));
    EXPECT_EQ(testsupport::namesIn(run.dir.file("data")), (Lines{"link.dat", "old.dat", "second.dat", "up.dat"}));
}

TEST(Merge, SaveAndUndo)
{
    const std::string oldBytes = station("AA0001", "o");
    {
        SCOPED_TRACE("UNDO puts the old file back");
        MergeRun run(oldBytes, station("AA0001", "u"));
        ::chmod(run.oldPath.c_str(), 0604);
        ASSERT_TRUE(run.merge());
        EXPECT_TRUE(pellorin::UndoMerge(run.oldPath, run.backupPath, run.notices, run.committed));
        EXPECT_EQ(testsupport::readFile(run.oldPath), oldBytes);
        EXPECT_FALSE(fs::exists(run.backupPath));
        EXPECT_EQ(fs::status(run.oldPath).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
        EXPECT_EQ(run.notices.recorded().back(),
                  (platform::Notice{"OKAY",
                                    "\r\n              File " + run.oldPath +
                                        "\r\n\r\n              has been Restored to Original.\r\n",
                                    false}));
    }
    {
        SCOPED_TRACE("UNDO without the merged file");
        MergeRun run(oldBytes, station("AA0001", "u"));
        ASSERT_TRUE(run.merge());
        // The merged file is removed before UNDO, and UNDO still puts the backup's data back.
        fs::remove(run.oldPath);
        EXPECT_TRUE(pellorin::UndoMerge(run.oldPath, run.backupPath, run.notices, run.committed));
        EXPECT_EQ(testsupport::readFile(run.oldPath), oldBytes);
        // Again: the backup is gone now.
        EXPECT_FALSE(pellorin::UndoMerge(run.oldPath, run.backupPath, run.notices, run.committed));
        EXPECT_EQ(run.notices.recorded().back(),
                  (platform::Notice{"ERROR",
                                    "\r\n         Original file stored at\r\n            " + run.backupPath +
                                        "\r\n\r\n         could not be found.\r\n",
                                    false}));
        EXPECT_EQ(testsupport::readFile(run.oldPath), oldBytes);
    }
    {
        SCOPED_TRACE("UNDO over a read-only merged file");
        MergeRun run(oldBytes, station("AA0001", "u"));
        ASSERT_TRUE(run.merge());
        ::chmod(run.oldPath.c_str(), 0444);
        EXPECT_FALSE(pellorin::UndoMerge(run.oldPath, run.backupPath, run.notices, run.committed));
        EXPECT_EQ(run.notices.recorded().back().caption, "NOTICE");
        EXPECT_EQ(testsupport::readFile(run.backupPath), oldBytes);
        EXPECT_EQ(testsupport::readFile(run.oldPath), station("AA0001", "u"));
    }
    {
        SCOPED_TRACE("SAVE removes the backup");
        MergeRun run(oldBytes, station("AA0001", "u"));
        ASSERT_TRUE(run.merge());
        // SAVE keeps the merged file and deletes the backup.
        EXPECT_TRUE(pellorin::SaveMerge(run.oldPath, run.backupPath, run.notices));
        EXPECT_FALSE(fs::exists(run.backupPath));
        EXPECT_EQ(testsupport::readFile(run.oldPath), station("AA0001", "u"));
        // A second SAVE has no backup to delete, so it fails with a WARNING; the merged file
        // counts as saved.
        EXPECT_FALSE(pellorin::SaveMerge(run.oldPath, run.backupPath, run.notices));
        EXPECT_EQ(run.notices.recorded().back(),
                  (platform::Notice{"WARNING",
                                    "\r\n   File\r\n      " + run.oldPath +
                                        "\r\n\r\n   has been updated and saved.\r\n   The System was unable to "
                                        "locate the temp file\r\n       " +
                                        run.backupPath + "\r\n",
                                    false}));
    }
}

TEST(Merge, TheThreeFilesMustBeThreeFilesWhateverTheirNames)
{
    // Another name of a file, by a hard link, a symbolic link or a linked
    // directory, is that file: each pair is refused before anything changes.
    // The notice says which two are one file, and what to do.
    const std::string oneFile =
        "\r\n       The Old file and the Update file are one file:\r\n       choose another Update file.\r\n";
    const std::string itself = "\r\n       The backup file is that file itself: the backup is made in the\r\n"
                               "       current directory, so start Pellorin in another directory.\r\n";
    // Text for a backup path that is a link to another of the three files. The text tells the user
    // to remove the backup and Commit again.
    const auto linkOf = [](const std::string& file) {
        return "\r\n       The backup file is another name (a link) of\r\n          " + file +
               "\r\n       as a Commit that was stopped could leave it.\r\n"
               "       Remove the backup file, then Commit again:\r\n"
               "       the file it names keeps its data.\r\n";
    };
    struct Case {
        const char* name;
        std::function<void(MergeRun&)> arrange;
        std::function<std::string(const MergeRun&)> why;
    };
    const std::vector<Case> cases = {
        {"OLD a hard link of UPDATE",
         [](MergeRun& r) {
             // OLD becomes a second hard-linked name of the update file.
             fs::create_hard_link(r.upPath, r.dir.file("data/second.dat"));
             r.oldPath = r.dir.file("data/second.dat");
         },
         [&](const MergeRun&) { return oneFile; }},
        {"OLD a symbolic link to UPDATE",
         [](MergeRun& r) {
             // A relative target, resolved against the link's own directory (data/).
             fs::create_symlink("up.dat", r.dir.file("data/link.dat"));
             r.oldPath = r.dir.file("data/link.dat");
         },
         [&](const MergeRun&) { return oneFile; }},
        {"UPDATE a symbolic link to OLD",
         [](MergeRun& r) {
             fs::create_symlink(r.oldPath, r.dir.file("data/link.dat"));
             r.upPath = r.dir.file("data/link.dat");
         },
         [&](const MergeRun&) { return oneFile; }},
        {"backup a hard link of OLD", [](MergeRun& r) { fs::create_hard_link(r.oldPath, r.backupPath); },
         [&](const MergeRun& r) { return linkOf(r.oldPath); }},
        {"backup a symbolic link to UPDATE", [](MergeRun& r) { fs::create_symlink(r.upPath, r.backupPath); },
         [&](const MergeRun& r) { return linkOf(r.upPath); }},
        {"backup in a linked directory, named as OLD",
         [](MergeRun& r) {
             // work/data points at data, so work/data/old.dat names the old file itself.
             fs::create_directory_symlink(r.dir.file("data"), r.dir.file("work/data"));
             r.backupPath = r.dir.file("work/data/old.dat");
         },
         [&](const MergeRun&) { return itself; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MergeRun run(station("AA0001", "o"), station("AA0001", "u"));
        c.arrange(run);
        // Identities are taken again after arrange, so a changed identity cannot be what refuses
        // the merge; only the three-file check can.
        run.lists.oldIdentity = platform::FileIdentity::of(run.oldPath);
        run.lists.upIdentity = platform::FileIdentity::of(run.upPath);
        const Snapshot before(run);
        EXPECT_FALSE(run.merge());
        EXPECT_EQ(Snapshot(run), before);
        // The real files behind the links are checked as well, since paths may now name links.
        EXPECT_EQ(testsupport::readFile(run.dir.file("data/old.dat")), station("AA0001", "o"));
        EXPECT_EQ(testsupport::readFile(run.dir.file("data/up.dat")), station("AA0001", "u"));
        EXPECT_EQ(
            run.notices.recorded(),
            (std::vector<platform::Notice>{{"NOTICE",
                                            "\r\n       ERROR - The Old file, the Update file and the backup file\r\n"
                                            "       must be three different files.\r\n\r\n       Old file    " +
                                                run.oldPath + "\r\n       Update file " + run.upPath +
                                                "\r\n       Backup file " + run.backupPath + "\r\n" + c.why(run),
                                            false}}));
    }
}

TEST(Merge, UndoAsksBeforeItReplacesAMergedFileThatChangedSinceCommit)
{
    const std::string oldBytes = station("AA0001", "o");
    const std::string mergedBytes = station("AA0001", "u");
    // What the old file holds after the hand edit: the merged station plus one remark line.
    const std::string edit = mergedBytes + " AA0001.remark added by hand\r\n";
    struct Case {
        const char* name;
        std::function<void(MergeRun&)> change;
        bool yes;
        bool asks;
    };
    // Appends to the merged file in place, under the same name.
    const auto edited = [&](MergeRun& r) {
        std::ofstream out(r.oldPath, std::ios::binary | std::ios::app);
        out << " AA0001.remark added by hand\r\n";
    };
    // Puts a new file with the same edited bytes in the merged file's place.
    const auto replaced = [&](MergeRun& r) {
        testsupport::writeFile(r.dir.file("data/new.dat"), edit);
        fs::rename(r.dir.file("data/new.dat"), r.oldPath);
    };
    const std::vector<Case> cases = {
        {"unchanged", [](MergeRun&) {}, false, false}, {"edited, No", edited, false, true},
        {"edited, Yes", edited, true, true},           {"replaced, No", replaced, false, true},
        {"replaced, Yes", replaced, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MergeRun run(oldBytes, mergedBytes);
        ASSERT_TRUE(run.merge());
        c.change(run);
        // The answer the recording notices give to UndoMerge's question.
        run.notices.queueAnswer(c.yes);
        const bool undone = pellorin::UndoMerge(run.oldPath, run.backupPath, run.notices, run.committed);
        std::vector<platform::Notice> expected;
        // The question is a WARNING whose third field is true; every other notice here has false.
        if (c.asks)
            expected.push_back({"WARNING", pellorin::changedSinceCommitText(run.oldPath, run.backupPath), true});
        if (!c.asks || c.yes) {
            expected.push_back(
                {"OKAY",
                 "\r\n              File " + run.oldPath + "\r\n\r\n              has been Restored to Original.\r\n",
                 false});
            EXPECT_TRUE(undone);
            EXPECT_EQ(testsupport::readFile(run.oldPath), oldBytes);
            EXPECT_FALSE(fs::exists(run.backupPath));
        } else {
            EXPECT_FALSE(undone);
            EXPECT_EQ(testsupport::readFile(run.oldPath), edit);
            EXPECT_EQ(testsupport::readFile(run.backupPath), oldBytes);
        }
        EXPECT_EQ(run.notices.recorded(), expected);
    }
}

namespace {

// The names in the data and work directories at the last step of a
// Commit's write, before the merged file takes the OLD file's place; the
// hook then puts a directory in the OLD file's place, so that the rename fails.
std::string gDataDir, gWorkDir;
// The hook is a free function with no captures, so the test hands it the directories, and reads
// back the listings, through these globals.
Lines gDataNamesMidway, gWorkNamesMidway;

void blockTheRename(platform::FileStep step, const std::string& path)
{
    // Acts only at the step where the temporary file for old.dat is fully written; every other
    // step passes.
    if (step != platform::FileStep::TempOnDisk || path.find("/old.dat.tmp") == std::string::npos)
        return;
    gDataNamesMidway = testsupport::namesIn(gDataDir);
    gWorkNamesMidway = testsupport::namesIn(gWorkDir);
    // The old file is moved aside and a directory takes its name, so the Commit's final rename
    // cannot replace it.
    fs::rename(gDataDir + "/old.dat", gDataDir + "/moved.dat");
    fs::create_directory(gDataDir + "/old.dat");
}

// True when some name begins with start and is longer, so "old.dat" itself does not match
// "old.dat" as a prefix.
bool hasNameStartingWith(const Lines& names, const std::string& start)
{
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return name.size() > start.size() && name.compare(0, start.size(), start) == 0;
    });
}

} // namespace

// The files a Commit makes on its way are named after the file they belong
// to, and a Commit that fails at its last step leaves none of them.
TEST(Merge, ACommitThatFailsAtTheRenameLeavesNoFileOfItsOwn)
{
    const std::string oldBytes = station("AA0001", "o");
    MergeRun run(oldBytes, station("AA0001", "u"));
    testsupport::writeFile(run.backupPath, "former backup");
    gDataDir = run.dir.file("data");
    gWorkDir = run.dir.file("work");
    // The hook in place before is kept and put back after merge.
    const platform::FileStepHook previous = platform::setFileStepHook(blockTheRename);
    const bool merged = run.merge();
    platform::setFileStepHook(previous);
    EXPECT_FALSE(merged);
    EXPECT_EQ(run.notices.recorded(),
              (std::vector<platform::Notice>{
                  {"ERROR", "\r\n     ERROR - Could not open input file " + run.oldPath + " for write.\r\n", false}}));
    // Midway: the merged data beside the OLD file, the old file held beside
    // the former backup, which keeps its name.
    EXPECT_EQ(gDataNamesMidway.size(), 3u);
    EXPECT_TRUE(hasNameStartingWith(gDataNamesMidway, "old.dat.tmp"));
    EXPECT_EQ(gWorkNamesMidway.size(), 2u);
    EXPECT_TRUE(std::count(gWorkNamesMidway.begin(), gWorkNamesMidway.end(), "plrn0000.bak"));
    // Two names midway in work/: the former backup under its own name, and the old file held
    // beside it under a name beginning with "old.dat.old".
    EXPECT_TRUE(hasNameStartingWith(gWorkNamesMidway, "old.dat.old"));
    // Afterwards: the former backup back in its place, no other file.
    EXPECT_EQ(testsupport::namesIn(gDataDir), (Lines{"moved.dat", "old.dat", "up.dat"}));
    EXPECT_EQ(testsupport::namesIn(gWorkDir), (Lines{"plrn0000.bak"}));
    EXPECT_EQ(testsupport::readFile(run.backupPath), "former backup");
    // The file the hook moved aside still holds the old data.
    EXPECT_EQ(testsupport::readFile(gDataDir + "/moved.dat"), oldBytes);
    // The update list keeps its station, since the Commit did not go through.
    EXPECT_EQ(run.lists.upList.size(), 1u);
}

// A user's Commit over a file of root's that the user may write: the
// backup is a second name of the old file, so the merged file is a new one,
// which cannot be root's. The Commit works and says what the file has now.
TEST(Merge, ACommitSaysWhenTheMergedFileCouldNotKeepItsOwner)
{
    const std::string oldBytes = station("AA0001", "o");
    MergeRun run(oldBytes, station("AA0001", "u"));
    ::chmod(run.oldPath.c_str(), 0646);
    ::chmod(run.dir.path().c_str(), 0755);
    testsupport::giveToNobody(run.dir.file("data"));
    testsupport::giveToNobody(run.dir.file("work"));
    // Runs the merge as another user and returns a report: "merged" or "failed", then each
    // notice's caption and text.
    const std::string shown = testsupport::asNobody([&] {
        std::string report = run.merge() ? "merged" : "failed";
        for (const auto& notice : run.notices.recorded())
            report += "\n" + notice.caption + "|" + notice.text;
        return report;
    });
    std::string expected = "merged";
    // A warning about the lost owner, group and mode is expected only when the test runs as root.
    if (testsupport::runningAsRoot())
        expected += "\nWARNING|\r\n   File\r\n      " + run.oldPath + "\r\n\r\n   has been updated.\r\n" + run.oldPath +
                    " could not keep its owner, group and mode: it now has mode 0646, owner 65534, group "
                    "65534.\r\n";
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(testsupport::readFile(run.oldPath), station("AA0001", "u"));
    // The backup holds the old data, and the directories hold no extra file.
    EXPECT_EQ(testsupport::readFile(run.backupPath), oldBytes);
    EXPECT_EQ(testsupport::namesIn(run.dir.file("data")), (Lines{"old.dat", "up.dat"}));
    EXPECT_EQ(testsupport::namesIn(run.dir.file("work")), (Lines{"plrn0000.bak"}));
}
