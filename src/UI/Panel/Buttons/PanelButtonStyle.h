#pragma once

#include <QFont>
#include <QSize>

class QPainter;
class QPalette;
class QRectF;
class QString;

namespace UI {

// The look of the small buttons inside section views: 11 px medium text,
// padded 10 by 4, on a capsule of the primary colour at 10 % (20 % while
// pressed), the whole at 40 % opacity when disabled.
class PanelButtonStyle {
public:
    static QFont font(QFont base);
    static QSize sizeFor(const QString& text, const QFont& base);
    static qreal fillOpacity(bool pressed) { return pressed ? 0.2 : 0.1; }
    static qreal opacity(bool enabled) { return enabled ? 1 : 0.4; }
    // The bezel with its label, in `rect`.
    static void paint(QPainter& painter, const QRectF& rect, const QString& text, const QPalette& palette, bool pressed,
                      bool enabled);
};

} // namespace UI
