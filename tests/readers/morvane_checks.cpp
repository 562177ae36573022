// Morvane's readers: the join in every format, with and without a type
// code, and every split.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "datasheet/list_save.h"
#include "itempick/core/item_writer.h"
#include "morvane/core/join.h"
#include "morvane/core/splits.h"
#include "platform/line_reader.h"
#include "platform/progress.h"
#include "tests/readers/expected_output.h"
#include "tests/readers/reader_checks.h"
#include "tests/support/test_files.h"

namespace readercheck {

namespace {

using reference::ListEntry;
using reference::Reading;
using reference::Station;

// The pieces of a split's directory by name.
std::map<std::string, std::string> piecesIn(const std::string& directory)
{
    std::map<std::string, std::string> pieces;
    // Every file in the directory is read whole and keyed by its file name, so the map is ordered
    // by name.
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        pieces[entry.path().filename().string()] = testsupport::readFile(entry.path().string());
    return pieces;
}

// Every station that `keep` keeps (every one without it), whole; with or
// without the lines before the first.
Expected wholeFile(const Reading& reading, bool leading, const std::function<bool(const Station&)>& keep = {})
{
    Expected expected;
    if (leading)
        expected.addLeading(reading);
    for (const Station& station : reading.stations)
        if (!keep || keep(station))
            expected.addStation(reading, station);
    return expected;
}

// Format 0: each passing station whole, once, in order (the lines before
// the first station may stand first).
std::string copiedStationsProblem(const Context& x, const std::string& output, const std::string& code)
{
    const std::vector<std::string_view> got = reference::textsOf(output);
    // With any type, every station passes, so only the presence of the leading lines is left open.
    if (ds::isAnyType(code)) {
        const Expected with = wholeFile(x.old, true), without = wholeFile(x.old, false);
        return differenceFromAll({&with, &without}, got);
    }
    const ds::TypeRule rule = ds::typeRule(code, ds::kMorvane);
    // The two passes() rulings, each with and without the leading lines, give the four acceptable
    // outputs.
    const auto listed = [&](const Station& s) { return passes(x.old, s, rule, false); };
    const auto own = [&](const Station& s) { return passes(x.old, s, rule, true); };
    const Expected a = wholeFile(x.old, true, listed), b = wholeFile(x.old, false, listed);
    const Expected c = wholeFile(x.old, true, own), d = wholeFile(x.old, false, own);
    return differenceFromAll({&a, &b, &c, &d}, got);
}

// Formats 1-3: a record for every listed station that passes, holding its
// list PID (formats 1 and 2: in the PID column) or its listed PID (3).
std::string recordsOfListProblem(const Context& x, const std::string& output, int format, const std::string& code)
{
    std::string closest;
    // Both PID rulings are tried. If neither matches, the problem reported is the one from the
    // first ruling (ownPids false), not the closer one.
    for (const bool ownPids : {false, true}) {
        std::vector<std::vector<std::string>> keys;
        std::vector<const Station*> stations;
        for (const ListEntry& entry : passing(x.old, x.oldList, code, ds::kMorvane, ownPids)) {
            stations.push_back(&x.old.stations[entry.station]);
            keys.push_back(format == ds::kItemPickFormat ? recordKeys(x.old, *stations.back())
                                                         : std::vector<std::string>{entry.pid});
        }
        std::string problem = recordsProblem(output, keys, x.old, stations);
        // Once the records match, formats other than item-pick must also carry the key in their
        // 6-character PID column. That column starts at offset 6 in kListFormat and at offset 0
        // otherwise.
        if (problem.empty() && format != ds::kItemPickFormat) {
            const std::vector<std::string_view> records = reference::textsOf(output);
            for (std::size_t i = 0; i < records.size() && problem.empty(); ++i) {
                const std::string_view column = records[i].substr(format == ds::kListFormat ? 6 : 0, 6);
                // The key is padded with spaces and cut to 6 characters. For example, "AB12" is
                // compared as "AB12  ".
                if (column != (keys[i].front() + "      ").substr(0, 6))
                    problem = "record " + std::to_string(i + 1) + ": `" + shown(records[i]) + "` has not the PID of " +
                              label(x.old, *stations[i]) + " in its PID column";
            }
        }
        if (problem.empty())
            return {};
        if (closest.empty())
            closest = problem;
    }
    return closest;
}

void checkJoin(Context& x, int format, const std::string& code)
{
    // The reader's name, for example "join format 2, type H-1". It has no type part when the code
    // is empty.
    const std::string reader = "join format " + std::to_string(format) + (code.empty() ? "" : ", type " + code);
    platform::RecordingNotices notices;
    platform::NullProgress progress;
    morvane::JoinRequest request;
    request.inputs = {x.data};
    request.output = x.path("joined.txt");
    request.settings.format = format;
    request.settings.typeCode = code;
    const itempick::ItemSession session(itempick::kMorvaneItems, itemSettings(itempick::kMorvaneItems));
    itempick::FileItemWriter items(session);
    // The item-pick hook passes this join's type code to the item writer.
    request.settings.itemPick.writeFileItems = [&](platform::LineReader& input, platform::CrlfWriter& out,
                                                   platform::ProgressSink& sink) {
        items.WriteFileItems(input, out, code, sink);
    };
    x.expectQuiet(reader, morvane::JoinFiles(request, notices, progress), notices);
    const std::string output = testsupport::readFile(request.output);
    // Format 0 is judged as copied stations, and every other format as records of the list.
    const std::string problem = format == ds::kDatasheetFormat ? copiedStationsProblem(x, output, code)
                                                               : recordsOfListProblem(x, output, format, code);
    if (!problem.empty())
        x.fail(reader, problem);
}

// `between` asks for pieces cut only between stations. A `prefixMode` of 0 sends the case to the
// PID-piece check instead of the numbered one.
struct CountCase {
    const char* name;
    morvane::CountKind kind;
    bool between;
    int prefixMode;
};

int pieceNumber(const std::string& name)
{
    // "dsdata.003" gives 3. Any name not beginning with "dsdata." gives -1, and atoi gives 0 for a
    // name such as "dsdata.x".
    return name.rfind("dsdata.", 0) == 0 ? std::atoi(name.c_str() + 7) : -1;
}

// Numbered pieces: all of them in order hold the whole file (the lines
// before the first station may be left out where the split goes by
// stations); split between stations, every piece begins at a station, and
// a split by stations puts `limit` in every piece but the last.
std::string numberedPiecesProblem(const Context& x, const CountCase& c, double limit)
{
    std::map<int, std::string> numbered;
    for (auto& [name, bytes] : piecesIn(x.path("split")))
        numbered[pieceNumber(name)] = std::move(bytes);
    std::vector<std::string_view> got;
    std::vector<std::size_t> starts;
    for (const auto& [number, bytes] : numbered) {
        // The index in `got` where each piece's first line lands.
        starts.push_back(got.size());
        for (const std::string_view text : reference::textsOf(bytes))
            got.push_back(text);
    }
    const bool byStations = c.kind == morvane::CountKind::Stations;
    const Expected with = wholeFile(x.old, true), without = wholeFile(x.old, false);
    // Only a split by stations may leave out the leading lines. Every other split must hold them.
    std::string problem = byStations ? differenceFromAll({&with, &without}, got) : with.differenceFrom(got);
    // Splits allowed to cut anywhere are done once the whole file matches.
    if (!problem.empty() || !c.between)
        return problem;
    // A shorter `got` means the leading lines were left out, so every station start moves up by
    // their count. Example: with 3 leading lines, a station whose first line is 3 starts at 0.
    const std::size_t shift = got.size() == with.size() ? 0 : x.old.leading;
    std::vector<std::size_t> stationStarts;
    for (const Station& station : x.old.stations)
        stationStarts.push_back(station.first - shift);
    const auto stationsIn = [&](std::size_t from, std::size_t to) {
        // Counts the station starts in [from, to), that is, the stations that begin in one piece.
        return static_cast<std::size_t>(std::lower_bound(stationStarts.begin(), stationStarts.end(), to) -
                                        std::lower_bound(stationStarts.begin(), stationStarts.end(), from));
    };
    for (std::size_t i = 1; i < starts.size(); ++i) {
        if (!std::binary_search(stationStarts.begin(), stationStarts.end(), starts[i]))
            return "piece " + std::to_string(i + 1) + " begins inside a station, at line " +
                   std::to_string(starts[i] + 1) + " `" + shown(got[starts[i]]) + "`";
        // The limit is a whole number for station splits, so comparing after the cast is exact.
        // For example, 2.0 becomes 2.
        if (byStations && stationsIn(starts[i - 1], starts[i]) != static_cast<std::size_t>(limit))
            return "piece " + std::to_string(i) + " holds " + std::to_string(stationsIn(starts[i - 1], starts[i])) +
                   " stations, not " + std::to_string(static_cast<int>(limit));
    }
    return {};
}

// PID pieces: <PID>.out holds the stations listed under the PID (XX0000
// for a station without one), whole; dsdata.001, if any, the lines before
// the first station, and the first station when there are such lines.
std::string pidPiecesProblem(const Context& x)
{
    std::map<std::string, Expected> expected;
    // The first station stays in dsdata.001 when lines came before it.
    const bool firstStays = x.old.leading > 0 && !x.old.stations.empty();
    for (const Station& station : x.old.stations) {
        if (firstStays && &station == &x.old.stations.front())
            continue;
        // A station listed under no PID is expected in XX0000.out.
        const std::string& pid = station.listedPid();
        expected[(pid.empty() ? "XX0000" : pid) + ".out"].addStation(x.old, station);
    }
    Expected leading;
    leading.addLeading(x.old);
    if (firstStays)
        leading.addStation(x.old, x.old.stations.front());
    std::map<std::string, std::string> pieces = piecesIn(x.path("split"));
    for (const auto& [name, bytes] : pieces) {
        const std::vector<std::string_view> got = reference::textsOf(bytes);
        // dsdata.001 passes when it is empty or holds exactly the leading lines, plus the first
        // station when it stays. Otherwise it is judged like any other piece.
        if (name == "dsdata.001" && (got.empty() || leading.differenceFrom(got).empty()))
            continue;
        const auto want = expected.find(name);
        if (want == expected.end())
            return name + " should not be there: it holds `" + shown(got.empty() ? std::string_view() : got.front()) +
                   "` ...";
        if (std::string problem = want->second.differenceFrom(got); !problem.empty())
            return name + ": " + problem;
    }
    // Each expected piece must exist. Its expected first line is shown to name it.
    for (const auto& [name, want] : expected)
        if (!pieces.count(name))
            return name + " is missing: it should hold `" + shown(want.texts().front()) + "` ...";
    return {};
}

void checkCountSplits(Context& x)
{
    const CountCase cases[] = {
        {"bytes split", morvane::CountKind::Bytes, true, 1},
        {"bytes split anywhere", morvane::CountKind::Bytes, false, 1},
        {"lines split", morvane::CountKind::Lines, true, 1},
        {"lines split anywhere", morvane::CountKind::Lines, false, 1},
        {"stations split", morvane::CountKind::Stations, true, 1},
        {"PID split", morvane::CountKind::Stations, true, 0},
    };
    for (const CountCase& c : cases) {
        platform::RecordingNotices notices;
        platform::NullProgress progress;
        morvane::CountSplit split;
        split.kind = c.kind;
        // Limits scale with the input: bytes, at least 700 or a sixth of the file's bytes; lines,
        // at least 9 or a sixth of its lines; PID split, 1; stations, at least 2 or the station
        // count divided by 6 in integers. Example: 20 stations give 3, and 5 stations give 2.
        split.limit = c.kind == morvane::CountKind::Bytes   ? std::max(700.0, x.c.oldBytes.size() / 6.0)
                      : c.kind == morvane::CountKind::Lines ? std::max(9.0, x.old.lines.size() / 6.0)
                      : c.prefixMode == 0                   ? 1
                                                            : std::max(2.0, double(x.old.stations.size() / 6));
        split.betweenDatasheets = c.between;
        split.prefixMode = c.prefixMode;
        split.input = x.data;
        // The pieces are read back from x.path("split"), so this must be the directory the split
        // writes into.
        split.outDir = x.emptyDirectory("split");
        x.expectQuiet(c.name, morvane::SplitByCount(split, notices, progress), notices);
        const std::string problem = c.prefixMode == 0 ? pidPiecesProblem(x) : numberedPiecesProblem(x, c, split.limit);
        if (!problem.empty())
            x.fail(c.name, problem);
    }
}

// Where an index split puts each station: whole, in the piece that its
// first key line names; a station without one, or whose key no entry
// names, and the lines before the first station nowhere. The key is read
// from the line as the file holds it (`whole`), or from its text up to a
// CR: the rulings leave that to the split.
std::map<std::string, Expected> indexPieces(const Context& x, morvane::IndexKind kind,
                                            const morvane::IndexLookup& lookup, bool whole)
{
    // dsdata.000 is always expected, even when it is empty.
    std::map<std::string, Expected> expected{{"dsdata.000", {}}};
    for (const Station& station : x.old.stations)
        for (std::size_t i = station.first; i < station.last; ++i) {
            // With `whole`, the key is the line's bytes with the line end chomped. Without it, the
            // key is the line's text.
            const std::string_view line = whole ? platform::chompLineEnd(x.old.lines[i].bytes) : x.old.lines[i].text;
            if (!morvane::isKeyLine(line, kind))
                continue;
            if (const std::string number = lookup.find(line); !number.empty())
                expected["dsdata." + number].addStation(x.old, station);
            break;
        }
    return expected;
}

std::string piecesProblem(const std::map<std::string, Expected>& expected,
                          const std::map<std::string, std::string>& pieces)
{
    // Every expected piece must be present and match, and no other piece may be there.
    for (const auto& [name, want] : expected) {
        const auto got = pieces.find(name);
        if (got == pieces.end())
            return name + " is missing";
        if (const std::string problem = want.differenceFrom(reference::textsOf(got->second)); !problem.empty())
            return name + ": " + problem;
    }
    for (const auto& [name, bytes] : pieces)
        if (!expected.count(name))
            return name + " should not be there";
    return {};
}

void checkIndexSplit(Context& x, const char* reader, morvane::IndexKind kind, std::vector<std::string> indexLines)
{
    // The lookup is built from the index lines before they are moved into the split request on the
    // next line.
    const morvane::IndexLookup lookup(kind, indexLines);
    platform::RecordingNotices notices;
    platform::NullProgress progress;
    const morvane::IndexSplit split{kind, std::move(indexLines), x.data, x.emptyDirectory("split")};
    x.expectQuiet(reader, morvane::SplitByIndex(split, notices, progress), notices);
    const std::map<std::string, std::string> pieces = piecesIn(split.outDir);
    const std::string problem = piecesProblem(indexPieces(x, kind, lookup, true), pieces);
    // Fails only when neither reading of the key lines fits the pieces, and then reports the
    // difference for the whole-line reading.
    if (!problem.empty() && !piecesProblem(indexPieces(x, kind, lookup, false), pieces).empty())
        x.fail(reader, problem);
}

} // namespace

void checkMorvaneReaders(Context& x)
{
    for (int format = ds::kDatasheetFormat; format <= ds::kItemPickFormat; ++format) {
        // Each format is joined with no type code and again with the case's join type.
        checkJoin(x, format, "");
        checkJoin(x, format, x.c.joinType);
    }
    checkCountSplits(x);
    // Index lines give a piece number and its key between bars, as in "|001|NORTH".
    checkIndexSplit(x, "quad split", morvane::IndexKind::Quad, {"|001|NORTH", "|002|SOUTH"});
    checkIndexSplit(x, "county split", morvane::IndexKind::County, {"|001|KS/RENO", "|002|KS/HARVEY"});
    checkIndexSplit(x, "area split", morvane::IndexKind::Area,
                    {"|001|380000 390000 0980000 0990000|ONE", "|002|390000 400000 0980000 0990000|TWO"});
}

} // namespace readercheck
