#pragma once

#include "Core/Settings/Records/Threshold.h"
#include "Features/Alerts/ThresholdMonitor.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace Core {
class SettingsRules;
}

namespace Platform {
class Notifier;
}

namespace Features::Alerts {

// The thresholds as the person set them, the latest reading of each, and
// the notifications their crossings post through the desktop's notification
// server. Readings come from the sampler and the accessory feed; the
// settings switch and edit thresholds through it. On the GUI thread.
class AlertService : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<double()>; // seconds, never going back

    AlertService(Core::SettingsRules& settings, Platform::Notifier& notifier, Clock clock, QObject* parent = nullptr);
    ~AlertService() override;

    const QList<Core::Threshold>& thresholds() const { return m_thresholds; }
    const QHash<QString, double>& lastReported() const { return m_lastReported; }
    // What this computer lacks for a threshold to be measured, in a sentence
    // ("No battery in this computer"); nothing while it has it, or while
    // that is not known. Told through lastReportedChanged.
    std::optional<QString> absence(const QString& id) const;
    void setAbsence(const QString& id, const std::optional<QString>& sentence);
    // Nothing until the notification server was asked and answered; false
    // also once a test found no server running.
    std::optional<bool> isAuthorised() const;
    bool canNotify() const;

    // Records the reading and notifies when its threshold's crossing is new.
    void report(const QString& id, double value);
    // Judges a copy of the threshold for one instance (an accessory) under
    // "<id>/<instance>", titled "<name> is low on battery".
    void report(const QString& id, const QString& instance, const QString& name, double value);
    // Records the reading and forgets the threshold's state; never notifies.
    void record(const QString& id, double value);

    // Each saves the whole list and forgets that threshold's state; an id
    // of no threshold changes nothing.
    void setEnabled(bool isEnabled, const QString& id);
    void setValue(double value, const QString& id);
    // Only for a threshold that has a duration.
    void setDuration(double seconds, const QString& id);

    // A test notification for `threshold`, whether it is on or not; with no
    // server to send it to, the pane's warning shows.
    void sendTest(const Core::Threshold& threshold);

    // Reads the thresholds again from the settings.
    void reloadThresholds();
    // Shows a notification the server did not take (refused, or stalled
    // past its bound) another way: the overlay, which the module lends.
    void setNotTaken(std::function<void(const QString& title, const QString& body)> show) { m_notTaken = std::move(show); }
    // Every threshold forgets its crossing and its last notification.
    void forgetAllStates() { m_monitor.forgetAll(); }
    const ThresholdMonitor& monitor() const { return m_monitor; }

signals:
    void thresholdsChanged();
    void lastReportedChanged();
    void authorisationChanged();

private:
    void change(const QString& id, const std::function<bool(Core::Threshold&)>& edit);
    void notifyIfAllowed(const Core::Threshold& threshold, double value);
    void requestAuthorisationIfNeeded(std::function<void()> then);
    void deliver(const Core::Threshold& threshold, double value, const std::optional<QString>& identifier);

    Core::SettingsRules& m_settings;
    Platform::Notifier& m_notifier;
    QHash<QString, QString> m_absences;
    std::function<void(const QString&, const QString&)> m_notTaken;
    Clock m_clock;
    QList<Core::Threshold> m_thresholds;
    QHash<QString, double> m_lastReported;
    ThresholdMonitor m_monitor;
    bool m_hasRequestedAuthorisation = false;
    // A test found no server to send to.
    bool m_foundNoServer = false;
};

} // namespace Features::Alerts
