#include "UI/Kit/DiskFigure.h"

#include "UI/Kit/TextStyle.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace UI {

namespace {
constexpr int figureUnitSpacing = 4;
} // namespace

DiskFigure::DiskFigure(const QString& value, const QString& unit, int size, QWidget* parent)
    : QWidget(parent)
    , m_value(value)
    , m_unit(unit)
    , m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(unit.isEmpty() ? value : value + QLatin1Char(' ') + unit);
}

QFont DiskFigure::valueFont() const
{
    QFont result = font();
    result.setPixelSize(m_size);
    result.setWeight(QFont::DemiBold);
    return result;
}

QFont DiskFigure::unitFont() const
{
    QFont result = font();
    result.setPixelSize(std::max(1, m_size / 2));
    result.setWeight(QFont::Medium);
    return result;
}

int DiskFigure::baseline() const
{
    return QFontMetrics(valueFont()).ascent();
}

QSize DiskFigure::sizeHint() const
{
    const QFontMetrics value(valueFont());
    int width = value.horizontalAdvance(m_value);
    if (!m_unit.isEmpty())
        width += figureUnitSpacing + QFontMetrics(unitFont()).horizontalAdvance(m_unit);
    return {width, value.height()};
}

QSize DiskFigure::minimumSizeHint() const
{
    return sizeHint();
}

void DiskFigure::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int base = baseline();
    painter.setFont(valueFont());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPoint(0, base), m_value);
    if (m_unit.isEmpty())
        return;
    const int x = QFontMetrics(valueFont()).horizontalAdvance(m_value) + figureUnitSpacing;
    painter.setFont(unitFont());
    painter.setPen(TextStyle::colour(this, TextStyle::Tone::secondary));
    painter.drawText(QPoint(x, base), m_unit);
}

} // namespace UI
