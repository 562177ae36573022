/*
 * Reads the text at column 54 of a datasheet file's first header line and turns it into a year,
 * month and day string, so that two files' dates can be compared as text. GetRetrievalDate finds
 * the line with a LineReader, trims the text and passes it to DateToYmd. DateToYmd gets the month
 * from a three-letter name and takes the day and year from the digits around the first comma.
 * isOlderUpdate compares two such results.
 */
#include "pellorin/core/retrieval_date.h"

#include <cstdio>

#include "datasheet/datasheet_format.h"
#include "datasheet/profile.h"
#include "platform/line_reader.h"

namespace pellorin {

namespace {

bool isLetter(char c)
{
    return ds::isUpper(c) || ds::isLower(c);
}

// The digits of text[from, to), other characters skipped; `stars` when there
// are more than `most`, else "%02d" of their value ("00" for none).
std::string digitsPart(std::string_view text, std::size_t from, std::size_t to, std::size_t most, const char* stars)
{
    std::string digits;
    for (std::size_t i = from; i < to && i < text.size(); ++i)
        if (ds::isDigit(text[i]))
            digits += text[i];
    // Too many digits gives the stars in place of a number: with `most` 2, the digits "123" give
    // "**", while "7" gives "07".
    if (digits.size() > most)
        return stars;
    int value = 0;
    for (char d : digits)
        value = value * 10 + (d - '0');
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

} // namespace

int CharIndex(std::string_view text, char character)
{
    const auto at = text.find(character);
    // A character that is absent gives 0, the same as a match at the first position.
    return at == std::string_view::npos ? 0 : static_cast<int>(at);
}

void TrimLineEnd(std::string& text)
{
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        // Only printable ASCII from 0x21 to 0x7E stops the trim, so trailing spaces, CR, LF, tabs
        // and bytes of 0x7F and above are all removed.
        if (c > ' ' && c < 0x7F)
            break;
        text.pop_back();
    }
}

std::string DateToYmd(std::string_view source)
{
    // At most 50 characters are looked at, and a NUL ends the text early.
    std::string text(source.substr(0, 50));
    if (const auto nul = text.find('\0'); nul != std::string::npos)
        text.resize(nul);
    for (char& c : text)
        c = ds::toUpper(c);

    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    std::string month = "**";
    // The first name in calendar order that occurs anywhere in the text wins; with none, the month
    // stays "**".
    for (int m = 0; m < 12; ++m) {
        if (text.find(kMonths[m]) != std::string::npos) {
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%02d", m + 1);
            month = buffer;
            break;
        }
    }

    // With no letter this stays 0, so the day is then read from index 1.
    std::size_t lastLetter = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (isLetter(text[i]))
            lastLetter = i;
    const auto comma = static_cast<std::size_t>(CharIndex(text, ','));

    const std::string day = digitsPart(text, lastLetter + 1, comma, 2, "**");
    // The year starts two characters past the comma, skipping the comma and one following
    // character; only digits count after that.
    const std::string year = digitsPart(text, comma + 2, text.size(), 4, "****");
    return year + month + day;
}

bool GetRetrievalDate(const std::string& path, std::string& out)
{
    platform::LineReader reader(ds::kPellorin.readLength());
    if (!reader.open(path))
        return false;
    std::string dateText;
    std::string_view piece;
    // At most 300 reads. A file with no header line in them returns true with an empty date text.
    for (int reads = 0; reads < 300 && reader.next(piece); ++reads) {
        if (ds::isHeaderLine(piece)) {
            // A header line of 54 characters or fewer leaves the date text empty.
            if (piece.size() > 54)
                dateText = std::string(piece.substr(54, 50));
            break;
        }
    }
    // On a read failure `out` is left untouched.
    if (reader.failed())
        return false;
    TrimLineEnd(dateText);
    out = DateToYmd(dateText);
    return true;
}

bool isOlderUpdate(std::string_view oldDate, std::string_view upDate)
{
    // The comparison is of the first eight characters as text. '*' sorts below the digits, so an
    // unknown month or day sorts as earlier.
    return oldDate.substr(0, 8) > upDate.substr(0, 8);
}

} // namespace pellorin
