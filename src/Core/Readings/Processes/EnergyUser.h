#pragma once

#include <QString>

namespace Core {

// An app and the CPU seconds it used per second over an interval (1.0 is
// one core fully busy).
struct EnergyUser {
    qint32 pid = 0;
    QString name;
    double cpuFraction = 0;

    bool operator==(const EnergyUser&) const = default;
};

} // namespace Core
