#include "UI/Settings/SettingsPicker.h"

namespace UI {

SettingsPicker::SettingsPicker(const QList<std::pair<QString, QVariant>>& options,
                                 std::function<void(const QVariant&)> chosen, QWidget* parent)
    : QComboBox(parent)
{
    for (const auto& [label, value] : options)
        addItem(label, value);
    connect(this, &QComboBox::activated, this, [this, chosen = std::move(chosen)](int index) {
        if (index >= 0)
            chosen(itemData(index));
    });
}

void SettingsPicker::show(const QVariant& value)
{
    int found = -1;
    for (int index = 0; index < count(); ++index)
        if (itemData(index) == value)
            found = index;
    setCurrentIndex(found);
}

} // namespace UI
