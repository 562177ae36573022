// The join and the splits over damaged station boundaries: a station whose
// header line is damaged goes where its own filter or key sends it, with
// its damaged header line; a stray line of another PID stays in its station.
// Then damage inside a file of twelve stations, each read through the join
// (formats 0-2, with and without a type code) and the splits: every output
// holds every line of each station it takes, once, in that station.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "datasheet/list_save.h"
#include "morvane/core/join.h"
#include "morvane/core/output_set.h"
#include "morvane/core/splits.h"
#include "platform/files.h"
#include "platform/notices.h"
#include "platform/progress.h"
#include "tests/support/test_files.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

const std::string kHeader = "1        Quarndale Geomark Bureau,   Retrieval Date = OCTOBER 14, 2004";

// A station in quad `quad`, of first horizontal order when `first`.
std::string station(const std::string& pid, const std::string& quad, bool first = false)
{
    return kHeader + "\r\n " + pid + "  DESIGNATION -  MARK " + pid + "\r\n " + pid + "  USGS QUAD   -  " + quad +
           "\r\n " + pid + "  HORZ ORDER  -  " + (first ? "FIRST" : "THIRD") + "\r\n " + pid + "  remark\r\n";
}

std::string damaged(const std::string& text)
{
    return "2" + text.substr(1);
}

std::string withStray(const std::string& text, const std::string& pid)
{
    const std::size_t second = text.find("\r\n", text.find("\r\n") + 2) + 2;
    return text.substr(0, second) + " " + pid + "  a stray line\r\n" + text.substr(second);
}

struct Layout {
    const char* name;
    std::string A, B, C; // the three stations as the file holds them
};

std::vector<Layout> layouts()
{
    const std::string A = station("AA0001", "NORTH"), B = station("BB0002", "SOUTH", true),
                      C = station("CC0003", "NORTH");
    return {
        {"damaged first header", damaged(A), B, C},
        {"damaged middle header", A, damaged(B), C},
        {"damaged last header", A, B, damaged(C)},
        {"two damaged headers", A, damaged(B), damaged(C)},
        {"stray line of another PID", withStray(A, "BB0002"), B, C},
    };
}

std::string joined(const std::string& input, int format, const std::string& typeCode)
{
    testsupport::TempDir dir;
    writeFile(dir.file("in.dat"), input);
    morvane::JoinRequest request;
    request.inputs = {dir.file("in.dat")};
    request.output = dir.file("out.txt");
    request.settings.format = format;
    request.settings.typeCode = typeCode;
    platform::RecordingNotices notices;
    platform::NullProgress progress;
    EXPECT_TRUE(morvane::JoinFiles(request, notices, progress));
    EXPECT_TRUE(notices.recorded().empty());
    return readFile(request.output);
}

// Splits `input` into the new directory `dir`, with no notice.
void countSplit(const std::string& input, const std::string& dir, morvane::CountKind kind, double limit,
                int prefixMode = 1)
{
    std::filesystem::create_directories(dir);
    platform::RecordingNotices notices;
    platform::NullProgress progress;
    ASSERT_TRUE(morvane::SplitByCount({kind, limit, true, prefixMode, input, dir}, notices, progress));
    EXPECT_TRUE(notices.recorded().empty());
}

// By quad: NORTH to dsdata.001, SOUTH to dsdata.002.
void quadSplit(const std::string& input, const std::string& dir)
{
    std::filesystem::create_directories(dir);
    platform::RecordingNotices notices;
    platform::NullProgress progress;
    ASSERT_TRUE(
        morvane::SplitByIndex({morvane::IndexKind::Quad, {"|001|NORTH", "|002|SOUTH"}, input, dir}, notices, progress));
    EXPECT_TRUE(notices.recorded().empty());
}

} // namespace

TEST(StationRule, JoinCopiesAndSkipsEachStationByItsOwnFilter)
{
    for (const Layout& l : layouts()) {
        SCOPED_TRACE(l.name);
        const std::string input = l.A + l.B + l.C;
        EXPECT_EQ(joined(input, ds::kDatasheetFormat, "X-0"), input);
        EXPECT_EQ(joined(input, ds::kDatasheetFormat, "H-1"), l.B);
        const std::string listed = joined(input, ds::kListFormat, "H-1");
        EXPECT_EQ(listed.substr(0, 13), "     |BB0002|");
        EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 1);
        const std::string all = joined(input, ds::kListFormat, "X-0");
        EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 3);
    }
}

