/*
 * Checks that a FileIdentity taken from a path matches the file there only while that same file
 * keeps its size and modification time. It also checks that checkUnchanged passes an unchanged or
 * removed file and otherwise records one notice of the caller's caption with fileChangedText.
 */
#include "platform/file_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>

#include "tests/support/test_files.h"

using testsupport::TempDir;
using testsupport::writeFile;

namespace fs = std::filesystem;

namespace {

// Sets the modification time back so a rewrite within the same clock tick
// still shows as a change only through what the test changes.
void setModified(const std::string& path, std::int64_t seconds)
{
    // Access then modification time, both set to whole seconds, so every case starts from the same
    // time whatever the clock says.
    struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

} // namespace

TEST(FileIdentity, MatchesUntilTheFileIsCutRewrittenOrReplaced)
{
    TempDir dir;
    const std::string path = dir.file("data.txt");
    const std::string bytes = "line one\r\nline two\r\n";

    struct Case {
        const char* what;
        void (*change)(const std::string& path, const std::string& scratch);
    } cases[] = {
        {"untouched", [](const std::string&, const std::string&) {}},
        {"truncated", [](const std::string& p, const std::string&) { fs::resize_file(p, 5); }},
        {"same size, new time", [](const std::string& p, const std::string&) { setModified(p, 2000000000); }},
        {"replaced by rename, same size and time",
         [](const std::string& p, const std::string& scratch) {
             // Same 20 bytes in length and, below, the same time as the original, so only the file
             // itself differs.
             writeFile(scratch, "LINE ONE\r\nLINE TWO\r\n");
             setModified(scratch, 1000000000);
             fs::rename(scratch, p);
         }},
        {"removed", [](const std::string& p, const std::string&) { fs::remove(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path, bytes);
        // Rewritten and retimed on each pass, as the previous case may have cut, retimed, replaced
        // or removed the file.
        setModified(path, 1000000000);
        const auto loaded = platform::FileIdentity::of(path);
        ASSERT_TRUE(loaded.known);
        EXPECT_EQ(loaded.size, bytes.size());
        c.change(path, dir.file("scratch"));
        const bool untouched = std::string(c.what) == "untouched";
        // Only the untouched case matches; the removed file fails to match as well.
        EXPECT_EQ(loaded.matches(path), untouched);

        // A file that is gone is left to the read, which cannot open it.
        const bool passes = untouched || std::string(c.what) == "removed";
        platform::RecordingNotices sink;
        EXPECT_EQ(platform::checkUnchanged(path, loaded, sink, "Caption"), passes);
        if (passes)
            EXPECT_TRUE(sink.recorded().empty());
        else
            EXPECT_EQ(sink.recorded(),
                      (std::vector<platform::Notice>{{"Caption", platform::fileChangedText(path), false}}));
    }
}

TEST(FileIdentity, AnUnknownIdentityNeverMatches)
{
    TempDir dir;
    // A missing file gives an unknown identity, and a default one matches no path, not even the
    // existing directory.
    EXPECT_FALSE(platform::FileIdentity::of(dir.file("missing")).known);
    EXPECT_FALSE(platform::FileIdentity().matches(dir.path()));
}
