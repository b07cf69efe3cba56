#include "Features/KeepAwake/KeepAwakePaletteSource.h"

#include "Features/KeepAwake/KeepAwakeService.h"

namespace Features::KeepAwake {

KeepAwakePaletteSource::KeepAwakePaletteSource(KeepAwakeService& service)
    : m_service(service)
{
}

Shell::PaletteSource::Rows KeepAwakePaletteSource::rows(const Shell::PaletteOpening&)
{
    const bool active = m_service.isActive();
    return {Shell::ActionFields{
        .id = QStringLiteral("power.keepAwake"),
        .title = active ? QStringLiteral("Let this computer sleep again") : QStringLiteral("Keep this computer awake"),
        .symbol = active ? QStringLiteral("cup.and.saucer.fill") : QStringLiteral("cup.and.saucer"),
        .group = QStringLiteral("Power"),
        .run = [&service = m_service] { service.toggle(); },
        .keywords = {QStringLiteral("caffeine"), QStringLiteral("caffeinate"), QStringLiteral("amphetamine"),
                     QStringLiteral("sleep"), QStringLiteral("insomnia"), QStringLiteral("stay awake"),
                     QStringLiteral("prevent sleep")},
    }};
}

} // namespace Features::KeepAwake
