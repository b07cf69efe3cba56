#pragma once

#include "Features/Automation/AutomationPerformer.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <chrono>
#include <functional>
#include <optional>

namespace Platform {
class ApplicationCatalogue;
class Notifier;
}

namespace Features::Scripts {
class ScriptPath;
class ScriptRunner;
}

namespace Features::Automation {

// Carries out steps on the services of other features, lent as hooks when
// the application is put together; a hook not lent fails its step with
// "Not available on this system". Scripts are found by exact file name
// among the listed regular files of the scripts folder and started as
// themselves with an argument vector, never through a shell.
class AutomationActionPerformer : public QObject, public AutomationPerformer {
    Q_OBJECT
public:
    // Each answers nothing on success or the sentence of the failure.
    using Outcome = std::optional<QString>;
    struct Services {
        std::function<Outcome(int percent)> setOutputVolume = {};
        std::function<Outcome(const QString& app, int percent)> setAppVolume = {};
        std::function<Outcome(const QString& uid, const QString& name)> setOutputDevice = {};
        std::function<Outcome(bool mute)> muteMicrophone = {};
        std::function<Outcome(const QString& id, const QString& name, bool connect)> vpn = {};
        // Seconds, or none for until switched off.
        std::function<Outcome(std::optional<qint64> seconds)> keepAwake = {};
        std::function<void()> allowSleep = {};
        std::function<Outcome(int percent)> setBrightness = {};
        std::function<Outcome(bool dark)> darkMode = {};
        std::function<Outcome(const QUuid& id, const QString& name)> applyLayout = {};
        // Why tray icons cannot be shown or hidden, if they cannot.
        std::function<Outcome(bool show)> menuBarIcons = {};
        std::function<bool()> accessibilityTrusted = {};
        std::function<void(const QString& text)> copy = {};
        std::function<void(const QString& text)> showLargeType = {};
        std::function<void(const QString& line)> showHUD = {};
        std::function<bool(const QUrl& address)> openLink = {};
        std::function<bool()> selfInFront = {};
        // Puts the text on the clipboard and pastes it into the app in front.
        std::function<bool(const QString& text)> paste = {};
    };

    static constexpr std::chrono::seconds scriptDeadline{30};

    AutomationActionPerformer(Services services, Platform::ApplicationCatalogue& applications,
                              Platform::Notifier& notifier, QString scriptsFolder, Scripts::ScriptRunner* runner,
                              Scripts::ScriptPath* path, QObject* parent = nullptr);
    ~AutomationActionPerformer() override;

    Services& services() { return m_services; }
    // For tests: a shorter deadline for scripts run for their result.
    void setScriptDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }

    void perform(const AutomationAction& step, const AutomationContext& context, Done done) override;
    void runForResult(const QString& script, const std::optional<QString>& argument, Printed done) override;
    void use(const QString& result, const AutomationAction& step, Done done) override;

    // The desktop entry of an app id, looked up only in the entry folders;
    // an id with "/" or ".." names none.
    static std::optional<QString> entryFile(const QString& id, const QStringList& folders);

private:
    Outcome runScript(const QString& file, const QString& arguments);
    void notify(const QString& title, const QString& body, Done done);
    Outcome openApp(const QString& id, const QString& name);

    Services m_services;
    Platform::ApplicationCatalogue& m_applications;
    Platform::Notifier& m_notifier;
    QString m_scriptsFolder;
    Scripts::ScriptRunner* m_runner;
    Scripts::ScriptPath* m_path;
    std::chrono::milliseconds m_deadline = scriptDeadline;
};

} // namespace Features::Automation
