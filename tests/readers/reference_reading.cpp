/*
 * Writes out the reference station rule over raw bytes. ruleLines splits the bytes into rule lines
 * and, in the same pass, groups them into written lines; read then walks the rule lines once to
 * open stations and gather each one's PIDs. listOf, foundByList and sheetOf work on the resulting
 * Reading. Lines and texts are views into the bytes, which read keeps in a shared string so every
 * copy of a Reading views the same memory.
 */
#include "tests/readers/reference_reading.h"

#include <algorithm>
#include <cstring>

namespace reference {

namespace {

constexpr std::string_view kHeaderStart = "1        Quarndale Geomark Bureau";
constexpr std::string_view kHeaderWithComma = "1        Quarndale Geomark Bureau,";
constexpr std::string_view kDesignation = "  DESIGNATION - ";

bool upper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

struct RuleLine {
    std::string_view text;
    // Lets read open a station at the written line a rule line belongs to.
    std::size_t written; // the written line it stands in
};

// Splits the bytes into rule lines and gathers them into written lines.
std::vector<RuleLine> ruleLines(std::string_view bytes, std::vector<WrittenLine>& written)
{
    std::vector<RuleLine> rules;
    // The 40 bytes per line only size the reservation; any line length works.
    rules.reserve(bytes.size() / 40);
    written.reserve(bytes.size() / 40);
    bool afterBareCr = false;
    std::size_t start = 0;
    std::size_t lfAt = 0; // the next LF from `start`, or the end
    while (start < bytes.size()) {
        // The line ends at its first LF or CR; a CR LF ends it at the LF.
        if (lfAt < start || start == 0) {
            const auto* lf = static_cast<const char*>(std::memchr(bytes.data() + start, '\n', bytes.size() - start));
            lfAt = lf ? static_cast<std::size_t>(lf - bytes.data()) : bytes.size();
        }
        const auto* cr = static_cast<const char*>(std::memchr(bytes.data() + start, '\r', lfAt - start));
        const std::size_t crAt = cr ? static_cast<std::size_t>(cr - bytes.data()) : lfAt;
        // A CR is bare unless an LF follows it at once, so a CR as the last byte is bare; the text
        // always stops at the first CR.
        const bool bareCr = cr && !(lfAt < bytes.size() && crAt + 1 == lfAt);
        const std::size_t textEnd = crAt;
        const std::size_t end = bareCr ? crAt : lfAt;
        const std::string_view text = bytes.substr(start, textEnd - start);
        // E.g. "A\rB\r\nC": A ends at the bare CR with next 2, B at the LF of the CR LF with next
        // 5, C at the end of the bytes.
        const std::size_t next = std::min(end + 1, bytes.size());
        // In that example B neither is a header nor holds a PID, so it joins A's written line,
        // whose bytes grow to "A\rB\r\n" while its text stays "A".
        if (!afterBareCr || isHeader(text) || !pidIn(text).empty())
            written.push_back({start, bytes.substr(start, 0), text});
        WrittenLine& line = written.back();
        line.bytes = bytes.substr(line.offset, next - line.offset);
        rules.push_back({text, written.size() - 1});
        afterBareCr = bareCr;
        start = next;
    }
    return rules;
}

} // namespace

bool Station::owns(std::string_view pid) const
{
    return std::find(own.begin(), own.end(), pid) != own.end();
}

std::uint64_t Reading::offsetOf(std::size_t line) const
{
    return line < lines.size() ? lines[line].offset : size;
}

std::string_view pidIn(std::string_view text)
{
    // E.g. " AB1234 ..." gives "AB1234"; a line shorter than 7, a lowercase letter or a non-digit
    // in 3-6 gives empty.
    if (text.size() < 7 || text[0] != ' ' || !upper(text[1]) || !upper(text[2]))
        return {};
    for (std::size_t i = 3; i < 7; ++i)
        if (!digit(text[i]))
            return {};
    return text.substr(1, 6);
}

bool isHeader(std::string_view text)
{
    return text.substr(0, kHeaderStart.size()) == kHeaderStart;
}

bool isDesignation(std::string_view text)
{
    // The marker must stand right after the seven characters of the PID field.
    return text.size() >= 7 + kDesignation.size() && text.substr(7, kDesignation.size()) == kDesignation;
}

std::vector<WrittenLine> writtenLines(std::string_view bytes)
{
    std::vector<WrittenLine> written;
    ruleLines(bytes, written);
    return written;
}

std::vector<std::string_view> textsOf(std::string_view bytes)
{
    std::vector<std::string_view> texts;
    for (const WrittenLine& line : writtenLines(bytes))
        texts.push_back(line.text);
    return texts;
}

Reading read(std::string bytes)
{
    Reading reading;
    // The string sits on the heap behind a shared_ptr, so the views in lines stay valid when the
    // Reading is moved or copied.
    reading.bytes = std::make_shared<const std::string>(std::move(bytes));
    reading.size = reading.bytes->size();
    const std::vector<RuleLine> rules = ruleLines(*reading.bytes, reading.lines);
    // Closes the open station at begin, or records begin as the count of leading lines when none
    // is open yet.
    const auto open = [&](std::size_t begin, std::size_t opening, bool atHeader) {
        if (reading.stations.empty())
            reading.leading = begin;
        else
            reading.stations.back().last = begin;
        Station station;
        station.first = begin;
        station.opening = opening;
        station.atHeader = atHeader;
        reading.stations.push_back(station);
    };
    bool afterPid = true; // the file's start counts as a line holding a PID
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const std::string_view text = rules[i].text;
        const std::string_view pid = pidIn(text);
        const bool stationOpen = !reading.stations.empty();
        // A header always opens a station; a PID does so only when no station is open or the open
        // one owns PIDs but not this one, so a header-opened station with no PID yet takes the PID
        // instead.
        if (isHeader(text)) {
            open(rules[i].written, rules[i].written, true);
        } else if (!pid.empty() && !afterPid &&
                   (!stationOpen || (!reading.stations.back().own.empty() && !reading.stations.back().owns(pid)))) {
            // The line before holds no PID. It begins the station, unless
            // it stands after a CR in a written line that begins with one.
            const std::size_t before = rules[i - 1].written;
            // Tests the first rule line of the written line holding the line before: when it holds
            // no PID, that whole written line starts the new station.
            const bool apart = pidIn(reading.lines[before].text).empty();
            open(apart ? before : rules[i].written, rules[i].written, false);
        }
        if (!pid.empty() && !reading.stations.empty()) {
            Station& station = reading.stations.back();
            // Only the first PID sets firstPid; each DESIGNATION line adds its PID to own once,
            // and the first of them fixes designationPid.
            if (station.own.empty()) {
                station.firstPid = pid;
                station.own.emplace_back(pid);
            }
            if (isDesignation(text)) {
                if (station.designationPid.empty())
                    station.designationPid = pid;
                if (!station.owns(pid))
                    station.own.emplace_back(pid);
            }
        }
        // Tracked per rule line, so text after a bare CR without a PID counts as a line holding
        // none.
        afterPid = !pid.empty();
    }
    if (reading.stations.empty())
        reading.leading = reading.lines.size();
    else
        reading.stations.back().last = reading.lines.size();
    return reading;
}

