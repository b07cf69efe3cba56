#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace Core {
class SettingsRules;
}

namespace Shell {
class ShortcutSetting;
}

namespace Features::WindowSwitcher {

class WindowSwitcherService;

// The "App switcher" and "Task bar previews" sections of the Apps and Task
// Bar pane. Every change is saved at once and ends in exactly one reconcile;
// the shortcut saves through its ShortcutSetting, whose owner reconciles.
class SwitcherSettingsSections : public QWidget {
    Q_OBJECT
public:
    using Shortcut = std::optional<Core::GlobalShortcut>;
    // Makes the shortcut recorder; none gives a plain label.
    using RecorderMaker = std::function<QWidget*(QWidget* parent, std::function<Shortcut()> read,
                                                 std::function<void(const Shortcut&)> write)>;

    struct Dependencies {
        Core::SettingsRules& rules;
        std::unique_ptr<Shell::ShortcutSetting> shortcut;
        WindowSwitcherService& service;
        std::function<bool()> windowManagerRuns;
        std::function<bool()> picturesAvailable;
        std::function<void()> reconcile;
        RecorderMaker recorder = {};
    };

    static const Core::GlobalShortcut altTab;

    explicit SwitcherSettingsSections(Dependencies dependencies, QWidget* parent = nullptr);
    ~SwitcherSettingsSections() override;

    // For tests: what shows now.
    bool showsUseAltTab() const;
    bool showsNoTriggerWarning() const;
    bool showsNoCompositorNote() const;
    bool showsTakenNote() const;
    QCheckBox* switcherSwitch() const { return m_enabled; }
    QCheckBox* commandTabSwitch() const { return m_commandTab; }
    QCheckBox* previewsSwitch() const { return m_previews; }
    QCheckBox* taskBarPreviewsSwitch() const { return m_dockPreviews; }
    QCheckBox* taskBarPicturesSwitch() const { return m_dockThumbnails; }
    QPushButton* useAltTabButton() const { return m_useAltTab; }

private:
    QWidget* switcherSection();
    QWidget* previewsSection();
    void setShortcut(const Shortcut& shortcut);
    void showState();

    Dependencies m_dependencies;
    QCheckBox* m_enabled = nullptr;
    QCheckBox* m_commandTab = nullptr;
    QCheckBox* m_previews = nullptr;
    QCheckBox* m_dockPreviews = nullptr;
    QCheckBox* m_dockThumbnails = nullptr;
    QPushButton* m_useAltTab = nullptr;
    QWidget* m_recorder = nullptr;
    QLabel* m_plainShortcut = nullptr;
    QLabel* m_noTrigger = nullptr;
    QLabel* m_taken = nullptr;
    QLabel* m_noWindowManager = nullptr;
    QLabel* m_noCompositor = nullptr;
};

} // namespace Features::WindowSwitcher
