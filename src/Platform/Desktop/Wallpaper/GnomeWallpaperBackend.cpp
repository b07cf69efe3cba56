#include "Platform/Desktop/Wallpaper/GnomeWallpaperBackend.h"

#include "Platform/Desktop/ConnectedScreens.h"
#include "Platform/Desktop/Wallpaper/WallpaperCommand.h"

// GLib names struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QFileInfo>
#include <QUrl>

namespace Platform::Linux {

namespace {

struct GnomeSchemaFree {
    void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
};

std::unique_ptr<GSettingsSchema, GnomeSchemaFree> backgroundSchema()
{
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    return std::unique_ptr<GSettingsSchema, GnomeSchemaFree>(
        g_settings_schema_source_lookup(source, GnomeWallpaperBackend::schemaId(), TRUE));
}

QString fileUri(const QString& path)
{
    return QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded());
}

} // namespace

const QString GnomeWallpaperBackend::uriKey = QStringLiteral("picture-uri");
const QString GnomeWallpaperBackend::darkUriKey = QStringLiteral("picture-uri-dark");
const QString GnomeWallpaperBackend::optionsKey = QStringLiteral("picture-options");

struct GnomeWallpaperBackend::Settings {
    std::unique_ptr<GSettingsSchema, GnomeSchemaFree> schema;
    GSettings* object = nullptr;
    ~Settings()
    {
        if (object)
            g_object_unref(object);
    }

    bool has(const QString& key) const { return g_settings_schema_has_key(schema.get(), key.toUtf8().constData()); }

    std::optional<QString> text(const QString& key) const
    {
        if (!has(key))
            return std::nullopt;
        GVariant* value = g_settings_get_value(object, key.toUtf8().constData());
        std::optional<QString> text;
        if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING))
            text = QString::fromUtf8(g_variant_get_string(value, nullptr));
        g_variant_unref(value);
        return text;
    }

    bool setText(const QString& key, const QString& text)
    {
        if (!has(key))
            return true;
        const QByteArray name = key.toUtf8();
        GSettingsSchemaKey* schemaKey = g_settings_schema_get_key(schema.get(), name.constData());
        GVariant* value = g_variant_ref_sink(g_variant_new_string(text.toUtf8().constData()));
        const bool fits = g_settings_schema_key_range_check(schemaKey, value);
        g_settings_schema_key_unref(schemaKey);
        const bool written = fits && g_settings_set_value(object, name.constData(), value);
        g_variant_unref(value);
        return written;
    }
};

const char* GnomeWallpaperBackend::schemaId()
{
    return "org.gnome.desktop.background";
}

bool GnomeWallpaperBackend::isAvailable()
{
    return backgroundSchema() != nullptr;
}

GnomeWallpaperBackend::GnomeWallpaperBackend(QString controlCentre)
    : m_controlCentre(std::move(controlCentre))
{
}

GnomeWallpaperBackend::~GnomeWallpaperBackend() = default;

GnomeWallpaperBackend::Settings* GnomeWallpaperBackend::settings()
{
    if (!m_tried) {
        m_tried = true;
        if (auto schema = backgroundSchema()) {
            m_settings = std::make_unique<Settings>();
            m_settings->object = g_settings_new_full(schema.get(), nullptr, nullptr);
            m_settings->schema = std::move(schema);
        }
    }
    return m_settings.get();
}

WallpaperScreens GnomeWallpaperBackend::screens() const
{
    return ConnectedScreens::list();
}

bool GnomeWallpaperBackend::canSet() const
{
    return true;
}

std::optional<DesktopWallpaper> GnomeWallpaperBackend::current(const WallpaperScreen&)
{
    const QMutexLocker lock(&m_mutex);
    Settings* background = settings();
    if (!background)
        return std::nullopt;
    const QString uri = background->text(uriKey).value_or(QString());
    if (uri.isEmpty())
        return std::nullopt;
    const QUrl url(uri);
    DesktopWallpaper wallpaper;
    wallpaper.path = url.isLocalFile() ? url.toLocalFile() : uri;
    wallpaper.isFolder = QFileInfo(wallpaper.path).isDir();
    for (const QString& key : {uriKey, darkUriKey, optionsKey}) {
        if (const auto value = background->text(key))
            wallpaper.desktop.insert(key, *value);
    }
    return wallpaper;
}

bool GnomeWallpaperBackend::write(const QMap<QString, QString>& values)
{
    const QMutexLocker lock(&m_mutex);
    Settings* background = settings();
    if (!background)
        return false;
    // The keys change together, in one write of the store.
    g_settings_delay(background->object);
    bool written = true;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        written = background->setText(it.key(), it.value()) && written;
    g_settings_apply(background->object);
    g_settings_sync();
    return written;
}

int GnomeWallpaperBackend::set(const QString& path, const WallpaperScreens& screens)
{
    const QString uri = fileUri(path);
    return write({{uriKey, uri}, {darkUriKey, uri}}) ? 0 : int(screens.size());
}

bool GnomeWallpaperBackend::putBack(const DesktopWallpaper& wallpaper, const WallpaperScreen&)
{
    // Only the keys this backend keeps: the stored record is no authority
    // over the rest of the schema.
    QMap<QString, QString> values;
    for (const QString& key : {uriKey, darkUriKey, optionsKey}) {
        if (wallpaper.desktop.contains(key))
            values.insert(key, wallpaper.desktop.value(key));
    }
    if (!values.contains(uriKey))
        values.insert(uriKey, fileUri(wallpaper.path));
    if (!values.contains(darkUriKey))
        values.insert(darkUriKey, values.value(uriKey));
    return write(values);
}

void GnomeWallpaperBackend::openSettings()
{
    WallpaperCommand::start(m_controlCentre, {QStringLiteral("background")});
}

} // namespace Platform::Linux
