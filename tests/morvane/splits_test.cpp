// The index files and the splits: shapes, look-ups, default indexes, the
// index-driven split and the splits by bytes, lines and stations, on the
// sample county AZ003 (20 stations, 1389 lines) and on small fixtures.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "morvane/core/index_files.h"
#include "morvane/core/output_pieces.h"
#include "morvane/core/output_set.h"
#include "morvane/core/splits.h"
#include "platform/file_steps.h"
#include "platform/files.h"
#include "platform/line_reader.h"
#include "platform/notices.h"
#include "platform/progress.h"
#include "tests/support/as_nobody.h"
#include "tests/support/failing_calls.h"
#include "tests/support/test_files.h"

namespace {

using Lines = std::vector<std::string>;
using morvane::IndexKind;
using testsupport::readFile;
using testsupport::writeFile;

// Every fixture station begins with this header. datasheetsOf and headersIn find station
// boundaries by its leading text, so fixtures that cut stations must start each one with it.
const std::string kHeader = "1        Quarndale Geomark Bureau,   Retrieval Date = OCTOBER 14, 2004";

std::string az003()
{
    // This sample county has 20 stations and 1389 lines. Several tests below count pieces from
    // those two numbers.
    return std::string(DS_SAMPLES_DIR) + "/DATA/AZ/AZ003.DAT";
}

Lines station(const std::string& pid, const Lines& body)
{
    // The header comes first. Each body line then gets a blank and the PID in front, which gives
    // the datasheet's key-line shape: station("AA0001", {"  USGS QUAD   -  A"}) yields the line "
    // AA0001  USGS QUAD   -  A".
    Lines lines{kHeader};
    for (const auto& text : body)
        lines.push_back(" " + pid + text);
    return lines;
}

std::string text(const std::vector<Lines>& stations, const std::string& end = "\r\n")
{
    // `end` follows every line, the last one included. The default CRLF matches what the splits
    // write, so expected outputs are usually built with it even when the input used "\n".
    std::string all;
    for (const auto& lines : stations)
        for (const auto& line : lines)
            all += line + end;
    return all;
}

// Blocks of datasheet text that each begin with a header line.
Lines datasheetsOf(const std::string& all)
{
    Lines blocks;
    std::size_t start = 0;
    while (start < all.size()) {
        // The search includes the "\n" before the header, so a header only starts a new block at
        // the start of a line. Text before the first header becomes a block of its own.
        std::size_t next = all.find("\n1        Quarndale Geomark Bureau", start);
        // Moving one past the newline leaves the "\n" in the earlier block and starts the next
        // block at the header's '1'. For "a\n1 ...\nx\n", the blocks are "a\n" and "1 ...\nx\n".
        next = next == std::string::npos ? all.size() : next + 1;
        blocks.push_back(all.substr(start, next - start));
        start = next;
    }
    return blocks;
}

std::size_t headersIn(const std::string& all)
{
    std::size_t count = 0;
    for (const auto& block : datasheetsOf(all))
        count += block.starts_with("1        Quarndale") ? 1 : 0;
    return count;
}

// Every piece's bytes by name, in name order of the numbers.
std::map<std::string, std::string> piecesIn(const std::string& dir, int mode = morvane::kNumberedPieces)
{
    // std::map orders by string, so dsdata.1000 would come before dsdata.999. Tests that need
    // number order walk pieceName(n) instead of iterating this map.
    std::map<std::string, std::string> pieces;
    for (const auto& name : morvane::listPieces(dir, mode))
        pieces[name] = readFile(dir + "/" + name);
    return pieces;
}

Lines defaultIndex(const std::string& path, IndexKind kind)
{
    platform::LineReader input(0);
    EXPECT_TRUE(input.open(path));
    platform::NullProgress progress;
    // Only the entry lines are kept here. The needsRenumbering flag is dropped, and the one test
    // that needs it calls defaultNameIndex directly.
    return morvane::defaultNameIndex(input, kind, progress).lines;
}

bool splitByIndex(IndexKind kind, const Lines& index, const std::string& input, const std::string& dir,
                  platform::RecordingNotices& notices)
{
    platform::NullProgress progress;
    // The aggregate takes its fields in the order kind, index, input path, output directory.
    // Progress is thrown away.
    return morvane::SplitByIndex({kind, index, input, dir}, notices, progress);
}

bool splitByCount(morvane::CountKind kind, double limit, bool between, const std::string& input, const std::string& dir,
                  platform::RecordingNotices& notices, int prefixMode = 1)
{
    platform::NullProgress progress;
    // prefixMode 1, the default, gives numbered pieces. 0 gives PID pieces named like
    // "AB1234.out", as the PID tests below show.
    return morvane::SplitByCount({kind, limit, between, prefixMode, input, dir}, notices, progress);
}

TEST(IndexShapes, EntriesOfEachKind)
{
    struct Case {
        const char* line;
        bool entry, name, area;
    };
    for (const Case& c :
         {Case{"|001|BIG SPRING", true, true, false}, Case{"|12|X", true, false, false},
          Case{"|000|", true, true, false}, Case{"remark", false, false, false}, Case{"||", false, false, false},
          Case{"x|y", true, false, false}, Case{"|001|310000 330000 1090000 1150000|S", true, true, true},
          Case{"|001|310000 330000 1090000 115000|S", true, true, false},
          Case{"|001|310000-330000 1090000 1150000|S", true, true, false},
          Case{"|0a1|310000 330000 1090000 1150000|S", true, false, false}}) {
        // Any line with a bar after its first character counts as an entry ("x|y" does), but "||"
        // and "remark" do not. Lines that are not entries skip the shape checks.
        EXPECT_EQ(morvane::isIndexEntry(c.line), c.entry) << c.line;
        if (!c.entry)
            continue;
        // The name shape wants exactly three digits between the first two bars, and an empty name
        // after them is allowed. The area shape also needs the four bounds written as two
        // six-digit and two seven-digit numbers separated by single blanks.
        EXPECT_EQ(morvane::entryHasShape(c.line, IndexKind::Quad), c.name) << c.line;
        EXPECT_EQ(morvane::entryHasShape(c.line, IndexKind::Area), c.area) << c.line;
    }
    // These results fit a one-based position with 0 for "none": "|12|X" is the fourth line and
    // lacks three digits. In the next line, "|" is not an entry at all, so nothing is bad.
    EXPECT_EQ(morvane::firstBadEntry({"remark", "|001|A", "", "|12|X", "|x"}, IndexKind::County), 4u);
    EXPECT_EQ(morvane::firstBadEntry({"|001|A", "|"}, IndexKind::County), 0u);
}

TEST(IndexLookups, NamesExactlyAndAreasInFileOrder)
{
    const std::string quad = "1234567  USGS QUAD   -  ";
    // "|007" has no second bar and "|8|BAD" lacks three digits, so neither can match. The lookup
    // only holds the two BIG SPRING entries.
    const morvane::IndexLookup names(IndexKind::Quad, {"|005|BIG SPRING", "|006|BIG SPRING", "|007", "|8|BAD"});
    // The quad name is the text after the "-  " of the key line. It is compared with the entry's
    // name as it stands, so case and trailing blanks matter.
    EXPECT_EQ(names.find(quad + "BIG SPRING"), "005"); // the first entry wins
    EXPECT_EQ(names.find(quad + "BIG SPRING   "), ""); // exact: blanks count
    EXPECT_EQ(names.find(quad + "big spring"), "");
    // A name that begins with a digit, or an empty name, is given "000" rather than failing the
    // lookup.
    EXPECT_EQ(names.find(quad + "1ST QUAD"), "000");
    EXPECT_EQ(names.find(quad), "000");
    EXPECT_EQ(names.find(quad + "BAD"), ""); // only entries of the right shape count

    // ANCHORAGE and SEWARD overlap: the first in file order holds the station.
    const auto& areas = morvane::defaultAreaIndex();
    const morvane::IndexLookup lookup(IndexKind::Area, areas);
    const auto at = [](const std::string& lat, const std::string& lon) {
        // An area lookup reads its position from the NAD 83 key line, the shape isKeyLine accepts
        // for IndexKind::Area.
        std::string line = " AA0001* NAD 83(1986)-  " + lat + "(N)    " + lon + "(W)     ADJUSTED";
        return line;
    };
    // This position lies in two table entries. The lookup expects the earlier one, "005", and not
    // SEWARD's "016", which is last in the table.
    EXPECT_EQ(lookup.find(at("60 30 00.00000", "145 00 00.00000")), "005");
    EXPECT_EQ(lookup.find(at("59 30 00.00000", "145 00 00.00000")), "016");
    // A station exactly on an entry's maximum latitude belongs to a later entry that holds it
    // inside its bounds.
    EXPECT_EQ(lookup.find(at("64 00 00.00000", "150 00 00.00000")), "004"); // maximum latitude is outside
    // A position outside every entry gives "", not "000". Blank coordinates, on the next line,
    // give "000".
    EXPECT_EQ(lookup.find(at("30 00 00.00000", "100 00 00.00000")), "");
    EXPECT_EQ(lookup.find(at("        ", "   ")), "000");
    EXPECT_TRUE(morvane::InCurrentArea("60000064000014030001513000", at("60 30 00.00000", "145 00 00.00000")));
    EXPECT_FALSE(morvane::InCurrentArea("00000000000000000000000000", at("60 30 00.00000", "145 00 00.00000")));
}

// The area split's position label is 17 characters, one blank longer than
// the station list's.
TEST(IndexKeyLines, AreaPositionLines)
{
    struct Case {
        const char* line;
        bool key;
    };
    // The coordinates must start after "-" and two blanks. One blank, or no coordinates at all, is
    // not a key line, and neither is a "POSITION-" label or a quad line.
    for (const Case& c : {Case{" AA0001  POSITION    -  31 48 36.     (N) 109 00 00.     (W)", true},
                          Case{" AA0001  POSITION    - 31 48 36.     (N) 109 00 00.     (W)", false},
                          Case{" AA0001  POSITION    -", false},
                          Case{" AA0001* NAD 83(1986)-  31 48 36.39512(N) 109 00 00.12345(W)", true},
                          Case{" AA0001* NAD 83(1986) POSITION- 31 48 36.39512(N)", false},
                          Case{" AA0001  USGS QUAD   -  ALDER", false}}) {
        EXPECT_EQ(morvane::isKeyLine(c.line, IndexKind::Area), c.key) << c.line;
    }
}

TEST(DefaultIndexes, QuadAndCountyOfTheSampleAndTheAreaTable)
{
    // The default quad index begins with "|000|UNDETERMINED" and then numbers each distinct quad
    // name of the input from 001, in sorted order.
    EXPECT_EQ(defaultIndex(az003(), IndexKind::Quad),
              (Lines{"|000|UNDETERMINED", "|001|BRUSH EAGLE (1990)", "|002|CANYON WASH (1985)", "|003|DRAW IRON (1966)",
                     "|004|MESA CHALK (1952)", "|005|RIDGE BASALT (1969)", "|006|SADDLE FORK (1954)"}));
    // The county index takes the STATE/COUNTY value and the country line alike as entries.
    EXPECT_EQ(defaultIndex(az003(), IndexKind::County),
              (Lines{"|000|UNDETERMINED", "|001|AZ/COCHISE", "|002|UNITED STATES OF AMERICA"}));
    // The area table is built in and does not depend on any input, so it can be checked without a
    // file.
    ASSERT_EQ(morvane::defaultAreaIndex().size(), 16u);
    EXPECT_EQ(morvane::defaultAreaIndex().front(), "|001|640000 680000 1370000 1470000|DAWSON");
    EXPECT_EQ(morvane::defaultAreaIndex().back(), "|016|590000 610000 1403000 1513000|SEWARD");
}

TEST(DefaultIndexes, CaseVariantsShareANumberAndNamesNeedALetter)
{
    testsupport::TempDir dir;
    const auto quad = [](const char* name) { return std::string("  USGS QUAD   -  ") + name; };
    // Lines here end in "\n" alone, which the index reader accepts.
    writeFile(dir.file("in.dat"),
              text({station("AA0001", {quad("big spring")}), station("AA0002", {quad("BIG SPRING")}),
                    station("AA0003", {quad("Alder")}), station("AA0004", {quad("12 MILE")}),
                    station("AA0005", {quad("")}), station("AA0006", {quad("big spring")})},
                   "\n"));
    // Sorting ignores case, so "Alder" comes before "big spring". Case variants share one number
    // and appear here in input order. The repeated "big spring" is listed once, and "12 MILE" and
    // the empty name get no entry.
    EXPECT_EQ(defaultIndex(dir.file("in.dat"), IndexKind::Quad),
              (Lines{"|000|UNDETERMINED", "|001|Alder", "|002|big spring", "|002|BIG SPRING"}));
    writeFile(dir.file("none.dat"), text({station("AA0001", {"  DESIGNATION -  X"})}));
    // A file with no quad line still yields the lone "|000|UNDETERMINED" entry.
    EXPECT_EQ(defaultIndex(dir.file("none.dat"), IndexKind::Quad), (Lines{"|000|UNDETERMINED"}));
}

TEST(DefaultIndexes, OverNineHundredNinetyNineNamesAreWrittenAndFlagged)
{
    testsupport::TempDir dir;
    std::vector<Lines> stations;
    // Every name is distinct, Q10000 to Q11000, so there are 1001 names and the numbers pass 999.
    for (int i = 0; i < 1001; ++i)
        stations.push_back(station("AA0001", {"  USGS QUAD   -  Q" + std::to_string(10000 + i)}));
    writeFile(dir.file("in.dat"), text(stations));
    platform::LineReader input(0);
    ASSERT_TRUE(input.open(dir.file("in.dat")));
    platform::NullProgress progress;
    const morvane::DefaultIndex index = morvane::defaultNameIndex(input, IndexKind::Quad, progress);
    // 1001 names plus the "000" line make 1002 lines.
    ASSERT_EQ(index.lines.size(), 1002u);
    // Sorted names take numbers from 001, so entry n holds Q(9999+n). Entry 1000 is Q10999, and
    // its number grows to four digits instead of being cut.
    EXPECT_EQ(index.lines[1000], "|1000|Q10999");
    EXPECT_TRUE(index.needsRenumbering);
}

TEST(CountyIndexEntries, FromCountyListLines)
{
    // The two letters are upper-cased, the three digits become the entry number, and the name
    // follows after " | ": "nm003.DAT | CATRON" gives "|003|NM/CATRON".
    EXPECT_EQ(morvane::countyIndexEntry("AZ001.DAT | APACHE"), "|001|AZ/APACHE");
    EXPECT_EQ(morvane::countyIndexEntry("nm003.DAT | CATRON"), "|003|NM/CATRON");
    // With no " | " part, the name is empty but the entry is still made. Two digits ("AZ01") are
    // too few, and the result is "".
    EXPECT_EQ(morvane::countyIndexEntry("AZ001"), "|001|AZ/");
    EXPECT_EQ(morvane::countyIndexEntry("AZ01"), "");
}

// gtest builds this fixture afresh for each test, so every test gets an empty directory and no
// earlier notices. `input` holds the sample's bytes for comparisons.
class SampleSplit : public testing::Test {
protected:
    testsupport::TempDir dir;
    platform::RecordingNotices notices;
    const std::string input = readFile(az003());
};

TEST_F(SampleSplit, ByQuadSendsEachStationWholeToItsQuad)
{
    // The index is the sample's own default one, so every station has an entry and none should be
    // undetermined.
    ASSERT_TRUE(splitByIndex(IndexKind::Quad, defaultIndex(az003(), IndexKind::Quad), az003(), dir.path(), notices));
    const auto pieces = piecesIn(dir.path());
    // Seven pieces: dsdata.000 plus one for each of the six named quads.
    ASSERT_EQ(pieces.size(), 7u);
    // dsdata.000 is made even when no station goes into it, and it stays empty.
    EXPECT_EQ(pieces.at("dsdata.000"), "");
    std::vector<std::size_t> counts;
    Lines all;
    for (const auto& [name, bytes] : pieces) {
        if (name == "dsdata.000")
            continue;
        counts.push_back(headersIn(bytes));
        for (const auto& block : datasheetsOf(bytes))
            all.push_back(block);
    }
    // The per-quad station counts add up to the sample's 20 stations.
    EXPECT_EQ(counts, (std::vector<std::size_t>{3, 4, 3, 2, 3, 5}));
    // Each station as it is in the input.
    Lines inputBlocks = datasheetsOf(input);
    // Stations are grouped by quad, so their order changes. Sorting both block lists checks that
    // each one arrives whole and exactly once.
    std::sort(inputBlocks.begin(), inputBlocks.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, inputBlocks);
    EXPECT_TRUE(notices.recorded().empty());
}

TEST_F(SampleSplit, ByCountyAndByArea)
{
    ASSERT_TRUE(
        splitByIndex(IndexKind::County, defaultIndex(az003(), IndexKind::County), az003(), dir.path(), notices));
    // Every station of the sample has the same county, so piece 001 is a byte-for-byte copy of the
    // input.
    EXPECT_EQ(readFile(dir.file("dsdata.001")), input);
    // The two pieces are dsdata.000 and dsdata.001. The country entry gets no piece.
    EXPECT_EQ(piecesIn(dir.path()).size(), 2u);

    testsupport::TempDir areas;
    ASSERT_TRUE(splitByIndex(IndexKind::Area,
                             {"|001|310000 330000 1090000 1150000|S", "|002|330000 370000 1090000 1150000|N"}, az003(),
                             areas.path(), notices));
    // 8 plus 12 makes the sample's 20 stations, so every position falls within one of the two
    // bands.
    EXPECT_EQ(headersIn(readFile(areas.file("dsdata.001"))), 8u);
    EXPECT_EQ(headersIn(readFile(areas.file("dsdata.002"))), 12u);
    // No station lies outside both bands, and the "000" piece is made empty.
    EXPECT_EQ(readFile(areas.file("dsdata.000")), "");
}

TEST_F(SampleSplit, CountSplitsJoinBackToTheInput)
{
    struct Case {
        morvane::CountKind kind;
        double limit;
        bool between;
        std::size_t pieces;
    };
    for (const Case& c :
         {Case{morvane::CountKind::Stations, 5, true, 4}, Case{morvane::CountKind::Lines, 3, false, 463},
          Case{morvane::CountKind::Bytes, morvane::byteLimit("0.01"), true, 0},
          Case{morvane::CountKind::Bytes, 0, true, 20}, Case{morvane::CountKind::Lines, 0, true, 20}}) {
        testsupport::TempDir out;
        ASSERT_TRUE(splitByCount(c.kind, c.limit, c.between, az003(), out.path(), notices));
        const auto pieces = piecesIn(out.path());
        // A count of 0 in the table means the number of pieces is left unchecked.
        if (c.pieces) {
            EXPECT_EQ(pieces.size(), c.pieces);
        }
        std::string joined;
        // Pieces in number order (dsdata.1000 comes after dsdata.999).
        for (int n = 1; n <= static_cast<int>(pieces.size()); ++n) {
            const std::string bytes = pieces.at(morvane::pieceName(n));
            if (c.kind == morvane::CountKind::Stations) {
                EXPECT_EQ(headersIn(bytes), 5u);
            }
            if (c.kind == morvane::CountKind::Lines && !c.between) {
                EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3);
            }
            // With `between`, a cut falls only before a header, so each piece starts with a
            // station.
            if (c.between) {
                EXPECT_TRUE(bytes.starts_with("1        Quarndale")) << n;
            }
            joined += bytes;
        }
        // Put back together in number order, the pieces give the input unchanged: no line is lost,
        // added or reordered.
        EXPECT_EQ(joined, input);
    }
    EXPECT_TRUE(notices.recorded().empty());
}

