/*
 * Holds the lines a reader is expected to write and describes the first place where its output
 * differs from them. Each expected line is stored with an index into a run-length list of owners,
 * so consecutive lines of one station share one Owner entry. An owner keeps pointers to the
 * reference Reading and Station, which must still exist when a message is built. matching,
 * differenceFrom and differenceFromAll compare outputs from the start, and shown makes a line
 * printable in a message.
 */
#include "tests/readers/expected_output.h"

#include <algorithm>
#include <cstdio>

namespace readercheck {

std::string label(const reference::Reading& reading, const reference::Station& station)
{
    // The index comes from pointer arithmetic, so station must be an element of reading.stations
    // itself, not a copy.
    const auto index = static_cast<std::size_t>(&station - reading.stations.data());
    const std::string& pid = station.listedPid();
    return "station " + std::to_string(index) + " (listed " + (pid.empty() ? "with no PID" : pid) + ", bytes " +
           std::to_string(reading.begin(station)) + "-" + std::to_string(reading.end(station)) + ", opened at " +
           std::to_string(reading.opening(station)) + ")";
}

std::string Owner::text() const
{
    return station ? what + label(*reading, *station) : what;
}

void Expected::add(std::string_view text, const Owner& owner)
{
    // A new owner is stored only when it differs from the last one, so an owner that comes back
    // after another gets a second entry.
    if (owners_.empty() || !(owners_.back() == owner))
        owners_.push_back(owner);
    texts_.push_back(text);
    owner_.push_back(owners_.size() - 1);
}

void Expected::addStation(const reference::Reading& reading, const reference::Station& station)
{
    const Owner owner{&reading, &station, {}};
    for (std::size_t i = station.first; i < station.last; ++i)
        add(reading.lines[i].text, owner);
}

void Expected::addLeading(const reference::Reading& reading)
{
    const Owner owner{nullptr, nullptr, "the lines before the first station"};
    for (std::size_t i = 0; i < reading.leading; ++i)
        add(reading.lines[i].text, owner);
}

void Expected::addAll(const Expected& other)
{
    // Going through add means the other's first owner merges with this one's last when the two are
    // equal.
    for (std::size_t i = 0; i < other.size(); ++i)
        add(other.texts_[i], other.owners_[other.owner_[i]]);
}

std::size_t Expected::matching(const std::vector<std::string_view>& got) const
{
    // mismatch over both ranges stops at the shorter end, so this is the length of the common
    // prefix: expected a, b, c against got a, x gives 1.
    const auto [mine, theirs] = std::mismatch(texts_.begin(), texts_.end(), got.begin(), got.end());
    return static_cast<std::size_t>(mine - texts_.begin());
}

std::string Expected::differenceFrom(const std::vector<std::string_view>& got) const
{
    const std::size_t same = matching(got);
    if (same == texts_.size() && same == got.size())
        return {};
    const std::string at = "line " + std::to_string(same + 1) + ": ";
    if (same == texts_.size())
        return at + "more lines than expected, from `" + shown(got[same]) + "`";
    const std::string wanted = "`" + shown(texts_[same]) + "` of " + owners_[owner_[same]].text();
    if (same == got.size())
        return at + "the output ends (" + std::to_string(got.size()) + " lines) before " + wanted;
    return at + "`" + shown(got[same]) + "` where " + wanted + " belongs";
}

std::string differenceFromAll(std::initializer_list<const Expected*> expected, const std::vector<std::string_view>& got)
{
    // expected must not be empty. On a full match the result is empty; otherwise the candidate
    // with the longest matching prefix is explained, the first one on ties.
    const Expected* closest = *expected.begin();
    for (const Expected* each : expected) {
        if (each->matching(got) == each->size() && each->size() == got.size())
            return {};
        if (each->matching(got) > closest->matching(got))
            closest = each;
    }
    return closest->differenceFrom(got);
}

std::string shown(std::string_view text)
{
    std::string out;
    // Only the first 90 characters are shown, with bytes below 0x20 as \xNN: a tab becomes \x09,
    // and a 200-character line ends in "...(200 characters)".
    for (const char c : text.substr(0, 90)) {
        if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return text.size() > 90 ? out + "...(" + std::to_string(text.size()) + " characters)" : out;
}

} // namespace readercheck
