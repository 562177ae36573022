/*
 * Generates made-up survey-mark datasheets as fixed-column text, driven by one seeded splitmix64
 * generator so that one seed and one set of options give one byte sequence. generate validates the
 * Options, draws the retrieval date and six quad names, then asks StationWriter for one station at
 * a time until a station count or a byte target is reached. For each station StationWriter first
 * draws a Station record so that heights, orders and notes agree, then writes its sections in a
 * fixed order. Each body line is built by Line at column indexes. All randomness comes from the
 * one Rng passed down, so the order of draws is part of the output.
 */
#include "bench/datasheet_generator.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace dsgen {
namespace {

// ---------------------------------------------------------------------------
// Random numbers: splitmix64, the same sequence everywhere.

class Rng {
public:
    // The whole generator state is this one 64-bit word, so two Rng objects built from the same
    // seed return the same sequence.
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    // Each call advances the state by a fixed increment, then mixes a copy with xor-shifts and
    // multiplies; the state itself only ever grows by the increment, wrapping modulo 2^64.
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0 .. n-1 (the modulo bias is far below anything a test could see).
    long long below(long long n) { return static_cast<long long>(next() % static_cast<std::uint64_t>(n)); }
    // Inclusive at both ends: between(1, 12) calls below(12), gets 0..11 and adds 1. hi must not
    // be below lo, or below() gets a count under 1.
    long long between(long long lo, long long hi) { return lo + below(hi - lo + 1); }
    // Exactly one draw; percent(75) is true for 75 of the 100 values 0..99, percent(0) is never
    // true and percent(100) is always true.
    bool percent(int p) { return below(100) < p; }

