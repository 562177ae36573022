/*
 * Finds the stations of a station list that lie in a latitude/longitude box or within a radius of
 * a point, and checks and normalises the typed coordinates and radius. Each list line holds its
 * PID, latitude and longitude at fixed columns. AreaScan compares those texts with the box bounds
 * as strings. FindInRadius parses them as degrees, minutes and seconds, converts both points to
 * Earth-centred coordinates on the GRS80 ellipsoid and measures the straight-line distance in
 * miles. Both scans report progress every 20 lines and keep a line only when the caller's `passes`
 * test also accepts its PID.
 */
#include "datasheet/position_search.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "datasheet/datasheet_format.h"

namespace ds {

namespace {

// Zero-based columns and widths of the fields in a station-list line; column() cuts them out.
constexpr std::size_t kPidColumn = 6;
constexpr std::size_t kPidLength = 6;
constexpr std::size_t kLatitudeColumn = 17;
constexpr std::size_t kLatitudeLength = 8;
constexpr std::size_t kLongitudeColumn = 28;
constexpr std::size_t kLongitudeLength = 9;
constexpr std::size_t kTagWidth = 5;

// GRS80, with the heights and the value of pi the distance has always used.
constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kEccentricitySquared = 0.006694380022903416;
constexpr double kEllipsoidHeight = 0.0;
constexpr double kPi = 3.14159265;
// The radius is multiplied by this to give metres, and a distance is divided by it to give miles.
constexpr double kMetresPerMile = 1609.3472;

// Field widths for scanFields: degrees take two characters in a latitude and three in a longitude;
// minutes and seconds take two.
constexpr std::array<std::size_t, 3> kLatitudeWidths{2, 2, 2};
constexpr std::array<std::size_t, 3> kLongitudeWidths{3, 2, 2};

bool isCSpace(char c)
{
    // The same characters isspace accepts in the C locale, tested without consulting any locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads blank-separated whole numbers the way sscanf's "%Nd" conversions do:
// leading white space skipped, an optional sign, then digits, the sign and
// digits together at most N characters. Returns how many fields were read
// before the first that failed; fields not read keep their values.
int scanFields(std::string_view text, const std::array<std::size_t, 3>& widths, std::array<int, 3>& values)
{
    std::size_t pos = 0;
    int read = 0;
    for (std::size_t field = 0; field < widths.size(); ++field) {
        while (pos < text.size() && isCSpace(text[pos]))
            ++pos;
        // The text ran out before this field, so "38 53" reads two fields.
        if (pos >= text.size())
            return read;
        std::size_t taken = 0;
        bool negative = false;
        if (text[pos] == '+' || text[pos] == '-') {
            negative = text[pos] == '-';
            ++pos;
            // The sign counts towards the width, so with width 2 "-5" is read whole but "-12"
            // gives -1.
            ++taken;
        }
        int value = 0;
        std::size_t digits = 0;
        while (taken < widths[field] && pos < text.size() && isDigit(text[pos])) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++taken;
            ++digits;
        }
        // A bare sign or a non-digit fails the field, and no later field is read.
        if (digits == 0)
            return read;
        values[field] = negative ? -value : value;
        ++read;
    }
    return read;
}

// The three fields of a coordinate that passes its check.
bool readCoordinate(std::string_view text, std::size_t firstBlank, int maxDegrees, std::array<int, 3>& dms)
{
    // The blanks must sit where the fixed format puts them: at 2 and 5 in "38 53 23", at 3 and 6
    // in "077 02 14". The size check keeps both indexes in range.
    if (text.size() < firstBlank + 6 || text[firstBlank] != ' ' || text[firstBlank + 3] != ' ')
        return false;
    // Zeroed so that a field scanFields does not read stays 0 in the canonical forms.
    dms = {0, 0, 0};
    const auto& widths = firstBlank == 2 ? kLatitudeWidths : kLongitudeWidths;
    if (scanFields(text, widths, dms) != 3)
        return false;
    // Degrees may reach maxDegrees (90 or 359, as the callers pass); minutes and seconds run from
    // 0 to 59.
    return dms[0] >= 0 && dms[0] <= maxDegrees && dms[1] >= 0 && dms[1] <= 59 && dms[2] >= 0 && dms[2] <= 59;
}

std::string formatDms(const char* format, const std::array<int, 3>& dms)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, dms[0], dms[1], dms[2]);
    return buffer;
}

// "%5.1lf" without the locale's decimal point: the programs' texts always have '.'.
std::string formatMiles(double miles)
{
    char buffer[400]; // the longest fixed-point double
    // One digit after the point, rounded, so 12.34 becomes "12.3" and is padded to " 12.3". A text
    // longer than five characters is kept whole, as %5.1lf does.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, miles, std::chars_format::fixed, 1);
    std::string text(buffer, result.ptr);
    if (text.size() < kTagWidth)
        text.insert(0, kTagWidth - text.size(), ' ');
    return text;
}

