#include "Features/Timers/TimerCoordinator.h"

#include "Base/Log/Log.h"
#include "Features/Timers/TimerService.h"
#include "Platform/Desktop/Notifications/DesktopNotification.h"
#include "Platform/Desktop/Notifications/Notifier.h"

#include <QPointer>
#include <QTimer>
#include <QUuid>

namespace Features::Timers {

TimerCoordinator::TimerCoordinator(TimerService& service, Platform::Notifier& notifier, Outlets outlets)
    : m_service(service)
    , m_notifier(notifier)
    , m_outlets(std::move(outlets))
{
}

void TimerCoordinator::install()
{
    if (m_installed)
        return;
    m_installed = true;
    m_service.setOnActivityChanged([this] {
        if (m_outlets.reconcile)
            m_outlets.reconcile();
    });
    m_service.setOnWorkTransition([this](FocusTransition transition) {
        const auto [startName, endName] = m_outlets.shortcutNames ? m_outlets.shortcutNames() : std::pair<QString, QString>();
        workChanged(transition, startName, endName, m_outlets.runShortcut);
        if (m_outlets.workTransition)
            m_outlets.workTransition(transition);
    });
    m_service.setOnEvent([this](const TimerEvent& event, bool whileClosed) {
        if (!whileClosed) {
            announce(event);
            return;
        }
        m_whileClosed.append(event);
        if (m_whileClosed.size() == 1)
            QTimer::singleShot(0, this, &TimerCoordinator::reportWhileClosed);
    });
}

void TimerCoordinator::announce(const TimerEvent& event)
{
    static const QString symbols[] = {QStringLiteral("timer"), QStringLiteral("cup.and.saucer.fill"), QStringLiteral("brain.head.profile")};
    const QString text = event.sentence();
    if (m_outlets.showOverlay)
        m_outlets.showOverlay(text, symbols[int(event.kind)]);
    if (m_outlets.playEndingSound)
        m_outlets.playEndingSound();
    notify(text, symbols[int(event.kind)]);
    Base::Log::timer().notice("Timer ending announced");
}

QString TimerCoordinator::endedTitle(const TimerEvent& event)
{
    switch (event.kind) {
    case TimerEvent::Kind::timerEnded:
        return event.timer ? event.timer->title() : QString();
    case TimerEvent::Kind::workEnded:
        return QStringLiteral("A focus session");
    case TimerEvent::Kind::breakEnded:
        return QStringLiteral("A break");
    }
    return QString();
}

void TimerCoordinator::workChanged(FocusTransition transition, const QString& startName, const QString& endName,
                                   const std::function<void(const QString&)>& run)
{
    const bool starting = transition == FocusTransition::workStarted;
    const QString name = (starting ? startName : endName).trimmed();
    if (name.isEmpty())
        return;
    if (run)
        run(name);
    Base::Log::timer().notice("Ran the Shortcut for a work stretch {}", Base::pub(starting ? QStringLiteral("starting") : QStringLiteral("ending")));
}

void TimerCoordinator::reportWhileClosed()
{
    const QList<TimerEvent> endings = std::exchange(m_whileClosed, {});
    if (endings.isEmpty())
        return;
    QString text;
    if (endings.size() == 1) {
        const TimerEvent& ending = endings.front();
        text = endedTitle(ending) + QStringLiteral(" ended at ") + (m_outlets.shortTime ? m_outlets.shortTime(ending.at) : QString())
            + QStringLiteral(", while Tessary was closed");
    } else {
        text = QString::number(endings.size()) + QStringLiteral(" timers ended while Tessary was closed");
    }
    if (m_outlets.showOverlay)
        m_outlets.showOverlay(text, QStringLiteral("clock.badge.exclamationmark"));
    notify(text, QStringLiteral("clock.badge.exclamationmark"));
}

// Linux asks no permission: a server answering is the leave to post, and
// without one the overlay alone tells of the ending.
void TimerCoordinator::notify(const QString& body, const QString& symbol)
{
    if (!m_notifier.canNotify()) {
        Base::Log::timer().notice("No notification server answers; the HUD carried the ending");
        return;
    }
    // A banner the server did not take (refused, or stalled past its bound)
    // is shown on the overlay again, which outlasts the first showing.
    QPointer<TimerCoordinator> self(this);
    m_notifier.requestAuthorisation([self, body, symbol](bool answered) {
        if (!self)
            return;
        if (!answered) {
            Base::Log::timer().notice("No notification server answers; the HUD carried the ending");
            return;
        }
        const QString key = QStringLiteral("timer.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        self->m_notifier.post(Platform::DesktopNotification{QStringLiteral("Tessary"), body, key},
                              [self, body, symbol](const QString& failure) {
                                  Base::Log::timer().error("Timer notification failed: {}", Base::pub(failure));
                                  if (self && self->m_outlets.showOverlay)
                                      self->m_outlets.showOverlay(body, symbol);
                              });
    });
}

} // namespace Features::Timers
