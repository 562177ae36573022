// The station-type test: the rules of every code, where the test starts and
// stops reading, and what it leaves of the reader.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "datasheet/station_loader.h"
#include "datasheet/type_filter.h"
#include "platform/line_reader.h"
#include "tests/support/test_files.h"

namespace {

const std::string kHeader = "1        Quarndale Geomark Bureau,          Retrieval Date = NOVEMBER 3, 2004";

// Only lengthens: a line already at or past the column comes back unchanged. For example,
// pad("ab", 5) gives "ab   ". The GPS kinds use it to put their phrase at index 41.
std::string pad(std::string line, std::size_t column)
{
    line.resize(std::max(line.size(), column), ' ');
    return line;
}

// A body line of the PID with the text at index 9.
std::string body(const std::string& pid, const std::string& text)
{
    // The text lands at index 9 (1 + 6 + 2) only for six-character PIDs, which every PID in these
    // tests is.
    return " " + pid + "  " + text;
}

std::string lines(const std::vector<std::string>& all)
{
    // Each line is ended by CRLF, so a line of n characters takes n + 2 bytes of the file. The
    // offset arithmetic in the tests counts on this.
    std::string text;
    for (const auto& line : all)
        text += line + "\r\n";
    return text;
}

std::string station(const std::string& pid, const std::vector<std::string>& texts)
{
    // Each station built here has the same shape: header, a DESIGNATION line naming the PID, the
    // given texts, and a DESCRIPTION line last.
    std::vector<std::string> all{kHeader, body(pid, "DESIGNATION -  MARK " + pid)};
    for (const auto& text : texts)
        all.push_back(body(pid, text));
    all.push_back(body(pid, "DESCRIPTION - a mark in the ground"));
    return lines(all);
}

// The kinds of line the rules tell apart.
enum Kind {
    FbnControl,
    Fbn,
    FbnShort,
    CbnControl,
    Cbn,
    Cors,
    Pacs,
    Sacs,
    HorzA,
    HorzB,
    HorzFirst,
    HorzSecond,
    HorzThird,
    HorzCors,
    VertA,
    VertB,
    VertFirst,
    VertSecond,
    VertThird,
    VertUnknown,
    VertPosted,
    VertReadjust,
    Ellipsoid,
    Gps,
    GpsWithoutMark,
    Plain,
    kKinds
};

// Returns the one line that makes a station of the given kind. FbnShort differs from FbnControl
// only by a single space after the dash. kRuleCases lists FbnShort under no code, so every code is
// expected to reject it.
std::string kindLine(Kind kind, const std::string& pid)
{
    switch (kind) {
    case FbnControl:
        return body(pid, "FBN CONTROL -  This station is part of the FBN");
    case Fbn:
        return body(pid, "FBN         -  This station is part of the FBN");
    case FbnShort:
        return body(pid, "FBN CONTROL - This station is part of the FBN");
    case CbnControl:
        return body(pid, "CBN CONTROL -  This station is part of the CBN");
    case Cbn:
        return body(pid, "CBN         -  This station is part of the CBN");
    case Cors:
        return body(pid, "CORS        -  This station is a CORS");
    case Pacs:
        return body(pid, "PACS        -  Primary airport control");
    case Sacs:
        return body(pid, "SACS        -  Secondary airport control");
    case HorzA:
        return body(pid, "HORZ ORDER  -  A");
    case HorzB:
        return body(pid, "HORZ ORDER  -  B");
    case HorzFirst:
        return body(pid, "HORZ ORDER  -  FIRST");
    case HorzSecond:
        return body(pid, "HORZ ORDER  -  SECOND");
    case HorzThird:
        return body(pid, "HORZ ORDER  -  THIRD");
    case HorzCors:
        return body(pid, "HORZ ORDER  -  SPECIAL (CORS)");
    case VertA:
        return body(pid, "VERT ORDER  -  A");
    case VertB:
        return body(pid, "VERT ORDER  -  B");
    case VertFirst:
        return body(pid, "VERT ORDER  -  FIRST     CLASS II");
    case VertSecond:
        return body(pid, "VERT ORDER  -  SECOND    CLASS 0");
    case VertThird:
        return body(pid, "VERT ORDER  -  THIRD");
    case VertUnknown:
        return body(pid, "VERT ORDER  -  ?");
    case VertPosted:
        return body(pid, "VERT ORDER  -  * POSTED, Code B");
    case VertReadjust:
        return body(pid, "VERT ORDER  -  * READJUST");
    case Ellipsoid:
        return body(pid, "ELLIP HEIGHT-    -12.345 (meters)");
    case Gps:
        // The underscore right after the PID is the only difference from GpsWithoutMark, which no
        // code in kRuleCases passes.
        return pad(" " + pid + "_DATE OF LAST VISIT", 41) + "REPORTED AS SUITABLE FOR GPS";
    case GpsWithoutMark:
        return pad(" " + pid + " DATE OF LAST VISIT", 41) + "REPORTED AS SUITABLE FOR GPS";
    case Plain:
        return body(pid, "MARKER: DD = SURVEY DISK");
    // kKinds is the count of kinds, not a kind, so it falls through to the empty line.
    case kKinds:
        break;
    }
    return {};
}

std::string pidOf(int kind)
{
    // For the 26 kinds this gives "TK1000" through "TK1025". Kind 3, for example, gives "TK1003".
    // Every PID is six characters, as body() needs.
    std::string number = std::to_string(1000 + kind);
    return "TK" + number;
}

// A code, the profile it is judged under, and the kinds whose station it must accept. Every kind
// outside passing must be rejected.
struct RuleCase {
    const char* code;
    const ds::Profile* profile;
    std::set<Kind> passing;
};

// gtest calls this to name a parameter. The kMorvane cases are marked because the same codes
// appear under both profiles.
void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << c.code << (c.profile == &ds::kMorvane ? " (Morvane)" : "");
}

