#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;

namespace Core {
class SettingsRules;
}

namespace UI {
class SettingsPicker;
}

namespace Features::KeepAwake {

class KeepAwakeService;

// The Keep Awake pane: how long the switch keeps the computer awake, whether
// the display may sleep, starting at launch and the mark on the status
// icon; and the way to the Automation page for keeping awake on a condition.
class KeepAwakeSettingsPane : public QWidget {
    Q_OBJECT
public:
    KeepAwakeSettingsPane(KeepAwakeService& service, Core::SettingsRules& rules, std::function<void()> openAutomation,
                          QWidget* parent = nullptr);

    UI::SettingsPicker* durationPicker() const { return m_duration; }
    QCheckBox* displaySleep() const { return m_displaySleep; }
    QCheckBox* mark() const { return m_mark; }
    static QStringList labels();

private:
    UI::SettingsPicker* m_duration = nullptr;
    QCheckBox* m_displaySleep = nullptr;
    QCheckBox* m_mark = nullptr;
};

} // namespace Features::KeepAwake
