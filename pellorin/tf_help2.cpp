/*
 * Builds a top-level help window around a text box filled from Help2Lines with the vertical scroll
 * bar always on, and makes it reachable through FHelp2 while it exists.
 */
#include "pellorin/tf_help2.h"

#include <QPlainTextEdit>

#include "datasheet/forms/help_topics_pellorin.h"
#include "pellorin/help_memo.h"

namespace pellorin {

TFHelp2* FHelp2 = nullptr;

TFHelp2::TFHelp2(QWidget* parent) : QWidget(parent, Qt::Window)
{
    FHelp2 = this;
    Memo1 =
        buildHelpMemo(*this, ::help::pellorin::kHelp2Caption, ::help::pellorin::Help2Lines(), Qt::ScrollBarAlwaysOn);
    // The box stays hidden until TFList::HelpCommitBtnClick shows it together with the window.
    Memo1->hide();
}

TFHelp2::~TFHelp2()
{
    // The global is cleared only if it still points here, so a newer instance stays reachable.
    if (FHelp2 == this)
        FHelp2 = nullptr;
}

} // namespace pellorin
