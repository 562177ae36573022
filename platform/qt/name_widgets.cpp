/*
 * Keeps a file name's raw bytes beside the text a widget shows, so reading the widget back returns
 * those bytes rather than a decoding of the text. List items and combo entries hold the bytes
 * under a custom data role; a line edit holds them in a dynamic property. Readers fall back to
 * nameFromQ on the text when no bytes are kept.
 */
#include "platform/qt/name_widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QVariant>

#include "platform/qt/text.h"

namespace platform {

namespace {

// Where a widget keeps a name's bytes.
constexpr int kNameRole = Qt::UserRole + 1;
// A line edit has no item data, so its bytes go in a dynamic property under this name.
constexpr const char* kBoxNameProperty = "nameBytes";

QByteArray bytesOf(const std::string& name)
{
    return QByteArray(name.data(), static_cast<qsizetype>(name.size()));
}

std::string nameOf(const QVariant& bytes)
{
    const QByteArray name = bytes.toByteArray();
    return std::string(name.constData(), static_cast<std::size_t>(name.size()));
}

} // namespace

void setItemName(QListWidgetItem& item, const std::string& shown, const std::string& name)
{
    item.setText(nameToQ(shown));
    item.setData(kNameRole, bytesOf(name));
}

std::string itemName(const QListWidgetItem& item)
{
    const QVariant bytes = item.data(kNameRole);
    // Kept bytes win even if the entry's text was later changed; only entries never given a name
    // decode their text.
    return bytes.isValid() ? nameOf(bytes) : nameFromQ(item.text());
}

void addNameItem(QComboBox& combo, const std::string& name)
{
    combo.addItem(nameToQ(name), bytesOf(name));
}

int findNameItem(const QComboBox& combo, const std::string& name)
{
    for (int index = 0; index < combo.count(); ++index)
        if (itemName(combo, index) == name)
            return index;
    return -1;
}

std::string itemName(const QComboBox& combo, int index)
{
    const QVariant bytes = combo.itemData(index);
    return bytes.isValid() ? nameOf(bytes) : nameFromQ(combo.itemText(index));
}

std::string comboName(const QComboBox& combo)
{
    const QString text = combo.currentText();
    const int current = combo.currentIndex();
    // In an editable combo the typed text can differ from the current entry's text; then that
    // entry's bytes must not be used.
    if (current >= 0 && combo.itemText(current) == text)
        return itemName(combo, current);
    const int alike = combo.findText(text, Qt::MatchExactly);
    return alike >= 0 ? itemName(combo, alike) : nameFromQ(text);
}

void setBoxName(QLineEdit& box, const std::string& name)
{
    box.setText(nameToQ(name));
    box.setProperty(kBoxNameProperty, bytesOf(name));
}

std::string boxName(const QLineEdit& box)
{
    // With no property set, the invalid QVariant yields empty bytes, and nameFromQ works from the
    // text alone.
    return nameFromQ(box.text(), nameOf(box.property(kBoxNameProperty)));
}

} // namespace platform
