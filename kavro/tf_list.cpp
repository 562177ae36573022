/*
 * Builds and runs the station list window: a menu bar of File, Search, Sort, Grab and Help items
 * above a list of station lines, with a prompt strip below it. The constructor registers the
 * window in the global FList before it builds the menus and controls, so other windows reach its
 * list and shared state through that pointer. Picking a line shows that station's datasheet in
 * FDisplay. A right click toggles a line's mark, and Grab copies the marked lines into FFound's
 * list. Search items open the prompt windows, Sort items hand a key to FSorted, and each
 * activation may reload the print settings from their file.
 */
#include "kavro/tf_list.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "datasheet/forms/tf_get_out.h"
#include "datasheet/forms/tf_get_type.h"
#include "datasheet/forms/print_lines.h"
#include "datasheet/forms/tf_help.h"
#include "datasheet/forms/tf_print_set.h"
#include "datasheet/list_lines.h"
#include "datasheet/list_marks.h"
#include "datasheet/print_settings.h"
#include "itempick/tf_select.h"
#include "kavro/tf_display.h"
#include "kavro/tf_found.h"
#include "kavro/tf_get_area.h"
#include "kavro/tf_get_name.h"
#include "kavro/tf_get_pid.h"
#include "kavro/tf_get_rad.h"
#include "kavro/tf_pform.h"
#include "kavro/tf_plot.h"
#include "kavro/tf_poptions.h"
#include "kavro/tf_pprint_set.h"
#include "kavro/tf_sorted.h"
#include "platform/notices.h"
#include "platform/qt/form_parts.h"
#include "platform/qt/window.h"

// The one station list window, set by the constructor. Other windows and the save code reach the
// list, its save state and its Save As sequence through it.
TFList* FList = nullptr;

namespace {

// Passed to makeListWindowControls as the list's prompt. SetPanel puts it back in Panel2 on every
// repaint outside a printout.
const char* const kPrompt = "Click on a station to get a datasheet";

// Ten lines joined by CR LF, 300 characters.
const char* const kGrabNotice = "\r\n"
                                "       'Grab Marked Stations' will copy\r\n"
                                "       all 'marked' stations to a new Window.\r\n"
                                "       \r\n"
                                "       To 'mark a station------ Right Click the station.\r\n"
                                "       To 'un-mark' a station---Right Click again.\r\n"
                                "       \r\n"
                                "       A 'marked' station will be displayed with\r\n"
                                "         ->\r\n"
                                "       on the left.";

} // namespace

TFList::TFList(QWidget* parent) : QMainWindow(parent)
{
    // Registered before the menus and controls are built.
    FList = this;
    setWindowTitle("STATION LIST");
    resize(427, 285);
    createMenus();
    createControls();
    ListInit();
}

TFList::~TFList()
{
    // Guarded so that destroying a window that is no longer the registered one leaves a newer
    // registration in place.
    if (FList == this)
        FList = nullptr;
}

void TFList::createMenus()
{
    File1 = menuBar()->addMenu("&File");
    Save = File1->addAction("&Save As...");
    Print1 = File1->addAction("&Print...");
    PrintSetup1 = File1->addAction("Print &Setup...");
    File1->addSeparator();
    connect(Save, &QAction::triggered, this, [this] { SaveClick(); });
    connect(Print1, &QAction::triggered, this, [this] { Print1Click(); });
    connect(PrintSetup1, &QAction::triggered, this, [this] { PrintSetup1Click(); });

    Search1 = menuBar()->addMenu("&Search");
    Pid1 = Search1->addAction("&Pid");
    Name1 = Search1->addAction("&Name");
    PointRadius1 = Search1->addAction("Point &Radius");
    Area1 = Search1->addAction("&Min Max");
    Type1 = Search1->addAction("&Type");
    connect(Pid1, &QAction::triggered, this, [this] { PromptForPid(); });
    connect(Name1, &QAction::triggered, this, [this] { PromptForName(); });
    connect(PointRadius1, &QAction::triggered, this, [this] { PromptForRadius(); });
    connect(Area1, &QAction::triggered, this, [this] { PromptForMM(); });
    connect(Type1, &QAction::triggered, this, [this] { ByTypeClicked(); });

    Sort1 = menuBar()->addMenu("S&ort");
    byPid = Sort1->addAction("by&Pid");
    byHOrder = Sort1->addAction("by&HOrder");
    byVOrder = Sort1->addAction("by&VOrder");
    byLat = Sort1->addAction("by&Lat");
    byLon = Sort1->addAction("byL&on");
    byName = Sort1->addAction("by&Name");
    // Connects each of the six sort items. The lambda captures its action so that SortKey can tell
    // which item fired.
    for (QAction* item : Sort1->actions())
        connect(item, &QAction::triggered, this, [this, item] { SortList(item); });

    Grab1 = menuBar()->addMenu("Grab");
    Grab2 = Grab1->addAction("Grab Marked Stations");
    Clear1 = Grab1->addAction("Clear  Marks");
    connect(Grab2, &QAction::triggered, this, [this] { Grab1Click(); });
    connect(Clear1, &QAction::triggered, this, [this] { Clear1Click(); });

    // An action on the menu bar rather than a menu, so Help fires on a single click.
    ListHelp = menuBar()->addAction("Help");
    connect(ListHelp, &QAction::triggered, this, [this] { ListHelpClick(); });
}