// Each entry is checked against all 26 kinds. For example, H-3 accepts only HorzThird, while H-2
// accepts A, B, FIRST, SECOND and the CORS order but not THIRD.
const std::vector<RuleCase> kRuleCases = {
    {"FBN", &ds::kKavro, {FbnControl, Fbn}},
    {"CBN", &ds::kKavro, {CbnControl, Cbn}},
    {"COR", &ds::kKavro, {Cors}},
    {"PAC", &ds::kKavro, {Pacs}},
    {"SAC", &ds::kKavro, {Sacs}},
    {"H-0", &ds::kKavro, {HorzA, HorzB, HorzFirst, HorzSecond, HorzThird, HorzCors}},
    {"H-A", &ds::kKavro, {HorzA, HorzCors}},
    {"H-B", &ds::kKavro, {HorzA, HorzB, HorzCors}},
    {"H-1", &ds::kKavro, {HorzA, HorzB, HorzFirst, HorzCors}},
    {"H-2", &ds::kKavro, {HorzA, HorzB, HorzFirst, HorzSecond, HorzCors}},
    {"H-3", &ds::kKavro, {HorzThird}},
    {"V-0", &ds::kKavro, {VertA, VertB, VertFirst, VertSecond, VertThird, VertUnknown, VertPosted, VertReadjust}},
    {"V-1", &ds::kKavro, {VertA, VertB, VertFirst}},
    {"V-2", &ds::kKavro, {VertA, VertB, VertFirst, VertSecond}},
    {"V-3", &ds::kKavro, {VertThird, VertUnknown, VertPosted, VertReadjust}},
    {"V-P", &ds::kKavro, {VertPosted}},
    {"V-M", &ds::kKavro, {VertReadjust}},
    {"GPS", &ds::kKavro, {Gps}},
    {"ELL", &ds::kKavro, {Ellipsoid}},
    // The first letter picks the family of any other code.
    {"GXX", &ds::kKavro, {Gps}},
    {"E-1", &ds::kKavro, {Ellipsoid}},
    // Codes of no rule.
    {"X-1", &ds::kKavro, {}},
    {"H-9", &ds::kKavro, {}},
    {"H", &ds::kKavro, {}},
    {"FBX", &ds::kKavro, {}},
    {"COR ", &ds::kKavro, {}},
    // Morvane's build differs in V-3 only.
    {"V-3", &ds::kMorvane, {VertThird, VertUnknown}},
    {"V-0", &ds::kMorvane, {VertA, VertB, VertFirst, VertSecond, VertThird, VertUnknown, VertPosted, VertReadjust}},
    {"V-P", &ds::kMorvane, {VertPosted}},
    {"H-2", &ds::kMorvane, {HorzA, HorzB, HorzFirst, HorzSecond, HorzCors}},
};

