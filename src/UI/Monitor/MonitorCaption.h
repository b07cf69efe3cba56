#pragma once

#include "UI/Kit/ElidedLabel.h"

#include <QColor>

namespace UI {

// One line of a monitor card at 11 in its tint, ending in "…" rather than
// wrapping.
class MonitorCaption : public ElidedLabel {
public:
    MonitorCaption(const QString& text, const QColor& tint, QWidget* parent = nullptr);

    QColor tint() const { return m_tint; }

private:
    QColor m_tint;
};

} // namespace UI