TEST_F(SampleSplit, OneStationPerPidPieceAndDsdata001Empty)
{
    // prefixMode 0 names each piece after its station's PID.
    ASSERT_TRUE(splitByCount(morvane::CountKind::Stations, 1, true, az003(), dir.path(), notices, 0));
    // dsdata.001 holds only the lines before the first header. The sample has none, so it exists
    // but is empty.
    EXPECT_EQ(readFile(dir.file("dsdata.001")), "");
    const auto pieces = piecesIn(dir.path(), morvane::kPidPieces);
    ASSERT_EQ(pieces.size(), 20u);
    std::string joined;
    for (const auto& block : datasheetsOf(input)) {
        // find("\r\n") ends the header. The next byte is the blank before the PID, so the six PID
        // characters start at +3.
        const std::string pid = block.substr(block.find("\r\n") + 3, 6);
        EXPECT_EQ(pieces.at(pid + ".out"), block);
    }
}

TEST(SplitFixtures, KeyLinesLongLinesAndPids)
{
    testsupport::TempDir dir;
    platform::RecordingNotices notices;
    const std::string quad = "  USGS QUAD   -  ";
    Lines ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back("  LINE " + std::to_string(i));
    Lines late = ten;
    late.push_back(quad + "ALDER");
    const std::string longLine = "  " + std::string(3000, 'y');
    // In order, the stations check a key line after ten body lines, a 3000-character line before
    // the key, a station with no key line, a name beginning with a digit, a name with no entry,
    // and a STATE/COUNTY line before the quad line. Lines end in "\n" and are preceded by a stray
    // line.
    const std::string input =
        "before the first header\n" + text({station("AA0001", late), // key after ten lines
                                            station("AA0002", {longLine, quad + "ALDER", "  END"}), // long line
                                            station("AA0003", {"  NO KEY"}),                        // no key line
                                            station("AA0004", {quad + "9 MILE"}),                   // not a name
                                            station("AA0005", {quad + "ZEBRA"}),                    // no entry
                                            station("AA0006", {"  STATE/COUNTY-  AZ/X", quad + "ALDER"})},
                                           "\n");
    writeFile(dir.file("in.dat"), input);
    ASSERT_TRUE(
        splitByIndex(IndexKind::Quad, {"|000|UNDETERMINED", "|001|ALDER"}, dir.file("in.dat"), dir.path(), notices));
    // Only the three ALDER stations reach piece 001, and they come out with CRLF endings. The
    // stray leading line, the station with no key line and ZEBRA, which has no entry, appear in no
    // piece.
    EXPECT_EQ(readFile(dir.file("dsdata.001")),
              text({station("AA0001", late), station("AA0002", {longLine, quad + "ALDER", "  END"}),
                    station("AA0006", {"  STATE/COUNTY-  AZ/X", quad + "ALDER"})}));
    // "9 MILE" begins with a digit, so it goes to the "000" piece like an undetermined name.
    EXPECT_EQ(readFile(dir.file("dsdata.000")), text({station("AA0004", {quad + "9 MILE"})}));

    // A COUNTRY line after STATE/COUNTY does not cut the station.
    testsupport::TempDir county;
    ASSERT_TRUE(splitByIndex(IndexKind::County, {"|001|AZ/X", "|002|UNITED STATES OF AMERICA"}, dir.file("in.dat"),
                             county.path(), notices));
    // Only AA0006 has a STATE/COUNTY line, so it is the one station the county split places.
    EXPECT_EQ(readFile(county.file("dsdata.001")),
              text({station("AA0006", {"  STATE/COUNTY-  AZ/X", quad + "ALDER"})}));
    // No station matched the country entry, so its piece is not made.
    EXPECT_FALSE(platform::fileExists(county.file("dsdata.002")));

    // PID pieces: a repeated PID adds to its piece, no PID gives XX0000, a
    // PID of the wrong shape too; lines before the first header stay in dsdata.001.
    testsupport::TempDir pids;
    const std::string pidInput = "lead line\r\n" + text({station("AB1234", {"  A"}),
                                                         station("AB1234", {"  B"}),
                                                         {kHeader, "no pid here"},
                                                         station("Ab1234", {"  C"}),
                                                         station("CD5678", {"  D"})});
    writeFile(pids.file("in.dat"), pidInput);
    ASSERT_TRUE(splitByCount(morvane::CountKind::Stations, 1, true, pids.file("in.dat"), pids.path(), notices, 0));
    // Going by the expected bytes, the lead line and the first AB1234 station share dsdata.001,
    // and the second AB1234 station alone fills AB1234.out.
    EXPECT_EQ(readFile(pids.file("dsdata.001")), "lead line\r\n" + text({station("AB1234", {"  A"})}));
    EXPECT_EQ(readFile(pids.file("AB1234.out")), text({station("AB1234", {"  B"})}));
    // The header without a PID and the Ab1234 station, whose PID has a lowercase letter, both end
    // up in XX0000.out, in input order.
    EXPECT_EQ(readFile(pids.file("XX0000.out")), text({{kHeader, "no pid here"}, station("Ab1234", {"  C"})}));
    EXPECT_EQ(readFile(pids.file("CD5678.out")), text({station("CD5678", {"  D"})}));
    EXPECT_TRUE(notices.recorded().empty());
}

