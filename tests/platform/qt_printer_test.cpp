// The Qt printer into PDF files: jobs become pages, the page printer's lines
// come out in order, fonts in pixels keep their screen size, and a file that
// cannot be written is reported. On printers, through a print server of the
// test's own: the printer chosen or the default one gets every page as a
// job; a printer the server does not have, or a queue that takes no jobs, is
// reported by name; a cancelled set-up dialog keeps the choice.
#include "platform/qt/qt_printer.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QComboBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <gtest/gtest.h>

#include "datasheet/page_printer.h"
#include "platform/files.h"
#include "platform/qt/modal.h"
#include "platform/recording_printer.h"
#include "tests/support/pdf_text.h"
#include "tests/support/print_server.h"
#include "tests/support/test_files.h"

namespace {

using testsupport::pdfPages;
using testsupport::squeezed;
using testsupport::trimmed;

QFont listFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(11);
    return font;
}

std::vector<std::string> listLines(int count)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "     |KA%04d|B-2|39 00 %02d. |094 30 00.  |STATION %d", i, i % 60, i);
        lines.emplace_back(line);
    }
    return lines;
}

class QtPrinterTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::havePdfToText())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    testsupport::TempDir dir;
    platform::RecordingProgress progress;
    platform::RecordingNotices notices;
};

TEST_F(QtPrinterTest, PagePrinterIntoAPdfFile)
{
    platform::QtPrinter printer;
    const std::string pdf = dir.file("list.pdf");
    printer.usePdfFile(pdf);
    EXPECT_TRUE(printer.printsToPdf());
    EXPECT_EQ(printer.name(), pdf);
    const auto lines = listLines(120);
    ds::PageOptions options;
    ASSERT_TRUE(ds::printPages(lines, platform::printFont(listFont()), options, printer, progress, notices));
    EXPECT_TRUE(notices.recorded().empty());

    const auto pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].size(), 59u);
    EXPECT_EQ(pages[1].size(), 59u);
    EXPECT_EQ(pages[2].size(), 2u);
    std::size_t i = 0;
    for (const auto& page : pages)
        for (const auto& line : page)
            EXPECT_EQ(squeezed(line), squeezed(lines[i++]));

    // A second printout replaces the file with its own pages.
    ASSERT_TRUE(ds::printPages(listLines(3), platform::printFont(listFont()), options, printer, progress, notices));
    EXPECT_EQ(pdfPages(pdf).size(), 1u);
}

TEST_F(QtPrinterTest, PixelFontKeepsItsScreenSize)
{
    platform::QtPrinter printer;
    printer.usePdfFile(dir.file("size.pdf"));
    const QFont font = listFont();
    printer.setFont(platform::printFont(font));
    const double screenInches = QFontMetrics(font).height() / 96.0;
    const double paperInches = static_cast<double>(printer.textHeight("E")) / printer.pixelsPerInch();
    EXPECT_NEAR(paperInches, screenInches, screenInches * 0.25);
    EXPECT_GT(printer.printableHeight(), 59 * printer.textHeight("E") + printer.pixelsPerInch() / 2);
    EXPECT_GT(printer.printableWidth(), printer.pixelsPerInch() * 5);
}

TEST_F(QtPrinterTest, JobsOutsideAPrintoutAndShapes)
{
    platform::QtPrinter printer;
    const std::string pdf = dir.file("plot.pdf");
    printer.usePdfFile(pdf);
    printer.setFont(platform::printFont(listFont()));
    ASSERT_TRUE(printer.beginJob());
    printer.drawRectangle(100, 100, 900, 300);
    printer.textOut(120, 120, "LON 094 30 00");
    printer.drawLine(0, 500, 2000, 500);
    ASSERT_TRUE(printer.endJob());
    const auto pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), 1u);
    EXPECT_EQ(trimmed(pages[0][0]), "LON 094 30 00");
}

TEST_F(QtPrinterTest, AFileThatCannotBeWritten)
{
    platform::QtPrinter printer;
    const std::string pdf = dir.file("no such dir/list.pdf");
    printer.usePdfFile(pdf);
    EXPECT_FALSE(ds::printPages(listLines(5), platform::printFont(listFont()), {}, printer, progress, notices));
    const std::vector<platform::Notice> expected{{"NOTICE", "Could not print to " + pdf, false}};
    EXPECT_EQ(notices.recorded(), expected);
    EXPECT_EQ(progress.finishes, 1);
    EXPECT_FALSE(platform::fileExists(pdf));
    EXPECT_FALSE(printer.beginJob());
}

// The Qt printer keeping the last font the page printer gave it.
class FontKeepingPrinter : public platform::QtPrinter {
public:
    void setFont(const platform::PrintFont& font) override
    {
        last = font;
        QtPrinter::setFont(font);
    }
    platform::PrintFont last;
};

