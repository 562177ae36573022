// The item selection form: its defaults, moving items between the lists,
// the right-button drag, OK and Cancel, the options that show and hide
// controls, and the choices it saves and restores through ds_parm2.txt.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "datasheet/forms/tf_help.h"
#include "itempick/tf_select.h"
#include "platform/notices.h"
#include "platform/qt/line_list_view.h"
#include "platform/qt/modal.h"
#include "platform/qt/radio_group.h"
#include "platform/qt/simple_combo_box.h"
#include "platform/qt/test_mode.h"
#include "tests/support/test_files.h"

namespace {

using Lines = std::vector<std::string>;
using testsupport::readFile;
using testsupport::writeFile;

// The 18-dash row that the item table uses as a separator. Available rows 5, 17, 30, 38, 45 and 51
// of the Kavro build hold it, and a selected separator is saved as these dashes after "SELECT    =
// ".
const std::string kSeparator(18, '-');
// The notice that OK gives when Selected is empty. It is compared byte for byte, so the \r\n
// breaks and the leading spaces must stay exactly as they are.
const char* const kNoItems = "\r\n      No Items were selected.\r\n      Go back and Click on an item under\r\n        "
                             "'Available'\r\n      to move it to the\r\n        'Selected' column.";

// Builds the expected notice for a ds_parm2.txt that the form rejects. The build's version string
// is spliced in so that one expectation serves both builds, and the mix of \n and \r\n must match
// the form's text as it stands.
std::string obsoleteText(const char* version)
{
    return std::string("ITEMPICK elements were saved\n       to file 'ds_parm2.txt' by a previous KAVRO session.\n"
                       "       The current KAVRO (version ") +
           version +
           ") has determined.\n       that the SAVED file is obsolete.\r\n       Kavro will not use the file.\n"
           "       Please click 'Reset' then 'Save'\n       to prevent this message from appearing again.\n";
}

// Each test runs in a scratch current directory, where the form finds and
// saves ds_parm2.txt, with notices recorded and modal showings queued.
class SelectForm : public ::testing::Test {
protected:
    // Test mode is switched on first so that every modal showing goes through the queue. The
    // current directory then moves to a fresh TempDir, so the form's ds_parm2.txt is read and
    // written there and each test starts with no saved file.
    void SetUp() override
    {
        platform::setTestMode(true);
        platform::setNotices(&notices);
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
    }
    // The directory is restored before the TempDir member is destroyed. The two queue checks
    // require that each show() had its callback consumed and that no showing found the queue
    // empty.
    void TearDown() override
    {
        std::filesystem::current_path(previousDirectory);
        platform::setNotices(nullptr);
        EXPECT_EQ(platform::queuedModals(), 0u);
        EXPECT_EQ(platform::modalQueueUnderflows(), 0);
        platform::setTestMode(false);
    }

    // Shows the form modally; `user` plays the user while it is up. Returns GetSelectOK.
    int show(TFSelect& form, const std::function<void(TFSelect&)>& user)
    {
        // `user` is captured by reference, so the callback must run during execModal, before show
        // returns and `user` goes out of scope.
        platform::queueModal([&user](QDialog& dialog) { user(static_cast<TFSelect&>(dialog)); });
        platform::execModal(form);
        // This is read after the showing ends. Tests expect 1 after an accepted OK, and 0 after
        // Cancel, a frame close or a refused OK.
        return form.GetSelectOK();
    }

