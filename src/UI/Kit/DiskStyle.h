#pragma once

#include <QColor>

class QPalette;

namespace UI {

// Colours the storage pages and the page cards share.
class DiskStyle {
public:
    // The plate behind a card: the text colour, barely there.
    static QColor cardFill(const QPalette& palette);
};

} // namespace UI
