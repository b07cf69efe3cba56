#pragma once

#include "Features/QuickActions/DesktopSwitches.h"
#include "Features/QuickActions/QuickAction.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace Base {
template <typename T> class Result;
}

namespace Platform {
class DesktopSettings;
class DisplaySleep;
class SessionActions;
} // namespace Platform

namespace Features::QuickActions {

// Reads the quick actions' switches back from the system, says why an
// action cannot run now, runs one, and keeps the last failure in one
// sentence. GUI thread; the session's answers come back on it.
class QuickActionService : public QObject {
    Q_OBJECT
public:
    // Lent at launch by the features that own volumes and the keyboard light.
    struct Volumes {
        std::function<int()> ejectableCount;
        std::function<void()> ejectAll;
    };
    struct KeyboardLight {
        std::function<std::optional<double>()> level;
        std::function<void()> toggle;
        // The test the light's own rows use, so that every row agrees.
        std::function<bool()> isAvailable;
        // The service that did not answer for the light, in a sentence.
        std::function<std::optional<QString>()> unanswered;
    };

    QuickActionService(DesktopSwitches switches, Platform::SessionActions& session,
                       Platform::DisplaySleep& displaySleep, QObject* parent = nullptr);

    void setVolumes(Volumes volumes) { m_volumes = std::move(volumes); }
    void setKeyboardLight(KeyboardLight light) { m_keyboardLight = std::move(light); }

    // Reads the switches and the eject requirement again, and asks whether
    // the session can lock the screen; tells only of a change.
    void refresh();
    // A missing entry has not been read (or cannot be on this computer).
    const QHash<QuickAction, bool>& states() const { return m_states; }
    std::optional<QString> requirement(QuickAction action) const;
    // As `requirement`, but ejecting's as of the last refresh, so drawing a
    // tile never counts volumes.
    std::optional<QString> displayedRequirement(QuickAction action) const;
    // Runs the action unless it has a requirement.
    void perform(QuickAction action);
    // Xfce's daemon did not take a switch written before: its failure, as
    // if the write had failed at once.
    void xfceWriteRefused(const QString& channel, const QString& property, const QString& why);
    // Whether running it restarts the file manager, closing its windows, so
    // that the person is asked first. None does here: the file managers and
    // the desktops read their hidden-files and desktop-icons keys as they change.
    bool restartsFileManager(QuickAction) const { return false; }

    const std::optional<QString>& lastError() const { return m_lastError; }
    bool isBusy() const { return m_busy; }

signals:
    void changed();
    // An action that did not happen, with the sentence `lastError` now holds.
    void failed(const QString& sentence);

private:
    std::optional<QString> countedEjectRequirement() const;
    void checkLock();
    bool hasKeyboardLight() const;
    std::optional<QString> keyboardLightRequirement() const;
    // Runs a session request; its failure becomes `failureText`.
    void request(const std::function<void(std::function<void(Base::Result<void>)>)>& send, const QString& failureText,
                 bool busy);
    void fail(const QString& sentence, const QString& detail);
    void setBusy(bool busy);

    DesktopSwitches m_switches;
    Platform::SessionActions& m_session;
    Platform::DisplaySleep& m_displaySleep;
    Volumes m_volumes;
    KeyboardLight m_keyboardLight;
    QHash<QuickAction, bool> m_states;
    std::optional<QString> m_lastError;
    std::optional<QString> m_ejectRequirement;
    std::optional<QString> m_keyboardLightRequirement;
    bool m_busy = false;
    // Unknown until the session first answers: offered meanwhile.
    std::optional<bool> m_lockOffered;
    bool m_checkingLock = false;
};

} // namespace Features::QuickActions