    template <typename T, std::size_t N>
    T pick(const std::array<T, N>& items)
    {
        // Uses one draw of below(N), so picking from a list that repeats an entry weights that
        // entry by its count.
        return items[static_cast<std::size_t>(below(static_cast<long long>(N)))];
    }

private:
    std::uint64_t state_;
};

// ---------------------------------------------------------------------------
// Number and text formatting, integers only.

[[gnu::format(printf, 1, 2)]] std::string format(const char* fmt, ...);

// printf-style formatting into a std::string; a negative result from vsnprintf (an encoding error)
// yields an empty string.
std::string format(const char* fmt, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    return std::string(buffer, n < 0 ? 0 : static_cast<std::size_t>(n));
}

// 10^decimals by repeated multiplication; power10(0) is 1, so fixedPoint with zero decimals prints
// the bare integer.
long long power10(int decimals)
{
    long long p = 1;
    for (int i = 0; i < decimals; ++i)
        p *= 10;
    return p;
}

// value / 10^decimals with that many decimals, e.g. (-2193, 2) -> "-21.93";
// with `grouped`, commas between the thousands of the whole part.
std::string fixedPoint(long long value, int decimals, bool grouped = false)
{
    // The magnitude is taken in unsigned arithmetic, so even the most negative long long negates
    // without signed overflow.
    const bool negative = value < 0;
    const unsigned long long magnitude =
        negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const auto scale = static_cast<unsigned long long>(power10(decimals));
    // Grouping: for "1234567" the loop inserts at index 4 and then 1, giving "1,234,567"; under
    // four digits nothing is inserted.
    std::string whole = std::to_string(magnitude / scale);
    if (grouped)
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(static_cast<std::size_t>(i), 1, ',');
    std::string text = negative ? "-" + whole : whole;
    if (decimals > 0) {
        std::string fraction = std::to_string(magnitude % scale);
        text += '.';
        // The fraction is zero-padded on the left to the decimal count: (105, 2) gives whole "1",
        // fraction "5", padded to "05", so "1.05".
        text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += fraction;
    }
    return text;
}

// Pads on the left only; text already as wide or wider comes back unchanged, so an oversized value
// pushes the next field and Line::at then throws on the overlap.
std::string rightAligned(std::string_view text, std::size_t width)
{
    std::string out;
    if (text.size() < width)
        out.append(width - text.size(), ' ');
    out += text;
    return out;
}

// Pads on the right; never truncates, so a name longer than width stays whole.
std::string leftAligned(std::string_view text, std::size_t width)
{
    std::string out(text);
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

// Joins the parts in the order written. The elements of a braced list are
// evaluated in order, while the operands of + and the arguments of a call are
// not: compilers differ, and so would the PRNG draws made in them.
std::string cat(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += part;
    return text;
}

// Always puts a blank first, so the target must already hold text or it gains a leading blank.
void appendWord(std::string& text, const std::string& word)
{
    text += ' ';
    text += word;
}

// Words joined with blanks into lines of at most `width` characters.
std::vector<std::string> wrap(const std::string& text, std::size_t width)
{
    // Splits on whitespace with an istringstream, so runs of blanks collapse to one and leading or
    // trailing blanks vanish.
    std::vector<std::string> lines;
    std::string current;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        // A word that would push the current line past width starts a new line; a single word
        // longer than width still gets a line of its own, uncut.
        if (!current.empty() && current.size() + 1 + word.size() > width) {
            lines.push_back(current);
            current.clear();
        }
        if (!current.empty())
            current += ' ';
        current += word;
    }
    // Empty or all-blank text gives an empty vector, so callers emit no lines for it.
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

// ---------------------------------------------------------------------------
// Word lists. All names are made up.

constexpr std::array<std::string_view, 68> kWords = {
    "ALDER",  "ARROYO", "BADGER", "BASALT", "BEACON",  "BENCH",  "BIRCH", "BLUFF",  "BOULDER", "BRUSH",
    "BUTTE",  "CACTUS", "CANYON", "CEDAR",  "CHALK",   "CINDER", "CLAY",  "COPPER", "COTTON",  "COYOTE",
    "CRATER", "CREEK",  "CROW",   "DRAW",   "EAGLE",   "ELK",    "FLAT",  "FORK",   "GAP",     "GRANITE",
    "GULCH",  "HAWK",   "HOLLOW", "IRON",   "JUNIPER", "KNOB",   "LAVA",  "LEDGE",  "LOOKOUT", "MESA",
    "MILL",   "OAK",    "OWL",    "PASS",   "PEAK",    "PINE",   "PINON", "QUAIL",  "QUARRY",  "RAVEN",
    "RIDGE",  "ROCK",   "SADDLE", "SAGE",   "SALT",    "SAND",   "SHALE", "SPRING", "SPUR",    "TANK",
    "TIMBER", "VALLEY", "WASH",   "WELL",   "WILLOW",  "WIND",   "YUCCA", "ZINC",
};

// Picked by direction() for the description and recovery sentences.
constexpr std::array<std::string_view, 8> kDirections = {
    "NORTH", "SOUTH", "EAST", "WEST", "NORTHEAST", "NORTHWEST", "SOUTHEAST", "SOUTHWEST",
};

// Used only by generate for the drawn retrieval date, spelled in capitals.
constexpr std::array<std::string_view, 12> kMonths = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER",
};

// The month names as the satellite lines spell them.
constexpr std::array<std::string_view, 12> kMonthsMixed = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

// A code and its text, written as "code = text" on MARKER and SETTING lines.
struct Choice {
    std::string_view code;
    std::string_view text;
};

// The "F " code is tested in markLines to force the driven-rod setting; the trailing blank is part
// of the code.
constexpr std::array<Choice, 6> kMarkers = {{
    {"DD", "SURVEY DISK"},
    {"DB", "BENCH MARK DISK"},
    {"DR", "REFERENCE MARK DISK"},
    {"DZ", "AZIMUTH MARK DISK"},
    {"F ", "FLANGE-ENCASED ROD"},
    {"I ", "METAL ROD"},
}};

// Entry 4, code "49", is the setting that adds the rod and sleeve depth lines in markLines.
constexpr std::array<Choice, 5> kSettings = {{
    {"7", "SET IN TOP OF CONCRETE MONUMENT"},
    {"36", "SET IN A MASSIVE STRUCTURE"},
    {"30", "SET IN A DRILL HOLE IN BEDROCK"},
    {"5", "SET IN THE HEADWALL OF A CULVERT"},
    {"49", "STEEL ROD DRIVEN TO REFUSAL"},
}};

// The first character is the grade; markLines tests for 'C' to add a continuation line.
constexpr std::array<std::string_view, 4> kStabilities = {
    "A = EXPECTED TO HOLD ITS POSITION VERY WELL",
    "B = PROBABLY HOLDS ITS POSITION WELL",
    "C = MAY HOLD, BUT OF A KIND THAT GROUND",
    "D = STABILITY UNKNOWN OR IN DOUBT",
};

// GOOD is listed three times, so pick() returns it for half of the draws.
constexpr std::array<std::string_view, 6> kConditions = {
    "GOOD", "GOOD", "GOOD", "POOR", "MARK NOT FOUND", "SEE DESCRIPTION",
};

// QGB appears twice, so it is drawn for a third of the history rows.
constexpr std::array<std::string_view, 6> kAgencies = {"QGB", "QGB", "COUNTY", "STATE", "CITY", "PRIVAT"};

// The first name is listed twice, doubling its weight in DESCRIBED BY and RECOVERY NOTE lines.
constexpr std::array<std::string_view, 5> kAgencyNames = {
    "QUARNDALE GEOMARK BUREAU",     "QUARNDALE GEOMARK BUREAU", "THE COUNTY SURVEYOR",
    "THE STATE HIGHWAY DEPARTMENT", "A PRIVATE SURVEYOR",
};

// Objects that the "THE MARK IS ... OF ..." description sentence measures from.
constexpr std::array<std::string_view, 6> kSurfaces = {
    "THE EDGE OF PAVEMENT",       "A FENCE CORNER",       "A POWER POLE", "A CATTLE GUARD",
    "THE CENTER OF A DIRT TRACK", "A STEEL WITNESS POST",
};

// Where positions and heights fall: whole degrees of the range, hemispheres,
// heights in metres, the COUNTRY line's value.
struct Region {
    // Matched against the upper-cased state option by regionOf.
    std::string_view code;
    // Whole degrees, both ends inclusive: drawStation draws up to the end of the latTo degree, so
    // AZ latitudes run from 31 00 00 to just under 37 00 00.
    int latFrom, latTo;
    // Printed in parentheses after the latitude, as "(N)".
    char latHemisphere;
    // Also inclusive, and used by spcZone to split the span into thirds.
    int lonFrom, lonTo;
    // Chooses the UTM zone formula in utmZone: 'W' counts zones from the west, anything else from
    // the east.
    char lonHemisphere;
    // Metres; drawStation multiplies by 100 to draw the orthometric height in centimetres.
    int heightFrom, heightTo;
    std::string_view country;
};

// GU has a one-degree box in each axis, so its positions all fall within 13 N and 144 E.
constexpr std::array<Region, 5> kRegions = {{
    {"AZ", 31, 36, 'N', 109, 114, 'W', 100, 3400, "UNITED STATES OF AMERICA"},
    {"NM", 32, 36, 'N', 103, 108, 'W', 900, 3900, "UNITED STATES OF AMERICA"},
    {"CO", 37, 40, 'N', 102, 108, 'W', 1000, 4300, "UNITED STATES OF AMERICA"},
    {"GU", 13, 13, 'N', 144, 144, 'E', 0, 400, "GUAM"},
    // Around the sample values of the area and point-radius dialogs.
    {"KS", 37, 38, 'N', 98, 99, 'W', 300, 900, "UNITED STATES OF AMERICA"},
}};

// Fallback for any state code not listed; its empty code never matches a two-letter state.
constexpr Region kMainland = {"", 30, 44, 'N', 80, 120, 'W', 0, 2000, "UNITED STATES OF AMERICA"};

// Converts ASCII a-z only; other bytes pass through unchanged.
std::string upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Linear search over five entries; the returned reference is to static storage, so StationWriter
// can keep it for its whole life.
const Region& regionOf(std::string_view state)
{
    for (const Region& region : kRegions)
        if (region.code == state)
            return region;
    return kMainland;
}

// ---------------------------------------------------------------------------
// Positions in units of 1/100000 of an arc second.

constexpr long long kDegree = 3600LL * 100000LL;
// One minute is 6,000,000 units and one degree 360,000,000, so a full circle of 129,600,000,000
// fits easily in a long long.
constexpr long long kMinute = 60LL * 100000LL;
constexpr long long kSecond = 100000LL;

// "dd mm ss" or "ddd mm ss" in units of 1/100000 of an arc second; -1 when
// the text is not three numbers with minutes and seconds below 60.
long long angleValue(const std::string& text)
{
    // The trailing %c catches any character after the seconds, so "35 30 15x" or a trailing blank
    // makes sscanf return 4 and the text is rejected.
    int degrees = 0, minutes = 0, seconds = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d %d %d%c", &degrees, &minutes, &seconds, &rest) != 3 || degrees < 0 ||
        degrees > 359 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
        return -1;
    // Example: "35 30 15" gives 35*360000000 + 30*6000000 + 15*100000 = 12,781,500,000.
    return degrees * kDegree + minutes * kMinute + seconds * kSecond;
}

// "dd mm ss.sssss" (14) or "ddd mm ss.sssss" (15); a scaled position prints
// the whole seconds and the point, then blanks to the same width.
std::string angleText(long long angle, int degreeDigits, bool scaled)
{
    // Splitting 12,781,523,456: degrees 35, remainder 181,523,456 gives minutes 30, the remainder
    // 1,523,456 modulo a minute gives seconds 15 and fraction 23,456, printed "35 30 15.23456".
    const long long degrees = angle / kDegree;
    const long long minutes = angle % kDegree / kMinute;
    const long long seconds = angle % kMinute / kSecond;
    const long long fraction = angle % kSecond;
    // The scaled form replaces the five fraction digits with five blanks so that both forms keep
    // the same width and the following hemisphere field lands at the same column.
    if (scaled)
        return format("%0*lld %02lld %02lld.     ", degreeDigits, degrees, minutes, seconds);
    return format("%0*lld %02lld %02lld.%05lld", degreeDigits, degrees, minutes, seconds, fraction);
}

// "dddmmss.s", an azimuth in tenths of an arc second.
std::string azimuthText(long long tenths)
{
    // 36000 tenths make a degree, 600 a minute, 10 a second; the largest drawn value, 12,959,999,
    // prints "3595959.9".
    return format("%03lld%02lld%02lld.%lld", tenths / 36000, tenths / 600 % 60, tenths / 10 % 60, tenths % 10);
}

// "+d mm ss.s" with its sign, a convergence angle in tenths of an arc second.
std::string convergenceText(long long tenths)
{
    // The sign is printed for zero and positive values too, e.g. 15000 prints "+0 25 00.0" and
    // -15000 prints "-0 25 00.0".
    const char sign = tenths < 0 ? '-' : '+';
    const long long m = tenths < 0 ? -tenths : tenths;
    return format("%c%lld %02lld %02lld.%lld", sign, m / 36000, m / 600 % 60, m / 10 % 60, m % 10);
}

// ---------------------------------------------------------------------------
// One body line, built field by field at fixed indexes.

class Line {
public:
    // The line begins with a blank, the PID and the mark character; with a six-character PID the
    // mark sits at index 7 and fields start at index 8.
    Line(const std::string& pid, char mark)
    {
        text_.reserve(96);
        text_ += ' ';
        text_ += pid;
        text_ += mark;
    }

    // Blank-pads up to the index and puts the text there. Fields must come
    // in column order; an overlap is a fault in the layout below.
    Line& at(std::size_t index, std::string_view text)
    {
        // An index equal to the current length is allowed, so a field may abut the previous one;
        // only a field that would start inside existing text throws.
        if (text_.size() > index)
            throw std::logic_error("datasheet generator: field overlaps at index " + std::to_string(index));
        text_.append(index - text_.size(), ' ');
        text_ += text;
        return *this;
    }

