/*
 * Pulls fields out of datasheet lines by fixed columns: the PID and designation, latitude and
 * longitude, and one-character order and class codes. The codes are found by matching table
 * phrases at index 7 or 34. Each parser returns early on a short line and writes only the outputs
 * it finds. The ellipsoid phrases are tried only when the profile enables ellipsoid orders, and
 * FIFTH only when it also allows a fifth order.
 */
#include "datasheet/line_parsers.h"

#include <array>

#include "datasheet/datasheet_format.h"

namespace ds {

namespace {

// Control characters (CR and LF among them) end a designation; bytes of
// 8-bit text are kept as they are.
bool isControl(char c)
{
    // The cast keeps bytes of 8-bit text above 0x7f out of the test, since a signed char would
    // make them negative and so below 0x20.
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

// Chooses which output an order phrase fills.
enum class Target { Horizontal, Vertical, Ellipsoid };

struct OrderPhrase {
    std::string_view phrase; // compared at index 7 over its full length
    char code;
    Target target;
};

// Order matters: first match wins, so "THIRD ?" stands before "THIRD".
constexpr std::array<OrderPhrase, 23> kOrderPhrases{{
    {"  HORZ ORDER  -  A", 'A', Target::Horizontal},
    {"  HORZ ORDER  -  B", 'B', Target::Horizontal},
    {"  HORZ ORDER  -  FIRST", '1', Target::Horizontal},
    {"  HORZ ORDER  -  SECOND", '2', Target::Horizontal},
    {"  HORZ ORDER  -  THIRD", '3', Target::Horizontal},
    {"  HORZ ORDER  -  SPECIAL (CORS)", 'A', Target::Horizontal},
    {"  VERT ORDER  -  FIRST", '1', Target::Vertical},
    {"  VERT ORDER  -  SECOND", '2', Target::Vertical},
    {"  VERT ORDER  -  THIRD ?", '?', Target::Vertical},
    {"  VERT ORDER  -  THIRD", '3', Target::Vertical},
    {"  VERT ORDER  -  * POSTED, Code A", 'a', Target::Vertical},
    {"  VERT ORDER  -  * POSTED, Code B", 'b', Target::Vertical},
    {"  VERT ORDER  -  * POSTED, Code C", 'c', Target::Vertical},
    {"  VERT ORDER  -  * POSTED, Code D", 'd', Target::Vertical},
    {"  VERT ORDER  -  * POSTED, Code E", 'e', Target::Vertical},
    {"  VERT ORDER  -  * POSTED, Code F", 'f', Target::Vertical},
    {"  VERT ORDER  -  * POSTED, Code N", 'n', Target::Vertical},
    {"  VERT ORDER  -  ?", '?', Target::Vertical},
    {"  ELLP ORDER  -  FIRST", '1', Target::Ellipsoid},
    {"  ELLP ORDER  -  SECOND", '2', Target::Ellipsoid},
    {"  ELLP ORDER  -  THIRD", '3', Target::Ellipsoid},
    {"  ELLP ORDER  -  FOURTH", '4', Target::Ellipsoid},
    {"  ELLP ORDER  -  FIFTH", '5', Target::Ellipsoid},
}};

struct ClassPhrase {
    std::string_view phrase; // compared at index 34
    char code;
};

// "CLASS III" stands before "CLASS II" and "CLASS I", whose text it begins with, so the longest
// match wins.
constexpr std::array<ClassPhrase, 4> kClassPhrases{{
    {"CLASS III", '3'}, {"CLASS II", '2'}, {"CLASS I", '1'}, {"CLASS 0", '0'}, // vertical lines only
}};

} // namespace

void ParseDesignation(std::string_view line, std::string& pid, std::string& designation)
{
    // A line under 7 characters leaves both outputs unchanged, and one of 7 to 24 characters sets
    // only the PID.
    if (line.size() < 7)
        return;
    pid.assign(line.substr(1, 6));
    if (line.size() < 25)
        return;
    // Takes at most 40 characters, fewer on a shorter line.
    std::string_view name = line.substr(24, 40);
    // At least one character is always kept, even a control one; a name that ends within the 40
    // loses its trailing CR or LF.
    while (name.size() > 1 && isControl(name.back()))
        name.remove_suffix(1);
    designation.assign(name);
}

bool isPositionLine(std::string_view line)
{
    // The size test keeps line[21] in range, so "* NAD" at index 7 counts only with '-' at index
    // 21.
    return hasAt(line, 7, kPositionLabel) || (hasAt(line, 7, kNadLabel) && line.size() > 21 && line[21] == '-');
}

void ParsePosition(std::string_view line, std::string& latitude, std::string& longitude)
{
    // Both fields are read only when the line reaches 57 characters; otherwise both outputs stay
    // unchanged.
    if (line.size() < 57)
        return;
    latitude.assign(line.substr(24, 10));
    longitude.assign(line.substr(45, 11));
}

void ParseOrder(std::string_view line, std::string& horizontal, std::string& ellipsoid, std::string& vertical,
                const Profile& profile)
{
    // Lines under 24 characters leave all three outputs unchanged.
    if (line.size() < 24)
        return;
    for (const auto& row : kOrderPhrases) {
        if (row.target == Target::Ellipsoid) {
            // All ellipsoid phrases are skipped without ellipsoidOrders, and FIFTH is also skipped
            // without fifthEllipsoidOrder.
            if (!profile.ellipsoidOrders || (row.code == '5' && !profile.fifthEllipsoidOrder))
                continue;
        }
        if (!hasAt(line, 7, row.phrase))
            continue;
        std::string& out = row.target == Target::Horizontal ? horizontal
                           : row.target == Target::Vertical ? vertical
                                                            : ellipsoid;
        // Replaces the output with the single code, and only the first matching phrase writes.
        out.assign(1, row.code);
        return;
    }
}

void ParseClass(std::string_view line, std::string& verticalClass, std::string& ellipsoidClass)
{
    if (line.size() < 24)
        return;
    bool vertical = hasAt(line, 7, kVertOrderLabel);
    bool ellipsoid = hasAt(line, 7, kEllpOrderLabel);
    if (!vertical && !ellipsoid)
        return;
    for (const auto& row : kClassPhrases) {
        // Ellipsoid lines take no CLASS 0 code.
        if (ellipsoid && row.code == '0')
            continue;
        if (hasAt(line, 34, row.phrase)) {
            (vertical ? verticalClass : ellipsoidClass).assign(1, row.code);
            return;
        }
    }
    // A vertical line with no class phrase but containing "Code" clears any earlier vertical
    // class.
    if (vertical && line.find("Code") != std::string_view::npos)
        verticalClass.clear();
}

} // namespace ds
