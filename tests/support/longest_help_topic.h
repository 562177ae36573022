#pragma once
// Shows the longest topic of the help window's list (the one whose printout
// takes the most pages) and gives its lines.
#include <QListWidget>

#include <string>
#include <vector>

#include "datasheet/forms/tf_help.h"

namespace testsupport {

inline std::vector<std::string> showLongestHelpTopic(TFHelp& help)
{
    int longest = 0;
    std::size_t lines = 0;
    for (int row = 0; row < help.HelpList->count(); ++row) {
        help.HelpList->setCurrentRow(row);
        help.HelpItemClicked();
        if (help.memoLines().size() > lines) {
            lines = help.memoLines().size();
            longest = row;
        }
    }
    help.HelpList->setCurrentRow(longest);
    help.HelpItemClicked();
    return help.memoLines();
}

} // namespace testsupport
