#pragma once

#include "Platform/Desktop/Notifications/Notifier.h"

#include <QList>

namespace Platform::Fake {

// Keeps what was posted. The question is answered at once with `answer`,
// or, with `holdsAnswer`, only when the test calls `answerNow`.
class FakeNotifier : public Notifier {
    Q_OBJECT
public:
    using Notifier::Notifier;

    bool canNotify() override { return reachable; }
    void requestAuthorisation(std::function<void(bool)> answered) override
    {
        ++questions;
        if (m_isAuthorised) {
            if (answered)
                answered(*m_isAuthorised);
            return;
        }
        if (answered)
            m_waiters.append(std::move(answered));
        if (!holdsAnswer)
            answerNow();
    }
    std::optional<bool> isAuthorised() const override { return m_isAuthorised; }
    void setPicture(const QImage& image) override { picture = image; }
    void post(const DesktopNotification& notification, std::function<void(const QString&)> failed = {},
              std::function<void()> shown = {}) override
    {
        posted.append(notification);
        if (refusal) {
            if (failed)
                failed(*refusal);
        } else if (shown) {
            shown();
        }
    }

    void answerNow()
    {
        m_isAuthorised = answer;
        emit authorisationChanged();
        for (const auto& waiter : std::exchange(m_waiters, {}))
            waiter(answer);
    }

    bool reachable = true;
    bool answer = true;
    bool holdsAnswer = false;
    std::optional<QString> refusal;
    int questions = 0;
    QList<DesktopNotification> posted;
    QImage picture;

private:
    std::optional<bool> m_isAuthorised;
    QList<std::function<void(bool)>> m_waiters;
};

} // namespace Platform::Fake
