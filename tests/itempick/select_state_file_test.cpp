// The form's settings file ds_parm2.txt: the bytes written, what reading
// makes of hand-edited and foreign files, and a save that cannot be made.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <map>

#include "itempick/select_state_file.h"
#include "platform/files.h"
#include "platform/inputs_in_use.h"
#include "tests/support/test_files.h"

namespace {

using itempick::FormChoices;
using Lines = std::vector<std::string>;
using testsupport::readFile;
using testsupport::writeFile;

// Every lookup below uses this eighteen-dash name, so kSeparator matches the name used in both row
// maps and in the saved SELECT lines.
const std::string kSeparator(18, '-');

// A small stand-in for the available table: the separator has six current
// rows and two obsolete ones, as the real table does.
const itempick::ItemRows kRows{
    [](std::string_view name) {
        // The std::less<> comparator lets find take the string_view directly. Any name absent from
        // the map counts as zero rows.
        static const std::map<std::string, int, std::less<>> rows{
            {"PID", 1}, {"STATE", 1}, {"DESIGNATION", 1}, {"LAST HISTORY", 1}, {kSeparator, 6}};
        auto it = rows.find(name);
        return it == rows.end() ? 0 : it->second;
    },
    [](std::string_view name) {
        // The second lambda answers for the obsolete rows. SUPER_LAT lives only here, so selecting
        // it is what makes wantsObsolete come back true in the cases below.
        static const std::map<std::string, int, std::less<>> rows{{"SUPER_LAT", 1}, {kSeparator, 2}};
        auto it = rows.find(name);
        return it == rows.end() ? 0 : it->second;
    }};

// Pairs ReadSelectState's return value (0 when every name was known, 1 for an unknown name or an
// unreadable file) with the choices it filled.
struct Read {
    int result;
    FormChoices choices;
};

// Writes the text into a fresh temporary directory and reads it back, so each case starts from no
// file but its own.
Read readText(const std::string& text, const itempick::Build& build = itempick::kKavroItems)
{
    testsupport::TempDir dir;
    writeFile(dir.file("ds_parm2.txt"), text);
    Read read{0, {}};
    read.result = itempick::ReadSelectState(dir.file("ds_parm2.txt"), build, kRows, read.choices);
    return read;
}

// Values chosen so every line changes from the neutral form. decimals 3 is saved as "7 decimals",
// posFormat 1 as DEC-DEG and westSign 1 as "-".
FormChoices chosen()
{
    FormChoices choices;
    choices.selected = {"PID", "STATE", "SUPER_LAT"};
    choices.posFormat = 1;
    choices.westSign = 1;
    choices.decimals = 3;
    choices.header = true;
    choices.fixedField = false;
    choices.singleLine = true;
    choices.wantsObsolete = true;
    choices.fieldDelim = "tab";
    choices.descDelim = "NONE";
    choices.lineDelim = "#x";
    return choices;
}

const char* const kSettingsSaved =
    "\r\n Setting have been saved.\r\n \r\n The SAVED settings are loaded when\r\n the ITEMPICK window opens the first "
    "time\r\n    i.e. The next time you run KAVRO.\r\n \r\n Any changes you make to the settings\r\n after you SAVE "
    "will remain in effect only\r\n for the duration of this run.\r\n \r\n To remove the SAVED settings\r\n   Click "
    "'Reset' then 'Save'\r\n \r\n";

} // namespace

