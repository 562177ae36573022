#pragma once
// Loading a datasheet file into station-list lines and PID/offset lines.
// Datasheets stay in the file; the lists hold one short line per station.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "datasheet/datasheet_format.h"
#include "datasheet/line_parsers.h"
#include "datasheet/profile.h"
#include "datasheet/station_scanner.h"
#include "platform/file_identity.h"
#include "platform/progress.h"

namespace ds {

// The fields of one station that go into its station-list line.
struct StationFields {
    std::string pid;
    std::string designation;
    std::string latitude;
    std::string longitude;
    std::string horizontal;
    std::string vertical;
    std::string ellipsoid;
    void clear();
};

// Reads the file's stations (ds::StationScanner) and calls `emit` once per
// station with its fields, each taken from a line's first
// profile.readLength() characters, and the byte offset of its header line;
// a station whose header line is damaged is emitted on its own, at the
// offset of its first body line. A station's first DESIGNATION line names
// it. Labels read
// before the first station are its fields. Progress: the first and every 20th station. Returns false when
// the file cannot be opened (nothing is emitted then). A last station
// without a DESIGNATION line is not emitted; `undesignated`, when given,
// hears of it instead. `readError`, when given, tells whether the reading
// stopped on an I/O error before the end of the file.
using StationEmitter = std::function<void(const StationFields&, std::uint64_t offset)>;
bool scanStations(const std::string& path, const Profile& profile, platform::ProgressSink& progress,
                  const StationEmitter& emit, const StationEmitter& undesignated = {}, bool* readError = nullptr);

// Takes the labelled lines that make a station-list line (DESIGNATION,
// POSITION or "* NAD", the orders) into the fields; other lines change nothing.
void parseStationLine(std::string_view line, StationFields& fields, const Profile& profile);

// Takes a station's list fields from its lines as the scanner gives them:
// each line's first profile.readLength() characters; a station is named by
// its first DESIGNATION line (a later one is a stray line); labels read
// before the first station are its fields, its own DESIGNATION line first.
class StationFieldReader {
public:
    explicit StationFieldReader(const Profile& profile) : profile_(profile) {}

    // A station opens; `fresh`: its fields start empty (not so for the
    // first station, which keeps the labels read before it).
    void opened(bool fresh)
    {
        if (fresh)
            fields_.clear();
        designated_ = false;
        inStation_ = true;
    }
    void line(std::string_view line)
    {
        // Most body lines hold none of the labels: tested here, without a call.
        if (mayHoldListLabel(line) && isBodyLine(line)) [[unlikely]]
            take(line.substr(0, profile_.readLength()));
    }
    const StationFields& fields() const { return fields_; }

private:
    void take(std::string_view line);

    const Profile& profile_;
    StationFields fields_;
    bool designated_ = false; // the open station's DESIGNATION line was read
    bool inStation_ = false;
};

// A station filter that keeps every station (for listStations), and the
// labels of a file without one, which the station list shows as a station.
struct EveryStation {
    void open() {}
    void line(std::string_view) {}
    bool passes(const Station&) const { return true; }
    bool passesWithoutStation() const { return true; }
};

// The listing scanStations makes, over a scanner at the start of its file
// (`size` its bytes), of the stations `filter` passes: the filter sees each
// station's lines (open(), line()) and decides at its end (passes()); the
// labels of a file without a station pass when passesWithoutStation().
// `list(fields, offset)` and `undesignated` are called as scanStations calls
// its `emit` and `undesignated`.
template <typename Filter, typename Emit>
void listStations(StationScanner& scanner, std::uint64_t size, const Profile& profile, platform::ProgressSink& progress,
                  Filter& filter, Emit&& list, const StationEmitter& undesignated = {})
{
    // A station's list fields are emitted when the next one opens: labels met
    // before the first station belong to it, and the last one is emitted
    // only with a DESIGNATION line.
    struct Lister {
        Filter& filter;
        Emit& list;
        platform::ProgressCounter counter;
        std::uint64_t size;
        StationFieldReader reader;
        std::uint64_t current = 0;
        bool passed;
        bool open(const Station& station)
        {
            const std::uint64_t previous = current;
            current = station.opening;
            counter.unit(current, size);
            if (counter.count() > 1 && passed)
                list(reader.fields(), previous);
            reader.opened(counter.count() > 1);
            filter.open();
            return true;
        }
        bool line(std::string_view line, std::uint64_t) __attribute__((always_inline))
        {
            filter.line(line);
            reader.line(line);
            return true;
        }
        bool close(const Station& station)
        {
            passed = filter.passes(station);
            return true;
        }
    } lister{filter,
             list,
             platform::ProgressCounter(progress),
             size,
             StationFieldReader(profile),
             0,
             filter.passesWithoutStation()};
    scanner.scan(lister);
    if (!lister.reader.fields().designation.empty()) {
        if (lister.passed)
            list(lister.reader.fields(), lister.current);
    } else if (undesignated && lister.counter.count() > 0) {
        undesignated(lister.reader.fields(), lister.current);
    }
}

struct LoadedStations {
    std::vector<std::string> listLines; // one ListLine per station, empty tag
    std::vector<std::string> locLines;  // one LocLine per station, same order
    // The file as it was read; work that reads it again by offset checks
    // it first. When the file changed while it was read, this identity
    // matches neither its old nor its new state.
    platform::FileIdentity identity;
};

// Decides whether the station with the PID whose header is at the offset is
// kept (ds::makeTypeTest makes the station-type test).
using TypeTest = std::function<bool(std::string_view pid, std::uint64_t offset)>;

// Fills `out` from the file; with a type test only the stations that pass.
// Returns false when the file cannot be opened or a read from it fails (out
// stays empty).
bool loadStations(const std::string& path, const Profile& profile, platform::ProgressSink& progress,
                  LoadedStations& out, const TypeTest& typeTest = {});

} // namespace ds