TEST(StationRule, SplitsSendEachStationWhereItsKeySays)
{
    for (const Layout& l : layouts()) {
        SCOPED_TRACE(l.name);
        testsupport::TempDir dir;
        const std::string input = dir.file("in.dat");
        writeFile(input, l.A + l.B + l.C);

        quadSplit(input, dir.file("quad"));
        EXPECT_EQ(readFile(dir.file("quad/dsdata.001")), l.A + l.C);
        EXPECT_EQ(readFile(dir.file("quad/dsdata.002")), l.B);
        EXPECT_EQ(readFile(dir.file("quad/dsdata.000")), "");

        countSplit(input, dir.file("pid"), morvane::CountKind::Stations, 1, 0);
        EXPECT_EQ(readFile(dir.file("pid/AA0001.out")), l.A);
        EXPECT_EQ(readFile(dir.file("pid/BB0002.out")), l.B);
        EXPECT_EQ(readFile(dir.file("pid/CC0003.out")), l.C);
        EXPECT_EQ(readFile(dir.file("pid/dsdata.001")), "");

        countSplit(input, dir.file("count"), morvane::CountKind::Stations, 2);
        EXPECT_EQ(readFile(dir.file("count/dsdata.001")), l.A + l.B);
        EXPECT_EQ(readFile(dir.file("count/dsdata.002")), l.C);

        // Pieces of no size, only between datasheets: one a station.
        for (const morvane::CountKind kind : {morvane::CountKind::Bytes, morvane::CountKind::Lines}) {
            const std::string each = dir.file(kind == morvane::CountKind::Bytes ? "bytes" : "lines");
            countSplit(input, each, kind, 0);
            EXPECT_EQ(readFile(each + "/dsdata.001"), l.A);
            EXPECT_EQ(readFile(each + "/dsdata.002"), l.B);
            EXPECT_EQ(readFile(each + "/dsdata.003"), l.C);
        }
    }
}

namespace {

// A station of the twelve-station file as the join and the splits must
// take it.
struct Block {
    std::string listed;             // the PID it is listed under
    std::vector<std::string> lines; // without their line ends
    std::string end = "\r\n";       // every line's end in the file
    bool first = false;             // of first horizontal order: passes H-1
    std::string quad;               // its key; empty: none

    bool designated() const
    {
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("DESIGNATION") != std::string::npos; });
    }
    std::string bytes() const
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + end;
        return text;
    }
    // As the outputs write it: CR LF line ends.
    std::string written() const
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        return text;
    }
};

using Blocks = std::vector<Block>;

// AA0000-AA0011, 17 lines each; the odd ones of first order, the even ones
// in quad NORTH, the odd ones in SOUTH.
Blocks twelve()
{
    Blocks blocks;
    for (int n = 0; n < 12; ++n) {
        char pid[8];
        std::snprintf(pid, sizeof pid, "AA%04d", n);
        Block b;
        b.listed = pid;
        b.first = n % 2 == 1;
        b.quad = n % 2 ? "SOUTH" : "NORTH";
        b.lines = {kHeader, " " + b.listed + "  DESIGNATION -  MARK " + b.listed,
                   " " + b.listed + "  USGS QUAD   -  " + b.quad,
                   " " + b.listed + "  HORZ ORDER  -  " + (b.first ? "FIRST" : "THIRD")};
        for (int i = 5; i <= 17; ++i)
            b.lines.push_back(" " + b.listed + "  remark " + std::to_string(i));
        blocks.push_back(b);
    }
    return blocks;
}

struct Damage {
    const char* name;
    std::function<void(Blocks&)> apply;
};

std::vector<Damage> damages()
{
    const auto afterEighth = [](std::string line) {
        return [line](Blocks& b) { b[5].lines.insert(b[5].lines.begin() + 8, line); };
    };
    return {
        {"an empty line inside a station", afterEighth("")},
        {"a DATABASE line inside a station", afterEighth(" DATABASE = NGSIDB")},
        {"a garbled line inside a station", afterEighth("#~garbled~#")},
        {"a station of bare CRs", [](Blocks& b) { b[5].end = "\r"; }},
        {"a file of bare CRs",
         [](Blocks& b) {
             for (Block& block : b)
                 block.end = "\r";
         }},
        {"a stray line of a later PID first in a station",
         [](Blocks& b) { b[5].lines.insert(b[5].lines.begin() + 1, " AA0009  a stray line"); }},
        // The filter's read of 149 characters ends nothing: AA0005's order
        // line after them still passes it.
        {"a line over 149 characters, then a stray line",
         [](Blocks& b) {
             b[5].lines.insert(b[5].lines.begin() + 3, {" AA0005  " + std::string(200, 'x'), " AA0009  a stray line"});
         }},
        // Both PIDs are the station's own: the line after the empty one
        // opens nothing. The station is listed under its first DESIGNATION
        // line's PID.
        {"a stray DESIGNATION line, then the station's lines around an empty one",
         [](Blocks& b) {
             b[4].lines.insert(b[4].lines.begin() + 8,
                               {" AA0005  DESIGNATION -  MARK AA0005", " AA0004  remark", "", " AA0004  last"});
         }},
        // The line of the next PID after a line without one opens a station
        // of its own, which the empty line begins.
        {"an empty line, then a line of the next PID, at a station's end",
         [](Blocks& b) {
             Block one;
             one.listed = "AA0006";
             one.lines = {"", " AA0006  a line of the next PID"};
             b.insert(b.begin() + 6, one);
         }},
    };
}