TEST(StateFile, SavedBytesOfEachBuildAndReadBack)
{
    testsupport::TempDir dir;
    platform::RecordingNotices notices;
    // SaveSelectState takes the directory and names the file itself. Lines end in CRLF, and the
    // SELECT lines keep the order of selected.
    ASSERT_TRUE(itempick::SaveSelectState(dir.path(), chosen(), itempick::kKavroItems, notices));
    EXPECT_EQ(readFile(dir.file("ds_parm2.txt")), "SELECT    = PID\r\n"
                                                  "SELECT    = STATE\r\n"
                                                  "SELECT    = SUPER_LAT\r\n"
                                                  "WEST LONG = -\r\n"
                                                  "POS FORMAT= DEC-DEG\r\n"
                                                  "DEC PLACES= 7 decimals\r\n"
                                                  "HEADER    = YES\r\n"
                                                  "FIX WIDTH = NO\r\n"
                                                  "SINGLE LN = YES\r\n"
                                                  "WANTS OLD = YES\r\n"
                                                  "FLD DELIM = tab\r\n"
                                                  "DES DELIM = NONE\r\n"
                                                  "LIN DELIM = #x\r\n");
    // A successful save records exactly one notice, with the long text above and false as its last
    // field.
    EXPECT_EQ(notices.recorded(), (std::vector<platform::Notice>{{"Settings Saved", kSettingsSaved, false}}));
    EXPECT_EQ(platform::fileExists(dir.file("ds_parm2.txt")), true);
    Lines entries;
    platform::listDirectory(dir.path(), entries);
    EXPECT_EQ(entries, Lines{"ds_parm2.txt"}); // no temporary file left

    FormChoices back;
    // The read must return 0 and rebuild every field. wantsObsolete comes back true both from its
    // own line and from SUPER_LAT.
    EXPECT_EQ(itempick::ReadSelectState(dir.file("ds_parm2.txt"), itempick::kKavroItems, kRows, back), 0);
    EXPECT_EQ(back, chosen());

    // Morvane writes no WANTS OLD line; Standard writes one POS FORMAT line.
    FormChoices standard = chosen();
    standard.posFormat = 0;
    standard.selected = {"DESIGNATION"};
    standard.header = false;
    standard.fixedField = true;
    // With posFormat 0 the WEST LONG and DEC PLACES lines are absent, and with kMorvaneItems the
    // WANTS OLD line is too. The other lines keep their order.
    ASSERT_TRUE(itempick::SaveSelectState(dir.path(), standard, itempick::kMorvaneItems, notices));
    EXPECT_EQ(readFile(dir.file("ds_parm2.txt")), "SELECT    = DESIGNATION\r\n"
                                                  "POS FORMAT= STANDARD\r\n"
                                                  "HEADER    = NO\r\n"
                                                  "FIX WIDTH = YES\r\n"
                                                  "SINGLE LN = YES\r\n"
                                                  "FLD DELIM = tab\r\n"
                                                  "DES DELIM = NONE\r\n"
                                                  "LIN DELIM = #x\r\n");
    // The delimiter texts keep 79 characters; the blank decimals line is
    // written as it stands and reads back as "10 decimals".
    FormChoices cut = chosen();
    cut.fieldDelim = std::string(100, 'x');
    cut.decimals = 11;
    // stateFileLines gives the lines without CRLF. With three SELECT lines, index 5 is DEC PLACES
    // and index 10 is FLD DELIM.
    const Lines lines = itempick::stateFileLines(cut, itempick::kKavroItems);
    // decimals 11 has no "N decimals" text: 10 - 11 falls below zero, so the value written is
    // blank.
    EXPECT_EQ(lines[5], "DEC PLACES=  ");
    EXPECT_EQ(lines[10], "FLD DELIM = " + std::string(79, 'x'));
}