// A line of 3,000 characters on A4 and Letter: the printout shrinks to the
// largest size at which the floor's count of characters fits the width
// (one printer pixel more and it does not), and every full row of the line
// holds exactly that many.
TEST_F(QtPrinterTest, ALongLineFillsRowsOfTheFloorsCount)
{
    std::string line;
    for (std::size_t i = 0; i < 3000; ++i)
        line += static_cast<char>('a' + i % 26);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(16);
    for (const auto& paper : {QPageSize(QPageSize::A4), QPageSize(QPageSize::Letter)}) {
        for (const std::size_t floor : {149u, 254u}) {
            SCOPED_TRACE(paper.name().toStdString() + ", floor " + std::to_string(floor));
            FontKeepingPrinter printer;
            const std::string pdf = dir.file("long.pdf");
            printer.usePdfFile(pdf);
            printer.qPrinter().setPageSize(paper);
            ds::PageOptions options;
            options.floorCharacters = floor;
            ASSERT_TRUE(
                ds::printPages({"short", line, "end"}, platform::printFont(font), options, printer, progress, notices));
            const auto pages = pdfPages(pdf);
            ASSERT_EQ(pages.size(), 1u);
            const auto& rows = pages[0];
            const std::size_t full = line.size() / floor;
            ASSERT_EQ(rows.size(), full + 3);
            EXPECT_EQ(trimmed(rows.front()), "short");
            EXPECT_EQ(trimmed(rows.back()), "end");
            std::string joined;
            for (std::size_t k = 1; k <= full + 1; ++k) {
                if (k <= full) {
                    EXPECT_EQ(trimmed(rows[k]).size(), floor) << "row " << k;
                }
                joined += trimmed(rows[k]);
            }
            EXPECT_EQ(joined, line);

            const std::string zeros(floor, '0');
            const int room = printer.printableWidth() - 10;
            platform::PrintFont size = printer.last;
            ASSERT_GT(size.pointSize, 0);
            printer.setFont(size);
            EXPECT_LE(printer.textWidth(zeros), room);
            size.pointSize += 72.0 / printer.pixelsPerInch();
            printer.setFont(size);
            EXPECT_GT(printer.textWidth(zeros), room);
        }
    }
    EXPECT_TRUE(notices.recorded().empty());
}

// No print server answers: the system has no printer and no default one.
TEST_F(QtPrinterTest, APrinterTheSystemDoesNotHave)
{
    for (const std::string name : {"No Such Printer 7", ""}) {
        notices.clear();
        platform::QtPrinter printer;
        printer.useSystemPrinter(name);
        EXPECT_FALSE(ds::printPages(listLines(5), platform::printFont(listFont()), {}, printer, progress, notices));
        const std::vector<platform::Notice> expected{
            {"NOTICE", "Could not print to " + (name.empty() ? "the default printer" : name), false}};
        EXPECT_EQ(notices.recorded(), expected);
    }
}

TEST_F(QtPrinterTest, SetupRunsThePrintDialog)
{
    platform::setModalTestMode(true);
    bool shown = false;
    platform::queueModal([&shown](QDialog& dialog) {
        shown = qobject_cast<QPrintDialog*>(&dialog) != nullptr;
        dialog.reject();
    });
    platform::QtPrinter printer;
    printer.usePdfFile(dir.file("kept.pdf"));
    EXPECT_FALSE(printer.setup(nullptr));
    EXPECT_TRUE(shown);
    // A rejected dialog keeps the choice.
    EXPECT_EQ(printer.name(), dir.file("kept.pdf"));
    EXPECT_EQ(platform::modalQueueUnderflows(), 0);
    platform::setModalTestMode(false);
}

// The user picks an entry of the dialog's printer list (a printer, or
// "Print to File (PDF)" with the file's name) and accepts.
void queueDialogChoice(const QString& entry, const std::string& file = {})
{
    platform::queueModal([entry, file](QDialog& dialog) {
        for (QComboBox* printers : dialog.findChildren<QComboBox*>()) {
            const int found = printers->findText(entry);
            if (found >= 0)
                printers->setCurrentIndex(found);
        }
        for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
            if (field->objectName() == QStringLiteral("filename"))
                field->setText(QString::fromStdString(file));
        dialog.accept();
    });
}

void queueDialogCancel()
{
    platform::queueModal([](QDialog& dialog) { dialog.reject(); });
}

TEST_F(QtPrinterTest, SetupChoosesAPdfFile)
{
    platform::setModalTestMode(true);
    const std::string pdf = dir.file("chosen.pdf");
    queueDialogChoice(QStringLiteral("Print to File (PDF)"), pdf);
    platform::QtPrinter printer;
    EXPECT_TRUE(printer.setup(nullptr));
    EXPECT_TRUE(printer.printsToPdf());
    EXPECT_EQ(printer.name(), pdf);
    ASSERT_TRUE(ds::printPages(listLines(60), platform::printFont(listFont()), {}, printer, progress, notices));
    EXPECT_EQ(pdfPages(pdf).size(), 2u);
    platform::setModalTestMode(false);
}

