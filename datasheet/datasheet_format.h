#pragma once
// The datasheet text format: header lines, body lines, the header test.
#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>
#include <string_view>
#include <type_traits>

#include "datasheet/line_parsers.h"
#include "datasheet/profile.h"

namespace ds {

// A station's datasheet begins with a line that starts with these 33 characters.
inline constexpr std::string_view kHeaderStart = "1        Quarndale Geomark Bureau";
// Readers that copy or show one datasheet want the comma after the name too.
inline constexpr std::string_view kHeaderWithComma = "1        Quarndale Geomark Bureau,";

inline bool isHeaderLine(std::string_view line)
{
    return !line.empty() && line[0] == '1' && line.substr(0, kHeaderStart.size()) == kHeaderStart;
}

inline bool isHeaderWithComma(std::string_view line)
{
    return line.substr(0, kHeaderWithComma.size()) == kHeaderWithComma;
}

inline bool isUpper(char c)
{
    auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z';
}

inline bool isDigit(char c)
{
    auto u = static_cast<unsigned char>(c);
    return u >= '0' && u <= '9';
}

inline bool isLower(char c)
{
    auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z';
}

// ASCII letters only: 8-bit characters never change case.
inline char toUpper(char c)
{
    return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

// A line the loaders read: a blank, then the PID's first (upper-case) letter.
inline bool isBodyLine(std::string_view line)
{
    return line.size() >= 2 && line[0] == ' ' && isUpper(line[1]);
}

// The PID a body line holds at index 1-6 (after its blank): two capital
// letters and four digits; empty when the line holds none. Text such as
// " DATABASE = ..." after a header is a body line that holds no PID.
inline std::string_view heldPid(std::string_view line)
{
    if (line.size() < 7 || line[0] != ' ' || !isUpper(line[1]) || !isUpper(line[2]))
        return {};
    for (std::size_t i = 3; i < 7; ++i)
        if (!isDigit(line[i]))
            return {};
    return line.substr(1, 6);
}

// Whether the text at `index` of the line begins with `label` (false when the
// line is too short to hold it).
inline bool hasAt(std::string_view line, std::size_t index, std::string_view label)
{
    return line.size() >= index + label.size() && line.compare(index, label.size(), label) == 0;
}

// Where a line read up to its LF holds the next line too, after a CR that
// is not its line end (a line whose LF was lost): when what follows the CR
// begins a header line or holds a PID. The index after that CR, or npos.
// `breaksInside` is set when the line before that index holds another CR
// that no LF follows, before its end: text that opens nothing, which stays
// in the line (outputs keep such a line as it stands) but is a line of its
// own for ds::StationScanner.
std::size_t hiddenLineStartAfterCr(std::string_view line, bool& breaksInside);
inline std::size_t hiddenLineStart(std::string_view line, bool& breaksInside)
{
    breaksInside = false;
    // Nearly every line holds no CR but the one before its LF: looked for
    // without a call.
    std::size_t n = line.size();
    if (n > 0 && line[n - 1] == '\n')
        --n;
    if (n > 0 && line[n - 1] == '\r')
        --n;
    const char* p = line.data();
#if defined(__SSE2__)
    // Sixteen bytes at a time; the last block overlaps the one before.
    if (n >= 16) {
        const __m128i cr = _mm_set1_epi8('\r');
        for (std::size_t i = 0;; i += 16) {
            const std::size_t at = i + 16 <= n ? i : n - 16;
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)) != 0)
                return hiddenLineStartAfterCr(line, breaksInside);
            if (at + 16 >= n)
                return std::string_view::npos;
        }
    }
#endif
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] == '\r')
            return hiddenLineStartAfterCr(line, breaksInside);
    return std::string_view::npos;
}

// Calls each(part, index) for each line that `line` (read up to its LF)
// holds: the line itself, or its parts split after the CRs that
// hiddenLineStart finds; a part before such a CR ends with it. An `each`
// that takes a third argument gets the part's breaksInside, for
// ds::StationScanner. `each` returns whether to go on; false when it
// stopped.
template <typename Each>
bool forEachLineIn(std::string_view line, Each&& each)
{
    std::size_t at = 0;
    for (;;) {
        bool breaksInside = false;
        const std::size_t hidden = hiddenLineStart(line.substr(at), breaksInside);
        const std::string_view part = hidden == std::string_view::npos ? line.substr(at) : line.substr(at, hidden);
        bool more;
        if constexpr (std::is_invocable_v<Each&, std::string_view, std::size_t, bool>)
            more = each(part, at, breaksInside);
        else
            more = each(part, at);
        if (hidden == std::string_view::npos || !more)
            return more;
        at += hidden;
    }
}

// True when one of the first 100 reads of the file begins with the header
// start. False when the file cannot be opened; `unreadable`, when given,
// then tells whether it could not be opened or read.
bool IsDatasheetFile(const std::string& path, const Profile& profile = kKavro, bool* unreadable = nullptr);

} // namespace ds
