/*
 * Tests reading one station's lines from a datasheet file, starting at a byte offset. fileText
 * builds a three-station file from fixed header and body lines. A FileShape can change the middle
 * header, the middle body, the line ending or the final line break. The parameterized test writes
 * that text to a temporary directory, finds the offset by searching the same text, and compares
 * what readStationDatasheet returns. Further tests keep one DatasheetReader open across several
 * reads, and check that a missing or unreadable file returns false and leaves the output
 * untouched.
 */
#include "datasheet/datasheet_reader.h"

#include <gtest/gtest.h>

#include "tests/support/test_files.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kHeader = "1        Quarndale Geomark Bureau,          Retrieval Date = NOVEMBER 3, 2004";
// Same header without the comma; used as the middle header, its case expects an empty string where
// the header line would be.
const std::string kHeaderNoComma = "1        Quarndale Geomark Bureau           Retrieval Date = NOVEMBER 3, 2004";
const Lines kFirst{" AB1234  DESIGNATION -  FIRST MARK", " AB1234  HORZ ORDER  -  SECOND"};
// The '*' at index 7 and the '%' sequences in the body must come back exactly as written.
const Lines kMiddle{" CD5678  DESIGNATION -  SECOND MARK", " CD5678* NAD 83(1986)- 100% %s %d",
                    " CD5678  STAMPING: CD 1"};
const Lines kLast{" EF9012  DESIGNATION -  LAST MARK", " EF9012  MARKER: DD"};

// The defaults give a CRLF file ending in a line break with the standard middle station; each case
// overrides at most one or two fields through designated initializers.
struct FileShape {
    std::string middleHeader = kHeader;
    Lines middle = kMiddle;
    std::string lineEnd = "\r\n";
    bool finalBreak = true;
};

// Joins header+first, middle header+middle, header+last, each line followed by lineEnd; without
// finalBreak the last lineEnd is cut off again (two bytes for "\r\n", one for "\n").
std::string fileText(const FileShape& shape)
{
    Lines lines{kHeader};
    lines.insert(lines.end(), kFirst.begin(), kFirst.end());
    lines.push_back(shape.middleHeader);
    lines.insert(lines.end(), shape.middle.begin(), shape.middle.end());
    lines.push_back(kHeader);
    lines.insert(lines.end(), kLast.begin(), kLast.end());
    std::string text;
    for (const auto& line : lines)
        text += line + shape.lineEnd;
    if (!shape.finalBreak)
        text.resize(text.size() - shape.lineEnd.size());
    return text;
}

// Expected result shape: the header line followed by a station's body lines.
Lines withHeader(const std::string& header, const Lines& body)
{
    Lines lines{header};
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
}

struct ReadCase {
    const char* name;
    FileShape file;
    std::string at;  // the offset is where this text first begins in the file,
    bool headerOfIt; // or, when set, where the header line before it begins
    // PID the reader is asked to collect.
    std::string pid;
    Lines expected;
};

// A 9 + 300 = 309 character body line; its case expects it back whole, with the STAMPING line
// after it still included.
const std::string kLong = " CD5678  " + std::string(300, 'x');

// From a body line the first entry is empty and the rest follow. Lines of another PID before the
// wanted one are skipped and the header is still returned. Starting at offset 0 and asking for
// EF9012 returns nothing: the second header ends the search first.
const ReadCase kCases[] = {
    {"MiddleStation", {}, " CD5678  DES", true, "CD5678", withHeader(kHeader, kMiddle)},
    {"LastStationWithFinalBreak", {}, " EF9012  DES", true, "EF9012", withHeader(kHeader, kLast)},
    {"LastStationWithoutFinalBreak", {.finalBreak = false}, " EF9012  DES", true, "EF9012", withHeader(kHeader, kLast)},
    {"LineFeedOnlyFile", {.lineEnd = "\n"}, " CD5678  DES", true, "CD5678", withHeader(kHeader, kMiddle)},
    {"HeaderWithoutCommaGivesAnEmptyFirstLine",
     {.middleHeader = kHeaderNoComma},
     kHeaderNoComma,
     false,
     "CD5678",
     withHeader("", kMiddle)},
    {"OffsetAtABodyLine", {}, " CD5678* NAD", false, "CD5678", {"", kMiddle[1], kMiddle[2]}},
    {"OtherStationsLinesBeforeThePidAreSkipped", {}, " AB1234  HORZ", false, "CD5678", withHeader(kHeader, kMiddle)},
    {"PidNotAfterTheOffsetGivesUpAtTheSecondHeader", {}, kHeader, false, "EF9012", {}},
    {"LongLineIsWholeAndTheStationGoesOn",
     {.middle = {kMiddle[0], kLong, kMiddle[2]}},
     " CD5678  DES",
     true,
     "CD5678",
     {kHeader, kMiddle[0], kLong, kMiddle[2]}},
};

