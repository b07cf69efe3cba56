#pragma once

#include <QProcess>
#include <QString>

class WindowManagedDisplay;

// A copy of the test program on a private desktop, for what only a real X11
// client shows (the test program itself draws offscreen): it runs the one
// test `testName` under the xcb platform, with the desktop's environment and
// `variable` set to `value`. Its output and errors come merged.
class DesktopCopy {
public:
    DesktopCopy(const WindowManagedDisplay& desktop, const QString& testName, const char* variable, const QString& value);

    // Whether this program is such a copy.
    static bool isCopy();

    // All it has printed by now, after waiting a moment for more.
    const QString& read();
    const QString& output() const { return m_output; }
    // Waits for it to end; true when it ran its test and the test passed.
    bool passed(int timeoutMs);

private:
    QProcess m_process;
    QString m_output;
};
