#include "Platform/Desktop/GioDesktopSettings.h"

// GLib names struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>
#pragma pop_macro("signals")

#include <QHash>
#include <QStringList>

#include <memory>

namespace Platform::Linux {

namespace {

struct DesktopSettingsUnref {
    void operator()(GSettingsSchemaSource* source) const { g_settings_schema_source_unref(source); }
    void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
    void operator()(GSettingsSchemaKey* key) const { g_settings_schema_key_unref(key); }
    void operator()(GVariant* value) const { g_variant_unref(value); }
    void operator()(GObject* object) const { g_object_unref(object); }
};

std::optional<QVariant> desktopSettingValue(GVariant* value)
{
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN))
        return QVariant(bool(g_variant_get_boolean(value)));
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING))
        return QVariant(QString::fromUtf8(g_variant_get_string(value, nullptr)));
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_INT32))
        return QVariant(int(g_variant_get_int32(value)));
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32))
        return QVariant(uint(g_variant_get_uint32(value)));
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_DOUBLE))
        return QVariant(g_variant_get_double(value));
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING_ARRAY)) {
        QStringList texts;
        gsize count = 0;
        const gchar** strings = g_variant_get_strv(value, &count);
        for (gsize i = 0; i < count; ++i)
            texts.append(QString::fromUtf8(strings[i]));
        g_free(strings);
        return QVariant(texts);
    }
    return std::nullopt;
}

// The value in the key's own type, or null when it does not fit it.
GVariant* desktopSettingVariant(const GVariantType* type, const QVariant& value)
{
    if (g_variant_type_equal(type, G_VARIANT_TYPE_BOOLEAN) && value.typeId() == QMetaType::Bool)
        return g_variant_new_boolean(value.toBool());
    if (g_variant_type_equal(type, G_VARIANT_TYPE_STRING) && value.typeId() == QMetaType::QString)
        return g_variant_new_string(value.toString().toUtf8().constData());
    bool isNumber = false;
    if (g_variant_type_equal(type, G_VARIANT_TYPE_INT32)) {
        const int number = value.toInt(&isNumber);
        return isNumber ? g_variant_new_int32(number) : nullptr;
    }
    if (g_variant_type_equal(type, G_VARIANT_TYPE_UINT32)) {
        const uint number = value.toUInt(&isNumber);
        return isNumber ? g_variant_new_uint32(number) : nullptr;
    }
    if (g_variant_type_equal(type, G_VARIANT_TYPE_DOUBLE)) {
        const double number = value.toDouble(&isNumber);
        return isNumber ? g_variant_new_double(number) : nullptr;
    }
    if (g_variant_type_equal(type, G_VARIANT_TYPE_STRING_ARRAY) && value.typeId() == QMetaType::QStringList) {
        GVariantBuilder builder;
        g_variant_builder_init(&builder, G_VARIANT_TYPE_STRING_ARRAY);
        for (const QString& text : value.toStringList())
            g_variant_builder_add(&builder, "s", text.toUtf8().constData());
        return g_variant_builder_end(&builder);
    }
    return nullptr;
}

} // namespace

// The schemas' source and one settings object per schema opened, kept for
// the process's life (GIO's own objects are shared and cheap to keep).
struct GioDesktopSettings::Store {
    std::unique_ptr<GSettingsSchemaSource, DesktopSettingsUnref> ownSource;
    GSettingsSchemaSource* source = nullptr;
    std::unique_ptr<GObject, DesktopSettingsUnref> memory;
    struct Opened {
        std::unique_ptr<GSettingsSchema, DesktopSettingsUnref> schema;
        std::unique_ptr<GObject, DesktopSettingsUnref> settings;
    };
    QHash<QString, std::shared_ptr<Opened>> opened;

