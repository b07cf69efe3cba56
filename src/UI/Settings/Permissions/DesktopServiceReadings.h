#pragma once

#include "Core/Permissions/DesktopService.h"
#include "Core/Permissions/PermissionState.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <chrono>

class QThreadPool;

namespace Platform {
class PermissionProbe;
}

namespace UI {

// Whether each of some desktop services runs, as Settings, Permissions and
// the welcome show it: "Checking" until it answers, "Did not answer" once
// the time limit passes first (a late answer still replaces it). The bus is
// asked on `queue`, which outlives the readings, so they can go without
// waiting; the answers land on the GUI thread.
class DesktopServiceReadings : public QObject {
    Q_OBJECT
public:
    DesktopServiceReadings(Platform::PermissionProbe& probe, QThreadPool& queue, std::chrono::milliseconds timeLimit,
                           QList<Core::DesktopService> services, QObject* parent = nullptr);
    ~DesktopServiceReadings() override;

    const QHash<QString, Core::PermissionState>& states() const { return m_states; }
    Core::PermissionState state(const QString& busName) const;

    // Asks every service again, but none whose question is still running.
    void refresh();

signals:
    void changed();

private:
    void ask(const Core::DesktopService& service, int generation);
    void set(const QString& busName, const Core::PermissionState& state);

    Platform::PermissionProbe& m_probe;
    QThreadPool& m_queue;
    std::chrono::milliseconds m_timeLimit;
    QList<Core::DesktopService> m_services;
    QHash<QString, Core::PermissionState> m_states;
    int m_generation = 0;
    QSet<QString> m_inFlight;
};

} // namespace UI
