// The datasheet line matcher: which item takes which line, and what it takes.
#include <gtest/gtest.h>

#include "itempick/core/extractor.h"
#include "tests/itempick/item_test_support.h"

namespace {

using itempick::Extractor;
using itempick::Settings;
using itempick::StationData;
using itemtest::line;
using itemtest::settingsFor;

// A current NAD 83 position line. It differs from the superseded line below only in the mark after
// the PID, the datum tag and its tail, so the near-miss test can check that the current and
// superseded rules keep to their own line.
const std::string kCurrentNad83 = " MX4260* NAD 83(1992)-  38 47 48.99469(N)    098 12 30.87742(W)     ADJUSTED";
// The superseded NAD 83 line has datum tag 1986, source "AD(       )" and order 2 at its end. The
// SUPER_...83 items read it; the current-position items must not.
const std::string kSupersededNad83 = " MX4260  NAD 83(1986)-  38 47 50.69606(N)    098 12 31.74075(W) AD(       ) 2";
// Built column by column: label at 7, '-' at 21, latitude at 24 with "(N)" at 38, longitude at 45
// with "(W)" at 60, source at 64 and order at 76. The PID MX4260 matches the literal lines above.
const std::string kNad27 = line({{7, "  NAD 27"},
                                 {21, "-"},
                                 {24, "38 47 51.00000"},
                                 {38, "(N)"},
                                 {45, "098 12 29.00000"},
                                 {60, "(W)"},
                                 {64, "AD(       )"},
                                 {76, "1"}},
                                "MX4260");
// A state plane line in meters, with the unit MT between the coordinates and the scale factor.
// SPC_MT splits it into six pipe-separated fields, while SPC_SFT leaves it alone because its unit
// does not match.
const std::string kSpc = " MX4260;SPC KS E     -   240,411.374   322,520.006   MT  0.99961802   +0 01 05.2";

// Runs the lines through an extractor of the settings; the values of the entries.
std::vector<std::string> extract(const Settings& settings, const std::vector<std::string>& lines,
                                 const itempick::Build& build = itempick::kKavroItems)
{
    // The extractor turns the selection into its entries. The data is sized to their count, so
    // values[i] is the value of entry i, and a selection that is cut short yields fewer values.
    const Extractor extractor(build, settings);
    StationData data;
    data.reset(extractor.entries().size());
    std::size_t next = 0;
    // The extractor can pull the lines that follow the current one through this callback. It
    // advances the same index as the loop below, so a line it takes is not fed again as a current
    // line. It returns false once the list is used up.
    const itempick::NextLine nextLine = [&](std::string& text) {
        if (next >= lines.size())
            return false;
        text = lines[next++];
        return true;
    };
    // Each remaining line goes through ExtractLineItems once. Values stay in data from one line to
    // the next, so a later line can overwrite an earlier value, as the COUNTRY line does for
    // STATE.
    while (next < lines.size()) {
        const std::string text = lines[next++];
        extractor.ExtractLineItems(text, nextLine, data);
    }
    return data.values;
}

// One item, one line, the first value. at(0) throws std::out_of_range if the selection produced no
// entry.
std::string valueOf(std::string_view name, const std::string& text)
{
    return extract(settingsFor({name}), {text}).at(0);
}

// An item name, the line offered to it, and the value expected from it; an empty value means the
// item takes nothing from the line.
struct RuleCase {
    const char* item;
    std::string line;
    std::string value;
};

TEST(LineMatcher, EachRuleTakesItsLine)
{
    // The expected values show the cut and the coding each rule applies. COUNTY takes the text
    // after the slash, cut to 25 characters ("RENO COUNTY WITH A LONG N"). VERT_DATUM keeps 7
    // characters ("LOCAL T"). SETTING right-aligns one digit (" 7") and writes " 0" for a text
    // that is not a number. Order words become digits (THIRD gives "3"). GPS_SUITABILITY writes Y
    // or N, or "|" and the year.
    const RuleCase cases[] = {
        {"DESIGNATION", line({{7, "  DESIGNATION - "}, {24, "WELL 40"}}), "WELL 40"},
        {"PID", line({{7, "  PID         - "}, {24, "MX4260"}}), "MX4260"},
        {"STATE", line({{7, "  STATE/COUNTY- "}, {24, "KS/RENO"}}), "KS"},
        {"STATE", line({{7, "  COUNTRY     - "}, {24, "GERMANY"}}), "GE"},
        {"COUNTY", line({{7, "  STATE/COUNTY- "}, {24, "KS/RENO COUNTY WITH A LONG NAME"}}),
         "RENO COUNTY WITH A LONG N"},
        {"USGS_QUAD", line({{7, "  USGS QUAD   - "}, {24, "SADDLE SHALE (1986)"}}), "SADDLE SHALE (1986)"},
        {"HORZ_DATUM", kCurrentNad83, "NAD 83 "},
        {"DATUM_TAG", kCurrentNad83, "1992"},
        {"VERT_DATUM", line({{7, "* NAVD 88     - "}}), "NAVD 88"},
        {"VERT_DATUM", line({{7, "* LOCAL TIDAL - "}}), "LOCAL T"},
        {"POS_SRC", kCurrentNad83, "ADJUSTED"},
        {"HEIGHT", line({{7, "* NAVD 88     - "}, {27, "   876.44 (meters)"}}), "   876.44"},
        {"HEIGHT_SRC", line({{7, "* NAVD 88     - "}, {68, "ADJUSTED"}}), "ADJUSTED"},
        {"STAMPING", line({{7, "_STAMPING: 2320 LEDGE 1939"}}), "2320 LEDGE 1939"},
        {"PROJECTION", line({{7, "_PROJECTION: RECESSED 3 CENTIMETERS"}}), "RECESSED 3 CENT"},
        {"ROD/PIPE-DEPTH", line({{7, "_ROD/PIPE-DEPTH: 3.5 meters"}}), "3.5 meters"},
        {"SLEEVE-DEPTH", line({{7, "_SLEEVE-DEPTH  : 1.2 meters"}}), "1.2 meters"},
        {"GPS_SUITABILITY", line({{7, "_SATELLITE: THE SITE LOCATION WAS REPORTED AS SUITABLE FOR"}}), "Y"},
        {"GPS_SUITABILITY", line({{7, "_SATELLITE: THE SITE LOCATION WAS REPORTED AS NOT SUITABLE"}}), "N"},
        {"GPS_SUITABILITY", line({{7, "+SATELLITE: SATELLITE OBSERVATIONS - 1990"}}), "|1990"},
        {"LAPLACE_CORR", line({{7, "  LAPLACE CORR- "}, {31, "-3.81 (seconds)"}}), "-3.81 "},
        {"SETTING", line({{7, "_SETTING: 49 = STEEL ROD"}}), "49"},
        {"SETTING", line({{7, "_SETTING: 7 = BEDROCK"}}), " 7"},
        {"SETTING", line({{7, "_SETTING: XX"}}), " 0"},
        {"MAGNETIC", line({{7, "_MAGNETIC: O = OTHER"}}), "O"},
        {"MARK_LOGO", line({{7, "_MARK LOGO: QGBX   "}}), "QGBX  "},
        {"U.S. NATIONAL GRID", line({{7, "_U.S. NATIONAL GRID SPATIAL ADDRESS: 14SBA8076609277(NAD 83)"}}),
         "14SBA8076609277(NAD 83)"},
        {"MONUMENTATION", line({{7, "_MARKER: DB = BENCH MARK DISK"}}), "DB"},
        {"STABILITY", line({{7, "_STABILITY: D = STABILITY UNKNOWN"}}), "D"},
        {"GEOID_HEIGHT", line({{7, "  GEOID HEIGHT- "}, {31, "-20.01"}, {68, "QGEOID04"}}), "-20.01"},
        {"GEOID_SRC", line({{7, "  GEOID HEIGHT- "}, {31, "-20.01"}, {68, "QGEOID04"}}), "QGEOID04"},
        {"ELLIP_HEIGHT", line({{7, "  ELLIP HEIGHT- "}, {29, "  856.43 (meters)"}}), "  856.43 "},
        {"DYNAMIC_HT", line({{7, "  DYNAMIC HT  - "}, {29, "  626.780  (meters)"}}), "  626.780"},
        {"MODELED_GRAV", line({{7, "  MODELED GRAV- "}, {27, "978,865.7    (mgal)"}}), "978,865.7"},
        {"HORZ_ORDER", line({{7, "  HORZ ORDER  -  THIRD"}}), "3"},
        {"SPC_MT", kSpc, "SPC KS E|  240,411.374|  322,520.006| MT| 0.99961802|+0 01 05.2"},
        {"SPC_SFT", line({{7, ";SPC KS E     - 1,347,981.526   496,394.492  sFT  1.00001380   -0 22 18.4"}}),
         "SPC KS E|1,347,981.526|  496,394.492|sFT| 1.00001380|-0 22 18.4"},
        {"SPC_IFT", line({{7, ";SPC KS E     - 1,347,981.526   496,394.492  iFT  1.00001380   -0 22 18.4"}}),
         "SPC KS E|1,347,981.526|  496,394.492|iFT| 1.00001380|-0 22 18.4"},
        {"SPC_COMBINED_FACTOR", line({{7, "!SPC KS E     -   0.99986558 x    0.99961802  =   0.99948365"}}),
         "SPC KS E| 0.99986558| 0.99961802| 0.99948365"},
        {"UTM_COMBINED_FACTOR", line({{7, "!UTM  14      -   0.99986558 x    1.00006575  =   0.99993132"}}),
         "UTM  14| 0.99986558| 1.00006575| 0.99993132"},
        {"EPOCH_DATE", line({{7, "  EPOCH DATE  - "}, {30, "2002.00"}}), "2002.00"},
        {"VERT_ORDER", line({{7, "  VERT ORDER  -  FIRST     CLASS II"}}), "1"},
        {"VERT_CLASS", line({{7, "  VERT ORDER  -  FIRST     CLASS II"}}), "2"},
        {"ELLP_SRC", line({{7, "  ELLIP HEIGHT- "}, {68, "GPS OBS"}}), "GPS OBS"},
        {"ELLP_ORDER", line({{7, "  ELLP ORDER  -  FOURTH    CLASS I"}}), "4"},
        {"ELLP_CLASS", line({{7, "  ELLP ORDER  -  FOURTH    CLASS I"}}), "1"},
        {"SPECIAL_STATUS", line({{7, ".This is a SPECIAL STATUS station."}}), "Y"},
        {"X", line({{7, "  X           - "}, {24, "-1,234,567.890"}}), "-1,234,567.890"},
        {"Y", line({{7, "  Y           - "}, {24, "-4,567,890.123"}}), "-4,567,890.123"},
        {"Z", line({{7, "  Z           - "}, {24, " 3,970,123.456"}}), " 3,970,123.456"},
        {"LATITUDE", kCurrentNad83, "38 47 48.99469"},
        {"LATITUDE_DIR", kCurrentNad83, "N"},
        {"LONGITUDE", kCurrentNad83, "098 12 30.87742"},
        {"LONGITUDE_DIR", kCurrentNad83, "W"},
        {"SUPER_LAT83", kSupersededNad83, "38 47 50.69606"},
        {"SUPER_LAT_DIR83", kSupersededNad83, "N"},
        {"SUPER_LON83", kSupersededNad83, "098 12 31.74075"},
        {"SUPER_LON_DIR83", kSupersededNad83, "W"},
        {"SUPER_LAT", kNad27, "38 47 51.00000"},
        {"SUPER_LAT_DIR", kNad27, "N"},
        {"SUPER_LON", kNad27, "098 12 29.00000"},
        {"SUPER_LON_DIR", kNad27, "W"},
        {"SUPER_HORZ_DATUM83", kSupersededNad83, "NAD 83"},
        {"SUPER_HORZ_DATUM", kNad27, "NAD 27"},
        {"SUPER_POS_SRC83", kSupersededNad83, "AD(       )"},
        {"SUPER_POS_SRC", kNad27, "AD(       )"},
        {"SUPER_POS_ORDER83", kSupersededNad83, "2"},
        {"SUPER_POS_ORDER", kNad27, "1"},
        {"SUPER_HEIGHT", line({{7, "  NGVD 29     - "}, {27, "  875.123"}, {64, "ADJUSTED"}, {76, "1 2"}}),
         "  875.123"},
        {"SUPER_HEIGHT_SRC", line({{7, "  LOCAL TIDAL - "}, {64, "ADJUSTED"}}), "ADJUSTED"},
        {"SUPER_HGT_ORDER", line({{7, "  NGVD 29     - "}, {76, "1 2"}}), "1"},
        {"SUPER_HGT_CLASS", line({{7, "  NGVD 29     - "}, {76, "1 2"}}), "2"},
        {"SUPER_VERT_DATUM", line({{7, "  NGVD 29     - "}}), "NGVD 29"},
        {"UTM", line({{7, ";UTM  14      - 4,311,551.913   754,669.346   MT  1.00006575   -0 19 08.9"}}),
         "UTM  14|4,311,551.913|  754,669.346| MT| 1.00006575|-0 19 08.9"},
        {"HORZ_NO_CHECK", line({{7, ".No horizontal observational check was made."}}), "N"},
        {"VERT_NO_CHECK", line({{7, ".No vertical observational check was made."}}), "N"},
    };
    // The streamed item name and line identify the failing case among the many.
    for (const RuleCase& c : cases)
        EXPECT_EQ(valueOf(c.item, c.line), c.value) << c.item << " from " << c.line;
}

// The last two cases: an order word missing from the order table (TENTH) yields no digit, and a
// STATE/COUNTY label with no text after it yields no state.
TEST(LineMatcher, LinesOfOtherKindsLeaveItemsEmpty)
{
    // Near misses: a label one blank off, a current NAD 83 line for the
    // NAD 27 items, a superseded one for the current items.
    const RuleCase cases[] = {
        {"DESIGNATION", line({{7, " DESIGNATION  - WELL"}}), ""},
        {"SUPER_LAT", kCurrentNad83, ""},
        {"SUPER_LAT", kSupersededNad83, ""},
        {"SUPER_POS_SRC", kSupersededNad83, ""},
        {"LATITUDE", kSupersededNad83, ""},
        {"SUPER_LAT83", kCurrentNad83, ""},
        {"SPC_SFT", kSpc, ""},
        {"HORZ_ORDER", line({{7, "  HORZ ORDER  -  TENTH"}}), ""},
        {"STATE", line({{7, "  STATE/COUNTY-"}}), ""},
    };
    for (const RuleCase& c : cases)
        EXPECT_EQ(valueOf(c.item, c.line), c.value) << c.item << " from " << c.line;
}

TEST(LineMatcher, SharedLinesGoOnToLaterEntries)
{
    const Settings settings =
        settingsFor({"HORZ_DATUM", "DATUM_TAG", "LATITUDE", "LATITUDE_DIR", "LONGITUDE", "LONGITUDE_DIR", "POS_SRC"});
    // All seven entries are filled from the one line, with values in selection order.
    EXPECT_EQ(extract(settings, {kCurrentNad83}),
              (std::vector<std::string>{"NAD 83 ", "1992", "38 47 48.99469", "N", "098 12 30.87742", "W", "ADJUSTED"}));
    // A stop rule ends the line: the DESIGNATION line reaches no later entry.
    const std::string designation = line({{7, "  DESIGNATION - "}, {24, "  PID         - "}});
    // DESIGNATION copies the text at 24 as it stands, blanks included. PID stays empty even though
    // that text is a PID label.
    EXPECT_EQ(extract(settingsFor({"DESIGNATION", "PID"}), {designation}),
              (std::vector<std::string>{"  PID         - ", ""}));
}

TEST(LineMatcher, CountryReplacesState)
{
    // The state line comes first, so the COUNTRY line that follows has to overwrite the STATE
    // value that line set.
    const std::string stateLine = line({{7, "  STATE/COUNTY- "}, {24, "KS/RENO"}});
    const auto state = [&](const std::string& country) {
        return extract(settingsFor({"STATE", "COUNTY"}), {stateLine, country});
    };
    // A country name found in the table replaces the state with its code, here "US"; COUNTY keeps
    // "RENO".
    EXPECT_EQ(state(line({{7, "  COUNTRY     - "}, {24, "UNITED STATES OF AMERICA"}})),
              (std::vector<std::string>{"US", "RENO"}));
    // A name the table lacks does not leave "KS" in place: the state is cleared.
    EXPECT_EQ(state(line({{7, "  COUNTRY     - "}, {24, "ATLANTIS"}})), (std::vector<std::string>{"", "RENO"}));
    // Trailing blanks belong to the searched text.
    EXPECT_EQ(state(line({{7, "  COUNTRY     - "}, {24, "GERMANY  "}})), (std::vector<std::string>{"", "RENO"}));
    // An empty country text matches no row (it used to match the first).
    EXPECT_EQ(state(line({{7, "  COUNTRY     - "}})), (std::vector<std::string>{"", "RENO"}));
}

TEST(LineMatcher, CollectorEarlierInTheTableTakesTheSharedLine)
{
    // With SUPER_NAD83_DATA listed first, it takes the superseded line and SUPER_LAT83 (values[1])
    // gets nothing from it.
    EXPECT_EQ(extract(settingsFor({"SUPER_NAD83_DATA", "SUPER_LAT83"}), {kSupersededNad83})[1], "");
    // With the order reversed, SUPER_LAT83 comes first and gets the latitude.
    EXPECT_EQ(extract(settingsFor({"SUPER_LAT83", "SUPER_NAD83_DATA"}), {kSupersededNad83})[0], "38 47 50.69606");
    // GEOID_HEIGHT and GEOID_SRC share their line in either order.
    const std::string geoid = line({{7, "  GEOID HEIGHT- "}, {31, "-20.01"}, {68, "QGEOID04"}});
    // Unlike the pair above, both geoid entries are filled whichever comes first; the values still
    // follow the selection order.
    EXPECT_EQ(extract(settingsFor({"GEOID_SRC", "GEOID_HEIGHT"}), {geoid}),
              (std::vector<std::string>{"QGEOID04", "-20.01"}));
}

TEST(LineMatcher, MorvaneKnowsNad27LinesByTheirLabel)
{
    // "(W)" at 60 on a line that is no NAD line at all: Kavro's test takes
    // it, Morvane's wants "  NAD" at 7.
    const std::string other = line({{7, "  OTHER"}, {21, "-"}, {24, "38 47 51.00000"}, {60, "(W)"}});
    // The settings come from Morvane's table, while the build passed to extract chooses which rule
    // judges the line.
    const Settings settings = settingsFor({"SUPER_LAT"}, itempick::kMorvaneItems);
    // Kavro's rule accepts the NAD 27 position from a line that carries no NAD label.
    EXPECT_EQ(extract(settings, {other}, itempick::kKavroItems)[0], "38 47 51.00000");
    EXPECT_EQ(extract(settings, {other}, itempick::kMorvaneItems)[0], "");
    EXPECT_EQ(extract(settings, {kNad27}, itempick::kMorvaneItems)[0], "38 47 51.00000");
    // Morvane's rule also refuses the superseded NAD 83 line, even though it has "  NAD" at 7.
    EXPECT_EQ(extract(settings, {kSupersededNad83}, itempick::kMorvaneItems)[0], "");
}

TEST(LineMatcher, OrdersFollowTheBuild)
{
    // FIFTH ellipsoid order: in Kavro's table, not in Morvane's.
    const std::string fifth = line({{7, "  ELLP ORDER  -  FIFTH     CLASS I"}});
    // The settings come from Kavro's table both times; only the build passed to extract differs,
    // and only Kavro's maps FIFTH to "5".
    EXPECT_EQ(extract(settingsFor({"ELLP_ORDER"}), {fifth}, itempick::kKavroItems)[0], "5");
    EXPECT_EQ(extract(settingsFor({"ELLP_ORDER"}), {fifth}, itempick::kMorvaneItems)[0], "");
}

TEST(LineMatcher, ItemsOutsideTheTableCopyNothing)
{
    Settings settings;
    // SUPER_LAT with 0 as its second field, not the pair the table gives it. This is the item that
    // reads the NAD 27 line in the rule cases.
    settings.items = {{"SUPER_LAT", 0}};
    EXPECT_EQ(extract(settings, {kNad27})[0], "");
}

TEST(LineMatcher, TheSelectionEndsAtItsFirstFreeEntry)
{
    // settingsFor fills each name through the table; index 1 is then forced to an empty name with
    // 0, which becomes the free entry.
    Settings settings = settingsFor({"PID", "", "DESIGNATION"});
    settings.items[1] = {"", 0};
    // DESIGNATION after the free entry is dropped: only PID becomes an entry.
    EXPECT_EQ(Extractor(itempick::kKavroItems, settings).entries().size(), 1u);
    settings.items.assign(150, {"PID", 6});
    // 150 PID items produce 100 entries, so a selection is cut off at 100.
    EXPECT_EQ(Extractor(itempick::kKavroItems, settings).entries().size(), 100u);
}

TEST(LineMatcher, CopiesEndWithTheLine)
{
    // The value holds what the line has, no more.
    EXPECT_EQ(valueOf("DESIGNATION", line({{7, "  DESIGNATION - "}, {24, "AB"}})), "AB");
    // The line stops right after "(N)", before the place where POS_SRC's text stands. The value is
    // empty, not padded with blanks.
    EXPECT_EQ(valueOf("POS_SRC", " MX4260* NAD 83(1992)-  38 47 48.99469(N)"), "");
    // A long line is read whole: characters past 149 are there to copy.
    std::string longLine = line({{7, "  DESIGNATION - "}, {24, std::string(300, 'W')}});
    // The value is cut to 35 characters of the 300 W's.
    EXPECT_EQ(valueOf("DESIGNATION", longLine), std::string(35, 'W'));
}

} // namespace
