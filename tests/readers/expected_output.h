#pragma once
// What an output must hold, line by line, each line knowing the station it
// comes from, so that a difference names that station. The lines are views
// into the readings they come from, which outlive the expectation.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tests/readers/reference_reading.h"

namespace readercheck {

// "station 5 (listed AA0005, bytes 1200-1890, opened at 1290)".
std::string label(const reference::Reading& reading, const reference::Station& station);

// Where expected lines come from: a station (with a word before its label),
// or what `what` says.
struct Owner {
    const reference::Reading* reading = nullptr;
    const reference::Station* station = nullptr;
    std::string what;

    std::string text() const;
    bool operator==(const Owner&) const = default;
};

class Expected {
public:
    void add(std::string_view text, const Owner& owner);
    // Every written line of the station, or of the lines before the first.
    void addStation(const reference::Reading& reading, const reference::Station& station);
    void addLeading(const reference::Reading& reading);
    void addAll(const Expected& other);

    std::size_t size() const { return texts_.size(); }
    const std::vector<std::string_view>& texts() const { return texts_; }

    // How many of the lines `got` holds first, in order.
    std::size_t matching(const std::vector<std::string_view>& got) const;
    // Empty when `got` is exactly these lines; else where it differs first.
    std::string differenceFrom(const std::vector<std::string_view>& got) const;

private:
    std::vector<std::string_view> texts_;
    std::vector<std::size_t> owner_;
    std::vector<Owner> owners_;
};

// Empty when `got` is one of the expected outputs; else the difference from
// the one it follows longest.
std::string differenceFromAll(std::initializer_list<const Expected*> expected,
                              const std::vector<std::string_view>& got);

// A text shown in a message: control characters escaped, long ones cut.
std::string shown(std::string_view text);

} // namespace readercheck
