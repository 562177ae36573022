#include "morvane/core/splits.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

#include "datasheet/datasheet_format.h"
#include "datasheet/station_scanner.h"
#include "morvane/core/output_set.h"
#include "platform/files.h"
#include "platform/line_reader.h"
#include "platform/progress.h"

namespace morvane {

namespace {

const char* const kCaption = "NOTICE";

bool isLetter(char c)
{
    return ds::isUpper(c) || ds::isLower(c);
}

// The characters at the indexes, as far as the line holds them.
std::string charactersAt(std::string_view line, std::initializer_list<std::size_t> indexes)
{
    std::string text;
    for (std::size_t index : indexes) {
        if (index >= line.size())
            break;
        text += line[index];
    }
    return text;
}

std::string latitudeOf(std::string_view line)
{
    return charactersAt(line, {24, 25, 27, 28, 30, 31});
}

std::string longitudeOf(std::string_view line)
{
    return charactersAt(line, {45, 46, 47, 49, 50, 52, 53});
}

const char* failedToOpen(IndexKind kind)
{
    switch (kind) {
    case IndexKind::Quad:
        return "Quad File Failed to Open.";
    case IndexKind::County:
        return "County File Failed to Open.";
    case IndexKind::Area:
        return "MM File Failed to Open.";
    }
    return "";
}

void cannotCommit(platform::NoticeSink& notices, const std::string& dir, const OutputSet& outputs)
{
    const std::string& unrestored = outputs.unrestored();
    notices.notice(kCaption,
                   "Could not write the split's files in " + dir + outputs.failureNote() +
                       (unrestored.empty() ? "\r\nNo file has changed."
                                           : "\r\nThese files could not be put back as they were:" + unrestored));
}

// A split that worked, but left replaced pieces without the owner, group or
// mode they had, says so.
void reportIdentity(platform::NoticeSink& notices, const OutputSet& outputs)
{
    if (!outputs.identityNotes().empty())
        notices.notice(kCaption, "The split is complete." + outputs.identityNotes());
}

// A piece whose name is another name of the input (a symbolic or hard link
// to it) would write over the file being split: refused, after a notice.
bool writesTheInput(const OutputSet& outputs, const std::string& input, platform::NoticeSink& notices)
{
    const std::string name = outputs.outputWriting(input);
    if (name.empty())
        return false;
    notices.notice(kCaption, "Not split: " + outputs.pathOf(name) + "\r\nis another name of the file to split, " +
                                 input + ".\r\nNo file has changed.");
    return true;
}

// The end of every split: a read that failed, a piece that is another name
// of the input or a commit that failed leaves the directory as it was,
// after a notice.
bool finishSplit(OutputSet& outputs, const platform::LineReader& input, const std::string& path,
                 platform::NoticeSink& notices)
{
    if (input.failed()) {
        notices.notice(kCaption, "Could not read file " + path + " to its end.\r\nNo file has changed.");
        return false;
    }
    if (writesTheInput(outputs, path, notices))
        return false;
    if (!outputs.commit()) {
        cannotCommit(notices, outputs.directory(), outputs);
        return false;
    }
    reportIdentity(notices, outputs);
    return true;
}

// Lines of a station held back until it is known where they go; the
// strings are used again for the next station's.
class HeldLines {
public:
    void keep(std::string_view line)
    {
        if (count_ < lines_.size())
            lines_[count_].assign(line);
        else
            lines_.emplace_back(line);
        ++count_;
    }
    void writeTo(OutputSet& outputs, int output) const
    {
        for (std::size_t i = 0; i < count_; ++i)
            outputs.WriteTrimmedLine(output, lines_[i]);
    }
    void clear() { count_ = 0; }

private:
    std::vector<std::string> lines_;
    std::size_t count_ = 0;
};

double numberIn(std::string_view text)
{
    static locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string copy(text);
    return ::strtod_l(copy.c_str(), nullptr, c);
}

} // namespace

IndexLookup::IndexLookup(IndexKind kind, const std::vector<std::string>& indexLines) : kind_(kind)
{
    for (const auto& line : indexLines) {
        if (!isIndexEntry(line) || !entryHasShape(line, kind))
            continue;
        const std::string number = line.substr(1, 3);
        if (kind == IndexKind::Area)
            areas_.push_back(
                {line.substr(5, 6) + line.substr(12, 6) + line.substr(19, 7) + line.substr(27, 7), number});
        else
            names_.try_emplace(line.substr(5, kKeyLength), number); // the first entry of a name wins
    }
}

std::string IndexLookup::find(std::string_view keyLine) const
{
    switch (kind_) {
    case IndexKind::Quad:
        return FindQuadOutput(keyLine);
    case IndexKind::County:
        return FindCountyOutput(keyLine);
    case IndexKind::Area:
        return FindAreaOutput(keyLine);
    }
    return {};
}

std::string IndexLookup::findName(std::string_view keyLine) const
{
    const std::string key(keyText(keyLine));
    if (const auto found = names_.find(key); found != names_.end())
        return found->second;
    return key.empty() || !isLetter(key[0]) ? "000" : std::string();
}

std::string IndexLookup::FindAreaOutput(std::string_view keyLine) const
{
    for (const Area& area : areas_)
        if (InCurrentArea(area.bounds, keyLine))
            return area.number;
    const std::string latitude = latitudeOf(keyLine);
    const std::string longitude = longitudeOf(keyLine);
    const bool noDigits =
        latitude.empty() || !ds::isDigit(latitude[0]) || longitude.empty() || !ds::isDigit(longitude[0]);
    return noDigits ? "000" : std::string();
}

bool InCurrentArea(std::string_view area, std::string_view keyLine)
{
    if (area.size() < 26)
        return false;
    const std::string latitude = latitudeOf(keyLine);
    const std::string longitude = longitudeOf(keyLine);
    return latitude >= area.substr(0, 6) && latitude < area.substr(6, 6) && longitude >= area.substr(12, 7) &&
           longitude < area.substr(19, 7);
}

namespace {

// The index split's stations: each goes whole to the output that its first
// key line names, its lines before that line held back until then; a
// station without one, or whose key no entry holds, goes nowhere, and so do
// the lines before the first station.
struct IndexRouting {
    IndexKind kind;
    const IndexLookup& lookup;
    OutputSet& outputs;
    platform::ProgressCounter counter;
    std::uint64_t size;
    std::vector<int> outputOf = std::vector<int>(1000, -1); // by number, once made
    HeldLines beforeKey{};
    bool inStation = false;
    bool keyRead = false;
    int current = -1; // the station's output; -1 writes nothing
    bool failed = false;

