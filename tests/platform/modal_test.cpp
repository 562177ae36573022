/*
 * Tests modal dialogs in test mode. execModal hands each dialog to the next handler queued by
 * queueModal instead of waiting for a user. openFileName and saveFileName take their answers from
 * queueFileAnswer or queueFileAnswerText and record the directory and name they were given. A call
 * that finds its queue empty is counted as an underflow, and setTestMode(true) resets that count.
 * Message-box notices go through the same queue, with BoxAnswer keeping what each box showed.
 */
#include "platform/qt/file_dialogs.h"
#include "platform/qt/message_box_notices.h"
#include "platform/qt/modal.h"
#include "platform/qt/test_mode.h"

#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/support/test_files.h"

using namespace platform;

namespace {

class TestModeTest : public testing::Test {
protected:
    // Test mode is on for each test and off after it, so queued handlers and answers serve only
    // the test that queued them.
    void SetUp() override { setTestMode(true); }
    void TearDown() override { setTestMode(false); }
};

class AskDialog : public QDialog {
public:
    // The line edit is a Qt child of the dialog, and handlers reach it by casting the shown dialog
    // back to AskDialog.
    AskDialog() { edit = new QLineEdit(this); }
    QLineEdit* edit;
};

} // namespace

using ModalTest = TestModeTest;

TEST_F(ModalTest, HandlersAnswerTheDialogsInTurnWhileTheyAreShown)
{
    AskDialog dialog;
    bool shownToHandler = false;
    // Handlers run in queue order, one per execModal call. This one sees the dialog already
    // visible and accepts it; the next one rejects the second showing.
    queueModal([&](QDialog& shown) {
        shownToHandler = shown.isVisible();
        static_cast<AskDialog&>(shown).edit->setText("typed");
        shown.accept();
    });
    queueModal([](QDialog& shown) { shown.reject(); });

    EXPECT_EQ(execModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(shownToHandler);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.edit->text(), "typed");
    EXPECT_EQ(execModal(dialog), QDialog::Rejected);
    EXPECT_EQ(queuedModals(), 0u);
    EXPECT_EQ(modalQueueUnderflows(), 0);
}

