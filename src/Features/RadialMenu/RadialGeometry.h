#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

namespace Features::RadialMenu {

// The ring's shape and which wedge a direction falls in. Offsets and points
// are y-up: wedge 0 is centred straight up and the indices run clockwise.
struct RadialGeometry {
    int count = 8;
    double innerRadius = 0;
    double outerRadius = 0;

    // Nothing inside the dead zone; a distance equal to the inner radius is
    // on the ring, and there is no outer limit.
    std::optional<int> wedge(QPointF offset) const;
    // "Top", "Top right" … for the wedge's middle direction.
    QString directionName(int index) const;
    // Where to centre a ring near `point` so it stays inside `area`; on an
    // axis narrower than the ring, the middle of that axis.
    static QPointF clampedCentre(QPointF point, const QRectF& area, double radius);

    bool operator==(const RadialGeometry&) const = default;
};

} // namespace Features::RadialMenu
