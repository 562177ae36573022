/*
 * Drives the damage test: it builds a case from a damaged file and its damaged new datasheets,
 * runs every reader on it in a scratch directory, and tallies the disagreements. randomCase
 * derives both drafts from one seed. It reads the old file with the reference reader to choose
 * which stations the new datasheets replace. fileCase puts the fault kinds of both files into one
 * list, shifting the new datasheets' kinds past Fault::Count. Guard::run is called once per case
 * and adds to files_, kinds_ and readers_, and summary reports only what those counts hold when it
 * is called.
 */
#include "tests/readers/damage_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sys/statvfs.h>

#include "tests/support/test_files.h"

namespace damage {

namespace {

// Reported in full for the first files a reader fails on; after that only
// counted, so that a reader that fails everywhere does not bury the rest.
constexpr int kReportedFiles = 3;

const char* const kJoinTypes[] = {"H-1", "H-2", "V-3", "SAC"};

// Kinds below Fault::Count are faults of the file itself; higher ones belong to the new
// datasheets, shifted by Count. With Count at 41, kind 43 prints as "new datasheets: " plus the
// name of fault 2.
std::string kindName(int kind)
{
    constexpr int count = static_cast<int>(Fault::Count);
    return kind < count ? nameOf(static_cast<Fault>(kind))
                        : std::string("new datasheets: ") + nameOf(static_cast<Fault>(kind - count));
}

// Copies the case's files where they outlive the test.
std::string keep(const std::string& directory, const std::string& name)
{
    // Every character other than a letter, digit or hyphen becomes a hyphen, so "seed 12" gives
    // the folder "ds-damage-seed-12".
    std::string folder = "ds-damage-" + name;
    std::replace_if(
        folder.begin(), folder.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '-'; },
        '-');
    const std::filesystem::path kept = std::filesystem::temp_directory_path() / folder;
    // Errors are dropped, and the path is returned even when the folder or a copy could not be
    // made.
    std::error_code ignored;
    std::filesystem::create_directories(kept, ignored);
    // A second failing run under the same name overwrites the copies kept by the first.
    for (const char* file : {"data.dat", "fresh.dat"})
        std::filesystem::copy_file(directory + "/" + file, kept / file,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    return kept.string();
}

// A scratch directory for one file's outputs, in memory where the machine
// has room there: every save, merge, join and split flushes its output to
// the disk, which costs a busy disk far more than the readers' work.
std::filesystem::path scratchBase()
{
    struct statvfs memory {};
    // /dev/shm is used only when statvfs succeeds on it and at least 256 << 20 bytes (256 MiB) are
    // free to unprivileged users, counted as available blocks times fragment size.
    const bool roomy = ::statvfs("/dev/shm", &memory) == 0 &&
                       static_cast<std::uint64_t>(memory.f_bavail) * memory.f_frsize >= (256u << 20);
    return roomy ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
}

unsigned numberFromEnvironment(const char* name, unsigned fallback)
{
    const char* text = std::getenv(name);
    // An unset or empty variable yields the fallback; otherwise strtoul reads the leading decimal
    // digits, so text starting with no digit gives 0, not the fallback.
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

} // namespace

unsigned seedFromEnvironment(unsigned fallback)
{
    return numberFromEnvironment("DS_DAMAGE_SEED", fallback);
}

int filesFromEnvironment(int fallback)
{
    return static_cast<int>(numberFromEnvironment("DS_DAMAGE_FILES", static_cast<unsigned>(fallback)));
}

FileCase fileCase(const FileDraft& old, const FileDraft& fresh, const std::string& joinType)
{
    FileCase made{{old.bytes(), fresh.bytes(), joinType}, {}, old.kinds};
    made.description = "the file: " + old.describe() + "\nits new datasheets: " + fresh.describe();
    // The offset lets kindName and the tallies tell the kinds apart: the new datasheets'
    // HeaderCut20 (1) is stored as Count + 1.
    for (const int kind : fresh.kinds)
        made.kinds.push_back(static_cast<int>(Fault::Count) + kind);
    return made;
}

FileCase randomCase(unsigned seed)
{
    // The two makers differ in version letter, so old and new marks and unrelated PIDs differ, and
    // in seed, so their random draws differ.
    SheetMaker oldMaker('o', seed);
    const FileDraft old = randomFile(oldMaker);
    const reference::Reading reading = reference::read(old.bytes());
    SheetMaker newMaker('n', seed * 2654435761u + 1);
    std::vector<std::string> pids;
    for (const std::string& pid : readercheck::replaceablePids(reading, reference::listOf(reading)))
        if (newMaker.random()() % 10 < 3)
            pids.push_back(pid);
    std::shuffle(pids.begin(), pids.end(), newMaker.random());
    // Appended after the shuffle, so it is always the last new datasheet, and it keeps the list
    // handed to updateFile from being empty.
    pids.push_back("BA0001"); // a station the old file lacks
    // The join type cycles with the seed: seed 6 takes kJoinTypes[6 % 4], "V-3".
    return fileCase(old, updateFile(newMaker, pids), kJoinTypes[seed % std::size(kJoinTypes)]);
}

Guard::Guard(std::vector<std::string> excused)
{
    const char* none = std::getenv("DS_DAMAGE_EXCUSE_NONE");
    // Setting DS_DAMAGE_EXCUSE_NONE to any non-empty text leaves excused_ empty, so every
    // disagreement fails the test.
    if (!none || !*none)
        excused_ = std::move(excused);
}

bool Guard::isExcused(const std::string& reader) const
{
    // rfind at position 0 tests for a prefix, so "join" excuses "join H-1" but not "rejoin".
    return std::any_of(excused_.begin(), excused_.end(),
                       [&](const std::string& name) { return reader.rfind(name, 0) == 0; });
}

void Guard::run(const FileCase& c, const std::string& name, const std::string& rerun)
{
    // The file and its kinds are counted before any reader runs, so kinds_ holds a count for every
    // kind a reader's tally can hold, which summary's kinds_.at needs.
    ++files_;
    for (const int kind : c.kinds)
        ++kinds_[kind];
    const testsupport::TempDir directory(scratchBase(), "dsdamage");
    const std::vector<readercheck::Finding> findings = readercheck::checkEveryReader(c.c, directory.path());
    if (findings.empty())
        return;
    std::string kept; // the files are kept once a reader fails on them
    std::set<std::string> reported;
    for (const readercheck::Finding& finding : findings) {
        if (!reported.insert(finding.reader).second)
            continue; // one problem per reader and file: the first
        Tally& tally = readers_[finding.reader];
        ++tally.files;
        for (const int kind : c.kinds)
            ++tally.kinds[kind];
        // An excused reader is still tallied above, so the summary shows it. It fails nothing, and
        // its findings alone do not keep the files.
        if (isExcused(finding.reader))
            continue;
        if (kept.empty())
            kept = keep(directory.path(), name);
        // The check comes after the increment, so a reader's third failing file is still reported
        // in full and its fourth is only counted.
        if (tally.files <= kReportedFiles)
            ADD_FAILURE() << finding.reader << " disagrees with the station rule on " << name << ": " << finding.problem
                          << "\n(" << rerun << "; the files are kept in " << kept << ")\n"
                          << c.description;
    }
}

std::string Guard::summary() const
{
    std::string text = "Readers that disagree, of " + std::to_string(files_) + " files:\n";
    // readers_ is a std::map, so readers come in name order. Each kind reads as files this reader
    // failed on over all files that had the kind, as in 2/5.
    for (const auto& [reader, tally] : readers_) {
        text += "  " + reader + (isExcused(reader) ? " (excused)" : "") + ": " + std::to_string(tally.files) +
                " files; their damage (files/of all files):";
        for (const auto& [kind, failed] : tally.kinds)
            text += "\n      " + kindName(kind) + " " + std::to_string(failed) + "/" + std::to_string(kinds_.at(kind));
        text += "\n";
    }
    // Each excused prefix that matches no reader with a disagreement is reported as agreeing on
    // every file run so far.
    for (const std::string& name : excused_)
        if (std::none_of(readers_.begin(), readers_.end(),
                         [&](const auto& reader) { return reader.first.rfind(name, 0) == 0; }))
            text += "  " + name + " (excused) agreed on all " + std::to_string(files_) + " files here\n";
    return text;
}

} // namespace damage
