#pragma once

#include "Base/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Platform {
class DesktopSettings;
class PlasmaColourScheme;
class XfconfSettings;
}

namespace Features::QuickActions {

// The desktop settings behind three quick actions, each from the running
// desktop's own store: dark mode (Plasma's Breeze pair of colour schemes,
// applied later by Plasma's tool; Xfce's GTK theme where it has a dark or
// light counterpart; GNOME's colour scheme on GNOME), whether the file
// manager shows hidden files (Thunar's own on Xfce, else the first of the
// known file managers' keys that this computer has), and whether the
// desktop shows icons (MATE, Cinnamon, Xfce, and GNOME's desktop-icons
// extension where it is installed). Each reads none where the desktop has
// no such setting, or where a write would reach no other program: a switch
// is offered only where it acts.
class DesktopSwitches {
public:
    struct Key {
        QString schema;
        QString key;
    };
    // Whether a GTK theme, or a GNOME Shell extension, of this name is installed.
    using Installed = std::function<bool(const QString& name)>;
    using ThemeExists = Installed;

    // `desktops`: the names in $XDG_CURRENT_DESKTOP.
    DesktopSwitches(Platform::DesktopSettings& settings, Platform::XfconfSettings* xfconf = nullptr,
                    QStringList desktops = {}, ThemeExists themeExists = {},
                    Platform::PlasmaColourScheme* plasma = nullptr, Installed shellExtension = {});

    std::optional<bool> isDark() const;
    Base::Result<void> setDark(bool dark);
    // Plasma's scheme is applied by a program that takes a moment: through
    // `setDarkLater`, which answers once on the GUI thread.
    bool switchesDarkLater() const;
    void setDarkLater(bool dark, std::function<void(Base::Result<void>)> done);

    std::optional<bool> showsHiddenFiles() const;
    Base::Result<void> setShowsHiddenFiles(bool shown);

    std::optional<bool> showsDesktopIcons() const;
    Base::Result<void> setShowsDesktopIcons(bool shown);

    static const Key& colourScheme();
    static const QList<Key>& hiddenFilesKeys();
    // The colour scheme's value read as dark: "prefer-dark" alone.
    static bool isDarkScheme(const QString& scheme);
    // A theme's counterpart of the other brightness: "Adwaita" and
    // "Adwaita-dark" (or "-Dark") each other's; the installed one, else none.
    static std::optional<QString> counterpartTheme(const QString& theme, const ThemeExists& exists);
    static bool isDarkTheme(const QString& theme);
    // Which switch an xfconf property is, for a write the daemon refused.
    enum class XfceSwitch { theme, desktopIcons, hiddenFiles };
    static std::optional<XfceSwitch> xfceSwitchOf(const QString& channel, const QString& property);

private:
    // GNOME's colour scheme is followed on GNOME alone: elsewhere no window changes.
    bool followsColourScheme() const;
    bool usesThunar() const;
    std::optional<Key> hiddenFilesKey() const;
    std::optional<Key> desktopIconsKey() const;
    bool runs(const char* desktop) const;
    std::optional<QString> xfceTheme() const;
    bool hasIconsExtension() const;
    std::optional<QStringList> extensionList(const QString& key) const;

    Platform::DesktopSettings& m_settings;
    Platform::XfconfSettings* m_xfconf;
    QStringList m_desktops;
    ThemeExists m_themeExists;
    Platform::PlasmaColourScheme* m_plasma;
    Installed m_shellExtension;
};

} // namespace Features::QuickActions
