#include "Features/Compress/UI/SizeBar.h"

#include "Base/Text/ByteFormatting.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Features::Compress {

SizeBar::SizeBar(const QString& label, const QColor& tint, QWidget* parent)
    : QWidget(parent)
    , m_size(UI::TextStyle::label(QString(), 11, this))
    , m_tint(tint)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, barHeight + 3);
    column->setSpacing(3);
    auto* row = new QHBoxLayout;
    row->addWidget(UI::TextStyle::label(label, 11, this, UI::TextStyle::Tone::secondary));
    row->addStretch();
    row->addWidget(m_size);
    column->addLayout(row);
    setValue(0, 0);
}

void SizeBar::setValue(qint64 bytes, double fraction)
{
    m_size->setText(Base::ByteFormatting::size(static_cast<quint64>(std::max<qint64>(0, bytes))));
    m_fraction = fraction;
    update();
}

QString SizeBar::sizeText() const
{
    return m_size->text();
}

double SizeBar::fillWidth(double available, double fraction)
{
    const double share = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
    return std::max(static_cast<double>(shortestFill), available * share);
}

void SizeBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, height() - barHeight, width(), barHeight);
    QColor trackColour = palette().color(QPalette::WindowText);
    trackColour.setAlphaF(0.08);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColour);
    painter.drawRoundedRect(track, barHeight / 2.0, barHeight / 2.0);
    painter.setBrush(m_tint);
    painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(fillWidth(track.width(), m_fraction), barHeight)),
                            barHeight / 2.0, barHeight / 2.0);
}

} // namespace Features::Compress
