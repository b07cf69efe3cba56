#pragma once

#include "Shell/Palette/Action.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace Features::USB {

// The palette's device rows: what is plugged into USB, which opens the
// System page, and an explanation for keeping the computer awake with its
// lid closed, which Tessary leaves to the system.
class DevicePaletteRows {
public:
    static QList<Shell::Action> rows(const QStringList& usbNames, std::function<void()> openSystemPage);
    // "Nothing plugged in", the one name, or the count and the first three.
    static QString usbSubtitle(const QStringList& names);
};

} // namespace Features::USB
