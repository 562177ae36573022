/*
 * A main window that shows one station's datasheet text in a read-only, fixed-pitch text view,
 * with saving, printing, finding, font change and help. ShowDatasheet loads the text from the data
 * file at the offset FOffsets gives for a PID. A double click on the view is caught by an event
 * filter and handled later by GetDsItem, which turns the clicked spot into a character offset and
 * shows the explanation of that item in the help window. SaveClick stores an overwrite, append or
 * cancel answer in FList, and WriteShownText reads that answer back to decide how to write. The
 * global FDisplay points at the live window so other forms can reach it.
 */
#include "kavro/tf_display.h"

#include <QCheckBox>
#include <QEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include <cstdint>
#include <vector>

#include "datasheet/datasheet_reader.h"
#include "datasheet/forms/tf_help.h"
#include "datasheet/item_explain.h"
#include "datasheet/forms/print_lines.h"
#include "datasheet/forms/tf_get_out.h"
#include "datasheet/forms/tf_print_set.h"
#include "datasheet/forms/tf_warning.h"
#include "platform/safe_output.h"
#include "kavro/tf_list.h"
#include "kavro/tf_main.h"
#include "datasheet/forms/tf_offsets.h"
#include "platform/files.h"
#include "platform/notices.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/find_dialog.h"
#include "platform/qt/font_dialog.h"
#include "platform/qt/memo.h"
#include "platform/qt/modal.h"
#include "platform/qt/text.h"
#include "platform/qt/status_strip.h"
#include "platform/qt/window.h"

// Set by the constructor. The destructor clears it only while it still points at the window being
// destroyed.
TFDisplay* FDisplay = nullptr;

namespace {

const char* const kPrompt = "Double Click at beginning of line for more Information";

const char* const kUsageNote = "  Click 'File->Save' to save this displayed text.\r\n"
                               "  Click 'File-Print' to print this displayed text.\r\n"
                               "  Click 'Font' to change the Font of the displayed text.\r\n"
                               "  \r\n"
                               "  If the displayed text is an QGB Datasheet\r\n"
                               "  then DOUBLE click at the BEGINNING of any line\r\n"
                               "  to receive Information about the data displayed\r\n"
                               "  on that line.";

} // namespace

TFDisplay::TFDisplay(QWidget* parent) : QMainWindow(parent)
{
    FDisplay = this;
    setWindowTitle("QGB DATASHEET");
    resize(759, 378);
    createMenus();
    createControls();
    platform::centreOnScreen(*this);
    DisplayInit();
}

TFDisplay::~TFDisplay()
{
    if (FDisplay == this)
        FDisplay = nullptr;
}

void TFDisplay::createMenus()
{
    File1 = menuBar()->addMenu("&File");
    Save = File1->addAction("&Save As...");
    File1->addSeparator();
    PrintDS = File1->addAction("&Print...");
    PrintSetupDs = File1->addAction("Print &Setup...");
    File1->addSeparator();
    CloseDs = File1->addAction("&Close");
    // Find, Font and Help are bare actions on the menu bar, not drop-down menus.
    Find = menuBar()->addAction("Find");
    Font = menuBar()->addAction("F&ont");
    Help1 = menuBar()->addAction("&Help");
    connect(Save, &QAction::triggered, this, [this] { SaveClick(); });
    connect(PrintDS, &QAction::triggered, this, [this] { PrintDSClick(); });
    connect(PrintSetupDs, &QAction::triggered, this, [this] { PrintSetupDsClick(); });
    connect(CloseDs, &QAction::triggered, this, [this] { CloseDsClick(); });
    connect(Find, &QAction::triggered, this, [this] { FindClicked(); });
    connect(Font, &QAction::triggered, this, [this] { FontClicked(); });
    connect(Help1, &QAction::triggered, this, [this] { HelpClicked(); });
}

