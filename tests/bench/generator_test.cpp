/*
 * Tests that the datasheet generator's output is set by its options alone: it is reproducible per
 * seed, uses CR LF or LF as asked, numbers PIDs across the prefix, stops after the station that
 * reaches a byte target, keeps fixed columns, covers the station kinds, writes long lines only on
 * request, reproduces a committed sample and rejects bad options. Each test generates text, splits
 * it with linesOf into CR LF lines, and then reads columns at fixed indexes with at, digits and
 * angleAt. isHeader marks where each station begins.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/datasheet_generator.h"

namespace {

// Prefix of every station's first line. isHeader and rfind use it to find station boundaries, and
// the tests read the retrieval date and its label at fixed columns after it.
const std::string kHeader = "1        Quarndale Geomark Bureau,";

// The default seed of 1 gives tests that only care about the station count a fixed, repeatable
// output.
dsgen::Options optionsFor(std::size_t stations, std::uint64_t seed = 1)
{
    dsgen::Options options;
    options.stations = stations;
    options.seed = seed;
    return options;
}

// Lines without their CR LF.
std::vector<std::string> linesOf(const std::string& text)
{
    // Splits only on CR LF, so a bare CR stays inside a line and LF-only text comes back as one
    // line. A final CR LF adds no empty last line: for "a\r\nb\r\n", start goes 0, 3, 6, and 6
    // equals the size, so the result is {"a", "b"}.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

bool isHeader(const std::string& line)
{
    // compare clamps the length to the line, so a line shorter than the prefix compares unequal
    // rather than matching partly.
    return line.compare(0, kHeader.size(), kHeader) == 0;
}

bool at(const std::string& line, std::size_t index, std::string_view text)
{
    // The size check comes first because compare throws when index is past the end, and a line
    // that ends inside text must give false.
    return line.size() >= index + text.size() && line.compare(index, text.size(), text) == 0;
}

bool digits(const std::string& line, std::size_t index, std::size_t count)
{
    // A line too short to hold all count characters is not digits.
    if (line.size() < index + count)
        return false;
    for (std::size_t i = index; i < index + count; ++i)
        if (line[i] < '0' || line[i] > '9')
            return false;
    return true;
}

// "dd mm ss" at the index: the shape the position parsers read.
bool angleAt(const std::string& line, std::size_t index, std::size_t degreeDigits)
{
    // m is the index of the minutes. For index 24 with 2 degree digits, the degrees are at 24-25,
    // a space at 26, minutes at 27-28, a space at 29, seconds at 30-31 and '.' at 32.
    const std::size_t m = index + degreeDigits + 1;
    return digits(line, index, degreeDigits) && line[m - 1] == ' ' && digits(line, m, 2) && line[m + 2] == ' ' &&
           digits(line, m + 3, 2) && line[m + 5] == '.';
}

TEST(DatasheetGenerator, OutputDependsOnTheOptionsAlone)
{
    // Equal options must give equal bytes, and a change of seed alone must change them.
    const std::string first = dsgen::generateString(optionsFor(40, 7));
    EXPECT_EQ(first, dsgen::generateString(optionsFor(40, 7)));
    EXPECT_NE(first, dsgen::generateString(optionsFor(40, 8)));
    // A longer run begins with the same bytes.
    const std::string longer = dsgen::generateString(optionsFor(45, 7));
    // The 45-station run must start with the 40-station output, so stations are drawn in sequence
    // and the count only decides where generation stops.
    EXPECT_EQ(first, longer.substr(0, first.size()));

    std::ostringstream stream;
    // generate returns the station count and writes the same bytes that generateString returns.
    EXPECT_EQ(40u, dsgen::generate(optionsFor(40, 7), stream));
    EXPECT_EQ(first, stream.str());
}

TEST(DatasheetGenerator, LineEnds)
{
    dsgen::Options options = optionsFor(30);
    const std::string crlf = dsgen::generateString(options);
    options.lineEnd = dsgen::LineEnd::Lf;
    const std::string lf = dsgen::generateString(options);

    ASSERT_FALSE(crlf.empty());
    EXPECT_EQ("\r\n", crlf.substr(crlf.size() - 2));
    // Every LF must follow a CR and every CR must precede an LF, so the CR LF output has no mixed
    // line ends.
    for (std::size_t i = 0; i < crlf.size(); ++i) {
        if (crlf[i] == '\n') {
            ASSERT_TRUE(i > 0 && crlf[i - 1] == '\r') << "bare LF at " << i;
        }
        if (crlf[i] == '\r') {
            ASSERT_TRUE(i + 1 < crlf.size() && crlf[i + 1] == '\n') << "bare CR at " << i;
        }
    }
    std::string stripped;
    for (char c : crlf)
        if (c != '\r')
            stripped += c;
    // Removing every CR must give exactly the LF output, so the line-end option changes nothing
    // else.
    EXPECT_EQ(stripped, lf);
}

TEST(DatasheetGenerator, StationsAndPids)
{
    dsgen::Options options = optionsFor(4);
    options.pidPrefix = "QZ";
    // Starting at 9998 with four stations crosses the end of the number range: the expected list
    // shows the number wrapping to 0000 and the prefix advancing from QZ to RA.
    options.firstPidNumber = 9998;
    options.retrievalDate = "SEPTEMBER 17, 2003";
    const std::vector<std::string> expected = {"QZ9998", "QZ9999", "RA0000", "RA0001"};

    std::vector<std::string> pids;
    std::size_t station = 0;
    for (const std::string& line : linesOf(dsgen::generateString(options))) {
        if (isHeader(line)) {
            // The retrieval date starts at column 54 and runs to the end of the header.
            EXPECT_EQ(options.retrievalDate, line.substr(54));
            ++station;
            continue;
        }
        // Every body line, the lines above the designation too, has the PID.
        ASSERT_TRUE(station >= 1 && station <= expected.size());
        // station counts the headers seen so far, so each body line is checked against the PID of
        // the latest header.
        ASSERT_EQ(" " + expected[station - 1], line.substr(0, 7)) << line;
        // Only the DESIGNATION line adds to pids, so each station is recorded once and in order.
        if (at(line, 7, "  DESIGNATION - "))
            pids.push_back(line.substr(1, 6));
    }
    EXPECT_EQ(expected, pids);
}

TEST(DatasheetGenerator, TargetSizeEndsWithTheStationThatReachesIt)
{
    // With zero stations, generation is bounded only by targetBytes.
    dsgen::Options options = optionsFor(0);
    options.targetBytes = 200000;
    const std::string text = dsgen::generateString(options);
    ASSERT_GE(text.size(), options.targetBytes);
    const std::size_t lastHeader = text.rfind(kHeader);
    ASSERT_NE(std::string::npos, lastHeader);
    // The last header starts before the target, so the station that reached the target was the
    // last one written.
    EXPECT_LT(lastHeader, options.targetBytes);
}

// The columns that the loaders, the type filter and the item extraction read.
TEST(DatasheetGenerator, LinesHaveTheFixedColumns)
{
    dsgen::Options options = optionsFor(400, 3);
    // The lowercase state must come out upper-cased, as the STATE/COUNTY check below expects.
    options.state = "nm";
    int positions = 0;
    for (const std::string& line : linesOf(dsgen::generateString(options))) {
        // 149 characters is the longest line unless longLines is set.
        ASSERT_LE(line.size(), 149u) << line;
        if (isHeader(line)) {
            ASSERT_GT(line.size(), 54u);
            EXPECT_EQ("   Retrieval Date = ", line.substr(34, 20));
            continue;
        }
        // Every body line starts with a space and a PID of two capitals and four digits, in
        // columns 1 to 6.
        ASSERT_TRUE(line[0] == ' ' && line[1] >= 'A' && line[1] <= 'Z' && line[2] >= 'A' && line[2] <= 'Z' &&
                    digits(line, 3, 4))
            << line;
        if (line.size() > 8 && line[7] == ' ') {
            ASSERT_EQ(' ', line[8]) << line;
        }
        // The bare NAD form counts only when a '-' stands at column 21, which keeps other NAD
        // lines out of the position checks.
        if (at(line, 7, "* NAD") || at(line, 7, "  POSITION    - ") || (at(line, 7, "  NAD") && line[21] == '-')) {
            ++positions;
            EXPECT_EQ('-', line[21]) << line;
            // Latitude has two degree digits at 24 followed by "(N)" at 38; longitude has three at
            // 45 followed by "(W)" at 60.
            EXPECT_TRUE(angleAt(line, 24, 2) && at(line, 38, "(N)")) << line;
            EXPECT_TRUE(angleAt(line, 45, 3) && at(line, 60, "(W)")) << line;
        }
        if (at(line, 7, "  STATE/COUNTY- ")) {
            EXPECT_TRUE(at(line, 24, "NM/COUNTY 001")) << line;
        }
        if (at(line, 7, "  VERT ORDER  - ") || at(line, 7, "  ELLP ORDER  - ")) {
            EXPECT_TRUE(line.size() <= 34 || at(line, 34, "CLASS ") || at(line, 34, "Code ") || line[24] == '*')
                << line;
        }
        if (line[7] == '_' && line.find("SUITABLE FOR") != std::string::npos) {
            EXPECT_TRUE(at(line, 41, "REPORTED AS")) << line;
        }
        if (at(line, 7, ";SPC ") || at(line, 7, ";UTM ")) {
            EXPECT_TRUE(at(line, 53, "MT") || at(line, 52, "sFT") || at(line, 52, "iFT")) << line;
            EXPECT_TRUE(line[70] == '+' || line[70] == '-') << line;
        }
        if (at(line, 7, "  HISTORY     - ") && line.find("Condition") == std::string::npos) {
            EXPECT_TRUE(digits(line, 23, 4)) << line;
        }
        if (at(line, 31, "  STATION DESCRIPTION") || at(line, 31, "  STATION RECOVERY")) {
            EXPECT_EQ(std::string(24, ' '), line.substr(7, 24)) << line;
        }
    }
    // More than 400 position lines across 400 stations means some stations carry more than one.
    EXPECT_GT(positions, 400);
}

// Enough variety that tests of the filter and the parsers find every case.
TEST(DatasheetGenerator, CoversTheStationKinds)
{
    const std::vector<std::string> wanted = {
        "  FBN         -  ",
        "  FBN CONTROL -  ",
        "  CBN         -  ",
        "  CBN CONTROL -  ",
        "  CORS        -  ",
        "  PACS        -  ",
        "  SACS        -  ",
        "  ELLIP HEIGHT- ",
        "  POSITION    - ",
        "  HORZ ORDER  -  A",
        "  HORZ ORDER  -  B",
        "  HORZ ORDER  -  FIRST",
        "  HORZ ORDER  -  SECOND",
        "  HORZ ORDER  -  THIRD",
        "  HORZ ORDER  -  SPECIAL (CORS)",
        "  VERT ORDER  -  FIRST",
        "  VERT ORDER  -  SECOND",
        "  VERT ORDER  -  THIRD ?",
        "  VERT ORDER  -  ?",
        "  VERT ORDER  -  * POSTED, Code",
        "  VERT ORDER  -  * READJUST",
        "  ELLP ORDER  -  FIRST",
        "  ELLP ORDER  -  FOURTH",
        "  ELLP ORDER  -  FIFTH",
        "_SATELLITE: ",
        "+SATELLITE: ",
        "| ",
        ";SPC ",
        ";UTM ",
        "!SPC ",
        "  NAD 27",
        "  NGVD 29 (",
        ".This is a SPECIAL STATUS",
    };
    // withoutHorizontal and withoutVertical are settled at each header for the station before it.
    // The flags start true so the lines before the first header count for nothing, and the last
    // station is never counted.
    std::set<std::string> seen;
    int withoutHorizontal = 0;
    int withoutVertical = 0;
    bool horizontal = true;
    bool vertical = true;
    for (const std::string& line : linesOf(dsgen::generateString(optionsFor(400, 5)))) {
        if (isHeader(line)) {
            withoutHorizontal += !horizontal;
            withoutVertical += !vertical;
            horizontal = vertical = false;
            continue;
        }
        horizontal = horizontal || at(line, 7, "  HORZ ORDER  - ");
        vertical = vertical || at(line, 7, "  VERT ORDER  - ");
        for (const std::string& text : wanted)
            if (at(line, 7, text))
                seen.insert(text);
    }
    for (const std::string& text : wanted) {
        EXPECT_TRUE(seen.count(text)) << "no line with \"" << text << "\" at index 7";
    }
    // At least one station must lack a HORZ ORDER line and one a VERT ORDER line, so that parsers
    // see both absences.
    EXPECT_GT(withoutHorizontal, 0);
    EXPECT_GT(withoutVertical, 0);
}

TEST(DatasheetGenerator, LongLinesOnlyWhenAsked)
{
    dsgen::Options options = optionsFor(40);
    auto longLines = [](const std::string& text) {
        std::vector<std::string> found;
        for (const std::string& line : linesOf(text))
            if (line.size() > 149)
                found.push_back(line);
        return found;
    };
    // Without the option, no line is longer than 149 characters.
    EXPECT_TRUE(longLines(dsgen::generateString(options)).empty());

    options.longLines = true;
    const std::string text = dsgen::generateString(options);
    const std::vector<std::string> found = longLines(text);
    ASSERT_FALSE(found.empty());
    // Searching for the header from index 1 finds the second station's header, so a long line must
    // appear within the first station.
    EXPECT_LT(text.find(found.front()), text.find(kHeader, 1)) << "the first station has one";
    for (const std::string& line : found) {
        // Every long line is marked by an apostrophe at column 7 and is at most 300 characters.
        EXPECT_EQ('\'', line[7]);
        EXPECT_LE(line.size(), 300u);
    }
}

// The committed samples are generator output (bench/make_samples.sh); a
// generator that draws its numbers in another order, e.g. built by another
// compiler, no longer reproduces them.
TEST(DatasheetGenerator, ReproducesTheCommittedSample)
{
    dsgen::Options options;
    options.state = "AZ";
    options.county = 1;
    options.countyName = "APACHE";
    options.stations = 12;
    options.seed = 101;
    options.pidPrefix = "FA";
    options.retrievalDate = "OCTOBER 14, 2004";
    // Binary mode keeps the CR LF bytes as they are for the byte-for-byte comparison.
    std::ifstream file(DS_SAMPLES_DIR "/DATA/AZ/AZ001.DAT", std::ios::binary);
    ASSERT_TRUE(file) << "missing sample file";
    const std::string committed{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(committed == dsgen::generateString(options));
}

TEST(DatasheetGenerator, RejectsBadOptions)
{
    // bad applies one change to otherwise valid one-station options, so each throw comes from that
    // change alone.
    const auto bad = [](auto change) {
        dsgen::Options options = optionsFor(1);
        change(options);
        return options;
    };
    EXPECT_THROW(dsgen::generateString(bad([](dsgen::Options& o) { o.state = "A"; })), std::invalid_argument);
    EXPECT_THROW(dsgen::generateString(bad([](dsgen::Options& o) { o.state = "A1"; })), std::invalid_argument);
    // A lowercase state is accepted and upper-cased, but a lowercase PID prefix is rejected.
    EXPECT_THROW(dsgen::generateString(bad([](dsgen::Options& o) { o.pidPrefix = "qa"; })), std::invalid_argument);
    // 10000 is past the four-digit PID number.
    EXPECT_THROW(dsgen::generateString(bad([](dsgen::Options& o) { o.firstPidNumber = 10000; })),
                 std::invalid_argument);
    EXPECT_THROW(dsgen::generateString(bad([](dsgen::Options& o) { o.county = 1000; })), std::invalid_argument);
}

} // namespace
