#pragma once

#include <QString>

class QToolButton;

namespace UI {

// An arrow that moves a settings row one place: borderless, "Move up" as its
// help, "Move <title> up" for assistive technology. The caller connects it.
class OrderArrow {
public:
    enum class Direction { up, down };

    static QToolButton* make(Direction direction, const QString& title, bool enabled);
};

} // namespace UI
