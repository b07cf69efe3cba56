#pragma once

#include "Support/TestCopy.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QWidget;

// The test program draws offscreen; a test that needs a clipboard and
// windows on an X server runs in a second copy of the program on Xvfb.
// `variable` names the environment variable that carries the display's
// name to that copy.
class DisplayProcess {
public:
    // Runs `test` in the copy and expects it to pass; skips when no
    // display can be started or this is the copy itself. `serverArguments`
    // go to the X server, such as "-screen 0 1366x768x24".
    static void run(const QString& test, const char* variable, const QStringList& serverArguments = {});
    // The same on a display the caller runs (`environment` reaches it), such
    // as one with a window manager and a tray. The copy is given `boundMs`
    // to end, its own waits ending before (Support/TestCopy).
    static void runOn(const QByteArray& displayName, const QProcessEnvironment& environment, const QString& test,
                      const char* variable, int boundMs = TestCopy::boundMs);
    // Whether this is the copy `run` started.
    static bool isTheCopy(const char* variable);
    // Shows `field` in a window of its own and gives it the keyboard, for
    // typing and pasting into; false when it did not get it in time.
    static bool focusToTypeInto(QWidget& field);
};
