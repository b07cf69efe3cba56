#include "UI/Kit/DiskFigure.h"

#include "Base/Text/ByteFormatting.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace UI {

DiskFigure::DiskFigure(const QString& value, const QString& unit, int size, QWidget* parent)
    : QWidget(parent)
    , m_value(TextStyle::label(value, size, this, TextStyle::Tone::primary, QFont::DemiBold))
    , m_unit(TextStyle::label(unit, std::max(1, size / 2), this, TextStyle::Tone::secondary, QFont::Medium))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // Bottom-aligned with the unit raised by the difference of the descents
    // puts both texts on one baseline.
    const int lift = std::max(0, m_value->fontMetrics().descent() - m_unit->fontMetrics().descent());
    m_unit->setContentsMargins(0, 0, 0, lift);
    row->addWidget(m_value, 0, Qt::AlignBottom);
    row->addWidget(m_unit, 0, Qt::AlignBottom);
    row->addStretch(1);
    m_unit->setVisible(!unit.isEmpty());
}

DiskFigure* DiskFigure::ofBytes(qint64 bytes, int size, QWidget* parent)
{
    const Parts parts = DiskFigure::bytes(bytes);
    return new DiskFigure(parts.value, parts.unit, size, parent);
}

void DiskFigure::setParts(const Parts& parts)
{
    m_value->setText(parts.value);
    m_unit->setText(parts.unit);
    m_unit->setVisible(!parts.unit.isEmpty());
}

QString DiskFigure::value() const
{
    return m_value->text();
}

QString DiskFigure::unit() const
{
    return m_unit->text();
}

DiskFigure::Parts DiskFigure::split(const QString& text)
{
    const qsizetype space = text.lastIndexOf(QLatin1Char(' '));
    if (space < 0)
        return {text, {}};
    return {text.left(space), text.mid(space + 1)};
}

DiskFigure::Parts DiskFigure::bytes(qint64 bytes)
{
    return split(Base::ByteFormatting::size(quint64(std::max<qint64>(0, bytes))));
}

} // namespace UI
