#include "Features/QuickActions/DesktopSwitches.h"

#include "Platform/Desktop/DesktopSettings.h"
#include "Platform/Desktop/PlasmaColourScheme.h"
#include "Platform/Desktop/XfconfSettings.h"

#include <QList>

namespace Features::QuickActions {

namespace {

const QString xsettingsChannel = QStringLiteral("xsettings");
const QString themeProperty = QStringLiteral("/Net/ThemeName");
const QString xfceDesktopChannel = QStringLiteral("xfce4-desktop");
const QString iconStyleProperty = QStringLiteral("/desktop-icons/style");
// xfdesktop's icon styles: none, minimised windows, files and launchers
// (its default).
constexpr int xfceNoIcons = 0;
constexpr int xfceFileIcons = 2;
// GNOME's desktop icons come from this Shell extension, switched on and
// off through the Shell's own lists of extensions.
const QString iconsExtension = QStringLiteral("ding@rastersoft.com");
const QString shellSchema = QStringLiteral("org.gnome.shell");
const QString enabledExtensions = QStringLiteral("enabled-extensions");
const QString disabledExtensions = QStringLiteral("disabled-extensions");
// Thunar, Xfce's file manager, keeps whether it shows hidden files in xfconf
// and follows a change at once; never set is its own default, hidden.
const QString thunarChannel = QStringLiteral("thunar");
const QString thunarHiddenProperty = QStringLiteral("/last-show-hidden");

} // namespace

DesktopSwitches::DesktopSwitches(Platform::DesktopSettings& settings, Platform::XfconfSettings* xfconf,
                                 QStringList desktops, ThemeExists themeExists, Platform::PlasmaColourScheme* plasma,
                                 Installed shellExtension)
    : m_settings(settings)
    , m_xfconf(xfconf)
    , m_desktops(std::move(desktops))
    , m_themeExists(std::move(themeExists))
    , m_plasma(plasma)
    , m_shellExtension(std::move(shellExtension))
{
}

std::optional<QStringList> DesktopSwitches::extensionList(const QString& key) const
{
    const std::optional<QVariant> list = m_settings.read(shellSchema, key);
    if (!list || list->typeId() != QMetaType::QStringList)
        return std::nullopt;
    return list->toStringList();
}

bool DesktopSwitches::hasIconsExtension() const
{
    return runs("GNOME") && m_settings.reachesOtherPrograms() && m_shellExtension && m_shellExtension(iconsExtension)
        && extensionList(enabledExtensions);
}

bool DesktopSwitches::switchesDarkLater() const
{
    return runs("KDE") && m_plasma && m_plasma->current();
}

void DesktopSwitches::setDarkLater(bool dark, std::function<void(Base::Result<void>)> done)
{
    if (!switchesDarkLater()) {
        done(Base::failure(QStringLiteral("Plasma's colour schemes cannot be applied here.")));
        return;
    }
    m_plasma->apply(dark ? QStringLiteral("BreezeDark") : QStringLiteral("BreezeLight"), std::move(done));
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

bool DesktopSwitches::isDarkTheme(const QString& theme)
{
    return theme.endsWith(QLatin1String("-dark"), Qt::CaseInsensitive);
}

std::optional<QString> DesktopSwitches::counterpartTheme(const QString& theme, const ThemeExists& exists)
{
    if (!exists || theme.isEmpty())
        return std::nullopt;
    QStringList candidates;
    if (isDarkTheme(theme))
        candidates.append(theme.chopped(5));
    else
        candidates << theme + QStringLiteral("-dark") << theme + QStringLiteral("-Dark");
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty() && isDarkTheme(candidate) != isDarkTheme(theme) && exists(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::optional<DesktopSwitches::XfceSwitch> DesktopSwitches::xfceSwitchOf(const QString& channel, const QString& property)
{
    if (channel == xsettingsChannel && property == themeProperty)
        return XfceSwitch::theme;
    if (channel == xfceDesktopChannel && property == iconStyleProperty)
        return XfceSwitch::desktopIcons;
    if (channel == thunarChannel && property == thunarHiddenProperty)
        return XfceSwitch::hiddenFiles;
    return std::nullopt;
}

bool DesktopSwitches::runs(const char* desktop) const
{
    return m_desktops.contains(QLatin1String(desktop), Qt::CaseInsensitive);
}

std::optional<QString> DesktopSwitches::xfceTheme() const
{
    if (!m_xfconf || !runs("XFCE"))
        return std::nullopt;
    const std::optional<QVariant> theme = m_xfconf->read(xsettingsChannel, themeProperty);
    if (!theme || theme->typeId() != QMetaType::QString || !counterpartTheme(theme->toString(), m_themeExists))
        return std::nullopt;
    return theme->toString();
}

std::optional<bool> DesktopSwitches::isDark() const
{
    if (runs("KDE")) {
        const std::optional<QString> scheme = m_plasma ? m_plasma->current() : std::nullopt;
        return scheme ? std::optional(scheme->contains(QLatin1String("Dark"), Qt::CaseInsensitive)) : std::nullopt;
    }
    if (runs("XFCE")) {
        const std::optional<QString> theme = xfceTheme();
        return theme ? std::optional(isDarkTheme(*theme)) : std::nullopt;
    }
    if (!followsColourScheme())
        return std::nullopt;
    const std::optional<QVariant> scheme = m_settings.read(colourScheme().schema, colourScheme().key);
    if (!scheme)
        return std::nullopt;
    return isDarkScheme(scheme->toString());
}

Base::Result<void> DesktopSwitches::setDark(bool dark)
{
    if (runs("XFCE")) {
        const std::optional<QString> theme = xfceTheme();
        if (!theme)
            return Base::failure(QStringLiteral("This theme has no dark and light pair."));
        if (isDarkTheme(*theme) == dark)
            return {};
        return m_xfconf->write(xsettingsChannel, themeProperty, *counterpartTheme(*theme, m_themeExists));
    }
    if (!followsColourScheme())
        return Base::failure(QStringLiteral("This desktop has no dark mode setting."));
    return m_settings.write(colourScheme().schema, colourScheme().key,
                            dark ? QStringLiteral("prefer-dark") : QStringLiteral("default"));
}

bool DesktopSwitches::followsColourScheme() const
{
    return runs("GNOME") && m_settings.reachesOtherPrograms();
}

bool DesktopSwitches::usesThunar() const
{
    return runs("XFCE") && m_xfconf;
}

std::optional<DesktopSwitches::Key> DesktopSwitches::hiddenFilesKey() const
{
    if (!m_settings.reachesOtherPrograms())
        return std::nullopt;
    for (const Key& key : hiddenFilesKeys()) {
        if (m_settings.read(key.schema, key.key))
            return key;
    }
    return std::nullopt;
}

std::optional<bool> DesktopSwitches::showsHiddenFiles() const
{
    if (usesThunar()) {
        const std::optional<QVariant> shown = m_xfconf->read(thunarChannel, thunarHiddenProperty);
        return shown && shown->toBool();
    }
    const std::optional<Key> key = hiddenFilesKey();
    if (!key)
        return std::nullopt;
    return m_settings.read(key->schema, key->key)->toBool();
}

Base::Result<void> DesktopSwitches::setShowsHiddenFiles(bool shown)
{
    if (usesThunar())
        return m_xfconf->write(thunarChannel, thunarHiddenProperty, shown);
    const std::optional<Key> key = hiddenFilesKey();
    if (!key)
        return Base::failure(QStringLiteral("This desktop has no file manager setting for hidden files."));
    return m_settings.write(key->schema, key->key, shown);
}

std::optional<DesktopSwitches::Key> DesktopSwitches::desktopIconsKey() const
{
    // Each desktop's own key: one installed for another desktop changes nothing here.
    if (runs("MATE"))
        return Key{QStringLiteral("org.mate.background"), QStringLiteral("show-desktop-icons")};
    if (runs("X-Cinnamon"))
        return Key{QStringLiteral("org.nemo.desktop"), QStringLiteral("show-desktop-icons")};
    return std::nullopt;
}

std::optional<bool> DesktopSwitches::showsDesktopIcons() const
{
    if (runs("XFCE") && m_xfconf) {
        // Never set is xfdesktop's own default, files and launchers.
        const std::optional<QVariant> style = m_xfconf->read(xfceDesktopChannel, iconStyleProperty);
        return !style || style->toInt() != xfceNoIcons;
    }
    if (hasIconsExtension())
        return extensionList(enabledExtensions)->contains(iconsExtension)
            && !extensionList(disabledExtensions).value_or(QStringList()).contains(iconsExtension);
    const std::optional<Key> key = desktopIconsKey();
    if (!key || !m_settings.reachesOtherPrograms())
        return std::nullopt;
    const std::optional<QVariant> shown = m_settings.read(key->schema, key->key);
    return shown ? std::optional(shown->toBool()) : std::nullopt;
}

Base::Result<void> DesktopSwitches::setShowsDesktopIcons(bool shown)
{
    if (runs("XFCE") && m_xfconf)
        return m_xfconf->write(xfceDesktopChannel, iconStyleProperty, shown ? xfceFileIcons : xfceNoIcons);
    if (hasIconsExtension()) {
        QStringList enabled = *extensionList(enabledExtensions);
        enabled.removeAll(iconsExtension);
        if (shown)
            enabled.append(iconsExtension);
        if (const Base::Result<void> written = m_settings.write(shellSchema, enabledExtensions, enabled); !written)
            return written;
        // A disabled list (GNOME 40 and later) overrides the enabled one.
        if (std::optional<QStringList> disabled = extensionList(disabledExtensions)) {
            disabled->removeAll(iconsExtension);
            if (!shown)
                disabled->append(iconsExtension);
            return m_settings.write(shellSchema, disabledExtensions, *disabled);
        }
        return {};
    }
    const std::optional<Key> key = desktopIconsKey();
    if (!key)
        return Base::failure(QStringLiteral("This desktop has no setting for its icons."));
    return m_settings.write(key->schema, key->key, shown);
}

} // namespace Features::QuickActions
