#include "Features/USB/DevicePaletteRows.h"

namespace Features::USB {

QString DevicePaletteRows::usbSubtitle(const QStringList& names)
{
    if (names.isEmpty())
        return QStringLiteral("Nothing plugged in");
    if (names.size() == 1)
        return names.first();
    return QString::number(names.size()) + QStringLiteral(" plugged in: ") + names.mid(0, 3).join(QStringLiteral(", "));
}

QList<Shell::Action> DevicePaletteRows::rows(const QStringList& usbNames, std::function<void()> openSystemPage)
{
    return {
        Shell::Action({
            .id = QStringLiteral("devices.usb"),
            .title = QStringLiteral("USB devices"),
            .symbol = QStringLiteral("cable.connector"),
            .group = QStringLiteral("System"),
            .run = [open = std::move(openSystemPage)] {
                if (open)
                    open();
            },
            .subtitle = usbSubtitle(usbNames),
            .keywords = {"usb", "peripherals", "connected devices", "plugged in", "hardware"},
        }),
        // logind suspends on lid close unless docked; changing that is the
        // administrator's, so the row only explains.
        Shell::Action({
            .id = QStringLiteral("power.keepAwakeLidClosed"),
            .title = QStringLiteral("Keep awake with the lid closed"),
            .symbol = QStringLiteral("laptopcomputer"),
            .group = QStringLiteral("Power"),
            .keywords = {"clamshell", "lid", "closed", "disablesleep", "caffeine"},
            .requirement = QStringLiteral(
                "Needs an administrator to change logind's lid switch setting, which Tessary does not do. With power "
                "and an external display connected, the system keeps running with the lid closed."),
            .isSearchOnly = true,
        }),
    };
}

} // namespace Features::USB