    // Rows of the Available list, blank rows included, so row numbers line up with the table.
    static Lines available(const TFSelect& form) { return form.SelectList->lines().lines(); }
    static Lines selected(const TFSelect& form) { return form.SelectWant->lines().lines(); }
    // The baseline for Available: the table's row names for a build, with or without obsolete
    // rows. Tests copy it and blank the rows of items they have moved to Selected.
    static Lines tableNames(const itempick::Build& build, bool obsolete)
    {
        Lines names;
        const itempick::AvailableTable table(build, obsolete);
        for (const auto& row : table.rows())
            names.emplace_back(row.name);
        return names;
    }
    // Clicks a line of a list with the left button, as the user does.
    static void click(platform::LineListView& view, int row)
    {
        // Clicks at the centre of the row's rectangle on the viewport, so the list's own mouse
        // handling reaches the form. Other tests call SelectListClick directly to skip the event
        // path.
        const QRect rect = view.visualRect(view.model()->index(row, 0));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rect.center());
    }
    static QPoint centre(platform::LineListView& view, int row)
    {
        return view.visualRect(view.model()->index(row, 0)).center();
    }
    // A right-button drag from one point of the Selected list to another.
    static void drag(TFSelect& form, QPoint from, QPoint to)
    {
        // Mouse events go to the viewport, which is the widget that receives them for a list view.
        QWidget* viewport = form.SelectWant->viewport();
        QTest::mousePress(viewport, Qt::RightButton, {}, from);
        // A short move of 3 pixels from the press point comes first, then a jump to the target.
        // The press, the moves and the release all keep the right button.
        QTest::mouseMove(viewport, from + QPoint(0, 3));
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, to);
    }
    // Returns the index of `name`, or -1 when it is absent. Tests use -1 to show that an item has
    // no row in the current table.
    static int row(const Lines& lines, const std::string& name)
    {
        const auto it = std::find(lines.begin(), lines.end(), name);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }

    testsupport::TempDir dir;
    std::filesystem::path previousDirectory;
    platform::RecordingNotices notices;
};

TEST_F(SelectForm, DefaultsWithoutASavedFile)
{
    // Constructing the form makes it the global FSelect, which the next line checks.
    TFSelect form;
    EXPECT_EQ(FSelect, &form);
    EXPECT_EQ(form.windowTitle(), "FSelect");
    const Lines lines = available(form);
    // The Kavro build without obsolete rows has 72 lines, six of them separators; the first and
    // last are checked by name below.
    ASSERT_EQ(lines.size(), 72u);
    EXPECT_EQ(lines, tableNames(itempick::kKavroItems, false));
    for (int separator : {5, 17, 30, 38, 45, 51})
        EXPECT_EQ(lines[separator], kSeparator) << separator;
    EXPECT_EQ(lines.front(), "DESIGNATION");
    EXPECT_EQ(lines.back(), "RECOVERY TEXT");
    EXPECT_TRUE(selected(form).empty());
    EXPECT_EQ(form.MainMenu1->actions().value(0)->text(), "Help");

    bool checked = false;
    // Expects 0 because the user ends the showing with Cancel.
    EXPECT_EQ(show(form,
                   [&](TFSelect& shown) {
                       // Lets pending events run before the visibility checks.
                       QCoreApplication::processEvents();
                       EXPECT_TRUE(shown.isVisible());
                       EXPECT_TRUE(shown.CheckBox1->isChecked());
                       EXPECT_FALSE(shown.CheckBox2->isChecked());
                       EXPECT_FALSE(shown.CheckBox3->isChecked());
                       EXPECT_FALSE(shown.WantsObsolete->isChecked());
                       EXPECT_EQ(shown.FieldDelimBox->text(), "|");
                       EXPECT_EQ(shown.FieldDelimBox->currentIndex(), 0);
                       EXPECT_EQ(shown.FieldDelimBox->count(), 8);
                       EXPECT_EQ(shown.RadioPosFormat->itemIndex(), 0);
                       // With position format 0, the west-sign group and the decimals list stay
                       // hidden; the PositionFormat test shows them appearing for format 1.
                       EXPECT_FALSE(shown.RadioGroup2->isVisible());
                       EXPECT_FALSE(shown.DecListBox->isVisible());
                       EXPECT_EQ(shown.DecListBox->count(), 12);
                       // The twelfth decimals row is a single space. Saving it writes "DEC PLACES=
                       // ", and a restore turns it into row 0.
                       EXPECT_EQ(shown.DecListBox->item(11)->text(), " ");
                       // The description and line delimiter boxes and their labels stay hidden
                       // while CheckBox3 (single line) is off. The field delimiter box and its
                       // label are shown.
                       for (QWidget* hidden :
                            {static_cast<QWidget*>(shown.Label8), static_cast<QWidget*>(shown.DescDelimBox),
                             static_cast<QWidget*>(shown.Label7), static_cast<QWidget*>(shown.LineDelimBox)})
                           EXPECT_FALSE(hidden->isVisible());
                       EXPECT_TRUE(shown.Label5->isVisible());
                       EXPECT_TRUE(shown.FieldDelimBox->isVisible());
                       // Set only inside the callback, so the EXPECT after show proves the
                       // callback ran.
                       checked = true;
                       shown.SelectCancel->click();
                   }),
              0);
    EXPECT_TRUE(checked);
    // With no ds_parm2.txt present, no notice is raised.
    EXPECT_TRUE(notices.recorded().empty());
}

