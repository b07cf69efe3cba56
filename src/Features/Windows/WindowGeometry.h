#pragma once

#include "Features/Windows/DisplayArea.h"

#include <QList>
#include <QRectF>

#include <optional>

namespace Features::Windows {

// Rectangle arithmetic shared by the window moves and layouts; y-up.
namespace WindowGeometry {

// The index of the display holding most of `frame`; ties keep the earlier
// display and a frame on no display belongs to the first.
std::optional<qsizetype> screenContaining(const QRectF& frame, const QList<DisplayArea>& screens);
// `window` moved from the visible area `from` to `to`, keeping its relative
// place and size, capped to `to` and pushed inside it.
QRectF proportionalFrame(const QRectF& window, const QRectF& from, const QRectF& to);
bool isFilling(const QRectF& first, const QRectF& second, double tolerance);

} // namespace WindowGeometry

} // namespace Features::Windows
