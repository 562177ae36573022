#pragma once
// Widgets that show file names: each shows a name as nameToQ reads it and
// keeps the name's bytes, so that a name picked, or left as shown, names
// the same bytes again, and a name typed names the bytes nameFromQ finds.
#include <string>

class QComboBox;
class QLineEdit;
class QListWidgetItem;
class QString;

namespace platform {

// A list entry: `shown` is its text (a name, or a line that holds one) and
// `name` the bytes it stands for.
void setItemName(QListWidgetItem& item, const std::string& shown, const std::string& name);
// The bytes an entry stands for; for an entry made otherwise, its text's.
std::string itemName(const QListWidgetItem& item);

// Combo boxes of names (drives, a disc's directories and county files).
void addNameItem(QComboBox& combo, const std::string& name);
// The entry whose bytes are `name`, -1 for none.
int findNameItem(const QComboBox& combo, const std::string& name);
std::string itemName(const QComboBox& combo, int index);
// The bytes of the combo's text: its entry's while the text reads as the
// current entry or another one, else the bytes of the text as typed.
std::string comboName(const QComboBox& combo);

// A path box: the bytes of the name it was given while it shows it
// unchanged, else the bytes of the text as typed.
void setBoxName(QLineEdit& box, const std::string& name);
std::string boxName(const QLineEdit& box);

} // namespace platform