    bool open(const ds::Station& station)
    {
        counter.unit(station.begin, size);
        inStation = true;
        keyRead = false;
        current = -1;
        beforeKey.clear();
        return true;
    }
    bool line(std::string_view whole, std::uint64_t)
    {
        const std::string_view line = platform::chompLineEnd(whole);
        if (keyRead) {
            if (current >= 0)
                outputs.WriteTrimmedLine(current, line);
        } else if (inStation && isKeyLine(line, kind)) {
            keyRead = true;
            return route(line);
        } else if (inStation) {
            beforeKey.keep(line);
        }
        return true;
    }
    bool route(std::string_view keyLine)
    {
        const std::string number = lookup.find(keyLine);
        if (number.empty())
            return true;
        int& known = outputOf[static_cast<std::size_t>(std::stoi(number))];
        if (known < 0)
            known = outputs.output("dsdata." + number);
        current = known;
        failed = current < 0;
        if (failed)
            return false;
        beforeKey.writeTo(outputs, current);
        outputs.WriteTrimmedLine(current, keyLine);
        return true;
    }
    bool close(const ds::Station&) { return true; }
};

} // namespace

bool SplitByIndex(const IndexSplit& split, platform::NoticeSink& notices, platform::ProgressSink& progress)
{
    platform::LineReader input(0);
    if (platform::isDirectory(split.input) || !input.open(split.input)) {
        notices.notice(kCaption, "Could not open file " + split.input + " for read.\n");
        return false;
    }
    OutputSet outputs(split.outDir, OutputSet::Mode::Add);
    if (outputs.output("dsdata.000") < 0) {
        notices.notice(kCaption, "Cannot Open file dsdata.000 for write." + outputs.failureNote());
        return false;
    }
    const IndexLookup lookup(split.kind, split.indexLines);
    IndexRouting routing{split.kind, lookup, outputs, platform::ProgressCounter(progress), input.size()};
    ds::StationScanner scanner(input);
    scanner.rewind();
    scanner.scan(routing);
    if (routing.failed) {
        notices.notice(kCaption, failedToOpen(split.kind) + outputs.failureNote());
        return false;
    }
    return finishSplit(outputs, input, split.input, notices);
}

std::string pieceName(int number)
{
    std::string digits = std::to_string(number);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return "dsdata." + digits;
}

double byteLimit(std::string_view text)
{
    return numberIn(text) * 1000000.0;
}

double countLimit(std::string_view text)
{
    const std::string copy(text);
    return static_cast<double>(std::strtol(copy.c_str(), nullptr, 10));
}

namespace {

// The pieces of a count split: the one being written, whether it holds a
// line yet, and whether any piece does.
class CountPieces {
public:
    CountPieces(OutputSet& outputs, platform::NoticeSink& notices) : outputs_(outputs), notices_(notices) {}

