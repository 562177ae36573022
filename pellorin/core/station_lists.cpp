/*
 * Builds the OLD and UPDATE station lists from their files. Each station the scanner reports
 * becomes a list line, tagged by whether the other list already holds its PID, plus a matching
 * offset line. ListPids answers PID lookups from a set of packed keys and rebuilds that set only
 * when its list's revision changes. Each load checks against the other list as it stands at that
 * moment, so the tags depend on which file was loaded first. A failed load leaves its list, its
 * offsets and its identity empty.
 */
#include "pellorin/core/station_lists.h"

#include "datasheet/list_lines.h"
#include "datasheet/profile.h"

namespace pellorin {

std::string_view listPid(std::string_view listLine)
{
    // The PID field holds six characters at kPidIndex; substr clamps, so a short line gives fewer
    // characters, and a line no longer than kPidIndex gives an empty view.
    return listLine.size() > kPidIndex ? listLine.substr(kPidIndex, 6) : std::string_view();
}

namespace {

// Up to six characters and their count in one number.
std::uint64_t packPid(std::string_view field)
{
    // The count fills the top bits, so a short field padded with zero bytes differs from one that
    // really holds NULs. For "AB", the key is 2<<48 | 'A'<<40 | 'B'<<32.
    std::uint64_t key = field.size();
    for (std::size_t i = 0; i < 6; ++i)
        key = (key << 8) | (i < field.size() ? static_cast<unsigned char>(field[i]) : 0u);
    return key;
}

} // namespace

void ListPids::rebuild() const
{
    // The set is reused until the list changes, so many lookups against one load cost one build.
    if (builtRevision_ == list_.revision())
        return;
    pids_.clear();
    pids_.reserve(list_.size());
    for (const std::string& line : list_.lines())
        pids_.insert(packPid(listPid(line)));
    builtRevision_ = list_.revision();
}

bool ListPids::contains(std::string_view pid) const
{
    // An empty PID never matches, so stations listed with a blank PID are never tagged as found.
    if (pid.empty())
        return false;
    rebuild();
    // Only the first six characters are looked up, and the count is packed too, so they match only
    // a line whose field has all six.
    if (pid.size() >= 6)
        return pids_.count(packPid(pid.substr(0, 6))) != 0;
    // A shorter PID matches every line whose PID field begins with it.
    for (const std::string& line : list_.lines())
        if (listPid(line).substr(0, pid.size()) == pid)
            return true;
    return false;
}

std::string makePellorinListLine(std::string_view tag, const ds::StationFields& f)
{
    // The tag width comes from the Pellorin profile, so every list line is laid out alike.
    return ds::MakeListLine(tag, f.pid, f.horizontal, f.vertical, f.latitude, f.longitude, f.designation,
                            ds::kPellorin.tagWidth);
}

bool loadStationList(const std::string& path, platform::ProgressSink& progress, const ListPids& other,
                     std::string_view foundTag, std::string_view missingTag, LoadedList& out)
{
    // Reset first so that a reused LoadedList carries nothing over from an earlier load.
    out = LoadedList{};
    out.identity = platform::FileIdentity::of(path);
    bool readError = false;
    const bool opened = ds::scanStations(
        path, ds::kPellorin, progress,
        [&](const ds::StationFields& f, std::uint64_t offset) {
            // One list line and one offset line are pushed together, so index i of each describes
            // the same station.
            out.listLines.push_back(makePellorinListLine(other.contains(f.pid) ? foundTag : missingTag, f));
            out.locLines.push_back(ds::MakeLocLine(f.pid, static_cast<std::int64_t>(offset)));
        },
        [&](const ds::StationFields& f, std::uint64_t offset) {
            // Each undesignated station overwrites the one before, so only the last one found is
            // kept.
            out.undesignated = UndesignatedStation{f, offset};
        },
        &readError);
    if (opened && !readError)
        return true;
    // A failed open or read discards everything gathered, the identity included.
    out = LoadedList{};
    return false;
}

} // namespace pellorin

namespace pellorin {

bool UpdateLists::LoadOldList(const std::string& path, platform::ProgressSink& progress)
{
    LoadedList loaded;
    const ListPids upPids(upList);
    const bool opened = loadStationList(path, progress, upPids, kChangeTag, kOldOnlyTag, loaded);
    oldList.assign(std::move(loaded.listLines));
    oldLocList.assign(std::move(loaded.locLines));
    oldIdentity = loaded.identity;
    return opened;
}

bool UpdateLists::LoadUpList(const std::string& path, platform::ProgressSink& progress)
{
    LoadedList loaded;
    const ListPids oldPids(oldList);
    const bool opened = loadStationList(path, progress, oldPids, kChangeTag, kNewTag, loaded);
    upList.assign(std::move(loaded.listLines));
    upLocList.assign(std::move(loaded.locLines));
    upIdentity = loaded.identity;
    // Only the update load records its undesignated station.
    upUndesignated = loaded.undesignated;
    return opened;
}

void UpdateLists::clear()
{
    oldList.clear();
    oldLocList.clear();
    upList.clear();
    upLocList.clear();
    // Identities are cleared with the lists, so no later check can match a file from an earlier
    // load.
    oldIdentity = {};
    upIdentity = {};
    upUndesignated.reset();
}

} // namespace pellorin