TEST_F(SelectForm, ClicksMoveItemsBothWaysLeavingBlankLines)
{
    TFSelect form;
    show(form, [&](TFSelect& shown) {
        // A real mouse click and direct SelectListClick calls both move items into Selected, in
        // click order.
        click(*shown.SelectList, 1); // PID
        shown.SelectListClick(2);    // STATE
        shown.SelectListClick(0);    // DESIGNATION
        EXPECT_EQ(selected(shown), (Lines{"PID", "STATE", "DESIGNATION"}));
        Lines expected = tableNames(itempick::kKavroItems, false);
        // A moved item leaves a blank line in its row instead of being removed, so every other
        // item keeps its row number.
        expected[0] = expected[1] = expected[2] = "";
        EXPECT_EQ(available(shown), expected);
        // A click on a blank line does nothing.
        shown.SelectListClick(1);
        // The click on the blank row 1 added nothing.
        EXPECT_EQ(selected(shown).size(), 3u);

        // Selected row 1 is STATE. It returns to its own row 2 of Available and is not appended.
        click(*shown.SelectWant, 1); // STATE goes back to its own row
        expected[2] = "STATE";
        EXPECT_EQ(available(shown), expected);
        EXPECT_EQ(selected(shown), (Lines{"PID", "DESIGNATION"}));

        // Include Obsolete Elements: 93 lines, the Selected items' rows blank.
        shown.WantsObsolete->click();
        // The obsolete table has 93 rows, 21 more than the plain one. PID and DESIGNATION are
        // still rows 0 and 1 there, so those two rows stay blank after the rebuild.
        Lines all = tableNames(itempick::kKavroItems, true);
        ASSERT_EQ(all.size(), 93u);
        all[0] = all[1] = "";
        EXPECT_EQ(available(shown), all);
        EXPECT_EQ(all[51], "SUPER_HORZ_DATUM83"); // after SUPER_NGVD29_DATA

        // An obsolete item selected, then the box unchecked: the item stays
        // selected and leaves for nowhere when clicked.
        const int superLat = row(available(shown), "SUPER_LAT");
        ASSERT_GT(superLat, 0);
        shown.SelectListClick(superLat);
        shown.WantsObsolete->click();
        // Unchecking rebuilds the 72-row list, which has no SUPER_LAT row, yet SUPER_LAT stays in
        // Selected.
        EXPECT_EQ(available(shown).size(), 72u);
        EXPECT_EQ(selected(shown), (Lines{"PID", "DESIGNATION", "SUPER_LAT"}));
        shown.SelectWantClick(2);
        EXPECT_EQ(selected(shown), (Lines{"PID", "DESIGNATION"}));
        // Clicked back, SUPER_LAT leaves Selected but finds no row in the current table, so it is
        // dropped.
        EXPECT_EQ(row(available(shown), "SUPER_LAT"), -1);

        // Separators are rows like any other: two of them are both
        // selected, and each goes back to a row of its own.
        shown.SelectListClick(17);
        // Row 17 is picked first, then row 5, so Selected[2] came from row 17 and Selected[3] from
        // row 5.
        shown.SelectListClick(5);
        EXPECT_EQ(selected(shown), (Lines{"PID", "DESIGNATION", kSeparator, kSeparator}));
        EXPECT_EQ(available(shown)[5], "");
        EXPECT_EQ(available(shown)[17], "");
        // Selected[3] restores row 5 and leaves row 17 blank: each separator copy returns to the
        // row it came from, not to the first blank separator slot.
        shown.SelectWantClick(3);
        EXPECT_EQ(available(shown)[5], kSeparator);
        EXPECT_EQ(available(shown)[17], "");
        shown.SelectWantClick(2);
        EXPECT_EQ(available(shown)[17], kSeparator);
        EXPECT_EQ(selected(shown), (Lines{"PID", "DESIGNATION"}));
        shown.SelectCancel->click();
    });
}

