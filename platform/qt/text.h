#pragma once
// Conversions between the programs' byte strings and Qt's strings.
//
// Datasheet text is 8-bit: each byte maps to the character of the same code
// (Latin-1), so any byte goes into a widget and comes back out unchanged
// (toQ, fromQ).
//
// A file name is bytes, mostly UTF-8, sometimes Latin-1 (an old disc or
// archive). Every place that shows a name (file, directory and drive lists,
// path boxes, captions, labels, memos of names, notices) reads it through
// nameToQ, and a name shown or typed goes back to its bytes through
// nameFromQ; pathToQ and pathFromQ only hand paths to Qt's own file
// classes, and never make text for a person to read.
#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString toQ(std::string_view text);
// Characters above U+00FF (typed by a user) become '?'.
std::string fromQ(const QString& text);

// The text of a name, and of any text that holds names (a notice, a
// message): valid UTF-8 reads as UTF-8, every other byte as the 8-bit
// character of its code. "caf\xc3\xa9.dat" and "caf\xe9.dat" both read
// "café.dat"; so does datasheet text in a notice ("CAF\xc9" reads "CAFÉ").
// A Latin-1 pair that happens to form valid UTF-8 reads as that character
// (typed text goes into a notice through eightBitForNotice, below, to read
// as typed).
QString nameToQ(std::string_view bytes);

// The bytes a name stands for, given as text: a list's entry or a box's
// text as nameToQ shows it, a name as typed, or a path a file dialog gave
// (Qt's dialogs show a byte that is not UTF-8 as a replacement character).
// `kept` (the bytes a widget showed, a dialog's proposed path) when the text
// reads as it; else the text's UTF-8 bytes when they name a file; else each
// component that does not exist as spelled is the entry of its directory
// that reads as the same text. Where several entries read alike, First
// takes the first in name order, Refuse none. A component that no entry
// matches is a new name, spelled in UTF-8.
enum class AlikeNames { First, Refuse };
std::string nameFromQ(const QString& text, const std::string& kept = {}, AlikeNames alike = AlikeNames::Refuse);

// Paths for Qt's file classes (file system models, watchers, dialogs'
// start paths, printer output files): Qt's own encoding of file names,
// which cannot spell a byte that is not UTF-8.
QString pathToQ(const std::string& path);
std::string pathFromQ(const QString& path);

// 8-bit text (typed or datasheet text) for a notice, so that the notice
// shows it as toQ shows it in a caption: each byte as its 8-bit character,
// in UTF-8. A name typed "CAFÃ©" (bytes "CAF\xc3\xa9") then reads "CAFÃ©" in
// both, where the bytes themselves would read "CAFé" in the notice.
std::string eightBitForNotice(std::string_view text);

} // namespace platform
