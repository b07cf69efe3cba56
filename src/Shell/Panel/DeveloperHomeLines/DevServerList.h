#pragma once

#include <QList>

namespace Shell {

// The listening ports the Dev Servers list shows: the regular ones (below the
// first ephemeral port) in their given order, cut to 8 until the person asks
// for all, then the ephemeral ones (where outgoing connections take their
// local ports) only when asked for. `Port` is any record with a `port` number.
template <typename Port>
struct DevServerList {
    // Where the kernel's range starts cannot be read.
    static constexpr unsigned defaultFirstEphemeralPort = 49152;
    static constexpr qsizetype shortListLength = 8;

    DevServerList(const QList<Port>& ports, bool showsAll, bool showsEphemeral,
                  unsigned firstEphemeralPort = defaultFirstEphemeralPort)
    {
        QList<Port> ephemeral;
        for (const Port& port : ports) {
            if (unsigned(port.port) < firstEphemeralPort)
                shown.append(port);
            else
                ephemeral.append(port);
        }
        regularCount = shown.size();
        ephemeralCount = ephemeral.size();
        if (!showsAll && shown.size() > shortListLength)
            shown.resize(shortListLength);
        hiddenCount = regularCount - shown.size();
        if (showsEphemeral)
            shown.append(ephemeral);
    }

    QList<Port> shown;
    qsizetype hiddenCount = 0;
    qsizetype ephemeralCount = 0;
    qsizetype regularCount = 0;
};

} // namespace Shell
