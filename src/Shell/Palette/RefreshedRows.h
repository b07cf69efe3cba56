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
class RefreshedRows : public PaletteSource {
public:
    using Build = std::function<QList<Action>()>;
    // Connects the service's "a reading was published" to `arrived` for as
    // long as `context` lives.
    using Watch = std::function<void(QObject* context, std::function<void()> arrived)>;

    RefreshedRows(Build build, std::function<void()> refresh, const Watch& watch);

    // The rows as the service holds them now.
    Rows rows(const PaletteOpening&) override;
    // Starts a reading and hands the rows it brings that the opening did
    // not list to `deliver`, once; an earlier opening's delivery is dropped.
    void lateRows(const PaletteOpening&, Deliver deliver) override;

private:
    void readingArrived();

    Build m_build;
    std::function<void()> m_refresh;
    QSet<QString> m_listed;
    Deliver m_waiting;
    QObject m_receiver;
};

} // namespace Shell