void TFList::createControls()
{
    // One helper builds the list, the strip under it and their wiring. The three callbacks go to
    // PidClicked, MarksListMouseUp and TopClicked, and the last lambda adds a one-pixel horizontal
    // rule to the column.
    const platform::ListWindowControls controls =
        platform::makeListWindowControls(*this, kPrompt, 427,
                                         {[this] { PidClicked(); },
                                          [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x,
                                                 int y) { MarksListMouseUp(button, modifiers, x, y); },
                                          [this] { TopClicked(); }},
                                         [this](QWidget& central, QBoxLayout& column) {
                                             Bevel1 = new QFrame(&central);
                                             Bevel1->setFrameShape(QFrame::HLine);
                                             Bevel1->setFixedHeight(1);
                                             column.addWidget(Bevel1);
                                         });
    // The helper owns construction; these members only keep pointers to its widgets for the
    // handlers below.
    MarksList = controls.List;
    Panel1 = controls.Strip.Panel1;
    Panel2 = controls.Strip.Panel2;
    Splitter1 = controls.Strip.Splitter1;
    Panel3 = controls.Strip.Panel3;
    CheckBox = controls.Strip.CheckBox;
}

bool TFList::event(QEvent* event)
{
    // Every activation tries to reload the print settings. LoadParm1 itself skips the read when
    // settings were chosen since the last read.
    if (event->type() == QEvent::WindowActivate)
        LoadParm1();
    return QMainWindow::event(event);
}

void TFList::closeEvent(QCloseEvent* event)
{
    // Hides every child window before the close goes through, so none stays up without the list.
    CloseKids();
    event->accept();
}

void TFList::paintEvent(QPaintEvent* event)
{
    // While a printout runs, the flag keeps the prompt from overwriting Print1Click's wait
    // message.
    if (!panelHeld_)
        SetPanel();
    QMainWindow::paintEvent(event);
}

void TFList::PidClicked()
{
    // With no selection (row -1) nothing happens.
    const int row = MarksList->selectedRow();
    if (row < 0)
        return;
    // The display is hidden and emptied before the new sheet is requested, so nothing of the
    // previous station remains.
    FDisplay->hide();
    FDisplay->DsDisplay->clear();
    // LineBuf keeps the picked line, and listLinePid cuts the station's pid from it.
    LineBuf = MarksList->lines().at(static_cast<std::size_t>(row));
    const std::string pid(ds::listLinePid(LineBuf));
    FDisplay->setWindowTitle("DATASHEET");
    FDisplay->ShowDatasheet(pid);
    FDisplay->show();
}

void TFList::MarksListMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    // Only right-button releases toggle marks; other buttons are ignored.
    if (Button != Qt::RightButton)
        return;
    // The row under the pointer, which need not be the selected one; -1 off any line.
    const int row = MarksList->itemAt(QPoint(X, Y));
    if (row < 0)
        return;
    // Replaced in place, so the list keeps its scroll position and selection.
    platform::LineList& lines = MarksList->lines();
    const auto index = static_cast<std::size_t>(row);
    lines.set(index, ds::toggledMark(lines.at(index)));
}

void TFList::Grab1Click()
{
    // The results window is hidden and emptied first, so a grab replaces earlier results instead
    // of adding to them.
    FFound->hide();
    FFound->FoundList->lines().clear();
    std::vector<std::string> grabbed = ds::grabMarked(MarksList->lines().lines());
    // The list window is shown again whether or not anything was grabbed.
    platform::showForm(*this);
    if (!grabbed.empty()) {
        FFound->FoundList->lines().append(std::move(grabbed));
        FFound->FoundList->show();
        platform::showForm(*FFound);
        return;
    }
    // With nothing returned by grabMarked, the user gets the notice on how to mark stations
    // instead of an empty results window.
    Msg = kGrabNotice;
    platform::notices().notice("HELP", Msg);
}

