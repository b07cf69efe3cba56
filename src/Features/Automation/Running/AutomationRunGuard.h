#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QUuid>

namespace Features::Automation {

// The memory of counted runs that keeps rules from setting each other off.
struct AutomationRunGuard {
    enum class Verdict { allowed, tooSoon, tooMany };

    static constexpr qint64 spacingSeconds = 10;
    static constexpr qint64 windowSeconds = 60;
    static constexpr int limit = 20;

    QHash<QUuid, QDateTime> lastRun;
    QList<QDateTime> recent;

    // Drops runs older than the window from `recent`; counts nothing.
    Verdict peek(const QUuid& rule, const QDateTime& now);
    void count(const QUuid& rule, const QDateTime& now);
};

} // namespace Features::Automation
