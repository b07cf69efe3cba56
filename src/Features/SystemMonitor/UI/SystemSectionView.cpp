#include "Features/SystemMonitor/UI/SystemSectionView.h"

#include "Features/Battery/BatteryService.h"
#include "Features/SystemMonitor/Section/MonitorSnapshot.h"
#include "Core/Readings/Sampling/SystemMonitor.h"
#include "Features/SystemMonitor/Section/HardwareCardModel.h"
#include "Features/SystemMonitor/Section/MemoryCardModel.h"
#include "Features/SystemMonitor/Section/SensorsCardModel.h"
#include "Features/SystemMonitor/Section/SystemGlanceModel.h"
#include "Core/Readings/Sensors/SensorService.h"
#include "Features/SystemMonitor/UI/HardwareCardView.h"
#include "Features/SystemMonitor/UI/MemoryCardView.h"
#include "Features/SystemMonitor/UI/SensorsCardView.h"
#include "Features/SystemMonitor/UI/SystemGlanceView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Features::SystemMonitor {

namespace {

constexpr int columnSpacing = 16;
constexpr int glanceSpacing = 10;

QVBoxLayout* sectionColumn()
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(columnSpacing);
    return column;
}

} // namespace

SystemSectionView::SystemSectionView(Core::SystemMonitor& monitor, const Battery::BatteryService& battery,
                                     Core::SensorService& sensors, Form form, StrainCard strainCard, QWidget* parent)
    : QWidget(parent)
    , m_monitor(monitor)
    , m_battery(battery)
    , m_sensors(sensors)
    , m_form(form)
    , m_strainCard(std::move(strainCard))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(glanceSpacing);
    connect(&m_monitor, &Core::SystemMonitor::changed, this, &SystemSectionView::refresh);
    connect(&m_sensors, &Core::SensorService::changed, this, &SystemSectionView::refresh);
    if (m_form == Form::wide)
        connect(&m_battery, &Battery::BatteryService::infoChanged, this, &SystemSectionView::refresh);
    rebuild();
}

void SystemSectionView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_stale)
        rebuild();
}

void SystemSectionView::refresh()
{
    // Off screen the cards wait: the next show draws the latest readings.
    if (isVisible())
        rebuild();
    else
        m_stale = true;
}

void SystemSectionView::rebuild()
{
    m_stale = false;
    setUpdatesEnabled(false);
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_form == Form::wide) {
        m_layout->addWidget(wideForm());
    } else {
        addStrainCard(m_layout);
        m_layout->addWidget(compactForm());
    }
    m_layout->addStretch(1);
    setUpdatesEnabled(true);
}

QWidget* SystemSectionView::wideForm()
{
    const MonitorSnapshot readings = MonitorSnapshot::of(m_monitor);
    const auto& battery = m_battery.info();
    auto* form = new QWidget;
    auto* columns = new QHBoxLayout(form);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(columnSpacing);

    QVBoxLayout* left = sectionColumn();
    auto* hardware = new HardwareCardView(
        HardwareCardModel::of(readings, battery ? std::optional<int>(battery->percentage) : std::nullopt),
        {m_showingCores, m_showingEnergyUsers, [this](bool on) { m_showingCores = on; },
         [this](bool on) { m_showingEnergyUsers = on; }});
    hardware->setObjectName(QStringLiteral("hardwareCard"));
    left->addWidget(hardware);
    if (const auto memory = MemoryCardModel::of(readings)) {
        auto* card = new MemoryCardView(*memory);
        card->setObjectName(QStringLiteral("memoryCard"));
        left->addWidget(card);
    }
    left->addStretch(1);
    columns->addLayout(left, 1);

    QVBoxLayout* right = sectionColumn();
    addStrainCard(right);
    if (const auto sensors = SensorsCardModel::of(m_sensors.isAvailable(), m_sensors.temperatures(), m_sensors.power(),
                                                  m_sensors.voltage(), m_sensors.fans())) {
        auto* card = new SensorsCardView(*sensors);
        card->setObjectName(QStringLiteral("sensorsCard"));
        right->addWidget(card);
    }
    right->addStretch(1);
    columns->addLayout(right, 1);
    return form;
}

void SystemSectionView::addStrainCard(QVBoxLayout* column)
{
    if (!m_strainCard)
        return;
    if (QWidget* card = m_strainCard()) {
        card->setObjectName(QStringLiteral("strainCard"));
        column->addWidget(card);
    }
}

QWidget* SystemSectionView::compactForm()
{
    auto* glance = new SystemGlanceView(SystemGlanceModel::of(MonitorSnapshot::of(m_monitor), m_sensors.temperatures()));
    glance->setObjectName(QStringLiteral("glanceCard"));
    return glance;
}

} // namespace Features::SystemMonitor