TEST(SplitFailures, NothingChangesWhenASplitFails)
{
    testsupport::TempDir dir;
    platform::RecordingNotices notices;
    writeFile(dir.file("dsdata.001"), "kept\r\n");
    // The input cannot be read.
    EXPECT_FALSE(splitByIndex(IndexKind::Quad, {"|001|A"}, dir.file("missing.dat"), dir.path(), notices));
    // The output directory is passed as the input here, so the input opens as a directory and the
    // read fails.
    EXPECT_FALSE(splitByCount(morvane::CountKind::Lines, 3, false, dir.path(), dir.path(), notices));
    // The output directory does not exist.
    writeFile(dir.file("in.dat"), text({station("AA0001", {"  USGS QUAD   -  A"})}));
    EXPECT_FALSE(splitByIndex(IndexKind::Quad, {"|001|A"}, dir.file("in.dat"), dir.file("none"), notices));
    EXPECT_FALSE(splitByCount(morvane::CountKind::Lines, 3, false, dir.file("in.dat"), dir.file("none"), notices));
    // The notice texts differ between the splits: the index split's read notice ends in "\n", and
    // its write notice names dsdata.000 without the directory, while the count split gives the
    // full path of dsdata.001. The kept dsdata.001 is never touched.
    EXPECT_EQ(notices.recorded(),
              (std::vector<platform::Notice>{
                  {"NOTICE", "Could not open file " + dir.file("missing.dat") + " for read.\n", false},
                  {"NOTICE", "Could not open file " + dir.path() + " for read.", false},
                  {"NOTICE", "Cannot Open file dsdata.000 for write.", false},
                  {"NOTICE", "Cannot Open file " + dir.file("none") + "/dsdata.001 for write.", false}}));
    // An output that is a directory: the others are put back.
    notices.clear();
    ::mkdir(dir.file("dsdata.002").c_str(), 0755);
    // The file inside keeps the directory from being removed or replaced, so the second piece of a
    // one-line split cannot be put in place.
    writeFile(dir.file("dsdata.002/x"), "");
    // The first piece would replace dsdata.001, and the failure of the second puts the old bytes
    // back.
    EXPECT_FALSE(splitByCount(morvane::CountKind::Lines, 1, false, dir.file("in.dat"), dir.path(), notices));
    EXPECT_EQ(readFile(dir.file("dsdata.001")), "kept\r\n");
    ASSERT_EQ(notices.recorded().size(), 1u);
    // No temporary file is left behind.
    std::vector<std::string> names;
    platform::listDirectory(dir.path(), names);
    // The listing shows no temporary or backup file beside the pieces after the failure.
    EXPECT_EQ(names, (Lines{"dsdata.001", "dsdata.002", "in.dat"}));
}

