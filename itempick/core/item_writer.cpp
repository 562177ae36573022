#include "itempick/core/item_writer.h"

#include "datasheet/datasheet_format.h"
#include "datasheet/station_scanner.h"
#include "datasheet/type_filter.h"
#include "itempick/core/collectors.h"
#include "itempick/core/extractor.h"
#include "itempick/core/formatters.h"
#include "itempick/core/record_format.h"

namespace itempick {

namespace {

std::string headerLine(const ItemSession& session, bool morvane)
{
    const Settings& settings = session.settings();
    std::string line;
    const auto& entries = session.extractor().entries();
    for (std::size_t j = 0; j < entries.size(); ++j) {
        if (j > 0)
            line += settings.fieldDelim;
        line += HeaderText(session.build(), settings, {entries[j].name, entries[j].width}, morvane);
    }
    return line;
}

// The record of one station: each item's field, by the item's kind, and
// the field delimiter after it. Kavro ends the record with a line end;
// Morvane begins it with one and sets the delimiter also by whether the
// station had data.
void writeRecord(const Extractor& extractor, const StationData& data, std::string_view pid, bool morvane, bool hasData,
                 std::string& out)
{
    const Settings& settings = extractor.settings();
    const CollectContext context{extractor.build(), settings};
    const auto& entries = extractor.entries();
    if (morvane)
        out += "\r\n";
    for (std::size_t j = 0; j < entries.size(); ++j) {
        const ResolvedEntry& entry = entries[j];
        // The entries stand in the order of the settings' items.
        const ItemChoice& item = settings.items[j];
        const LineList& lines = data.lines[j];
        switch (entry.field) {
        case FieldKind::Value:
            WriteItemValue(out, settings, item, data.values[j]);
            break;
        case FieldKind::GpsSuit:
            if (!data.dated[j]) {
                // Nothing, or the letter of a suitability line without a
                // date line: the letter's field and an empty date.
                const std::string_view letter = std::string_view(data.values[j]).substr(0, 1);
                if (settings.fixedField) {
                    AppendFixed(out, letter, 1);
                    out += settings.fieldDelim;
                    out.append(8, ' ');
                } else {
                    out += letter;
                    out += settings.fieldDelim;
                }
            } else {
                WriteItemValue(out, settings, item, data.values[j]);
            }
            break;
        case FieldKind::PlaneCoords:
        case FieldKind::CombinedFactor: {
            // A station without the item's line still gets its fields, all
            // empty, so the columns after it stay under their header.
            std::string value = data.values[j];
            if (value.empty()) {
                if (entry.field == FieldKind::PlaneCoords)
                    FormatPlaneCoords({}, settings, value);
                else
                    FormatCombinedFactor({}, settings, value);
            }
            WriteItemValue(out, settings, item, value);
            break;
        }
        case FieldKind::ListLines:
        case FieldKind::RecLines: {
            const bool rec = entry.field == FieldKind::RecLines;
            auto writeOne = [&](std::string_view line) {
                if (entry.fixedColumn > 0)
                    WriteColumnLine(out, settings, item, rec, line, entry.fixedColumn);
                else if (rec)
                    WriteRecLine(out, settings, pid, item, line);
                else
                    WriteListLine(out, settings, pid, entry.name, line);
            };
            // An item that writes inside the record (LAST, SUPER_) and has
            // no line still writes its empty fields, so that the columns
            // after it stay under their header; with Fixed Field its lines
            // take the same width.
            if (lines.empty() && entry.inRecord)
                WriteEmptyLine(out, settings, item, rec, EmptyCollectedLine(context, entry.name));
            for (const std::string& line : lines)
                writeOne(line);
            break;
        }
        }
        const bool lastItem = j + 1 == entries.size();
        if (!lastItem && (morvane ? hasData && entry.morvaneDelimiterAfter : entry.delimiterAfter))
            out += settings.fieldDelim;
    }
    if (!morvane && !entries.empty())
        out += "\r\n";
}

// Appends the text's lines that hold a letter or a digit, each with CR LF.
void writeKeptLines(std::string_view text, platform::CrlfWriter& out)
{
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (ds::HasAlnum(line))
            out.writeLine(line);
    }
}

// Extracts a station's items from its lines that carry the PID (a stray
// line of another PID is passed over), the scanner reading it from its
// opening line; the scan stops at the station's end.
class StationItems {
public:
    StationItems(const Extractor& extractor, std::string_view pid, StationData& data)
        : extractor_(extractor), pid_(pid), data_(data), next_([this](std::string& line) {
              if (following_ == nullptr)
                  return false;
              line.assign(*following_);
              taken_ = true;
              return true;
          })
    {
    }

    bool open(const ds::Station&) { return true; }
    bool line(std::string_view line, std::uint64_t)
    {
        if (holding_ && extractHeld(&line))
            return true;
        const std::string_view text = CutLineEnd(line);
        if (!ds::carriesPid(text, pid_.forLine(text)))
            return true;
        hasData_ = true;
        held_.assign(text);
        holding_ = true;
        return true;
    }
    bool close(const ds::Station&)
    {
        if (holding_)
            extractHeld(nullptr);
        return false;
    }

    // Whether any line carried the PID.
    bool hasData() const { return hasData_; }

private:
    // Extracts the held line, with `following` the line after it (none at
    // the station's end) for a recovery text title, which takes it: true then.
    bool extractHeld(const std::string_view* following)
    {
        holding_ = false;
        following_ = following;
        taken_ = false;
        extractor_.ExtractLineItems(held_, next_, data_);
        return taken_;
    }

