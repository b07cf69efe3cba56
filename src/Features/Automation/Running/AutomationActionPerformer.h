#pragma once

#include "Base/Result.h"
#include "Features/Automation/Running/AutomationPerformer.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace Platform {
class ApplicationCatalogue;
class Notifier;
}

namespace Shell {
class Contributions;
class ScriptOutput;
}

namespace Features::Automation {

// Carries out steps: the sound device's and the tray's through hooks of
// the feature, the steps other features bring (Contributions::AutomationStep:
// a VPN, a layout, the displays' brightness, a script) through theirs, apps
// from their desktop entries and notifications itself. A step no one
// brought fails with "Not available on this system".
class AutomationActionPerformer : public QObject, public AutomationPerformer {
    Q_OBJECT
public:
    using Outcome = Base::Result<void>;
    struct Services {
        std::function<Outcome(int percent)> setOutputVolume = {};
        std::function<Outcome(const QString& uid, const QString& name)> setOutputDevice = {};
        std::function<Outcome(bool mute)> muteMicrophone = {};
        // Why tray icons cannot be shown or hidden, if they cannot.
        std::function<Outcome(bool show)> menuBarIcons = {};
        std::function<bool()> accessibilityTrusted = {};
        std::function<void(const QString& text)> copy = {};
        std::function<void(const QString& text)> showLargeType = {};
        std::function<void(const QString& line)> showHUD = {};
        std::function<bool(const QUrl& address)> openLink = {};
        std::function<bool()> selfInFront = {};
        // What runs the person's scripts for what they print; none where
        // the build has no scripts.
        std::function<Shell::ScriptOutput*()> scripts = {};
    };

    AutomationActionPerformer(Services services, const Shell::Contributions& contributions,
                              Platform::ApplicationCatalogue& applications, Platform::Notifier& notifier,
                              QObject* parent = nullptr);
    ~AutomationActionPerformer() override;

    Services& services() { return m_services; }

    void perform(const AutomationAction& step, const AutomationContext& context, Done done) override;
    void runForResult(const QString& script, const std::optional<QString>& argument, Printed done) override;
    void use(const QString& result, const AutomationAction& step, Done done) override;

    // The desktop entry of an app id, looked up only in the entry folders;
    // an id with "/" or ".." names none.
    static std::optional<QString> entryFile(const QString& id, const QStringList& folders);

private:
    Outcome performHere(const AutomationAction& step);
    Outcome performElsewhere(const AutomationAction& step);
    void notify(const QString& title, const QString& body, Done done);
    Outcome openApp(const QString& id, const QString& name);

    Services m_services;
    const Shell::Contributions& m_contributions;
    Platform::ApplicationCatalogue& m_applications;
    Platform::Notifier& m_notifier;
};

} // namespace Features::Automation