std::vector<ListEntry> listOf(const Reading& reading)
{
    std::string before; // a DESIGNATION line's PID read before the first station
    for (std::size_t i = 0; i < reading.leading; ++i)
        if (isDesignation(reading.lines[i].text) && !pidIn(reading.lines[i].text).empty())
            before = pidIn(reading.lines[i].text);
    std::vector<ListEntry> list;
    for (std::size_t i = 0; i < reading.stations.size(); ++i) {
        std::string pid = reading.stations[i].designationPid;
        // E.g. stations with designations AB0001, none, none give entries AB0001 at 0 and blank at
        // 1; the third is dropped.
        if (i == 0 && pid.empty())
            pid = before;
        if (i + 1 == reading.stations.size() && pid.empty())
            break;
        list.push_back({pid, i});
    }
    return list;
}

const Station* foundByList(const Reading& reading, const std::vector<ListEntry>& list, std::string_view pid)
{
    for (const ListEntry& entry : list)
        if (entry.pid == pid)
            return &reading.stations[entry.station];
    return nullptr;
}

std::vector<std::string_view> sheetOf(const Reading& reading, const Station& station)
{
    const std::string_view header = reading.lines[station.first].text;
    // The first element is always there, the header text or an empty view, so the sheet is never
    // empty.
    std::vector<std::string_view> sheet{station.atHeader && header.starts_with(kHeaderWithComma) ? header
                                                                                                 : std::string_view()};
    for (std::size_t i = station.first; i < station.last; ++i)
        if (pidIn(reading.lines[i].text) == station.listedPid() && !station.listedPid().empty())
            sheet.push_back(reading.lines[i].text);
    return sheet;
}

} // namespace reference
