#include "Features/NotchHub/NotchChipFace.h"

#include "Features/Timers/TimerFormat.h"

namespace Features::NotchHub {

NotchChipFace NotchChipFace::keepAwake(bool isActive, std::optional<int> secondsRemaining)
{
    QString detail = QStringLiteral("Off");
    if (isActive)
        detail = secondsRemaining ? Timers::TimerFormat::duration(double(*secondsRemaining)) : QStringLiteral("On");
    return {isActive ? QStringLiteral("cup.and.saucer.fill") : QStringLiteral("cup.and.saucer"), QStringLiteral("Keep awake"),
            detail, isActive, {}};
}

NotchChipFace NotchChipFace::shelf(int items)
{
    return {items > 0 ? QStringLiteral("tray.full") : QStringLiteral("tray"), QStringLiteral("Shelf"), QString::number(items),
            items > 0, QStringLiteral("Drop files here to put them on the Shelf")};
}

NotchChipFace NotchChipFace::input(const std::optional<QString>& abbreviation, const std::optional<QString>& name)
{
    return {QStringLiteral("globe"), QStringLiteral("Input"), abbreviation.value_or(QStringLiteral("None")), false,
            name.value_or(QString())};
}

} // namespace Features::NotchHub
