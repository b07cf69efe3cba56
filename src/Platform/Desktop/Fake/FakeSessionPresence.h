#pragma once

#include "Platform/Desktop/Session/SessionPresence.h"

#include <QList>

#include <utility>

namespace Platform::Fake {

// Readings a test sets; the lock answer is held while `holdsLockAnswer`
// until the test answers it.
class FakeSessionPresence : public SessionPresence {
public:
    std::optional<double> idleSeconds() override { return idle; }
    bool displayAsleep() override { return asleep; }
    void screenLocked(Locked answer) override
    {
        ++lockQuestions;
        if (holdsLockAnswer)
            heldAnswers.append(std::move(answer));
        else
            answer(locked);
    }

    std::optional<double> idle;
    bool asleep = false;
    bool locked = false;
    bool holdsLockAnswer = false;
    int lockQuestions = 0;
    QList<Locked> heldAnswers;
};

} // namespace Platform::Fake