// All parameters share one file holding one five-line station per kind: header, DESIGNATION, PID
// line, the kind's line, DESCRIPTION.
class TypeRules : public testing::TestWithParam<RuleCase> {
protected:
    static void SetUpTestSuite()
    {
        // Allocated once here and deleted in TearDownTestSuite, so every parameter reads the same
        // file.
        dir = new testsupport::TempDir;
        std::string text;
        for (int kind = 0; kind < kKinds; ++kind) {
            const std::string pid = pidOf(kind);
            // Pushed before the station is appended, so offsets[kind] is the byte offset of that
            // kind's header line.
            offsets.push_back(text.size());
            text += lines({kHeader, body(pid, "DESIGNATION -  MARK " + pid), body(pid, "PID         -  " + pid),
                           kindLine(static_cast<Kind>(kind), pid), body(pid, "DESCRIPTION - a mark in the ground")});
        }
        testsupport::writeFile(dir->file("kinds.dat"), text);
    }
    static void TearDownTestSuite()
    {
        delete dir;
        // Cleared so that a later run of SetUpTestSuite in the same process fills the offsets from
        // index 0 again.
        offsets.clear();
    }
    static testsupport::TempDir* dir;
    static std::vector<std::uint64_t> offsets;
};

testsupport::TempDir* TypeRules::dir = nullptr;
std::vector<std::uint64_t> TypeRules::offsets;

TEST_P(TypeRules, EachCodePassesItsLinesOnly)
{
    const RuleCase& c = GetParam();
    // Each parameter opens its own reader, sized by its profile's read length.
    platform::LineReader reader(c.profile->readLength());
    ASSERT_TRUE(reader.open(dir->file("kinds.dat")));
    for (int kind = 0; kind < kKinds; ++kind) {
        const bool expected = c.passing.count(static_cast<Kind>(kind)) > 0;
        // On failure the kind's line is printed, showing which line the code misjudged.
        EXPECT_EQ(ds::StationMatchesType(c.code, pidOf(kind), reader, offsets[kind], *c.profile), expected)
            << kindLine(static_cast<Kind>(kind), pidOf(kind));
    }
}

// One test instance per entry of kRuleCases.
INSTANTIATE_TEST_SUITE_P(Codes, TypeRules, testing::ValuesIn(kRuleCases));

class TypeFilterFile : public testing::Test {
protected:
    // Keeps the text for offset arithmetic and reopens the fixture's reader on the new file. A
    // failed ASSERT here returns only from write, not from the test.
    void write(const std::string& text)
    {
        content = text;
        testsupport::writeFile(dir.file("f.dat"), text);
        ASSERT_TRUE(reader.open(dir.file("f.dat")));
    }
    bool matches(const std::string& code, const std::string& pid, std::uint64_t offset)
    {
        return ds::StationMatchesType(code, pid, reader, offset, ds::kKavro);
    }
    testsupport::TempDir dir;
    std::string content;
    // The fixture's reader always uses kKavro's read length, matching matches().
    platform::LineReader reader{ds::kKavro.readLength()};
};