// "%5.5s": the first five characters, right-aligned in five columns.
std::string tagField(std::string_view tag)
{
    std::string field(tag.substr(0, kTagWidth));
    // A tag shorter than five characters gets leading blanks, so "3.4" becomes "  3.4".
    field.insert(0, kTagWidth - field.size(), ' ');
    return field;
}

std::string_view column(std::string_view line, std::size_t at, std::size_t length)
{
    // A line too short to reach the column gives an empty view; one that ends inside the field
    // gives what is there.
    return at < line.size() ? line.substr(at, length) : std::string_view();
}

struct Cartesian {
    double x;
    double y;
    double z;
};

// Converts geodetic degrees to Earth-centred x, y and z in metres; n is the prime-vertical radius
// of curvature at that latitude.
Cartesian toCartesian(double latitude, double longitude)
{
    const double phi = DegToRad(latitude);
    const double lambda = DegToRad(longitude);
    const double sinPhi = std::sin(phi);
    const double n = kSemiMajorAxis / std::sqrt(1.0 - kEccentricitySquared * sinPhi * sinPhi);
    return {(n + kEllipsoidHeight) * std::cos(phi) * std::cos(lambda),
            (n + kEllipsoidHeight) * std::cos(phi) * std::sin(lambda),
            (1.0 - kEccentricitySquared) * (n + kEllipsoidHeight) * sinPhi};
}

void reportProgress(std::size_t i, std::size_t count, platform::ProgressSink& progress)
{
    // The product is taken in 64 bits so that 100 * i cannot overflow, and count is never zero
    // here because i < count.
    if (i % 20 == 0)
        progress.set(static_cast<int>(100 * static_cast<std::uint64_t>(i) / count));
}

} // namespace

std::string positionInput(std::string_view typed)
{
    // Longer input is cut to kPositionInputLength characters; shorter input is kept as typed.
    return std::string(typed.substr(0, kPositionInputLength));
}

int CheckLatitude(std::string_view text)
{
    std::array<int, 3> dms{};
    // Both coordinate checks return 0 for valid and 1 for invalid.
    return readCoordinate(text, 2, 90, dms) ? 0 : 1;
}

int CheckLongitude(std::string_view text)
{
    std::array<int, 3> dms{};
    return readCoordinate(text, 3, 359, dms) ? 0 : 1;
}

int CheckRadius(std::string_view text)
{
    // A text longer than four characters fails before any parsing; "99.9" just fits.
    if (text.size() > 4)
        return 1;
    const double radius = radiusValue(text);
    // Unparsable text reads as 0.0 and so fails the lower bound.
    return radius >= 0.1 && radius <= 99.9 ? 0 : 1;
}

std::string canonicalLatitude(std::string_view text)
{
    std::array<int, 3> dms{};
    // Fields that were not read stay 0, and each field is zero-padded, so " 8  5  7" becomes "08
    // 05 07".
    readCoordinate(text, 2, 90, dms);
    return formatDms("%02d %02d %02d", dms);
}

std::string canonicalLongitude(std::string_view text)
{
    std::array<int, 3> dms{};
    readCoordinate(text, 3, 359, dms);
    return formatDms("%03d %02d %02d", dms);
}

double radiusValue(std::string_view text)
{
    // The program runs under the user's locale (Qt sets it), where atof may
    // want a decimal comma; radius texts are always read with the C locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // A decimal number only, as the original's atof read it: strtod would
    // also take "0x5A", "inf" and "nan". The longest prefix of blanks, a
    // sign, digits, a point, digits and an exponent is read.
    std::size_t end = 0;
    // Consumes a run of digits starting at `end` and tells whether there was at least one.
    auto digits = [&] {
        const std::size_t start = end;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        return end > start;
    };
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t'))
        ++end;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    bool mantissa = digits();
    if (end < text.size() && text[end] == '.') {
        ++end;
        // Either side of the point may be empty, so "5." and ".5" both count, but "." alone does
        // not.
        mantissa = digits() || mantissa;
    }
    if (!mantissa)
        return 0.0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        const std::size_t mark = end++;
        if (end < text.size() && (text[end] == '+' || text[end] == '-'))
            ++end;
        // An exponent marker with no digits after it is dropped, so "2e" reads as 2.
        if (!digits())
            end = mark;
    }
    const std::string terminated(text.substr(0, end));
    // uselocale changes only this thread's locale, and it is restored right after strtod.
    const locale_t previous = uselocale(cLocale);
    const double value = std::strtod(terminated.c_str(), nullptr);
    uselocale(previous);
    return value;
}

