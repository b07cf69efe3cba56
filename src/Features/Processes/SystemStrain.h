#pragma once

#include "Features/Processes/RunningProcess.h"

#include <QList>

#include <optional>

namespace Features::Processes {

// What is slowing this computer down, from one sample: at most three
// processes each that load the processor, hold much memory, or read and
// write the disks heavily, and one sentence naming the worst.
struct SystemStrain {
    struct Culprit {
        QString name;
        qint32 pid = 0;
        QString detail;
        bool operator==(const Culprit&) const = default;
    };

    QList<Culprit> cpu;
    QList<Culprit> memory;
    QList<Culprit> disk;
    std::optional<QString> verdict;

    static SystemStrain from(const QList<RunningProcess>& processes);

    bool operator==(const SystemStrain&) const = default;
};

} // namespace Features::Processes