// gtest prints a failing parameter by its name alone.
void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.name;
}

class StationRead : public testing::TestWithParam<ReadCase> {};

TEST_P(StationRead, GivesTheStationsLines)
{
    const ReadCase& c = GetParam();
    testsupport::TempDir dir;
    const std::string path = dir.file("county.dat");
    const std::string text = fileText(c.file);
    testsupport::writeFile(path, text);
    // First occurrence of the case's text; the assert catches a case whose text is not in the
    // file.
    std::size_t offset = text.find(c.at);
    ASSERT_NE(offset, std::string::npos);
    // rfind gives the last kHeader starting at or before the found text, e.g. the third header for
    // " EF9012  DES".
    if (c.headerOfIt)
        offset = text.rfind(kHeader, offset);

    // Prefilled so that the expectations show the vector's old contents are replaced, not appended
    // to.
    Lines lines{"stale"};
    ASSERT_TRUE(ds::readStationDatasheet(path, offset, c.pid, lines));
    EXPECT_EQ(lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(DatasheetReader, StationRead, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(DatasheetReader, OneOpenFileServesStationAfterStation)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("county.dat");
    const std::string text = fileText({});
    testsupport::writeFile(path, text);
    // Starting at 1 skips the header at offset 0, so this is the middle station's header; the next
    // search gives the last one.
    const std::size_t middle = text.find(kHeader, 1);
    const std::size_t last = text.find(kHeader, middle + 1);

    ds::DatasheetReader reader;
    ASSERT_TRUE(reader.open(path));
    // Reading the last station first, then going back to 0, shows that reads can seek backwards on
    // one open file.
    EXPECT_EQ(reader.read(last, "EF9012"), withHeader(kHeader, kLast));
    EXPECT_EQ(reader.read(0, "AB1234"), withHeader(kHeader, kFirst));
    EXPECT_EQ(reader.read(middle, "CD5678"), withHeader(kHeader, kMiddle));
    // An offset past the end gives no lines and, as the last check shows, does not leave the
    // reader failed.
    EXPECT_EQ(reader.read(text.size() + 10, "CD5678"), Lines{});
    std::size_t passed = 0;
    // The callback sees 4 lines (header and three body lines), while the return value counts only
    // the 3 body lines.
    EXPECT_EQ(reader.read(middle, "CD5678", [&](std::string_view) { ++passed; }), kMiddle.size());
    EXPECT_EQ(passed, kMiddle.size() + 1);
    EXPECT_FALSE(reader.failed());
}

TEST(DatasheetReader, MissingFileCannotBeOpened)
{
    testsupport::TempDir dir;
    Lines lines{"kept"};
    // The missing file fails at open; the vector keeps its "kept" entry.
    EXPECT_FALSE(ds::readStationDatasheet(dir.file("gone.dat"), 0, "AB1234", lines));
    EXPECT_EQ(lines, Lines{"kept"});
    // Opens, but reading fails (this process's memory file at offset 0).
    EXPECT_FALSE(ds::readStationDatasheet("/proc/self/mem", 0, "AB1234", lines));
    EXPECT_EQ(lines, Lines{"kept"});
}

} // namespace
