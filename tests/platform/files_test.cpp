/*
 * Checks the path helpers: splitting and joining names, resolving components against a real tree
 * while ignoring case, making temporary files, replacing a file by rename, and cutting temporary
 * names to length without splitting a UTF-8 character.
 */
#include "platform/files.h"

#include "tests/support/test_files.h"

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(Files, NameParts)
{
    // fileNamePart keeps what follows the last '/' and directoryPart what precedes it; a root
    // file's directory stays "/", and a name with no slash has an empty directory.
    EXPECT_EQ(platform::fileNamePart("/cd/DATA/CA/county.CA"), "county.CA");
    EXPECT_EQ(platform::fileNamePart("plain"), "plain");
    EXPECT_EQ(platform::directoryPart("/cd/DATA/x"), "/cd/DATA");
    EXPECT_EQ(platform::directoryPart("plain"), "");
    EXPECT_EQ(platform::directoryPart("/root.dat"), "/");
    // joinPath adds no second slash after "/" and no slash at all after an empty directory.
    EXPECT_EQ(platform::joinPath("/cd", "DATA"), "/cd/DATA");
    EXPECT_EQ(platform::joinPath("/", "DATA"), "/DATA");
    EXPECT_EQ(platform::joinPath("", "DATA"), "DATA");
}

TEST(Files, ResolvePathMatchesCaseInsensitivelyAndPrefersTheExactName)
{
    TempDir dir;
    fs::create_directories(dir.file("DATA/Ca"));
    writeFile(dir.file("DATA/Ca/COUNTY.CA"), "x");
    // Each component is matched ignoring case, so "data/CA/county.ca" finds DATA/Ca/COUNTY.CA. One
    // missing component makes resolvePath return "".
    EXPECT_EQ(platform::resolvePath(dir.path(), {"data", "CA", "county.ca"}), dir.file("DATA/Ca/COUNTY.CA"));
    EXPECT_EQ(platform::resolvePath(dir.path(), {"DATA", "Ca"}), dir.file("DATA/Ca"));
    EXPECT_EQ(platform::resolvePath(dir.path(), {"data", "TX", "county.tx"}), "");
    EXPECT_EQ(platform::locatePath(dir.path(), {"data", "CA", "county.ca"}), dir.file("DATA/Ca/COUNTY.CA"));
    // When resolution fails, locatePath joins the components as they were given, even "data" where
    // DATA exists.
    EXPECT_EQ(platform::locatePath(dir.path(), {"data", "TX", "county.tx"}), dir.file("data/TX/county.tx"));

    // With COUNTY.CA and county.ca both present, findEntry prefers the exact spelling.
    writeFile(dir.file("DATA/Ca/county.ca"), "y");
    EXPECT_EQ(platform::findEntry(dir.file("DATA/Ca"), "county.ca"), dir.file("DATA/Ca/county.ca"));
    EXPECT_EQ(platform::findEntry(dir.file("DATA/Ca"), "COUNTY.CA"), dir.file("DATA/Ca/COUNTY.CA"));
}

TEST(Files, MakeTempFileCreatesANewEmptyFileWithThePrefix)
{
    TempDir dir;
    const std::string first = platform::makeTempFile(dir.path());
    const std::string second = platform::makeTempFile(dir.path());
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(platform::directoryPart(first), dir.path());
    EXPECT_EQ(platform::fileNamePart(first).rfind("tmp", 0), 0u);
    EXPECT_TRUE(platform::isRegularFile(first));
    EXPECT_EQ(fs::file_size(first), 0u);
    // A directory that does not exist gives "" rather than a file elsewhere.
    EXPECT_EQ(platform::makeTempFile(dir.file("missing")), "");
}

TEST(Files, ReplaceFileRenamesOverTheTarget)
{
    TempDir dir;
    writeFile(dir.file("new"), "new\r\n");
    writeFile(dir.file("target"), "old\r\n");
    // The target gets the new bytes unchanged, CRLF included, and the source name is gone.
    ASSERT_TRUE(platform::replaceFile(dir.file("new"), dir.file("target")));
    EXPECT_EQ(readFile(dir.file("target")), "new\r\n");
    EXPECT_FALSE(platform::fileExists(dir.file("new")));
}

// A temporary file's name is cut to fit a directory entry before a
// character, never inside one: the name stays valid UTF-8.
TEST(Files, ATemporaryNameIsCutBeforeACharacter)
{
    // 245 bytes of the name fit before ".tmp" and six random letters. The
    // cut falls on each byte of a character of two, three and four bytes.
    for (const std::string character : {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80"}) {
        // Stepping the ASCII run from 240 to 245 moves the 245-byte cut across each byte of the
        // character. With 244 letters and a two-byte character, that character fills bytes 244 and
        // 245, so the cut must fall back to 244.
        for (std::size_t ascii = 240; ascii <= 245; ++ascii) {
            SCOPED_TRACE(testing::Message() << character.size() << " bytes after " << ascii);
            std::string name(ascii, 'a');
            // Padding beyond 260 bytes keeps the name too long to fit whole.
            while (name.size() < 260)
                name += character;
            const std::string prefix = platform::tempPrefixFor("/d/" + name, "tmp");
            ASSERT_GE(prefix.size(), 4u);
            const std::string kept = prefix.substr(0, prefix.size() - 4);
            EXPECT_EQ(prefix.substr(kept.size()), ".tmp");
            EXPECT_EQ(name.compare(0, kept.size(), kept), 0);
            EXPECT_LE(kept.size(), 245u);
            EXPECT_GT(kept.size(), 245u - character.size());
            // The byte just after the cut must not be a continuation byte of the form 10xxxxxx.
            EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80u) << "cut inside a character";
        }
    }
    // A short name is kept whole, with '.' and the suffix appended.
    EXPECT_EQ(platform::tempPrefixFor("/d/data.dat", "old"), "data.dat.old");
}
