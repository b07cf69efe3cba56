#pragma once

#include "Platform/Desktop/Session/IdleInhibitor.h"

#include <QList>

#include <optional>

namespace Platform::Fake {

// Holds what it is asked to, or refuses with the test's sentence.
class FakeIdleInhibitor : public IdleInhibitor {
public:
    Base::Result<void> hold(bool keepsDisplayOn) override
    {
        held.reset();
        if (!refusal.isEmpty())
            return Base::failure(refusal);
        held = keepsDisplayOn;
        holds.append(keepsDisplayOn);
        return {};
    }
    void release() override { held.reset(); }

    QString refusal;
    // Whether the display is kept on, while a hold is taken.
    std::optional<bool> held;
    QList<bool> holds;
};

} // namespace Platform::Fake
