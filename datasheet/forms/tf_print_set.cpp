/*
 * Builds the print-settings dialog: a lines-per-page combo holding 50 to 75 and, for every program
 * but Pellorin, a Yes/No page-eject radio and a Save button. OK hands the combo and radio values
 * to SetLinesPerPage and SetPageEject and marks them as chosen since the file. Save writes the
 * combo text and radio choice to the print-settings file and clears that mark. When the radio
 * exists, the constructor loads that file into both the controls and the values. PageOptions reads
 * the values back, and the global FPrintSet names the live dialog until it is destroyed.
 */
#include "datasheet/forms/tf_print_set.h"

#include <QLabel>
#include <QPushButton>

#include <vector>

#include "datasheet/print_settings.h"
#include "platform/notices.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/simple_combo_box.h"
#include "platform/qt/text.h"
#include "platform/qt/window.h"

// Set by the constructor to the newest dialog; the destructor clears it only when it still names
// the dialog being destroyed.
TFPrintSet* FPrintSet = nullptr;

namespace {

// Inclusive bounds of the lines-per-page choices, giving 26 items, "50" through "75".
constexpr int kFirstItem = 50;
constexpr int kLastItem = 75;

// Each whole number from kFirstItem to kLastItem as text, in ascending order.
std::vector<std::string> comboItems()
{
    std::vector<std::string> items;
    for (int lines = kFirstItem; lines <= kLastItem; ++lines)
        items.push_back(std::to_string(lines));
    return items;
}

} // namespace

TFPrintSet::TFPrintSet(QWidget* parent, const ds::Profile& profile) : QDialog(parent), profile_(profile)
{
    FPrintSet = this;
    setWindowTitle(QStringLiteral("PrintSet"));
    setFixedSize(281, 266);
    // Every profile other than Pellorin gets the page-eject radio, the Save button and the load
    // from the settings file; the handlers test PrintSetRadio and PrintSetSave before using them,
    // so both layouts share one set of handlers.
    const bool kavro = profile_.program != ds::Program::Pellorin;

    LinesPerPage = new QLabel(QStringLiteral("Lines Per Page"), this);
    LinesPerPage->setObjectName(QStringLiteral("LinesPerPage"));
    LinesPerPage->setGeometry(16, 12, 110, 17);

    PrintSetCombo = new platform::SimpleComboBox(this);
    PrintSetCombo->setObjectName(QStringLiteral("PrintSetCombo"));
    PrintSetCombo->setItems(comboItems());
    // Starts on 58, one of the listed values; PrintSetLoad may then replace it.
    PrintSetCombo->setText("58");
    PrintSetCombo->setGeometry(16, 32, 81, 165);

    // Yes is radio index 0 and No is index 1, which RadioIndex, SetRadioIndex and the OK and Save
    // handlers rely on.
    if (kavro) {
        PrintSetRadio = new platform::RadioGroup(QStringLiteral("Page at Next Mark"),
                                                 {QStringLiteral("Yes"), QStringLiteral("No")}, this, 2);
        PrintSetRadio->setObjectName(QStringLiteral("PrintSetRadio"));
        PrintSetRadio->setGeometry(120, 28, 145, 57);
    }

    PrintSetOk = new QPushButton(QStringLiteral("OK"), this);
    PrintSetOk->setObjectName(QStringLiteral("PrintSetOk"));
    PrintSetOk->setDefault(true);
    PrintSetCancel = new QPushButton(QStringLiteral("CANCEL"), this);
    PrintSetCancel->setObjectName(QStringLiteral("PrintSetCancel"));
    More = new QPushButton(QStringLiteral("More"), this);
    More->setObjectName(QStringLiteral("More"));
    // With Save, the three buttons share the bottom row; without it, Cancel takes the right-hand
    // place and More moves up beside the combo.
    if (kavro) {
        PrintSetSave = new QPushButton(QStringLiteral("SAVE"), this);
        PrintSetSave->setObjectName(QStringLiteral("PrintSetSave"));
        More->setGeometry(152, 112, 89, 25);
        PrintSetOk->setGeometry(16, 216, 75, 25);
        PrintSetCancel->setGeometry(103, 216, 75, 25);
        PrintSetSave->setGeometry(190, 216, 75, 25);
        connect(PrintSetSave, &QPushButton::clicked, this, [this] { PrintSetSaveClick(); });
    } else {
        More->setGeometry(152, 32, 89, 25);
        PrintSetOk->setGeometry(16, 216, 75, 25);
        PrintSetCancel->setGeometry(190, 216, 75, 25);
    }
    connect(PrintSetOk, &QPushButton::clicked, this, [this] { PrintSetOkClick(); });
    connect(PrintSetCancel, &QPushButton::clicked, this, [this] { PrintSetCancelClick(); });
    connect(More, &QPushButton::clicked, this, [this] { MoreClick(); });
    PrinterSetupDialog1 = new platform::PrinterSetupDialog(this);

    // Loading needs the combo's items filled and the radio built, so it comes last.
    if (kavro)
        PrintSetLoad();
}

