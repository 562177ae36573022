// Loading stations: list lines, exact header offsets, the end-of-file rule.
#include <gtest/gtest.h>

#include "datasheet/list_lines.h"
#include "datasheet/offset_index.h"
#include "datasheet/station_loader.h"
#include "tests/support/test_files.h"

namespace {

// Every well-formed station in these tests starts with this exact line, so a station's offset can
// be found by searching the joined text for it.
const std::string kHeader = "1        Quarndale Geomark Bureau,          Retrieval Date = NOVEMBER 3, 2004";

// Fills `line` with spaces to at least `column` characters, then appends `text`; a longer line
// gets `text` right after it. For example, " AB1234* NAD 83(1992)-" has 22 characters, so it gets
// two spaces and the latitude starts at column 24.
std::string pad(std::string line, std::size_t column, const std::string& text)
{
    // std::max keeps a line already past `column` from being truncated by resize.
    line.resize(std::max(line.size(), column), ' ');
    return line + text;
}

// Builds one station: header, DESIGNATION, PID and NAD 83 position lines, optionally HORZ and VERT
// ORDER, then DESCRIPTION. The latitude sits at column 24 and the longitude at column 45. Without
// orders the list line shows " - " in the order field.
std::vector<std::string> station(const std::string& pid, const std::string& name, bool withOrders = true)
{
    std::vector<std::string> lines{
        kHeader, " " + pid + "  DESIGNATION -  " + name, " " + pid + "  PID         -  " + pid,
        pad(pad(" " + pid + "* NAD 83(1992)-", 24, "32 13 45.12345(N)"), 45, "110 58 12.34567(W)    ADJUSTED")};
    if (withOrders) {
        lines.push_back(" " + pid + "  HORZ ORDER  -  FIRST");
        lines.push_back(" " + pid + "  VERT ORDER  -  SECOND    CLASS 0");
    }
    lines.push_back(" " + pid + "  DESCRIPTION - a mark in the ground");
    return lines;
}

// Each line is followed by `eol`, including the last one, so the file always ends with a line end.
std::string join(const std::vector<std::vector<std::string>>& stations, const char* eol)
{
    std::string text;
    for (const auto& s : stations)
        for (const auto& line : s)
            text += line + eol;
    return text;
}

// Expects loadStations to succeed with kKavro and no progress reporting, and returns whatever it
// filled in even if it failed.
ds::LoadedStations load(const std::string& path)
{
    ds::LoadedStations out;
    platform::NullProgress progress;
    EXPECT_TRUE(ds::loadStations(path, ds::kKavro, progress, out));
    return out;
}

TEST(LoadStations, ListAndLocLinesWithExactOffsetsForAnyLineEnd)
{
    // The same file is checked with CRLF and LF line ends, so offsets must count the actual end
    // bytes.
    for (const char* eol : {"\r\n", "\n"}) {
        testsupport::TempDir dir;
        auto a = station("AB1234", "FIRST MARK");
        auto b = station("CD5678", "SECOND MARK", false);
        std::string text = join({a, b}, eol);
        testsupport::writeFile(dir.file("f.dat"), text);
        auto out = load(dir.file("f.dat"));
        ASSERT_EQ(out.listLines.size(), 2u);
        // FIRST and SECOND give "1-2". The coordinates are cut to 10 and 11 characters, and the
        // first field is five blank characters.
        EXPECT_EQ(out.listLines[0], "     |AB1234|1-2|32 13 45.1|110 58 12.3|FIRST MARK");
        EXPECT_EQ(out.listLines[1], "     |CD5678| - |32 13 45.1|110 58 12.3|SECOND MARK");
        // Searching from 1 skips the first header at offset 0 and finds where the second station
        // begins.
        std::size_t second = text.find(kHeader, 1);
        EXPECT_EQ(out.locLines[0], "AB1234|0");
        EXPECT_EQ(out.locLines[1], "CD5678|" + std::to_string(second));
    }
}

TEST(LoadStations, LastAndMiddleStationsWithoutDesignation)
{
    testsupport::TempDir dir;
    // A station with only a header and a PID line, so it has no DESIGNATION.
    std::vector<std::string> nameless{kHeader, " EF9012  PID         -  EF9012"};
    testsupport::writeFile(dir.file("f.dat"),
                           join({station("AB1234", "ONE"), nameless, station("CD5678", "TWO"), nameless}, "\r\n"));
    auto out = load(dir.file("f.dat"));
    ASSERT_EQ(out.listLines.size(), 3u); // the nameless last station is dropped
    // A nameless middle station still gets an entry: blank PID, " - " for orders, and empty
    // coordinate and name fields.
    EXPECT_EQ(out.listLines[1], "     |      | - |          |           |");
    EXPECT_EQ(out.locLines[1].substr(0, 7), "      |");
    EXPECT_EQ(out.listLines[2].substr(6, 6), "CD5678");
}

TEST(LoadStations, LabelsBeforeTheFirstHeaderAndIgnoredLines)
{
    testsupport::TempDir dir;
    std::vector<std::string> before{" ZZ0001  DESIGNATION -  STRAY", " ZZ0001  HORZ ORDER  -  THIRD",
                                    " ZZ0001  VERT ORDER  -  FIRST"};
    auto a = station("AB1234", "ONE", false);
    // Index 2 puts the line after the DESIGNATION line. The next insert at the same index goes in
    // front of it.
    a.insert(a.begin() + 2, " 1B1234  HORZ ORDER  -  SECOND"); // digit at index 1: ignored
    a.insert(a.begin() + 2, " aB1234  HORZ ORDER  -  SECOND"); // lower case: ignored
    testsupport::writeFile(dir.file("f.dat"), join({before, a}, "\r\n"));
    auto out = load(dir.file("f.dat"));
    ASSERT_EQ(out.listLines.size(), 1u);
    // The station's own DESIGNATION overwrites the stray one; the orders it lacks stay.
    EXPECT_EQ(out.listLines[0], "     |AB1234|3-1|32 13 45.1|110 58 12.3|ONE");
    // The station's header follows the three stray lines, so its offset is their joined length.
    EXPECT_EQ(out.locLines[0], "AB1234|" + std::to_string(join({before}, "\r\n").size()));
}

TEST(LoadStations, TypeTestKeepsOnlyPassingStationsAndProgressFollowsStations)
{
    testsupport::TempDir dir;
    std::vector<std::vector<std::string>> stations;
    for (int i = 0; i < 45; ++i)
        stations.push_back(station("AB" + std::to_string(1000 + i), "MARK " + std::to_string(i)));
    std::string text = join(stations, "\r\n");
    testsupport::writeFile(dir.file("f.dat"), text);

    platform::RecordingProgress progress;
    ds::LoadedStations out;
    std::vector<std::uint64_t> asked;
    ASSERT_TRUE(
        ds::loadStations(dir.file("f.dat"), ds::kKavro, progress, out, [&](std::string_view pid, std::uint64_t offset) {
            EXPECT_EQ(pid, "AB" + std::to_string(1000 + asked.size()));
            EXPECT_EQ(text.compare(offset, kHeader.size(), kHeader), 0);
            asked.push_back(offset);
            // Accepts the 1st, 3rd, 5th and later calls, which keeps 23 of the 45 stations.
            return asked.size() % 2 == 1;
        }));
    EXPECT_EQ(asked.size(), 45u);
    ASSERT_EQ(out.listLines.size(), 23u);
    // With every other station kept, the second entry is the third station, AB1002.
    EXPECT_EQ(out.listLines[1].substr(6, 6), "AB1002");
    // Stations 1, 20 and 40 move the bar, to 100 x header offset / size.
    ASSERT_EQ(progress.values.size(), 3u);
    EXPECT_EQ(progress.values[0], 0);
    // asked[19] is the header offset of the 20th station.
    EXPECT_EQ(progress.values[1], static_cast<int>(100.0 * asked[19] / text.size()));
    EXPECT_EQ(progress.values[2], static_cast<int>(100.0 * asked[39] / text.size()));
}

TEST(LoadStations, MissingFileAndOneStationFile)
{
    testsupport::TempDir dir;
    ds::LoadedStations out;
    platform::NullProgress progress;
    // A missing file fails and leaves `out` untouched.
    EXPECT_FALSE(ds::loadStations(dir.file("none"), ds::kKavro, progress, out));
    EXPECT_TRUE(out.listLines.empty());
    // Opens, but reading fails (this process's memory file at offset 0).
    EXPECT_FALSE(ds::loadStations("/proc/self/mem", ds::kKavro, progress, out));
    EXPECT_TRUE(out.listLines.empty());
    EXPECT_TRUE(out.locLines.empty());

    testsupport::writeFile(dir.file("one.dat"), join({station("AB1234", "ONE")}, "\r\n"));
    // In a file with one station, that station's header is at offset 0.
    out = load(dir.file("one.dat"));
    ASSERT_EQ(out.locLines.size(), 1u);
    EXPECT_EQ(out.locLines[0], "AB1234|0");
}

TEST(ListLines, FormatsCutAndPadFields)
{
    // The first field is right-aligned to 5 and the PID padded to 6. Empty orders become blanks
    // around '-'. Latitude is cut to 10 and longitude to 11 characters, and the name keeps its
    // trailing spaces.
    EXPECT_EQ(ds::MakeListLine("   ->", "AB1234", "A", "", "1234567890123", "12345678901234", "NAME  "),
              "   ->|AB1234|A- |1234567890|12345678901|NAME  ");
    EXPECT_EQ(ds::MakeListLine("12.5", "AB", "", "3", "", "", ""), " 12.5|AB    | -3|          |           |");
    // The last argument widens the first field to 6, so "NEW" gets three leading spaces.
    EXPECT_EQ(ds::MakeListLine("NEW", "AB1234", "1", "2", "", "", "X", 6),
              "   NEW|AB1234|1-2|          |           |X");
    // The loc line cuts the PID to 6 characters and keeps an offset larger than 32 bits.
    EXPECT_EQ(ds::MakeLocLine("AB12345", 1234567890123), "AB1234|1234567890123");
}

TEST(OffsetIndex, FirstMatchWinsAndFollowsListChanges)
{
    platform::LineList locs;
    locs.assign({"AB1234|10", "CD5678|20", "AB1234|30", "      |40"});
    // The index reads `locs` as it changes: after remove and assign it answers from the new
    // contents.
    ds::OffsetIndex index(locs);
    EXPECT_EQ(index.find("AB1234"), 10);
    EXPECT_EQ(index.find("CD5678"), 20);
    // An all-blank PID can be looked up like any other.
    EXPECT_EQ(index.find("      "), 40);
    EXPECT_EQ(index.find("ZZ9999"), -1);
    locs.remove(0);
    // With the first AB1234 entry removed, the later duplicate at 30 is found.
    EXPECT_EQ(index.find("AB1234"), 30);
    locs.assign({"EF9012|  77"});
    EXPECT_EQ(index.find("AB1234"), -1);
    // The space-padded offset "  77" reads as 77.
    EXPECT_EQ(index.find("EF9012"), 77);
}

} // namespace
