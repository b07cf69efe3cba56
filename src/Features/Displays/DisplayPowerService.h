#pragma once

#include "Base/Result.h"
#include "Platform/Displays/OutputPlacement.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace Core {
class SystemStateRecord;
}

namespace Platform {
class DisplayOutputs;
class SleepWatcher;
}

namespace Features::Displays {

// Switches single displays off and back on. A switched-off output stays off
// after the app ends, so each is recorded with its mode, place and rotation
// before it is switched, and switched on again at quit, at wake, when no
// display is lit any more, and at the next launch after a crash. The last lit
// display is never switched off. GUI thread.
class DisplayPowerService : public QObject {
    Q_OBJECT
public:
    struct Screen {
        uint32_t id = 0;
        QString name;
        bool isBuiltIn = false;
        bool operator==(const Screen&) const = default;
    };

    DisplayPowerService(Platform::DisplayOutputs& outputs, Core::SystemStateRecord& record,
                        Platform::SleepWatcher& sleep, QObject* parent = nullptr);

    // Whether outputs can be switched here at all (an X server with RandR).
    bool isAvailable();
    // What this service switched off and is still off, oldest first.
    const QList<Platform::OutputPlacement>& off() const { return m_off; }
    QList<Screen> activeScreens();

    // Switched off, or the sentence saying why not.
    Base::Result<void> turnOff(const Screen& screen);
    bool turnOn(uint32_t id);
    void turnAllOn();
    // Switches on what an earlier run left off; gives how many were recorded.
    int recoverAfterLaunch();
    // A display came or went: forget what came back by other means.
    void screensChanged();

signals:
    void offChanged();

private:
    // Switches on; keeps the entry when that failed while its output is
    // still plugged in, so that it is not forgotten dark.
    bool switchOnKeeping(const Platform::OutputPlacement& placement, QList<Platform::OutputPlacement>& kept);
    bool writeRecord(const QList<Platform::OutputPlacement>& placements);
    QList<Platform::OutputPlacement> readRecord();
    void setOff(QList<Platform::OutputPlacement> off);
    void watch(bool watching);

    Platform::DisplayOutputs& m_outputs;
    Core::SystemStateRecord& m_record;
    Platform::SleepWatcher& m_sleep;
    QList<Platform::OutputPlacement> m_off;
    QList<QMetaObject::Connection> m_watching;
};

} // namespace Features::Displays
