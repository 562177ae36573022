/*
 * Open and save dialogs share runDialog, which records its arguments in file-level variables and
 * then either takes the next queued answer in test mode or shows a QFileDialog. In both cases text
 * goes back through nameFromQ against the proposed start path. All this state is process-wide:
 * setFileDialogTestMode empties the queue and zeroes the underflow count, but the recorded
 * arguments stay until the next call.
 */
#include "platform/qt/file_dialogs.h"

#include "platform/files.h"
#include "platform/qt/text.h"

#include <QDebug>
#include <QFileDialog>

#include <deque>

namespace platform {

namespace {

// A queued answer: the chosen path's bytes, or the text a dialog would give.
struct Answer {
    std::string bytes;
    QString text;
    // Picks which of the two fields holds the answer.
    bool asText = false;
};

bool testMode = false;
std::deque<Answer> answers;
int underflows = 0;
std::string lastDirectory;
std::string lastFileName;
std::string lastCaption;
std::string lastFilter;

enum class Kind { Open, Save };

std::string runDialog(Kind kind, QWidget* parent, const std::string& caption, const std::string& directory,
                      const std::string& fileName, const std::string& filter = {})
{
    lastDirectory = directory;
    lastFileName = fileName;
    lastCaption = caption;
    lastFilter = filter;
    // The proposed path is the directory for no name, the name itself when it is absolute, and
    // otherwise joinPath of the two, such as "/d" and "x".
    const std::string start = fileName.empty()          ? directory
                              : fileName.front() == '/' ? fileName
                                                        : joinPath(directory, fileName);
    if (testMode) {
        if (answers.empty()) {
            // An empty queue is counted and answered with empty text, which callers read as
            // cancel.
            ++underflows;
            qWarning() << "file dialog: no answer queued for" << toQ(caption);
            return {};
        }
        Answer answer = std::move(answers.front());
        answers.pop_front();
        // Byte answers come back unchanged; text answers are mapped to existing names just as a
        // real dialog's text is.
        return answer.asText ? nameFromQ(answer.text, start, AlikeNames::First) : answer.bytes;
    }
    const QString chosen =
        kind == Kind::Open ? QFileDialog::getOpenFileName(parent, toQ(caption), pathToQ(start), qtFileFilter(filter))
                           : QFileDialog::getSaveFileName(parent, toQ(caption), pathToQ(start), QString(), nullptr,
                                                          QFileDialog::DontConfirmOverwrite);
    return nameFromQ(chosen, start, AlikeNames::First);
}

} // namespace

std::string openFileName(QWidget* parent, const std::string& caption, const std::string& directory,
                         const std::string& fileName, const std::string& filter)
{
    return runDialog(Kind::Open, parent, caption, directory, fileName, filter);
}

QString qtFileFilter(const std::string& filter)
{
    QStringList parts = toQ(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in description/pattern pairs; a trailing description without a pattern is
    // dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Patterns match names in any case, as on the discs' home system.
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // "*.*" replaces every pattern of its pair, including ones already gathered, with "*".
            if (pattern == QStringLiteral("*.*")) {
                patterns = QStringList{QStringLiteral("*")};
                break;
            }
            // Each pattern is offered as written, lower case and upper case, without duplicates:
            // "*.txt" gives "*.txt *.TXT".
            for (const QString& spelling : {pattern, pattern.toLower(), pattern.toUpper()})
                if (!patterns.contains(spelling))
                    patterns << spelling;
        }
        filters << parts[i].trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
    }
    return filters.join(QStringLiteral(";;"));
}

std::string saveFileName(QWidget* parent, const std::string& caption, const std::string& directory,
                         const std::string& fileName)
{
    return runDialog(Kind::Save, parent, caption, directory, fileName);
}

void setFileDialogTestMode(bool on)
{
    testMode = on;
    // Answers left from an earlier test are discarded.
    answers.clear();
    underflows = 0;
}

void queueFileAnswer(std::string path)
{
    answers.push_back({std::move(path), {}, false});
}

void queueFileAnswerText(const QString& path)
{
    answers.push_back({{}, path, true});
}

std::size_t queuedFileAnswers()
{
    return answers.size();
}

int fileAnswerUnderflows()
{
    return underflows;
}

const std::string& lastFileDialogDirectory()
{
    return lastDirectory;
}

const std::string& lastFileDialogFileName()
{
    return lastFileName;
}

const std::string& lastFileDialogCaption()
{
    return lastCaption;
}

const std::string& lastFileDialogFilter()
{
    return lastFilter;
}

} // namespace platform
