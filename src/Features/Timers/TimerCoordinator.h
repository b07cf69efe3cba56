#pragma once

#include "Features/Timers/FocusTransition.h"
#include "Features/Timers/TimerEvent.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace Platform {
class Notifier;
}

namespace Features::Timers {

class TimerService;

// Turns every ending the service reports into an overlay, a sound and a
// desktop notification; gathers the endings found at load (while Tessary was
// closed) into one report on the next turn of the event loop, without sound;
// runs the person's Shortcut at each work transition; and asks the launcher
// to look again when activity starts or stops.
class TimerCoordinator : public QObject {
    Q_OBJECT

public:
    struct Outlets {
        std::function<void(const QString& text, const QString& symbol)> showOverlay = {};
        std::function<void()> playEndingSound = {};
        std::function<void()> reconcile = {};
        // The start and end names as stored, read at the transition.
        std::function<std::pair<QString, QString>()> shortcutNames = {};
        std::function<void(const QString& name)> runShortcut = {};
        // Every work transition, after its Shortcut.
        std::function<void(FocusTransition)> workTransition = {};
        // The moment an ending happened, in the short time style.
        std::function<QString(double date)> shortTime = {};
    };

    TimerCoordinator(TimerService& service, Platform::Notifier& notifier, Outlets outlets);

    // Connects the service's hooks once; later calls do nothing.
    void install();
    void announce(const TimerEvent& event);
    static QString endedTitle(const TimerEvent& event);
    static void workChanged(FocusTransition transition, const QString& startName, const QString& endName,
                            const std::function<void(const QString&)>& run);

private:
    void reportWhileClosed();
    void notify(const QString& body, const QString& symbol);

    TimerService& m_service;
    Platform::Notifier& m_notifier;
    Outlets m_outlets;
    bool m_installed = false;
    QList<TimerEvent> m_whileClosed;
};

} // namespace Features::Timers
