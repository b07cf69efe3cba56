#include "Features/QuickActions/DesktopSwitches.h"

#include "Platform/Desktop/DesktopSettings.h"

#include <QList>

namespace Features::QuickActions {

DesktopSwitches::DesktopSwitches(Platform::DesktopSettings& settings)
    : m_settings(settings)
{
}

const DesktopSwitches::Key& DesktopSwitches::colourScheme()
{
    static const Key key{QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme")};
    return key;
}

const QList<DesktopSwitches::Key>& DesktopSwitches::hiddenFilesKeys()
{
    // GNOME's file manager follows the file chooser's key (GTK 4, then 3).
    static const QList<Key> keys{
        {QStringLiteral("org.gtk.gtk4.Settings.FileChooser"), QStringLiteral("show-hidden")},
        {QStringLiteral("org.gtk.Settings.FileChooser"), QStringLiteral("show-hidden")},
        {QStringLiteral("org.nemo.preferences"), QStringLiteral("show-hidden-files")},
        {QStringLiteral("org.mate.caja.preferences"), QStringLiteral("show-hidden-files")},
    };
    return keys;
}

bool DesktopSwitches::isDarkScheme(const QString& scheme)
{
    return scheme == QStringLiteral("prefer-dark");
}

std::optional<bool> DesktopSwitches::isDark() const
{
    const std::optional<QVariant> scheme = m_settings.read(colourScheme().schema, colourScheme().key);
    if (!scheme)
        return std::nullopt;
    return isDarkScheme(scheme->toString());
}

Base::Result<void> DesktopSwitches::setDark(bool dark)
{
    return m_settings.write(colourScheme().schema, colourScheme().key,
                            dark ? QStringLiteral("prefer-dark") : QStringLiteral("default"));
}

std::optional<DesktopSwitches::Key> DesktopSwitches::hiddenFilesKey() const
{
    for (const Key& key : hiddenFilesKeys()) {
        if (m_settings.read(key.schema, key.key))
            return key;
    }
    return std::nullopt;
}

std::optional<bool> DesktopSwitches::showsHiddenFiles() const
{
    const std::optional<Key> key = hiddenFilesKey();
    if (!key)
        return std::nullopt;
    return m_settings.read(key->schema, key->key)->toBool();
}

Base::Result<void> DesktopSwitches::setShowsHiddenFiles(bool shown)
{
    const std::optional<Key> key = hiddenFilesKey();
    if (!key)
        return Base::failure(QStringLiteral("This desktop has no file manager setting for hidden files."));
    return m_settings.write(key->schema, key->key, shown);
}

} // namespace Features::QuickActions