    // Makes dsdata.001, the first piece.
    bool begin()
    {
        current_ = outputs_.output(pieceName(number_));
        if (current_ < 0)
            notices_.notice(kCaption, "Cannot Open file " + outputs_.pathOf(pieceName(number_)) + " for write." +
                                          outputs_.failureNote());
        return current_ >= 0;
    }
    // Goes on in the piece of the name.
    bool open(const std::string& name)
    {
        outputs_.finish(current_);
        current_ = outputs_.output(name);
        empty_ = true;
        if (current_ < 0)
            notices_.notice(kCaption, "Output File Failed to Open." + outputs_.failureNote());
        return current_ >= 0;
    }
    // Goes on in the next numbered piece; a piece never ends before it
    // holds a line (a limit of 0 cuts at each chance after that).
    bool NextOutputFile() { return empty_ || open(pieceName(++number_)); }
    void write(std::string_view line)
    {
        outputs_.WriteTrimmedLine(current_, line);
        empty_ = false;
        written_ = true;
    }
    void write(const HeldLines& lines)
    {
        lines.writeTo(outputs_, current_);
        empty_ = false;
        written_ = true;
    }
    bool written() const { return written_; }

private:
    OutputSet& outputs_;
    platform::NoticeSink& notices_;
    int number_ = 1;
    int current_ = -1;
    bool empty_ = true;
    bool written_ = false;
};

// Pieces of a number of stations; lines before the first station go into
// the first piece. With PID pieces each station goes, once read, into the
// piece of the PID it is listed under (XX0000 when it has none); the first
// stays in dsdata.001 when lines came before it.
struct StationPieces {
    CountPieces& pieces;
    double limit;
    bool byPid;
    platform::ProgressCounter counter;
    std::uint64_t size;
    double count = 0;
    HeldLines station{}; // with PID pieces, the lines of the station being read
    bool inStation = false;

