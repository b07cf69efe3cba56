#pragma once

#include "Platform/Applications/AppQuit.h"

#include <QString>

namespace Platform {
class RunningApplications;
}

namespace Platform::Linux {

// Quits through the application's own "quit" action on the session bus
// (org.freedesktop.Application under its desktop-file id, listed by
// org.gtk.Actions), only when the name's owner is that very process; else
// closes its windows politely through RunningApplications.
class BusAppQuit : public AppQuit {
public:
    explicit BusAppQuit(RunningApplications& running, QString busAddress = {});

    void quit(const RunningApplication& application) override;

    // The object path a desktop-file id's application is exported at; none
    // for an id that is no bus name.
    static std::optional<QString> objectPath(const QString& identifier);

private:
    void askAction(const RunningApplication& application);

    RunningApplications& m_running;
    QString m_busAddress;
};

} // namespace Platform::Linux
