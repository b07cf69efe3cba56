#pragma once

#include "Platform/Audio/SoundDevice.h"
#include "Platform/Audio/SoundStream.h"

#include <QList>
#include <QString>

namespace Platform {

// What the sound server had at one moment: its devices (the mixer's own and
// the inputs that only monitor an output left out), its defaults by uid, and
// the applications' streams.
struct SoundSnapshot {
    QList<SoundDevice> outputs;
    QList<SoundDevice> inputs;
    QList<SoundStream> streams;
    QString defaultOutputUid;
    QString defaultInputUid;
    QString serverVersion;

    const SoundDevice* output(const QString& uid) const { return find(outputs, uid); }
    const SoundDevice* input(const QString& uid) const { return find(inputs, uid); }
    const SoundDevice* defaultOutput() const { return output(defaultOutputUid); }
    const SoundDevice* defaultInput() const { return input(defaultInputUid); }

    bool operator==(const SoundSnapshot&) const = default;

private:
    static const SoundDevice* find(const QList<SoundDevice>& devices, const QString& uid)
    {
        for (const SoundDevice& device : devices)
            if (!uid.isEmpty() && device.uid == uid)
                return &device;
        return nullptr;
    }
};

} // namespace Platform
