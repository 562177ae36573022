/*
 * Builds the file-already-exists dialog, which asks how an existing output file is to be treated.
 * It has one of two layouts. Kavro holds a four-choice group that includes Merge/Replace and a
 * three-choice group, and shows only one of them, chosen by FGetOut's datasheet flag. Morvane
 * holds a single three-choice group. Each Okay button turns the checked radio index into a letter
 * of its answer string, passes that letter to the stored callback and closes the dialog as
 * accepted.
 */
#include "datasheet/forms/tf_warning.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstring>
#include <initializer_list>

#include "datasheet/forms/tf_get_out.h"

TFWarning* FWarning = nullptr;

namespace {

// A radio group: the items in a box, the first one selected.
QGroupBox* newRadioGroup(QWidget* parent, const QStringList& items)
{
    auto* group = new QGroupBox(parent);
    auto* layout = new QVBoxLayout(group);
    auto* buttons = new QButtonGroup(group);
    for (int index = 0; index < items.size(); ++index) {
        auto* item = new QRadioButton(items[index], group);
        buttons->addButton(item, index);
        layout->addWidget(item);
    }
    // Needs at least one item. Button ids equal item indices, which selectedItem and answer depend
    // on.
    buttons->button(0)->setChecked(true);
    return group;
}

// Returns the checked button's id, or -1 when the box has no button group or nothing is checked.
int selectedItem(const QGroupBox& group)
{
    const auto* buttons = group.findChild<QButtonGroup*>();
    return buttons ? buttons->checkedId() : -1;
}

QLabel* newHeading(QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("File Already Exists"), parent);
    QFont font = label->font();
    font.setPixelSize(16);
    label->setFont(font);
    return label;
}

} // namespace

TFWarning::TFWarning(QWidget* owner, AnswerStore storeAnswer, Layout layout)
    : QDialog(owner), storeAnswer_(std::move(storeAnswer))
{
    // Uses the same newest-dialog rule as the destructor's check.
    FWarning = this;
    resize(355, 259);
    if (layout == Layout::Kavro) {
        buildKavro();
        // Only the Kavro layout has RadioGroup2, Okay1 and Okay2, so SetOptions runs only for it.
        SetOptions();
    } else {
        buildMorvane();
    }
}

TFWarning::~TFWarning()
{
    if (FWarning == this)
        FWarning = nullptr;
}

void TFWarning::buildKavro()
{
    setWindowTitle(QStringLiteral("FWarning"));
    auto* layout = new QVBoxLayout(this);
    FileName = new QLabel(this);
    Label2 = newHeading(this);
    RadioGroup1 = newRadioGroup(this, {QStringLiteral("Overwrite"), QStringLiteral("Append"),
                                       QStringLiteral("Merge/Replace"), QStringLiteral("Cancel")});
    Okay1 = new QPushButton(QStringLiteral("Okay"), this);
    RadioGroup2 =
        newRadioGroup(this, {QStringLiteral("Overwrite"), QStringLiteral("Append"), QStringLiteral("Cancel")});
    Okay2 = new QPushButton(QStringLiteral("Okay"), this);
    // Both groups start hidden until SetOptions shows one of them.
    RadioGroup1->hide();
    RadioGroup2->hide();
    for (QWidget* control : std::initializer_list<QWidget*>{FileName, Label2, RadioGroup1, RadioGroup2, Okay1, Okay2})
        layout->addWidget(control);
    connect(Okay1, &QPushButton::clicked, this, [this] { Okay1Click(); });
    connect(Okay2, &QPushButton::clicked, this, [this] { Okay2Click(); });
}

void TFWarning::buildMorvane()
{
    setWindowTitle(QStringLiteral("NOTICE"));
    auto* layout = new QVBoxLayout(this);
    Label1 = newHeading(this);
    FileName = new QLabel(this);
    RadioGroup1 =
        newRadioGroup(this, {QStringLiteral("Overwrite"), QStringLiteral("Append"), QStringLiteral("Cancel ")});
    Okay = new QPushButton(QStringLiteral("Okay"), this);
    for (QWidget* control : std::initializer_list<QWidget*>{Label1, FileName, RadioGroup1, Okay})
        layout->addWidget(control);
    connect(Okay, &QPushButton::clicked, this, [this] { OkayClick(); });
}

void TFWarning::SetOptions()
{
    // A missing FGetOut counts as not a datasheet, which gives the three-choice group.
    const bool dataSheet = FGetOut && FGetOut->GetDataSheetFlag() == 1;
    RadioGroup1->setVisible(dataSheet);
    Okay1->setVisible(dataSheet);
    RadioGroup2->setVisible(!dataSheet);
    Okay2->setVisible(!dataSheet);
}

void TFWarning::Okay1Click()
{
    // Overwrite (index 0) gives 'W', Append 'A' and Merge/Replace 'M'; Cancel at index 3 lies past
    // the string and gives 'C'.
    answer(*RadioGroup1, "WAM");
}

void TFWarning::Okay2Click()
{
    // Overwrite gives 'W' and Append 'A'; Cancel at index 2 lies past "WA" and gives 'C'.
    answer(*RadioGroup2, "WA");
}

void TFWarning::OkayClick()
{
    answer(*RadioGroup1, "WA");
}

void TFWarning::answer(const QGroupBox& group, const char* answers)
{
    const int item = selectedItem(group);
    // Any index outside the answer string, including -1 for no selection, stands for Cancel.
    const bool given = item >= 0 && static_cast<std::size_t>(item) < std::strlen(answers);
    if (storeAnswer_)
        storeAnswer_(given ? answers[item] : 'C');
    // The dialog is accepted even on Cancel; the letter, not the dialog result, carries the
    // answer.
    accept();
}
