// The station scanner: where each station begins, opens and ends, its PIDs,
// and that every line reaches the reader once, in its station.
#include <gtest/gtest.h>

#include "datasheet/station_scanner.h"
#include "tests/support/test_files.h"

namespace {

using testsupport::writeFile;

// The header every intact station starts with.
const std::string kHeader = "1        Quarndale Geomark Bureau,   Retrieval Date = MARCH 3, 2005";
// Differs from kHeader in one letter, so it is not recognised as a header.
const std::string kDamaged = "1        Quarndale Geomxrk Bureau,   Retrieval Date = MARCH 3, 2005";

// A station's body lines, each ended by `end`.
std::string body(const std::string& pid, int count = 3, const std::string& end = "\r\n")
{
    // Unlike the other helpers, the line end is a parameter, so whole stations can use bare CRs.
    std::string text = " " + pid + "  DESIGNATION -  MARK " + pid + end;
    for (int i = 1; i <= count; ++i)
        text += " " + pid + "  line " + std::to_string(i) + end;
    return text;
}

std::string station(const std::string& pid, int count = 3, const std::string& end = "\r\n")
{
    return kHeader + end + body(pid, count, end);
}

// What the scanner reported for one station: begin and opening at open, end and the PIDs at close,
// plus the bytes it delivered.
struct Seen {
    std::uint64_t begin, opening, end;
    bool atHeader;
    std::string firstPid, designationPid, listed, bytes;
};

// A visitor with the open, line and close calls the scanner makes. It checks that lines arrive
// contiguously and files each line under the current station.
struct Recorder {
    std::vector<Seen> stations;
    std::string leading;
    std::string all;
    std::uint64_t expectedOffset = 0;
    bool open(const ds::Station& s)
    {
        // The end and the PIDs are not known until close, so they are left empty here.
        stations.push_back({s.begin, s.opening, 0, s.atHeader, {}, {}, {}, {}});
        return true;
    }
    bool line(std::string_view line, std::uint64_t offset)
    {
        EXPECT_EQ(offset, expectedOffset) << "lines come in order, each once";
        expectedOffset += line.size();
        all.append(line);
        (stations.empty() ? leading : stations.back().bytes).append(line);
        return true;
    }
    bool close(const ds::Station& s)
    {
        // close must follow an open of the same station: its begin has to match.
        Seen& seen = stations.back();
        EXPECT_EQ(seen.begin, s.begin);
        seen.end = s.end;
        seen.firstPid = s.firstPid;
        seen.designationPid = s.designationPid;
        seen.listed = std::string(s.listedPid());
        return true;
    }
};

// Scans `bytes` as a file and checks that all bytes reach the recorder in order. It also checks
// that each station's lines are exactly its begin-to-end range.
Recorder scanFile(const std::string& bytes)
{
    testsupport::TempDir dir;
    writeFile(dir.file("f.dat"), bytes);
    platform::LineReader reader(0);
    EXPECT_TRUE(reader.open(dir.file("f.dat")));
    ds::StationScanner scanner(reader);
    scanner.rewind();
    Recorder recorder;
    EXPECT_TRUE(scanner.scan(recorder));
    EXPECT_EQ(recorder.all, bytes) << "every byte reaches the reader";
    for (const Seen& s : recorder.stations)
        EXPECT_EQ(bytes.substr(s.begin, s.end - s.begin), s.bytes) << "a station's lines are its bytes";
    return recorder;
}

// beginsWith and opensWith are prefixes, compared at the reported offsets.
struct Expected {
    std::string beginsWith; // the text its first line begins with
    std::string opensWith;  // the text the line that opens it begins with
    std::string listed;
    bool atHeader;
};

struct Case {
    const char* name;
    std::string file;
    std::vector<Expected> stations;
};

std::vector<Case> cases()
{
    const std::string A = station("AA0001"), C = station("CC0003");
    std::vector<Case> out;
    out.push_back({"well-formed",
                   A + station("BB0002") + C,
                   {{kHeader, kHeader, "AA0001", true},
                    {kHeader + "\r\n BB0002", kHeader, "BB0002", true},
                    {kHeader + "\r\n CC0003", kHeader, "CC0003", true}}});
    out.push_back({"damaged header",
                   A + kDamaged + "\r\n" + body("BB0002") + C,
                   {{kHeader, kHeader, "AA0001", true},
                    {kDamaged, " BB0002  DESIGNATION", "BB0002", false},
                    {kHeader + "\r\n CC0003", kHeader, "CC0003", true}}});
    out.push_back({"lines before the first station, damaged first header",
                   "garbage\r\n" + kDamaged + "\r\n" + body("BB0002") + A,
                   {{kDamaged, " BB0002", "BB0002", false}, {kHeader, kHeader, "AA0001", true}}});
    // Lines that hold no PID inside a station end nothing.
    for (const std::string& inner :
         {std::string("\r\n"), std::string(" DATABASE = ,PIDLIST\r\n"), std::string("#$%garbled\r\n")})
        out.push_back({"a line without a PID inside a station",
                       A + kHeader + "\r\n" + body("BB0002", 3) + inner + " BB0002  line 9\r\n" + C,
                       {{kHeader, kHeader, "AA0001", true},
                        {kHeader + "\r\n BB0002", kHeader, "BB0002", true},
                        {kHeader + "\r\n CC0003", kHeader, "CC0003", true}}});
    out.push_back({"a station of bare CRs, header included",
                   A + station("BB0002", 3, "\r") + C,
                   {{kHeader, kHeader, "AA0001", true},
                    {kHeader + "\r BB0002", kHeader, "BB0002", true},
                    {kHeader + "\r\n CC0003", kHeader, "CC0003", true}}});
    out.push_back({"a whole file of bare CRs",
                   station("AA0001", 3, "\r") + station("BB0002", 3, "\r") + station("CC0003", 3, "\r"),
                   {{kHeader + "\r AA0001", kHeader, "AA0001", true},
                    {kHeader + "\r BB0002", kHeader, "BB0002", true},
                    {kHeader + "\r CC0003", kHeader, "CC0003", true}}});
    out.push_back({"a stray line as the first body line",
                   A + kHeader + "\r\n CC0003  stray\r\n" + body("BB0002") + C,
                   {{kHeader, kHeader, "AA0001", true},
                    {kHeader + "\r\n CC0003  stray", kHeader, "BB0002", true},
                    {kHeader + "\r\n CC0003  DESIGNATION", kHeader, "CC0003", true}}});
    out.push_back({"an empty line, then a line of the next PID, at a station's end",
                   A + "\r\n BB0002  early\r\n" + station("BB0002") + C,
                   {{kHeader, kHeader, "AA0001", true},
                    {"\r\n BB0002  early", " BB0002  early", "BB0002", false},
                    {kHeader + "\r\n BB0002  DESIGNATION", kHeader, "BB0002", true},
                    {kHeader + "\r\n CC0003", kHeader, "CC0003", true}}});
    out.push_back({"a long line, then a stray line",
                   A + kHeader + "\r\n BB0002  DESIGNATION -  MARK\r\n BB0002  " + std::string(3000, 'x') +
                       "\r\n CC0003  stray\r\n BB0002  last\r\n" + C,
                   {{kHeader, kHeader, "AA0001", true},
                    {kHeader + "\r\n BB0002", kHeader, "BB0002", true},
                    {kHeader + "\r\n CC0003  DESIGNATION", kHeader, "CC0003", true}}});
    out.push_back({"a stray DESIGNATION line: both PIDs are the station's own",
                   A + kHeader + "\r\n" + body("BB0002") + " CC0003  DESIGNATION -  MARK CC0003\r\n" +
                       " BB0002  remark\r\n\r\n BB0002  last\r\n" + station("DD0004"),
                   {{kHeader, kHeader, "AA0001", true},
                    {kHeader + "\r\n BB0002", kHeader, "BB0002", true},
                    {kHeader + "\r\n DD0004", kHeader, "DD0004", true}}});
    // A damaged header glued after a bare CR to the last line of the station
    // before stays with it.
    out.push_back({"a damaged header after a bare CR",
                   A.substr(0, A.size() - 2) + "\r1 G_omark\r" + body("BB0002") + C,
                   {{kHeader, kHeader, "AA0001", true},
                    {" BB0002  DESIGNATION", " BB0002  DESIGNATION", "BB0002", false},
                    {kHeader + "\r\n CC0003", kHeader, "CC0003", true}}});
    out.push_back({"no final line end",
                   A + kHeader + "\r\n BB0002  DESIGNATION -  MARK",
                   {{kHeader, kHeader, "AA0001", true}, {kHeader + "\r\n BB0002", kHeader, "BB0002", true}}});
    // Stations run together without headers read as one, every DESIGNATION
    // PID its own: a line of one of them after a line without a PID opens
    // nothing, a line of another PID does.
    std::string runTogether = kHeader + "\r\n";
    for (int i = 0; i < 40; ++i)
        runTogether += body("AB" + std::to_string(1000 + i), 2);
    out.push_back({"forty stations run together",
                   runTogether + "\r\n AB1007  remark\r\n\r\n AB1039  remark\r\n\r\n" + body("BB0002") + C,
                   {{kHeader + "\r\n AB1000", kHeader, "AB1000", true},
                    {"\r\n BB0002", " BB0002", "BB0002", false},
                    {kHeader + "\r\n CC0003", kHeader, "CC0003", true}}});
    // No header and no PID line: no station, and every byte goes to `leading`.
    out.push_back({"no station at all", "text\r\n\r\nmore", {}});
    // Before the first station a line holding a PID opens one only after a
    // line that holds none: the lines before it belong to no station.
    out.push_back({"a missing first header, then a line without a PID",
                   " AA0001  DESIGNATION -  MARK\r\n AA0001  line 1\r\n DATABASE = X\r\n AA0001  line 2\r\n" + C,
                   {{" DATABASE", " AA0001  line 2", "AA0001", false}, {kHeader, kHeader, "CC0003", true}}});
    return out;
}

TEST(StationScanner, StationsOfDamagedFiles)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Recorder r = scanFile(c.file);
        ASSERT_EQ(r.stations.size(), c.stations.size());
        for (std::size_t i = 0; i < c.stations.size(); ++i) {
            SCOPED_TRACE(i);
            const Seen& s = r.stations[i];
            const Expected& e = c.stations[i];
            EXPECT_EQ(c.file.compare(s.begin, e.beginsWith.size(), e.beginsWith), 0) << c.file.substr(s.begin, 40);
            EXPECT_EQ(c.file.compare(s.opening, e.opensWith.size(), e.opensWith), 0) << c.file.substr(s.opening, 40);
            EXPECT_EQ(s.listed, e.listed);
            EXPECT_EQ(s.atHeader, e.atHeader);
            // Stations tile the file: each ends where the next begins, and the last ends at the
            // file's length.
            EXPECT_EQ(s.end, i + 1 < r.stations.size() ? r.stations[i + 1].begin : c.file.size());
        }
    }
}

