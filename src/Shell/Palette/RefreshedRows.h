#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <QObject>
#include <QSet>

#include <functional>

namespace Shell {

// A family whose rows come from what a service read last: an opening lists
// those at once and has the service read again off the GUI thread; rows the
// new reading brings that the opening did not list come as late rows. So no
// opening waits for a slow read, and the first opening after launch is not
// left without the rows the service had not read yet. GUI thread.
class RefreshedRows {
public:
    using Build = std::function<QList<Action>()>;

    RefreshedRows(Build build, std::function<void()> refresh);

    // The rows as the service holds them now.
    QList<Action> opened();
    // Starts a reading and hands the rows it brings that `opened` did not
    // list to `deliver`, once; an earlier opening's delivery is dropped.
    void awaitReading(PaletteSource::Deliver deliver);
    // The service published a reading.
    void readingArrived();
    // The context to connect the service's signal with, gone with this.
    QObject* receiver() { return &m_receiver; }

private:
    Build m_build;
    std::function<void()> m_refresh;
    QSet<QString> m_listed;
    PaletteSource::Deliver m_waiting;
    QObject m_receiver;
};

} // namespace Shell
