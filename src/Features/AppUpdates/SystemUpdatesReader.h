#pragma once

#include "Features/AppUpdates/SystemUpdates.h"
#include "Features/AppUpdates/UpdatableApp.h"

#include <QSet>
#include <QString>

namespace Features::AppUpdates {

// Asks the system's software sources what is upgradable, without root and
// without the network: apt's lists as the last update left them, Flatpak's
// user and system installations, and Snap. Each answers within 60 seconds
// in the C locale. Blocks: call it on the check's queue.
class SystemUpdatesReader {
public:
    struct Commands {
        QString apt;
        QString flatpak;
        QString snap;
    };

    explicit SystemUpdatesReader(Commands commands);

    // Only the managers asked for are run.
    SystemUpdates read(const QSet<SoftwareManager>& managers) const;

    static constexpr double commandTimeout = 60;

private:
    std::optional<QString> run(const QString& program, const QStringList& arguments) const;

    Commands m_commands;
};

} // namespace Features::AppUpdates
