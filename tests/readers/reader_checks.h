#pragma once
// Every reader of datasheet files run on one file and held to the reference
// reading of its stations. Each check names its reader (and format), and
// each problem the station it meets. What each is held to, the list being
// the reference's list (listOf):
// - the scanner: each station's begin, opening line, end and PIDs;
// - the list, Pellorin's OLD and UPDATE lists: the list, each entry at its
//   station's opening line (UPDATE's last station without a DESIGNATION
//   line kept aside); the type reload: the entries whose station passes;
// - the viewer and Save As format 0: for each entry, of the station its PID
//   finds (the first listed under it), what sheetOf() gives;
// - Save As formats 1-3 and the join's formats 1-3: a record for each
//   entry (that passes), in order;
// - the join's format 0: every station (that passes) whole, in order;
// - the splits: every station whole in its piece: the numbered pieces hold
//   the whole file, and split between datasheets begin at a station; a
//   split by stations puts its limit in each; PID pieces go by the listed
//   PID, index pieces by the station's first key line;
// - Merge/Replace and Commit: every station no PID takes, whole and in
//   place; the stations a PID takes give way to its new datasheet, once
//   (Merge/Replace: as Save As writes it; Commit: the UPDATE station
//   whole); the new datasheets no station gave way to at the end;
// - the OLD list after Commit: each entry at its station's opening line in
//   the merged file; UNDO: the OLD file as it was.
// Each must succeed without a notice. Outputs are compared in written lines
// (reference_reading.h); in a join and a split by stations the lines before
// the first station may stand first or be left out.
#include <string>
#include <string_view>
#include <vector>

#include "datasheet/profile.h"
#include "datasheet/type_filter.h"
#include "itempick/core/item_build.h"
#include "itempick/core/item_settings.h"
#include "platform/line_list.h"
#include "platform/notices.h"
#include "tests/readers/reference_reading.h"

namespace readercheck {

struct Case {
    std::string oldBytes;   // the file every reader reads (Pellorin's OLD file)
    std::string freshBytes; // the new datasheets: the merges' data file, Pellorin's UPDATE file
    std::string joinType;   // the type code of the filtered join
};

struct Finding {
    std::string reader;
    std::string problem;
};

// The PIDs a merge may replace unambiguously: each found by exactly one
// station, which the list shows under it and no other entry.
std::vector<std::string> replaceablePids(const reference::Reading& reading,
                                         const std::vector<reference::ListEntry>& list);

// Runs every reader on the case in `directory` (an empty scratch directory)
// and returns what disagrees with the reference reading.
std::vector<Finding> checkEveryReader(const Case& c, const std::string& directory);

// What the checks share.
struct Context {
    const Case& c;
    std::string directory;
    std::string data;  // the old file
    std::string fresh; // the new datasheets
    reference::Reading old, freshReading;
    std::vector<reference::ListEntry> oldList, freshList;
    std::vector<Finding> findings;

    std::string path(const std::string& name) const { return directory + "/" + name; }
    // An empty directory of the name.
    std::string emptyDirectory(const std::string& name) const;
    void fail(const std::string& reader, const std::string& problem) { findings.push_back({reader, problem}); }
    // A finding for every notice given, and for a reader that reported failure.
    void expectQuiet(const std::string& reader, bool succeeded, const platform::RecordingNotices& notices);
};

// The stations that pass a type code: that hold a line of the code's kind
// among their lines of their listed PID, or (ownPids) of any of their own
// PIDs. The rulings do not say which; every reader must give one of the two.
bool passes(const reference::Reading& reading, const reference::Station& station, const ds::TypeRule& rule,
            bool ownPids);
std::vector<reference::ListEntry> passing(const reference::Reading& reading,
                                          const std::vector<reference::ListEntry>& list, std::string_view code,
                                          const ds::Profile& profile, bool ownPids);

// The item output of the checks (formats 3): each station's PID and
// DESIGNATION items.
std::vector<std::string> itemNames();
// What a station's record may hold to tell it from the others: its listed
// PID (a station without a DESIGNATION line has a line of it holding it
// after "PID"), or the text of a DESIGNATION line of its own PIDs (the
// items come from its lines of its listed PID, or of all its own).
std::vector<std::string> recordKeys(const reference::Reading& reading, const reference::Station& station);
// Empty when the records (lines ended by CR LF) are one per station, in
// order, each holding one of its keys.
std::string recordsProblem(const std::string& output, const std::vector<std::vector<std::string>>& keys,
                           const reference::Reading& reading, const std::vector<const reference::Station*>& stations);

// The PID/offset lines of a list: each entry's PID and its station's
// opening line.
std::vector<std::string> locLinesOf(const reference::Reading& reading, const std::vector<reference::ListEntry>& list);
// Empty when the offset lines are those of one of the candidate lists;
// else where they differ first from the one they follow longest.
std::string listProblem(const std::vector<std::string>& got, const reference::Reading& reading,
                        const std::vector<std::vector<reference::ListEntry>>& candidates);

// The lists a form would hand a reader for the reference's list: list
// lines (PID at index 6) and the PID/offset lines of an index.
struct ListedFile {
    ListedFile(const reference::Reading& reading, const std::vector<reference::ListEntry>& entries);
    std::vector<std::string> listLines;
    platform::LineList locList;
};

// The item form's settings for the format 3 outputs: the items of
// itemNames(), no header line.
itempick::Settings itemSettings(const itempick::Build& build);

// Whether a station is taken by a replace of its PID: found by its listed
// PID, or by its DESIGNATION line's alone (a station without one shows in
// the list with no PID). The station rule says the first, the list the
// second: a replace may follow either, as long as it takes every station
// the PID finds and writes the PID's new datasheet once.
bool takenBy(const reference::Station& station, const std::string& pid, bool byDesignation);

void checkKavroReaders(Context& context);
void checkMorvaneReaders(Context& context);
void checkPellorinReaders(Context& context);

} // namespace readercheck
