// Positions in decimal degrees, plane coordinates, factors, flags and the
// satellite date.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <limits>

#include "itempick/core/formatters.h"
#include "itempick/core/record_format.h"
#include "tests/itempick/item_test_support.h"

namespace {

using itempick::Settings;
using itemtest::line;

Settings decimal(const char* decimals, int westSign)
{
    // Builds settings for decimal-degree positions. The decimals come as the menu text, such as "7
    // decimals", and westSign is the West choice.
    Settings settings;
    settings.positionFormat = itempick::kDecimalDegreePositions;
    settings.decimals = decimals;
    settings.westSign = westSign;
    return settings;
}

std::string latitude(const std::string& text, const Settings& settings, std::string_view letter = "N")
{
    // The preset value shows when a formatter writes nothing at all, as opposed to writing an
    // empty field.
    std::string value = "untouched";
    // The latitude text sits at column 24 and the hemisphere letter in parentheses at 38-40.
    itempick::FormatLatitude(line({{24, text}, {38, "("}, {39, letter}, {40, ")"}}), settings.positionFormat, settings,
                             value);
    return value;
}

std::string longitude(const std::string& text, const Settings& settings, std::string_view letter = "W")
{
    std::string value = "untouched";
    // The longitude text sits at column 45 and its letter at 61.
    itempick::FormatLongitude(line({{45, text}, {60, "("}, {61, letter}, {62, ")"}}), settings.positionFormat, settings,
                              value);
    return value;
}

TEST(DecimalDegrees, SumsInExtendedPrecision)
{
    // The sum keeps the 64-bit mantissa of x86-64's long double before it
    // is rounded to a double.
    static_assert(std::numeric_limits<long double>::digits == 64, "x86-64 extended precision assumed");
    // The exact value is summed in long double; DecimalDegrees must equal it once it is rounded to
    // double.
    const long double exact = 38.0L + 47.0L * (1.0L / 60.0L) + 48.99469L * (1.0L / 3600.0L);
    EXPECT_EQ(itempick::DecimalDegrees(38, 47, 48.99469), static_cast<double>(exact));
    // FormatFixed takes {width, decimals}, so a width one above the text's length pads with a
    // leading blank, as in " 98.2085771".
    EXPECT_EQ(itempick::FormatFixed(itempick::DecimalDegrees(38, 47, 48.99469), {10, 7}), "38.7969430");
    EXPECT_EQ(itempick::FormatFixed(itempick::DecimalDegrees(98, 12, 30.87742), {11, 7}), " 98.2085771");
}

TEST(PositionFormat, DecimalsAndSign)
{
    // Latitude width is decimals + 3: "37.5" for 1 decimal, and " 38" for 0, where 37.5 rounds to
    // 38.
    EXPECT_EQ(latitude("37 30 00.00000", decimal("1 decimals", 0)), "37.5");
    EXPECT_EQ(latitude("37 30 00.00000", decimal("0 decimals", 0)), " 38");
    // Longitude width is decimals + 4, and West = - makes a W longitude negative: "-98.5" against
    // " 98.5".
    EXPECT_EQ(longitude("098 30 00.00000", decimal("1 decimals", 1)), "-98.5");
    EXPECT_EQ(longitude("098 30 00.00000", decimal("1 decimals", 0)), " 98.5");
    EXPECT_EQ(latitude("38 47 48.99469", decimal("10 decimals", 0)), "38.7969429694");
    EXPECT_EQ(longitude("098 12 30.87742", decimal("7 decimals", 1)), "-98.2085771");
    // Standard: the characters as they stand, blanks included.
    Settings standard;
    EXPECT_EQ(latitude("38 47 48.9    ", standard), "38 47 48.9    ");
    // The blank decimals line, and a format other than the two: no value.
    EXPECT_EQ(latitude("37 30 00.00000", decimal(" ", 0)), "untouched");
    Settings other = decimal("7 decimals", 0);
    other.positionFormat = 2;
    EXPECT_EQ(latitude("37 30 00.00000", other), "untouched");
    // Fewer than three numbers: an empty field.
    EXPECT_EQ(latitude("              ", decimal("7 decimals", 0)), "");
    EXPECT_EQ(longitude("098 30        ", decimal("7 decimals", 0)), "");
}

TEST(PositionFormat, HemispheresTakeTheirSigns)
{
    // South latitudes are negative; an east longitude takes the sign a west
    // one does not.
    EXPECT_EQ(latitude("13 28 30.00000", decimal("4 decimals", 0), "S"), "-13.4750");
    EXPECT_EQ(longitude("144 45 00.00000", decimal("4 decimals", 1), "E"), "144.7500");
    EXPECT_EQ(longitude("144 45 00.00000", decimal("4 decimals", 0), "E"), "-144.7500");
    EXPECT_EQ(longitude("144 45 00.00000", decimal("4 decimals", 1), "W"), "-144.7500");
    // Standard keeps the text whatever the letter.
    EXPECT_EQ(latitude("13 28 30.00000", Settings{}, "S"), "13 28 30.00000");
}

TEST(PositionFormat, ZeroLongitudeTakesItsLetterSign)
{
    // A longitude's sign comes from its letter and the West choice alone:
    // an exact zero prints as a non-zero value that rounds to zero does
    // (printf's "%W.Pf" of the signed value, "-0.000" included).
    const char* const precisions[] = {"10 decimals", "9 decimals", "8 decimals", "7 decimals",
                                      "6 decimals",  "5 decimals", "4 decimals", "3 decimals",
                                      "2 decimals",  "1 decimals", "0 decimals"};
    const struct {
        const char* text;
        double degrees;
    } positions[] = {
        {"000 00 00.00000", 0},
        {"000 00 00      ", 0},
        {"000 00 00.00360", 0.00360 / 3600},
    };
    for (int westSign : {0, 1}) {
        for (const char* letter : {"W", "E"}) {
            // A longitude is negative exactly when the West choice and its letter agree: W with
            // West = -, or E with West = +.
            const bool negative = (westSign == 1) == (std::string_view(letter) == "W");
            for (const auto& position : positions) {
                // Standard: the text as it stands, whatever the sign.
                Settings standard;
                standard.westSign = westSign;
                EXPECT_EQ(longitude(position.text, standard, letter), position.text);
                for (int i = 0; i <= 10; ++i) {
                    const int decimals = 10 - i;
                    SCOPED_TRACE(std::string(position.text) + " " + letter + " " + precisions[i] +
                                 (westSign ? " West = -" : " West = +"));
                    char expected[32];
                    // Negating 0 gives -0.0, which printf prints as "-0.000"; the formatter must
                    // match printf's width and sign here too.
                    std::snprintf(expected, sizeof expected, "%*.*f", decimals + 4, decimals,
                                  negative ? -position.degrees : position.degrees);
                    EXPECT_EQ(longitude(position.text, decimal(precisions[i], westSign), letter), expected);
                }
            }
        }
    }
    // The cases as a user sees them.
    EXPECT_EQ(longitude("000 00 00.00000", decimal("3 decimals", 1), "W"), " -0.000");
    EXPECT_EQ(longitude("000 00 00.00000", decimal("3 decimals", 1), "E"), "  0.000");
    EXPECT_EQ(longitude("000 00 00.00000", decimal("3 decimals", 0), "W"), "  0.000");
    EXPECT_EQ(longitude("000 00 00.00000", decimal("0 decimals", 0), "E"), "  -0");
    // 0.00360 seconds / 3600 is 0.000001 degrees, which shows at 7 decimals; E with West = - is
    // positive.
    EXPECT_EQ(longitude("000 00 00.00360", decimal("7 decimals", 1), "E"), "  0.0000010");
    // A zero latitude is never negative, south or not.
    EXPECT_EQ(latitude("00 00 00.00000", decimal("3 decimals", 1), "S"), " 0.000");
    EXPECT_EQ(latitude("00 00 00.00000", decimal("0 decimals", 0), "N"), "  0");
}

TEST(PlaneCoordinates, SixFieldsByLayout)
{
    // The layout places a ';' tag, the zone at 8, northing at 23, easting at 37, units at 53,
    // scale factor at 56 and convergence at 70.
    const std::string spc = line({{7, ";SPC KS E"},
                                  {21, "-"},
                                  {23, "  240,411.374"},
                                  {37, "  322,520.006"},
                                  {53, "MT"},
                                  {56, "0.99961802"},
                                  {70, "+0 01 05.2"}});
    Settings settings;
    std::string value;
    itempick::FormatPlaneCoords(spc, settings, value);
    EXPECT_EQ(value, "SPC KS E|  240,411.374|  322,520.006| MT|0.99961802|+0 01 05.2");
    settings.fixedField = true;
    itempick::FormatPlaneCoords(spc, settings, value);
    // With Fixed Field, the zone pads to 10 and the scale factor to 11. Six fields of 10, 13, 13,
    // 3, 11 and 10 plus five delimiters make 65 characters.
    EXPECT_EQ(value, "SPC KS E  |  240,411.374|  322,520.006| MT|0.99961802 |+0 01 05.2");
    EXPECT_EQ(value.size(), 65u);
    // Without a sign at 70 the convergence starts at 68.
    settings.fixedField = false;
    itempick::FormatPlaneCoords(line({{7, ";UTM  14"}, {68, "0 19 08.9"}}), settings, value);
    EXPECT_EQ(value, "UTM  14|||||0 19 08.9");
    // "Scaled" empties the scale factor and the convergence.
    itempick::FormatPlaneCoords(line({{7, ";SPC KS E"}, {23, "1"}, {56, "0.9996"}, {70, "+0 01"}, {82, "Scaled"}}),
                                settings, value);
    EXPECT_EQ(value, "SPC KS E|1||||");
}

TEST(CombinedFactor, FourFields)
{
    const std::string text =
        line({{7, "!SPC KS E"}, {21, "-"}, {24, "0.99986558"}, {40, "0.99961802"}, {56, "0.99948365"}});
    Settings settings;
    settings.fieldDelim = ',';
    std::string value;
    itempick::FormatCombinedFactor(text, settings, value);
    EXPECT_EQ(value, "SPC KS E,0.99986558,0.99961802,0.99948365");
    settings.fixedField = true;
    itempick::FormatCombinedFactor(text, settings, value);
    // The fields pad to widths 10, 11, 11 and 11; with three delimiters that makes 46 characters.
    EXPECT_EQ(value, "SPC KS E  ,0.99986558 ,0.99961802 ,0.99948365 ");
    EXPECT_EQ(value.size(), 46u);
}

TEST(Flags, SetTheFirstCharacter)
{
    std::string value;
    itempick::SetSpecialStatus("", value);
    EXPECT_EQ(value, "Y");
    value.clear();
    itempick::SetNoCheck("", value);
    EXPECT_EQ(value, "N");
    Settings fixed;
    fixed.fixedField = true;
    // Fixed Field pads the suitability flag Y to the item width passed in, 10.
    itempick::SetGpsSuitability(" AB1234_SATELLITE: SUITABLE", fixed, 10, value);
    EXPECT_EQ(value, "Y         ");
}

TEST(SatelliteDate, YearOrYearMonthDay)
{
    const auto date = [](std::string_view tail) {
        return itempick::SatelliteDate(line({{7, "+SATELLITE: SATELLITE OBSERVATIONS "}, {42, tail}}));
    };
    EXPECT_EQ(date("- 1990"), "1990");
    EXPECT_EQ(date("- 2004"), "2004");
    // A full date gives the year, a two-digit month and the day padded to two characters with a
    // blank: January 3, 1991 becomes "199101 3".
    EXPECT_EQ(date("- January 3, 1991"), "199101 3");
    EXPECT_EQ(date("- December 25, 2003"), "20031225");
    // An unrecognised month name leaves the month empty, giving year then day, "199113"; text with
    // no date gives "".
    EXPECT_EQ(date("- Janvier 13, 1991"), "199113");
    EXPECT_EQ(date("- sometime"), "");
    // MonthNumber gives the first month name found in the text, as two digits.
    EXPECT_EQ(itempick::MonthNumber("in May and June"), "05");
    EXPECT_EQ(itempick::MonthNumber("nothing"), "");
}

TEST(RecordFormat, PadItemAndTrimTrailing)
{
    // Padding happens only when fixed is true, but text longer than the width is cut to it either
    // way; width 0 gives "".
    EXPECT_EQ(itempick::PadItem("Y", 10, true), "Y         ");
    EXPECT_EQ(itempick::PadItem("Y", 10, false), "Y");
    EXPECT_EQ(itempick::PadItem("Y", 0, true), "");
    EXPECT_EQ(itempick::PadItem("MX426012", 6, false), "MX4260");
    EXPECT_EQ(itempick::PadItem("MX426012", 6, true), "MX4260");
    std::string text = "A\xE9 \t\r\n";
    text += '\0';
    // Trailing blanks, tabs, CR, LF and NUL are removed, but the 8-bit byte 0xE9 stays.
    itempick::TrimTrailing(text);
    EXPECT_EQ(text, "A\xE9"); // 8-bit text stays
    // CutLineEnd ends the text at its first CR or LF, whichever comes first.
    EXPECT_EQ(itempick::CutLineEnd("AB\r\nCD"), "AB");
    EXPECT_EQ(itempick::CutLineEnd("AB\nCD\r"), "AB");
}

} // namespace
