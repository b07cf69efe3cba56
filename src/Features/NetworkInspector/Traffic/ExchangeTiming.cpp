#include "Features/NetworkInspector/Traffic/ExchangeTiming.h"

#include <array>

namespace Features::NetworkInspector {

namespace {

constexpr std::array<const char*, 6> phaseLabels{"Name lookup", "Connection", "Request sent",
                                                 "Waiting (time to first byte)", "Content download", "Tunnel open"};

} // namespace

QString ExchangeTiming::label(Phase phase)
{
    return QString::fromLatin1(phaseLabels.at(std::size_t(phase)));
}

std::optional<ExchangeTiming::Phase> ExchangeTiming::phaseLabelled(QStringView label)
{
    for (std::size_t index = 0; index < phaseLabels.size(); ++index) {
        if (label == QLatin1String(phaseLabels.at(index)))
            return Phase(index);
    }
    return std::nullopt;
}

} // namespace Features::NetworkInspector
