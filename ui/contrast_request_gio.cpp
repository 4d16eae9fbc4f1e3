// GNOME's settings, read through GSettings without creating one for a
// schema the machine lacks (that would abort the program).
#include <gio/gio.h>

#include <cstring>

#include "contrast_request.h"

namespace kalkulator {
namespace {

// Returns nullptr when the schema source, the schema or the key is missing; otherwise the caller
// owns the object and releases it with g_object_unref.
GSettings* settingsWithKey(const char* schemaId, const char* key) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return nullptr;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, schemaId, TRUE);
    if (!schema) return nullptr;
    // Reading a key that the schema lacks would also abort the program, so the key is checked
    // before any settings object is made.
    GSettings* settings = g_settings_schema_has_key(schema, key)
                              ? g_settings_new_full(schema, nullptr, nullptr)
                              : nullptr;
    // The settings object holds its own reference to the schema, so this one is dropped on both
    // paths.
    g_settings_schema_unref(schema);
    return settings;
}

}  // namespace

bool desktopAsksForHighContrast() {
    bool high = false;
    if (GSettings* a11y = settingsWithKey("org.gnome.desktop.a11y.interface", "high-contrast")) {
        high = g_settings_get_boolean(a11y, "high-contrast");
        g_object_unref(a11y);
    }
    if (GSettings* look = settingsWithKey("org.gnome.desktop.interface", "gtk-theme")) {
        gchar* theme = g_settings_get_string(look, "gtk-theme");
        // Either setting is enough; the theme string is freed below in both cases.
        high = high || isHighContrastTheme(theme);
        g_free(theme);
        g_object_unref(look);
    }
    return high;
}

}  // namespace kalkulator
