#pragma once

#include <QProcess>
#include <QRegularExpressionMatch>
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
    // In a copy, the value its desktop test gave `variable`; empty elsewhere.
    static QString valueInCopy(const char* variable);

    // All it has printed by now, after waiting a moment for more.
    const QString& read();
    const QString& output() const { return m_output; }
    // Waits up to `timeoutMs` for output that `pattern` matches; no match
    // when none came.
    QRegularExpressionMatch printed(const QString& pattern, int timeoutMs);
    // Waits for it to end; true when it ran its test and the test passed.
    bool passed(int timeoutMs);

private:
    QProcess m_process;
    QString m_output;
};
