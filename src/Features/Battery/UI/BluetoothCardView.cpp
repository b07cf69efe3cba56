#include "Features/Battery/UI/BluetoothCardView.h"

#include "Features/Battery/BluetoothCardModel.h"
#include "Features/Battery/UI/ChargeColours.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Panel/Charts/UsageBar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Battery {

namespace {

QLabel* levelLabel(const QString& text, int pixelSize, int width, Qt::Alignment alignment, UI::TextStyle::Tone tone,
                   QFont::Weight weight)
{
    QLabel* label = UI::TextStyle::label(text, pixelSize, nullptr, tone, weight);
    label->setFixedWidth(width);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QWidget* bluetoothContent(const BluetoothCardModel& model, const QPalette& palette)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(UI::TextStyle::label(QStringLiteral("Bluetooth"), 11, nullptr, UI::TextStyle::Tone::secondary));
    for (const BluetoothCardModel::Accessory& accessory : model.accessories) {
        auto* lines = new QVBoxLayout;
        lines->setSpacing(5);
        auto* name = new UI::ElidedLabel(accessory.name);
        UI::TextStyle::setPixelSize(name, 12);
        lines->addWidget(name);
        for (const BluetoothCardModel::Level& level : accessory.levels) {
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            row->addWidget(levelLabel(level.label, 10, 42, Qt::AlignLeft, UI::TextStyle::Tone::secondary, QFont::Normal));
            row->addWidget(new UI::UsageBar(level.fill, ChargeColours::colour(level.colour, palette)), 1);
            row->addWidget(levelLabel(level.text, 10, 32, Qt::AlignRight, UI::TextStyle::Tone::primary, QFont::Medium));
            lines->addLayout(row);
        }
        column->addLayout(lines);
    }
    return content;
}

} // namespace

BluetoothCardView::BluetoothCardView(const BluetoothCardModel& model, QWidget* parent)
    : UI::PanelCard(bluetoothContent(model, QGuiApplication::palette()), parent)
{
}

} // namespace Features::Battery