    bool open(const ds::Station& opened)
    {
        counter.unit(opened.begin, size);
        inStation = true;
        station.clear();
        if (byPid || ++count <= limit)
            return true;
        count = 1;
        return pieces.NextOutputFile();
    }
    bool line(std::string_view line, std::uint64_t)
    {
        if (byPid && inStation)
            station.keep(line);
        else
            pieces.write(line);
        return true;
    }
    bool close(const ds::Station& read)
    {
        if (!byPid)
            return true;
        if (++count > limit || !pieces.written()) {
            const std::string_view pid = read.listedPid();
            if (!pieces.open(std::string(pid.empty() ? "XX0000" : pid) + ".out"))
                return false;
            count = 1;
        }
        pieces.write(station);
        return true;
    }
};

// Pieces of a number of bytes or lines. A piece begins only at a line that
// begins after an LF (a line whose LF was lost, a bare CR inside it, is
// written as it stands, in one piece), and with "split only between
// datasheets" only at a station's first line. The count is of such lines;
// the bytes are counted from the input, two more per line.
struct SizePieces {
    CountPieces& pieces;
    CountKind kind;
    double limit;
    bool betweenDatasheets;
    platform::ProgressCounter counter;
    std::uint64_t size;
    double lines = 0;           // lines in the piece (Lines)
    std::uint64_t last = 0;     // where the piece began, as counted (Bytes)
    bool afterLineFeed = true;  // the next line begins after an LF
    bool stationStarts = false; // the next line is a station's first
    std::string parts{};        // a line that holds a bare CR, up to its end

    bool open(const ds::Station& station)
    {
        counter.unit(station.begin, size);
        stationStarts = true;
        return true;
    }
    bool line(std::string_view line, std::uint64_t offset)
    {
        const bool begins = afterLineFeed;
        const bool mayCut = begins && (!betweenDatasheets || stationStarts);
        stationStarts = false;
        afterLineFeed = !line.empty() && line.back() == '\n';
        if (begins && afterLineFeed) [[likely]] {
            if (!count(mayCut, offset + line.size()))
                return false;
            pieces.write(line);
            return true;
        }
        // A part of a line that holds a bare CR: no piece begins after it.
        if (begins && !count(mayCut, offset + line.size()))
            return false;
        parts.append(line);
        if (afterLineFeed)
            finish();
        return true;
    }
    bool close(const ds::Station&) { return true; }
    // Counts a line that ends at `end`; a new piece when it may begin one
    // and the count is over.
    bool count(bool mayCut, std::uint64_t end)
    {
        if (kind == CountKind::Lines) {
            if (++lines <= limit || !mayCut)
                return true;
            lines = 1;
        } else {
            const std::uint64_t at = end + 2;
            if (!mayCut || !(static_cast<double>(at - last) > limit))
                return true;
            last = at;
        }
        return pieces.NextOutputFile();
    }
    // Writes a line whose parts are gathered (the file's last line, when
    // its LF is missing).
    void finish()
    {
        if (!parts.empty())
            pieces.write(parts);
        parts.clear();
    }
};

} // namespace

bool SplitByCount(const CountSplit& split, platform::NoticeSink& notices, platform::ProgressSink& progress)
{
    platform::LineReader input(0);
    if (platform::isDirectory(split.input) || !input.open(split.input)) {
        notices.notice(kCaption, "Could not open file " + split.input + " for read.");
        return false;
    }
    OutputSet outputs(split.outDir, OutputSet::Mode::Replace);
    CountPieces pieces(outputs, notices);
    if (!pieces.begin())
        return false;
    ds::StationScanner scanner(input);
    scanner.rewind();
    if (split.kind == CountKind::Stations) {
        const bool byPid = split.prefixMode == 0 && split.limit == 1;
        StationPieces stations{pieces, split.limit, byPid, platform::ProgressCounter(progress), input.size()};
        if (!scanner.scan(stations))
            return false;
    } else {
        SizePieces sized{
            pieces,      split.kind, split.limit, split.betweenDatasheets, platform::ProgressCounter(progress),
            input.size()};
        if (!scanner.scan(sized))
            return false;
        sized.finish();
    }
    return finishSplit(outputs, input, split.input, notices);
}

} // namespace morvane