TEST(StateFile, ReadingKeysAndValues)
{
    struct Case {
        const char* text;
        FormChoices expected;
    };
    // A default-constructed FormChoices. Each expected value below is this with only the named
    // fields changed.
    FormChoices neutral; // what reading starts from
    // Copies neutral and applies one change, so each case states only what its text should alter.
    auto with = [&](auto change) {
        FormChoices choices = neutral;
        change(choices);
        return choices;
    };
    // The decimals cases show the stored index is 10 minus the number read: "10" gives 0, "1"
    // gives 9 and "0" gives 10. A blank value also gives 0.
    const Case cases[] = {
        {"", neutral},
        {"DEC PLACES= 10 decimals\r\n", with([](FormChoices& c) { c.decimals = 0; })},
        {"DEC PLACES= 1 decimals\r\n", with([](FormChoices& c) { c.decimals = 9; })},
        {"DEC PLACES= 0 decimals\r\n", with([](FormChoices& c) { c.decimals = 10; })},
        {"DEC PLACES=  \r\n", with([](FormChoices& c) { c.decimals = 0; })},
        {"WEST LONG = -\r\n", with([](FormChoices& c) { c.westSign = 1; })},
        {"WEST LONG = x+\r\n", with([](FormChoices& c) { c.westSign = 0; })},
        {"HEADER    = NO\r\n", neutral},
        {"HEADER    = YES\r\nFIX WIDTH = yes\r\nSINGLE LN = YES\r\n", with([](FormChoices& c) {
             c.header = true;
             c.singleLine = true;
         })},
        {"FLD DELIM = #\r\nDES DELIM = tab\r\nLIN DELIM = \r\n", with([](FormChoices& c) {
             c.fieldDelim = "#";
             c.descDelim = "tab";
             c.lineDelim = "";
         })},
        // Standard keeps the sign and decimals read.
        {"WEST LONG = -\r\nPOS FORMAT= STANDARD\r\nDEC PLACES= 4 decimals\r\n", with([](FormChoices& c) {
             c.westSign = 1;
             c.decimals = 6;
         })},
        {"POS FORMAT= DEC-DEG\r\n", with([](FormChoices& c) { c.posFormat = 1; })},
        // Keys are compared with their blanks.
        {"SELECT = NOSUCH\r\nHEADER = YES\r\n", neutral},
        // LF-only lines, and a last line without a line end, count.
        {"SELECT    = PID\nFLD DELIM = ;", with([](FormChoices& c) {
             c.selected = {"PID"};
             c.fieldDelim = ";";
         })},
        // An empty name is passed over; a repeated one is taken once.
        {"SELECT    = \r\nSELECT    = STATE\r\nSELECT    = PID\r\nSELECT    = STATE\r\n", with([](FormChoices& c) {
             c.selected = {"STATE", "PID"};
         })},
        // An obsolete name before the WANTS OLD line, or without one.
        {"SELECT    = SUPER_LAT\r\nWANTS OLD = NO\r\n", with([](FormChoices& c) {
             c.selected = {"SUPER_LAT"};
             c.wantsObsolete = true;
         })},
        {"WANTS OLD = YES\r\n", with([](FormChoices& c) { c.wantsObsolete = true; })},
    };
    // SCOPED_TRACE prints the file text with any failure, since the cases have no names.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Read read = readText(c.text);
        EXPECT_EQ(read.result, 0);
        EXPECT_EQ(read.choices, c.expected);
    }

    // The separator, a name of several rows: as often as it was saved, up
    // to its rows.
    const std::string separator = "SELECT    = " + kSeparator + "\r\n";
    // Two separators are within the six current rows, so no obsolete row is needed and
    // wantsObsolete stays false.
    Read read = readText(separator + "SELECT    = PID\r\n" + separator);
    EXPECT_EQ(read.choices.selected, (Lines{kSeparator, "PID", kSeparator}));
    EXPECT_FALSE(read.choices.wantsObsolete);
    std::string separators;
    for (int i = 0; i < 7; ++i)
        separators += separator;
    read = readText(separators);
    EXPECT_EQ(read.choices.selected, Lines(7, kSeparator));
    EXPECT_TRUE(read.choices.wantsObsolete); // the seventh needs an obsolete row
    // Fourteen saved separators are capped at the six current plus two obsolete rows, giving
    // eight.
    read = readText(separators + separators);
    EXPECT_EQ(read.choices.selected, Lines(8, kSeparator));
}

TEST(StateFile, MorvaneIgnoresWantsOldButRestoresObsoleteNames)
{
    // Under kMorvaneItems a WANTS OLD line alone leaves every field as default-constructed.
    EXPECT_EQ(readText("WANTS OLD = YES\r\n", itempick::kMorvaneItems).choices, FormChoices{});
    const Read read =
        readText("SELECT    = PID\r\nSELECT    = SUPER_LAT\r\nWANTS OLD = YES\r\n", itempick::kMorvaneItems);
    EXPECT_EQ(read.result, 0);
    EXPECT_EQ(read.choices.selected, (Lines{"PID", "SUPER_LAT"}));
    // The flag comes from SUPER_LAT being an obsolete name, not from the WANTS OLD line.
    EXPECT_TRUE(read.choices.wantsObsolete);
}

TEST(StateFile, UnknownNamesAndMissingFilesAreObsolete)
{
    // An unknown name anywhere, even after the other lines.
    EXPECT_EQ(readText("HEADER    = YES\r\nSELECT    = PID\r\nSELECT    = Pid\r\n").result, 1);
    EXPECT_EQ(readText("SELECT    = NO SUCH ITEM").result, 1);

    testsupport::TempDir dir;
    FormChoices choices;
    // A file that does not exist, an empty path and a directory in its place all give 1, like an
    // unknown name.
    EXPECT_EQ(itempick::ReadSelectState(dir.file("ds_parm2.txt"), itempick::kKavroItems, kRows, choices), 1);
    EXPECT_EQ(itempick::ReadSelectState("", itempick::kKavroItems, kRows, choices), 1);
    std::filesystem::create_directory(dir.file("ds_parm2.txt"));
    EXPECT_EQ(itempick::ReadSelectState(dir.file("ds_parm2.txt"), itempick::kKavroItems, kRows, choices), 1);
}

