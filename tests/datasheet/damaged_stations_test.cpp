// Damaged stations in a file of twelve, through Kavro's list, Save As and
// Merge/Replace: nothing is cut from a station, a replace takes exactly the
// stations listed under its PID.
#include <gtest/gtest.h>

#include <functional>

#include "datasheet/list_lines.h"
#include "datasheet/list_save.h"
#include "datasheet/offset_index.h"
#include "datasheet/station_loader.h"
#include "platform/line_list.h"
#include "tests/support/test_files.h"

namespace {

using Lines = std::vector<std::string>;
using testsupport::readFile;
using testsupport::writeFile;

// Every station's header. Its size plus 2 is used at the end of the file to skip the header and
// its CR LF.
const std::string kHeader = "1        Quarndale Geomark Bureau,   Retrieval Date = MARCH 3, 2005";

std::string pidOf(int i)
{
    // Pads i to two digits, e.g. 5 gives "AA0005" and 11 gives "AA0011", so it holds only for 0 to
    // 99.
    return "AA00" + std::string(i < 10 ? "0" : "") + std::to_string(i);
}

// A station's 17 lines without line ends: header, DESIGNATION, 15 more.
Lines stationLines(int i, const std::string& version)
{
    const std::string pid = pidOf(i);
    // The PID fills columns 1 to 6 of every body line, and the version word shows which file a
    // line came from after a merge.
    Lines lines{kHeader, " " + pid + "  DESIGNATION -  " + version + " MARK " + pid};
    for (int n = 1; n <= 15; ++n)
        lines.push_back(" " + pid + "  " + version + " line " + std::to_string(n));
    return lines;
}

// Keeps each station's lines apart, with its own line end, so a test can damage one station's
// lines or line end alone.
struct File {
    std::vector<Lines> stations;
    std::vector<std::string> ends; // each station's line end
    // Every line of a station, header included, gets that station's line end.
    std::string bytes() const
    {
        std::string text;
        for (std::size_t s = 0; s < stations.size(); ++s)
            for (const std::string& line : stations[s])
                text += line + ends[s];
        return text;
    }
};

File twelve(const std::string& version)
{
    File file;
    for (int i = 0; i < 12; ++i) {
        file.stations.push_back(stationLines(i, version));
        // ends is indexed like stations, so every station needs an entry.
        file.ends.push_back("\r\n");
    }
    return file;
}

// Save As in datasheet format: header, then the lines of the listed PID.
std::string savedDatasheet(const Lines& lines, const std::string& pid)
{
    // One header per saved station. A line is kept only if columns 1 to 6 hold the PID, which
    // drops the header, whose columns there are spaces, and any line too short to hold the PID.
    std::string text = kHeader + "\r\n";
    for (const std::string& line : lines)
        if (line.size() > 6 && line.compare(1, 6, pid) == 0)
            text += line + "\r\n";
    return text;
}

class DamagedStations : public testing::Test {
protected:
    ds::LoadedStations load(const std::string& path)
    {
        // Copying locLines into locList refreshes what index reads, so each saveAll or merge must
        // follow a load of its own data file.
        ds::LoadedStations loaded;
        EXPECT_TRUE(ds::loadStations(path, ds::kKavro, progress, loaded));
        locList.assign(loaded.locLines);
        return loaded;
    }

    Lines pids(const ds::LoadedStations& loaded)
    {
        Lines out;
        for (const std::string& line : loaded.listLines)
            out.emplace_back(ds::listLinePid(line));
        return out;
    }

    std::string saveAll(const std::string& data, const ds::LoadedStations& loaded)
    {
        ds::ListSave request;
        request.target = dir.file("saved.txt");
        request.format = ds::kDatasheetFormat;
        request.dataPath = data;
        // The lookup goes through index, built from the locLines of the last load.
        request.lookup = [this](std::string_view pid) { return index.find(pid); };
        EXPECT_TRUE(ds::saveList(loaded.listLines, request, notices, progress));
        return readFile(request.target);
    }

    // Merges the PIDs' stations of `data` (loaded) into `target`.
    std::string merge(const std::string& data, const std::string& target, const Lines& pids)
    {
        // Loads the source file so that index points at its stations before the merge reads them.
        load(data);
        ds::ListMerge request;
        request.target = target;
        request.backup = dir.file("dsdata0.bak");
        request.dataPath = data;
        request.lookup = [this](std::string_view pid) { return index.find(pid); };
        EXPECT_TRUE(ds::mergeList(pids, request, notices, progress));
        EXPECT_TRUE(notices.recorded().empty());
        // A backup that reads back empty shows it was removed once the merge succeeded.
        EXPECT_FALSE(testsupport::readFile(request.backup).size() > 0) << "the backup is removed after success";
        return readFile(target);
    }

    Lines allPids() const
    {
        Lines out;
        for (int i = 0; i < 12; ++i)
            out.push_back(pidOf(i));
        return out;
    }