TEST_F(TypeFilterFile, OffsetAtIntoOrAfterTheHeaderTestsTheSameLines)
{
    const std::string before = station("AB0001", {"HORZ ORDER  -  THIRD"});
    const std::string own = station("AB0002", {"HORZ ORDER  -  FIRST"});
    write(before + own + station("AB0003", {"HORZ ORDER  -  THIRD"}));
    const std::uint64_t header = before.size();
    // The header's length plus 2 for its CRLF gives the offset of AB0002's DESIGNATION line.
    const std::uint64_t firstBody = header + kHeader.size() + 2;
    // The last line of the station before, and the middle of that line.
    const std::uint64_t beforeTail = header - body("AB0001", "DESCRIPTION - a mark in the ground").size() - 2;
    // Every offset from AB0001's last line through AB0002's first body line is expected to resolve
    // to AB0002's station.
    for (std::uint64_t offset : {header, header + 5, firstBody, beforeTail, header - 10}) {
        SCOPED_TRACE(offset);
        EXPECT_TRUE(matches("H-1", "AB0002", offset));
        EXPECT_FALSE(matches("H-3", "AB0002", offset)); // the next station's THIRD is not read
    }
    // From an earlier header the first header met is that station's.
    EXPECT_FALSE(matches("H-1", "AB0002", 0));
}

TEST_F(TypeFilterFile, AStrayLineOfAnotherPidNeitherPassesNorEndsTheStation)
{
    // AB0001's body runs straight into a line of another PID, with no header
    // between: a stray line; AB0001's lines after it are still its station's.
    write(station("AB0001", {"PID         -  AB0001"}) + lines({body("CD0002", "HORZ ORDER  -  FIRST")}) +
          lines({body("AB0001", "VERT ORDER  -  FIRST")}));
    // The CD0002 line's horizontal order is not counted for AB0001, so H-0 fails.
    EXPECT_FALSE(matches("H-0", "AB0001", 0));
    // The AB0001 vertical line after the stray line still counts, so the stray line did not end
    // the station.
    EXPECT_TRUE(matches("V-0", "AB0001", 0));
    // Lines of the PID before the header line are tested too.
    write(lines({body("AB0001", "HORZ ORDER  -  FIRST"), body("CD0002", "VERT ORDER  -  FIRST")}) +
          station("AB0001", {}));
    // The AB0001 line before the header counts, while the CD0002 vertical line does not.
    EXPECT_TRUE(matches("H-0", "AB0001", 0));
    EXPECT_FALSE(matches("V-0", "AB0001", 0));
    // Lines that are neither header nor body lines neither end nor pass a station.
    write(station("AB0001", {}) +
          lines({"", "  HORZ ORDER", "ab0001  HORZ ORDER  -  A", body("AB0001", "HORZ ORDER")}));
    // The first three added lines neither pass nor end the station, so the pass can come only from
    // the last one, a body line of AB0001 reached after them.
    EXPECT_TRUE(matches("H-0", "AB0001", 0));
}

TEST_F(TypeFilterFile, EndOfFileAndStationsThatCannotBeFound)
{
    // The last station has only a header and a DESIGNATION line, and the file ends without a final
    // CRLF.
    write(station("AB0001", {"HORZ ORDER  -  FIRST"}) + kHeader + "\r\n" + body("AB0002", "DESIGNATION -  LAST"));
    // Searching from index 1 skips the header at offset 0 and finds AB0002's header.
    const std::uint64_t last = content.find(kHeader, 1);
    EXPECT_FALSE(matches("H-0", "AB0002", last)); // the file ends inside the station
    EXPECT_FALSE(matches("H-0", "AB0001", last)); // not the PID at the offset
    // Offsets at or past the end of the file give false.
    EXPECT_FALSE(matches("H-0", "AB0001", content.size()));
    EXPECT_FALSE(matches("H-0", "AB0001", content.size() + 1000));
    // A list entry with a blank PID (a station without DESIGNATION) is tested
    // on the lines of its station's first PID, as the viewer shows them.
    EXPECT_TRUE(matches("H-0", "", 0));
    // At last the first PID is AB0002, whose station has no horizontal order.
    EXPECT_FALSE(matches("H-0", "", last));
    EXPECT_TRUE(matches("H-0", "AB0001", 0));
}

