#include "Core/Settings/Records/IgnoredClipboardApps.h"

namespace Core {

const QSet<QString>& IgnoredClipboardApps::builtIn()
{
    static const QSet<QString> apps{
        // The identifiers these apps carry on the other desktop, kept so a
        // list carried over from there reads the same.
        QStringLiteral("com.agilebits.onepassword7"),
        QStringLiteral("com.1password.1password"),
        QStringLiteral("com.apple.keychainaccess"),
        QStringLiteral("com.bitwarden.desktop"), // also Bitwarden's Flatpak id
        QStringLiteral("com.dashlane.Dashlane"),
        QStringLiteral("in.sinew.Enpass-Desktop"),
        QStringLiteral("com.lastpass.LastPass"),
        QStringLiteral("com.keepassium.KeePassium"),
        QStringLiteral("org.keepassxc.keepassxc"),
        // The desktop-file ids of the same apps here, and of the keyring
        // viewers of the two main desktops.
        QStringLiteral("1password"),
        QStringLiteral("bitwarden"),
        QStringLiteral("enpass"),
        QStringLiteral("org.keepassxc.KeePassXC"),
        QStringLiteral("org.gnome.seahorse.Application"),
        QStringLiteral("org.kde.kwalletmanager5"),
    };
    return apps;
}

} // namespace Core
