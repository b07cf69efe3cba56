#include "Features/WaterReminder/WaterMotionPreference.h"

#include "Platform/Desktop/DesktopSettings.h"

#include <QFileInfo>
#include <QSettings>

namespace Features::WaterReminder {

bool WaterMotionPreference::reduces(const std::optional<QVariant>& gnomeAnimations, const std::optional<QString>& kdeFactor)
{
    if (gnomeAnimations && gnomeAnimations->typeId() == QMetaType::Bool && !gnomeAnimations->toBool())
        return true;
    if (kdeFactor) {
        bool isNumber = false;
        const double factor = kdeFactor->trimmed().toDouble(&isNumber);
        if (isNumber && factor == 0)
            return true;
    }
    return false;
}

bool WaterMotionPreference::read(Platform::DesktopSettings& settings, const QString& configFolder)
{
    const std::optional<QVariant> gnome = settings.read(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"));
    std::optional<QString> kde;
    const QString globals = configFolder + QStringLiteral("/kdeglobals");
    if (QFileInfo::exists(globals)) {
        const QSettings file(globals, QSettings::IniFormat);
        const QVariant factor = file.value(QStringLiteral("KDE/AnimationDurationFactor"));
        if (factor.isValid())
            kde = factor.toString();
    }
    return reduces(gnome, kde);
}

} // namespace Features::WaterReminder
