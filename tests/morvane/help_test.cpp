// Morvane's help: the main window and the split dialogs open the help window
// on their help modes, and the topics follow the mode.
#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "datasheet/forms/tf_help.h"
#include "morvane/tf_main.h"
#include "morvane/tf_split_county.h"
#include "morvane/tf_split_mm.h"
#include "morvane/tf_split_quad.h"
#include "tests/morvane/morvane_fixture.h"
#include "tests/support/list_texts.h"
#include "tests/support/longest_help_topic.h"
#include "tests/support/print_server.h"

namespace {

using Lines = std::vector<std::string>;

// listed reads the help list's item texts. choose sets the current row and then runs the item
// handler that shows that topic in the memo.
class MorvaneHelp : public MorvaneTest {
protected:
    Lines listed() const { return testsupport::itemTexts(*FHelp->HelpList); }
    void choose(int row)
    {
        FHelp->HelpList->setCurrentRow(row);
        FHelp->HelpItemClicked();
    }
};

TEST_F(MorvaneHelp, MainWindowsHelpAndItsAbout)
{
    FMain->Help->trigger();
    ASSERT_TRUE(FHelp->isVisible());
    EXPECT_EQ(FHelp->windowTitle(), "Help");
    // The main window's help is mode 1, with ten topics; row 0 is the About topic.
    EXPECT_EQ(FFile->GetHelpMode(), 1);
    ASSERT_EQ(listed().size(), 10u);
    choose(0);
    const Lines memo = FHelp->memoLines();
    ASSERT_GT(memo.size(), 3u);
    EXPECT_EQ(memo[1], "[About...]");
    EXPECT_EQ(memo[3], "This program is NOT used to view or print");
    // The About text opens with the word "NOT" selected in the memo.
    EXPECT_EQ(FHelp->HelpMemo->textCursor().selectedText(), "NOT");
}

TEST_F(MorvaneHelp, SplitDialogsListTheirIndexFile)
{
    // Each split dialog is paired with its help mode (3, 4 or 5) and the index file its topics
    // must name.
    const struct {
        morvane::IndexMethodWindow* window;
        int mode;
        const char* file;
    } cases[] = {{FSplitCounty, 3, "DSCOUNTY.INX"}, {FSplitQuad, 4, "DSQUAD.INX"}, {FSplitMM, 5, "DSAREA.INX"}};
    for (const auto& c : cases) {
        c.window->HelpButton->click();
        EXPECT_EQ(FFile->GetHelpMode(), c.mode);
        const std::string file = c.file;
        EXPECT_EQ(listed(), (Lines{"Getting Started", "Create a default " + file + " file",
                                   "Edit the " + file + " file", "Use " + file + " and begin split"}));
        // Rows 1 to 3 are the index-file topics; row 0, Getting Started, is not checked for the
        // name.
        for (int row = 1; row < 4; ++row) {
            choose(row);
            const Lines memo = FHelp->memoLines();
            ASSERT_GT(memo.size(), 3u);
            EXPECT_NE(memo[1].find(file), std::string::npos) << memo[1];
            // No other index file is named.
            for (const char* other : {"DSCOUNTY.INX", "DSQUAD.INX", "DSAREA.INX"})
                if (file != other) {
                    for (const auto& line : memo)
                        EXPECT_EQ(line.find(other), std::string::npos) << line;
                }
        }
    }
    EXPECT_TRUE(notices.recorded().empty());
}

// Morvane's one printout, the help text, on a print server of the test's
// own: it reaches the default printer whole, every page a job of its own.
TEST_F(MorvaneHelp, HelpTextReachesThePrinterWhole)
{
    // The test starts its own print server with a single queue, Desk_Queue, and the printout is
    // expected there.
    testsupport::PrintServer server({{"Desk_Queue"}});
    ASSERT_TRUE(server.running());
    FMain->Help->trigger();
    // The longest topic is shown so that the printout runs over more than one page.
    const Lines help = testsupport::showLongestHelpTopic(*FHelp);
    FHelp->HelpPrintClick();
    std::size_t jobs = 0;
    // The help lines are split into pages of 51 lines. Each page is its own job, so the job count
    // must equal the page count.
    const auto sizes = testsupport::pageSizes(help.size(), 51);
    testsupport::expectPages(server.pages("Desk_Queue", &jobs), help, sizes);
    EXPECT_EQ(jobs, sizes.size());
    EXPECT_TRUE(notices.recorded().empty());
}

} // namespace
