#pragma once

#include <QRectF>
#include <QString>

namespace Features::WindowSwitcher {

// One window of an application: `index` is its place in the application's
// window list and, with the pid, names it for the life of one list.
struct SwitcherWindow {
    qint32 pid = 0;
    int index = 0;
    QString title;
    bool isMinimized = false;
    QRectF frame; // global, top-left origin

    // "412.3" for pid 412, index 3.
    QString itemID() const { return QString::number(pid) + u'.' + QString::number(index); }

    bool operator==(const SwitcherWindow&) const = default;
};

} // namespace Features::WindowSwitcher
