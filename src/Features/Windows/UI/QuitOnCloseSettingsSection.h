#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace Core {
class SettingsRules;
}

namespace Platform {
class RunningApplications;
}

namespace Features::Windows {

class QuitOnCloseService;

// The "Quit on close" section of the Apps and Task Bar pane: the switch,
// which apps it covers and the list of them. Every change is saved before
// the service is told, so it reads the new values.
class QuitOnCloseSettingsSection : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        Core::SettingsRules& rules;
        QuitOnCloseService& service;
        Platform::RunningApplications& running;
        std::function<bool()> windowManagerRuns;
        // Starts or stops the service as the switch stands.
        std::function<void()> reconcile;
        // An app's name by its desktop-file id; the id itself when none.
        std::function<QString(const QString& identifier)> nameOf;
        // "Add App…": the ids chosen among the installed apps; none when
        // cancelled.
        std::function<std::optional<QStringList>(QWidget* parent)> chooseApps;
        std::optional<QString> ownIdentifier;
    };

    explicit QuitOnCloseSettingsSection(Dependencies dependencies, QWidget* parent = nullptr);
    ~QuitOnCloseSettingsSection() override;

    // For tests: what shows now.
    QCheckBox* enabledSwitch() const { return m_enabled; }
    QComboBox* modePicker() const { return m_mode; }
    QMenu* runningMenu() const { return m_runningMenu; }
    QPushButton* addAppButton() const { return m_addApp; }
    QString shownEmptyLine() const;
    QString shownStatus() const;
    bool showsWarning() const;
    QStringList shownApps() const;
    void removeApp(const QString& identifier);

private:
    QWidget* appRow(const QString& identifier);
    void fillRunningMenu();
    void addApps(const QStringList& identifiers);
    void saveApps();
    void showList();
    void showState();

    Dependencies m_dependencies;
    QStringList m_apps;
    QCheckBox* m_enabled = nullptr;
    QLabel* m_warning = nullptr;
    QPushButton* m_checkAgain = nullptr;
    QComboBox* m_mode = nullptr;
    QLabel* m_emptyLine = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QMenu* m_runningMenu = nullptr;
    QPushButton* m_addApp = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace Features::Windows
