// The available table of each build, the delimiter rule of OK and the
// selection table with its LAST/ALL conflicts.
#include <gtest/gtest.h>

#include "itempick/core/available_items.h"
#include "itempick/core/item_settings.h"

namespace {

using itempick::AvailableTable;
using itempick::kKavroItems;
using itempick::kMorvaneItems;

TEST(AvailableTable, HasTheRowsOfEachBuildInOrder)
{
    // Each build lists 72 rows when obsolete rows are left out, and the two builds differ only in
    // the order of rows 25-27: Kavro has ELLP_SRC, GEOID_HEIGHT, GEOID_SRC, and Morvane has
    // GEOID_HEIGHT, GEOID_SRC, ELLP_SRC.
    const AvailableTable kavro(kKavroItems, false);
    const AvailableTable morvane(kMorvaneItems, false);
    ASSERT_EQ(kavro.size(), 72);
    ASSERT_EQ(morvane.size(), 72);
    EXPECT_EQ(kavro.rows().front(), (itempick::AvailableItem{"DESIGNATION", 35}));
    EXPECT_EQ(kavro.rows().back(), (itempick::AvailableItem{"RECOVERY TEXT", 80}));
    // Rows 25-27.
    EXPECT_EQ(kavro.rows()[24].name, "ELLP_SRC");
    EXPECT_EQ(kavro.rows()[25].name, "GEOID_HEIGHT");
    EXPECT_EQ(kavro.rows()[26].name, "GEOID_SRC");
    EXPECT_EQ(morvane.rows()[24], (itempick::AvailableItem{"GEOID_HEIGHT", 6}));
    EXPECT_EQ(morvane.rows()[25], (itempick::AvailableItem{"GEOID_SRC", 10}));
    EXPECT_EQ(morvane.rows()[26], (itempick::AvailableItem{"ELLP_SRC", 10}));
    // Every index outside 24-26 must match in both name and width, so no other row may move
    // between builds.
    for (int i = 0; i < 72; ++i)
        if (i < 24 || i > 26) {
            EXPECT_EQ(kavro.rows()[i], morvane.rows()[i]) << i;
        }
}

TEST(AvailableTable, ObsoleteRowsGoInAfterSuperNgvd29)
{
    // Passing true adds the 21 obsolete rows (93 - 72) as indices 51-71, right after
    // SUPER_NGVD29_DATA. Everything after them shifts by 21, so the separator at 51 moves to 72
    // and RECOVERY TEXT moves from 71 to 92.
    const AvailableTable table(kKavroItems, true);
    ASSERT_EQ(table.size(), 93);
    EXPECT_EQ(table.rows()[50].name, "SUPER_NGVD29_DATA");
    EXPECT_EQ(table.rows()[51], (itempick::AvailableItem{"SUPER_HORZ_DATUM83", 6}));
    EXPECT_EQ(table.rows()[71], (itempick::AvailableItem{"SUPER_HGT_CLASS", 1}));
    EXPECT_EQ(table.rows()[72].name, itempick::kSeparator);
    EXPECT_EQ(table.rows()[92].name, "RECOVERY TEXT");
    // The table built with true resolves an obsolete name's width; the current table gives 0 for
    // SUPER_LAT.
    EXPECT_EQ(table.ItemWidth("SUPER_HEIGHT_SRC"), 8);
}

TEST(AvailableTable, LooksNamesUpExactly)
{
    const AvailableTable current(kKavroItems, false);
    // ItemKnown answers 1 or 0 by exact match: case, a trailing blank and the empty name all count
    // against it.
    EXPECT_EQ(current.ItemKnown("PID"), 1);
    EXPECT_EQ(current.ItemKnown("pid"), 0);
    EXPECT_EQ(current.ItemKnown("PID "), 0);
    EXPECT_EQ(current.ItemKnown(""), 0);
    EXPECT_EQ(current.ItemKnown("SUPER_LAT"), 0); // obsolete rows left out
    EXPECT_EQ(current.ItemLookup("STATE"), 2);
    // The table holds several separator rows, and ItemLookup gives the position of the first one;
    // an unknown name gives -1.
    EXPECT_EQ(current.ItemLookup(itempick::kSeparator), 5); // the first separator
    EXPECT_EQ(current.ItemLookup("NOPE"), -1);
    EXPECT_EQ(current.ItemWidth("GPS_SUITABILITY"), 10);
    EXPECT_EQ(current.ItemWidth(itempick::kSeparator), 20);
    EXPECT_EQ(current.ItemWidth("SUPER_LAT"), 0);
    EXPECT_EQ(current.choice("UTM"), (itempick::ItemChoice{"UTM", 70}));
}

TEST(DelimiterRule, OnlyTheFirstCharacterCounts)
{
    // "NONE", "Nothing" and the empty text give a blank, and lowercase "tab" gives a tab. Any
    // other text gives its first character, so "Tab" gives 'T' and "#;" gives '#'.
    const struct {
        const char* text;
        char delimiter;
    } cases[] = {
        {"|", '|'},    {",", ','}, {":", ':'}, {";", ';'},   {"tab", '\t'}, {"^", '^'},       {"~", '~'},
        {"NONE", ' '}, {"", ' '},  {"x", 'x'}, {"Tab", 'T'}, {"n", 'n'},    {"Nothing", ' '}, {"#;", '#'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(itempick::DelimiterFromText(c.text), c.delimiter) << c.text;
}

TEST(Selection, ReportsEachConflictAfterEveryLaterEntry)
{
    platform::RecordingNotices notices;
    itempick::Selection selection;
    selection.ClearSelection();
    // Only the first entry after ClearSelection returns 1. Once both history entries are in, each
    // later entry returns 0 and adds the same notice again, so PID makes the second notice.
    EXPECT_EQ(selection.AddSelection("LAST HISTORY", notices), 1);
    EXPECT_EQ(selection.AddSelection("ALL HISTORY", notices), 0);
    EXPECT_EQ(selection.AddSelection("PID", notices), 0);
    ASSERT_EQ(notices.recorded().size(), 2u);
    for (const auto& notice : notices.recorded()) {
        EXPECT_EQ(notice.caption, "ITEMPICK ERROR");
        EXPECT_EQ(notice.text, "Cannot Select both 'LAST HISTORY' and 'ALL HISTORY' \nat the same time");
    }
    // A fresh OK starts again from 1.
    selection.ClearSelection();
    EXPECT_EQ(selection.AddSelection("PID", notices), 1);
}

TEST(Selection, ChecksTheFourPairsInOrder)
{
    platform::RecordingNotices notices;
    itempick::Selection selection;
    for (const char* name : {"ALL REC_AGENCY", "ALL REC_COND", "ALL REC_DATE", "LAST REC_AGENCY", "LAST REC_COND",
                             "LAST REC_DATE", "LAST HISTORY"})
        selection.AddSelection(name, notices);
    // Adding ALL HISTORY after the seven entries completes all four LAST/ALL pairs, so one call
    // records four notices.
    EXPECT_EQ(selection.AddSelection("ALL HISTORY", notices), 0);
    std::vector<std::string> last;
    // Reads only the four newest notices, which that last call added, and expects them in the
    // order of kConflictTexts.
    for (std::size_t i = notices.recorded().size() - 4; i < notices.recorded().size(); ++i)
        last.push_back(notices.recorded()[i].text);
    EXPECT_EQ(last, (std::vector<std::string>(itempick::kConflictTexts.begin(), itempick::kConflictTexts.end())));
}

TEST(Selection, OneEntryPerSelectedLineWithItsWidth)
{
    // Two separators are two entries; an empty name takes none.
    platform::RecordingNotices notices;
    itempick::Selection selection;
    // Duplicate separators each keep their own entry, the empty name is dropped, and SUPER_LAT is
    // kept even though the current table lacks it.
    for (std::string_view name : {std::string_view("PID"), itempick::kSeparator, std::string_view("STATE"),
                                  itempick::kSeparator, std::string_view(""), std::string_view("SUPER_LAT")})
        selection.AddSelection(name, notices);
    const std::string separator(itempick::kSeparator);
    EXPECT_EQ(selection.names(), (std::vector<std::string>{"PID", separator, "STATE", separator, "SUPER_LAT"}));
    const AvailableTable current(kKavroItems, false);
    // choices() takes widths from the given table, so a name that table lacks gets width 0.
    EXPECT_EQ(selection.choices(current),
              (std::vector<itempick::ItemChoice>{
                  {"PID", 6}, {separator, 20}, {"STATE", 2}, {separator, 20}, {"SUPER_LAT", 0}}));
    EXPECT_TRUE(notices.recorded().empty());
}

} // namespace
