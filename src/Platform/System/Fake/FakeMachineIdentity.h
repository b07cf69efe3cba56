#pragma once

#include "Platform/System/MachineIdentity.h"

#include <QHash>

namespace Platform::Fake {

// Texts a test writes down; nothing is read until it does.
class FakeMachineIdentity : public MachineIdentity {
public:
    std::optional<QByteArray> osRelease() override { return osReleaseText; }
    std::optional<QByteArray> processorInfo() override { return processorText; }
    std::optional<QByteArray> kernelStatistics() override { return statisticsText; }
    std::optional<QString> firmwareField(const QString& name) override
    {
        if (!firmware.contains(name))
            return std::nullopt;
        return firmware.value(name);
    }
    std::optional<quint64> physicalMemory() override { return memory; }

    std::optional<QByteArray> osReleaseText;
    std::optional<QByteArray> processorText;
    std::optional<QByteArray> statisticsText;
    QHash<QString, QString> firmware;
    std::optional<quint64> memory;
};

} // namespace Platform::Fake
