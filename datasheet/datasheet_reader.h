#pragma once
// Reads one station's datasheet back out of a datasheet file, from the byte
// offset the PID/offset index gives (its header line, or its first body
// line when its header is damaged), as the viewer shows it and the datasheet
// saves copy it: the station's header text, then every line of the station
// that carries the PID at index 1-6, from the first such line to the
// station's end (ds::StationScanner), each cut at its first CR or LF. Lines
// of the station that carry no PID or another one are passed over.
// - The header text is the station's header line when it has the comma
//   after the bureau's name ("1        Quarndale Geomark Bureau,"); a
//   station whose header line is damaged, or has no comma, shows an empty
//   line in its place.
// - The station is found by its PID: from an offset into the station
//   before, that one is passed over. When the PID does not follow the
//   offset, the search gives up at the second header line it meets.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "datasheet/station_scanner.h"
#include "platform/line_reader.h"

namespace ds {

// Calls each(text, line) for the header text (`line` empty) and each line of
// the datasheet of the station at the offset, as above: `text` the line cut
// at its first CR or LF, `line` as the file holds it. `reader` reads whole
// lines. Returns the number of lines that carry the PID (0: nothing was
// passed, not even the header text).
template <typename Each>
std::size_t forEachDatasheetLine(platform::LineReader& reader, std::uint64_t offset, std::string_view pid, Each each)
{
    struct Datasheet {
        Each& each;
        std::string header;
        std::size_t shown = 0;
        bool open(const Station&)
        {
            header.clear();
            return true;
        }
        bool line(std::string_view line, std::uint64_t, bool carriesPid)
        {
            const std::string_view text = platform::cutAtLineEnd(line);
            if (isHeaderWithComma(text))
                header.assign(text);
            else if (carriesPid) {
                if (shown++ == 0)
                    each(std::string_view(header), std::string_view());
                each(text, line);
            }
            return true;
        }
        bool close(const Station&) { return true; }
    } datasheet{each, {}, 0};
    StationScanner scanner(reader);
    scanStationAt(scanner, offset, pid, datasheet);
    return datasheet.shown;
}

class DatasheetReader {
public:
    // False when the file cannot be opened.
    bool open(const std::string& path);
    void close() { reader_.close(); }

    // Calls `line` for each line of the station's datasheet, line ends
    // removed; the views are valid during the call. Returns the number of
    // lines that carry the PID (0 when it does not follow the offset; then
    // nothing was passed, not even the header text).
    std::size_t read(std::uint64_t offset, std::string_view pid, const std::function<void(std::string_view)>& line);
    std::vector<std::string> read(std::uint64_t offset, std::string_view pid);

    // True after a read that stopped on an I/O error.
    bool failed() const { return reader_.failed(); }

private:
    platform::LineReader reader_{0};
};

// Opens the file, reads the station into `lines` and closes it. False when
// the file cannot be opened or a read from it fails (the lines are then
// untouched).
bool readStationDatasheet(const std::string& path, std::uint64_t offset, std::string_view pid,
                          std::vector<std::string>& lines);

} // namespace ds
