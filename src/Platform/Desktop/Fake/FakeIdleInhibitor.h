#pragma once

#include "Platform/Desktop/Session/IdleInhibitor.h"

#include <QList>

#include <optional>

namespace Platform::Fake {

// Holds what it is asked to, or refuses with the test's sentence, and
// answers at once.
class FakeIdleInhibitor : public IdleInhibitor {
public:
    void hold(bool keepsDisplayOn, std::function<void(const Base::Result<void>&)> done) override
    {
        held.reset();
        if (!refusal.isEmpty()) {
            done(Base::failure(refusal));
            return;
        }
        held = keepsDisplayOn;
        holds.append(keepsDisplayOn);
        done({});
    }
    void release() override { held.reset(); }

    QString refusal;
    // Whether the display is kept on, while a hold is taken.
    std::optional<bool> held;
    QList<bool> holds;
};

} // namespace Platform::Fake
