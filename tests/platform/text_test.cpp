/*
 * Tests the conversions between byte strings and QString. toQ and fromQ map each byte to the
 * character with the same code and back. pathToQ and pathFromQ follow the file-name encoding.
 * nameToQ reads names as UTF-8 where the bytes are valid UTF-8 and as 8-bit characters elsewhere.
 * The last test writes real files into a temporary directory, because nameFromQ looks at the disk
 * to choose which bytes spell a text; the kept bytes and an AlikeNames choice settle the cases
 * where several names read the same.
 */
#include "platform/qt/text.h"

#include <QFile>

#include <gtest/gtest.h>

#include "tests/support/test_files.h"

using platform::fromQ;
using platform::toQ;

// A round trip of all 256 byte values. The checks at 0xE9 and 0xA0 show that a byte above 0x7F
// becomes the character with the same code, not a UTF-8 decoding or a replacement character.
TEST(Text, EveryByteGoesThroughUnchanged)
{
    std::string all;
    // The static_cast keeps values 128 to 255 as single bytes even where char is signed.
    for (int byte = 0; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    const QString text = toQ(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0xE9), QChar(0xE9));
    EXPECT_EQ(text.at(0xA0), QChar(0xA0));
    EXPECT_EQ(fromQ(text), all);
}

TEST(Text, CharactersBeyondLatin1BecomeQuestionMarks)
{
    // U+0100 is the first code past the 8-bit range, so fromQ cannot keep it and writes '?'. The
    // neighbours a and z show that the rest of the text is left as it was.
    EXPECT_EQ(fromQ(QString::fromUtf8("a\xc4\x80z")), "a?z"); // U+0100
}

TEST(Text, PathsUseTheFileNameEncoding)
{
    const std::string path = "/tmp/d\xc3\xa9j\xc3\xa0 vu/file.txt"; // UTF-8 "déjà vu"
    // Equality with QString::fromUtf8 holds only where the file-name encoding is UTF-8. The second
    // check shows that the bytes come back unchanged.
    EXPECT_EQ(platform::pathToQ(path), QString::fromUtf8(path.c_str()));
    EXPECT_EQ(platform::pathFromQ(platform::pathToQ(path)), path);
}

// Names, and notices that hold them: valid UTF-8 as UTF-8, any other byte
// as the 8-bit character of its code, as toQ shows datasheet text.
TEST(Text, NamesReadUtf8AsUtf8AndEveryOtherByteAsItsEightBitCharacter)
{
    struct Case {
        std::string bytes;
        QString shown;
    };
    // Each byte run is judged on its own. A valid multi-byte sequence is read as UTF-8, while a
    // cut-short lead byte, an overlong form or an encoded surrogate is not valid UTF-8, so each of
    // its bytes is shown as its own 8-bit character. The third case mixes both readings in one
    // text, and empty bytes give a null QString.
    for (const Case& c : {
             Case{"Name = CAF\xc9 TOWER Not Found", QString::fromUtf8("Name = CAF\xc3\x89 TOWER Not Found")},
             Case{"/data/caf\xc3\xa9.txt", QString::fromUtf8("/data/caf\xc3\xa9.txt")},
             Case{"\xe9t\xe9 caf\xc3\xa9", QString::fromUtf8("\xc3\xa9t\xc3\xa9 caf\xc3\xa9")}, // both in one text
             Case{"a\xc3", QString::fromUtf8("a\xc3\x83")},                                     // cut short
             Case{"\xc0\xaf", QString::fromUtf8("\xc3\x80\xc2\xaf")},                           // overlong '/'
             Case{"\xed\xa0\x80", QString::fromUtf8("\xc3\xad\xc2\xa0\xc2\x80")},               // a surrogate
             Case{"\xf0\x9f\x99\x82 \xff", QString::fromUtf8("\xf0\x9f\x99\x82 \xc3\xbf")},
             Case{"x\r\n\x85\xa0", QString::fromUtf8("x\r\n\xc2\x85\xc2\xa0")},
             Case{"", QString()},
         }) {
        // Printing the raw bytes on failure tells apart cases whose expected texts look alike.
        EXPECT_EQ(platform::nameToQ(c.bytes), c.shown) << c.bytes;
    }
    // Text without UTF-8 sequences reads as toQ reads it: every byte.
    std::string all;
    // Leaving out 0x80 to 0xF4 removes every continuation byte, so no multi-byte UTF-8 sequence
    // can form. nameToQ must then agree with toQ on every byte.
    for (int byte = 0; byte < 256; ++byte)
        if (byte < 0x80 || byte > 0xF4)
            all.push_back(static_cast<char>(byte));
    EXPECT_EQ(platform::nameToQ(all), toQ(all));
}

