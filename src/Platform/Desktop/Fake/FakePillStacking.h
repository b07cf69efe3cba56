#pragma once

#include "Platform/Desktop/Windows/PillStacking.h"

#include <QList>

namespace Platform::Fake {

// Answers as set; remembers what was asked of it.
class FakePillStacking : public PillStacking {
public:
    using PillStacking::PillStacking;

    QStringList missing;
    Join answer = Join::onTop;
    QList<quint64> joined;
    QList<quint64> raised;
    bool following = false;

    QStringList missingSymbols() override { return missing; }
    Join join(quint64 window) override
    {
        joined.append(window);
        return answer;
    }
    void raise(quint64 window) override { raised.append(window); }
    void follow(bool on) override { following = on; }

    void activate() { emit activationChanged(); }
    void changeDesktop() { emit desktopChanged(); }
};

} // namespace Platform::Fake
