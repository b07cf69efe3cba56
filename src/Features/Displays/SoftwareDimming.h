#pragma once

#include "Platform/Displays/GammaRamps.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>

namespace Core {
class SystemStateRecord;
}

namespace Platform {
class DisplayOutputs;
}

namespace Features::Displays {

// Dims displays through their gamma ramps. Ramps outlive the app, so each
// output's own ramps are recorded before its first change, and put back as
// recorded (not as a straight line): when the dimming ends, at quit, and at
// the next launch after a crash. GUI thread.
class SoftwareDimming {
public:
    SoftwareDimming(Platform::DisplayOutputs& outputs, Core::SystemStateRecord& record);

    // A straight ramp up to 0.3 + 0.7 × level of full output. False when its ramps
    // could not be read, recorded or set.
    bool dim(uint32_t output, const QString& connector, const QString& key, double level);
    // Puts the output's recorded ramps back; nothing when none is recorded.
    void restore(const QString& connector, const QString& key);
    // Every recorded output back to its ramps; outputs not plugged in now
    // stay recorded.
    void restoreAll();
    // What an earlier run left dimmed, not dimmed by this one.
    void restoreLeftOver();
    bool isDimmed(const QString& connector, const QString& key) const;

private:
    void restoreWhere(bool leftOverOnly);

    Platform::DisplayOutputs& m_outputs;
    Core::SystemStateRecord& m_record;
    QSet<QString> m_dimmedHere;
    // The recorded ramps of the outputs dimmed here, so a step reads no file.
    QHash<QString, Platform::GammaRamps> m_originals;
};

} // namespace Features::Displays
