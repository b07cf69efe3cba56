#pragma once

#include "Platform/Desktop/Notifications/DoNotDisturb.h"

#include <QString>

namespace Platform::Fake {

// A switch the test sets; none stands for a desktop without one, and a
// service named in `unanswered` for one whose service does not answer.
class FakeDoNotDisturb : public DoNotDisturb {
public:
    Base::Result<std::optional<bool>> isOn() override
    {
        if (!unanswered.isEmpty())
            return Base::failure(unanswered);
        return on;
    }
    bool setOn(bool value) override
    {
        ++sets;
        if (!on || refuses)
            return false;
        on = value;
        return true;
    }

    std::optional<bool> on;
    bool refuses = false;
    QString unanswered;
    int sets = 0;
};

} // namespace Platform::Fake
