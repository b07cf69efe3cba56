#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>

namespace UI {

// The status item's glyph, drawn in code in one colour so it can follow the
// panel's appearance; the awake variant carries a dot at the top right.
class StatusItemIcon {
public:
    static QImage draw(int size, bool awake, const QColor& colour);
    static QIcon image(int size, bool awake, const QColor& colour);
    static QString accessibilityDescription(bool awake);
};

} // namespace UI