    const Extractor& extractor_;
    ds::DatasheetPid pid_;
    StationData& data_;
    const NextLine next_;
    // A line that carries the PID waits here for the line after it.
    std::string held_;
    bool holding_ = false;
    const std::string_view* following_ = nullptr;
    bool taken_ = false;
    bool hasData_ = false;
};

// Extracts the items of the station that opens at `offset` (an offset the
// index holds). Returns whether any line carried the PID.
bool extractStation(const Extractor& extractor, ds::StationScanner& scanner, std::uint64_t offset, std::string_view pid,
                    StationData& data)
{
    StationItems items(extractor, pid, data);
    scanner.startAtStation(offset);
    scanner.scan(items);
    return items.hasData();
}

// Every station of the file, in file order: the PID it is listed under (six
// blanks when it holds none) and the offset of its opening line.
void listStations(ds::StationScanner& scanner, std::vector<std::pair<std::string, std::uint64_t>>& stations)
{
    struct Lister {
        std::vector<std::pair<std::string, std::uint64_t>>& stations;
        bool open(const ds::Station&) { return true; }
        bool line(std::string_view, std::uint64_t) { return true; }
        bool close(const ds::Station& station)
        {
            stations.emplace_back(station.listedPid(), station.opening);
            stations.back().first.resize(6, ' ');
            return true;
        }
    } lister{stations};
    stations.clear();
    scanner.rewind();
    scanner.scan(lister);
}

} // namespace

ItemSession::ItemSession(const Build& build, Settings settings)
    : build_(build), settings_(std::move(settings)), extractor_(std::make_unique<Extractor>(build_, settings_))
{
}

ItemSession::~ItemSession() = default;

std::string ItemSession::HeaderLine() const
{
    return headerLine(*this, false);
}

std::string ItemSession::MorvaneHeaderLine() const
{
    return headerLine(*this, true);
}

// --- Kavro ---

struct StationItemWriter::Impl {
    Impl(const ItemSession& session, std::string dataPath, ds::OffsetLookup lookup, platform::NoticeSink& notices)
        : session(session), dataPath(std::move(dataPath)), lookup(std::move(lookup)), notices(notices)
    {
    }
    const ItemSession& session;
    std::string dataPath;
    ds::OffsetLookup lookup;
    platform::NoticeSink& notices;
    platform::LineReader reader{0};
    ds::StationScanner scanner{reader};
    StationData data;
};

StationItemWriter::StationItemWriter(const ItemSession& session, std::string dataPath, ds::OffsetLookup lookup,
                                     platform::NoticeSink& notices)
    : impl_(std::make_unique<Impl>(session, std::move(dataPath), std::move(lookup), notices))
{
}

StationItemWriter::~StationItemWriter() = default;

bool StationItemWriter::WriteStationItems(std::string_view pid, std::size_t index, std::string& out)
{
    Impl& impl = *impl_;
    const std::int64_t offset = impl.lookup ? impl.lookup(pid) : -1;
    if (offset < 0) {
        impl.notices.notice("NOTICE", "Offset Location not found for " + std::string(pid));
        return true;
    }
    const std::size_t before = out.size();
    const Settings& settings = impl.session.settings();
    if (index == 0 && settings.includeHeader) {
        out += impl.session.HeaderLine();
        out += "\r\n";
    }
    if (!impl.reader.isOpen() && !impl.reader.open(impl.dataPath)) {
        impl.notices.notice("NOTICE", "Cannot Open file " + impl.dataPath + " for read.");
        out.resize(before);
        return false;
    }
    const Extractor& extractor = impl.session.extractor();
    impl.data.reset(extractor.entries().size());
    extractStation(extractor, impl.scanner, static_cast<std::uint64_t>(offset), pid, impl.data);
    if (impl.reader.failed()) {
        impl.notices.notice("NOTICE", "Cannot Open file " + impl.dataPath + " for read.");
        out.resize(before);
        return false;
    }
    writeRecord(extractor, impl.data, pid, false, true, out);
    return true;
}

// --- Morvane ---

struct FileItemWriter::Impl {
    const ItemSession& session;
    StationData data;
    std::string record;
    std::vector<std::pair<std::string, std::uint64_t>> stations;
};

FileItemWriter::FileItemWriter(const ItemSession& session) : impl_(std::make_unique<Impl>(Impl{session, {}, {}, {}}))
{
}

FileItemWriter::~FileItemWriter() = default;

void FileItemWriter::WriteItemHeader(platform::CrlfWriter& out) const
{
    if (!impl_->session.settings().includeHeader)
        return;
    out.writeLine(impl_->session.MorvaneHeaderLine());
}

void FileItemWriter::WriteFileItems(platform::LineReader& input, platform::CrlfWriter& out, std::string_view typeCode,
                                    platform::ProgressSink& progress)
{
    Impl& impl = *impl_;
    const std::size_t pieceLength = input.pieceLength();
    input.setPieceLength(0);
    ds::StationScanner scanner(input);
    listStations(scanner, impl.stations);

    // One record per station that passes the type code.
    const Extractor& extractor = impl.session.extractor();
    const std::size_t count = impl.stations.size();
    const bool anyType = ds::isAnyType(typeCode);
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 20 == 0)
            progress.set(static_cast<int>(100 * i / count));
        const auto& [pid, offset] = impl.stations[i];
        if (!anyType && !ds::StationMatchesType(typeCode, pid, input, offset, ds::kMorvane))
            continue;
        impl.data.reset(extractor.entries().size());
        const bool hasData = extractStation(extractor, scanner, offset, pid, impl.data);
        impl.record.clear();
        writeRecord(extractor, impl.data, pid, true, hasData, impl.record);
        writeKeptLines(impl.record, out);
    }
    input.setPieceLength(pieceLength);
}

} // namespace itempick