TEST(SplitOutputs, KeptOutputsGetTheNewLinesAtTheirEnd)
{
    testsupport::TempDir dir;
    platform::RecordingNotices notices;
    writeFile(dir.file("in.dat"), text({station("AA0001", {"  USGS QUAD   -  A"})}));
    writeFile(dir.file("dsdata.001"), "kept\r\n");
    ASSERT_TRUE(splitByIndex(IndexKind::Quad, {"|001|A"}, dir.file("in.dat"), dir.path(), notices));
    // The index split adds to a piece that already exists rather than replacing it. The kept line
    // stays first.
    EXPECT_EQ(readFile(dir.file("dsdata.001")), "kept\r\n" + readFile(dir.file("in.dat")));
}

TEST(SplitOutputs, ReplacedPiecesKeepModeAndOwnerNewOnesGetTheUmask)
{
    testsupport::TempDir dir;
    platform::RecordingNotices notices;
    writeFile(dir.file("in.dat"), text({station("AA0001", {"  A"}), station("AA0002", {"  B"})}));
    writeFile(dir.file("dsdata.001"), "old\r\n");
    // A mode no new file would get, so keeping it is visible.
    ASSERT_EQ(::chmod(dir.file("dsdata.001").c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        // Only root can hand the file to uid and gid 65534, so the owner is checked only when
        // running as root.
        ASSERT_EQ(::chown(dir.file("dsdata.001").c_str(), 65534, 65534), 0);
    }
    ASSERT_TRUE(splitByCount(morvane::CountKind::Stations, 1, true, dir.file("in.dat"), dir.path(), notices));
    struct stat replaced {};
    struct stat created {};
    ASSERT_EQ(::stat(dir.file("dsdata.001").c_str(), &replaced), 0);
    ASSERT_EQ(::stat(dir.file("dsdata.002").c_str(), &created), 0);
    EXPECT_EQ(readFile(dir.file("dsdata.001")), text({station("AA0001", {"  A"})}));
    // The replaced piece keeps 0640 instead of taking the umask's mode for new files.
    EXPECT_EQ(replaced.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(replaced.st_uid, 65534u);
        EXPECT_EQ(replaced.st_gid, 65534u);
    }
    // umask has no read-only form, so it is set to 0 and right away set back to learn the current
    // mask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A piece that did not exist before is created with 0666 less the umask.
    EXPECT_EQ(created.st_mode & 07777, 0666u & ~mask);
}

// A piece of another user, in a directory the user may write: a new file
// could not get its owner back, so the piece gets its new bytes in place, as
// every other file the programs write, and stays that user's; there is
// nothing to note. Both the count split (new bytes) and the index split (the
// new lines added to the kept piece).
TEST(SplitOutputs, APieceOfAnotherUserStaysTheirs)
{
    // A file owned by another user can only be set up as root, so the test is skipped otherwise.
    if (!testsupport::runningAsRoot())
        GTEST_SKIP() << "needs a file of another user";
    const std::string first = text({station("AA0001", {"  USGS QUAD   -  A"})});
    for (const bool byIndex : {false, true}) {
        SCOPED_TRACE(byIndex ? "index split" : "count split");
        testsupport::TempDir dir;
        writeFile(dir.file("in.dat"), first);
        writeFile(dir.file("dsdata.001"), "old\r\n");
        // The file stays root's and open to all for writing, so the other user can write into it
        // but could not make a new file root's.
        ASSERT_EQ(::chmod(dir.file("dsdata.001").c_str(), 0666), 0); // root's, writable by all
        testsupport::giveToNobody(dir.path());
        const std::string report = testsupport::asNobody([&] {
            platform::RecordingNotices notices;
            const bool done =
                byIndex ? splitByIndex(IndexKind::Quad, {"|001|A"}, dir.file("in.dat"), dir.path(), notices)
                        : splitByCount(morvane::CountKind::Stations, 1, true, dir.file("in.dat"), dir.path(), notices);
            std::string report = done ? "done" : "failed";
            for (const auto& notice : notices.recorded())
                report += "|" + notice.caption + "|" + notice.text;
            return report;
        });
        EXPECT_EQ(report, "done");
        // The count split replaces the bytes, while the index split adds the new station after the
        // old line.
        EXPECT_EQ(readFile(dir.file("dsdata.001")), byIndex ? "old\r\n" + first : first);
        struct stat st {};
        ASSERT_EQ(::stat(dir.file("dsdata.001").c_str(), &st), 0);
        // Writing in place keeps root as the owner and 0666 as the mode.
        EXPECT_EQ(st.st_uid, 0u);
        EXPECT_EQ(st.st_mode & 07777, 0666u);
        std::vector<std::string> names;
        platform::listDirectory(dir.path(), names);
        // Only the index split makes the empty dsdata.000. Neither leaves a temporary file.
        EXPECT_EQ(names, (byIndex ? Lines{"dsdata.000", "dsdata.001", "in.dat"} : Lines{"dsdata.001", "in.dat"}));
    }
}

// A piece never replaces a file the user may not write (the split fails and
// nothing changes), and a piece whose name is a symbolic link writes the
// file the link names, which stays a link.
TEST(SplitOutputs, ReplacedPiecesHonourReadOnlyFilesAndLinks)
{
    const std::string first = text({station("AA0001", {"  A"})});
    {
        testsupport::TempDir dir;
        platform::RecordingNotices notices;
        writeFile(dir.file("in.dat"), text({station("AA0001", {"  A"}), station("AA0002", {"  B"})}));
        writeFile(dir.file("dsdata.001"), "old\r\n");
        // The piece is made read-only, so replacing it must fail before anything changes.
        ASSERT_EQ(::chmod(dir.file("dsdata.001").c_str(), 0444), 0);
        EXPECT_FALSE(splitByCount(morvane::CountKind::Stations, 1, true, dir.file("in.dat"), dir.path(), notices));
        EXPECT_EQ(readFile(dir.file("dsdata.001")), "old\r\n");
        // The failure records one notice, dsdata.001 keeps "old", and no other file appears.
        EXPECT_EQ(notices.recorded().size(), 1u);
        std::vector<std::string> names;
        platform::listDirectory(dir.path(), names);
        EXPECT_EQ(names, (Lines{"dsdata.001", "in.dat"}));
    }
    {
        testsupport::TempDir dir;
        platform::RecordingNotices notices;
        ASSERT_EQ(::mkdir(dir.file("out").c_str(), 0777), 0);
        writeFile(dir.file("in.dat"), first);
        writeFile(dir.file("kept.dat"), "old\r\n");
        // The link is relative, so it points from out/ to dir/kept.dat.
        ASSERT_EQ(::symlink("../kept.dat", dir.file("out/dsdata.001").c_str()), 0);
        ASSERT_TRUE(splitByCount(morvane::CountKind::Stations, 1, true, dir.file("in.dat"), dir.file("out"), notices));
        struct stat link {};
        ASSERT_EQ(::lstat(dir.file("out/dsdata.001").c_str(), &link), 0);
        // lstat shows the name is still a symbolic link. The new bytes went into the file it
        // names, and no file took the link's place.
        EXPECT_TRUE(S_ISLNK(link.st_mode));
        EXPECT_EQ(readFile(dir.file("kept.dat")), first);
        std::vector<std::string> names;
        platform::listDirectory(dir.path(), names);
        EXPECT_EQ(names, (Lines{"in.dat", "kept.dat", "out"}));
    }
}

// A piece whose name is one of several hard links of a file is written into
// that file: every name shows the piece.
TEST(SplitOutputs, ReplacedPieceWithSeveralNamesIsWrittenInPlace)
{
    testsupport::TempDir dir;
    platform::RecordingNotices notices;
    const std::string first = text({station("AA0001", {"  A"})});
    writeFile(dir.file("in.dat"), first);
    writeFile(dir.file("dsdata.001"), "old\r\n");
    // dsdata.001 and other.dat are now two names of one file.
    ASSERT_EQ(::link(dir.file("dsdata.001").c_str(), dir.file("other.dat").c_str()), 0);
    ASSERT_TRUE(splitByCount(morvane::CountKind::Stations, 1, true, dir.file("in.dat"), dir.path(), notices));
    EXPECT_EQ(readFile(dir.file("dsdata.001")), first);
    EXPECT_EQ(readFile(dir.file("other.dat")), first);
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("other.dat").c_str(), &st), 0);
    // A link count of 2 shows the file was written in place; replacing dsdata.001 with a new file
    // would have left other.dat alone.
    EXPECT_EQ(st.st_nlink, 2u);
    std::vector<std::string> names;
    platform::listDirectory(dir.path(), names);
    EXPECT_EQ(names, (Lines{"dsdata.001", "in.dat", "other.dat"}));
}