TEST_F(SelectForm, TwoSeparatorsReachTheSettingsAndTheSavedFile)
{
    // The expected Settings items, in Selected order, each a name with its number as the form
    // reports it. Separators appear as ordinary items.
    const std::vector<itempick::ItemChoice> items{{"PID", 6}, {kSeparator, 20}, {"STATE", 2}, {kSeparator, 20}};
    {
        TFSelect form;
        EXPECT_EQ(show(form,
                       [&](TFSelect& shown) {
                           // Rows 1, 5, 2 and 30 give PID, a separator, STATE and a second
                           // separator, in that order.
                           for (int row : {1, 5, 2, 30})
                               shown.SelectListClick(row);
                           // Save writes the file before OK, so the saved order is the Selected
                           // order at this moment.
                           shown.SelectSave->click();
                           shown.SelectOK->click();
                       }),
                  1);
        EXPECT_EQ(form.Settings().items, items);
    }
    const std::string separatorLine = "SELECT    = " + kSeparator + "\r\n";
    const std::string saved = readFile(dir.file("ds_parm2.txt"));
    // Only the text before "POS FORMAT" is compared, which is exactly the four SELECT lines, each
    // ending in \r\n.
    EXPECT_EQ(saved.substr(0, saved.find("POS FORMAT")),
              "SELECT    = PID\r\n" + separatorLine + "SELECT    = STATE\r\n" + separatorLine);

    // Restored: both in Selected, two separator rows blank in Available.
    TFSelect form;
    // The form reads the file when it is constructed, so Selected is filled before any showing.
    EXPECT_EQ(selected(form), (Lines{"PID", kSeparator, "STATE", kSeparator}));
    Lines expected = tableNames(itempick::kKavroItems, false);
    // Rows 1 and 2 are blank for PID and STATE, and both separators blank rows 5 and 17. Row 30
    // keeps its dashes even though the second separator was picked from it.
    expected[1] = expected[2] = expected[5] = expected[17] = "";
    EXPECT_EQ(available(form), expected);
    // OK on the restored selection gives the same items as the first OK.
    EXPECT_EQ(show(form, [&](TFSelect& shown) { shown.SelectOK->click(); }), 1);
    EXPECT_EQ(form.Settings().items, items);
}

TEST_F(SelectForm, RightButtonDragReordersTheSelectedList)
{
    TFSelect form;
    show(form, [&](TFSelect& shown) {
        // Rows 0 to 3 are picked in order, so Selected reads DESIGNATION, PID, STATE, COUNTY.
        for (int row : {0, 1, 2, 3})
            shown.SelectListClick(row);
        ASSERT_EQ(selected(shown), (Lines{"DESIGNATION", "PID", "STATE", "COUNTY"}));
        auto& view = *shown.SelectWant;
        // The third onto the first: to the top.
        drag(shown, centre(view, 2), centre(view, 0));
        EXPECT_EQ(selected(shown), (Lines{"STATE", "DESIGNATION", "PID", "COUNTY"}));
        // The first item is never picked up.
        drag(shown, centre(view, 0), centre(view, 3));
        EXPECT_EQ(selected(shown), (Lines{"STATE", "DESIGNATION", "PID", "COUNTY"}));
        // Below the last item: to the end.
        drag(shown, centre(view, 1), QPoint(centre(view, 0).x(), view.viewport()->height() - 2));
        EXPECT_EQ(selected(shown), (Lines{"STATE", "PID", "COUNTY", "DESIGNATION"}));
        // A press and release without moving is no drag, nor a click.
        QTest::mouseClick(view.viewport(), Qt::RightButton, {}, centre(view, 2));
        EXPECT_EQ(selected(shown), (Lines{"STATE", "PID", "COUNTY", "DESIGNATION"}));
        // Released off the list: nothing moves.
        drag(shown, centre(view, 2), QPoint(-20, -20));
        EXPECT_EQ(selected(shown), (Lines{"STATE", "PID", "COUNTY", "DESIGNATION"}));
        shown.SelectCancel->click();
    });
}