    // A labelled line: the name padded to 12 with '-' at index 21, the value
    // from index 24.
    Line& label(std::string_view name, std::string_view value)
    {
        // A name longer than 12 characters pushes the '-' past index 21, so a value at 24 may then
        // overlap and throw.
        at(9, leftAligned(name, 12) + "-");
        // With an empty value nothing is written at 24, which lets callers put their own fields at
        // other columns after the label.
        if (!value.empty())
            at(24, value);
        return *this;
    }

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// ---------------------------------------------------------------------------
// What one station holds, drawn before its lines are written so that related
// lines (heights, orders, notes) agree with each other.

enum class Special { None, Fbn, Cbn, Cors, Pacs, Sacs, Tidal };
enum class Vertical { None, Leveled, Posted, Readjust, Unknown };

// One station's drawn values; positions are in 1/100000 arc second, heights in centimetres.
struct Station {
    std::string pid;
    std::string designation;
    Special special = Special::None;
    // false means no position line, no grid block, no horizontal notes and no HORZ ORDER line.
    bool positioned = true;
    // Chooses the "POSITION" label over "NAD 83(tag)-" and drops the '*' mark from that line.
    bool oldPositionForm = false;
    // A scaled position prints blank fractions, the word SCALED, and skips the grid block.
    bool scaled = false;
    std::string datumTag;
    long long lat = 0, lon = 0;
    std::string horizontalOrder; // empty: no HORZ ORDER line
    Vertical vertical = Vertical::None;
    // Empty for Vertical::None, which suppresses the VERT ORDER line.
    std::string verticalOrder; // the value of the VERT ORDER line
    // When true the NAVD 88 line and the height notes and superseded heights may appear.
    bool navd88 = false;
    long long orthoCm = 0;
    // Negative in practice: drawStation draws -3500 to -1500, so the ellipsoidal height is below
    // the orthometric one.
    long long geoidCm = 0;
    bool ellipsoid = false;
    std::string ellipsoidOrder; // empty: no ELLP ORDER line
    // Drives the STAMPING year, the MONUMENTED history row and whether an NAD 27 superseded
    // position can appear.
    int monumentYear = 1950;
};

// Writes one station at a time. The bytes depend on the order of the PRNG
// draws, so no statement leaves that order to the compiler: at most one draw
// among the arguments of a call or the operands of +, more only in the
// condition of ?:, in chained calls (left to right) or in cat() lists.
class StationWriter {
public:
    // options and quads are held by reference and must outlive the writer; the state is
    // upper-cased once so that region lookup and all printed state codes agree.
    StationWriter(const Options& options, Rng& rng, const std::vector<std::string>& quads)
        : options_(options), rng_(rng), quads_(quads), state_(upper(options.state)), region_(regionOf(state_)),
          eol_(options.lineEnd == LineEnd::CrLf ? "\r\n" : "\n")
    {
    }

    void write(const std::string& pid, const std::string& header, bool longLine, std::string& out)
    {
        // out_ points at the caller's string for this call only; every emit and blank appends
        // through it.
        out_ = &out;
        // The whole Station is drawn before any output, so every later section reads the same
        // values.
        s_ = drawStation(pid);
        out += header;
        out += eol_;
        // The section order is fixed: each section makes its own draws, so reordering these calls
        // changes every byte after the first moved section. history must run before
        // descriptionAndRecoveries, which reads the recovery years it records.
        specialLines();
        identityLines();
        currentControl();
        orderLines();
        notes();
        // The && stops before the draw for unpositioned or scaled stations, so those consume one
        // draw fewer here.
        if (s_.positioned && !s_.scaled && rng_.percent(75))
            gridBlock();
        if (rng_.percent(45))
            boxScore();
        if (rng_.percent(45))
            supersededBlock();
        markLines();
        history();
        descriptionAndRecoveries(longLine);
    }

private:
    // A fresh Line per call, carrying the current station's PID.
    Line body(char mark = ' ') const { return Line(s_.pid, mark); }

    void emit(const Line& line)
    {
        *out_ += line.text();
        *out_ += eol_;
    }

    // A single labelled body line with no mark, name at 9 and value at 24.
    void labelled(std::string_view name, std::string_view value) { emit(body().label(name, value)); }

    // An empty body line: the blank and the PID alone.
    void blank()
    {
        *out_ += ' ';
        *out_ += s_.pid;
        *out_ += eol_;
    }

    std::string word() { return std::string(rng_.pick(kWords)); }

    // Built with cat so the first word drawn is the first word written.
    std::string twoWords() { return cat({word(), " ", word()}); }

    std::string direction() { return std::string(rng_.pick(kDirections)); }

    std::string year(int from, int to) { return std::to_string(rng_.between(from, to)); }

    // "mm/dd/yy"
    std::string shortDate(int fromYear, int toYear)
    {
        // Month and day are drawn in separate statements so that only the year draw sits among the
        // format arguments; 2003 prints as "03".
        const long long month = rng_.between(1, 12);
        const long long day = rng_.between(1, 28);
        return format("%02lld/%02lld/%02lld", month, day, rng_.between(fromYear, toYear) % 100);
    }

    // Lengths from one character to past the 40 that the station list keeps.
    std::string drawDesignation()
    {
        // Twenty-way choice: case 0 (1 in 20) builds a long name, case 1 a single letter, the
        // default cases 16 to 19 two words, the others numbered forms.
        switch (rng_.below(20)) {
        case 0: {
            std::string name = word();
            const auto length = static_cast<std::size_t>(rng_.between(34, 52));
            // Words are added until the length reaches the drawn target, so the name can end up to
            // one blank and one word past it, e.g. 51 characters plus " JUNIPER" gives 59.
            while (name.size() < length)
                appendWord(name, word());
            return name;
        }
        case 1:
            return std::string(1, static_cast<char>('A' + rng_.below(26)));
        case 2:
        case 3:
            return cat({twoWords(), " RESET ", year(1960, 2003)});
        case 4:
        case 5:
            return cat({twoWords(), " ", std::to_string(rng_.between(1, 9)), " ", year(1930, 2003)});
        case 6:
        case 7:
            return cat({std::to_string(rng_.between(1000, 9999)), " ", word()});
        case 8:
        case 9:
            // The ?: condition is drawn first, and the RM number only when it is false, in line
            // with the draw-order rule above.
            return cat({word(), " ", rng_.percent(50) ? "AZ MK" : "RM " + std::to_string(rng_.between(1, 4))});
        case 10:
        case 11:
        case 12:
            return cat({word(), " ", std::to_string(rng_.between(1, 99))});
        case 13:
        case 14:
        case 15:
            return cat(
                {std::string(1, static_cast<char>('A' + rng_.below(26))), " ", std::to_string(rng_.between(1, 999))});
        default:
            return twoWords();
        }
    }

    std::string drawVerticalOrder(Vertical kind)
    {
        // THIRD appears twice, so it is drawn for two of the nine draws.
        static constexpr std::array<std::string_view, 9> kLeveled = {
            "FIRST     CLASS I",
            "FIRST     CLASS II",
            "FIRST     CLASS 0",
            "SECOND    CLASS 0",
            "SECOND    CLASS I",
            "SECOND    CLASS II",
            "THIRD",
            "THIRD",
            "THIRD ?",
        };
        static constexpr std::array<char, 7> kCodes = {'A', 'B', 'C', 'D', 'E', 'F', 'N'};
        switch (kind) {
        case Vertical::Leveled:
            return std::string(rng_.pick(kLeveled));
        case Vertical::Posted:
            // One pick from kCodes, appended as a single character.
            return std::string("* POSTED, Code ") + rng_.pick(kCodes);
        case Vertical::Readjust:
            return "* READJUSTED M-HEIGHT";
        case Vertical::Unknown:
            return "?";
        case Vertical::None:
            break;
        }
        // Reached only for Vertical::None; the empty string means no VERT ORDER line.
        return {};
    }