// The way back: the bytes kept for a name while its text is unchanged, else
// the name on the disk that reads as the text, whichever bytes spell it.
TEST(Text, NameFromQGivesTheBytesOfTheNameThatReadsAsTheText)
{
    // dir.file builds a path inside the temporary directory, so the names exist only for this
    // test.
    testsupport::TempDir dir;
    // latin and utf8 spell one name in two ways: one 8-bit byte, and its UTF-8 sequence. The first
    // ASSERT below confirms that they read alike.
    const std::string latin = dir.file("caf\xe9.dat");
    const std::string utf8 = dir.file("caf\xc3\xa9.dat");
    const std::string onlyLatin = dir.file("vieux\xe9.dat");
    const std::string inLatinDir = dir.file("d\xe9j\xe0/list.txt");
    // Two names that are not UTF-8 and read alike ("y\u00c3\u00a9"): which is
    // meant is not known.
    const std::string alikeFirst = dir.file("y\xc3\x83\xa9");
    // alikeFirst and alikeSecond differ in bytes, but both read as the same text.
    const std::string alikeSecond = dir.file("y\xc3\xc2\xa9");
    for (const auto& path : {latin, utf8, onlyLatin, inLatinDir, alikeFirst, alikeSecond})
        testsupport::writeFile(path, "x");
    const auto shown = [](const std::string& path) { return platform::nameToQ(path); };
    // These ASSERTs guard the preconditions: if the pairs did not read alike, the cases below
    // would test nothing.
    ASSERT_EQ(shown(latin), shown(utf8));
    ASSERT_EQ(shown(alikeFirst), shown(alikeSecond));
    struct Case {
        const char* what;
        QString text;
        std::string kept;
        platform::AlikeNames alike;
        std::string bytes;
    };
    using platform::AlikeNames;
    for (const Case& c : {
             // Kept bytes win while they still read as the text. Otherwise a name on the disk that
             // reads as the text is chosen, with the UTF-8 spelling taken when both exist. A name
             // not on the disk follows its directory's spelling, or else UTF-8. When two names
             // read alike, Refuse gives the UTF-8 bytes of the text rather than either file, and
             // First gives alikeFirst. An empty text gives empty bytes, whatever is kept.
             Case{"a Latin-1 name kept", shown(latin), latin, AlikeNames::Refuse, latin},
             Case{"a UTF-8 name kept", shown(utf8), utf8, AlikeNames::Refuse, utf8},
             Case{"typed where both spellings exist", shown(latin), {}, AlikeNames::Refuse, utf8},
             Case{"kept, then changed", shown(utf8), latin + "x", AlikeNames::Refuse, utf8},
             Case{"typed, only Latin-1 on the disk", shown(onlyLatin), {}, AlikeNames::Refuse, onlyLatin},
             Case{"typed, in a Latin-1 directory", shown(inLatinDir), {}, AlikeNames::Refuse, inLatinDir},
             Case{"a new name in a Latin-1 directory",
                  shown(dir.file("d\xe9j\xe0/new.txt")),
                  {},
                  AlikeNames::Refuse,
                  dir.file("d\xe9j\xe0/new.txt")},
             Case{"a new name",
                  QString::fromUtf8(dir.file("n\xc3\xa9").c_str()),
                  {},
                  AlikeNames::Refuse,
                  dir.file("n\xc3\xa9")},
             Case{"as Qt's dialogs show it",
                  QFile::decodeName(QByteArray::fromStdString(onlyLatin)),
                  {},
                  AlikeNames::Refuse,
                  onlyLatin},
             Case{"alike, refused", shown(alikeFirst), {}, AlikeNames::Refuse, dir.file("y\xc3\x83\xc2\xa9")},
             Case{"alike, the first", shown(alikeSecond), {}, AlikeNames::First, alikeFirst},
             Case{"alike, kept", shown(alikeSecond), alikeSecond, AlikeNames::Refuse, alikeSecond},
             Case{"empty", QString(), latin, AlikeNames::Refuse, ""},
         }) {
        // SCOPED_TRACE labels each failure with the case's description.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::nameFromQ(c.text, c.kept, c.alike), c.bytes);
    }
}
