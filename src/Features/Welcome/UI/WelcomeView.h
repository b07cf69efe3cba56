#pragma once

#include "Features/Welcome/WelcomeFlow.h"
#include "Features/Welcome/WelcomePermissions.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Platform {
class PermissionProbe;
}

namespace Shell {
class PanelSettingsModel;
class PresetModel;
class WifiNamePermission;
}

namespace UI {
class DesktopServiceReadings;
}

namespace Features::LaunchAtLogin {
class LaunchAtLoginSetting;
}

namespace Features::Welcome {

// The welcome's content: the current step above a bar with the progress
// dots, Back and the primary button. Every choice is saved the moment it is
// made, through the window's own models. The permissions step is read again
// every second while it shows, and only then.
class WelcomeView : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        Shell::PanelSettingsModel& sections;
        Shell::PresetModel& presets;
        Platform::PermissionProbe& permissions;
        // None where the build has no such feature.
        LaunchAtLogin::LaunchAtLoginSetting* launchAtLogin = nullptr;
        Shell::WifiNamePermission* wifi = nullptr;
        // Whether NetworkManager runs, asked off the GUI thread as Settings,
        // Permissions asks it; none leaves the Wi-Fi row to `wifi` alone.
        UI::DesktopServiceReadings* networkManager = nullptr;
        // The palette shortcut's recorder, under the palette's owner;
        // `written` runs after each change it saved.
        std::function<QWidget*(QWidget* parent, std::function<void()> written)> paletteRecorder = {};
        // Adds to the choices what other features keep (snippets, window and
        // capture shortcuts).
        std::function<void(WelcomePermissions::Choices&)> otherChoices = {};
        // Whether the palette shortcut is set but could not be bound.
        std::function<bool()> paletteTaken = {};
        // Whether the desktop shows a tray for Tessary's icon; none means it does.
        std::function<bool()> hasTray = {};
    };

    WelcomeView(Parts parts, std::function<void()> onFinish, QWidget* parent = nullptr);

    const WelcomeFlow& flow() const { return m_flow; }
    void pick(const std::optional<Shell::SetupPreset>& purpose);
    void pressPrimary();
    void pressBack();
    QPushButton* primaryButton() const { return m_primary; }
    QPushButton* backButton() const { return m_back; }
    bool pollsPermissions() const { return m_poll.isActive(); }
    // The permission rows shown now, for tests.
    QList<WelcomePermission> shownPermissions() const { return m_shownPermissions; }
    // The shortcut step's warning that the palette's combination is taken.
    QWidget* takenWarning() const { return m_taken.data(); }
    // One per step that can be walked, the current one lit; for tests.
    const QList<QLabel*>& progressDots() const { return m_dots; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuild();
    void updatePolling();
    QWidget* heading(const QString& title, const QString& subtitle, int top);
    QWidget* choosePurpose();
    QWidget* chooseSections();
    QWidget* shortcut();
    QWidget* permissionsStep();
    QWidget* menuBarHint();
    QWidget* purposeCard(const QString& title, const QString& detail, const QString& symbol, bool selected,
                         std::function<void()> action);
    QWidget* switchRow(QWidget* label, bool on, std::function<void(bool)> set, bool enabled = true);

    Parts m_parts;
    std::function<void()> m_onFinish;
    WelcomeFlow m_flow;
    QVBoxLayout* m_stepHolder = nullptr;
    QWidget* m_step = nullptr;
    QList<QLabel*> m_dots;
    QPushButton* m_back = nullptr;
    QPushButton* m_primary = nullptr;
    QTimer m_poll;
    QList<WelcomePermission> m_shownPermissions;
    QPointer<QWidget> m_taken;
};

} // namespace Features::Welcome