TEST_F(TypeFilterFile, ALongLineIsOneLineTestedOnItsFirst149Characters)
{
    // What follows the first 149 characters of a line is no line of its own,
    // even where it would read as a body line of the PID.
    const std::string longLine = pad(body("AB0001", "DESCRIPTION - a long line"), 149);
    // substr(9) drops " AB0001  ", which body() puts back. The physical line's first 149
    // characters therefore equal longLine, and the AB0001 body line text follows on the same line.
    write(station("AB0001", {longLine.substr(9) + body("AB0001", "HORZ ORDER  -  THIRD")}));
    // This local reader, with a 149-character read length, shadows the fixture's reader.
    platform::LineReader reader(149);
    ASSERT_TRUE(reader.open(dir.file("f.dat")));
    EXPECT_FALSE(ds::StationMatchesType("H-3", "AB0001", reader, 0, ds::kKavro));
    EXPECT_EQ(reader.pieceLength(), 149u);
    // A label within the first 149 characters passes.
    write(station("AB0001", {"HORZ ORDER  -  THIRD " + std::string(300, 'x')}));
    // Reopened because write() reopens only the fixture's reader.
    ASSERT_TRUE(reader.open(dir.file("f.dat")));
    EXPECT_TRUE(ds::StationMatchesType("H-3", "AB0001", reader, 0, ds::kKavro));
}

TEST_F(TypeFilterFile, PutsTheReaderBackWhereItWas)
{
    const std::string first = station("AB0001", {"HORZ ORDER  -  FIRST"});
    write(first + station("AB0002", {"VERT ORDER  -  FIRST"}) + station("AB0003", {}));
    std::string_view piece;
    // Each station here takes four lines, so seven reads end after AB0002's header, DESIGNATION
    // and VERT lines. The position is then at AB0002's DESCRIPTION line.
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(reader.next(piece));
    const std::uint64_t position = reader.position();
    // The whole line from position, including its LF.
    const std::string expectedNext = content.substr(position, content.find('\n', position) + 1 - position);

    EXPECT_TRUE(matches("H-1", "AB0001", 0));
    EXPECT_EQ(reader.position(), position);
    // rfind finds AB0003's header; that station has no vertical order.
    EXPECT_FALSE(matches("V-1", "AB0003", content.rfind(kHeader)));
    EXPECT_FALSE(matches("V-1", "AB0003", content.size() + 10)); // past the end
    EXPECT_EQ(reader.position(), position);
    // The next read yields the same line at the same offset as if the type tests had not run.
    ASSERT_TRUE(reader.next(piece));
    EXPECT_EQ(piece, expectedNext);
    EXPECT_EQ(reader.pieceOffset(), position);
}

TEST(TypeFilter, AnyTypeReadsNothing)
{
    // Never opened, so any read from it would have to fail.
    platform::LineReader closed(149);
    for (const char* code : {"X-0", ""}) {
        EXPECT_TRUE(ds::isAnyType(code));
        // Any-type codes give true without touching the reader, even at an offset the closed
        // reader cannot reach.
        EXPECT_TRUE(ds::StationMatchesType(code, "AB0001", closed, 1234, ds::kKavro));
        // For an any-type code makeTypeTest returns a value that converts to false.
        EXPECT_FALSE(ds::makeTypeTest(code, closed, ds::kKavro));
    }
    // Position still 0 shows that none of the calls above read.
    EXPECT_EQ(closed.position(), 0u);
    // A real code on the closed reader gives false.
    EXPECT_FALSE(ds::StationMatchesType("H-0", "AB0001", closed, 0, ds::kKavro));
}

TEST(TypeFilter, OrderCharacterReplacesTheCodesTail)
{
    // The result keeps the code's first character, then '-', then the order character. "FBN" with
    // 'P' gives "F-P", "V" with '1' gives "V-1", and an empty code stays empty.
    EXPECT_EQ(ds::typeCodeWithOrder("H-0", '2'), "H-2");
    EXPECT_EQ(ds::typeCodeWithOrder("FBN", 'P'), "F-P");
    EXPECT_EQ(ds::typeCodeWithOrder("V", '1'), "V-1");
    EXPECT_EQ(ds::typeCodeWithOrder("", '1'), "");
}

