#pragma once
// Runs damaged files through every reader for the damage test: makes the
// new datasheets that go with a file, turns what disagrees into test
// failures that name the reader, the file's seed and the station, keeps a
// failing file for a rerun, and counts which readers fail on which damage.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/readers/damaged_file.h"
#include "tests/readers/reader_checks.h"

namespace damage {

// The seed of the random files (DS_DAMAGE_SEED) and their number
// (DS_DAMAGE_FILES); the defaults when unset.
unsigned seedFromEnvironment(unsigned fallback);
int filesFromEnvironment(int fallback);

// A file, its new datasheets, and what was done to them.
struct FileCase {
    readercheck::Case c;
    std::string description;
    std::vector<int> kinds; // Fault of the file; Count + Fault of its new datasheets
};

FileCase fileCase(const FileDraft& old, const FileDraft& fresh, const std::string& joinType);

// The random file of a seed; its new datasheets replace some of its
// stations (those a merge can take without doubt) and add one, damaged from
// the smaller menu.
FileCase randomCase(unsigned seed);

class Guard {
public:
    // `excused`: readers (a name, or the start of names such as "join")
    // whose disagreements are counted and shown in the summary but fail
    // nothing, unless DS_DAMAGE_EXCUSE_NONE is set.
    explicit Guard(std::vector<std::string> excused = {});

    // Runs every reader on the case and reports each reader that disagrees,
    // once per file; `name` says which file ("seed 12", or a fixed case's
    // name) and `rerun` how to make it again. A failing file is kept, in a
    // directory the failure names.
    void run(const FileCase& c, const std::string& name, const std::string& rerun);
    // Each reader that disagreed: on how many files, and the kinds of damage
    // of those files (and on how many files each kind was done); then the
    // excused readers that agreed on every file.
    std::string summary() const;
    bool anyDisagreed() const { return !readers_.empty(); }

private:
    bool isExcused(const std::string& reader) const;

    struct Tally {
        int files = 0;
        std::map<int, int> kinds; // fault → files that had it
    };
    std::vector<std::string> excused_;
    int files_ = 0;
    std::map<int, int> kinds_; // fault → files that had it
    std::map<std::string, Tally> readers_;
};

} // namespace damage