std::string bytesOf(const Blocks& blocks)
{
    std::string text;
    for (const Block& b : blocks)
        text += b.bytes();
    return text;
}

// The blocks' written bytes, those that `take` takes.
std::string writtenOf(const Blocks& blocks, const std::function<bool(const Block&)>& take)
{
    std::string text;
    for (const Block& b : blocks)
        if (take(b))
            text += b.written();
    return text;
}

// The PID column of each line of a list output.
std::vector<std::string> listedPids(const std::string& list)
{
    std::vector<std::string> pids;
    for (std::size_t at = 0; at < list.size(); at = list.find("\r\n", at) + 2)
        pids.push_back(list.substr(at + 6, 6));
    return pids;
}

// The listed PIDs the list shows: its DESIGNATION line's, else blank.
std::vector<std::string> expectedPids(const Blocks& blocks, bool firstOnly)
{
    std::vector<std::string> pids;
    for (const Block& b : blocks)
        if (!firstOnly || b.first)
            pids.push_back(b.designated() ? b.listed : std::string(6, ' '));
    return pids;
}

} // namespace

TEST(StationRule, JoinTakesEveryStationWholeWhateverItsDamage)
{
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.name);
        Blocks blocks = twelve();
        damage.apply(blocks);
        const std::string input = bytesOf(blocks);
        EXPECT_EQ(joined(input, ds::kDatasheetFormat, "X-0"), writtenOf(blocks, [](const Block&) { return true; }));
        EXPECT_EQ(joined(input, ds::kDatasheetFormat, "H-1"),
                  writtenOf(blocks, [](const Block& b) { return b.first; }));
        EXPECT_EQ(listedPids(joined(input, ds::kListFormat, "X-0")), expectedPids(blocks, false));
        EXPECT_EQ(listedPids(joined(input, ds::kListFormat, "H-1")), expectedPids(blocks, true));
        const std::string pinmap = joined(input, ds::kPinmapFormat, "X-0");
        EXPECT_EQ(std::count(pinmap.begin(), pinmap.end(), '\n'),
                  static_cast<long>(expectedPids(blocks, false).size()));
    }
}

TEST(StationRule, SplitsTakeEveryStationWholeWhateverItsDamage)
{
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.name);
        Blocks blocks = twelve();
        damage.apply(blocks);
        testsupport::TempDir dir;
        const std::string input = dir.file("in.dat");
        const std::string bytes = bytesOf(blocks);
        writeFile(input, bytes);

        // Each station in the piece of the PID it is listed under.
        countSplit(input, dir.file("pid"), morvane::CountKind::Stations, 1, 0);
        std::map<std::string, std::string> pieces;
        for (const Block& b : blocks)
            pieces[b.listed + ".out"] += b.written();
        pieces["dsdata.001"] = "";
        for (const auto& entry : std::filesystem::directory_iterator(dir.file("pid")))
            EXPECT_EQ(readFile(entry.path().string()), pieces[entry.path().filename().string()])
                << entry.path().filename();
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("pid")), {}),
                  static_cast<long>(pieces.size()));

        // Each station with a key in its quad's piece; one without is left out.
        quadSplit(input, dir.file("quad"));
        EXPECT_EQ(readFile(dir.file("quad/dsdata.001")),
                  writtenOf(blocks, [](const Block& b) { return b.quad == "NORTH"; }));
        EXPECT_EQ(readFile(dir.file("quad/dsdata.002")),
                  writtenOf(blocks, [](const Block& b) { return b.quad == "SOUTH"; }));

        countSplit(input, dir.file("two"), morvane::CountKind::Stations, 2);
        for (std::size_t i = 0; i < blocks.size(); i += 2) {
            const std::string pair = blocks[i].written() + (i + 1 < blocks.size() ? blocks[i + 1].written() : "");
            EXPECT_EQ(readFile(dir.file("two/" + morvane::pieceName(static_cast<int>(i / 2 + 1)))), pair) << i;
        }

        // Pieces of a line, only between datasheets: one a station that
        // begins a line the file ends with an LF; the lines as they stand,
        // each trimmed once at its LF.
        countSplit(input, dir.file("lines"), morvane::CountKind::Lines, 0);
        std::string expected, joinedBack;
        for (std::size_t from = 0; from < bytes.size();) {
            const std::size_t end = std::min(bytes.find('\n', from), bytes.size());
            expected += std::string(morvane::trimmedLine(std::string_view(bytes).substr(from, end - from))) + "\r\n";
            from = end + 1;
        }
        int pieceCount = 0;
        for (std::size_t i = 0; i < blocks.size(); ++i)
            if (i == 0 || blocks[i - 1].end.back() == '\n')
                joinedBack += readFile(dir.file("lines/" + morvane::pieceName(++pieceCount)));
        EXPECT_EQ(joinedBack, expected);
        EXPECT_FALSE(platform::fileExists(dir.file("lines/" + morvane::pieceName(pieceCount + 1))));
    }
}