// Destroying an older dialog after a newer one was made leaves FPrintSet on the newer one.
TFPrintSet::~TFPrintSet()
{
    if (FPrintSet == this)
        FPrintSet = nullptr;
}

ds::PageOptions TFPrintSet::PageOptions() const
{
    ds::PageOptions options;
    options.linesPerPage = GetLinesPerPage();
    // Page eject counts as on only for 1; any other value gives no eject.
    options.pageEject = GetPageEject() == 1;
    return options;
}

void TFPrintSet::ShowSettings()
{
    platform::showForm(*this);
    setFocus();
}

// Gives -1 when no radio was built, otherwise the radio's own index.
int TFPrintSet::RadioIndex() const
{
    return PrintSetRadio ? PrintSetRadio->itemIndex() : -1;
}

void TFPrintSet::SetRadioIndex(int index)
{
    // Maps 0 to Yes and any other index to No.
    if (PrintSetRadio)
        PrintSetRadio->setItemIndex(index == 0 ? 0 : 1);
}

void TFPrintSet::PrintSetOkClick()
{
    // The combo text becomes a number through linesPerPageNumber; page eject changes only when the
    // radio exists, so under Pellorin it keeps its former value.
    SetLinesPerPage(ds::linesPerPageNumber(PrintSetCombo->text()));
    if (PrintSetRadio)
        SetPageEject(RadioIndex() == 0 ? 1 : 0);
    // Records that the values came from the dialog rather than from the settings file.
    chosenSinceFile_ = true;
    hide();
}

void TFPrintSet::PrintSetCancelClick()
{
    hide();
}

void TFPrintSet::PrintSetSaveClick()
{
    if (!PrintSetSave)
        return;
    // Yes is saved as true; a failed save returns before the mark is cleared, so an unsaved choice
    // stays marked as chosen.
    if (!ds::savePrintSettings(ds::kPrintSettingsFile, PrintSetCombo->text(), RadioIndex() == 0, platform::notices()))
        return;
    // The station list window applies the saved values at its next activation.
    chosenSinceFile_ = false;
}

void TFPrintSet::MoreClick()
{
    PrinterSetupDialog1->Execute();
}

void TFPrintSet::PrintSetLoad()
{
    // The combo's item texts go to the reader, which reports which item, if any, the saved lines
    // value names.
    std::vector<std::string> items;
    for (int i = 0; i < PrintSetCombo->count(); ++i)
        items.push_back(PrintSetCombo->itemText(i));
    const ds::DialogPrintSettings read = ds::readDialogPrintSettings(ds::kPrintSettingsFile, items);
    // An unread file leaves the controls, the values and chosenSinceFile_ as they were.
    if (!read.read)
        return;
    if (read.linesItem) {
        PrintSetCombo->setCurrentIndex(PrintSetCombo->findText(*read.linesItem));
        SetLinesPerPage(ds::linesPerPageNumber(*read.linesItem));
    }
    if (read.pageEject) {
        // In the file, 1 means eject and shows as Yes (index 0); any other value shows No.
        SetRadioIndex(*read.pageEject == 1 ? 0 : 1);
        SetPageEject(*read.pageEject);
    }
    chosenSinceFile_ = false;
}
