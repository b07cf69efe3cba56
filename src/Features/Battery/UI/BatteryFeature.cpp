#include "Features/Battery/UI/BatteryFeature.h"

#include "Base/Files/ApplicationSupport.h"
#include "Features/Battery/BatteryHomeTile.h"
#include "Features/Battery/BatteryService.h"
#include "Features/Battery/UI/BatterySectionView.h"
#include "Platform/Backends.h"
#include "Platform/Devices/DevicesBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Services/KeepAwakeControl.h"
#include "Shell/ServiceDemand/ServiceDemand.h"
#include "UI/FeatureContext.h"

#include <QDir>

namespace Features::Battery {

BatteryFeature::BatteryFeature(Platform::Backends& platform, Core::SharedTick& tick,
                               const Bluetooth::BluetoothBatteryService& bluetooth)
    : m_service(std::make_unique<BatteryService>(
          tick, platform.devices().powerSupplies(),
          QDir(Base::ApplicationSupport::directory()).filePath(QStringLiteral("power-history.json")),
          [] { return QDateTime::currentDateTimeUtc(); }))
    , m_bluetooth(bluetooth)
{
}

BatteryFeature::~BatteryFeature() = default;

void BatteryFeature::install(UI::FeatureContext& context)
{
    BatteryService& service = *m_service;
    const Shell::ServiceRef<Shell::KeepAwakeControl>& keepAwake = m_keepAwake.emplace(context.services);
    context.contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::battery,
        Shell::FeatureLauncher::Control{
            [&service] { return service.isRunning(); },
            [&service] {
                service.start(Shell::ServiceDemand::startInterval(Shell::BackgroundService::battery).value_or(10.0));
            },
            [&service] { service.stop(); },
            {},
        },
    });
    context.contributions.add(Shell::Contributions::PanelSection{
        .section = Core::PanelSection::battery,
        .title = QStringLiteral("Battery"),
        .symbol = QStringLiteral("battery.100"),
        .summary = QStringLiteral("Charge, health, accessories and keeping the computer awake"),
        .keywords = {"power", "charge", "charging"},
        .missingTile = QStringLiteral("No battery"),
        .make = [&service, &bluetooth = m_bluetooth, &contributions = context.contributions]() -> QWidget* {
            QList<std::function<QWidget*()>> cards;
            for (const Shell::Contributions::SectionCard& card : contributions.sectionCards(Core::PanelSection::battery))
                cards.append(card.make);
            return new BatterySectionView(service, bluetooth, cards);
        },
        .tile = [&service, &keepAwake] {
            return BatteryHomeTile::state(service.info(), keepAwake && keepAwake->isActive());
        },
        .watchTile = [&service, &keepAwake](QObject* context, std::function<void()> changed) {
            QObject::connect(&service, &BatteryService::infoChanged, context, changed);
            if (keepAwake)
                keepAwake->watch(context, changed);
        },
    });
}

} // namespace Features::Battery
