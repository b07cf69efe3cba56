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
    // Window-system pixels per unit of `frame` (2 at 200 %).
    double devicePixelRatio = 1;

    bool hasNotch() const { return safeAreaTop > 0 && auxiliaryLeft && auxiliaryRight; }

    // A rectangle between Qt's coordinates (y down, the virtual desktop's
    // origin) and these, given the bottom edge of the primary screen in
    // Qt's coordinates; the same turn both ways.
    static QRectF flipped(const QRectF& rect, double primaryBottom);

    // The screen in the window system's pixels, y down, as its windows'
    // frames are given: Qt keeps a screen's top left where the window system
    // has it and divides only its size by the scale.
    QRectF rootPixels(double primaryBottom) const;

    // One of Qt's screens by its name, its geometry and work area (y down):
    // the output of the same connector gives its id, and is built in when
    // its connector type is Panel (eDP, LVDS, DSI). No housing is reported.
    static NotchScreen fromScreen(const QString& name, const QRectF& geometry, const QRectF& available,
                                  double primaryBottom, const QList<Platform::DisplayOutput>& outputs,
                                  double devicePixelRatio = 1);

    bool operator==(const NotchScreen&) const = default;
};

} // namespace Features::NotchHub
