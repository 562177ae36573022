// The reference reading that the damage test holds every reader to, on
// hand-made files whose stations can be counted on one's fingers.
#include <gtest/gtest.h>

#include "tests/readers/reference_reading.h"

namespace {

// A header line; cut to 33 characters it ends just before its comma and still opens a station with
// an 'h', as the last case of the table shows.
const std::string H = "1        Quarndale Geomark Bureau,   Retrieval Date = MARCH 3, 2005";
// The header with one letter changed: it still begins a station, but that station opens at its
// first PID line and never at itself, so shape() prints no 'h' for it.
const std::string kDamaged = "1        Quarndale G_omark Bureau,   Retrieval Date = MARCH 3, 2005";

// Every text gets `end` after it, the last one included; passing "\r" builds a file whose lines
// end in bare CRs.
std::string lines(std::initializer_list<std::string> texts, const std::string& end = "\r\n")
{
    std::string bytes;
    for (const std::string& text : texts)
        bytes += text + end;
    return bytes;
}

// Each station as "first-last@opening first/DESIGNATION" in written lines
// (last not included), an 'h' when it opened at a header; the lines before
// the first station first.
std::string shape(const reference::Reading& r)
{
    // `leading` counts the written lines before the first station, e.g. 2 when the file opens with
    // two PID lines and then a header.
    std::string text = "before " + std::to_string(r.leading) + ":";
    for (const reference::Station& s : r.stations)
        text += " " + std::to_string(s.first) + "-" + std::to_string(s.last) + "@" + std::to_string(s.opening) +
                (s.atHeader ? "h " : " ") + s.firstPid + "/" + s.designationPid;
    return text;
}

// Each entry prints as "[pid index]", the index being the station's place in `stations`; an entry
// with no PID prints as "[ 1]".
std::string listed(const reference::Reading& r)
{
    std::string text;
    for (const reference::ListEntry& e : reference::listOf(r))
        text += "[" + e.pid + " " + std::to_string(e.station) + "]";
    return text;
}

TEST(ReferenceReading, StationsOfHandMadeFiles)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* shape;
        const char* list;
    };
    const Case cases[] = {
        {"two stations", lines({H, " AA0001  DESIGNATION -  A", " AA0001  x", H, " AA0002  DESIGNATION -  B"}),
         "before 0: 0-3@0h AA0001/AA0001 3-5@3h AA0002/AA0002", "[AA0001 0][AA0002 1]"},
        {"a damaged header begins its station, which opens at its first PID line",
         lines({H, " AA0001  DESIGNATION -  A", kDamaged, " AA0002  DESIGNATION -  B", " AA0002  x"}),
         "before 0: 0-2@0h AA0001/AA0001 2-5@3 AA0002/AA0002", "[AA0001 0][AA0002 1]"},
        {"a stray line after a PID line opens nothing",
         lines({H, " AA0001  DESIGNATION -  A", " AA0009  x", " AA0001  y"}), "before 0: 0-4@0h AA0001/AA0001",
         "[AA0001 0]"},
        {"an empty line, then a stray line: a station of its own, listed with no PID",
         lines({H, " AA0001  DESIGNATION -  A", "", " AA0002  x", H, " AA0002  DESIGNATION -  B"}),
         "before 0: 0-2@0h AA0001/AA0001 2-4@3 AA0002/ 4-6@4h AA0002/AA0002", "[AA0001 0][ 1][AA0002 2]"},
        {"the last station without a DESIGNATION line is not listed",
         lines({H, " AA0001  DESIGNATION -  A", "", " AA0002  x"}), "before 0: 0-2@0h AA0001/AA0001 2-4@3 AA0002/",
         "[AA0001 0]"},
        {"text after a bare CR in a PID line stays in its station",
         H + "\r\n AA0001  DESIGNATION -  A\r\n AA0001  x\rgarbage\r\n AA0002  DESIGNATION -  B\r\n",
         "before 0: 0-3@0h AA0001/AA0001 3-4@3 AA0002/AA0002", "[AA0001 0][AA0002 1]"},
        {"text after a bare CR in a line without a PID begins the next station with it",
         H + "\r\n AA0001  DESIGNATION -  A\r\njunk\rgarbage\r\n AA0002  DESIGNATION -  B\r\n",
         "before 0: 0-2@0h AA0001/AA0001 2-4@3 AA0002/AA0002", "[AA0001 0][AA0002 1]"},
        {"bare CRs end lines, header included",
         lines({H, " AA0001  DESIGNATION -  A", " AA0001  x", H, " AA0002  y"}, "\r"),
         "before 0: 0-3@0h AA0001/AA0001 3-5@3h AA0002/", "[AA0001 0]"},
        {"the file's start counts as a line holding a PID",
         lines({" AA0001  DESIGNATION -  A", " AA0001  x", H, " AA0002  DESIGNATION -  B"}),
         "before 2: 2-4@2h AA0002/AA0002", "[AA0002 0]"},
        {"a DESIGNATION before the first station lists a first station without one",
         lines({" AA0001  DESIGNATION -  A", "", " AA0002  x", H, " AA0003  DESIGNATION -  C"}),
         "before 1: 1-3@2 AA0002/ 3-5@3h AA0003/AA0003", "[AA0001 0][AA0003 1]"},
        {"a stray DESIGNATION line makes its PID the station's own; the first one names it",
         lines({H, " AA0005  DESIGNATION -  E", " AA0006  DESIGNATION -  F", " AA0005  remark", "", " AA0005  last", H,
                " AA0006  DESIGNATION -  F"}),
         "before 0: 0-6@0h AA0005/AA0005 6-8@6h AA0006/AA0006", "[AA0005 0][AA0006 1]"},
        {"a station's first PID stays its own after a stray first line",
         lines({H, " AA0009  x", " AA0005  DESIGNATION -  E", "", " AA0009  y", "", " AA0005  z"}),
         "before 0: 0-7@0h AA0009/AA0005", "[AA0005 0]"},
        {"a header cut before its comma is a header", lines({H.substr(0, 33), " AA0001  DESIGNATION -  A"}),
         "before 0: 0-2@0h AA0001/AA0001", "[AA0001 0]"},
    };
    for (const Case& c : cases) {
        // Names the case in any failure, since every case runs through the same two checks.
        SCOPED_TRACE(c.name);
        const reference::Reading reading = reference::read(c.bytes);
        EXPECT_EQ(shape(reading), c.shape);
        EXPECT_EQ(listed(reading), c.list);
    }
}