    Station drawStation(const std::string& pid)
    {
        Station s;
        s.pid = pid;
        s.designation = drawDesignation();
        // One draw splits 100 values: 0-2 Fbn, 3-7 Cbn, 8-9 Cors, 10-11 Pacs, 12-14 Sacs, 15
        // Tidal, and 16-99 an ordinary station.
        const long long r = rng_.below(100);
        s.special = r < 3    ? Special::Fbn
                    : r < 8  ? Special::Cbn
                    : r < 10 ? Special::Cors
                    : r < 12 ? Special::Pacs
                    : r < 15 ? Special::Sacs
                    : r < 16 ? Special::Tidal
                             : Special::None;
        // Special stations are positioned without a draw; ordinary ones are positioned 98 times in
        // 100, and the short-circuit means the draw happens only for them.
        s.positioned = s.special != Special::None || rng_.percent(98);
        s.oldPositionForm = rng_.percent(3);
        // Only ordinary stations can be scaled, and only those consume this draw.
        s.scaled = s.special == Special::None && rng_.percent(15);
        // CORS stations take the "CORS" tag without a draw; all others draw one of four tags.
        s.datumTag = s.special == Special::Cors
                         ? "CORS"
                         : std::string(rng_.pick(std::array<std::string_view, 4>{"1986", "1992", "1993", "2007"}));
        if (options_.nearSeconds > 0) {
            // Point mode: a square of plus or minus nearSeconds around the given point, e.g. 30
            // seconds gives within = 3,000,000 units and 6,000,001 possible values on each axis.
            // validate has already checked that the point parses and lies at least that far from
            // zero.
            const long long within = options_.nearSeconds * kSecond;
            s.lat = angleValue(options_.nearLatitude) - within + rng_.below(2 * within + 1);
            s.lon = angleValue(options_.nearLongitude) - within + rng_.below(2 * within + 1);
        } else {
            // Region mode: uniform over the inclusive degree range; for AZ latitude the count is 6
            // degrees of units starting at 31 degrees.
            s.lat = region_.latFrom * kDegree + rng_.below((region_.latTo - region_.latFrom + 1) * kDegree);
            s.lon = region_.lonFrom * kDegree + rng_.below((region_.lonTo - region_.lonFrom + 1) * kDegree);
        }

        // Unpositioned stations leave horizontalOrder empty, so no HORZ ORDER line is written.
        if (s.positioned) {
            if (s.special == Special::Cors)
                s.horizontalOrder = "SPECIAL (CORS)";
            else if (s.scaled)
                s.horizontalOrder = rng_.percent(50) ? "THIRD" : "";
            else if (s.special == Special::Fbn)
                s.horizontalOrder = "A";
            else if (s.special == Special::Cbn)
                s.horizontalOrder = "B";
            else
                s.horizontalOrder = std::string(rng_.pick(std::array<std::string_view, 9>{
                    "A", "B", "B", "FIRST", "FIRST", "SECOND", "SECOND", "THIRD", "THIRD"}));
        }

        // One draw splits 100 values: 0-44 leveled, 45-59 posted, 60-64 readjusted, 65-69 unknown,
        // 70-99 none.
        const long long v = rng_.below(100);
        s.vertical = v < 45   ? Vertical::Leveled
                     : v < 60 ? Vertical::Posted
                     : v < 65 ? Vertical::Readjust
                     : v < 70 ? Vertical::Unknown
                              : Vertical::None;
        s.verticalOrder = drawVerticalOrder(s.vertical);
        // Every vertical kind other than None has a NAVD 88 height; for None a coin flip decides,
        // and only then is it drawn.
        s.navd88 = s.vertical != Vertical::None || rng_.percent(50);
        // Drawn in centimetres within the region's metre range, e.g. AZ gives 10,000 to 340,000
        // cm.
        s.orthoCm = rng_.between(region_.heightFrom * 100LL, region_.heightTo * 100LL);
        s.geoidCm = rng_.between(-3500, -1500);
        // FBN, CBN and CORS stations always carry an ellipsoidal height; others get one 30 times
        // in 100, drawn only for them.
        s.ellipsoid =
            s.special == Special::Fbn || s.special == Special::Cbn || s.special == Special::Cors || rng_.percent(30);
        // 85 in 100 stations with an ellipsoidal height also get an ELLP ORDER line.
        if (s.ellipsoid && rng_.percent(85))
            s.ellipsoidOrder = std::string(rng_.pick(std::array<std::string_view, 8>{
                "FIRST     CLASS I", "FIRST     CLASS II", "SECOND    CLASS I", "SECOND    CLASS II",
                "THIRD     CLASS III", "FOURTH    CLASS I", "FOURTH    CLASS II", "FIFTH"}));
        s.monumentYear = static_cast<int>(rng_.between(1930, 1998));
        return s;
    }

    // Lines that name a special kind of station, above the designation.
    void specialLines()
    {
        // Drawn for every station, whatever its kind, so this section always consumes exactly one
        // draw before the CORS_ID draw.
        const bool controlForm = rng_.percent(50);
        switch (s_.special) {
        case Special::Fbn:
            labelled(controlForm ? "FBN CONTROL" : "FBN", "This station belongs to the Federal Base Network.");
            break;
        case Special::Cbn:
            labelled(controlForm ? "CBN CONTROL" : "CBN", "This station belongs to the Cooperative Base Network.");
            break;
        case Special::Cors:
            labelled("CORS", "This station is a Continuously Operating Reference Station.");
            // A three-digit CORS id, e.g. 7 prints "Q007".
            labelled("CORS_ID", format("Q%03lld", rng_.between(0, 999)));
            break;
        case Special::Pacs:
            labelled("PACS", "This station is a Primary Airport Control Station.");
            break;
        case Special::Sacs:
            labelled("SACS", "This station is a Secondary Airport Control Station.");
            break;
        case Special::Tidal:
            labelled("TIDAL BM", "This station is a tidal bench mark.");
            break;
        case Special::None:
            break;
        }
    }

    void identityLines()
    {
        labelled("DESIGNATION", s_.designation);
        labelled("PID", s_.pid);
        // A county name, when given, replaces the numeric form "COUNTY 007".
        const std::string county =
            options_.countyName.empty() ? format("COUNTY %03d", options_.county) : options_.countyName;
        labelled("STATE/COUNTY", state_ + "/" + county);
        // COUNTRY is printed for 40 in 100 stations, from the region's country text.
        if (rng_.percent(40))
            labelled("COUNTRY", region_.country);
        // One draw indexes the six shared quads, so stations of one run repeat the same quad
        // names.
        labelled("USGS QUAD", quads_[static_cast<std::size_t>(rng_.below(static_cast<long long>(quads_.size())))]);
        blank();
    }

    std::string latitudeText() const { return angleText(s_.lat, 2, s_.scaled); }
    std::string longitudeText() const { return angleText(s_.lon, 3, s_.scaled); }
    // Built with std::string so that + concatenates text rather than adding a char to a pointer.
    std::string latHemisphere() const { return std::string("(") + region_.latHemisphere + ")"; }
    std::string lonHemisphere() const { return std::string("(") + region_.lonHemisphere + ")"; }

    // Orthometric plus geoid height, in millimetres: 150,000 cm and -2,500 cm give 1,475,000 mm,
    // printed "1475.000".
    long long ellipsoidMm() const { return (s_.orthoCm + s_.geoidCm) * 10; }

    // Tenths of a foot from centimetres (1 m = 3937/1200 ft).
    static long long feetTenths(long long cm) { return cm * 3937 / 12000; }