// A kept piece with several names gets the new lines in place, seen by every
// name; a later piece that fails cuts them off again.
TEST(SplitOutputs, KeptPieceWithSeveralNamesGetsTheLinesInPlace)
{
    testsupport::TempDir dir;
    platform::RecordingNotices notices;
    const std::string first = text({station("AA0001", {"  USGS QUAD   -  A"})});
    writeFile(dir.file("in.dat"), first);
    writeFile(dir.file("dsdata.001"), "old\r\n");
    ASSERT_EQ(::link(dir.file("dsdata.001").c_str(), dir.file("other.dat").c_str()), 0);
    // The index split adds AA0001 to the kept dsdata.001 and makes an empty dsdata.000.
    ASSERT_TRUE(splitByIndex(IndexKind::Quad, {"|001|A"}, dir.file("in.dat"), dir.path(), notices));
    EXPECT_EQ(readFile(dir.file("dsdata.001")), "old\r\n" + first);
    EXPECT_EQ(readFile(dir.file("other.dat")), "old\r\n" + first);
    std::vector<std::string> names;
    platform::listDirectory(dir.path(), names);
    EXPECT_EQ(names, (Lines{"dsdata.000", "dsdata.001", "in.dat", "other.dat"}));

    // The second run adds AA0002, whose quad B goes to dsdata.002. That name is now a directory,
    // so the split must fail after dsdata.001 has had AA0001 added again.
    writeFile(dir.file("in.dat"), first + text({station("AA0002", {"  USGS QUAD   -  B"})}));
    ASSERT_EQ(::mkdir(dir.file("dsdata.002").c_str(), 0755), 0);
    EXPECT_FALSE(splitByIndex(IndexKind::Quad, {"|001|A", "|002|B"}, dir.file("in.dat"), dir.path(), notices));
    // dsdata.001 is back to its bytes from the first run, through both names: the lines added in
    // place were cut off again.
    EXPECT_EQ(readFile(dir.file("dsdata.001")), "old\r\n" + first);
    EXPECT_EQ(readFile(dir.file("other.dat")), "old\r\n" + first);
    EXPECT_EQ(readFile(dir.file("dsdata.000")), "");
    ASSERT_EQ(notices.recorded().size(), 1u);
    // The one notice says that no file has changed.
    EXPECT_NE(notices.recorded()[0].text.find("No file has changed."), std::string::npos);
    names.clear();
    platform::listDirectory(dir.path(), names);
    EXPECT_EQ(names, (Lines{"dsdata.000", "dsdata.001", "dsdata.002", "in.dat", "other.dat"}));
}

