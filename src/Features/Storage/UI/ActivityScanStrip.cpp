#include "Features/Storage/UI/ActivityScanStrip.h"

#include "Features/Storage/Activity/ActivityPageTexts.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace Features::Storage {

namespace {
constexpr double scanBarSpacing = 3;
constexpr double lowestScanBar = 3;
} // namespace

ActivityScanStrip::ActivityScanStrip(QList<Core::DiskActivityEvent> scans, QWidget* parent)
    : QWidget(parent)
    , m_scans(std::move(scans))
{
    setFixedHeight(26);
    if (m_scans.isEmpty()) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        m_none = new QLabel(QStringLiteral("No scans yet"), this);
        m_none->setTextFormat(Qt::PlainText);
        QFont font = m_none->font();
        font.setPixelSize(11);
        m_none->setFont(font);
        QPalette tertiary = m_none->palette();
        QColor colour = tertiary.color(QPalette::WindowText);
        colour.setAlphaF(0.35f);
        tertiary.setColor(QPalette::WindowText, colour);
        m_none->setPalette(tertiary);
        column->addWidget(m_none, 0, Qt::AlignBottom | Qt::AlignLeading);
    }
}

QList<ActivityScanStrip::Bar> ActivityScanStrip::bars(const QList<Core::DiskActivityEvent>& scans, double height)
{
    double longest = 0.1;
    for (const Core::DiskActivityEvent& scan : scans) {
        if (scan.duration)
            longest = std::max(longest, *scan.duration);
    }
    QList<Bar> bars;
    for (const Core::DiskActivityEvent& scan : scans) {
        if (scan.duration)
            bars.append({std::max(lowestScanBar, *scan.duration / longest * height), true, ActivityPageTexts::seconds(*scan.duration)});
        else
            bars.append({lowestScanBar, false, QStringLiteral("Not timed")});
    }
    return bars;
}

QRectF ActivityScanStrip::barRect(qsizetype index, const Bar& bar) const
{
    const double count = double(m_scans.size());
    const double barWidth = std::max(0.0, (width() - scanBarSpacing * (count - 1)) / count);
    double x = double(index) * (barWidth + scanBarSpacing);
    if (layoutDirection() == Qt::RightToLeft)
        x = width() - x - barWidth;
    return {x, height() - bar.height, barWidth, bar.height};
}

bool ActivityScanStrip::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QList<Bar> shown = bars(m_scans, height());
        for (qsizetype index = 0; index < shown.size(); ++index) {
            if (barRect(index, shown[index]).adjusted(0, -height(), 0, 0).contains(help->pos())) {
                QToolTip::showText(help->globalPos(), shown[index].help, this);
                return true;
            }
        }
        QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void ActivityScanStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QList<Bar> shown = bars(m_scans, height());
    QColor untimed = palette().color(QPalette::PlaceholderText);
    untimed.setAlphaF(0.25f);
    for (qsizetype index = 0; index < shown.size(); ++index) {
        painter.setBrush(shown[index].timed ? QColor(0x8e, 0x8e, 0x93) : untimed);
        painter.drawRoundedRect(barRect(index, shown[index]), 1.5, 1.5);
    }
}

} // namespace Features::Storage
