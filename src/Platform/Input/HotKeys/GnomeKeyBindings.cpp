#include "Platform/Input/HotKeys/GnomeKeyBindings.h"

// GLib names struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>
#pragma pop_macro("signals")

#include <memory>
#include <utility>

namespace Platform::Linux {

namespace {

template <typename T> struct GObjectFree {
    void operator()(T* object) const { g_object_unref(object); }
};

struct SchemaSourceFree {
    void operator()(GSettingsSchemaSource* source) const { g_settings_schema_source_unref(source); }
};

struct SchemaFree {
    void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
};

struct VariantFree {
    void operator()(GVariant* value) const { g_variant_unref(value); }
};

// Every string of a key that holds a binding ("s") or a list of them ("as").
void appendBindings(GVariant* value, QStringList& found)
{
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) {
        found.append(QString::fromUtf8(g_variant_get_string(value, nullptr)));
    } else if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING_ARRAY)) {
        gsize count = 0;
        const gchar** strings = g_variant_get_strv(value, &count);
        for (gsize i = 0; i < count; ++i)
            found.append(QString::fromUtf8(strings[i]));
        g_free(strings);
    }
}

} // namespace

const QStringList& GnomeKeyBindings::schemas()
{
    static const QStringList ids{
        QStringLiteral("org.gnome.desktop.wm.keybindings"),
        QStringLiteral("org.gnome.settings-daemon.plugins.media-keys"),
        QStringLiteral("org.gnome.shell.keybindings"),
    };
    return ids;
}

GnomeKeyBindings::GnomeKeyBindings(QString schemaDirectory)
    : m_schemaDirectory(std::move(schemaDirectory))
{
}

QStringList GnomeKeyBindings::accelerators() const
{
    std::unique_ptr<GSettingsSchemaSource, SchemaSourceFree> own;
    GSettingsSchemaSource* source = nullptr;
    std::unique_ptr<GSettingsBackend, GObjectFree<GSettingsBackend>> memory;
    if (m_schemaDirectory.isEmpty()) {
        source = g_settings_schema_source_get_default();
    } else {
        own.reset(g_settings_schema_source_new_from_directory(m_schemaDirectory.toUtf8().constData(), nullptr, TRUE,
                                                              nullptr));
        source = own.get();
        memory.reset(g_memory_settings_backend_new());
    }
    QStringList found;
    if (!source)
        return found;
    for (const QString& id : schemas()) {
        const std::unique_ptr<GSettingsSchema, SchemaFree> schema(
            g_settings_schema_source_lookup(source, id.toUtf8().constData(), TRUE));
        if (!schema)
            continue;
        const std::unique_ptr<GSettings, GObjectFree<GSettings>> settings(
            g_settings_new_full(schema.get(), memory.get(), nullptr));
        gchar** keys = g_settings_schema_list_keys(schema.get());
        for (gchar** key = keys; key && *key; ++key) {
            const std::unique_ptr<GVariant, VariantFree> value(g_settings_get_value(settings.get(), *key));
            if (value)
                appendBindings(value.get(), found);
        }
        g_strfreev(keys);
    }
    return found;
}

} // namespace Platform::Linux