    Opened* open(const QString& id, const QString& key)
    {
        auto found = opened.constFind(id);
        if (found == opened.constEnd()) {
            std::shared_ptr<Opened> made;
            if (GSettingsSchema* schema =
                    source ? g_settings_schema_source_lookup(source, id.toUtf8().constData(), TRUE) : nullptr) {
                made = std::make_shared<Opened>();
                made->schema.reset(schema);
                made->settings.reset(G_OBJECT(g_settings_new_full(
                    schema, memory ? G_SETTINGS_BACKEND(memory.get()) : nullptr, nullptr)));
            }
            found = opened.insert(id, made);
        }
        Opened* schema = found->get();
        if (!schema || !g_settings_schema_has_key(schema->schema.get(), key.toUtf8().constData()))
            return nullptr;
        return schema;
    }
};

GioDesktopSettings::GioDesktopSettings(QString schemaFolder)
    : m_schemaFolder(std::move(schemaFolder))
{
}

GioDesktopSettings::~GioDesktopSettings()
{
    delete m_store;
}

GioDesktopSettings::Store& GioDesktopSettings::store()
{
    if (m_store)
        return *m_store;
    m_store = new Store;
    if (m_schemaFolder.isEmpty()) {
        m_store->source = g_settings_schema_source_get_default();
    } else {
        m_store->ownSource.reset(g_settings_schema_source_new_from_directory(m_schemaFolder.toUtf8().constData(),
                                                                             nullptr, TRUE, nullptr));
        m_store->source = m_store->ownSource.get();
        m_store->memory.reset(G_OBJECT(g_memory_settings_backend_new()));
    }
    return *m_store;
}

std::optional<QVariant> GioDesktopSettings::read(const QString& schema, const QString& key)
{
    Store::Opened* opened = store().open(schema, key);
    if (!opened)
        return std::nullopt;
    const std::unique_ptr<GVariant, DesktopSettingsUnref> value(
        g_settings_get_value(G_SETTINGS(opened->settings.get()), key.toUtf8().constData()));
    return value ? desktopSettingValue(value.get()) : std::nullopt;
}

bool GioDesktopSettings::reachesOtherPrograms()
{
    if (!m_schemaFolder.isEmpty())
        return true;
    if (!m_reachesOthers) {
        // GIO falls back to its memory store, or the null one, where no
        // dconf is installed: a write there is seen by no other program.
        GSettingsBackend* backend = g_settings_backend_get_default();
        const QByteArray kind = backend ? QByteArray(G_OBJECT_TYPE_NAME(backend)) : QByteArray();
        if (backend)
            g_object_unref(backend);
        m_reachesOthers = !kind.isEmpty() && kind != "GMemorySettingsBackend" && kind != "GNullSettingsBackend";
    }
    return *m_reachesOthers;
}

Base::Result<void> GioDesktopSettings::write(const QString& schema, const QString& key, const QVariant& value)
{
    Store::Opened* opened = store().open(schema, key);
    if (!opened)
        return Base::failure(QStringLiteral("This desktop has no setting %1 %2.").arg(schema, key));
    const QByteArray name = key.toUtf8();
    GSettings* settings = G_SETTINGS(opened->settings.get());
    if (!g_settings_is_writable(settings, name.constData()))
        return Base::failure(QStringLiteral("The desktop's setting %1 %2 is locked.").arg(schema, key));
    const std::unique_ptr<GSettingsSchemaKey, DesktopSettingsUnref> schemaKey(
        g_settings_schema_get_key(opened->schema.get(), name.constData()));
    GVariant* variant = desktopSettingVariant(g_settings_schema_key_get_value_type(schemaKey.get()), value);
    if (!variant)
        return Base::failure(QStringLiteral("The desktop's setting %1 %2 does not take that value.").arg(schema, key));
    g_variant_ref_sink(variant);
    const std::unique_ptr<GVariant, DesktopSettingsUnref> owned(variant);
    if (!g_settings_schema_key_range_check(schemaKey.get(), variant)
        || !g_settings_set_value(settings, name.constData(), variant))
        return Base::failure(QStringLiteral("The desktop's setting %1 %2 does not take that value.").arg(schema, key));
    // Not synced: that waits for dconf's writer, which may not answer. The
    // value reads back at once and the writer is sent it meanwhile.
    return {};
}

} // namespace Platform::Linux