    testsupport::TempDir dir;
    platform::LineList locList;
    // index reads locList, so it must stay declared after locList to be built after it.
    ds::OffsetIndex index{locList};
    platform::RecordingNotices notices;
    platform::NullProgress progress;
};

// A line without a PID inside AA0005, after its 8th line: the list, Save As
// and Merge/Replace keep all of the station.
TEST_F(DamagedStations, ALineWithoutAPidInsideAStationCutsNothing)
{
    // None of the three inner lines has a PID in columns 1 to 6: one is empty, one looks like a
    // list directive and one is garbage.
    for (const std::string& inner : {std::string(), std::string(" DATABASE = ,PIDLIST"), std::string("#%& garbled")}) {
        SCOPED_TRACE(inner);
        File damaged = twelve("old");
        // Position 8 is after the header, the DESIGNATION line and six body lines.
        damaged.stations[5].insert(damaged.stations[5].begin() + 8, inner);
        const std::string data = dir.file("damaged.dat");
        writeFile(data, damaged.bytes());
        const ds::LoadedStations loaded = load(data);
        // The list still holds all twelve PIDs in file order.
        EXPECT_EQ(pids(loaded), allPids());
        std::string expected;
        for (int i = 0; i < 12; ++i)
            expected += savedDatasheet(damaged.stations[i], pidOf(i));
        EXPECT_EQ(saveAll(data, loaded), expected);

        // The damaged AA0005 replaces the target's: all 16 of its PID lines.
        const File target = twelve("target");
        writeFile(dir.file("target.dat"), target.bytes());
        File merged = target;
        merged.stations[5] = damaged.stations[5];
        // Removing the inner line leaves the header and the 16 PID lines, which is what the
        // replace must take.
        merged.stations[5].erase(merged.stations[5].begin() + 8);
        EXPECT_EQ(merge(data, dir.file("target.dat"), {"AA0005"}), merged.bytes());
    }
}

// Bare CRs as line ends, in one station (header included) or everywhere.
TEST_F(DamagedStations, BareCrLineEnds)
{
    for (const bool everywhere : {false, true}) {
        SCOPED_TRACE(everywhere ? "a whole file" : "one station");
        File file = twelve("old");
        for (int i = 0; i < 12; ++i)
            if (everywhere || i == 5)
                file.ends[i] = "\r";
        const std::string data = dir.file("cr.dat");
        writeFile(data, file.bytes());
        const ds::LoadedStations loaded = load(data);
        EXPECT_EQ(pids(loaded), allPids());
        std::string expected;
        for (int i = 0; i < 12; ++i)
            expected += savedDatasheet(file.stations[i], pidOf(i));
        // The saved file uses CR LF everywhere, whatever the input's line ends.
        EXPECT_EQ(saveAll(data, loaded), expected);
    }
}

// Damage that used to let a replace take the wrong station or leave one
// beside the new: every replaced PID is in the merged file once, in place.
TEST_F(DamagedStations, AReplaceTakesTheStationsListedUnderItsPid)
{
    // The source holds "new" stations, so a replaced station is found by its "new MARK"
    // designation.
    const File fresh = twelve("new");
    const std::string data = dir.file("new.dat");
    writeFile(data, fresh.bytes());
    struct Case {
        const char* name;
        std::function<void(File&)> damage;
        Lines pids;
        // Expected list length of the damaged target. Only the case with 13 also gets a list line
        // with a blank PID.
        int listed; // stations listed in the damaged file
    };
    const Case cases[] = {
        {"a stray line of AA0009 first in AA0005",
         [](File& f) { f.stations[5].insert(f.stations[5].begin() + 1, " AA0009  stray"); },
         {"AA0005", "AA0009"},
         12},
        {"an empty line, then a line of AA0005, at AA0004's end",
         [](File& f) {
             f.stations[4].push_back("");
             f.stations[4].push_back(" AA0005  early");
         },
         {"AA0005"},
         13},
        {"a long line, then a stray line",
         [](File& f) {
             // A 400-character line ahead of the stray line.
             f.stations[5].insert(f.stations[5].begin() + 3, " AA0005  " + std::string(400, 'x'));
             f.stations[5].insert(f.stations[5].begin() + 4, " AA0006  stray");
         },
         {"AA0005", "AA0006"},
         12},
        {"a stray DESIGNATION line, a remark, an empty line and a last line",
         [](File& f) {
             auto& s = f.stations[5];
             // A DESIGNATION line for AA0006 inside AA0005, then AA0005 lines around an empty
             // line.
             s.insert(s.end(), {" AA0006  DESIGNATION -  MARK AA0006", " AA0005  remark", "", " AA0005  last"});
         },
         {"AA0005", "AA0006"},
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File damaged = twelve("old");
        c.damage(damaged);
        const std::string target = dir.file("target.dat");
        writeFile(target, damaged.bytes());
        const ds::LoadedStations loaded = load(target);
        ASSERT_EQ(loaded.listLines.size(), static_cast<std::size_t>(c.listed));
        for (const std::string& line : loaded.listLines)
            EXPECT_TRUE(ds::listLinePid(line) != "      " || c.listed == 13) << line;
        const std::string merged = merge(data, target, c.pids);
        for (const std::string& pid : c.pids) {
            const std::string designation = " " + pid + "  DESIGNATION -  new MARK " + pid;
            // Each replaced PID's new designation must appear exactly once, and no "old" line of
            // that PID may stay, stray lines included.
            const std::size_t at = merged.find(designation);
            ASSERT_NE(at, std::string::npos) << pid;
            EXPECT_EQ(merged.find(designation, at + 1), std::string::npos) << pid << " twice";
            EXPECT_EQ(merged.find(" " + pid + "  old"), std::string::npos) << "an old line of " << pid << " stays";
        }
        // Every other station stays as it was, in its place.
        for (int i = 0; i < 12; ++i) {
            const std::string pid = pidOf(i);
            if (std::find(c.pids.begin(), c.pids.end(), pid) != c.pids.end())
                continue;
            std::string old;
            for (const std::string& line : stationLines(i, "old"))
                old += line + "\r\n";
            // Skipping the header and its CR LF, the next 200 characters of the old station must
            // still be in the merged file, which covers its designation and first lines.
            EXPECT_NE(merged.find(old.substr(kHeader.size() + 2, 200)), std::string::npos) << pid;
        }
    }
}

} // namespace