TEST_F(SelectForm, OkTakesTheSelectionAndTheOptions)
{
    TFSelect form;
    // Nothing selected: the notice, and the form stays open with no selection.
    bool stayed = false;
    EXPECT_EQ(show(form,
                   [&](TFSelect& shown) {
                       // OK with Selected empty raises the kNoItems notice and leaves the form
                       // open with GetSelectOK still 0.
                       shown.SelectOK->click();
                       stayed = shown.isVisible();
                       EXPECT_EQ(shown.GetSelectOK(), 0);
                       // A close by the frame counts as Cancel, so show returns 0.
                       shown.close(); // by its frame: Cancel
                   }),
              0);
    EXPECT_TRUE(stayed);
    // Exactly one notice, with caption "NOTICE", the kNoItems text and a false third field.
    EXPECT_EQ(notices.recorded(), (std::vector<platform::Notice>{{"NOTICE", kNoItems, false}}));

    // Cleared so that the next showing's notices can be checked on their own.
    notices.clear();
    EXPECT_EQ(show(form,
                   [&](TFSelect& shown) {
                       shown.SelectListClick(1);
                       shown.SelectListClick(2);
                       shown.CheckBox1->click(); // Include Header off
                       shown.CheckBox2->click();
                       shown.CheckBox3->click();
                       // Item 4 of the field delimiter's drop list is clicked with the mouse. Its
                       // text reads "tab" and the setting becomes '\t'.
                       QListWidget* items = shown.FieldDelimBox->list();
                       QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                                         items->visualItemRect(items->item(4)).center());
                       // "Tab" is typed over the description box. The box keeps the whole word,
                       // but descDelim takes only its first character, 'T'.
                       shown.DescDelimBox->edit()->selectAll();
                       QTest::keyClicks(shown.DescDelimBox->edit(), "Tab");
                       // The line box is emptied with Delete, and an empty box gives lineDelim '
                       // '.
                       shown.LineDelimBox->edit()->selectAll();
                       QTest::keyClick(shown.LineDelimBox->edit(), Qt::Key_Delete);
                       shown.RadioPosFormat->item(1)->click();
                       shown.RadioGroup2->item(1)->click();
                       // Row 3 of the decimals list is reported as "7 decimals".
                       shown.DecListBox->setCurrentRow(3);
                       shown.SelectOK->click();
                       // An accepted OK hides the form, which ends the showing with GetSelectOK 1.
                       EXPECT_FALSE(shown.isVisible());
                   }),
              1);
    EXPECT_TRUE(notices.recorded().empty());
    const itempick::Settings& settings = form.Settings();
    EXPECT_EQ(settings.items, (std::vector<itempick::ItemChoice>{{"PID", 6}, {"STATE", 2}}));
    EXPECT_FALSE(settings.includeHeader);
    EXPECT_TRUE(settings.fixedField);
    EXPECT_TRUE(settings.singleLine);
    EXPECT_EQ(form.FieldDelimBox->text(), "tab");
    EXPECT_EQ(settings.fieldDelim, '\t');
    EXPECT_EQ(form.DescDelimBox->text(), "Tab");
    EXPECT_EQ(settings.descDelim, 'T');
    EXPECT_EQ(form.LineDelimBox->text(), "");
    EXPECT_EQ(settings.lineDelim, ' ');
    EXPECT_EQ(settings.positionFormat, 1);
    EXPECT_EQ(settings.westSign, 1);
    EXPECT_EQ(settings.decimals, "7 decimals");

    // Both forms of HISTORY: the error box, the form stays open, and the
    // settings of the last OK stand.
    EXPECT_EQ(show(form,
                   [&](TFSelect& shown) {
                       EXPECT_EQ(shown.GetSelectOK(), 0); // every showing starts from 0
                       // Rows are found by name because the items sit at different rows in each
                       // table.
                       shown.SelectListClick(row(available(shown), "LAST HISTORY"));
                       shown.SelectListClick(row(available(shown), "ALL HISTORY"));
                       // With both history items selected, OK is refused: the ITEMPICK ERROR
                       // notice appears and the form stays up.
                       shown.SelectOK->click();
                       EXPECT_TRUE(shown.isVisible());
                       shown.SelectCancel->click();
                   }),
              0);
    ASSERT_FALSE(notices.recorded().empty());
    EXPECT_EQ(notices.recorded().front().caption, "ITEMPICK ERROR");
    // The refused OK leaves the settings from the previous OK, its two items, in place.
    EXPECT_EQ(form.Settings().items.size(), 2u);
}