TEST(StateFile, FoundWhateverItsCase)
{
    testsupport::TempDir dir;
    // An empty string means no file of that name in any case.
    EXPECT_EQ(itempick::findStateFile(dir.path()), "");
    writeFile(dir.file("DS_PARM2.TXT"), "");
    EXPECT_EQ(itempick::findStateFile(dir.path()), dir.file("DS_PARM2.TXT"));
    writeFile(dir.file("ds_parm2.txt"), "");
    // When both spellings exist, the lower-case name is the one returned.
    EXPECT_EQ(itempick::findStateFile(dir.path()), dir.file("ds_parm2.txt"));
}

TEST(StateFile, AFailedSaveLeavesTheOldFile)
{
    testsupport::TempDir dir;
    const std::string old = "SELECT    = PID\r\n";
    writeFile(dir.file("ds_parm2.txt"), old);
    platform::RecordingNotices notices;
    const std::vector<platform::Notice> cannotSave{{"NOTICE", "Cannot save at the current location", false}};

    // A file size limit makes the writes fail, even for root.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    // A 20-byte limit is just above the 17-byte old file, but far below the thirteen lines a full
    // save writes.
    tiny.rlim_cur = 20;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    // Only this call runs under the limit. Restoring the limit and the handler before any check
    // keeps later writes by the test process whole.
    const bool written = itempick::SaveSelectState(dir.path(), chosen(), itempick::kKavroItems, notices);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(notices.recorded(), cannotSave);
    // The failed save leaves the old content byte for byte, and the listing shows no other file
    // beside it.
    EXPECT_EQ(readFile(dir.file("ds_parm2.txt")), old);
    Lines entries;
    platform::listDirectory(dir.path(), entries);
    EXPECT_EQ(entries, Lines{"ds_parm2.txt"});

    notices.clear();
    // A directory that does not exist gives the same single notice.
    EXPECT_FALSE(itempick::SaveSelectState(dir.file("no such dir"), chosen(), itempick::kKavroItems, notices));
    EXPECT_EQ(notices.recorded(), cannotSave);

    // Permission bits do not stop root from creating files, so the read-only directory case runs
    // only for other users.
    if (::geteuid() != 0) {
        notices.clear();
        ::chmod(dir.path().c_str(), 0555);
        EXPECT_FALSE(itempick::SaveSelectState(dir.path(), chosen(), itempick::kKavroItems, notices));
        ::chmod(dir.path().c_str(), 0755);
        EXPECT_EQ(notices.recorded(), cannotSave);
        EXPECT_EQ(readFile(dir.file("ds_parm2.txt")), old);
    }
}

// ds_parm2.txt as a symbolic or hard link to a data file in use (Kavro's
// loaded file, a file Morvane is about to join or split): refused with a
// notice, and nothing is written anywhere.
TEST(StateFile, SaveNeverWritesOverAFileInUse)
{
    const std::string data = "1        Quarndale Geomark Bureau\r\n AB1234  DESIGNATION -  MARK\r\n";
    for (const bool symbolic : {true, false}) {
        SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
        testsupport::TempDir dir;
        const std::string inUse = dir.file("join me.dat");
        writeFile(inUse, data);
        const std::string state = dir.file("ds_parm2.txt");
        // The same file gets a second name: a symbolic link in one pass, a hard link in the other.
        ASSERT_EQ(symbolic ? ::symlink(inUse.c_str(), state.c_str()) : ::link(inUse.c_str(), state.c_str()), 0);
        // The list starts with a path that does not exist, so the match must still be found at the
        // second entry.
        platform::setInputsInUse([inUse] { return Lines{"/no/such/file", inUse}; });
        platform::RecordingNotices notices;
        const bool saved = itempick::SaveSelectState(dir.path(), chosen(), itempick::kMorvaneItems, notices);
        // Cleared before the checks so no later test sees this list of inputs in use.
        platform::setInputsInUse(nullptr);
        EXPECT_FALSE(saved);
        EXPECT_EQ(readFile(inUse), data);
        Lines entries;
        platform::listDirectory(dir.path(), entries);
        // Only the data file and its second name remain, so nothing else was created.
        EXPECT_EQ(entries.size(), 2u);
        // The notice names both paths: the state file as given, and the data file as listed in
        // use.
        EXPECT_EQ(notices.recorded(), (std::vector<platform::Notice>{
                                          {"NOTICE",
                                           "Not saved: " + state + "\r\nis another name of the data file in use, " +
                                               inUse + ".\r\nNothing was written.",
                                           false}}));
    }
}