void TFDisplay::createControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    DsDisplay = new QPlainTextEdit(central);
    DsDisplay->setReadOnly(true);
    DsDisplay->setLineWrapMode(QPlainTextEdit::NoWrap);
    DsDisplay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont memoFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    memoFont.setPixelSize(16);
    DsDisplay->setFont(memoFont);
    // Mouse events reach the viewport rather than the text edit itself, so the filter is installed
    // there.
    DsDisplay->viewport()->installEventFilter(this);
    layout->addWidget(DsDisplay, 1);

    platform::StatusStrip strip = platform::makeStatusStrip(central, kPrompt, 759);
    Panel1 = strip.Panel1;
    Panel2 = strip.Panel2;
    Splitter1 = strip.Splitter1;
    Panel3 = strip.Panel3;
    CheckBox = strip.CheckBox;
    connect(CheckBox, &QCheckBox::toggled, this, [this] { TopClicked(); });
    layout->addWidget(Panel1);
    setCentralWidget(central);

    FontDialog1 = new platform::FontDialog(this);
    connect(FontDialog1, &platform::FontDialog::applied, this, [this] { FontDialog1Apply(); });
    FindDialog = new platform::FindDialog(this);
    connect(FindDialog, &platform::FindDialog::findNext, this, [this] { OnFindEnabled(); });
}