// Trace: the CR before "junk" does not split, because "junk" is neither a header nor a PID line;
// the CR before " AA0001  b" does. That gives five lines: a+junk, b, H, the empty CRLF line, and
// "last", which has no terminator.
TEST(ReferenceReading, WrittenLinesSplitAfterACrOnlyBeforeAHeaderOrAPid)
{
    const std::string bytes = " AA0001  a\rjunk\r AA0001  b\r" + H + "\r\n\r\nlast";
    const std::vector<reference::WrittenLine> written = reference::writtenLines(bytes);
    // ASSERT rather than EXPECT, so the indexing below never runs past the vector.
    ASSERT_EQ(written.size(), 5u);
    // `bytes` keeps the swallowed CR and junk, while `text` stops at the first CR.
    EXPECT_EQ(written[0].bytes, " AA0001  a\rjunk\r");
    EXPECT_EQ(written[0].text, " AA0001  a");
    EXPECT_EQ(written[1].text, " AA0001  b");
    EXPECT_EQ(written[2].text, H);
    EXPECT_EQ(written[3].bytes, "\r\n");
    // The unterminated tail is still a written line; its offset is the start of its four bytes.
    EXPECT_EQ(written[4].offset, bytes.size() - 4);
}

// Sheets drop the stray AA0009 line and the empty line, keeping only the header and the lines of
// the listed PID.
TEST(ReferenceReading, ASheetIsTheHeaderWithItsCommaAndTheLinesOfTheListedPid)
{
    const reference::Reading reading =
        reference::read(lines({H, " AA0009  x", " AA0005  DESIGNATION -  E", "", " AA0005  y", kDamaged,
                               " AA0007  DESIGNATION -  G", H.substr(0, 33), " AA0008  DESIGNATION -  H"}));
    // H, kDamaged and the cut header each begin one station.
    ASSERT_EQ(reading.stations.size(), 3u);
    EXPECT_EQ(reference::sheetOf(reading, reading.stations[0]),
              (std::vector<std::string_view>{H, " AA0005  DESIGNATION -  E", " AA0005  y"}));
    EXPECT_EQ(reference::sheetOf(reading, reading.stations[1]),
              (std::vector<std::string_view>{{}, " AA0007  DESIGNATION -  G"}));
    EXPECT_EQ(reference::sheetOf(reading, reading.stations[2]),
              (std::vector<std::string_view>{{}, " AA0008  DESIGNATION -  H"}));
}

} // namespace