TEST_F(SelectForm, PositionFormatAndSingleLineShowTheirControls)
{
    TFSelect form;
    show(form, [&](TFSelect& shown) {
        // Position format 1 shows the west-sign group and the decimals list.
        shown.RadioPosFormat->item(1)->click();
        EXPECT_TRUE(shown.RadioGroup2->isVisible());
        EXPECT_TRUE(shown.DecListBox->isVisible());
        shown.RadioGroup2->item(1)->click();
        shown.DecListBox->setCurrentRow(5);
        // Going back to format 0 hides them, but their values stay, as the next two checks show.
        shown.RadioPosFormat->item(0)->click();
        EXPECT_FALSE(shown.RadioGroup2->isVisible());
        EXPECT_FALSE(shown.DecListBox->isVisible());
        EXPECT_EQ(shown.RadioGroup2->itemIndex(), 1);
        EXPECT_EQ(shown.DecListBox->currentRow(), 5);

        // Single line on shows the description and line boxes, whose defaults are "NONE" and "~".
        shown.CheckBox3->click();
        EXPECT_TRUE(shown.DescDelimBox->isVisible());
        EXPECT_TRUE(shown.Label7->isVisible());
        EXPECT_EQ(shown.DescDelimBox->text(), "NONE");
        EXPECT_EQ(shown.LineDelimBox->text(), "~");
        // Turning it off again hides the line box.
        shown.CheckBox3->click();
        EXPECT_FALSE(shown.LineDelimBox->isVisible());
        shown.SelectCancel->click();
    });

    // Morvane's build: its caption, its rows, and the two boxes stay hidden.
    TFSelect morvane(itempick::kMorvaneItems);
    EXPECT_EQ(morvane.windowTitle(), "Itempick");
    EXPECT_EQ(available(morvane), tableNames(itempick::kMorvaneItems, false));
    EXPECT_EQ(available(morvane)[24], "GEOID_HEIGHT");
    show(morvane, [&](TFSelect& shown) {
        // In this build, checking CheckBox3 leaves the description box hidden.
        shown.CheckBox3->click();
        EXPECT_FALSE(shown.DescDelimBox->isVisible());
        shown.SelectCancel->click();
    });
}

TEST_F(SelectForm, ResetAndHelp)
{
    TFSelect form;
    show(form, [&](TFSelect& shown) {
        // Reset is tested against changes to the selection, the obsolete box, header, single line,
        // both delimiters and position format.
        shown.SelectListClick(1);
        shown.WantsObsolete->click();
        shown.CheckBox1->click();
        shown.CheckBox3->click();
        shown.FieldDelimBox->setText(",");
        shown.DescDelimBox->setText("^");
        shown.RadioPosFormat->item(1)->click();
        // Reset empties Selected and refills Available from the current table. It restores the
        // header, single line, field delimiter and position format defaults, which also hides the
        // decimals list.
        shown.Reset->click();
        EXPECT_TRUE(selected(shown).empty());
        // Include Obsolete Elements and the Desc and Line boxes keep their state.
        EXPECT_EQ(available(shown), tableNames(itempick::kKavroItems, true));
        EXPECT_TRUE(shown.WantsObsolete->isChecked());
        // CheckBox1 was clicked off before Reset, so being checked now shows that Reset restores
        // it.
        EXPECT_TRUE(shown.CheckBox1->isChecked());
        EXPECT_FALSE(shown.CheckBox3->isChecked());
        EXPECT_FALSE(shown.DescDelimBox->isVisible());
        // The hidden description box keeps the "^" typed before Reset.
        EXPECT_EQ(shown.DescDelimBox->text(), "^");
        EXPECT_EQ(shown.FieldDelimBox->text(), "|");
        EXPECT_EQ(shown.RadioPosFormat->itemIndex(), 0);
        EXPECT_FALSE(shown.DecListBox->isVisible());
        shown.SelectCancel->click();
    });

    // A TFHelp instance exists, so H1 shows it with help context 2.
    TFHelp help;
    form.H1->trigger();
    EXPECT_EQ(help.GetHelpContext(), 2);
    EXPECT_TRUE(help.isVisible());
    int asked = 0;
    // Once a handler is set, H1 calls it, and it is counted once.
    form.SetHelpHandler([&] { ++asked; });
    form.H1->trigger();
    EXPECT_EQ(asked, 1);
}

