/*
 * Converts between the program's byte strings and Qt strings in three ways: datasheet text byte
 * for byte as Latin-1, paths through Qt's file-name encoding, and names by decoding runs of valid
 * UTF-8 while showing every other byte as its 8-bit character. nameFromQ reverses the name
 * display. It returns the kept bytes when they read as the text, then the text's file-name bytes
 * when they name a file, and otherwise walks the path one component at a time, taking the
 * directory entry that reads as each component.
 */
#include "platform/qt/text.h"

#include <QFile>
#include <QStringList>

#include <vector>

#include "platform/files.h"

namespace platform {

QString toQ(std::string_view text)
{
    // Each byte 0-255 becomes the character with the same code, so fromQ returns the same bytes.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string fromQ(const QString& text)
{
    QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString pathToQ(const std::string& path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

namespace {

// The length of the valid UTF-8 sequence at the start of `text`, 0 when
// none starts there (a stray continuation byte, an overlong form, a
// surrogate, a code point beyond U+10FFFF, a sequence cut short).
std::size_t utf8SequenceLength(std::string_view text)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    char32_t code;
    // 0xC0 and 0xC1 lead only overlong two-byte forms, and leads from 0xF5 go beyond U+10FFFF, so
    // both fall to the else branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // E0 80 80 decodes to 0, below 0x800, so it is overlong; ED A0 80 decodes to 0xD800, a
    // surrogate.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}

} // namespace

QString nameToQ(std::string_view bytes)
{
    // Runs of valid UTF-8 decoded, each other byte its 8-bit character.
    QString shown;
    shown.reserve(static_cast<qsizetype>(bytes.size()));
    while (!bytes.empty()) {
        std::size_t length = 0;
        // Gathers the longest run of valid sequences from the current position.
        while (length < bytes.size()) {
            const std::size_t sequence = utf8SequenceLength(bytes.substr(length));
            if (sequence == 0)
                break;
            length += sequence;
        }
        // For "caf\xe9.dat" the run is "caf"; 0xE9 then becomes U+00E9, and ".dat" forms the next
        // run.
        shown += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(length));
        bytes.remove_prefix(length);
        if (!bytes.empty()) {
            shown += QChar(char16_t(static_cast<unsigned char>(bytes.front())));
            bytes.remove_prefix(1);
        }
    }
    return shown;
}

std::string eightBitForNotice(std::string_view text)
{
    // Each byte is read as Latin-1 and then written as UTF-8: "CAF\xc3\xa9" becomes the bytes of
    // "CAFÃ©".
    const QByteArray bytes = toQ(text).toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string pathFromQ(const QString& path)
{
    QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

namespace {

// True when a name's bytes read as `text`, as our lists show it or as Qt's
// file dialogs do.
bool readsAs(const std::string& name, const QString& text)
{
    return nameToQ(name) == text || pathToQ(name) == text;
}

} // namespace

std::string nameFromQ(const QString& text, const std::string& kept, AlikeNames alike)
{
    // The widget's own bytes win, even when other bytes on disk read the same.
    if (!kept.empty() && readsAs(kept, text))
        return kept;
    const std::string spelled = pathFromQ(text);
    if (spelled.empty() || fileExists(spelled))
        return spelled;
    std::string path = text.startsWith(QLatin1Char('/')) ? "/" : "";
    // Once a component matches nothing, its directory is new, so later components are not looked
    // up.
    bool found = true; // the path so far exists
    for (const QString& part : text.split(QLatin1Char('/'))) {
        if (part.isEmpty())
            continue;
        std::string name = pathFromQ(part);
        if (found && !fileExists(joinPath(path, name))) {
            std::vector<std::string> entries;
            listDirectory(path.empty() ? "." : path, entries);
            int alikeCount = 0;
            for (const auto& entry : entries)
                if (readsAs(entry, part) && ++alikeCount == 1)
                    name = entry;
            found = alikeCount == 1 || (alikeCount > 1 && alike == AlikeNames::First);
            if (!found)
                name = pathFromQ(part);
        }
        path = joinPath(path, name);
    }
    return path;
}

} // namespace platform
