#include "Features/Windows/QuitOnClosePolicy.h"

namespace Features::Windows {

QuitOnClosePolicy::Mode QuitOnClosePolicy::modeNamed(const QString& name)
{
    return name == QLatin1String("allExcept") ? Mode::allExcept : Mode::only;
}

QString QuitOnClosePolicy::nameOf(Mode mode)
{
    return mode == Mode::allExcept ? QStringLiteral("allExcept") : QStringLiteral("only");
}

const QSet<QString>& QuitOnClosePolicy::neverQuit()
{
    static const QSet<QString> parts{
        QStringLiteral("org.gnome.Nautilus"), QStringLiteral("nautilus"),        QStringLiteral("nemo"),
        QStringLiteral("caja"),               QStringLiteral("thunar"),          QStringLiteral("pcmanfm"),
        QStringLiteral("pcmanfm-qt"),         QStringLiteral("org.kde.dolphin"), QStringLiteral("org.gnome.Shell"),
        QStringLiteral("org.kde.plasmashell"), QStringLiteral("xfce4-panel"),    QStringLiteral("xfdesktop"),
        QStringLiteral("mate-panel"),         QStringLiteral("gnome-panel"),     QStringLiteral("lxpanel"),
        QStringLiteral("lxqt-panel"),         QStringLiteral("tint2"),           QStringLiteral("cinnamon"),
    };
    return parts;
}

bool QuitOnClosePolicy::covers(const std::optional<QString>& identifier, bool isRegular,
                               const std::optional<QString>& own) const
{
    if (!identifier || identifier->isEmpty() || !isRegular)
        return false;
    if (neverQuit().contains(*identifier) || identifier == own)
        return false;
    const bool listed = apps.contains(*identifier);
    return mode == Mode::only ? listed : !listed;
}

} // namespace Features::Windows