TEST(TypeFilter, FilteredLoadKeepsTheMatchingStations)
{
    testsupport::TempDir dir;
    std::string text;
    std::vector<std::string> expected;
    // Every third station, starting at QA1000, is THIRD, so 20 PIDs are expected: QA1000, QA1003,
    // and so on.
    for (int i = 0; i < 60; ++i) {
        const std::string pid = "QA" + std::to_string(1000 + i);
        const char* order = i % 3 == 0 ? "THIRD" : i % 3 == 1 ? "FIRST" : nullptr;
        text += station(pid, order ? std::vector<std::string>{std::string("HORZ ORDER  -  ") + order}
                                   : std::vector<std::string>{});
        if (i % 3 == 0)
            expected.push_back(pid);
    }
    testsupport::writeFile(dir.file("f.dat"), text);

    // A reader of its own for the type test, separate from the loader's reading of the same file.
    platform::LineReader typeFile(ds::kKavro.readLength());
    ASSERT_TRUE(typeFile.open(dir.file("f.dat")));
    platform::NullProgress progress;
    ds::LoadedStations loaded;
    ASSERT_TRUE(ds::loadStations(dir.file("f.dat"), ds::kKavro, progress, loaded,
                                 ds::makeTypeTest("H-3", typeFile, ds::kKavro)));
    std::vector<std::string> pids;
    for (const auto& line : loaded.listLines)
        pids.push_back(line.substr(6, 6));
    EXPECT_EQ(pids, expected);
    // The filtered load must not leave the type-test reader in a failed state.
    EXPECT_FALSE(typeFile.failed());
}

TEST(TypeFilter, AStationWithoutDesignationIsTestedOnItsFirstPidsLines)
{
    // BB0002 lost its DESIGNATION line: listed with a blank PID, it is still
    // of the first order, and a reload of that kind keeps it.
    const std::string text = station("AA0001", {"HORZ ORDER  -  THIRD"}) +
                             lines({kHeader, body("BB0002", "HORZ ORDER  -  FIRST"), body("BB0002", "PID -  BB0002")}) +
                             station("CC0003", {"HORZ ORDER  -  FIRST"});
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("f.dat"), text);
    platform::NullProgress progress;
    ds::LoadedStations all;
    ASSERT_TRUE(ds::loadStations(dir.file("f.dat"), ds::kKavro, progress, all));
    ASSERT_EQ(all.listLines.size(), 3u);
    // Without a DESIGNATION line, BB0002's list line has six blanks where the PID would be.
    ASSERT_EQ(all.listLines[1].substr(6, 6), "      ");

    platform::LineReader typeFile(ds::kKavro.readLength());
    ASSERT_TRUE(typeFile.open(dir.file("f.dat")));
    ds::LoadedStations first;
    ASSERT_TRUE(ds::loadStations(dir.file("f.dat"), ds::kKavro, progress, first,
                                 ds::makeTypeTest("H-1", typeFile, ds::kKavro)));
    // H-1 keeps BB0002 and CC0003, whose order is FIRST, and drops AA0001's THIRD.
    EXPECT_EQ(first.listLines, (std::vector<std::string>{all.listLines[1], all.listLines[2]}));
}