    // "* NAD 83(tag)-" position or the older "POSITION" form; heights after it.
    void currentControl()
    {
        emit(body().at(33, "*CURRENT SURVEY CONTROL"));
        emit(body().at(9, std::string(68, '_')));
        if (s_.positioned) {
            // The mark is '*' for the NAD 83 form and blank for the old POSITION form.
            Line line = body(s_.oldPositionForm ? ' ' : '*');
            if (s_.oldPositionForm)
                line.label("POSITION", "");
            else
                line.at(9, "NAD 83(" + s_.datumTag + ")-");
            // Fixed columns: latitude 24-37, "(N)" at 38, longitude 45-59, "(W)" at 60, status at
            // 68; the scaled form keeps these widths.
            line.at(24, latitudeText()).at(38, latHemisphere()).at(45, longitudeText()).at(60, lonHemisphere());
            line.at(68, s_.scaled ? "SCALED" : "ADJUSTED");
            emit(line);
        }
        if (s_.navd88) {
            static constexpr std::array<std::string_view, 3> kSources = {"ADJUSTED", "POSTED", "GPS OBS"};
            // Leveled heights read ADJUSTED, posted ones POSTED, and the readjusted and unknown
            // kinds, as well as None with a height, read GPS OBS.
            const std::string_view source = s_.vertical == Vertical::Leveled  ? kSources[0]
                                            : s_.vertical == Vertical::Posted ? kSources[1]
                                                                              : kSources[2];
            emit(body('*')
                     .label("NAVD 88", "")
                     .at(27, rightAligned(fixedPoint(s_.orthoCm, 2), 9))
                     .at(37, "(meters)")
                     .at(47, rightAligned(fixedPoint(feetTenths(s_.orthoCm), 1), 8))
                     .at(56, "(feet)")
                     .at(68, source));
        }
        emit(body().at(9, std::string(68, '_')));
        if (s_.special == Special::Cors)
            labelled("EPOCH DATE", "      " + year(1997, 2003) + ".00");
        if (s_.positioned && rng_.percent(35)) {
            const std::array<std::string_view, 3> axes = {"X", "Y", "Z"};
            for (std::string_view axis : axes) {
                // Millimetres within plus or minus 6,000 km, printed with three decimals and
                // grouped, e.g. "-5,123,456.789", right-aligned to 14.
                const long long mm = rng_.between(-6000000000LL, 6000000000LL);
                emit(body().label(axis, rightAligned(fixedPoint(mm, 3, true), 14)).at(40, "(meters)").at(68, "COMP"));
            }
        }
        if (rng_.percent(8))
            emit(body()
                     .label("LAPLACE CORR", "")
                     .at(31, rightAligned(fixedPoint(rng_.between(-999, 999), 2), 6))
                     .at(40, "(seconds)")
                     .at(68, "DEFLEC-Q"));
        if (s_.ellipsoid)
            emit(body()
                     .label("ELLIP HEIGHT", "")
                     .at(29, rightAligned(fixedPoint(ellipsoidMm(), 3), 9))
                     .at(40, "(meters)")
                     .at(55, "(" + shortDate(1994, 2003) + ")")
                     .at(68, "GPS OBS"));
        if (s_.positioned && rng_.percent(60))
            emit(body()
                     .label("GEOID HEIGHT", "")
                     .at(31, rightAligned(fixedPoint(s_.geoidCm, 2), 6))
                     .at(40, "(meters)")
                     .at(68, "QGEOID04"));
        if (s_.navd88 && rng_.percent(50)) {
            // Dynamic height is up to 1.50 m below the orthometric one; multiplying by 10 turns
            // centimetres into millimetres for three decimals.
            const long long dynamicCm = s_.orthoCm - rng_.between(0, 150);
            emit(body()
                     .label("DYNAMIC HT", "")
                     .at(29, rightAligned(fixedPoint(dynamicCm * 10, 3), 9))
                     .at(40, "(meters)")
                     .at(50, rightAligned(fixedPoint(feetTenths(dynamicCm), 1), 8))
                     .at(59, "(feet)")
                     .at(68, "COMP"));
        }
        if (s_.navd88 && rng_.percent(40))
            emit(body()
                     .label("MODELED GRAV", "")
                     .at(27, rightAligned(fixedPoint(rng_.between(9785000, 9799999), 1, true), 9))
                     .at(40, "(mgal)")
                     .at(68, "NAVD 88"));
        blank();
    }

    void orderLines()
    {
        // Each order line appears only when its string is non-empty, so the drawn Station decides
        // which lines exist.
        if (!s_.horizontalOrder.empty())
            labelled("HORZ ORDER", s_.horizontalOrder);
        if (!s_.verticalOrder.empty())
            labelled("VERT ORDER", s_.verticalOrder);
        if (!s_.ellipsoidOrder.empty())
            labelled("ELLP ORDER", s_.ellipsoidOrder);
        blank();
    }

    // A paragraph of '.' lines, then an empty body line.
    void note(const std::string& text)
    {
        // Wrapped to 70 characters from index 8, so a note line ends by column 78.
        for (const std::string& part : wrap(text, 70))
            emit(body('.').at(8, part));
        blank();
    }

    void notes()
    {
        static constexpr std::array<std::string_view, 4> kMethods = {
            "satellite observations", "a classical triangulation survey", "a traverse survey",
            "a field sketch on a topographic map"};
        if (s_.positioned)
            note(cat({"The horizontal position was fixed by ",
                      std::string(s_.scaled ? kMethods[3] : rng_.pick(kMethods)), " and adjusted by the bureau in ",
                      year(1986, 2003), "."}));
        if (s_.navd88)
            note("The orthometric height comes from " +
                 std::string(s_.vertical == Vertical::Leveled ? "spirit leveling" : "satellite observations") +
                 " and was last adjusted in " + year(1991, 2003) + ".");
        if (s_.ellipsoid)
            note("The ellipsoidal height is referred to NAD 83 and was fixed by satellite observations.");
        // The condition's && skips the draw for ordinary stations.
        if (s_.special != Special::None && rng_.percent(40))
            note("This is a SPECIAL STATUS station. Its values are held fixed in every adjustment.");
        if (s_.positioned && rng_.percent(5))
            note("No horizontal observational check was made on this position.");
        if (s_.navd88 && rng_.percent(5))
            note("No vertical observational check was made on this height.");
    }

    std::string spcZone() const
    {
        // Splits the region's longitude range into thirds: for AZ (109-114, span 6) a station at
        // 112 degrees gives (112-109)*3/6 = 1, so zone "C"; 0 gives "E" and every other value "W".
        const int span = region_.lonTo - region_.lonFrom + 1;
        const long long third = (s_.lon / kDegree - region_.lonFrom) * 3 / span;
        return "SPC " + state_ + " " + (third == 0 ? "E" : third == 1 ? "C" : "W");
    }

    int utmZone() const
    {
        const long long degrees = s_.lon / kDegree;
        // Whole degrees of longitude: 112 W gives (180-112-1)/6+1 = 12, and 144 E gives
        // (180+144)/6+1 = 55.
        return static_cast<int>(region_.lonHemisphere == 'W' ? (180 - degrees - 1) / 6 + 1 : (180 + degrees) / 6 + 1);
    }

    // Eight decimals of a value from 99,960,000 to 100,010,000, so the text runs from "0.99960000"
    // to "1.00010000" and always has one digit before the point.
    std::string scaleFactor() { return fixedPoint(rng_.between(99960000, 100010000), 8); }

