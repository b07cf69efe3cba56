#include "Features/Network/NetworkSettings.h"

#include "Platform/Settings/UserDefaults.h"

namespace Features::Network {

namespace {

QString storedText(const Core::SettingsRules& rules, const QString& key)
{
    return rules.store().string(key).value_or(QString()).trimmed();
}

void storeText(Core::SettingsRules& rules, const QString& key, const QString& text)
{
    rules.store().setObject(key, Platform::SettingsValue(text));
}

} // namespace

Core::SettingRule<QString> NetworkSettings::hostRule()
{
    return {[](const Core::SettingsRules& rules, const QString& key, const QString& fallback) {
                const QString stored = storedText(rules, key);
                QUrl check;
                check.setHost(stored, QUrl::StrictMode);
                return stored.isEmpty() || !check.isValid() || check.host().isEmpty() ? fallback : stored;
            },
            storeText};
}

Core::SettingRule<QUrl> NetworkSettings::webOriginRule()
{
    return {[](const Core::SettingsRules& rules, const QString& key, const QUrl& fallback) {
                const QUrl stored(storedText(rules, key), QUrl::StrictMode);
                if (!stored.isValid() || stored.host().isEmpty()
                    || (stored.scheme() != u"https" && stored.scheme() != u"http"))
                    return fallback;
                QUrl origin;
                origin.setScheme(stored.scheme());
                origin.setHost(stored.host());
                origin.setPort(stored.port());
                return origin;
            },
            [](Core::SettingsRules& rules, const QString& key, const QUrl& origin) {
                storeText(rules, key, origin.toString());
            }};
}

QList<Core::SettingDeclaration> NetworkSettings::declarations()
{
    return {pollInterval.declaration(), probeAddress.declaration(), speedTestOrigin.declaration(),
            monitorEnabled.declaration()};
}

} // namespace Features::Network
