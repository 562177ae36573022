/*
 * Wraps a platform::LineReader so that one station's datasheet can be read by offset and PID. Open
 * the reader first; each read form then hands the scan to forEachDatasheetLine.
 * readStationDatasheet does open, read and the failure check in one call.
 */
#include "datasheet/datasheet_reader.h"

#include "datasheet/datasheet_format.h"
#include "datasheet/station_scanner.h"

namespace ds {

bool DatasheetReader::open(const std::string& path)
{
    return reader_.open(path);
}

std::size_t DatasheetReader::read(std::uint64_t offset, std::string_view pid,
                                  const std::function<void(std::string_view)>& line)
{
    if (!reader_.isOpen())
        return 0;
    // The lambda drops the raw-line argument and passes on only the text cut at its line end.
    return forEachDatasheetLine(reader_, offset, pid, [&](std::string_view text, std::string_view) { line(text); });
}

std::vector<std::string> DatasheetReader::read(std::uint64_t offset, std::string_view pid)
{
    std::vector<std::string> lines;
    read(offset, pid, [&lines](std::string_view text) { lines.emplace_back(text); });
    return lines;
}

bool readStationDatasheet(const std::string& path, std::uint64_t offset, std::string_view pid,
                          std::vector<std::string>& lines)
{
    DatasheetReader reader;
    if (!reader.open(path))
        return false;
    std::vector<std::string> read = reader.read(offset, pid);
    // failed() is checked after the read, so lines gathered before an I/O error never replace the
    // caller's vector.
    if (reader.failed())
        return false;
    lines = std::move(read);
    return true;
}

} // namespace ds