    // Plane coordinates (';'), combined factors ('!') and the grid azimuth (':').
    void gridBlock()
    {
        emit(body(';').at(28, "North").at(42, "East").at(50, "Units").at(57, "Scale Factor").at(70, "Converg."));
        // Plane coordinates are in millimetres and printed with three decimals, so 100,000,000 mm
        // prints "100,000.000".
        const long long northMm = rng_.between(100000000, 600000000);
        const long long eastMm = rng_.between(100000000, 400000000);
        // Drawn once and shared by the metre and foot rows and the combined-factor row for the
        // same zone.
        const std::string spcScale = scaleFactor();
        // Each row draws its own convergence angle after its other fields are placed.
        auto plane = [&](const std::string& zone, long long north, long long east, std::string_view units,
                         const std::string& scale) {
            emit(body(';')
                     .at(8, leftAligned(zone, 10))
                     .at(21, "-")
                     .at(23, rightAligned(fixedPoint(north, 3, true), 13))
                     .at(37, rightAligned(fixedPoint(east, 3, true), 13))
                     .at(52, units)
                     .at(56, rightAligned(scale, 11))
                     .at(70, convergenceText(rng_.between(-15000, 15000))));
        };
        plane(spcZone(), northMm, eastMm, " MT", spcScale);
        if (rng_.percent(40))
            plane(spcZone(), northMm * 3937 / 1200, eastMm * 3937 / 1200, rng_.percent(50) ? "sFT" : "iFT", spcScale);
        const std::string utm = format("UTM  %d", utmZone());
        const std::string utmScale = scaleFactor();
        // Whole arc seconds of latitude times 30,870 mm plus up to 999: 35 degrees, 126,000
        // seconds, gives 3,889,620,000 mm before the jitter.
        const long long utmNorthMm = s_.lat / kSecond * 30870 + rng_.between(0, 999);
        plane(utm, utmNorthMm, rng_.between(200000000, 800000000), " MT", utmScale);
        blank();

        // An elevation factor in units of 1e-8: 1,475,000 mm gives 147,500,000 / 6371 = 23,151, so
        // 99,976,849, printed "0.99976849".
        const long long elevation = 100000000 - ellipsoidMm() * 100 / 6371;
        emit(body('!')
                 .at(21, "-")
                 .at(24, "Elev Factor")
                 .at(36, "x")
                 .at(40, "Scale Factor")
                 .at(53, "=")
                 .at(56, "Combined Factor"));
        auto combined = [&](const std::string& zone, const std::string& scale) {
            // Removes the point from the scale text, which works because the text always has one
            // whole digit: "0.99960000" becomes 99,960,000.
            const long long scaleValue = std::stoll(scale.substr(0, 1) + scale.substr(2));
            emit(body('!')
                     .at(8, leftAligned(zone, 10))
                     .at(21, "-")
                     .at(24, rightAligned(fixedPoint(elevation, 8), 11))
                     .at(36, "x")
                     .at(40, rightAligned(scale, 11))
                     .at(53, "=")
                     .at(56, rightAligned(fixedPoint(elevation * scaleValue / 100000000, 8), 11)));
        };
        combined(spcZone(), spcScale);
        combined(utm, utmScale);
        blank();

        if (rng_.percent(50)) {
            emit(body(':').at(24, "Primary Azimuth Mark").at(67, "Grid Az"));
            emit(body(':')
                     .at(8, leftAligned(spcZone(), 10))
                     .at(21, "-")
                     .at(23, s_.designation.substr(0, 20) + " AZ MK")
                     .at(67, azimuthText(rng_.between(0, 12959999))));
            blank();
        }
    }

    // Reference marks: distances in metres, or approximate in kilometres.
    void boxScore()
    {
        // 69 dashes and a '|' written from index 8.
        const std::string rule = std::string(69, '-') + "|";
        emit(body('|').at(8, rule));
        emit(body('|').at(9, "PID    Reference Object").at(59, "Distance").at(69, "Geod. Az").at(78, "|"));
        emit(body('|').at(67, "dddmmss.s").at(78, "|"));
        // One to four reference-mark rows.
        const long long marks = rng_.between(1, 4);
        for (long long i = 0; i < marks; ++i) {
            const bool approximate = rng_.percent(30);
            // The first mark is named AZ MK when it is approximate, every other one RM and its
            // number; the condition holds no draw.
            std::string name =
                s_.designation.substr(0, 24) + (i == 0 && approximate ? " AZ MK" : format(" RM %lld", i + 1));
            if (rng_.percent(20))
                name = twoWords();
            Line line = body('|');
            // Half the rows get a six-character code of the PID's first two letters and four
            // digits, the rest six blanks, so the name always starts at 16.
            line.at(9, rng_.percent(50) ? format("%.2s%04lld", s_.pid.c_str(), rng_.between(0, 9999))
                                        : std::string(6, ' '));
            // Names are cut to 32 characters so they end before the distance at 49.
            line.at(16, name.substr(0, 32));
            if (approximate)
                line.at(49, "APPROX.").at(59, fixedPoint(rng_.between(3, 99), 1) + " KM");
            else
                line.at(49, rightAligned(fixedPoint(rng_.between(1500, 99999), 3), 10)).at(60, "METERS");
            line.at(67, azimuthText(rng_.between(0, 12959999))).at(78, "|");
            emit(line);
        }
        emit(body('|').at(8, rule));
        blank();
    }

    // Older positions and heights, without the '*' mark.
    void supersededBlock()
    {
        emit(body().at(30, "SUPERSEDED SURVEY CONTROL"));
        blank();
        auto position = [&](const std::string& datum, long long shift) {
            // shift is in 1/100000 arc second: 300,000 is 3 seconds, 5,000,000 is 50 seconds.
            // Latitude is drawn before longitude, then the AD/GP choice and the trailing digit.
            const long long lat = s_.lat + rng_.between(-shift, shift);
            const long long lon = s_.lon + rng_.between(-shift, shift);
            emit(body()
                     .at(9, leftAligned(datum, 12) + "-")
                     .at(24, angleText(lat, 2, false))
                     .at(38, latHemisphere())
                     .at(45, angleText(lon, 3, false))
                     .at(60, lonHemisphere())
                     .at(64, rng_.percent(70) ? "AD(       )" : "GP(       )")
                     .at(76, std::to_string(rng_.between(1, 3))));
        };
        if (s_.ellipsoid && rng_.percent(60)) {
            // The superseded ellipsoidal height differs from the current one by up to 80 mm.
            const long long mm = ellipsoidMm() + rng_.between(-80, 80);
            if (rng_.percent(70))
                emit(body()
                         .at(9, "ELLIP H (" + shortDate(1990, 2001) + ")")
                         .at(27, rightAligned(fixedPoint(mm, 3), 8))
                         .at(37, "(meters)")
                         .at(64, "GP(       )")
                         .at(76, "1")
                         .at(78, std::to_string(rng_.between(1, 2))));
            else
                emit(body()
                         .label("ELLIP HT", "")
                         .at(29, rightAligned(fixedPoint(mm, 3), 9))
                         .at(40, "(meters)")
                         .at(64, "GP(       )")
                         .at(76, "2")
                         .at(78, "1"));
        }
        // NAD 27 appears only for marks monumented before 1986, and then 70 times in 100.
        if (s_.positioned) {
            position("NAD 83(1986)", 300000);
            if (s_.monumentYear < 1986 && rng_.percent(70))
                position("NAD 27", 5000000);
        }
        if (s_.navd88 && rng_.percent(40))
            emit(body()
                     .at(9, "NAVD 88 (" + shortDate(1991, 2001) + ")")
                     .at(28, rightAligned(fixedPoint(s_.orthoCm + rng_.between(-9, 9), 2), 9))
                     .at(38, "(meters)")
                     .at(64, "ADJUSTED")
                     .at(76, "1")
                     .at(78, "2"));
        if (s_.navd88 && rng_.percent(60)) {
            // Older NGVD 29 heights are 0.20 to 1.50 m below the current one; order and class are
            // drawn before the form is chosen, so both forms consume the same draws.
            const long long cm = s_.orthoCm - rng_.between(20, 150);
            const std::string order = std::to_string(rng_.between(1, 3));
            const std::string klass = std::to_string(rng_.between(0, 2));
            if (rng_.percent(50))
                emit(body()
                         .label("NGVD 29", "")
                         .at(27, rightAligned(fixedPoint(cm, 2), 9))
                         .at(37, "(meters)")
                         .at(64, "ADJUSTED")
                         .at(76, order)
                         .at(78, klass));
            else
                emit(body()
                         .at(9, "NGVD 29 (" + shortDate(1960, 1990) + ")")
                         .at(28, rightAligned(fixedPoint(cm, 2), 9))
                         .at(38, "(meters)")
                         .at(64, "ADJ UNCH")
                         .at(76, order)
                         .at(78, klass));
        }
        blank();
        emit(body('.').at(8, "Superseded values are given for reference only."));
        blank();
    }