// A later piece that cannot be put in place undoes the in-place write of a
// file with several names: both names hold the old bytes, and no copy of
// them is left behind.
TEST(SplitOutputs, FailedSplitPutsBackAPieceWithSeveralNames)
{
    testsupport::TempDir dir;
    platform::RecordingNotices notices;
    writeFile(dir.file("in.dat"), text({station("AA0001", {"  A"}), station("BB0002", {"  B"})}));
    writeFile(dir.file("dsdata.001"), "old\r\n");
    ASSERT_EQ(::link(dir.file("dsdata.001").c_str(), dir.file("other.dat").c_str()), 0);
    // A directory under the second piece's name makes the split fail after dsdata.001 has already
    // been written in place.
    ASSERT_EQ(::mkdir(dir.file("dsdata.002").c_str(), 0755), 0);
    EXPECT_FALSE(splitByCount(morvane::CountKind::Stations, 1, true, dir.file("in.dat"), dir.path(), notices));
    // Both names of the file are back to the old bytes.
    EXPECT_EQ(readFile(dir.file("dsdata.001")), "old\r\n");
    EXPECT_EQ(readFile(dir.file("other.dat")), "old\r\n");
    ASSERT_EQ(notices.recorded().size(), 1u);
    EXPECT_NE(notices.recorded()[0].text.find("No file has changed."), std::string::npos);
    std::vector<std::string> names;
    platform::listDirectory(dir.path(), names);
    // The listing has no backup copy or temporary file.
    EXPECT_EQ(names, (Lines{"dsdata.001", "dsdata.002", "in.dat", "other.dat"}));
}

// More outputs than files may be open: each is closed and opened again as
// lines come, and every output still gets its lines in order.
// A piece whose name is a symbolic or hard link to the input would write
// over the file being split, whichever split writes it: refused, and
// nothing changes.
TEST(SplitOutputs, APieceThatIsAnotherNameOfTheInputIsRefused)
{
    const std::string input = text({station("AA0001", {"  USGS QUAD   -  A"}), station("AA0002", {"  B"})});
    for (const bool symbolic : {true, false}) {
        for (const bool byIndex : {true, false}) {
            SCOPED_TRACE(std::string(symbolic ? "symbolic" : "hard") +
                         (byIndex ? " link, index split" : " link, count split"));
            testsupport::TempDir dir;
            platform::RecordingNotices notices;
            ASSERT_EQ(::mkdir(dir.file("out").c_str(), 0777), 0);
            writeFile(dir.file("in.dat"), input);
            const std::string piece = dir.file("out/dsdata.001");
            // The piece is either a relative symbolic link from out/ to the input or a second hard
            // link of it.
            ASSERT_EQ(symbolic ? ::symlink("../in.dat", piece.c_str())
                               : ::link(dir.file("in.dat").c_str(), piece.c_str()),
                      0);
            EXPECT_FALSE(byIndex
                             ? splitByIndex(IndexKind::Quad, {"|001|A"}, dir.file("in.dat"), dir.file("out"), notices)
                             : splitByCount(morvane::CountKind::Stations, 1, true, dir.file("in.dat"), dir.file("out"),
                                            notices));
            EXPECT_EQ(readFile(dir.file("in.dat")), input);
            // The notice names both paths and breaks its lines with CRLF. The input is unchanged
            // and nothing is added to out/.
            EXPECT_EQ(notices.recorded(), (std::vector<platform::Notice>{
                                              {"NOTICE",
                                               "Not split: " + piece + "\r\nis another name of the file to split, " +
                                                   dir.file("in.dat") + ".\r\nNo file has changed.",
                                               false}}));
            std::vector<std::string> names;
            platform::listDirectory(dir.file("out"), names);
            EXPECT_EQ(names, (Lines{"dsdata.001"}));
        }
    }
}

// Whether a name in the output directory is a piece or a temporary file or
// kept copy named after one ("dsdata.001.tmpXXXXXX", "dsdata.001.oldXXXXXX").
bool belongsToAPiece(const std::string& name)
{
    for (const char* kind : {".tmp", ".old"}) {
        // A match must be the four-character kind plus exactly six more characters, with a piece's
        // name before it: "dsdata.001.tmpAB12cd" is 10 + 4 + 6 = 20 characters.
        const std::size_t at = name.find(kind);
        if (at != std::string::npos && name.size() == at + 4 + 6 &&
            morvane::isPieceName(name.substr(0, at), morvane::kNumberedPieces))
            return true;
    }
    return morvane::isPieceName(name, morvane::kNumberedPieces);
}

// The kill test's step counter: every file step of the split (each block
// of a copy, each backup, rename and removal) counts.
int killStep = 0;
// The hook's calls are counted in the child process, starting at 0.
int stepsTaken = 0;

void countStep(platform::FileStep, const std::string&)
{
    // With the post-increment, the child stops on the step whose zero-based number equals
    // killStep, so killStep 0 stops at the very first step. _exit runs no destructors or buffer
    // flushes, so the files stay as they were at that moment.
    if (stepsTaken++ == killStep)
        ::_exit(0);
}

