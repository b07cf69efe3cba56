#include "Features/Alerts/AlertService.h"

#include "Base/Log/Log.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Alerts/AlertsSettings.h"
#include "Platform/Desktop/Notifications/Notifier.h"

#include <QPointer>

#include <utility>

namespace Features::Alerts {

AlertService::AlertService(Core::SettingsRules& settings, Platform::Notifier& notifier, Clock clock, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_notifier(notifier)
    , m_clock(std::move(clock))
    , m_thresholds(settings.read(AlertsSettings::thresholds))
{
    connect(&m_notifier, &Platform::Notifier::authorisationChanged, this, &AlertService::authorisationChanged);
}

AlertService::~AlertService() = default;

std::optional<bool> AlertService::isAuthorised() const
{
    // A test that found no server knows the answer before the server is asked.
    return m_foundNoServer ? std::optional(false) : m_notifier.isAuthorised();
}

bool AlertService::canNotify() const
{
    return m_notifier.canNotify();
}

void AlertService::report(const QString& id, double value)
{
    m_lastReported.insert(id, value);
    emit lastReportedChanged();
    const Core::Threshold* found = Core::Threshold::find(m_thresholds, id);
    if (!found || !found->isEnabled || !m_monitor.shouldNotify(*found, value, m_clock()))
        return;
    Base::Log::alerts().notice("Threshold {} crossed at {}", Base::pub(id), value);
    notifyIfAllowed(*found, value);
}

void AlertService::report(const QString& id, const QString& instance, const QString& name, double value)
{
    const Core::Threshold* found = Core::Threshold::find(m_thresholds, id);
    if (!found || !found->isEnabled)
        return;
    Core::Threshold copy = *found;
    copy.id = id + QLatin1Char('/') + instance;
    copy.title = name + QStringLiteral(" is low on battery");
    copy.isEnabled = true;
    if (!m_monitor.shouldNotify(copy, value, m_clock()))
        return;
    Base::Log::alerts().notice("Threshold {} crossed by one accessory at {}", Base::pub(id), value);
    notifyIfAllowed(copy, value);
}

void AlertService::record(const QString& id, double value)
{
    m_lastReported.insert(id, value);
    m_monitor.forget(id);
    emit lastReportedChanged();
}

void AlertService::notifyIfAllowed(const Core::Threshold& threshold, double value)
{
    // Counted as notified by the monitor even when nothing can be posted.
    if (!m_notifier.canNotify())
        return;
    requestAuthorisationIfNeeded([this, threshold, value] { deliver(threshold, value, std::nullopt); });
}

void AlertService::change(const QString& id, const std::function<bool(Core::Threshold&)>& edit)
{
    const Core::Threshold* known = Core::Threshold::find(m_thresholds, id);
    if (!known)
        return;
    const qsizetype index = known - m_thresholds.constData();
    if (!edit(m_thresholds[index]))
        return;
    m_settings.write(AlertsSettings::thresholds, m_thresholds);
    m_monitor.forget(id);
    emit thresholdsChanged();
}

void AlertService::setEnabled(bool isEnabled, const QString& id)
{
    change(id, [isEnabled](Core::Threshold& threshold) {
        threshold.isEnabled = isEnabled;
        return true;
    });
}

void AlertService::setValue(double value, const QString& id)
{
    change(id, [value](Core::Threshold& threshold) {
        threshold.value = value;
        return true;
    });
}

void AlertService::setDuration(double seconds, const QString& id)
{
    change(id, [seconds](Core::Threshold& threshold) {
        if (!threshold.duration)
            return false;
        threshold.duration = seconds;
        return true;
    });
}

void AlertService::sendTest(const Core::Threshold& threshold)
{
    if (!m_notifier.canNotify()) {
        Base::Log::alerts().notice("Test alert not shown: no notification server answers");
        if (!m_foundNoServer) {
            m_foundNoServer = true;
            emit authorisationChanged();
        }
        return;
    }
    if (std::exchange(m_foundNoServer, false))
        emit authorisationChanged();
    requestAuthorisationIfNeeded(
        [this, threshold] { deliver(threshold, threshold.value, threshold.id + QStringLiteral(".test")); });
}

void AlertService::reloadThresholds()
{
    m_thresholds = m_settings.read(AlertsSettings::thresholds);
    emit thresholdsChanged();
}

void AlertService::requestAuthorisationIfNeeded(std::function<void()> then)
{
    if (m_hasRequestedAuthorisation) {
        then();
        return;
    }
    m_hasRequestedAuthorisation = true;
    // The notifier outlives this service; an answer after it has gone is dropped.
    m_notifier.requestAuthorisation([self = QPointer(this), then = std::move(then)](bool answered) {
        if (answered && self)
            then();
        else
            Base::Log::alerts().error("Notification server did not answer");
    });
}

void AlertService::deliver(const Core::Threshold& threshold, double value, const std::optional<QString>& identifier)
{
    const QString body = identifier ? QStringLiteral("This is a test. Tessary will say this when: ") + threshold.summary()
                                          + QLatin1Char('.')
                                    : threshold.message(value);
    m_notifier.post({threshold.title, body, identifier.value_or(threshold.id)},
                    [self = QPointer(this), title = threshold.title, body](const QString& failure) {
                        Base::Log::alerts().error("Could not post alert: {}", Base::pub(failure));
                        if (self && self->m_notTaken)
                            self->m_notTaken(title, body);
                    });
}

std::optional<QString> AlertService::absence(const QString& id) const
{
    const auto found = m_absences.constFind(id);
    return found == m_absences.cend() ? std::nullopt : std::optional(*found);
}

void AlertService::setAbsence(const QString& id, const std::optional<QString>& sentence)
{
    if (absence(id) == sentence)
        return;
    if (sentence)
        m_absences.insert(id, *sentence);
    else
        m_absences.remove(id);
    emit lastReportedChanged();
}

} // namespace Features::Alerts
