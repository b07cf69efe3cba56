#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace Platform {
struct DisplayOutput;
}

namespace Features::NotchHub {

// One display's frames and top insets, in the hub's screen coordinates:
// origin at the bottom left of the primary screen, y upwards, so the top
// edge of a screen is its largest y.
struct NotchScreen {
    quint32 id = 0;
    QRectF frame;
    // Without the desktop's panels (the work area).
    QRectF visibleFrame;
    // The height of a camera housing; 0 on a display without one.
    double safeAreaTop = 0;
    std::optional<QRectF> auxiliaryLeft;
    std::optional<QRectF> auxiliaryRight;
    bool isBuiltIn = false;

    bool hasNotch() const { return safeAreaTop > 0 && auxiliaryLeft && auxiliaryRight; }

    // A rectangle between Qt's coordinates (y down, the virtual desktop's
    // origin) and these, given the bottom edge of the primary screen in
    // Qt's coordinates; the same turn both ways.
    static QRectF flipped(const QRectF& rect, double primaryBottom);

    // One of Qt's screens by its name, its geometry and work area (y down):
    // the output of the same connector gives its id, and is built in when
    // its connector type is Panel (eDP, LVDS, DSI). No housing is reported.
    static NotchScreen fromScreen(const QString& name, const QRectF& geometry, const QRectF& available,
                                  double primaryBottom, const QList<Platform::DisplayOutput>& outputs);

    bool operator==(const NotchScreen&) const = default;
};

} // namespace Features::NotchHub