TEST(TypeFilter, EveryListedStationIsTestedOnItsOwnLines)
{
    // Each PID's station holds the one line of its kind: AA0001 horizontal,
    // BB0002 vertical, CC0003 ellipsoidal.
    const std::map<std::string, std::string> kinds = {{"H-0", "AA0001"}, {"V-0", "BB0002"}, {"ELL", "CC0003"}};
    const auto kind = [](const std::string& pid) {
        return pid == "AA0001"   ? "HORZ ORDER  -  FIRST"
               : pid == "BB0002" ? "VERT ORDER  -  FIRST"
                                 : "ELLIP HEIGHT-  -12.345";
    };
    // A complete station whose one kind line matches its PID.
    const auto full = [&](const std::string& pid) { return station(pid, {kind(pid)}); };
    // A station whose header line is damaged: the line, then the station's lines.
    const auto headless = [&](const std::string& pid) {
        return lines(
            {"1        Quarndale Geomxrk Bureau,", body(pid, "DESIGNATION -  MARK " + pid), body(pid, kind(pid))});
    };
    std::string crBefore = full("AA0001");
    // Removing the final LF leaves AA0001's DESCRIPTION line ending in a bare CR.
    crBefore.pop_back(); // its last line ends in a bare CR, the next header after it
    struct Layout {
        const char* name;
        std::string file;
    };
    const Layout layouts[] = {
        {"damaged first header", headless("BB0002") + full("AA0001") + full("CC0003")},
        {"damaged middle header", full("AA0001") + headless("BB0002") + full("CC0003")},
        {"damaged last header", full("AA0001") + full("CC0003") + headless("BB0002")},
        // The stray line holds CC0003's kind; AA0001's own comes after it.
        {"stray line", lines({kHeader, body("AA0001", "DESIGNATION -  MARK AA0001"), body("CC0003", kind("CC0003")),
                              body("AA0001", kind("AA0001")), body("AA0001", "DESCRIPTION - after the stray line")}) +
                           full("BB0002") + full("CC0003")},
        {"bare CR before a header", crBefore + full("BB0002") + full("CC0003")},
        {"bare CR after a header",
         full("AA0001") + kHeader + "\r" +
             lines({body("BB0002", kind("BB0002")), body("BB0002", "DESIGNATION -  MARK BB0002")}) + full("CC0003")},
    };
    testsupport::TempDir dir;
    const std::string path = dir.file("f.dat");
    platform::NullProgress progress;
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        testsupport::writeFile(path, l.file);
        ds::LoadedStations all;
        ASSERT_TRUE(ds::loadStations(path, ds::kKavro, progress, all));
        // Whatever the damage, the loader lists all three stations.
        ASSERT_EQ(all.listLines.size(), 3u);
        platform::LineReader typeFile(ds::kKavro.readLength());
        ASSERT_TRUE(typeFile.open(path));
        // Each code is passed by exactly one PID's kind line.
        for (const auto& [code, pid] : kinds) {
            SCOPED_TRACE(code);
            // The type reload lists exactly the loader's line of the one station.
            ds::LoadedStations filtered;
            ASSERT_TRUE(
                ds::loadStations(path, ds::kKavro, progress, filtered, ds::makeTypeTest(code, typeFile, ds::kKavro)));
            std::vector<std::string> expected, expectedLoc;
            // The expected filtered lists are the loader's own list and location lines for the
            // matching PID, in load order.
            for (std::size_t i = 0; i < all.listLines.size(); ++i)
                if (all.listLines[i].substr(6, 6) == pid) {
                    expected.push_back(all.listLines[i]);
                    expectedLoc.push_back(all.locLines[i]);
                }
            EXPECT_EQ(filtered.listLines, expected);
            EXPECT_EQ(filtered.locLines, expectedLoc);
            // The same answers from just inside a header line and from a
            // damaged header line, where Morvane's readers start.
            for (const std::string& loc : all.locLines) {
                // A location line holds the PID in columns 0 to 5 and the offset from column 7.
                const std::string listed = loc.substr(0, 6);
                const std::uint64_t at = std::stoull(loc.substr(7));
                const bool header = l.file.compare(at, 33, kHeader, 0, 33) == 0;
                // For a full header, start one byte inside it. Otherwise at - 2 steps past the LF
                // ending the previous line, and rfind finds the LF before that, giving the start
                // of the preceding line, the damaged header. If that line is the file's first,
                // rfind gives npos and npos + 1 wraps to 0.
                const std::uint64_t other = header ? at + 1 : l.file.rfind('\n', at - 2) + 1;
                // True only for the station whose PID passes this code.
                EXPECT_EQ(ds::StationMatchesType(code, listed, typeFile, other, ds::kKavro), listed == pid) << listed;
            }
        }
    }
}

} // namespace
