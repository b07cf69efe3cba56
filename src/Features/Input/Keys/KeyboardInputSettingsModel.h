#pragma once

#include "Shell/Settings/IgnoredApp.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace Core {
class SettingsRules;
}

namespace Features::Input {

// The keyboard and click sections' settings: each value is read when the
// model is made and stored at once on every assignment, then the launcher
// reconciles. Switching a change on without device access offers it. A
// section owns its own model. GUI thread only.
class KeyboardInputSettingsModel : public QObject {
    Q_OBJECT
public:
    struct Surroundings {
        Core::SettingsRules& rules;
        std::function<void()> reconcile = {};
        std::function<bool()> permitted = {};
        std::function<void()> offerAccess = {};
        // The shown name of a desktop-file id.
        std::function<QString(const QString&)> nameOf = {};
        // Every input change of the application off, saved and applied.
        std::function<void()> turnOffAllInputChanges = {};
    };

    explicit KeyboardInputSettingsModel(Surroundings surroundings, QObject* parent = nullptr);

    bool debounce() const { return m_debounce; }
    int debounceMilliseconds() const { return m_debounceMilliseconds; }
    const QString& debounceKeys() const { return m_debounceKeys; }
    bool superKey() const { return m_superKey; }
    // The stored names of the enumerations: "capsLock", "rightCommand", "rightOption".
    const QString& superSource() const { return m_superSource; }
    // "controlOptionCommand" or "hyper".
    const QString& superModifiers() const { return m_superModifiers; }
    bool superEscape() const { return m_superEscape; }
    bool quit() const { return m_quit; }
    // "hold" or "twice".
    const QString& quitMode() const { return m_quitMode; }
    double quitSeconds() const { return m_quitSeconds; }
    bool quitClose() const { return m_quitClose; }
    bool quitOnlyListed() const { return m_quitOnlyListed; }
    const QList<Shell::IgnoredApp>& quitApps() const { return m_quitApps; }
    bool cutPaste() const { return m_cutPaste; }
    bool dock() const { return m_dock; }
    // "minimize", "hide" or "cycle".
    const QString& dockAction() const { return m_dockAction; }
    bool green() const { return m_green; }
    const QList<Shell::IgnoredApp>& greenExcluded() const { return m_greenExcluded; }

    void setDebounce(bool on);
    void setDebounceMilliseconds(int milliseconds);
    void setDebounceKeys(const QString& text);
    void setSuperKey(bool on);
    void setSuperSource(const QString& name);
    void setSuperModifiers(const QString& name);
    void setSuperEscape(bool on);
    void setQuit(bool on);
    void setQuitMode(const QString& name);
    void setQuitSeconds(double seconds);
    void setQuitClose(bool on);
    void setQuitOnlyListed(bool on);
    void setQuitApps(const QList<Shell::IgnoredApp>& apps);
    void setCutPaste(bool on);
    void setDock(bool on);
    void setDockAction(const QString& name);
    void setGreen(bool on);

    // Every input change off; the six switches then read off without being
    // stored again.
    void turnOffAll();

signals:
    // Any assignment, also of an unchanged value.
    void changed();

private:
    QList<Shell::IgnoredApp> appsOf(const QStringList& identifiers) const;

    Surroundings m_surroundings;
    bool m_debounce = false;
    int m_debounceMilliseconds = 30;
    QString m_debounceKeys;
    bool m_superKey = false;
    QString m_superSource;
    QString m_superModifiers;
    bool m_superEscape = false;
    bool m_quit = false;
    QString m_quitMode;
    double m_quitSeconds = 0.6;
    bool m_quitClose = false;
    bool m_quitOnlyListed = false;
    QList<Shell::IgnoredApp> m_quitApps;
    bool m_cutPaste = false;
    bool m_dock = false;
    QString m_dockAction;
    bool m_green = false;
    QList<Shell::IgnoredApp> m_greenExcluded;
    bool m_reloading = false;
};

} // namespace Features::Input
