#include "UI/Kit/OrderArrow.h"

#include "UI/Kit/Symbols.h"

#include <QToolButton>

namespace UI {

QToolButton* OrderArrow::make(Direction direction, const QString& title, bool enabled)
{
    const bool up = direction == Direction::up;
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(Symbols::icon(up ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down")));
    button->setToolTip(up ? QStringLiteral("Move up") : QStringLiteral("Move down"));
    button->setAccessibleName(QStringLiteral("Move ") + title + (up ? QStringLiteral(" up") : QStringLiteral(" down")));
    button->setEnabled(enabled);
    return button;
}

} // namespace UI
