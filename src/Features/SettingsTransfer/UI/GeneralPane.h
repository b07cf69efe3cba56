#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;

namespace Features::LaunchAtLogin {
class LaunchAtLoginSetting;
}

namespace Shell {
class SelfUpdater;
class StartAtLogin;
}

namespace Features::SettingsTransfer {

// The first settings pane: starting at login, the program's version and how
// it is updated, the way to report a problem, and the settings file.
class GeneralPane : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        Shell::StartAtLogin& launchAtLogin;
        const Shell::SelfUpdater& updater;
        // Opens the desktop's autostart folder.
        std::function<void()> openAutostartFolder;
        std::function<void()> reportProblem;
        // The settings file section, placed last.
        std::function<QWidget*(QWidget* parent)> settingsFile;
    };

    GeneralPane(Dependencies dependencies, QWidget* parent = nullptr);
    ~GeneralPane() override;

    QCheckBox* loginToggle() const { return m_loginToggle; }
    // The failure's sentence while it shows; empty otherwise.
    QString loginError() const;

private:
    void showLoginState();

    std::unique_ptr<LaunchAtLogin::LaunchAtLoginSetting> m_login;
    QCheckBox* m_loginToggle = nullptr;
    QLabel* m_loginError = nullptr;
};

} // namespace Features::SettingsTransfer
