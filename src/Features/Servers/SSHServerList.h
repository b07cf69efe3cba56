#pragma once

#include "Features/Servers/SSHServer.h"

#include <QList>

namespace Features::Servers {

// The servers the panel's SSH section lists: all of them when asked for or
// when there are eight or fewer, else the first eight.
struct SSHServerList {
    static constexpr qsizetype shortListLength = 8;

    SSHServerList(const QList<SSHServer>& servers, bool showsAll);

    QList<SSHServer> visible;
    qsizetype hiddenCount = 0;
};

} // namespace Features::Servers