TEST_F(ModalTest, AHandlerThatLeavesTheDialogOpenHasItClosed)
{
    AskDialog dialog;
    // The handler neither accepts nor rejects, so execModal itself closes the dialog and reports
    // Rejected.
    queueModal([](QDialog&) {});
    EXPECT_EQ(execModal(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ModalTest, AnEmptyQueueIsCountedAndRejects)
{
    AskDialog dialog;
    // The earlier Accepted result must not leak through. With no handler queued, the call rejects
    // and counts one underflow, and setting test mode again clears that count.
    dialog.setResult(QDialog::Accepted);
    EXPECT_EQ(execModal(dialog), QDialog::Rejected);
    EXPECT_EQ(modalQueueUnderflows(), 1);
    EXPECT_FALSE(dialog.isVisible());
    setTestMode(true);
    EXPECT_EQ(modalQueueUnderflows(), 0);
}

namespace {

// Clicks a button of the next message box and keeps what it showed.
struct BoxAnswer {
    QString title, text;
    // Starts as AutoText, so the PlainText check shows the box really set its format.
    Qt::TextFormat format = Qt::AutoText;
    void queue(QMessageBox::StandardButton button)
    {
        queueModal([this, button](QDialog& dialog) {
            auto& box = dynamic_cast<QMessageBox&>(dialog);
            title = box.windowTitle();
            text = box.text();
            format = box.textFormat();
            box.button(button)->click();
        });
    }
};

} // namespace

TEST_F(ModalTest, MessageBoxesShowCaptionAndTextWithCrLfAsLineBreak)
{
    MessageBoxNotices boxes;
    BoxAnswer answer;

    answer.queue(QMessageBox::Ok);
    // The CR LF arrives as one newline, and PlainText keeps "<A&B>" from being read as markup.
    boxes.notice("NOTICE", "File <A&B> not found\r\n     Click Sample Button for example.");
    EXPECT_EQ(answer.title, "NOTICE");
    EXPECT_EQ(answer.text, "File <A&B> not found\n     Click Sample Button for example.");
    EXPECT_EQ(answer.format, Qt::PlainText);

    answer.queue(QMessageBox::Yes);
    EXPECT_TRUE(boxes.ask("WARNING", "Continue?"));
    answer.queue(QMessageBox::No);
    EXPECT_FALSE(boxes.ask("WARNING", "Continue?"));
    EXPECT_EQ(modalQueueUnderflows(), 0);
}

// A notice's text is datasheet text and typed text (8-bit, as captions and
// memos show it) and paths (mostly UTF-8): UTF-8 reads as UTF-8, every
// other byte as its 8-bit character; the caption likewise.
TEST_F(ModalTest, MessageBoxesShowUtf8AndEightBitTextAlike)
{
    MessageBoxNotices boxes;
    BoxAnswer answer;
    answer.queue(QMessageBox::Ok);
    // As the expected text shows, the lone \xe9 byte reads as the same character as the UTF-8 pair
    // \xc3\xa9.
    boxes.notice("NOTICE", "Cannot write to file /d/caf\xc3\xa9.txt\r\nnor /d/caf\xe9.txt");
    EXPECT_EQ(answer.text, QString::fromUtf8("Cannot write to file /d/caf\xc3\xa9.txt\nnor /d/caf\xc3\xa9.txt"));
    answer.queue(QMessageBox::Yes);
    EXPECT_TRUE(boxes.ask("CAF\xc9", "Name = CAF\xc9 TOWER Not Found"));
    EXPECT_EQ(answer.title, QString::fromUtf8("CAF\xc3\x89"));
    EXPECT_EQ(answer.text, QString::fromUtf8("Name = CAF\xc3\x89 TOWER Not Found"));
}

TEST_F(ModalTest, InstalledMessageBoxesBecomeTheProgramsNotices)
{
    installMessageBoxNotices();
    BoxAnswer answer;
    answer.queue(QMessageBox::Ok);
    notices().notice("OKAY", "done");
    // The installed notices are replaced at once, so later tests do not reach these message boxes.
    setNotices(nullptr);
    EXPECT_EQ(answer.title, "OKAY");
    EXPECT_EQ(answer.text, "done");
}

using FileDialogTest = TestModeTest;

TEST_F(FileDialogTest, AnswersComeFromTheQueueAndTheArgumentsAreRecorded)
{
    queueFileAnswer("/data/county.dat");
    // Answers are used in order: the path goes to the open call, and the empty string to the save
    // call.
    queueFileAnswer("");

    EXPECT_EQ(openFileName(nullptr, "Open", "."), "/data/county.dat");
    EXPECT_EQ(lastFileDialogDirectory(), ".");
    EXPECT_EQ(lastFileDialogFileName(), "");

    EXPECT_EQ(saveFileName(nullptr, "Save As", "/home/user/out", "/home/user/out/list.txt"), "");
    EXPECT_EQ(lastFileDialogDirectory(), "/home/user/out");
    EXPECT_EQ(lastFileDialogFileName(), "/home/user/out/list.txt");
    EXPECT_EQ(fileAnswerUnderflows(), 0);

    // With the queue empty, the call returns "" and counts one underflow.
    EXPECT_EQ(openFileName(nullptr, "Open", "/x"), "");
    EXPECT_EQ(fileAnswerUnderflows(), 1);
}

// A dialog gives the chosen name as text, and shows a name that is not valid
// UTF-8 with replacement characters: the name it gives back is the existing
// file's, bytes and all.
TEST_F(FileDialogTest, ANameThatIsNotUtf8KeepsItsBytes)
{
    testsupport::TempDir dir;
    const std::string latin = dir.file("caf\xe9.txt");
    const std::string utf8 = dir.file("caf\xc3\xa9.txt");
    const std::string inLatinDir = dir.file("d\xe9j\xe0/list.txt");
    testsupport::writeFile(latin, "x");
    testsupport::writeFile(utf8, "x");
    testsupport::writeFile(inLatinDir, "x");
    // Two names that read alike: the proposed one, else the first in name order.
    testsupport::writeFile(dir.file("n\xe8.txt"), "x");
    testsupport::writeFile(dir.file("n\xe9.txt"), "x");
    // Decodes a path as Qt shows file names. The ASSERT_NE checks that the Latin-1 and UTF-8
    // spellings of the same name show differently.
    const auto asShown = [](const std::string& path) {
        return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
    };
    ASSERT_NE(asShown(latin), asShown(utf8));
    struct Case {
        const char* what;
        QString chosen;
        std::string proposed;
        std::string expected;
    };
    for (const Case& c : {
             Case{"a Latin-1 name", asShown(latin), {}, latin},
             Case{"a UTF-8 name", asShown(utf8), {}, utf8},
             Case{"a file in a Latin-1 directory", asShown(inLatinDir), {}, inLatinDir},
             Case{"a new file in a Latin-1 directory",
                  asShown(dir.file("d\xe9j\xe0/new.txt")),
                  {},
                  dir.file("d\xe9j\xe0/new.txt")},
             Case{"a new name",
                  QString::fromUtf8(dir.file("new \xc3\xa9.txt").c_str()),
                  {},
                  dir.file("new \xc3\xa9.txt")},
             Case{"two alike, none proposed", asShown(dir.file("n\xe9.txt")), {}, dir.file("n\xe8.txt")},
             Case{"two alike, one proposed", asShown(dir.file("n\xe9.txt")), dir.file("n\xe9.txt"),
                  dir.file("n\xe9.txt")},
         }) {
        SCOPED_TRACE(c.what);
        // Each choice is queued as the text a dialog would give, and run through both save and
        // open, which must return the same bytes.
        queueFileAnswerText(c.chosen);
        EXPECT_EQ(saveFileName(nullptr, "Save As", dir.path(), c.proposed), c.expected);
        queueFileAnswerText(c.chosen);
        EXPECT_EQ(openFileName(nullptr, "Open", dir.path(), c.proposed), c.expected);
    }
}
