#pragma once

#include "Shell/Settings/IgnoredApp.h"
#include "UI/Settings/ShortcutRecorderMaker.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QSpinBox;

namespace Core {
template <typename T> struct Setting;
}

namespace UI {
class AppListEditor;
class SettingsPicker;
class SettingsSlider;
} // namespace UI

namespace Features::Clipboard {

class ClipboardAutoClear;
class ClipboardHistoryService;
class ClipboardSettings;

// The Clipboard pane: recording and pasting with the two shortcuts, the
// automatic emptying, how much history is kept and how often the clipboard
// is read, and what is never recorded with the apps left out. Every change
// is saved at once and reaches the service that reads it.
class ClipboardSettingsPane : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        ClipboardSettings& settings;
        ClipboardHistoryService& history;
        ClipboardAutoClear& autoClear;
        // The launcher's reconcile: starts or stops the history.
        std::function<void()> reconcile = {};
        UI::KeyedRecorder recorder = {};
        // The recorder of the panel's shortcut, calling `changed` after each save.
        std::function<QWidget*(QWidget* parent, std::function<void()> changed)> panelRecorder = {};
        // The panel's shortcut is set and did not register.
        std::function<bool()> panelShortcutTaken = {};
        // Asked when the pane is made.
        std::function<bool()> accessibilityTrusted = {};
        std::function<void()> openPermissions = {};
        std::function<QList<Shell::IgnoredApp>()> installedApps = {};
    };

    explicit ClipboardSettingsPane(Parts parts, QWidget* parent = nullptr);

    static QStringList labels();

    QCheckBox* historySwitch() const { return m_history; }
    QLabel* takenWarning() const { return m_taken; }
    UI::SettingsPicker* autoClearPicker() const { return m_autoClear; }
    QSpinBox* keepStepper() const { return m_keep; }
    UI::SettingsSlider* pollSlider() const { return m_poll; }
    UI::AppListEditor* ignoredApps() const { return m_ignored; }
    QWidget* accessNote() const { return m_accessNote; }

    // The ignored apps as stored, named by the installed apps, by name.
    QList<Shell::IgnoredApp> storedIgnoredApps() const;

private:
    QWidget* historySection();
    QWidget* autoClearSection();
    QWidget* keepSection();
    QWidget* neverRecordSection();
    QCheckBox* settingSwitch(QWidget* parent, const QString& title, const Core::Setting<bool>& setting,
                             std::function<void()> then = {});
    void showTaken();

    Parts m_parts;
    QCheckBox* m_history = nullptr;
    QLabel* m_taken = nullptr;
    QWidget* m_accessNote = nullptr;
    UI::SettingsPicker* m_autoClear = nullptr;
    QSpinBox* m_keep = nullptr;
    UI::SettingsSlider* m_poll = nullptr;
    UI::AppListEditor* m_ignored = nullptr;
    QLabel* m_keptOut = nullptr;
};

} // namespace Features::Clipboard
