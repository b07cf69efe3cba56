#pragma once

#include "Platform/Desktop/Notifications/NotificationSource.h"

namespace Platform::Fake {

// Notifications a test sends by hand; it attaches, or refuses, at once.
class FakeNotificationSource : public NotificationSource {
    Q_OBJECT
public:
    using NotificationSource::NotificationSource;

    void start() override
    {
        if (m_watching)
            return;
        ++starts;
        m_watching = m_allowed;
        emit attached(m_allowed);
    }
    void stop() override { m_watching = false; }
    bool isWatching() const override { return m_watching; }

    void setAllowed(bool allowed) { m_allowed = allowed; }
    // Delivered only while watching, as a bus monitor would.
    void send(const NotifyCall& call)
    {
        if (m_watching)
            emit called(call);
    }

    int starts = 0;

private:
    bool m_allowed = true;
    bool m_watching = false;
};

} // namespace Platform::Fake
