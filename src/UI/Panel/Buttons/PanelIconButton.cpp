#include "UI/Panel/Buttons/PanelIconButton.h"

#include "UI/Kit/Symbols.h"
#include "UI/Panel/PanelColours.h"

namespace UI {

PanelIconButton::PanelIconButton(const QString& symbol, const QString& text, int side, QWidget* parent, bool plate)
    : QToolButton(parent)
{
    setIcon(Symbols::icon(symbol));
    setIconSize(QSize(side * 11 / 18, side * 11 / 18));
    setFixedSize(side, side);
    setToolTip(text);
    setAccessibleName(text);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    if (plate) {
        const QColor fill = PanelColours::withOpacity(PanelColours::from(palette()).primary, 0.08);
        setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: %1px; background: %2; }")
                          .arg(side / 2)
                          .arg(fill.name(QColor::HexArgb)));
    }
}

} // namespace UI