bool TFDisplay::eventFilter(QObject* watched, QEvent* event)
{
    // The item is looked up once the click has placed the cursor.
    if (watched == DsDisplay->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // Only the point is kept here. The event is then passed on rather than consumed, so the
        // view still handles the double click.
        DsClickPoint = static_cast<QMouseEvent*>(event)->position().toPoint();
        QTimer::singleShot(0, this, [this] { GetDsItem(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFDisplay::ShowDatasheet(const std::string& pid)
{
    // A negative offset means the PID is not in the offsets table. The window is also left as it
    // is when FMain reports that the data file has changed.
    const std::int64_t offset = FOffsets->FindOffset(pid);
    if (offset < 0 || !FMain->DataFileUnchanged())
        return;
    // The window is hidden while the text is replaced, then shown, raised and activated so it
    // comes to the front.
    hide();
    DsDisplay->clear();
    std::vector<std::string> lines;
    if (!ds::readStationDatasheet(FMain->GetDataPath(), static_cast<std::uint64_t>(offset), pid, lines))
        lines = {"Cannot Open File"};
    platform::setMemoLines(*DsDisplay, lines);
    show();
    raise();
    activateWindow();
}

void TFDisplay::SaveClick()
{
    FList->SetOutputFormat(0);
    const std::string chosen =
        platform::saveFileName(this, "Save As", SaveDir.empty() ? std::string(".") : SaveDir, SaveName);
    if (chosen.empty())
        return;
    SaveName = chosen;
    SaveDir = platform::directoryPart(chosen);
    setWindowTitle(platform::nameToQ(platform::fileNamePart(chosen)));
    SetOutputFile(chosen);
    // Saving over the data file in use is refused with a notice.
    if (platform::isSameFile(chosen, FMain->GetDataPath())) {
        Msg = "Not saved: " + chosen + "\r\nis the datasheet file in use.";
        platform::notices().notice("NOTICE", Msg);
        return;
    }
    FGetOut->SetDataSheetFlag(0);
    // A new file gets the answer 'W' without asking. For an existing file, the warning dialog's
    // callback stores the user's answer in FList.
    if (!platform::fileExists(chosen)) {
        FList->SetExistAnswer('W');
    } else {
        // Closing the question by its frame stores nothing: that is Cancel.
        FList->SetExistAnswer('C');
        TFWarning warning(this, [](char answer) { FList->SetExistAnswer(answer); });
        warning.FileName->setText(platform::nameToQ(chosen));
        platform::execModal(warning);
    }
    WriteShownText();
}

void TFDisplay::WriteShownText()
{
    // 'C' writes nothing and 'A' appends; every other answer, 'W' included, overwrites.
    const char answer = FList->GetExistAnswer();
    if (answer == 'C')
        return;
    const auto mode = answer == 'A' ? platform::SafeOutput::Mode::Append : platform::SafeOutput::Mode::Overwrite;
    platform::SafeOutput::Failure failure;
    std::string keptNote;
    // keptNote from saveLines is added to the notice whether the write succeeds or fails.
    if (platform::saveLines(OutputFile, platform::memoLines(*DsDisplay), mode, failure, keptNote)) {
        platform::notices().notice("NOTICE", "Transfer Complete" + keptNote);
        return;
    }
    Msg = "Could not write " + OutputFile + keptNote;
    platform::notices().notice("NOTICE", Msg);
}

void TFDisplay::PrintDSClick()
{
    // Prints the shown lines in the view's current font, with the page options from FPrintSet.
    PrintLines(this, platform::memoLines(*DsDisplay), DsDisplay->font(), FPrintSet->PageOptions());
}

void TFDisplay::PrintSetupDsClick()
{
    FPrintSet->ShowSettings();
}

void TFDisplay::CloseDsClick()
{
    hide();
}

void TFDisplay::FindClicked()
{
    FindDialog->show();
    FindDialog->raise();
    FindDialog->activateWindow();
}

void TFDisplay::OnFindEnabled()
{
    // From just after the selection; a bare caret searches from the top.
    const int length = platform::memoSelectionLength(*DsDisplay);
    // For example, a selection at 10 of length 4 searches from 14.
    const int start = length > 0 ? platform::memoSelectionStart(*DsDisplay) + length : 0;
    const std::string text = FindDialog->findText();
    const int found = platform::findInMemoLines(platform::memoLines(*DsDisplay), start, text, FindDialog->matchCase());
    // When nothing is found, the selection stays as it was and no message appears.
    if (found < 0)
        return;
    DsDisplay->setFocus();
    // found is used as the selection start, and the length of the search text as the selection
    // length.
    platform::memoSelect(*DsDisplay, found, static_cast<int>(text.size()));
}

void TFDisplay::FontClicked()
{
    FontDialog1->setCurrentFont(DsDisplay->font());
    platform::execModal(*FontDialog1);
}

void TFDisplay::FontDialog1Apply()
{
    DsDisplay->setFont(FontDialog1->currentFont());
    // The viewport is repainted so the new font shows at once.
    DsDisplay->viewport()->update();
}

void TFDisplay::HelpClicked()
{
    Msg = kUsageNote;
    platform::notices().notice("NOTICE", Msg);
}

void TFDisplay::TopClicked()
{
    platform::setStayOnTop(*this, CheckBox->isChecked());
}

void TFDisplay::GetDsItem()
{
    // The clicked character: the cursor nearest the point stands after it
    // when the point is in the character's right half.
    QTextCursor cursor = DsDisplay->cursorForPosition(DsClickPoint);
    int column = cursor.positionInBlock();
    // For example, a point just left of the cursor's rectangle at column 5 counts as column 4.
    if (column > 0 && DsClickPoint.x() < DsDisplay->cursorRect(cursor).left())
        --column;
    const std::vector<std::string> lines = platform::memoLines(*DsDisplay);
    const auto lineNumber = static_cast<std::size_t>(cursor.blockNumber());
    std::size_t position = 0;
    for (std::size_t i = 0; i < lineNumber && i < lines.size(); ++i)
        position += lines[i].size() + 2;
    // A click below the last line adds nothing for the line itself.
    if (lineNumber < lines.size())
        position += ds::wordStart(lines[lineNumber], static_cast<std::size_t>(column));

    const ds::ItemExplanation item =
        ds::explainItem(lines, position, FMain->GetDataPath(), FMain->GetDrive(), platform::currentDirectory());
    // Text that is not a datasheet gets no response.
    if (item.result == ds::ItemExplanation::Result::NotDatasheet)
        return;
    if (item.result == ds::ItemExplanation::Result::NoReadme) {
        Msg = ds::readmeNotFoundText();
        platform::notices().notice("NOTICE", Msg);
        return;
    }
    // The explanation goes into the help window in the viewer's font, under help context 6.
    FHelp->SetHelpContext(6);
    FHelp->HelpMemo->clear();
    FHelp->HelpMemo->setFont(DsDisplay->font());
    platform::setMemoLines(*FHelp->HelpMemo, item.lines);
    OpenHelp(6);
}

int TFDisplay::ReadmeHasItems(const std::string& path)
{
    // Turns the library's bool into 1 or 0.
    return ds::readmeHasItems(path) ? 1 : 0;
}

void TFDisplay::DisplayInit()
{
    // An empty SaveDir makes the first Save As open in the current directory.
    SaveDir.clear();
}
