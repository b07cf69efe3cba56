#pragma once

#include "Platform/Devices/KeyboardBacklight.h"

#include <QList>

#include <algorithm>

namespace Platform::Fake {

// A keyboard light a test sets; none until set.
class FakeKeyboardBacklight : public KeyboardBacklight {
public:
    void setPresent(std::optional<double> level) { m_level = level; }
    const QList<double>& sent() const { return m_sent; }

    std::optional<double> level() override { return m_level; }
    bool setLevel(double level) override
    {
        if (!m_level)
            return false;
        m_sent.append(level);
        m_level = std::clamp(level, 0.0, 1.0);
        return true;
    }

private:
    std::optional<double> m_level;
    QList<double> m_sent;
};

} // namespace Platform::Fake