void TFList::Clear1Click()
{
    MarksList->hide();
    // Only lines carrying the mark arrow are rewritten, to the blank tag; all other lines keep
    // their text.
    platform::LineList& lines = MarksList->lines();
    // Replaced in place: a delete and insert per marked line would make
    // clearing a whole state's marks quadratic.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (ds::hasMarkArrow(lines.at(i)))
            lines.set(i, ds::withTag(lines.at(i), ds::kBlankTag));
    MarksList->show();
}

void TFList::Print1Click()
{
    // Until the first repaint after the printout puts the prompt back (the
    // progress window's repaints let the window repaint too).
    Panel2->setText("Please Wait...");
    // Set together with the wait text and cleared after the printout; paintEvent checks it.
    panelHeld_ = true;
    // Draws Panel1 at once, so the message is visible before PrintLines starts.
    platform::repaintNow(*Panel1);
    // Prints the list's lines in the list's own font with FPrintSet's page options.
    PrintLines(this, MarksList->lines().lines(), MarksList->font(), FPrintSet->PageOptions());
    // From the next repaint on, paintEvent restores the prompt.
    panelHeld_ = false;
}

void TFList::PrintSetup1Click()
{
    FPrintSet->ShowSettings();
}

void TFList::PromptForPid()
{
    platform::showForm(*FGetPid);
}

void TFList::PromptForName()
{
    platform::showForm(*FGetName);
}

void TFList::PromptForRadius()
{
    platform::showForm(*FGetRad);
}

void TFList::PromptForMM()
{
    platform::showForm(*FGetArea);
}

void TFList::ByTypeClicked()
{
    FGetType->TypeList->hide();
    FGetType->HOrderList->hide();
    FGetType->VOrderList->hide();
    FGetType->hide();
    // The selections stay from one use to the next; the first use starts on
    // the first item of each list, so OK always has a selection to read.
    if (FGetType->TypeList->selectedItems().isEmpty())
        for (QListWidget* list : {FGetType->TypeList, FGetType->HOrderList, FGetType->VOrderList})
            list->setCurrentRow(0);
    platform::showForm(*FGetType);
}

std::string TFList::SortKey(const QObject* Sender) const
{
    if (Sender == byPid)
        return "bypid";
    if (Sender == byHOrder)
        return "byhorder";
    if (Sender == byVOrder)
        return "byvorder";
    if (Sender == byLat)
        return "bylat";
    if (Sender == byLon)
        return "bylon";
    return "byname";
}

void TFList::SortList(QObject* Sender)
{
    FSorted->Sort("FList", SortKey(Sender));
}

void TFList::ListHelpClick()
{
    OpenHelp(3);
}

void TFList::CloseKids()
{
    // Windows that were never created (null) are skipped.
    for (QWidget* window :
         std::initializer_list<QWidget*>{FDisplay, FPPrintSet, FPOptions, FPForm, FPlot, FFound, FSelect, FGetArea,
                                         FGetName, FGetPid, FGetRad, FGetType, FGetOut})
        if (window)
            window->hide();
}

void TFList::SetPanel()
{
    Panel2->setText(kPrompt);
}

void TFList::TopClicked()
{
    // Follows the check box: checked keeps the window on top, unchecked releases it.
    platform::setStayOnTop(*this, CheckBox->isChecked());
}

void TFList::ListInit()
{
    // An empty SaveDir makes SaveAs open its dialog on the current directory.
    SaveDir.clear();
}

void TFList::LoadParm1()
{
    // Settings chosen with OK stay in force until the file is read or saved again.
    if (!FPrintSet || FPrintSet->ChosenSinceFile())
        return;
    // When nothing was read, the settings in force are kept.
    const ds::ListPrintSettings read = ds::readListPrintSettings(ds::kPrintSettingsFile);
    if (!read.read)
        return;
    // Only the values the file supplied are applied; an absent value leaves that setting as it is.
    if (read.linesPerPage)
        FPrintSet->SetLinesPerPage(*read.linesPerPage);
    if (read.pageEject)
        FPrintSet->SetPageEject(*read.pageEject);
    // Tells FPrintSet that its values now come from the file.
    FPrintSet->FileApplied();
}
