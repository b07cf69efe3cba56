#pragma once

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Support/PrivateSshd.h"
#include "Support/RequireServer.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <functional>

// Real ssh sessions to a private sshd, for services that time them: a
// folder of their own and a clock the test moves, which moves with real time
// while the test waits.
struct SshSessionsRig {
    PrivateSshd sshd;
    QTemporaryDir folder;
    ManualGatheringClock clock;

    // The services' wall clock: 1 May 2026, 09:00 UTC, moved on with the
    // clock and by `offsetSeconds`.
    QDateTime wallNow(qint64 offsetSeconds = 0) const;
    // Real time passes for ssh; the services' timers move with it.
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 20000);
};

// Starts the rig's sshd; the test is skipped where sshd is not installed.
#define START_SSHD(rig)                                                                                            \
    (rig).sshd.start();                                                                                             \
    REQUIRE_SERVER((rig).sshd)
