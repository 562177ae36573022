/*
 * Checks LineList, the LineListModel built on it and the LineListView that shows it. The list
 * holds the lines, and each edit made through it must reach the model as the matching Qt signal: a
 * reset for assign and removeIf, rowsInserted, rowsRemoved or dataChanged for edits of single
 * rows. The view tests check how points map to rows, how topIndex scrolls, and how each mouse
 * button selects and reports.
 */
#include "platform/qt/line_list_model.h"
#include "platform/qt/line_list_view.h"

#include <QAbstractItemModelTester>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using platform::LineList;
using platform::LineListModel;
using platform::LineListView;

namespace {

std::vector<std::string> numberedLines(int count, std::size_t width = 20)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string line = "line " + std::to_string(i) + " ";
        line.resize(width, '-');
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

TEST(LineListModel, FollowsEveryChangeOfTheList)
{
    LineList lines;
    LineListModel model(lines);
    // Fatal mode aborts the test at the first broken model rule during any edit below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Replacing the whole content is reported as a single modelReset.
    lines.assign({"a", "b", "c"});
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 3);

    // rowsInserted carries (parent, first, last); inserting at 1 gives first = last = 1.
    lines.insert(1, "x");
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 1);

    // Appending two lines to four (a, x, b, c) reports rows 4 through 5.
    lines.append({"d", "e"});
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 4);
    EXPECT_EQ(inserted.at(1).at(2).toInt(), 5);

    lines.remove(0);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 0);

    // The change is in place, so only dataChanged fires, with row 1 as its top-left. The byte 0xE9
    // reads back through fromLatin1, so the model turns the bytes into text as Latin-1.
    lines.set(1, "B \xe9");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 1);

    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.data(model.index(0)).toString(), "x");
    EXPECT_EQ(model.data(model.index(1)).toString(), QString::fromLatin1("B \xe9"));

    lines.setSorted(true); // "B \xe9", c, d, e, x
    // Once the list is sorted, add inserts by order: c2 lands at row 2, after "B \xe9" and c.
    lines.add("c2");
    EXPECT_EQ(model.data(model.index(2)).toString(), "c2");
    lines.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

class LineListViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fixed size keeps the number of rows on screen stable from one run to the next.
        view.resize(300, 200);
        view.show();
        // visualRect and itemAt need a laid-out, exposed window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QPoint centreOf(int row) { return view.visualRect(view.model()->index(row, 0)).center(); }
    // Integer division counts whole rows only; a 180-pixel viewport with 18-pixel rows gives 10.
    int visibleRows() { return view.viewport()->height() / view.visualRect(view.model()->index(0, 0)).height(); }

    LineList lines;
    // Declared after lines, so the list is built before the view and outlives it.
    LineListView view{lines};
};

// The time it takes is a figure of ./run bench; here only where it lands.
TEST_F(LineListViewTest, AMillionLinesLoadAndScroll)
{
    lines.assign(numberedLines(1000000, 80));
    view.scrollToBottom();
    // The repaint lays out the scrolled position before itemAt probes it.
    view.viewport()->repaint();
    EXPECT_EQ(view.model()->rowCount(), 1000000);
    // A point three pixels above the viewport's bottom must hit the very last of the million rows.
    EXPECT_EQ(view.itemAt(QPoint(5, view.viewport()->height() - 3)), 999999);
    view.setTopIndex(500000);
    EXPECT_EQ(view.topIndex(), 500000);
    view.setTopIndex(0);
    EXPECT_EQ(view.topIndex(), 0);
}

TEST_F(LineListViewTest, TopIndexAndItemAt)
{
    EXPECT_EQ(view.topIndex(), 0); // empty list
    lines.assign(numberedLines(1000));
    view.setTopIndex(100);
    EXPECT_EQ(view.topIndex(), 100);
    EXPECT_EQ(view.itemAt(centreOf(103)), 103);
    // The whole width of a row belongs to it, not only its text.
    EXPECT_EQ(view.itemAt(QPoint(view.viewport()->width() - 2, centreOf(103).y())), 103);

    lines.assign(numberedLines(3));
    EXPECT_EQ(view.itemAt(centreOf(2)), 2);
    // Forty pixels below the last row's centre is past every row, which gives -1.
    EXPECT_EQ(view.itemAt(QPoint(5, centreOf(2).y() + 40)), -1); // below the last line
}

