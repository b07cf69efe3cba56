#include "Features/SystemMonitor/UI/SensorsCardView.h"

#include "Features/SystemMonitor/Section/SensorsCardModel.h"
#include "Features/SystemMonitor/UI/MonitorTintColours.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/Charts/UsageBar.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace Features::SystemMonitor {

namespace {

// One temperature on a faint rounded plate: the name, then the value.
class SensorTile : public QWidget {
public:
    SensorTile(const SensorsCardModel::Tile& tile, const QPalette& palette)
    {
        setToolTip(tile.help);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(4, 6, 4, 6);
        column->setSpacing(2);
        auto* name = new UI::ElidedLabel(tile.name);
        UI::TextStyle::setPixelSize(name, 9);
        UI::TextStyle::setTone(name, UI::TextStyle::Tone::secondary);
        column->addWidget(name, 0, Qt::AlignHCenter);
        column->addWidget(MonitorTintColours::label(tile.value, 16, tile.tint, palette, QFont::Medium), 0, Qt::AlignHCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(UI::PanelColours::withOpacity(UI::PanelColours::from(palette()).quaternary, 0.35));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

QHBoxLayout* sensorRow()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    return row;
}

QLayout* tileGrid(const QList<QList<SensorsCardModel::Tile>>& rows, const QPalette& palette)
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    for (int column = 0; column < SensorsCardModel::tilesPerRow; ++column)
        grid->setColumnStretch(column, 1);
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            grid->addWidget(new SensorTile(rows[row][column], palette), row, column);
    return grid;
}

QLayout* valueRows(const QList<SensorsCardModel::Row>& rows, const QPalette& palette)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    for (const auto& reading : rows) {
        QHBoxLayout* row = sensorRow();
        row->addWidget(MonitorTintColours::label(reading.name, 11, MonitorTint::secondary, palette));
        row->addStretch(1);
        row->addWidget(MonitorTintColours::label(reading.value, 11, MonitorTint::primary, palette, QFont::Medium));
        column->addLayout(row);
    }
    return column;
}

QLayout* fanRows(const QList<SensorsCardModel::Fan>& fans, const QPalette& palette)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    for (const auto& fan : fans) {
        auto* lines = new QVBoxLayout;
        lines->setSpacing(3);
        QHBoxLayout* title = sensorRow();
        title->addWidget(MonitorTintColours::label(fan.name, 11, MonitorTint::secondary, palette));
        title->addStretch(1);
        title->addWidget(MonitorTintColours::label(fan.speed, 11, MonitorTint::primary, palette, QFont::Medium));
        lines->addLayout(title);
        if (fan.range)
            lines->addWidget(new UI::UsageBar(*fan.range, MonitorTintColours::colour(MonitorTint::teal, palette)));
        if (fan.limits) {
            QHBoxLayout* limits = sensorRow();
            limits->addWidget(MonitorTintColours::label(fan.limits->first, 9, MonitorTint::tertiary, palette));
            limits->addStretch(1);
            limits->addWidget(MonitorTintColours::label(fan.limits->second, 9, MonitorTint::tertiary, palette));
            lines->addLayout(limits);
        }
        column->addLayout(lines);
    }
    return column;
}

QWidget* sensorsContent(const SensorsCardModel& model, const QPalette& palette)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(MonitorTintColours::label(QStringLiteral("Sensors"), 11, MonitorTint::secondary, palette));
    if (!model.tileRows.isEmpty())
        column->addLayout(tileGrid(model.tileRows, palette));
    for (const auto* rows : {&model.power, &model.voltage}) {
        if (rows->isEmpty())
            continue;
        column->addWidget(MonitorTintColours::divider());
        column->addLayout(valueRows(*rows, palette));
    }
    if (!model.fans.isEmpty()) {
        column->addWidget(MonitorTintColours::divider());
        column->addLayout(fanRows(model.fans, palette));
    }
    return content;
}

} // namespace

SensorsCardView::SensorsCardView(const SensorsCardModel& model, QWidget* parent)
    : UI::PanelCard(sensorsContent(model, QGuiApplication::palette()), parent)
{
}

} // namespace Features::SystemMonitor
