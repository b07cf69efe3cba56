#include "Features/Battery/UI/BatterySectionView.h"

#include "Features/Battery/BatteryCardFigures.h"
#include "Features/Battery/BatteryService.h"
#include "Features/Battery/BluetoothCardModel.h"
#include "Features/Battery/UI/BluetoothCardView.h"
#include "Features/Battery/UI/ChargeColours.h"
#include "Features/Battery/UI/PowerHistoryChart.h"
#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Panel/PanelCard.h"
#include "UI/Panel/PanelColours.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Features::Battery {

namespace {

QFrame* divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// A capsule track with the charge over it from the leading edge.
class ChargeBar : public QWidget {
public:
    ChargeBar(double fraction, QColor fill, QColor track)
        : m_fraction(fraction)
        , m_fill(std::move(fill))
        , m_track(std::move(track))
    {
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = height() / 2.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_track);
        painter.drawRoundedRect(rect(), radius, radius);
        painter.setBrush(m_fill);
        painter.drawRoundedRect(QRectF(0, 0, width() * m_fraction, height()), radius, radius);
    }

private:
    double m_fraction;
    QColor m_fill;
    QColor m_track;
};

QWidget* figuresRow(const QList<std::pair<QString, QString>>& figures, const UI::PanelColours& colours)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (qsizetype index = 0; index < figures.size(); ++index) {
        if (index > 0) {
            auto* line = new QFrame;
            line->setFrameShape(QFrame::VLine);
            line->setFixedHeight(28);
            layout->addWidget(line);
        }
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        QLabel* value = UI::TextStyle::label(figures[index].second, 14, nullptr, colours.primary, QFont::Medium);
        QLabel* title = UI::TextStyle::label(figures[index].first, 10, nullptr, colours.secondary);
        value->setAlignment(Qt::AlignCenter);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(value);
        column->addWidget(title);
        layout->addLayout(column, 1);
    }
    return row;
}

QWidget* symbolLine(const QString& symbol, const QString& text, const UI::PanelColours& colours)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    auto* icon = new QLabel;
    icon->setPixmap(UI::Symbols::tinted(symbol, colours.secondary, 10));
    layout->addWidget(icon);
    layout->addWidget(UI::TextStyle::label(text, 11, nullptr, colours.secondary), 1);
    return row;
}

} // namespace

BatterySectionView::BatterySectionView(BatteryService& service, const Bluetooth::BluetoothBatteryService& bluetooth,
                                       const QList<std::function<QWidget*()>>& addedCards, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_bluetooth(bluetooth)
{
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(10);
    auto* parts = new QWidget;
    m_layout = new QVBoxLayout(parts);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);
    outer->addWidget(parts);
    for (const std::function<QWidget*()>& make : addedCards)
        if (QWidget* card = make ? make() : nullptr)
            outer->addWidget(card);
    outer->addStretch(1);
    connect(&m_service, &BatteryService::infoChanged, this, &BatterySectionView::rebuild);
    connect(&m_service, &BatteryService::historyChanged, this, &BatterySectionView::rebuild);
    connect(&m_bluetooth, &Bluetooth::BluetoothBatteryService::devicesChanged, this, &BatterySectionView::rebuild);
    rebuild();
}

void BatterySectionView::rebuild()
{
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_layout->addWidget(batteryCard());
    if (QWidget* card = bluetoothCard())
        m_layout->addWidget(card);
}

QWidget* BatterySectionView::batteryCard()
{
    const auto& info = m_service.info();
    if (!info) {
        QLabel* none = UI::TextStyle::label(QStringLiteral("No battery in this computer"), 13,
                                            nullptr, UI::PanelColours::from(palette()).secondary);
        return new UI::PanelCard(none);
    }
    return new UI::PanelCard(batteryContent(*info));
}

QWidget* BatterySectionView::batteryContent(const BatteryInfo& info)
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(2);
    header->addWidget(UI::TextStyle::label(QString::number(info.percentage), 30, nullptr, colours.primary,
                                           QFont::Medium), 0, Qt::AlignBottom);
    header->addWidget(UI::TextStyle::label(QStringLiteral("%"), 15, nullptr, colours.secondary), 0, Qt::AlignBottom);
    header->addStretch(1);
    auto* trailing = new QVBoxLayout;
    trailing->setSpacing(1);
    for (QLabel* label : {UI::TextStyle::label(BatteryCardFigures::stateText(info), 12, nullptr, colours.primary),
                          info.timeLabel() ? UI::TextStyle::label(*info.timeLabel(), 11, nullptr,
                                                                  colours.secondary) : nullptr,
                          info.powerLabel() ? UI::TextStyle::label(*info.powerLabel(), 11, nullptr,
                                                                   colours.secondary) : nullptr}) {
        if (label) {
            label->setAlignment(Qt::AlignRight);
            trailing->addWidget(label);
        }
    }
    header->addLayout(trailing);
    rows->addLayout(header);

    rows->addWidget(new ChargeBar(BatteryCardFigures::chargeFraction(info),
                                  ChargeColours::colour(BatteryCardFigures::chargeColour(info), palette()), colours.quaternary));
    if (info.isOptimizedChargingEngaged)
        rows->addWidget(symbolLine(QStringLiteral("leaf"), QStringLiteral("Charging on hold to protect the battery"), colours));
    rows->addWidget(divider());
    rows->addWidget(figuresRow({{QStringLiteral("Cycles"), BatteryCardFigures::cycles(info)},
                                {QStringLiteral("Capacity"), BatteryCardFigures::capacity(info)},
                                {QStringLiteral("Temp"), BatteryCardFigures::temperature(info)}},
                               colours));
    if (const auto capacity = info.capacityLabel())
        rows->addWidget(symbolLine(QStringLiteral("bolt.batteryblock"), *capacity, colours));
    if (BatteryCardFigures::showsElectrical(info))
        rows->addWidget(figuresRow({{QStringLiteral("Voltage"), BatteryCardFigures::volts(info)},
                                    {QStringLiteral("Current"), BatteryCardFigures::amps(info)},
                                    {QStringLiteral("Power"), BatteryCardFigures::watts(info)}},
                                   colours));
    if (const QString adapter = BatteryCardFigures::adapterLine(info); !adapter.isEmpty())
        rows->addWidget(symbolLine(QStringLiteral("powerplug"), adapter, colours));
    rows->addWidget(divider());
    rows->addWidget(new PowerHistoryChart(m_service.history(), QDateTime::currentDateTimeUtc(),
                                          [this] { m_service.forgetHistory(); }));
    return content;
}

QWidget* BatterySectionView::bluetoothCard()
{
    const auto model = BluetoothCardModel::of(m_bluetooth.reporting());
    return model ? new BluetoothCardView(*model) : nullptr;
}

} // namespace Features::Battery
