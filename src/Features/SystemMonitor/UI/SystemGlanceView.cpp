#include "Features/SystemMonitor/UI/SystemGlanceView.h"

#include "Features/SystemMonitor/Section/SystemGlanceModel.h"
#include "Features/SystemMonitor/UI/MonitorTintColours.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/Charts/UsageBar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace Features::SystemMonitor {

namespace {

// One temperature of the glance on a faint rounded plate.
class GlanceTile : public QWidget {
public:
    GlanceTile(const SystemGlanceModel::Tile& tile, const QPalette& palette)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(10, 8, 10, 8);
        column->setSpacing(2);
        column->addWidget(MonitorTintColours::label(tile.title, 10, MonitorTint::secondary, palette));
        column->addWidget(MonitorTintColours::label(tile.value, 15, MonitorTint::primary, palette, QFont::Medium));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(UI::PanelColours::withOpacity(UI::PanelColours::from(palette()).quaternary, 0.5));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

QHBoxLayout* titleAndValue(const QString& title, const QString& value, MonitorTint valueTint, const QPalette& palette)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(MonitorTintColours::label(title, 12, MonitorTint::primary, palette));
    row->addStretch(1);
    row->addWidget(MonitorTintColours::label(value, 12, valueTint, palette));
    return row;
}

QWidget* glanceContent(const SystemGlanceModel& model, const QPalette& palette)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    for (const auto& bar : model.bars) {
        auto* lines = new QVBoxLayout;
        lines->setSpacing(5);
        lines->addLayout(titleAndValue(bar.title, bar.value, MonitorTint::secondary, palette));
        lines->addWidget(new UI::UsageBar(bar.fill, MonitorTintColours::colour(MonitorTint::blue, palette)));
        column->addLayout(lines);
    }
    if (!model.status.isEmpty()) {
        column->addWidget(MonitorTintColours::divider());
        for (const auto& row : model.status)
            column->addLayout(titleAndValue(row.title, row.value, row.tint, palette));
    }
    if (!model.tiles.isEmpty()) {
        column->addWidget(MonitorTintColours::divider());
        auto* tiles = new QHBoxLayout;
        tiles->setSpacing(8);
        for (const auto& tile : model.tiles)
            tiles->addWidget(new GlanceTile(tile, palette), 1);
        column->addLayout(tiles);
    }
    return content;
}

} // namespace

SystemGlanceView::SystemGlanceView(const SystemGlanceModel& model, QWidget* parent)
    : UI::PanelCard(glanceContent(model, QGuiApplication::palette()), parent)
{
}

} // namespace Features::SystemMonitor
