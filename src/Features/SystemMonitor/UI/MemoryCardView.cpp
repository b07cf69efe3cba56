#include "Features/SystemMonitor/UI/MemoryCardView.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/SystemMonitor/Section/HardwareCardModel.h"
#include "Features/SystemMonitor/Section/MemoryCardModel.h"
#include "Features/SystemMonitor/UI/MonitorTintColours.h"
#include "UI/Kit/Symbols.h"
#include "UI/Panel/Charts/SegmentKey.h"
#include "UI/Panel/Charts/Sparkline.h"
#include "UI/Panel/Charts/StackedBar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace Features::SystemMonitor {

namespace {

// The pressure level's dot and name on a faint capsule of its colour.
class PressureBadge : public QWidget {
public:
    PressureBadge(const QString& text, const QColor& colour)
        : m_text(text)
        , m_colour(colour)
    {
        QFont badgeFont = font();
        badgeFont.setPixelSize(11);
        badgeFont.setWeight(QFont::Medium);
        setFont(badgeFont);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return {horizontalPadding * 2 + dot + 4 + metrics.horizontalAdvance(m_text), verticalPadding * 2 + metrics.height()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor fill = m_colour;
        fill.setAlphaF(0.15);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.setBrush(m_colour);
        painter.drawEllipse(QRectF(horizontalPadding, (height() - dot) / 2.0, dot, dot));
        painter.setPen(m_colour);
        painter.drawText(rect().adjusted(horizontalPadding + dot + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    static constexpr int horizontalPadding = 8;
    static constexpr int verticalPadding = 3;
    static constexpr int dot = 6;
    QString m_text;
    QColor m_colour;
};

QHBoxLayout* memoryRow(int spacing)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

QWidget* memoryContent(const MemoryCardModel& model, const QPalette& palette)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(MonitorTintColours::label(QStringLiteral("Memory"), 11, MonitorTint::secondary, palette));

    QHBoxLayout* pressure = memoryRow(8);
    pressure->addWidget(MonitorTintColours::label(QStringLiteral("Pressure"), 12, MonitorTint::primary, palette));
    pressure->addWidget(new PressureBadge(model.pressure.label, MonitorTintColours::colour(model.pressure.tint, palette)));
    pressure->addStretch(1);
    pressure->addWidget(MonitorTintColours::label(model.usedOfTotal, 11, MonitorTint::secondary, palette));
    column->addLayout(pressure);

    if (model.graph)
        column->addWidget(new UI::Sparkline(*model.graph, MonitorTintColours::colour(MonitorTint::teal, palette),
                                            HardwareCardModel::graphCapacity));
    if (!model.split.isEmpty()) {
        QList<UI::StackedBar::Segment> segments;
        for (const auto& segment : model.split)
            segments.append({segment.id, segment.value, MonitorTintColours::colour(segment.tint, palette)});
        column->addWidget(new UI::StackedBar(segments, model.splitTotal, 8));
        column->addWidget(new UI::SegmentKey(segments, [](double value) {
            return Base::ByteFormatting::memorySize(quint64(std::max(value, 0.0)));
        }));
    }
    if (model.swap) {
        auto* rows = new QVBoxLayout;
        rows->setSpacing(3);
        QHBoxLayout* used = memoryRow(6);
        used->addWidget(MonitorTintColours::label(QStringLiteral("Swap"), 11, MonitorTint::secondary, palette));
        used->addStretch(1);
        used->addWidget(MonitorTintColours::label(model.swap->usedOfTotal, 11, MonitorTint::primary, palette, QFont::Medium));
        rows->addLayout(used);
        QHBoxLayout* paged = memoryRow(6);
        paged->addWidget(
            MonitorTintColours::label(QStringLiteral("Paged in / out since boot"), 10, MonitorTint::tertiary, palette));
        paged->addStretch(1);
        paged->addWidget(MonitorTintColours::label(model.swap->pagedInOut, 10, MonitorTint::tertiary, palette));
        rows->addLayout(paged);
        column->addLayout(rows);
    }
    if (model.uptime) {
        QHBoxLayout* uptime = memoryRow(5);
        auto* clock = new QLabel;
        clock->setPixmap(UI::Symbols::tinted(QStringLiteral("clock"),
                                             MonitorTintColours::colour(MonitorTint::tertiary, palette), 10));
        uptime->addWidget(clock);
        uptime->addWidget(MonitorTintColours::label(*model.uptime, 11, MonitorTint::tertiary, palette));
        uptime->addStretch(1);
        column->addLayout(uptime);
    }
    return content;
}

} // namespace

MemoryCardView::MemoryCardView(const MemoryCardModel& model, QWidget* parent)
    : UI::PanelCard(memoryContent(model, QGuiApplication::palette()), parent)
{
}

} // namespace Features::SystemMonitor