TEST(StationScanner, StartsAtAStationAndStopsAtItsEnd)
{
    // B's header is damaged, so its station index entry would point at its body.
    const std::string A = station("AA0001"), B = kDamaged + "\r\n" + body("BB0002"), C = station("CC0003");
    const std::string file = A + B + C;
    testsupport::TempDir dir;
    writeFile(dir.file("f.dat"), file);
    platform::LineReader reader(0);
    ASSERT_TRUE(reader.open(dir.file("f.dat")));
    ds::StationScanner scanner(reader);
    // The index holds the first body line of a station whose header is damaged.
    const std::uint64_t bodyAt = A.size() + kDamaged.size() + 2;
    // Starts at A, at B's body and at C. Each scan must deliver only the bytes of the station that
    // starts there.
    for (const std::uint64_t at : {std::uint64_t{0}, bodyAt, std::uint64_t(A.size() + B.size())}) {
        struct OneStation {
            std::string bytes;
            ds::Station station;
            bool open(const ds::Station&) { return true; }
            bool line(std::string_view line, std::uint64_t)
            {
                bytes.append(line);
                return true;
            }
            bool close(const ds::Station& s)
            {
                station = s;
                // Returning false stops the scan after the first station closes.
                return false;
            }
        } one;
        scanner.startAtStation(at);
        scanner.scan(one);
        EXPECT_EQ(one.station.begin, at);
        EXPECT_EQ(one.bytes, file.substr(at, one.station.end - at));
        // From 0 the station is A. From B's body it runs to the start of C. From C it runs to the
        // file's end.
        EXPECT_EQ(one.station.end, at == 0 ? A.size() : file.size() - (at == bodyAt ? C.size() : 0));
    }
}

TEST(StationScanner, WholeStations)
{
    const std::string A = station("AA0001"), B = kDamaged + "\r\n" + body("BB0002");
    testsupport::TempDir dir;
    writeFile(dir.file("f.dat"), "lead\r\n" + A + B);
    platform::LineReader reader(0);
    ASSERT_TRUE(reader.open(dir.file("f.dat")));
    ds::StationScanner scanner(reader);
    scanner.rewind();
    std::vector<std::string> got;
    std::string lead;
    // Passes each station with its whole bytes to the first callback, and the bytes before the
    // first station to the second.
    EXPECT_TRUE(ds::scanWholeStations(
        scanner,
        [&](const ds::Station& s, std::string_view bytes) {
            got.push_back(std::string(s.listedPid()) + ":" + std::string(bytes));
            return true;
        },
        [&](std::string_view bytes) {
            lead = bytes;
            return true;
        }));
    EXPECT_EQ(lead, "lead\r\n");
    // B's bytes include its damaged header, and A's listed PID comes from its DESIGNATION line.
    EXPECT_EQ(got, (std::vector<std::string>{"AA0001:" + A, "BB0002:" + B}));
}

} // namespace
