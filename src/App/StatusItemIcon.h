#pragma once

#include <QIcon>

// The status item's glyph, drawn rather than loaded so that it scales.
class StatusItemIcon {
public:
    static QIcon image();
};
