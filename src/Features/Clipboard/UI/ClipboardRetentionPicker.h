#pragma once

#include <QWidget>

#include <functional>

namespace Core {
class SettingsRules;
}

namespace UI {
class SettingsPicker;
}

namespace Features::Clipboard {

// "Keep for": how long unpinned entries stay. Read once when made; a pick
// saves it and has the history drop at once what is now too old.
class ClipboardRetentionPicker : public QWidget {
    Q_OBJECT
public:
    ClipboardRetentionPicker(Core::SettingsRules& rules, std::function<void()> applyRetention,
                             QWidget* parent = nullptr);

    UI::SettingsPicker* picker() const { return m_picker; }

private:
    UI::SettingsPicker* m_picker = nullptr;
};

} // namespace Features::Clipboard