// The box is half-open (minimum inclusive, maximum exclusive) and compared as text. For
// zero-padded fields of one width, byte order equals numeric order, for example "38 59 59" < "39
// 00 00".
int InBox(std::string_view lat, std::string_view lon, std::string_view minLat, std::string_view maxLat,
          std::string_view minLon, std::string_view maxLon)
{
    // string_view compares bytes as unsigned char, as strcmp does.
    return minLat <= lat && lat < maxLat && minLon <= lon && lon < maxLon ? 1 : 0;
}

double DmsToDegrees(int degrees, int minutes, double seconds)
{
    // For example, 38, 30 and 36 give 38 + 0.5 + 0.01 = 38.51.
    return degrees + minutes * (1.0 / 60.0) + seconds * (1.0 / 3600.0);
}

double DegToRad(double degrees)
{
    return degrees * 2.0 * kPi / 360.0;
}

int ChordDistance(double lat1, double lon1, double lat2, double lon2, double radius, std::string& tag)
{
    // The radius arrives in miles and is compared in metres.
    const double limit = radius * kMetresPerMile;
    const Cartesian a = toCartesian(lat1, lon1);
    const Cartesian b = toCartesian(lat2, lon2);
    const double dx = std::fabs(a.x - b.x);
    const double dy = std::fabs(a.y - b.y);
    const double dz = std::fabs(a.z - b.z);
    // This is the chord through the ellipsoid, not the distance along its surface, so it is
    // somewhat shorter for points far apart.
    const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A point out of range returns 0 and leaves tag unchanged.
    if (distance > limit)
        return 0;
    tag = formatMiles(distance / kMetresPerMile);
    return 1;
}

int InRadius(std::string_view pointLat, std::string_view stationLat, std::string_view pointLon,
             std::string_view stationLon, double radius, std::string& tag)
{
    std::array<int, 3> lat1{0, 0, 0};
    std::array<int, 3> lon1{0, 0, 0};
    std::array<int, 3> lat2{0, 0, 0};
    std::array<int, 3> lon2{0, 0, 0};
    const int read[] = {scanFields(pointLat, kLatitudeWidths, lat1), scanFields(pointLon, kLongitudeWidths, lon1),
                        scanFields(stationLat, kLatitudeWidths, lat2), scanFields(stationLon, kLongitudeWidths, lon2)};
    // A coordinate with no readable field returns 1, counting as inside, without touching tag. A
    // partly read coordinate uses 0 for its missing fields.
    for (int fields : read)
        if (fields == 0)
            return 1;
    return ChordDistance(DmsToDegrees(lat1[0], lat1[1], lat1[2]), DmsToDegrees(lon1[0], lon1[1], lon1[2]),
                         DmsToDegrees(lat2[0], lat2[1], lat2[2]), DmsToDegrees(lon2[0], lon2[1], lon2[2]), radius, tag);
}

std::vector<std::string> AreaScan(const std::vector<std::string>& lines, std::string_view minLat,
                                  std::string_view maxLat, std::string_view minLon, std::string_view maxLon,
                                  const StationPasses& passes, platform::ProgressSink& progress)
{
    std::vector<std::string> hits;
    const std::size_t count = lines.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view line = lines[i];
        const bool inside =
            InBox(column(line, kLatitudeColumn, kLatitudeLength), column(line, kLongitudeColumn, kLongitudeLength),
                  minLat, maxLat, minLon, maxLon) == 1;
        reportProgress(i, count, progress);
        // `passes` is called only for lines inside the box, after progress has been reported.
        if (inside && passes(std::string(column(line, kPidColumn, kPidLength))))
            hits.push_back(lines[i]);
    }
    return hits;
}

std::vector<std::string> FindInRadius(const std::vector<std::string>& lines, std::string_view pointLat,
                                      std::string_view pointLon, std::string_view radiusText,
                                      const StationPasses& passes, platform::ProgressSink& progress)
{
    std::vector<std::string> hits;
    const double radius = radiusValue(radiusText);
    const std::size_t count = lines.size();
    std::string tag;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view line = lines[i];
        // Cleared so that a line never shows the tag of the line before it.
        tag.clear();
        const bool inside = InRadius(pointLat, column(line, kLatitudeColumn, kLatitudeLength), pointLon,
                                     column(line, kLongitudeColumn, kLongitudeLength), radius, tag) == 1;
        reportProgress(i, count, progress);
        if (inside && passes(std::string(column(line, kPidColumn, kPidLength)))) {
            // A 3.4-mile hit becomes "  3.4|" followed by the line from its PID column on.
            std::string hit = tagField(tag);
            hit += '|';
            hit += column(line, kPidColumn, std::string_view::npos);
            hits.push_back(std::move(hit));
        }
    }
    return hits;
}

} // namespace ds
