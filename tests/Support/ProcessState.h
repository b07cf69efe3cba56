#pragma once

#include <QByteArray>
#include <QLocale>
#include <QMap>

#include <csignal>
#include <sys/resource.h>
#include <sys/types.h>

#include <array>

// What a test may change in the process it shares with the tests after it,
// as found, and put back as found: the signal dispositions and the test
// thread's signal mask, the environment, the working folder, the file
// creation mask, the soft limits on open files and file size, and Qt's
// default locale. SIGPIPE and SIGCHLD are the libraries' that set them once
// in a process (libdbus, GLib), and are left as they are.
class ProcessState {
public:
    // The state now.
    ProcessState();
    // Puts back what differs from the state taken.
    void putBack() const;

private:
    static constexpr int lastStandardSignal = 31;
    static bool isKept(int number);

    std::array<struct sigaction, lastStandardSignal + 1> m_actions{};
    sigset_t m_mask{};
    QMap<QByteArray, QByteArray> m_environment;
    QByteArray m_folder;
    mode_t m_fileMask = 0;
    rlimit m_openFiles{};
    rlimit m_fileSize{};
    QLocale m_locale;
};
