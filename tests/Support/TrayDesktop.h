#pragma once

#include <QString>

// Runs `childTest` in a copy of the test program (DisplayProcess) on a
// private 1366×768 desktop under openbox with trayer at its defaults (26
// high along the bottom, its icons centred, no strut); `variable` carries
// the display's name to the copy. Skips where this is the copy, or trayer or
// the desktop is missing.
void runUnderOpenboxWithTrayer(const QString& childTest, const char* variable);