    std::string usngAddress()
    {
        // Two-digit UTM zone, then three letters and two five-digit numbers, each drawn in its own
        // statement; the letters run R-V and A-H.
        std::string address = format("%02d", utmZone());
        address += static_cast<char>('R' + rng_.below(5));
        address += static_cast<char>('A' + rng_.below(8));
        address += static_cast<char>('A' + rng_.below(8));
        address += format("%05lld", rng_.between(0, 99999));
        address += format("%05lld(NAD 83)", rng_.between(0, 99999));
        return address;
    }

    // '_' lines describe the mark, '+' lines continue them.
    void markLines()
    {
        if (s_.positioned)
            emit(body('_').at(8, "U.S. NATIONAL GRID SPATIAL ADDRESS: " + usngAddress()));
        // The marker is drawn first because it decides whether the setting needs a draw.
        const Choice& marker = rng_.pick(kMarkers);
        emit(body('_').at(8, "MARKER: " + std::string(marker.code) + " = " + std::string(marker.text)));
        // A flange-encased rod always gets the driven-rod setting without a draw; other markers
        // pick one of the five settings.
        const Choice& setting = marker.code == "F " ? kSettings[4] : rng_.pick(kSettings);
        emit(body('_').at(8, "SETTING: " + std::string(setting.code) + " = " + std::string(setting.text)));
        if (rng_.percent(85))
            emit(body('_').at(8, "STAMPING: " + s_.designation.substr(0, 40) + " " + std::to_string(s_.monumentYear)));
        if (rng_.percent(40))
            emit(body('_').at(8, "MARK LOGO: QGB"));
        if (rng_.percent(50))
            emit(
                body('_').at(8, "PROJECTION: " + std::string(rng_.pick(std::array<std::string_view, 3>{
                                                     "FLUSH", "PROJECTING 8 CENTIMETERS", "RECESSED 3 CENTIMETERS"}))));
        emit(body('_').at(8, "MAGNETIC: " + std::string(rng_.pick(std::array<std::string_view, 3>{
                                                "N = NO MAGNETIC MATERIAL", "O = OTHER MAGNETIC MATERIAL NEARBY",
                                                "R = STEEL ROD"}))));
        const std::string_view stability = rng_.pick(kStabilities);
        emit(body('_').at(8, "STABILITY: " + std::string(stability)));
        // Grade C stations get a '+' continuation line.
        if (stability[0] == 'C')
            emit(body('+').at(8, "STABILITY: HEAVE OR SETTLING MAY MOVE"));
        if (rng_.percent(45)) {
            // Drawn before the line is written, so it is fixed ahead of the date draws.
            const bool suitable = rng_.percent(80);
            emit(body('_').at(8, std::string("SATELLITE: THE SITE LOCATION WAS REPORTED AS ") +
                                     (suitable ? "" : "NOT ") + "SUITABLE FOR"));
            const long long y = rng_.between(1988, 2004);
            std::string date = std::to_string(y);
            // 60 in 100 dates gain a month and day; the month is picked in its own statement so
            // the day is the only draw among the format arguments.
            if (rng_.percent(60)) {
                const std::string month(rng_.pick(kMonthsMixed));
                date = format("%s %lld, %lld", month.c_str(), rng_.between(1, 28), y);
            }
            emit(body('+').at(8, "SATELLITE: SATELLITE OBSERVATIONS - " + date));
        }
        // Depths only for the driven-rod setting: rod 1.0 to 30.0 m, sleeve 0.3 to 1.5 m.
        if (setting.code == "49") {
            emit(body('_').at(8, "ROD/PIPE-DEPTH: " + fixedPoint(rng_.between(10, 300), 1) + " meters"));
            if (rng_.percent(60))
                emit(body('_').at(8, "SLEEVE-DEPTH  : " + fixedPoint(rng_.between(3, 15), 1) + " meters"));
        }
        blank();
    }

    void history()
    {
        emit(body().label("HISTORY", "").at(23, "Date").at(32, "Condition").at(49, "Report By"));
        int y = s_.monumentYear;
        // The first dated row is always the monumentation year.
        emit(body().label("HISTORY", "").at(23, std::to_string(y)).at(32, "MONUMENTED").at(49, "QGB"));
        // Cleared per station; descriptionAndRecoveries writes one recovery section for each year
        // stored here.
        recoveryYears_.clear();
        const long long visits = rng_.between(0, 4);
        // The loop stops once a year reaches 2004, which keeps between()'s lower bound at or below
        // its upper bound.
        for (long long i = 0; i < visits && y < 2004; ++i) {
            // Each visit is 1 to 15 years after the last, capped at 2004: after 1995 the draw is
            // 1996..2004, after 2003 only 2004.
            y = static_cast<int>(rng_.between(y + 1, std::min(2004, y + 15)));
            recoveryYears_.push_back(y);
            std::string date = std::to_string(y);
            if (rng_.percent(50)) {
                const long long month = rng_.between(1, 12);
                // The month is drawn before the day, giving an eight-digit yyyymmdd date such as
                // 19970315.
                date = format("%d%02lld%02lld", y, month, rng_.between(1, 28));
            }
            emit(body().label("HISTORY", "").at(23, date).at(32, rng_.pick(kConditions)).at(49, rng_.pick(kAgencies)));
        }
        blank();
    }

    std::string tenthsKmAndMiles(long long kmTenths)
    {
        // Miles in tenths, rounded: 400 tenths of a km gives (248,400+500)/1000 = 248, printed
        // "40.0 KM (24.8 MI)".
        return fixedPoint(kmTenths, 1) + " KM (" + fixedPoint((kmTenths * 621 + 500) / 1000, 1) + " MI)";
    }

    std::string tenthsMetresAndFeet(long long mTenths)
    {
        // Whole feet, rounded: 400 tenths of a metre gives (1,312,400+5,000)/10,000 = 131, printed
        // "40.0 M (131 FT)".
        return fixedPoint(mTenths, 1) + " M (" + std::to_string((mTenths * 3281 + 5000) / 10000) + " FT)";
    }

    std::string descriptionSentence()
    {
        // Five templates with several draws each; cat keeps their order as written.
        switch (rng_.below(5)) {
        case 0:
            return cat({"THE STATION IS ABOUT ", tenthsKmAndMiles(rng_.between(5, 400)), " ", direction(),
                        " ALONG STATE HIGHWAY ", std::to_string(rng_.between(1, 399)), " FROM ", twoWords(), "."});
        case 1:
            return cat({"TO REACH IT FROM THE ", word(), " STORE GO ", direction(), " ON COUNTY ROAD ",
                        std::to_string(rng_.between(1, 99)), " FOR ", tenthsKmAndMiles(rng_.between(5, 150)), "."});
        case 2:
            return cat({"THE MARK IS ", tenthsMetresAndFeet(rng_.between(10, 400)), " ", direction(), " OF ",
                        std::string(rng_.pick(kSurfaces)), "."});
        case 3:
            return cat({"A WITNESS POST STANDS ", tenthsMetresAndFeet(rng_.between(5, 20)), " ", direction(),
                        " OF THE MARK."});
        default:
            return cat({"THE MARK IS ABOUT LEVEL WITH THE ROAD AND ", tenthsMetresAndFeet(rng_.between(5, 60)),
                        " HIGHER THAN THE ", word(), " WASH."});
        }
    }

