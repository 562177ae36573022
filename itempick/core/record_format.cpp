/*
 * Formats the header and record lines of item output, where each item's text is either cut and
 * blank-padded to a fixed width or written as is, depending on Settings.fixedField. HeaderText
 * picks a header by the prefix of the item name and hands off to the per-item header builders,
 * each of which has a fixed-width form and a delimited form. WriteRecLine and WriteListLine place
 * one line of an item either inside the current record, followed by a delimiter, or on a separate
 * line that starts with the PID and ends in CR LF. The empty and column writers share the
 * delimiter rule in inRecordDelimiter, and every writer appends to a string the caller owns.
 */
#include "itempick/core/record_format.h"

#include "platform/line_reader.h"

namespace itempick {

namespace {

// True when text begins with start. substr clamps its count, so a text shorter than start compares
// unequal instead of throwing.
bool beginsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Blanks, NULs and the ASCII control characters (DEL included).
bool isTrimmed(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
}

} // namespace

std::string_view CutLineEnd(std::string_view line)
{
    return platform::cutAtLineEnd(line);
}

void TrimTrailing(std::string& text)
{
    // Walks back over trailing blanks and control characters, so "AB \t\r" becomes "AB" and a
    // string made only of such characters ends up empty.
    std::size_t end = text.size();
    while (end > 0 && isTrimmed(text[end - 1]))
        --end;
    text.resize(end);
}

std::string_view Field(std::string_view line, std::size_t at, std::size_t count)
{
    // An offset past the end gives an empty view instead of the exception substr would throw. A
    // count that runs past the end is clamped, so Field("ABC", 1, 10) is "BC".
    if (at >= line.size())
        return {};
    return line.substr(at, count);
}

std::string TrimmedField(std::string_view line, std::size_t at, std::size_t count)
{
    std::string field(Field(line, at, count));
    TrimTrailing(field);
    return field;
}

void AppendFixed(std::string& out, std::string_view text, std::size_t width)
{
    // Cuts the text to width and then pads it with blanks, so exactly width characters are always
    // added: "AB" at width 4 gives "AB  ", and "ABCDEF" at width 4 gives "ABCD".
    text = text.substr(0, width);
    out.append(text);
    out.append(width - text.size(), ' ');
}

std::string JoinFields(char delimiter, std::span<const FieldPart> parts, bool fixed)
{
    std::string out;
    // The delimiter goes between parts only, never after the last one. An empty span gives an
    // empty string.
    bool first = true;
    for (const FieldPart& part : parts) {
        if (!first)
            out += delimiter;
        first = false;
        // In fixed mode each part takes its own width, so columns line up from record to record.
        if (fixed)
            AppendFixed(out, part.text, part.width);
        else
            out += part.text;
    }
    return out;
}

std::string PadItem(std::string_view value, int width, bool fixedField)
{
    // A width below 1 gives an empty string in both modes, so the cast below never sees a negative
    // value.
    if (width < 1)
        return {};
    const auto w = static_cast<std::size_t>(width);
    // Delimited output is only cut to the width, never padded.
    if (!fixedField)
        return std::string(value.substr(0, w));
    std::string result;
    AppendFixed(result, value, w);
    return result;
}

std::string GpsSuitHeader(const Settings& settings)
{
    return settings.fixedField ? "G|SUIT_DAT" : "GPS_SUITABILITY|GPS_SUIT_DATE";
}

std::string PlaneCoordHeader(const Settings& settings)
{
    return settings.fixedField ? "ZONE      |NORTHING     |EASTING      |UNT|SCALE.     |CONVERG.  "
                               : "ZONE|NORTHING|EASTING|UNITS|SCALE FACTOR|CONVERGENCE";
}

std::string CombFactorHeader(const Settings& settings)
{
    return settings.fixedField ? "ZONE      |ELEV_FACTOR|SCAL_FACTOR|COMB_FACTOR"
                               : "ZONE|ELEV_FACTOR|SCAL_FACTOR|COMB_FACTOR";
}

std::string SuperNad83Header(const Build& build, const Settings& settings)
{
    // The fixed form begins with the build's own super datum column title.
    if (settings.fixedField)
        return std::string(build.superDatumHeader) + "|STag|SUP83_LAT|D|SUP83_LON|D|SUP83_SRC  |O";
    return "SUP83_DTM|SUP83_TAG|SUP83_LAT|SUP83_LATDIR|SUP83_LON|SUP83_LON_DIR|SUP83_SRC|SUP83_ORD";
}

std::string SuperNad27Header(const Build& build, const Settings& settings)
{
    if (settings.fixedField)
        return std::string(build.superDatumHeader) + "|SUP27_LAT|D|SUP27_LON|D|SUP27_SRC  |O";
    return "SUP27_DTM|SUP27_LAT|SUP27_LATDIR|SUP27_LON|SUP27_LON_DIR|SUP27_SRC|SUP27_ORD";
}

std::string RecoveryTextHeader(const Settings& settings)
{
    if (settings.singleLine)
        return "TEXT";
    return settings.fixedField ? "PID   |TEXT" : "PID|TEXT";
}

std::string HistoryHeader(const Build& build, const Settings& settings, std::string_view name)
{
    std::string fields;
    // The columns follow from the name: the HISTORY item gets all three, each single REC_ item
    // gets one, and anything else falls to REC_AGENCY. CONDITION is blank-padded unless the output
    // is delimited and the build asks for the short title.
    if (contains(name, "HISTORY"))
        fields = !settings.fixedField && build.shortConditionHeader ? "REC_DATE|CONDITION|AGENCY"
                                                                    : "REC_DATE|CONDITION     |AGENCY";
    else if (contains(name, "REC_DATE"))
        fields = "REC_DATE";
    else if (contains(name, "REC_COND"))
        fields = "REC_COND";
    else
        fields = "REC_AGENCY";
    // Only the separate lines of an ALL item begin with the PID.
    if (settings.singleLine || beginsWith(name, "LAST"))
        return fields;
    // The fixed PID title is padded to the fixed PID column.
    return (settings.fixedField ? "PID   |" : "PID|") + fields;
}

std::string BoxScoreHeader(const Settings& settings)
{
    std::string fields = settings.fixedField ? "TO_PID|TO_NAME                            |DISTANCE  |UT|AZIMUTH"
                                             : "TO_PID|TO_NAME|DISTANCE|UT|AZIMUTH";
    // The FR_PID column is present only when item lines are written on their own lines.
    return settings.singleLine ? fields : "FR_PID|" + fields;
}

std::string HeaderText(const Build& build, const Settings& settings, const ItemChoice& item, bool morvaneHeader)
{
    // In fixed mode the name is first cut or padded to the item width, so the prefix tests below
    // see the same text that would become the header.
    const std::string text = settings.fixedField ? PadItem(item.name, item.width, true) : item.name;
    if (beginsWith(text, "GPS_SUIT"))
        return GpsSuitHeader(settings);
    if (beginsWith(text, "SUPER_NAD83_DATA"))
        return SuperNad83Header(build, settings);
    if (beginsWith(text, "SUPER_1927_DATA"))
        return SuperNad27Header(build, settings);
    // These are tested before the plain "UTM" prefix below, which would otherwise also match
    // UTM_COMBINED_FACTOR.
    if (beginsWith(text, "SPC_COMBINED_FACTOR") || beginsWith(text, "UTM_COMBINED_FACTOR"))
        return CombFactorHeader(settings);
    if (beginsWith(text, "SPC_MT") || beginsWith(text, "SPC_SFT") || beginsWith(text, "SPC_IFT") ||
        beginsWith(text, "UTM"))
        return PlaneCoordHeader(settings);
    if (beginsWith(text, "LAST HISTORY") || beginsWith(text, "ALL HISTORY"))
        return HistoryHeader(build, settings, text);
    // With morvaneHeader set, the single REC_ items fall through to their own name as header.
    // Otherwise the bare list name, not the padded text, goes to HistoryHeader.
    if (!morvaneHeader) {
        for (std::string_view name :
             {"ALL REC_DATE", "ALL REC_COND", "ALL REC_AGENCY", "LAST REC_DATE", "LAST REC_COND", "LAST REC_AGENCY"})
            if (beginsWith(text, name))
                return HistoryHeader(build, settings, name);
    }
    if (beginsWith(text, "BOX_SCORE"))
        return BoxScoreHeader(settings);
    // The trailing blank is part of the prefix.
    if (beginsWith(text, "RECOVERY "))
        return RecoveryTextHeader(settings);
    // Any other item is headed by its name, padded or cut in fixed mode.
    return text;
}

namespace {

void writeSeparateLine(std::string& out, const Settings& settings, std::string_view pid, std::string_view line)
{
    // A separate line is the PID padded or cut to kPidWidth, the field delimiter, the text and CR
    // LF.
    out += PadItem(pid, kPidWidth, settings.fixedField);
    out += settings.fieldDelim;
    out += line;
    out += "\r\n";
}

} // namespace

void WriteRecLine(std::string& out, const Settings& settings, std::string_view pid, const ItemChoice& item,
                  std::string_view line)
{
    // Padding that PadItem adds in fixed mode is trimmed again, so in either mode the result is
    // the line cut to the item width without trailing blanks.
    std::string text = PadItem(line, item.width, settings.fixedField);
    TrimTrailing(text);
    // There are three layouts. Single-line output ends the lines of ALL items with the line
    // delimiter and those of other items with the field delimiter. LAST items stay inside the
    // record. The rest go on separate PID lines. The tests are substring tests, so "ALL" or "LAST"
    // anywhere in the name counts.
    if (settings.singleLine) {
        out += text;
        out += contains(item.name, "ALL") ? settings.lineDelim : settings.fieldDelim;
    } else if (contains(item.name, "LAST")) {
        out += text;
        out += settings.fieldDelim;
    } else {
        writeSeparateLine(out, settings, pid, text);
    }
}

void WriteListLine(std::string& out, const Settings& settings, std::string_view pid, std::string_view name,
                   std::string_view line)
{
    // Collected lines use kCollectedLineWidth instead of an item width. SUPER_ items stay inside
    // the record like LAST items.
    std::string text = PadItem(line, kCollectedLineWidth, settings.fixedField);
    TrimTrailing(text);
    if (settings.singleLine) {
        out += text;
        out += settings.lineDelim;
    } else if (contains(name, "LAST") || contains(name, "SUPER_")) {
        out += text;
        out += settings.fieldDelim;
    } else {
        writeSeparateLine(out, settings, pid, text);
    }
}

namespace {

// The delimiter after a line of an item that stands inside the record.
char inRecordDelimiter(const Settings& settings, const ItemChoice& item, bool recLine)
{
    // Gives the field delimiter unless output is single-line. In single-line output it gives the
    // line delimiter, except for a record line of an item without "ALL" in its name. For example,
    // single-line output with recLine true and "LAST REC_DATE" gives the field delimiter, while
    // the same call with recLine false gives the line delimiter.
    if (settings.singleLine && !(recLine && !contains(item.name, "ALL")))
        return settings.lineDelim;
    return settings.fieldDelim;
}

} // namespace

void WriteEmptyLine(std::string& out, const Settings& settings, const ItemChoice& item, bool recLine,
                    std::string_view fields)
{
    // With no fields, fixed mode writes blanks of the item width and delimited mode writes
    // nothing, so only the delimiter follows.
    if (fields.empty())
        out += PadItem({}, item.width, settings.fixedField);
    else
        out += fields;
    out += inRecordDelimiter(settings, item, recLine);
}

void WriteColumnLine(std::string& out, const Settings& settings, const ItemChoice& item, bool recLine,
                     std::string_view line, std::size_t width)
{
    // The line is always written at fixed width, whatever settings.fixedField holds, and uses the
    // caller's width rather than the item's.
    AppendFixed(out, line, width);
    out += inRecordDelimiter(settings, item, recLine);
}

void WriteItemValue(std::string& out, const Settings& settings, const ItemChoice& item, std::string_view value)
{
    // Only fixed mode cuts the value to the item width; delimited output takes the value whole.
    if (settings.fixedField)
        out += PadItem(value, item.width, true);
    else
        out += value;
}

} // namespace itempick