// A kill at any step of putting the pieces in place: every piece name that
// held a file still holds one, with its old bytes or its new ones, never
// part of either; new pieces are there whole or not at all. The count split
// replaces pieces; the index split adds to kept ones, one of them larger
// than a block of the copy. A piece with a second name (outside the output
// directory) is written in place: a name of it may hold a mix only while a
// whole copy of its old bytes and the whole new file lie beside it.
// Whatever else lies in the directory is named after its piece. (The kill
// is an _exit of a child process at the step.)
TEST(SplitOutputs, AKillAtAnyStepLeavesEveryPieceWhole)
{
    // "5" begins with a digit, so the index split sends AA0003 to dsdata.000, while the count
    // split gives it piece 3.
    const Lines stations[] = {station("AA0001", {"  USGS QUAD   -  A"}), station("AA0002", {"  USGS QUAD   -  B"}),
                              station("AA0003", {"  USGS QUAD   -  5"})};
    const std::string input = text({stations[0], stations[1], stations[2]});
    // Its size is 1500000 bytes plus CRLF, so copying this piece takes more than one block step.
    const std::string large = std::string(1500000, 'x') + "\r\n";
    struct Case {
        const char* name;
        bool byIndex;
        std::map<std::string, std::string> old;
        std::map<std::string, std::string> fresh;
        std::string linked; // a piece with a second name, "../second"
    };
    // The "two names" cases give the piece a second hard link, dir/second, outside out/.
    const Case cases[] = {
        {"count split",
         false,
         {{"dsdata.001", "old one\r\n"}, {"dsdata.002", "old two\r\n"}},
         {{"dsdata.001", text({stations[0]})},
          {"dsdata.002", text({stations[1]})},
          {"dsdata.003", text({stations[2]})}},
         ""},
        {"count split, a piece with two names",
         false,
         {{"dsdata.001", "old one\r\n"}, {"dsdata.002", large}},
         {{"dsdata.001", text({stations[0]})},
          {"dsdata.002", text({stations[1]})},
          {"dsdata.003", text({stations[2]})}},
         "dsdata.002"},
        {"index split",
         true,
         {{"dsdata.001", large}, {"dsdata.002", "old two\r\n"}},
         {{"dsdata.000", text({stations[2]})},
          {"dsdata.001", large + text({stations[0]})},
          {"dsdata.002", "old two\r\n" + text({stations[1]})}},
         ""},
        {"index split, a piece with two names",
         true,
         {{"dsdata.001", large}, {"dsdata.002", "old two\r\n"}},
         {{"dsdata.000", text({stations[2]})},
          {"dsdata.001", large + text({stations[0]})},
          {"dsdata.002", "old two\r\n" + text({stations[1]})}},
         "dsdata.001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool finished = false;
        // Each run stops the split one step later than the last, until a run ends before reaching
        // its stop step. 500 bounds the loop.
        for (int kill = 0; !finished && kill < 500; ++kill) {
            SCOPED_TRACE(kill);
            testsupport::TempDir dir;
            ASSERT_EQ(::mkdir(dir.file("out").c_str(), 0777), 0);
            writeFile(dir.file("in.dat"), input);
            for (const auto& [name, bytes] : c.old)
                writeFile(dir.file("out/" + name), bytes);
            // The second name is made anew in each run's fresh directory.
            if (!c.linked.empty()) {
                ASSERT_EQ(::link(dir.file("out/" + c.linked).c_str(), dir.file("second").c_str()), 0);
            }
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                killStep = kill;
                platform::setFileStepHook(countStep);
                platform::RecordingNotices notices;
                const bool done = c.byIndex ? splitByIndex(IndexKind::Quad, {"|001|A", "|002|B"}, dir.file("in.dat"),
                                                           dir.file("out"), notices)
                                            : splitByCount(morvane::CountKind::Stations, 1, true, dir.file("in.dat"),
                                                           dir.file("out"), notices);
                ::_exit(done ? 10 + std::min(stepsTaken, 200) : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            const int code = WEXITSTATUS(status);
            ASSERT_NE(code, 1) << "the split failed";
            // Code 0 means the run was stopped, so the loop goes on with the next step.
            finished = code >= 10;
            if (finished) {
                // Finishing at kill k means the hook was called k times and never reached step k.
                // A split of 7 steps ends with code 17 when kill is 7.
                EXPECT_EQ(code - 10, kill); // the split took as many steps as were tried
            }

            std::vector<std::string> names;
            ASSERT_TRUE(platform::listDirectory(dir.file("out"), names));
            // Tells whether some name starting with the piece's name plus kind holds exactly the
            // given bytes.
            const auto besideWith = [&](const std::string& piece, const std::string& kind, const std::string& bytes) {
                for (const auto& name : names)
                    if (name.rfind(piece + kind, 0) == 0 && readFile(dir.file("out/" + name)) == bytes)
                        return true;
                return false;
            };
            const auto pieces = piecesIn(dir.file("out"));
            for (const auto& [name, fresh] : c.fresh) {
                const auto found = pieces.find(name);
                // A piece that had no old file may be absent, but if it exists it must hold its
                // whole new bytes.
                if (!c.old.count(name)) {
                    if (found != pieces.end()) {
                        EXPECT_EQ(found->second, fresh) << name;
                    }
                    continue;
                }
                // A piece that held a file must still exist at every stop.
                ASSERT_NE(found, pieces.end()) << name << " missing";
                std::vector<std::string> now{found->second};
                // The second name lies outside out/, so it is read too. The mix rule applies to
                // both names.
                if (name == c.linked)
                    now.push_back(readFile(dir.file("second")));
                for (const std::string& bytes : now) {
                    if (bytes == c.old.at(name) || bytes == fresh)
                        continue;
                    // Only the piece with two names, written in place, may hold a mix. Even then,
                    // a whole .old copy of its old bytes and a whole .tmp of its new ones must lie
                    // in the directory.
                    EXPECT_EQ(name, c.linked) << name << " holds a mix";
                    EXPECT_TRUE(besideWith(name, ".old", c.old.at(name))) << name << ": no whole copy of its old bytes";
                    EXPECT_TRUE(besideWith(name, ".tmp", fresh)) << name << ": no whole new file beside it";
                }
                if (name == c.linked) {
                    // Both names are one file, so they must show the same bytes.
                    EXPECT_EQ(now[0], now[1]) << "the two names of " << name << " differ";
                }
            }
            for (const auto& name : names) {
                // Leftovers are only the pieces themselves and files named after a piece.
                EXPECT_TRUE(belongsToAPiece(name)) << name;
                if (name.find(".old") != std::string::npos) {
                    // Any .old file must hold the whole old bytes of the piece it is named after.
                    EXPECT_EQ(readFile(dir.file("out/" + name)), c.old.at(name.substr(0, name.find(".old"))))
                        << name << " is not a whole copy";
                }
            }
            if (finished) {
                // After a finished run, exactly the new pieces remain with their new bytes, and
                // the second name shows them too.
                EXPECT_EQ(pieces, c.fresh);
                EXPECT_EQ(names.size(), c.fresh.size()); // nothing left beside the pieces
                if (!c.linked.empty()) {
                    EXPECT_EQ(readFile(dir.file("second")), c.fresh.at(c.linked));
                }
            }
        }
        // Fails when no run finished within 500 steps.
        EXPECT_TRUE(finished);
    }
}

using testsupport::failCalls;

// A piece that cannot be begun (its temporary file cannot be made, or an
// added-to piece's bytes cannot be copied into it) fails the split with no
// piece changed, and the notice gives the reason when the disk is full.
TEST(SplitOutputs, APieceThatCannotBeBegunSaysWhenTheDiskIsFull)
{
    struct Case {
        const char* name;
        bool byIndex;
        long number;
        int error;
        // An empty notice text is not used. Each case expects one failure notice.
        std::string notice; // "<dir>" stands for the output directory
    };
    // This sentence follows the notice only for ENOSPC. The EIO cases expect the notice without
    // it.
    const std::string full = "\r\nThe disk is full.";
    for (const auto& c : {
             // The first openat in the child fails, so the temporary file cannot be made.
             Case{"index split, no room for a temporary file", true, SYS_openat, ENOSPC,
                  "Cannot Open file dsdata.000 for write." + full},
             Case{"index split, no room for a kept piece's bytes", true, SYS_copy_file_range, ENOSPC,
                  "Cannot Open file dsdata.000 for write." + full},
             Case{"index split, an input error", true, SYS_copy_file_range, EIO,
                  "Cannot Open file dsdata.000 for write."},
             Case{"count split, no room for a temporary file", false, SYS_openat, ENOSPC,
                  "Cannot Open file <dir>/dsdata.001 for write." + full},
             Case{"count split, an input error", false, SYS_openat, EIO,
                  "Cannot Open file <dir>/dsdata.001 for write."},
         }) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        ASSERT_EQ(::mkdir(dir.file("out").c_str(), 0777), 0);
        writeFile(dir.file("in.dat"), text({station("AA0001", {"  USGS QUAD   -  A"})}));
        writeFile(dir.file("out/dsdata.000"), "kept 0\r\n");
        writeFile(dir.file("out/dsdata.001"), "kept 1\r\n");
        const testsupport::ChildEnd end = testsupport::inChild([&] {
            // failCalls runs inside the child, so the failure touches only that process and not
            // the test process.
            failCalls(c.number, c.error);
            platform::RecordingNotices notices;
            const bool done =
                c.byIndex
                    ? splitByIndex(IndexKind::Quad, {"|001|A"}, dir.file("in.dat"), dir.file("out"), notices)
                    : splitByCount(morvane::CountKind::Stations, 1, true, dir.file("in.dat"), dir.file("out"), notices);
            std::string report = done ? "done" : "failed";
            for (const auto& notice : notices.recorded())
                report += "|" + notice.text;
            return report;
        });
        ASSERT_TRUE(testsupport::endedWell(end)) << end.status;
        const std::string& report = end.report;
        std::string notice = c.notice;
        // 5 is the length of "<dir>". The count split's notice carries the full output path, which
        // is only known at run time.
        if (const auto at = notice.find("<dir>"); at != std::string::npos)
            notice.replace(at, 5, dir.file("out"));
        // The split must report failure with exactly one notice.
        EXPECT_EQ(report, "failed|" + notice);
        EXPECT_EQ(readFile(dir.file("out/dsdata.000")), "kept 0\r\n");
        EXPECT_EQ(readFile(dir.file("out/dsdata.001")), "kept 1\r\n");
        std::vector<std::string> names;
        ASSERT_TRUE(platform::listDirectory(dir.file("out"), names));
        // Only the two kept pieces are in out/, with no temporary file and no new piece.
        EXPECT_EQ(names.size(), 2u);
    }
}

TEST(SplitOutputs, MoreOutputsThanOpenFiles)
{
    for (const auto mode : {morvane::OutputSet::Mode::Add, morvane::OutputSet::Mode::Replace}) {
        testsupport::TempDir dir;
        writeFile(dir.file("out3"), "kept\r\n");
        // In Add mode out3 keeps its old line and new lines follow it. In Replace mode it starts
        // empty.
        std::map<std::string, std::string> expected{{"out3", mode == morvane::OutputSet::Mode::Add ? "kept\r\n" : ""}};
        {
            // The last argument is 2, which here is well below the five outputs, so outputs are
            // closed and opened again between writes.
            morvane::OutputSet outputs(dir.path(), mode, 2);
            const std::string longLine(70000, 'x'); // more than a block
            for (int round = 0; round < 3; ++round) {
                for (int n = 0; n < 5; ++n) {
                    const std::string name = "out" + std::to_string(n);
                    const int output = outputs.output(name);
                    ASSERT_GE(output, 0);
                    const std::string line = name + " line " + std::to_string(round);
                    // The trailing tab is dropped and the line ends in CRLF. The "run\r\n" and
                    // "end" lines below come out the same way, whether or not they ended in a
                    // newline.
                    outputs.WriteTrimmedLine(output, line + "\t\n");
                    if (round == 1 && n == 2) {
                        // 70000 bytes is more than a block, so this line must reach the file
                        // across more than one block.
                        outputs.WriteTrimmedLine(output, longLine + "\n");
                    } else {
                        outputs.WriteTrimmedLine(output, "run\r\n");
                        outputs.WriteTrimmedLine(output, "end");
                    }
                    expected[name] += line + "\r\n" + (round == 1 && n == 2 ? longLine : "run\r\nend") + "\r\n";
                    // Finishing out4 on every round, and then asking output() for it again on the
                    // next round, must add the later lines after the earlier ones.
                    if (n == 4)
                        outputs.finish(output);
                }
            }
            ASSERT_TRUE(outputs.ok());
            // The files are read only after commit and after the set has gone out of scope.
            ASSERT_TRUE(outputs.commit());
        }
        std::vector<std::string> names;
        platform::listDirectory(dir.path(), names);
        EXPECT_EQ(names, (Lines{"out0", "out1", "out2", "out3", "out4"}));
        for (const auto& [name, bytes] : expected)
            EXPECT_EQ(readFile(dir.file(name)), bytes) << name;
    }
}

// Many outputs filled in turns, blocks full many times over, and outputs
// finished part way (their block memory taken again by others, and their
// next lines in a fresh block): every file holds its own lines in order.
TEST(SplitOutputs, BlocksOfManyOutputsKeepTheirOwnLines)
{
    testsupport::TempDir dir;
    constexpr int kOutputs = 40;
    std::vector<std::string> expected(kOutputs);
    {
        morvane::OutputSet outputs(dir.path(), morvane::OutputSet::Mode::Replace);
        // A fixed seed makes the sequence of outputs, lengths and finishes the same on every run,
        // so a failure can be repeated.
        std::uint64_t state = 7;
        for (int i = 0; i < 30000; ++i) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            // Different bit ranges of the state choose the output (one of 40), the length (0 to
            // 299) and when to finish an output.
            const int n = static_cast<int>((state >> 33) % kOutputs);
            const std::size_t length = (state >> 20) % 300;
            const int output = outputs.output("out" + std::to_string(n));
            ASSERT_GE(output, 0);
            std::string line(length, static_cast<char>('a' + i % 26));
            // The leading index makes every line different, so a line written to the wrong output
            // or out of order is caught.
            line.insert(0, std::to_string(i));
            // A trailing "\x01" is trimmed like the CR and LF, and each line is written with CRLF.
            outputs.WriteTrimmedLine(output, line + (i % 3 == 0 ? "\r\n" : "\x01"));
            expected[static_cast<std::size_t>(n)] += line + "\r\n";
            // Finishing happens about once in 500 lines, so outputs are closed part way and then
            // given fresh lines later.
            if ((state >> 12) % 500 == 0)
                outputs.finish(output);
        }
        ASSERT_TRUE(outputs.ok());
        ASSERT_TRUE(outputs.commit());
    }
    for (int n = 0; n < kOutputs; ++n)
        EXPECT_EQ(readFile(dir.file("out" + std::to_string(n))), expected[static_cast<std::size_t>(n)]) << n;
}