    std::string recoverySentence()
    {
        switch (rng_.below(4)) {
        case 0:
            return "RECOVERED AS DESCRIBED.";
        case 1:
            return cat({"THE MARK WAS FOUND IN GOOD CONDITION AND A NEW WITNESS POST WAS SET ",
                        tenthsMetresAndFeet(rng_.between(5, 20)), " ", direction(), "."});
        case 2:
            return "THE MARK WAS NOT FOUND AFTER A SEARCH OF " + std::to_string(rng_.between(10, 90)) +
                   " MINUTES. THE AREA HAS BEEN REGRADED.";
        default:
            // The prefix is fixed text, so the nested sentence is the only source of draws here.
            return "THE ROAD HAS BEEN WIDENED. " + descriptionSentence();
        }
    }

    // "'" lines from index 8; wrapped to 72 characters, or one long line.
    void text(std::string paragraph, bool longLine)
    {
        if (longLine) {
            // A long line is padded with whole sentences to at least 160 characters, then cut to
            // 292, so the line can reach 300 characters.
            while (paragraph.size() < 160)
                appendWord(paragraph, descriptionSentence());
            emit(body('\'').at(8, paragraph.substr(0, 292)));
            return;
        }
        // Normal text wraps to 72 characters from index 8.
        for (const std::string& part : wrap(paragraph, 72))
            emit(body('\'').at(8, part));
    }

    void descriptionAndRecoveries(bool longLine)
    {
        emit(body().at(33, "STATION DESCRIPTION"));
        blank();
        // The agency pick is the only draw in this expression.
        emit(body('\'').at(8, "DESCRIBED BY " + std::string(rng_.pick(kAgencyNames)) + " " +
                                  std::to_string(s_.monumentYear)));
        std::string paragraph = descriptionSentence();
        // Zero to three extra sentences after the first.
        const long long more = rng_.between(0, 3);
        for (long long i = 0; i < more; ++i)
            appendWord(paragraph, descriptionSentence());
        text(paragraph, longLine);
        // One recovery section per history visit, in the same order and with the same years.
        for (int y : recoveryYears_) {
            blank();
            emit(body().at(33, "STATION RECOVERY (" + std::to_string(y) + ")"));
            blank();
            std::string initials;
            // Three initials, each its own draw.
            for (int i = 0; i < 3; ++i)
                initials += static_cast<char>('A' + rng_.below(26));
            emit(body('\'').at(8, "RECOVERY NOTE BY " + std::string(rng_.pick(kAgencyNames)) + " " + std::to_string(y) +
                                      " (" + initials + ")"));
            text(recoverySentence(), false);
        }
    }

    // References held for the writer's life; generate owns options and quads for that whole time.
    const Options& options_;
    Rng& rng_;
    const std::vector<std::string>& quads_;
    const std::string state_;
    // Points into kRegions or kMainland, both static.
    const Region& region_;
    // Views a string literal, so it stays valid for the whole run.
    const std::string_view eol_;
    std::string* out_ = nullptr;
    Station s_;
    // Filled by history() and read by descriptionAndRecoveries() for the same station.
    std::vector<int> recoveryYears_;
};

bool isCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}
bool isLetter(char c)
{
    return isCapital(c) || (c >= 'a' && c <= 'z');
}

// The n-th PID after the first: four digits, carrying into the letters.
std::string pidAt(const Options& options, std::uint64_t n)
{
    // The prefix counts as two base-26 digits above four decimal digits: "AB" with 5 gives
    // 0*260000 + 1*10000 + 5 = 10,005.
    const std::uint64_t first = static_cast<std::uint64_t>(options.pidPrefix[0] - 'A') * 26 * 10000 +
                                static_cast<std::uint64_t>(options.pidPrefix[1] - 'A') * 10000 +
                                static_cast<std::uint64_t>(options.firstPidNumber);
    // Wraps modulo 6,760,000, so "ZZ9999" is followed by "AA0000"; from "AB0005", n = 9,995 gives
    // 20,000, printed "AC0000".
    const std::uint64_t value = (first + n) % (26ull * 26 * 10000);
    return format("%c%c%04llu", static_cast<char>('A' + value / 260000), static_cast<char>('A' + value / 10000 % 26),
                  static_cast<unsigned long long>(value % 10000));
}

// '1', 8 blanks, the bureau, a comma; the retrieval date from index 54.
std::string headerLine(const std::string& date)
{
    // The fixed text is padded to 54 so the date always starts at index 54.
    return leftAligned("1        Quarndale Geomark Bureau,   Retrieval Date =", 54) + date;
}

} // namespace

void validate(const Options& options)
{
    // Either case is accepted; StationWriter upper-cases the state before use.
    if (options.state.size() != 2 || !isLetter(options.state[0]) || !isLetter(options.state[1]))
        throw std::invalid_argument("state must be two letters");
    if (options.county < 0 || options.county > 999)
        throw std::invalid_argument("county must be 0-999");
    if (options.pidPrefix.size() != 2 || !isCapital(options.pidPrefix[0]) || !isCapital(options.pidPrefix[1]))
        throw std::invalid_argument("PID prefix must be two capital letters");
    if (options.firstPidNumber < 0 || options.firstPidNumber > 9999)
        throw std::invalid_argument("first PID number must be 0-9999");
    // Zero turns point mode off, and the upper bound limits the square to one degree on each side.
    if (options.nearSeconds < 0 || options.nearSeconds > 3600)
        throw std::invalid_argument("the distance from the point must be 0-3600 seconds");
    // angleValue gives -1 for bad text, which is below any positive limit, so one test rejects
    // both unparsable points and points closer to zero than the radius; with 30 seconds, "00 00
    // 20" (2,000,000) is rejected.
    if (options.nearSeconds > 0 && (angleValue(options.nearLatitude) < options.nearSeconds * kSecond ||
                                    angleValue(options.nearLongitude) < options.nearSeconds * kSecond))
        throw std::invalid_argument("the point must be \"dd mm ss\" and \"ddd mm ss\"");
}

std::size_t generate(const Options& options, std::ostream& out)
{
    validate(options);
    // All later draws come from this one generator, so the seed fixes the whole output.
    Rng rng(options.seed);

    // A given retrieval date skips these three draws, which shifts every later draw, so the same
    // seed then gives different stations.
    const std::string date = !options.retrievalDate.empty()
                                 ? options.retrievalDate
                                 : cat({std::string(rng.pick(kMonths)), " ", std::to_string(rng.between(1, 28)), ", ",
                                        std::to_string(rng.between(2001, 2006))});
    const std::string header = headerLine(date);

    // A county has a handful of quads that its stations share.
    std::vector<std::string> quads;
    // Six quads drawn once per run and shared by every station.
    for (int i = 0; i < 6; ++i)
        quads.push_back(cat({std::string(rng.pick(kWords)), " ", std::string(rng.pick(kWords)), " (",
                             std::to_string(rng.between(1950, 1995)), ")"}));

    StationWriter writer(options, rng, quads);
    // Reused per station so that each is built whole before it is written.
    std::string station;
    std::uint64_t written = 0;
    std::size_t count = 0;
    // With a byte target the loop ends after the first station that reaches or passes it, so
    // output can exceed the target by up to one station; otherwise exactly options.stations are
    // written.
    while (options.targetBytes > 0 ? written < options.targetBytes : count < options.stations) {
        station.clear();
        // The first station is always long when long lines are on, with no draw because of the
        // short-circuit; later ones are long 1 time in 8.
        const bool longLine = options.longLines && (count == 0 || rng.below(8) == 0);
        writer.write(pidAt(options, count), header, longLine, station);
        out.write(station.data(), static_cast<std::streamsize>(station.size()));
        // A failed write stops the run; the failed station is not counted in the result.
        if (!out)
            break;
        written += station.size();
        ++count;
    }
    return count;
}

// Runs generate into a string stream and returns the text; the station count is dropped.
std::string generateString(const Options& options)
{
    std::ostringstream out;
    generate(options, out);
    return std::move(out).str();
}

} // namespace dsgen
