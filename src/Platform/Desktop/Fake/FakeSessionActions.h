#pragma once

#include "Platform/Desktop/Session/SessionActions.h"

#include <QStringList>

namespace Platform::Fake {

// Answers each request at once, with the failure the test sets.
class FakeSessionActions : public SessionActions {
public:
    void lockScreen(Done done) override { answer(QStringLiteral("lock"), done); }
    void suspend(Done done) override { answer(QStringLiteral("suspend"), done); }
    void startScreenSaver(Done done) override { answer(QStringLiteral("screenSaver"), done); }
    void showDialog(SessionDialog dialog, Done done) override
    {
        answer(QStringLiteral("dialog %1").arg(int(dialog)), done);
    }

    void checkDialogs(std::function<void(bool offered)> done) override { done(offersDialogs); }
    void checkLock(std::function<void(bool offered)> done) override { done(offersLock); }

    QStringList requests;
    QString failure;
    bool offersDialogs = true;
    bool offersLock = true;

private:
    void answer(const QString& request, const Done& done)
    {
        requests.append(request);
        done(failure.isEmpty() ? Base::Result<void>() : Base::Result<void>(Base::failure(failure)));
    }
};

} // namespace Platform::Fake