TEST_F(SelectForm, SaveWritesTheFileAndANewFormRestoresIt)
{
    {
        TFSelect form;
        show(form, [&](TFSelect& shown) {
            // The obsolete box goes first so that SUPER_LAT has a row to click.
            shown.WantsObsolete->click();
            shown.SelectListClick(row(available(shown), "SUPER_LAT"));
            shown.SelectListClick(1);
            shown.CheckBox2->click();
            shown.CheckBox3->click();
            // "#" is not one of the list entries, so a restore reads it back with currentIndex -1.
            shown.FieldDelimBox->setText("#");
            // Index 3 of the line delimiter list gives ";", as the saved LIN DELIM line shows.
            shown.LineDelimBox->setCurrentIndex(3);
            shown.RadioPosFormat->item(1)->click();
            shown.RadioGroup2->item(1)->click();
            // Row 11 is the single-space entry, written as "DEC PLACES=  ".
            shown.DecListBox->setCurrentRow(11);
            shown.SelectSave->click();
            // Cancel after Save still leaves the file written; Save does not depend on OK.
            shown.SelectCancel->click();
        });
    }
    // SELECT lines come first in Selected order, then one line for each option. West-sign item 1
    // is saved as "-" and position format 1 as "DEC-DEG".
    EXPECT_EQ(readFile(dir.file("ds_parm2.txt")), "SELECT    = SUPER_LAT\r\n"
                                                  "SELECT    = PID\r\n"
                                                  "WEST LONG = -\r\n"
                                                  "POS FORMAT= DEC-DEG\r\n"
                                                  "DEC PLACES=  \r\n"
                                                  "HEADER    = YES\r\n"
                                                  "FIX WIDTH = YES\r\n"
                                                  "SINGLE LN = YES\r\n"
                                                  "WANTS OLD = YES\r\n"
                                                  "FLD DELIM = #\r\n"
                                                  "DES DELIM = NONE\r\n"
                                                  "LIN DELIM = ;\r\n");
    // Save raises one notice, captioned "Settings Saved".
    ASSERT_EQ(notices.recorded().size(), 1u);
    EXPECT_EQ(notices.recorded().front().caption, "Settings Saved");

    notices.clear();
    TFSelect form;
    show(form, [&](TFSelect& shown) {
        EXPECT_EQ(selected(shown), (Lines{"SUPER_LAT", "PID"}));
        Lines expected = tableNames(itempick::kKavroItems, true);
        // PID's row 1 and SUPER_LAT's row in the obsolete table are blank after the restore.
        expected[1] = expected[row(expected, "SUPER_LAT")] = "";
        EXPECT_EQ(available(shown), expected);
        EXPECT_TRUE(shown.WantsObsolete->isChecked());
        EXPECT_TRUE(shown.CheckBox1->isChecked());
        EXPECT_TRUE(shown.CheckBox2->isChecked());
        EXPECT_TRUE(shown.CheckBox3->isChecked());
        EXPECT_TRUE(shown.DescDelimBox->isVisible());
        EXPECT_EQ(shown.FieldDelimBox->text(), "#");
        EXPECT_EQ(shown.FieldDelimBox->currentIndex(), -1);
        EXPECT_EQ(shown.LineDelimBox->text(), ";");
        EXPECT_EQ(shown.LineDelimBox->currentIndex(), 3);
        EXPECT_EQ(shown.RadioPosFormat->itemIndex(), 1);
        EXPECT_TRUE(shown.DecListBox->isVisible());
        EXPECT_EQ(shown.RadioGroup2->itemIndex(), 1);
        EXPECT_EQ(shown.DecListBox->currentRow(), 0); // the blank line reads back as "10 decimals"
        QCoreApplication::processEvents();
        shown.SelectOK->click();
    });
    EXPECT_TRUE(notices.recorded().empty());
    // The restored "#" text becomes fieldDelim once OK is clicked.
    EXPECT_EQ(form.Settings().fieldDelim, '#');

    // Morvane's form reads Kavro's file: the obsolete item is restored all the same.
    TFSelect morvane(itempick::kMorvaneItems);
    // The Morvane form reads the same file and restores both the obsolete item and the obsolete
    // box.
    EXPECT_EQ(selected(morvane), (Lines{"SUPER_LAT", "PID"}));
    EXPECT_TRUE(morvane.WantsObsolete->isChecked());
}

