#include "Platform/Desktop/StatusNotifierWatcherProbe.h"

#include "Base/Log/Log.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace Platform::Linux {

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
// Long enough that a watcher stopped for a while still answers this call
// once it runs again; past it, the watcher is asked afresh.
constexpr int patientCallMs = 10 * 60 * 1000;

} // namespace

StatusNotifierWatcherProbe::StatusNotifierWatcherProbe(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    if (!m_bus.isConnected()) {
        m_answered = true;
        return;
    }
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (m_answered)
            return;
        m_pastDeadline = true;
        Base::Log::menuBar().notice("The tray host (StatusNotifierWatcher) did not answer within {} ms; "
                                    "the status item shows once it does",
                                    Base::pub(deadlineMs));
        emit silent();
    });
    m_deadline.start(deadlineMs);
    // A watcher that comes (or comes back) is asked again.
    m_owners = new QDBusServiceWatcher(watcherService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_owners, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] {
        if (!m_answered)
            ask();
    });
    ask();
}

void StatusNotifierWatcherProbe::ask()
{
    if (m_asking)
        return;
    m_asking = true;
    // What Qt's tray asks first; never starting a watcher that is not there.
    QDBusMessage introspect = QDBusMessage::createMethodCall(watcherService, QStringLiteral("/StatusNotifierWatcher"),
                                                             QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                             QStringLiteral("Introspect"));
    introspect.setAutoStartService(false);
    auto* call = new QDBusPendingCallWatcher(m_bus.asyncCall(introspect, patientCallMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        m_asking = false;
        const QDBusError error = finished->error();
        // Only silence is no answer: a refusal, or no watcher at all, is one.
        if (error.isValid() && (error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout)) {
            ask();
            return;
        }
        if (m_answered)
            return;
        m_answered = true;
        m_deadline.stop();
        emit answered();
    });
}

} // namespace Platform::Linux