class QtPrinterOnAServer : public QtPrinterTest {
protected:
    bool print(platform::QtPrinter& printer, const std::vector<std::string>& lines)
    {
        return ds::printPages(lines, platform::printFont(listFont()), {}, printer, progress, notices);
    }
    std::size_t jobCount(const std::string& queue) { return server.jobs(queue).size(); }

    testsupport::PrintServer server{{{"Desk_Queue"}, {"Second_Queue"}, {"Closed_Queue", false}}};
};

TEST_F(QtPrinterOnAServer, EveryPageReachesThePrinterChosen)
{
    ASSERT_TRUE(server.running());
    // Until a choice is made, the default printer.
    platform::QtPrinter printer;
    EXPECT_FALSE(printer.printsToPdf());
    EXPECT_EQ(printer.name(), "Desk_Queue");
    const auto lines = listLines(120);
    ASSERT_TRUE(print(printer, lines));
    printer.useSystemPrinter("Second_Queue");
    ASSERT_TRUE(print(printer, listLines(3)));
    EXPECT_TRUE(notices.recorded().empty());

    std::size_t jobs = 0;
    testsupport::expectPages(server.pages("Desk_Queue", &jobs), lines, {59, 59, 2});
    EXPECT_EQ(jobs, 3u);
    testsupport::expectPages(server.pages("Second_Queue", &jobs), listLines(3), {3});
    EXPECT_EQ(jobs, 1u);
}

TEST_F(QtPrinterOnAServer, APrinterThatCannotPrintIsNamed)
{
    ASSERT_TRUE(server.running());
    // QPrinter, given a name the server does not have, would take the
    // default printer; a queue that takes no jobs refuses the first page.
    for (const std::string name : {"No Such Printer 7", "Closed_Queue"}) {
        SCOPED_TRACE(name);
        notices.clear();
        platform::QtPrinter printer;
        printer.useSystemPrinter(name);
        EXPECT_EQ(printer.name(), name);
        EXPECT_FALSE(print(printer, listLines(5)));
        const std::vector<platform::Notice> expected{{"NOTICE", "Could not print to " + name, false}};
        EXPECT_EQ(notices.recorded(), expected);
    }
    for (const char* queue : {"Desk_Queue", "Second_Queue", "Closed_Queue"})
        EXPECT_EQ(jobCount(queue), 0u) << queue;
}

// The dialog puts the first printer of its list into the printer as it
// opens; a cancel keeps the choice made before, and its paper.
TEST_F(QtPrinterOnAServer, ACancelledDialogKeepsTheChoice)
{
    ASSERT_TRUE(server.running());
    platform::setModalTestMode(true);
    platform::QtPrinter printer;
    const std::string pdf = dir.file("kept.pdf");
    queueDialogChoice(QStringLiteral("Print to File (PDF)"), pdf);
    ASSERT_TRUE(printer.setup(nullptr));
    printer.qPrinter().setPageSize(QPageSize(QPageSize::Letter));
    queueDialogCancel();
    EXPECT_FALSE(printer.setup(nullptr));
    EXPECT_TRUE(printer.printsToPdf());
    EXPECT_EQ(printer.name(), pdf);
    EXPECT_EQ(printer.qPrinter().pageLayout().pageSize().id(), QPageSize::Letter);
    ASSERT_TRUE(print(printer, listLines(3)));
    testsupport::expectPages(pdfPages(pdf), listLines(3), {3});

    queueDialogChoice(QStringLiteral("Second_Queue"));
    ASSERT_TRUE(printer.setup(nullptr));
    EXPECT_EQ(printer.name(), "Second_Queue");
    queueDialogCancel();
    EXPECT_FALSE(printer.setup(nullptr));
    EXPECT_FALSE(printer.printsToPdf());
    EXPECT_EQ(printer.name(), "Second_Queue");
    ASSERT_TRUE(print(printer, listLines(4)));
    testsupport::expectPages(server.pages("Second_Queue"), listLines(4), {4});
    EXPECT_EQ(jobCount("Desk_Queue"), 0u);
    EXPECT_TRUE(notices.recorded().empty());
    EXPECT_EQ(platform::modalQueueUnderflows(), 0);
    platform::setModalTestMode(false);
}

TEST(CurrentPrinter, AnInstalledPrinterComesFirst)
{
    platform::RecordingPrinter recording;
    EXPECT_EQ(&platform::currentPrinter(), &platform::programPrinter());
    platform::setPrinter(&recording);
    EXPECT_EQ(&platform::currentPrinter(), &recording);
    platform::setPrinter(nullptr);
    EXPECT_EQ(&platform::currentPrinter(), &platform::programPrinter());
}

} // namespace
