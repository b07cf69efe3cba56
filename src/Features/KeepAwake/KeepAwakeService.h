#pragma once

#include "Features/KeepAwake/KeepAwakeSettings.h"
#include "Shell/Services/KeepAwakeControl.h"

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
// The one instance behind every keep-awake control, lent to other features
// as their `Shell::KeepAwakeControl`. GUI thread.
class KeepAwakeService : public QObject, public Shell::KeepAwakeControl {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    // Milliseconds on a clock that nobody sets, which times a period.
    using Elapsed = std::function<qint64()>;

    // Without `elapsed`, an injected `now` times the period too (tests), else
    // the monotonic clock does.
    KeepAwakeService(Platform::IdleInhibitor& inhibitor, Core::Defaults& defaults, Clock now = {},
                     QObject* parent = nullptr, Elapsed elapsed = {});
    ~KeepAwakeService() override;

    // Replaces any running period. A duration is held within a minute to a
    // day; none lasts until switched off. On at once: a hold the inhibitor
    // refuses later ends it, with `failed`.
    void activate(std::optional<double> seconds, bool keepsDisplayOn) override;
    void deactivate() override;
    // Ends a running period, or starts one of the stored default length.
    void toggle() override;

    bool isActive() const override { return m_active; }
    std::optional<int> secondsRemaining() const override { return m_secondsRemaining; }
    void watch(QObject* context, std::function<void()> changed) override;
    std::optional<QDateTime> endsAt() const { return m_endsAt; }
    const QString& lastError() const { return m_lastError; }
    // Whether the display may sleep meanwhile, read afresh.
    bool allowsDisplaySleep() const { return m_settings.allowsDisplaySleep(); }

    // One step of the countdown: the time left is worked out from the end
    // afresh, so a late step never lets it drift, and on the monotonic clock,
    // so setting the clock meanwhile neither stretches nor cuts it.
    void countDown();
    // Tells the views that show keep-awake to draw again.
    void announceChange() { emit changed(); }

signals:
    void changed();
    // A start that did not take, with the sentence `lastError` now holds.
    void failed(const QString& sentence);

private:
    void refuse(const QString& sentence);

    Platform::IdleInhibitor& m_inhibitor;
    KeepAwakeSettings m_settings;
    Clock m_now;
    Elapsed m_elapsed;
    QTimer m_countdown;
    qint64 m_deadline = 0;
    bool m_active = false;
    // The hold last asked for; an answer to an earlier one is stale.
    int m_holdRequest = 0;
    std::optional<int> m_secondsRemaining;
    std::optional<QDateTime> m_endsAt;
    QString m_lastError;
};

} // namespace Features::KeepAwake
