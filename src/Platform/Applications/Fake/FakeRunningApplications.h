#pragma once

#include "Platform/Applications/RunningApplications.h"

namespace Platform::Fake {

// The running applications a test sets; it records the windows it was asked
// to close and closes nothing.
class FakeRunningApplications : public RunningApplications {
    Q_OBJECT
public:
    using RunningApplications::RunningApplications;

    void watch() override { watching = true; }
    QList<RunningApplication> applications() const override { return m_applications; }
    void close(const QList<quint64>& windows) override { closed.append(windows); }

    void setApplications(const QList<RunningApplication>& applications)
    {
        m_applications = applications;
        emit changed();
    }

    bool watching = false;
    QList<quint64> closed;

private:
    QList<RunningApplication> m_applications;
};

} // namespace Platform::Fake
