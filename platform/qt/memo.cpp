#include "platform/qt/memo.h"

#include "platform/qt/text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace platform {

namespace {

// Memo position of the start of a block: its Qt position plus one for each
// break before it.
int memoStart(const QTextBlock& block)
{
    return block.position() + block.blockNumber();
}

int toQtPosition(const QTextDocument& document, int memoPosition)
{
    memoPosition = std::max(memoPosition, 0);
    // Last block that starts at or before the position (binary search).
    int low = 0;
    int high = document.blockCount() - 1;
    while (low < high) {
        int middle = low + (high - low + 1) / 2;
        if (memoStart(document.findBlockByNumber(middle)) <= memoPosition)
            low = middle;
        else
            high = middle - 1;
    }
    QTextBlock block = document.findBlockByNumber(low);
    int offset = memoPosition - memoStart(block);
    int textLength = block.length() - 1;
    // A position inside a break (between CR and LF) or past the end lands on the next line.
    if (offset > textLength)
        offset = textLength + 1;
    return std::min(block.position() + offset, document.characterCount() - 1);
}

int toMemoPosition(const QTextDocument& document, int qtPosition)
{
    return qtPosition + document.findBlock(qtPosition).blockNumber();
}

bool endsWithBreak(const QTextDocument& document)
{
    return document.lastBlock().length() == 1;
}

// A CR inside a line would start a new block: the memo holds it as the
// "carriage return" symbol (no byte of 8-bit text maps to it), and gives it
// back as a CR.
constexpr char16_t kCarriageReturnSymbol = u'\u240D';

QString memoText(std::string_view line, QString (*shown)(std::string_view) = toQ)
{
    QString text = shown(line);
    text.replace(QLatin1Char('\r'), QChar(kCarriageReturnSymbol));
    return text;
}

QString withCarriageReturns(QString text)
{
    text.replace(QChar(kCarriageReturnSymbol), QLatin1Char('\r'));
    return text;
}

std::string lineText(const QString& text)
{
    return fromQ(withCarriageReturns(text));
}

// The bytes of the name a memo line was given.
struct NameOfLine : QTextBlockUserData {
    explicit NameOfLine(std::string bytes) : name(std::move(bytes)) {}
    std::string name;
};

void keepName(QTextBlock block, const std::string& name)
{
    block.setUserData(new NameOfLine(name));
}

} // namespace

void setMemoLines(QPlainTextEdit& memo, const std::vector<std::string>& lines, QString (*shown)(std::string_view))
{
    qsizetype total = 0;
    for (const auto& line : lines)
        total += static_cast<qsizetype>(line.size()) + 1;
    QString text;
    text.reserve(total);
    for (const auto& line : lines) {
        text += memoText(line, shown);
        text += QLatin1Char('\n');
    }
    memo.setPlainText(text);
}

void addMemoLine(QPlainTextEdit& memo, std::string_view line, QString (*shown)(std::string_view))
{
    QTextDocument& document = *memo.document();
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    // Text typed without a final break gets one before the new line.
    if (endsWithBreak(document))
        cursor.insertText(memoText(line, shown) + QLatin1Char('\n'));
    else
        cursor.insertText(QLatin1Char('\n') + memoText(line, shown) + QLatin1Char('\n'));
}

namespace {

// One value a line, from each line's block.
template <typename Value>
std::vector<Value> eachLine(const QPlainTextEdit& memo, Value (*value)(const QTextBlock&))
{
    const QTextDocument& document = *memo.document();
    std::vector<Value> lines;
    lines.reserve(static_cast<std::size_t>(document.blockCount()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines.push_back(value(block));
    if (endsWithBreak(document))
        lines.pop_back();
    return lines;
}

} // namespace

std::vector<std::string> memoLines(const QPlainTextEdit& memo)
{
    // Block texts keep every character as stored (toPlainText would turn a
    // no-break space into a blank).
    return eachLine<std::string>(memo, [](const QTextBlock& block) { return lineText(block.text()); });
}

void setMemoNames(QPlainTextEdit& memo, const std::vector<std::string>& names)
{
    setMemoLines(memo, names, nameToQ);
    QTextBlock block = memo.document()->begin();
    for (const auto& name : names) {
        keepName(block, name);
        block = block.next();
    }
}

void addMemoName(QPlainTextEdit& memo, const std::string& name)
{
    addMemoLine(memo, name, nameToQ);
    // The line added is the one before the empty block after its break.
    keepName(memo.document()->lastBlock().previous(), name);
}

std::vector<std::string> memoNames(const QPlainTextEdit& memo)
{
    return eachLine<std::string>(memo, [](const QTextBlock& block) {
        const auto* kept = dynamic_cast<const NameOfLine*>(block.userData());
        return nameFromQ(withCarriageReturns(block.text()), kept ? kept->name : std::string());
    });
}

int memoLineCount(const QPlainTextEdit& memo)
{
    const QTextDocument& document = *memo.document();
    return document.blockCount() - (endsWithBreak(document) ? 1 : 0);
}

int memoSelectionStart(const QPlainTextEdit& memo)
{
    return toMemoPosition(*memo.document(), memo.textCursor().selectionStart());
}

int memoSelectionLength(const QPlainTextEdit& memo)
{
    const QTextCursor cursor = memo.textCursor();
    const QTextDocument& document = *memo.document();
    return toMemoPosition(document, cursor.selectionEnd()) - toMemoPosition(document, cursor.selectionStart());
}

void memoSelect(QPlainTextEdit& memo, int start, int length)
{
    const QTextDocument& document = *memo.document();
    QTextCursor cursor(memo.document());
    cursor.setPosition(toQtPosition(document, start));
    cursor.setPosition(toQtPosition(document, start + std::max(length, 0)), QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    memo.ensureCursorVisible();
}

} // namespace platform
