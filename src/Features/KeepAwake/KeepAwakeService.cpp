#include "Features/KeepAwake/KeepAwakeService.h"

#include "Base/Log/Log.h"
#include "Platform/Desktop/Session/IdleInhibitor.h"

#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Features::KeepAwake {

namespace {

constexpr double shortestPeriod = 60;
constexpr double longestPeriod = 86400;

} // namespace

KeepAwakeService::KeepAwakeService(Platform::IdleInhibitor& inhibitor, Core::Defaults& defaults, Clock now,
                                   QObject* parent, Elapsed elapsed)
    : QObject(parent)
    , m_inhibitor(inhibitor)
    , m_settings(defaults)
    , m_now(now ? now : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
    if (elapsed)
        m_elapsed = std::move(elapsed);
    else if (now)
        m_elapsed = [clock = m_now] { return clock().toMSecsSinceEpoch(); };
    else
        m_elapsed = [timer = std::make_shared<QElapsedTimer>()] {
            if (!timer->isValid())
                timer->start();
            return timer->elapsed();
        };
    m_countdown.setInterval(1000);
    connect(&m_countdown, &QTimer::timeout, this, &KeepAwakeService::countDown);
}

KeepAwakeService::~KeepAwakeService()
{
    if (m_active)
        m_inhibitor.release();
}

void KeepAwakeService::watch(QObject* context, std::function<void()> changed)
{
    connect(this, &KeepAwakeService::changed, context, std::move(changed));
}

void KeepAwakeService::activate(std::optional<double> seconds, bool keepsDisplayOn)
{
    deactivate();
    const bool displayOn = keepsDisplayOn || !m_settings.allowsDisplaySleep();
    m_lastError.clear();
    m_active = true;
    if (seconds) {
        const double period = std::max(std::min(*seconds, longestPeriod), shortestPeriod);
        m_secondsRemaining = int(period);
        const qint64 periodMs = std::llround(period * 1000);
        m_deadline = m_elapsed() + periodMs;
        m_endsAt = m_now().addMSecs(periodMs);
        m_countdown.start();
    }
    Base::Log::power().info("Keeping awake, {}",
                            Base::pub(m_secondsRemaining ? QString::number(*m_secondsRemaining)
                                                         : QStringLiteral("indefinitely")));
    emit changed();
    // On as asked from now; a refusal that comes later ends the period.
    const int request = ++m_holdRequest;
    m_inhibitor.hold(displayOn, [self = QPointer(this), request](const Base::Result<void>& held) {
        if (self && !held && request == self->m_holdRequest)
            self->refuse(held.error());
    });
}

void KeepAwakeService::refuse(const QString& sentence)
{
    Base::Log::power().error("Could not hold an idle inhibitor: {}", Base::pub(sentence));
    m_countdown.stop();
    m_endsAt.reset();
    m_secondsRemaining.reset();
    m_active = false;
    m_lastError = sentence;
    emit changed();
    emit failed(m_lastError);
}

void KeepAwakeService::deactivate()
{
    ++m_holdRequest;
    m_countdown.stop();
    m_endsAt.reset();
    m_secondsRemaining.reset();
    if (!m_active)
        return;
    m_inhibitor.release();
    m_active = false;
    Base::Log::power().info("Stopped keeping awake");
    emit changed();
}

void KeepAwakeService::toggle()
{
    if (m_active)
        deactivate();
    else
        activate(m_settings.defaultDuration(), false);
}

void KeepAwakeService::countDown()
{
    if (!m_endsAt)
        return;
    const qint64 msLeft = m_deadline - m_elapsed();
    const auto secondsLeft = qint64(std::ceil(double(msLeft) / 1000));
    if (secondsLeft < 1) {
        Base::Log::power().info("Keep awake expired");
        deactivate();
        return;
    }
    m_secondsRemaining = int(secondsLeft);
    // The clock was set meanwhile: the end shown moves with it.
    const QDateTime end = m_now().addMSecs(msLeft);
    if (std::abs(end.msecsTo(*m_endsAt)) > 2000)
        m_endsAt = end;
    emit changed();
}

} // namespace Features::KeepAwake
