#include "morvane/core/join.h"

#include <algorithm>
#include <cstring>

#include "datasheet/datasheet_format.h"
#include "datasheet/line_parsers.h"
#include "datasheet/list_lines.h"
#include "datasheet/list_save.h"
#include "datasheet/profile.h"
#include "datasheet/station_loader.h"
#include "datasheet/station_scanner.h"
#include "datasheet/type_filter.h"
#include "platform/files.h"
#include "platform/safe_output.h"

namespace morvane {

namespace {

const char* const kCaption = "NOTICE";

// The station-type test, made on a station's lines as the scan reads them,
// each line's first read only (the filter's read length). The PIDs of the
// lines that pass the code's rule are noted; the station passes when the
// PID it is listed under is one of them, so a stray line of another PID
// neither passes its station nor keeps it out.
class StationTypeTest {
public:
    explicit StationTypeTest(std::string_view code) : any_(ds::isAnyType(code))
    {
        if (!any_)
            rule_ = ds::typeRule(code, ds::kMorvane);
    }
    // Every station passes and no line is tested.
    bool any() const { return any_; }
    void open() { passed_.clear(); }
    void line(std::string_view line)
    {
        if (any_ || !ds::lineMatchesRule(line.substr(0, ds::kMorvane.readLength()), rule_))
            return;
        const std::string_view pid = ds::heldPid(line);
        if (!pid.empty() && !noted(pid))
            passed_.emplace_back(pid);
    }
    bool passes(const ds::Station& station) const { return any_ || noted(station.listedPid()); }
    // The join lists stations only: a file without one gives no line.
    bool passesWithoutStation() const { return false; }

private:
    bool noted(std::string_view pid) const
    {
        return !pid.empty() && std::find(passed_.begin(), passed_.end(), pid) != passed_.end();
    }

    bool any_;
    ds::TypeRule rule_;
    std::vector<std::string> passed_;
};

// Format 0: every station that passes the filter, whole, from its first
// line (its header, or the damaged line before its first body line) to its
// end. The first line loses only its line end (a CR inside it stays); every
// other line is cut at its first CR or LF; each is written with CR LF.
// Lines before the first station are no datasheet. Without a filter the
// lines go straight out; with one, a station's lines wait for its test.
struct DatasheetCopy {
    platform::CrlfWriter& out;
    StationTypeTest test;
    platform::ProgressCounter counter;
    std::uint64_t size;
    std::string held{}; // the lines of a station under test, as they are written
    bool inStation = false;
    bool first = false;

    void put(std::string_view bytes)
    {
        if (test.any())
            out.write(bytes);
        else
            held.append(bytes);
    }
    bool open(const ds::Station& station)
    {
        counter.unit(station.begin, size);
        inStation = true;
        first = true;
        held.clear();
        test.open();
        return true;
    }
    bool line(std::string_view line, std::uint64_t)
    {
        if (!inStation)
            return true;
        test.line(line);
        const std::string_view text = first ? platform::chompLineEnd(line) : platform::cutAtLineEnd(line);
        first = false;
        if (platform::standsWithCrlf(line, text)) {
            put(line);
        } else {
            put(text);
            put("\r\n");
        }
        return true;
    }
    bool close(const ds::Station& station)
    {
        if (!test.any() && test.passes(station))
            out.write(held);
        return true;
    }
};

void copyDatasheets(platform::LineReader& input, platform::CrlfWriter& out, std::string_view typeCode,
                    platform::ProgressSink& progress)
{
    ds::StationScanner scanner(input);
    DatasheetCopy copy{out, StationTypeTest(typeCode), platform::ProgressCounter(progress), input.size()};
    scanner.rewind();
    scanner.scan(copy);
}

} // namespace

void WriteFileSummary(platform::LineReader& input, platform::CrlfWriter& out, int format, std::string_view typeCode,
                      platform::ProgressSink& progress)
{
    // One line per station the station list shows, of those that pass the
    // filter.
    ds::StationScanner scanner(input);
    scanner.rewind();
    StationTypeTest test(typeCode);
    ds::listStations(
        scanner, input.size(), ds::kMorvane, progress, test, [&](const ds::StationFields& fields, std::uint64_t) {
            const std::string line = ds::MakeListLine("", fields.pid, fields.horizontal, fields.vertical,
                                                      fields.latitude, fields.longitude, fields.designation);
            out.writeLine(format == ds::kPinmapFormat ? std::string_view(line).substr(6) : std::string_view(line));
        });
}

void CopyFileFiltered(platform::LineReader& input, platform::CrlfWriter& out, const JoinSettings& settings,
                      platform::ProgressSink& progress)
{
    switch (settings.format) {
    case ds::kListFormat:
    case ds::kPinmapFormat:
        WriteFileSummary(input, out, settings.format, settings.typeCode, progress);
        return;
    case ds::kItemPickFormat:
        if (settings.itemPick.writeFileItems)
            settings.itemPick.writeFileItems(input, out, progress);
        return;
    default:
        copyDatasheets(input, out, settings.typeCode, progress);
        return;
    }
}

std::string entryPath(std::string_view entry)
{
    return std::string(entry.substr(0, entry.find_first_of(" |")));
}

bool JoinFiles(const JoinRequest& request, platform::NoticeSink& notices, platform::ProgressSink& progress,
               std::string* identityNote)
{
    if (identityNote)
        identityNote->clear();
    for (const auto& input : request.inputs) {
        if (platform::isSameFile(request.output, input)) {
            notices.notice(kCaption, "Not saved: " + request.output + "\r\nis one of the files to join.");
            return false;
        }
    }
    platform::SafeOutput output;
    if (!output.open(request.output,
                     request.append ? platform::SafeOutput::Mode::Append : platform::SafeOutput::Mode::Overwrite)) {
        // An Append's output that changed while its bytes were copied was
        // opened, but not written.
        const bool changed = output.failure() == platform::SafeOutput::Failure::CannotReplace;
        notices.notice(kCaption, (changed ? "Could not write file " + request.output
                                          : "Could not open file " + request.output + " for Write") +
                                     output.keptNote());
        return false;
    }
    platform::CrlfWriter& out = output.writer();
    if (request.settings.format == ds::kItemPickFormat && request.settings.itemPick.writeItemHeader)
        request.settings.itemPick.writeItemHeader(out);

    const std::size_t count = request.inputs.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& path = request.inputs[i];
        platform::LineReader input(0);
        // A directory opens on this system, but holds no lines to join.
        const bool opened = !platform::isDirectory(path) && input.open(path);
        if (!opened)
            notices.notice(kCaption, "Cannot Open file " + path + " for read.");
        if (request.fileStarted)
            request.fileStarted(i + 1, count);
        if (!opened) {
            notices.notice(kCaption, "Could not open file " + path);
            continue;
        }
        CopyFileFiltered(input, out, request.settings, progress);
        if (input.failed()) {
            notices.notice(kCaption,
                           "Could not read file " + path + " to its end.\r\n" + request.output + " is as it was.");
            return false;
        }
    }
    if (!output.commit()) {
        // After an in-place copy that stopped, the file is as it was but the
        // complete new data is kept beside it; the note names what is kept
        // and why the write failed.
        notices.notice(kCaption, "Could not write file " + request.output +
                                     (output.keptOldCopy().empty() ? "\r\nIt is as it was." : "") + output.keptNote());
        return false;
    }
    if (identityNote)
        *identityNote = output.identityNote();
    return true;
}

} // namespace morvane