TEST(SplitLimits, TextsReadInTheCLocale)
{
    // The number is in millions of bytes: "1.4" gives 1400000. A leading blank is skipped,
    // trailing text after the number is ignored, and text with no number gives 0.
    EXPECT_DOUBLE_EQ(morvane::byteLimit("1.4"), 1400000.0);
    EXPECT_DOUBLE_EQ(morvane::byteLimit(" 0.01x"), 10000.0);
    EXPECT_DOUBLE_EQ(morvane::byteLimit("abc"), 0.0);
    // Counts are read the same way but not scaled.
    EXPECT_DOUBLE_EQ(morvane::countLimit("20000"), 20000.0);
    EXPECT_DOUBLE_EQ(morvane::countLimit("12abc"), 12.0);
    EXPECT_DOUBLE_EQ(morvane::countLimit("x"), 0.0);
    // Numbers are padded to three digits and grow past 999 without being cut.
    EXPECT_EQ(morvane::pieceName(1), "dsdata.001");
    EXPECT_EQ(morvane::pieceName(1000), "dsdata.1000");
    // Trailing tabs and CR are removed but a trailing blank stays. A byte above 0x7F, here 0xE9,
    // is kept.
    EXPECT_EQ(morvane::trimmedLine("ab \t\r"), "ab ");
    EXPECT_EQ(morvane::trimmedLine("caf\xe9"), "caf\xe9");
}

} // namespace
