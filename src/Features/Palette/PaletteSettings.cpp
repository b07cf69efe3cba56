#include "Features/Palette/PaletteSettings.h"

#include "Core/Settings/JsonRecords.h"

#include <cmath>

namespace Features::Palette {

using Core::BookmarkBrowser;
using Core::WebSearch;

namespace {

// Where a stored list that did not decode is kept before it is replaced;
// later ones get "-2", "-3", ...
const QString unreadableWebSearchesKey = QStringLiteral("palette.customWebSearches.unreadable");
// The cache slot of the merged list, which differs from the stored record.
const QString mergedWebSearchesSlot = QStringLiteral("palette.customWebSearches merged");

// A stored list that does not decode would be lost to the first write: it is
// kept under the first free side key first, for the person or a later
// version to recover.
void keepUnreadableWebSearches(Core::SettingsRules& rules, const QString& key)
{
    const auto stored = rules.object(key);
    if (!stored)
        return;
    const auto bytes = stored->toData();
    if (bytes && Core::JsonRecords::decodeList<WebSearch>(*bytes))
        return;
    QString sideKey = unreadableWebSearchesKey;
    for (int number = 2; rules.object(sideKey); ++number)
        sideKey = unreadableWebSearchesKey + QLatin1Char('-') + QString::number(number);
    rules.store().setObject(sideKey, *stored);
}

Core::SettingRule<QList<WebSearch>> customWebSearchesRule()
{
    return {[](const Core::SettingsRules& rules, const QString& key, const QList<WebSearch>& fallback) {
                return rules.record<QList<WebSearch>>(key, key, fallback, Core::JsonRecords::decodeList<WebSearch>);
            },
            [](Core::SettingsRules& rules, const QString& key, const QList<WebSearch>& searches) {
                keepUnreadableWebSearches(rules, key);
                rules.setData(key, Core::JsonRecords::encodeList(searches));
            }};
}

Core::SettingRule<QSet<BookmarkBrowser>> bookmarkBrowserSetRule()
{
    return {[](const Core::SettingsRules& rules, const QString& key, const QSet<BookmarkBrowser>&) {
                const QList<BookmarkBrowser> browsers = rules.namedCases<BookmarkBrowser>(key);
                return QSet<BookmarkBrowser>(browsers.cbegin(), browsers.cend());
            },
            [](Core::SettingsRules& rules, const QString& key, const QSet<BookmarkBrowser>& browsers) {
                QStringList names;
                for (BookmarkBrowser browser : browsers)
                    names.append(Core::nameOf(browser));
                names.sort();
                rules.setTexts(key, names);
            }};
}

Core::SettingRule<QMap<QString, double>> lastRunTimesRule()
{
    return {[](const Core::SettingsRules& rules, const QString& key, const QMap<QString, double>&) {
                // Times are sorted; a NaN would leave them in no order at all.
                return rules.map<double>(key, [](const Platform::SettingsValue& value) {
                    const std::optional<double> seconds = value.toReal();
                    return seconds && std::isfinite(*seconds) ? seconds : std::nullopt;
                });
            },
            [](Core::SettingsRules& rules, const QString& key, const QMap<QString, double>& lastRun) {
                rules.store().setObject(key, Core::SettingsRules::dictionaryOf(lastRun));
            }};
}

} // namespace

const Core::Setting<QList<WebSearch>> PaletteSettings::customWebSearches{QStringLiteral("palette.customWebSearches"),
                                                                         {}, customWebSearchesRule()};
const Core::Setting<QSet<BookmarkBrowser>> PaletteSettings::disabledBookmarkBrowsers{
    QStringLiteral("palette.disabledBookmarkBrowsers"), {}, bookmarkBrowserSetRule()};
const Core::Setting<QMap<QString, double>> PaletteSettings::actionHistory{QStringLiteral("palette.actionHistory"), {},
                                                                          lastRunTimesRule()};

QList<Core::SettingDeclaration> PaletteSettings::declarations()
{
    return {customWebSearches.declaration(), defaultWebSearch.declaration(), disabledBookmarkBrowsers.declaration(),
            actionHistory.declaration(),     searchesContacts.declaration(), {selectionShortcut}};
}

QList<WebSearch> PaletteSettings::webSearches(const Core::SettingsRules& rules)
{
    return rules.record<QList<WebSearch>>(customWebSearches.key, mergedWebSearchesSlot, WebSearch::builtIn(),
                                          [](const QByteArray& bytes) -> std::optional<QList<WebSearch>> {
                                              const auto custom = Core::JsonRecords::decodeList<WebSearch>(bytes);
                                              return custom ? std::optional(WebSearch::merged(*custom)) : std::nullopt;
                                          });
}

} // namespace Features::Palette
