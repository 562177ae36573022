/*
 * A line edit above a single-selection list, kept in step: typing selects the list row whose text
 * equals the edit's exactly, or clears the selection, and clicking a row copies its text into the
 * edit. textChanged is emitted after typing, setText and a row choice, but setItems emits nothing.
 * Items and text cross into Qt as 8-bit text through toQ and fromQ.
 */
#include "platform/qt/simple_combo_box.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/qt/text.h"

namespace platform {

SimpleComboBox::SimpleComboBox(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    edit_ = new QLineEdit(this);
    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    column->addWidget(edit_);
    column->addWidget(list_, 1);
    // Focus given to the widget goes to the edit.
    setFocusProxy(edit_);

    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { setCurrentIndex(list_->row(item)); });
    // textEdited fires only for user typing, so setText emits textChanged itself.
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        selectMatching();
        emit textChanged();
    });
}

void SimpleComboBox::setItems(const std::vector<std::string>& items)
{
    // The list's own signals are held while it is emptied and refilled.
    const QSignalBlocker block(list_);
    list_->clear();
    for (const auto& item : items)
        list_->addItem(toQ(item));
    // The edit's unchanged text reselects its row in the new items, so no textChanged is needed.
    selectMatching();
}

int SimpleComboBox::count() const
{
    return list_->count();
}

std::string SimpleComboBox::itemText(int row) const
{
    const QListWidgetItem* item = list_->item(row);
    return item ? fromQ(item->text()) : std::string();
}

int SimpleComboBox::findText(const std::string& text) const
{
    const QString wanted = toQ(text);
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->text() == wanted)
            return row;
    return -1;
}

std::string SimpleComboBox::text() const
{
    return fromQ(edit_->text());
}

void SimpleComboBox::setText(const std::string& text)
{
    edit_->setText(toQ(text));
    selectMatching();
    emit textChanged();
}

int SimpleComboBox::currentIndex() const
{
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.first());
}

void SimpleComboBox::setCurrentIndex(int row)
{
    // An out-of-range row, such as -1, only clears the selection: the edit keeps its text and
    // nothing is emitted.
    if (row < 0 || row >= list_->count()) {
        list_->clearSelection();
        return;
    }
    list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    edit_->setText(list_->item(row)->text());
    emit textChanged();
}

void SimpleComboBox::selectMatching()
{
    // The first exact match wins: with items "a", "b", "a", the text "a" selects row 0.
    const int row = findText(fromQ(edit_->text()));
    if (row < 0)
        list_->clearSelection();
    else
        list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

} // namespace platform
