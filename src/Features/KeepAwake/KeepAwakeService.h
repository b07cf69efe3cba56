#pragma once

#include "Features/KeepAwake/KeepAwakeSettings.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

namespace Platform {
class IdleInhibitor;
}

namespace Features::KeepAwake {

// Keeps the computer awake for a while or until switched off, through one
// hold on the idle inhibitor, and counts a timed period down once a second.
// The one instance behind every keep-awake control. GUI thread.
class KeepAwakeService : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    KeepAwakeService(Platform::IdleInhibitor& inhibitor, Core::Defaults& defaults, Clock now = {},
                     QObject* parent = nullptr);
    ~KeepAwakeService() override;

    // Replaces any running period. A duration is held within a minute to a
    // day; none lasts until switched off.
    void activate(std::optional<double> seconds, bool keepsDisplayOn);
    void deactivate();
    // Ends a running period, or starts one of the stored default length.
    void toggle();

    bool isActive() const { return m_active; }
    std::optional<int> secondsRemaining() const { return m_secondsRemaining; }
    std::optional<QDateTime> endsAt() const { return m_endsAt; }
    const QString& lastError() const { return m_lastError; }

    // One step of the countdown: the time left is worked out from the end
    // afresh, so a late step never lets it drift.
    void countDown();
    // Tells the views that show keep-awake to draw again.
    void announceChange() { emit changed(); }

signals:
    void changed();

private:
    Platform::IdleInhibitor& m_inhibitor;
    KeepAwakeSettings m_settings;
    Clock m_now;
    QTimer m_countdown;
    bool m_active = false;
    std::optional<int> m_secondsRemaining;
    std::optional<QDateTime> m_endsAt;
    QString m_lastError;
};

} // namespace Features::KeepAwake
