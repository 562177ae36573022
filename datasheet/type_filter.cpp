/*
 * Turns a station-type code into a rule, a set of texts expected in datasheet lines, and decides
 * whether one station passes by scanning its datasheet from a byte offset. typeRule handles the
 * five whole codes directly from tables. For other codes the first character picks horizontal,
 * vertical, GPS or ellipsoid, and the third character picks the order. StationMatchesType borrows
 * the caller's LineReader, so it saves the reader's position and piece length and restores both
 * after the scan. The remaining functions map the dialog's list items to codes and order
 * characters.
 */
#include "datasheet/type_filter.h"

#include "datasheet/datasheet_format.h"
#include "datasheet/station_scanner.h"

namespace ds {

namespace {

using namespace std::string_view_literals;

// Each table lists texts expected at index 9 of a body line, and a rule passes when any one of
// them is there. The spaces are part of each text, so the exact spacing after the label must
// match.
constexpr std::string_view kFbn[] = {"FBN CONTROL -  "sv, "FBN         -  "sv};
constexpr std::string_view kCbn[] = {"CBN CONTROL -  "sv, "CBN         -  "sv};
constexpr std::string_view kCor[] = {"CORS        -  "sv};
constexpr std::string_view kPac[] = {"PACS        -  "sv};
constexpr std::string_view kSac[] = {"SACS        -  "sv};
constexpr std::string_view kEll[] = {"ELLIP HEIGHT- "sv};

// Only the prefix, so the '0' order accepts a line of any horizontal order.
constexpr std::string_view kHorzAny[] = {"HORZ ORDER"sv};
// A to second order take their own order and every higher one; third takes
// only itself.
constexpr std::string_view kHorzA[] = {"HORZ ORDER  -  A"sv, "HORZ ORDER  -  SPECIAL (CORS)"sv};
constexpr std::string_view kHorzB[] = {"HORZ ORDER  -  B"sv, "HORZ ORDER  -  A"sv, "HORZ ORDER  -  SPECIAL (CORS)"sv};
constexpr std::string_view kHorz1[] = {"HORZ ORDER  -  FIRST"sv, "HORZ ORDER  -  A"sv, "HORZ ORDER  -  B"sv,
                                       "HORZ ORDER  -  SPECIAL (CORS)"sv};
constexpr std::string_view kHorz2[] = {"HORZ ORDER  -  SECOND"sv, "HORZ ORDER  -  FIRST"sv, "HORZ ORDER  -  A"sv,
                                       "HORZ ORDER  -  B"sv, "HORZ ORDER  -  SPECIAL (CORS)"sv};
constexpr std::string_view kHorz3[] = {"HORZ ORDER  -  THIRD"sv};

constexpr std::string_view kVertAny[] = {"VERT ORDER"sv};
constexpr std::string_view kVert1[] = {"VERT ORDER  -  FIRST"sv, "VERT ORDER  -  A"sv, "VERT ORDER  -  B"sv};
constexpr std::string_view kVert2[] = {"VERT ORDER  -  SECOND"sv, "VERT ORDER  -  FIRST"sv, "VERT ORDER  -  A"sv,
                                       "VERT ORDER  -  B"sv};
// Morvane's V-3 takes the first two only.
constexpr std::string_view kVert3[] = {"VERT ORDER  -  THIRD"sv, "VERT ORDER  -  ?"sv, "VERT ORDER  -  * POSTED"sv,
                                       "VERT ORDER  -  * READJUST"sv};
// Single-text tables for the 'P' and 'M' vertical orders. kVert3 holds the same two texts in its
// last two places, and verticalRule keeps or drops them depending on the profile.
constexpr std::string_view kVertPosted[] = {"VERT ORDER  -  * POSTED"sv};
constexpr std::string_view kVertReadjust[] = {"VERT ORDER  -  * READJUST"sv};

// Tested at index 41 rather than 9, and only together with '_' at index 7; see lineMatchesRule.
constexpr std::string_view kGpsText = "REPORTED AS SUITABLE FOR"sv;

// An unknown order character gives a rule with no texts and gps false, which lineMatchesRule never
// passes.
TypeRule horizontalRule(char order)
{
    switch (order) {
    case '0':
        return {kHorzAny};
    case 'A':
        return {kHorzA};
    case 'B':
        return {kHorzB};
    case '1':
        return {kHorz1};
    case '2':
        return {kHorz2};
    case '3':
        return {kHorz3};
    default:
        return {};
    }
}

// Like horizontalRule, but third order depends on the profile, and 'P' and 'M' each select a
// single text.
TypeRule verticalRule(char order, const Profile& profile)
{
    switch (order) {
    case '0':
        return {kVertAny};
    case '1':
        return {kVert1};
    case '2':
        return {kVert2};
    case '3':
        // With profile.thirdVerticalTakesPosted all four texts are kept; otherwise only THIRD and
        // '?'. first(n) views the static array, so the rule never outlives its texts.
        return {std::span<const std::string_view>(kVert3).first(profile.thirdVerticalTakesPosted ? 4 : 2)};
    case 'P':
        return {kVertPosted};
    case 'M':
        return {kVertReadjust};
    default:
        return {};
    }
}

} // namespace

// Whole codes are tested before the first-character switch. Any other code starting with 'G' or
// 'E' gives the GPS or ellipsoid rule whatever its other characters are.
TypeRule typeRule(std::string_view code, const Profile& profile)
{
    if (code == "FBN")
        return {kFbn};
    if (code == "CBN")
        return {kCbn};
    if (code == "COR")
        return {kCor};
    if (code == "PAC")
        return {kPac};
    if (code == "SAC")
        return {kSac};
    if (code.empty())
        return {};
    // The order is the third character ("H-2" gives '2'). A code shorter than three characters
    // gets '\0', which both order switches turn into an empty rule.
    const char order = code.size() > 2 ? code[2] : '\0';
    switch (code[0]) {
    case 'H':
        return horizontalRule(order);
    case 'V':
        return verticalRule(order, profile);
    case 'G':
        // No texts; the gps flag makes lineMatchesRule test its own positions instead.
        return {{}, true};
    case 'E':
        return {kEll};
    default:
        return {};
    }
}

// A GPS rule ignores texts. Any other rule needs a character at index 9 and one of its texts
// starting there, so an empty rule always fails.
bool lineMatchesRule(std::string_view line, const TypeRule& rule)
{
    if (rule.gps)
        return line.size() > 7 && line[7] == '_' && hasAt(line, 41, kGpsText);
    // Most lines fail on the first letter; compare whole texts only then.
    if (line.size() <= 9)
        return false;
    for (std::string_view text : rule.texts)
        if (line[9] == text[0] && hasAt(line, 9, text))
            return true;
    return false;
}

bool StationMatchesType(std::string_view code, std::string_view pid, platform::LineReader& file, std::uint64_t offset,
                        const Profile& profile)
{
    if (isAnyType(code))
        return true;
    struct Test {
        TypeRule rule;
        std::size_t readLength;
        bool passes = false;
        bool open(const Station&) { return true; }
        bool line(std::string_view line, std::uint64_t, bool carriesPid)
        {
            // Only lines that carry the station's PID and are body lines count. Each is cut to
            // readLength first, so text past that length cannot make the station pass. Returning
            // false stops the scan at the first passing line, leaving passes true.
            passes = carriesPid && isBodyLine(line) && lineMatchesRule(line.substr(0, readLength), rule);
            return !passes;
        }
        bool close(const Station&) { return true; }
    } test{typeRule(code, profile), profile.readLength()};
    const std::uint64_t remembered = file.position();
    const std::size_t pieceLength = file.pieceLength();
    // The reader is shared with the caller, so its position and piece length are saved here and
    // restored below, before the answer is returned.
    file.setPieceLength(0);
    // A station that cannot be found at its offset does not pass.
    StationScanner scanner(file);
    scanStationAt(scanner, offset, pid, test);
    file.setPieceLength(pieceLength);
    file.seek(remembered);
    return test.passes;
}

// The lambda owns the moved code and a copy of the profile but holds file by reference, so that
// reader must outlive the returned test.
TypeTest makeTypeTest(std::string code, platform::LineReader& file, const Profile& profile)
{
    if (isAnyType(code))
        return {};
    return [code = std::move(code), &file, profile](std::string_view pid, std::uint64_t offset) {
        return StationMatchesType(code, pid, file, offset, profile);
    };
}

std::string typeCodeWithOrder(std::string_view code, char order)
{
    // The code is a C string: an empty one's first character is its
    // terminator, and so is the result's.
    if (code.empty())
        return {};
    // Only the first character is kept: "V-3" with 'P' gives "V-P".
    return {code[0], '-', order};
}

// Whole items are compared exactly. CORS, PACS and SACS items are matched only by their beginning,
// so any text may follow. Every other item, empty included, yields kAnyTypeCode.
std::string typeCodeForItem(std::string_view item)
{
    struct Whole {
        std::string_view item;
        std::string_view code;
    };
    static constexpr Whole kWhole[] = {
        {"Any Type", "X-0"},
        {"Only Federal Base", "FBN"},
        {"Only Cooperative Base", "CBN"},
        {"Only Horizontal Control", "H-0"},
        {"Only Vertical Control", "V-0"},
        {"Only Stations with Ellipsoidal Heights", "ELL"},
        {"Only Sites suitable for GPS", "GPS"},
    };
    for (const Whole& w : kWhole)
        if (item == w.item)
            return std::string(w.code);
    if (item.starts_with("Only CORS"))
        return "COR";
    if (item.starts_with("Only PACS"))
        return "PAC";
    if (item.starts_with("Only SACS"))
        return "SAC";
    return std::string(kAnyTypeCode);
}

namespace {

struct OrderText {
    std::string_view text;
    char order;
};

// Texts are tried in table order, and the first one found anywhere in the item wins. With none
// found the result is '0', the any-order character.
char firstOrderContained(std::string_view item, std::span<const OrderText> texts)
{
    for (const OrderText& t : texts)
        if (item.find(t.text) != std::string_view::npos)
            return t.order;
    return '0';
}

} // namespace

char horizontalOrderForItem(std::string_view item)
{
    static constexpr OrderText kTexts[] = {
        {"A Order", 'A'}, {"B Order", 'B'}, {"1st Order", '1'}, {"2nd Order", '2'}, {"3rd Order", '3'}};
    return firstOrderContained(item, kTexts);
}

// The same search with vertical texts; POSTED gives 'P' and M-HEIGHT gives 'M'.
char verticalOrderForItem(std::string_view item)
{
    static constexpr OrderText kTexts[] = {
        {"1st Order", '1'}, {"2nd Order", '2'}, {"3rd Order", '3'}, {"POSTED", 'P'}, {"M-HEIGHT", 'M'}};
    return firstOrderContained(item, kTexts);
}

} // namespace ds