TEST_F(LineListViewTest, LeftClickOnALineSelectsItAndReportsIt)
{
    lines.assign(numberedLines(50));
    QSignalSpy clicked(&view, &LineListView::itemClicked);
    QSignalSpy released(&view, &LineListView::mouseReleased);

    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(4));
    ASSERT_EQ(clicked.count(), 1);
    // itemClicked carries the row; the release also emits mouseReleased with the button, modifiers
    // and point as arguments 0, 1 and 2.
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 4);
    EXPECT_EQ(view.selectedRow(), 4);
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
}

TEST_F(LineListViewTest, ClickBelowTheLastLineDoesNothing)
{
    lines.assign(numberedLines(3));
    view.setSelectedRow(1);
    QSignalSpy clicked(&view, &LineListView::itemClicked);
    QSignalSpy released(&view, &LineListView::mouseReleased);

    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, centreOf(2).y() + 40));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(view.selectedRow(), 1);
    // A release is reported even when no row was hit and nothing was selected.
    EXPECT_EQ(released.count(), 1);
}

TEST_F(LineListViewTest, RightButtonNeitherSelectsNorScrollsButIsReported)
{
    lines.assign(numberedLines(500));
    view.setTopIndex(50);
    view.setSelectedRow(52);
    ASSERT_EQ(view.topIndex(), 50);
    QSignalSpy clicked(&view, &LineListView::itemClicked);
    QSignalSpy released(&view, &LineListView::mouseReleased);

    // The bottom row is only partly shown: selecting it would scroll.
    const QPoint bottom(10, view.viewport()->height() - 2);
    const int bottomRow = view.itemAt(bottom);
    // Guards the premise that the partly shown bottom row differs from the selected row 52.
    ASSERT_GT(bottomRow, 52);
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::ShiftModifier, bottom);
    // A right-button press on row 51 dragged down to the bottom row would select and scroll with
    // the left button; with the right button it must do neither.
    QTest::mousePress(view.viewport(), Qt::RightButton, Qt::NoModifier, centreOf(51));
    QTest::mouseMove(view.viewport(), bottom);
    QTest::mouseRelease(view.viewport(), Qt::RightButton, Qt::NoModifier, bottom);

    EXPECT_EQ(view.selectedRow(), 52);
    EXPECT_EQ(view.topIndex(), 50);
    EXPECT_EQ(clicked.count(), 0);
    ASSERT_EQ(released.count(), 2);
    EXPECT_EQ(released.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(released.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_EQ(released.at(0).at(2).toPoint(), bottom);
    // The second release, the drag's, reports the point where the button went up, which lies on
    // the bottom row.
    EXPECT_EQ(view.itemAt(released.at(1).at(2).toPoint()), bottomRow);
}

TEST(LineListModel, RemoveIfKeepsTheOrderOfTheRestEvenWhenSorted)
{
    LineList lines;
    LineListModel model(lines);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    lines.setSorted(true);
    lines.assign({"b", "d", "f"});
    // set replaces "f" in place without re-sorting; add still puts "c" between b and d.
    lines.set(2, "a"); // replaced in place: now out of order, and it stays so
    lines.add("c");
    ASSERT_EQ(lines.lines(), (std::vector<std::string>{"b", "c", "d", "a"}));
    resets.clear();

    // removeIf returns how many lines it removed, here only c since x is absent, and reports them
    // with one reset.
    EXPECT_EQ(lines.removeIf([](const std::string& line) { return line == "c" || line == "x"; }), 1u);
    EXPECT_EQ(lines.lines(), (std::vector<std::string>{"b", "d", "a"}));
    EXPECT_EQ(resets.count(), 1);
    // When nothing is removed, no reset is sent.
    EXPECT_EQ(lines.removeIf([](const std::string&) { return false; }), 0u);
    EXPECT_EQ(resets.count(), 1); // nothing removed, nothing told
}

TEST_F(LineListViewTest, SelectedRowFollowsTheProgram)
{
    lines.assign(numberedLines(10));
    // No row is selected until the program or the user picks one.
    EXPECT_EQ(view.selectedRow(), -1);
    view.setSelectedRow(7);
    EXPECT_EQ(view.selectedRow(), 7);
    view.setSelectedRow(-1);
    EXPECT_EQ(view.selectedRow(), -1);
}
