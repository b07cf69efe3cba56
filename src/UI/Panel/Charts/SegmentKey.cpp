#include "UI/Panel/Charts/SegmentKey.h"

#include "UI/Kit/TextStyle.h"
#include "UI/Panel/PanelColours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace UI {

namespace {

constexpr int swatchSize = 6;

QLabel* swatch(const QColor& colour, qreal ratio)
{
    QPixmap pixmap(QSize(swatchSize, swatchSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(0, 0, swatchSize, swatchSize), 1, 1);
    auto* label = new QLabel;
    label->setPixmap(pixmap);
    label->setFixedSize(swatchSize, swatchSize);
    return label;
}

} // namespace

SegmentKey::SegmentKey(const QList<StackedBar::Segment>& segments, std::function<QString(double)> format,
                       QWidget* parent)
    : QWidget(parent)
{
    const PanelColours colours = PanelColours::from(palette());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(7);
    for (const StackedBar::Segment& segment : segments) {
        auto* entry = new QHBoxLayout;
        entry->setSpacing(3);
        entry->addWidget(swatch(segment.colour, devicePixelRatioF()), 0, Qt::AlignVCenter);
        QLabel* name = TextStyle::label(segment.id, 9, this);
        QPalette tertiary = name->palette();
        tertiary.setColor(QPalette::WindowText, colours.tertiary);
        name->setPalette(tertiary);
        name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        entry->addWidget(name, 0, Qt::AlignVCenter);
        entry->addWidget(TextStyle::label(format ? format(segment.value) : QString(), 10, this,
                                          TextStyle::Tone::secondary, QFont::Medium),
                         0, Qt::AlignVCenter);
        row->addLayout(entry);
    }
    row->addStretch(1);
}

} // namespace UI
