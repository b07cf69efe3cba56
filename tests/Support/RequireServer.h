#pragma once

#include <gtest/gtest.h>

// A test's private server (a bus, a sound server, an sshd): the test is
// skipped where the server's program is not installed, and fails, with what
// the program printed, where it is installed and did not come up within the
// suite's wait, so that a loaded machine cannot pass a test unrun.
#define REQUIRE_SERVER(server)                                                                                      \
    do {                                                                                                            \
        if ((server).isRunning())                                                                                   \
            break;                                                                                                  \
        if ((server).isInstalled())                                                                                 \
            FAIL() << "A private server of this test did not start: " << (server).problem().toStdString();       \
        GTEST_SKIP() << (server).problem().toStdString();                                                           \
    } while (false)

// For a fixture's helper that starts a private server (and so may skip or
// fail): the test body leaves at once where it did.
#define LEAVE_UNLESS_STARTED(call)                                                                                  \
    do {                                                                                                            \
        call;                                                                                                       \
        if (IsSkipped() || HasFatalFailure())                                                                       \
            return;                                                                                                 \
    } while (false)
