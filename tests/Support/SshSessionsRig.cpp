#include "Support/SshSessionsRig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimeZone>

QDateTime SshSessionsRig::wallNow(qint64 offsetSeconds) const
{
    return QDateTime(QDate(2026, 5, 1), QTime(9, 0), QTimeZone::utc())
        .addMSecs(qint64(clock.now() * 1000))
        .addSecs(offsetSeconds);
}

bool SshSessionsRig::waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        clock.advance(0.02);
        QThread::msleep(5);
    }
    return true;
}