TEST_F(SelectForm, AnObsoleteFileGivesTheDefaultsAndOneNotice)
{
    // The file is written under an upper-case name. It holds a known item, an unknown one and two
    // options, yet the form keeps every default below: the whole file is rejected, not only the
    // bad line.
    writeFile(dir.file("DS_PARM2.TXT"), "SELECT    = PID\r\nSELECT    = NOSUCH\r\nHEADER    = NO\r\nFLD DELIM = ,\r\n");
    for (const itempick::Build* build : {&itempick::kKavroItems, &itempick::kMorvaneItems}) {
        SCOPED_TRACE(build->caption.data());
        notices.clear();
        TFSelect form(*build);
        // The notice is not raised by the constructor.
        EXPECT_TRUE(notices.recorded().empty()); // not at creation
        show(form, [&](TFSelect& shown) {
            // The notice comes after the form is shown, so pending events must run before the
            // check.
            QCoreApplication::processEvents(); // the notice follows the showing
            EXPECT_TRUE(selected(shown).empty());
            EXPECT_EQ(available(shown), tableNames(*build, false));
            EXPECT_TRUE(shown.CheckBox1->isChecked());
            EXPECT_EQ(shown.FieldDelimBox->text(), "|");
            shown.SelectCancel->click();
        });
        // A second showing of the same form adds no notice, so each form reports the file once.
        show(form, [&](TFSelect& shown) {
            QCoreApplication::processEvents();
            shown.SelectCancel->click();
        });
        // One notice per build, each carrying its own build's version.
        EXPECT_EQ(notices.recorded(),
                  (std::vector<platform::Notice>{{"NOTICE", obsoleteText(build->version().data()), false}}));
    }

    // Reset then Save puts a file that reads without a notice.
    notices.clear();
    {
        TFSelect form;
        show(form, [&](TFSelect& shown) {
            // Reset then Save writes option lines only, with no SELECT line.
            shown.Reset->click();
            shown.SelectSave->click();
            shown.SelectCancel->click();
        });
    }
    EXPECT_EQ(readFile(dir.file("ds_parm2.txt")), "POS FORMAT= STANDARD\r\nHEADER    = YES\r\nFIX WIDTH = NO\r\n"
                                                  "SINGLE LN = NO\r\nWANTS OLD = NO\r\nFLD DELIM = |\r\n"
                                                  "DES DELIM = NONE\r\nLIN DELIM = ~\r\n");
    notices.clear();
    TFSelect form;
    // A fresh form reads that file, and after its showing no notice is recorded.
    show(form, [&](TFSelect& shown) {
        QCoreApplication::processEvents();
        shown.SelectCancel->click();
    });
    EXPECT_TRUE(notices.recorded().empty());
}

TEST_F(SelectForm, SaveWhereNothingCanBeWritten)
{
    TFSelect form;
    const std::string gone = dir.file("gone");
    // The test enters a directory and then deletes it, so the current directory no longer exists
    // and Save cannot write ds_parm2.txt.
    std::filesystem::create_directory(gone);
    std::filesystem::current_path(gone);
    std::filesystem::remove(gone);
    form.SelectSave->click();
    // The current directory is moved back into the TempDir before TearDown restores the original.
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(notices.recorded(),
              (std::vector<platform::Notice>{{"NOTICE", "Cannot save at the current location", false}}));
}

} // namespace
