/*
 * Finds which data item a click in a datasheet viewer falls on and fetches that item's section of
 * the readme. explainItem first checks that the lines look like a datasheet. It then takes up to
 * 149 characters from the clicked position and matches them against keyword rows to get a title.
 * Next it tries the readme places in order and accepts the first whose first 200 lines hold an
 * item heading. Finally it reads the titled section from that file, and a missing title or section
 * yields the no-information line.
 */
#include "datasheet/item_explain.h"

#include <array>
#include <initializer_list>

#include "datasheet/datasheet_format.h"
#include "platform/files.h"
#include "platform/line_reader.h"

namespace ds {

namespace {

// The most characters clickedPiece collects, CR and LF included.
constexpr std::size_t kPieceLength = 149;
constexpr std::size_t kReadmeProbeLines = 200;
constexpr std::string_view kItemMark = "DATA ITEM:";
constexpr std::string_view kReadmeName = "DSDATA.TXT";

// A title and the substrings, any one of which selects it.
struct KeywordRow {
    std::initializer_list<std::string_view> keywords;
    std::string_view title;
};

// Tried in this order: the single characters come last, so they only claim
// lines that no labelled line or phrase has claimed.
const std::array<KeywordRow, 26> kKeywordRows{{
    {{"  FBN         -", "  CBN         -", "  CORS        -", "  PACS        -", "  SACS        -", "  TIDLE BM    -"},
     "DATA ITEM: Special Control Station Header"},
    {{"  CORS_ID     -"}, "DATA ITEM: CORS Identifier"},
    {{"  DESIGNATION -"}, "DATA ITEM: Designation"},
    {{"  PID         -"}, "DATA ITEM: Station Permanent Identifier (PID)"},
    {{"  STATE/COUNTY-"}, "DATA ITEM: STATE/COUNTY"},
    {{"  COUNTRY     -"}, "DATA ITEM: STATE/COUNTY"},
    {{"  USGS QUAD   -"}, "DATA ITEM: USGS Quad"},
    {{"*CURRENT SURVEY CONTROL", "____________________________", "* NAD 83", "* NAVD 88", "* LOCAL"},
     "DATA ITEM: Current Survey Control"},
    {{"  X           -", "  Y           -", "  Z           -"}, "DATA ITEM: X, Y, Z"},
    {{"  EPOCH DATE  -"}, "DATA ITEM: Epoch Date"},
    {{"  LAPLACE CORR-"}, "DATA ITEM: Laplace Correction"},
    {{"  ELLIP HEIGHT-"}, "DATA ITEM: Ellipsoid Height"},
    {{"  GEOID HEIGHT-"}, "DATA ITEM: Geoid Height"},
    {{"  DYNAMIC HT  -"}, "DATA ITEM: Dynamic Height"},
    {{"  MODELED GRAV-"}, "DATA ITEM: Modeled Gravity"},
    {{"ORDER  -  "}, "DATA ITEM: Survey Control Order and Class"},
    {{"SUPERSEDED SURVEY CONTROL", "  NAD 83", "  NAD 27", "  NAVD 88", "  NGVD 29", "  LOCAL", "GP("},
     "DATA ITEM: Superseded Survey Control"},
    {{"  HISTORY     -"}, "DATA ITEM: Recovery History Records"},
    {{"_MARKER:", "_SETTING:", "+SETTING:", "_MAGNETIC:", "_STAMPING:", "_STABILITY:", "+STABILITY:", "+SATELLITE:"},
     "DATA ITEM: Mark Setting Information"},
    {{";"}, "DATA ITEM: Grid Coordinate Systems:"},
    {{":"}, "DATA ITEM: Grid Azimuth for Primary Reference Object"},
    {{"|"}, "DATA ITEM: Box Score"},
    {{".The horizontal"}, "DATA ITEM: Text regarding Horizontal Control"},
    {{".The orthometric"}, "DATA ITEM: Text regarding Vertical Control"},
    {{"."}, "DATA ITEM: Text regarding Other Data Control"},
    {{"STATION DESCRIPTION", "STATION RECOVERY", "'"}, "DATA ITEM: Description and Recovery text"},
}};

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

} // namespace

bool memoHoldsDatasheet(const std::vector<std::string>& lines)
{
    // Only the first seven lines are checked, or all of them when there are fewer.
    const std::size_t count = std::min<std::size_t>(lines.size(), 7);
    for (std::size_t i = 0; i < count; ++i)
        if (lines[i].compare(0, kHeaderStart.size(), kHeaderStart) == 0)
            return true;
    return false;
}

std::size_t wordStart(std::string_view line, std::size_t column)
{
    // Example: in "AB CD", column 4 backs up to 3, just after the blank; column 9 is clamped to 5
    // and also ends at 3.
    std::size_t start = std::min(column, line.size());
    while (start > 0 && line[start - 1] != ' ')
        --start;
    return start;
}

std::string clickedPiece(const std::vector<std::string>& lines, std::size_t position)
{
    std::string piece;
    std::size_t lineStart = 0;
    for (const auto& line : lines) {
        // Each line is counted with two break characters, as memo positions count them.
        const std::size_t lineEnd = lineStart + line.size() + 2; // with its CR LF
        // Only the line holding the position adds to the piece, and then each later line, because
        // the position is moved to that line's start.
        if (position < lineEnd) {
            const std::size_t from = position - lineStart;
            // A position on the line's break adds no text, only the break characters not yet
            // passed.
            if (from < line.size())
                piece.append(line, from, kPieceLength - piece.size());
            const char* const breakChars = "\r\n";
            // i starts at 0 when the position is on the text and at 1 when it is on the LF.
            // Example: on a 10-character line, offset 11 gives from 11 and i 1, so only LF is
            // added.
            for (std::size_t i = std::max(from, line.size()) - line.size(); i < 2 && piece.size() < kPieceLength; ++i)
                piece.push_back(breakChars[i]);
            // Moving the position to the next line's start lets the following lines qualify while
            // the piece is still short.
            position = lineEnd;
            if (piece.size() >= kPieceLength)
                break;
        }
        lineStart = lineEnd;
    }
    // The search starts at index 6, so breaks within the first six characters stay; a click just
    // before a line end thus keeps the start of the next line.
    const std::size_t cut = piece.find_first_of("\r\n", 6);
    if (cut != std::string::npos)
        piece.resize(cut);
    return piece;
}

std::string_view itemTitle(std::string_view piece)
{
    // The first matching row wins, so row order settles overlaps such as ".The horizontal" against
    // ".".
    for (const auto& row : kKeywordRows)
        for (std::string_view keyword : row.keywords)
            if (contains(piece, keyword))
                return row.title;
    return {};
}

bool readmeHasItems(const std::string& path)
{
    platform::LineReader reader;
    // Directories and files that fail to open are rejected.
    if (!platform::isRegularFile(path) || !reader.open(path))
        return false;
    std::string_view line;
    // Stops after 200 lines or at the end of the file, whichever comes first.
    for (std::size_t count = 0; count < kReadmeProbeLines && reader.next(line); ++count)
        if (contains(line, kItemMark))
            return true;
    return false;
}

std::vector<std::string> readmePlaces(const std::string& dataPath, const std::string& drive,
                                      const std::string& currentDir)
{
    // The current directory's readme is the last place in both cases.
    const std::string local = platform::locatePath(currentDir, {std::string(kReadmeName)});
    // A set drive together with DATA in one of three spellings in the data path puts the disc's
    // DATA folder first.
    const bool fromDisc =
        !drive.empty() && (contains(dataPath, "DATA") || contains(dataPath, "data") || contains(dataPath, "Data"));
    if (fromDisc)
        return {platform::locatePath(drive, {"DATA", std::string(kReadmeName)}), local};
    return {local, local};
}

bool readItemSection(const std::string& path, std::string_view title, std::vector<std::string>& section)
{
    platform::LineReader reader;
    if (title.empty() || !platform::isRegularFile(path) || !reader.open(path))
        return false;
    bool inSection = false;
    std::string_view piece;
    while (reader.next(piece)) {
        const std::string_view line = platform::chompLineEnd(piece);
        // The title line itself starts the section and is kept in it.
        if (contains(line, title))
            inSection = true;
        // The section ends at the next heading of another item, and that heading is not kept; a
        // later line holding the same title does not end it.
        if (inSection && contains(line, kItemMark) && !contains(line, title))
            break;
        if (inSection)
            section.emplace_back(line);
    }
    // True once the title has been seen, even when the section is only its heading line.
    return inSection;
}

std::string readmeNotFoundText()
{
    return "       File Not Found.\n"
           "       This Help Item requires access to a readme file called DSDATA.TXT\n"
           "       The proper file was not found.\n"
           "       File DSDATA.TXT is available from the Web at:\n"
           "       the bureau's web site,\n"
           "       on its page of datasheet format specifications.\n";
}

ItemExplanation explainItem(const std::vector<std::string>& lines, std::size_t position, const std::string& dataPath,
                            const std::string& drive, const std::string& currentDir)
{
    ItemExplanation result;
    // For a non-datasheet, the result stays NotDatasheet with every field empty.
    if (!memoHoldsDatasheet(lines))
        return result;
    result.title = std::string(itemTitle(clickedPiece(lines, position)));
    const std::vector<std::string> places = readmePlaces(dataPath, drive, currentDir);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const std::string& place = places[i];
        // The current directory's file, named twice without a disc, is read once.
        if (i > 0 && place == places[i - 1])
            continue;
        if (readmeHasItems(place)) {
            result.readme = place;
            break;
        }
    }
    // Neither place held an accepted readme.
    if (result.readme.empty()) {
        result.result = ItemExplanation::Result::NoReadme;
        return result;
    }
    result.result = ItemExplanation::Result::Shown;
    // An empty title or a title with no section gives the single no-information line; clear leaves
    // that line alone in the result.
    if (!readItemSection(result.readme, result.title, result.lines)) {
        result.lines.clear();
        result.lines.emplace_back(kNoItemInformation);
    }
    return result;
}

} // namespace ds
